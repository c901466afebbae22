// The menu's ways of opening a window: a window of another subsystem opens it on its own
// connection, the main menu on the program's; with no data module that is a clear error, never
// an access through a null pointer.
#include "data/dmLumarin.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/db/DbError.h"
#include "platform/ui/WidgetModal.h"
#include "support/TestDb.h"

#include <QDialog>
#include <functional>

namespace {
class TProbeWindow : public QDialog {
public:
  TProbeWindow(DbConnection& db, QWidget* parent) : QDialog(parent), db(&db) {
    setObjectName("ProbeWindow");
    ++made;
  }
  DbConnection* db;
  static inline int made = 0;
};

class MenuOpeners : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ASSERT_EQ(dmLumarin, nullptr);
    TProbeWindow::made = 0;
  }
  void TearDown() override {
    SetModalHandler({});
    DbTest::TearDown();
  }
};

TEST_F(MenuOpeners, AWindowOpensOnTheConnectionItIsGiven) {
  DbConnection* shownOn = nullptr;
  SetModalHandler([&](QDialog& d) {
    shownOn = static_cast<TProbeWindow&>(d).db;
    return int(QDialog::Rejected);
  });
  OpenModal<TProbeWindow>(nullptr, *db);
  EXPECT_EQ(shownOn, db.get());

  QWidget owner;
  ShowKept<TProbeWindow>(&owner, *db);
  auto* kept = static_cast<TProbeWindow*>(owner.findChild<QDialog*>("ProbeWindow"));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->db, db.get());
  EXPECT_TRUE(kept->isVisible());
  // The menu's showing finds the same kept window.
  Show<TProbeWindow>()(&owner);
  EXPECT_EQ(TProbeWindow::made, 2);
}

TEST_F(MenuOpeners, WithoutADataModuleTheMenuStopsWithAMessage) {
  bool worked = false;
  const struct {
    const char* name;
    std::function<void()> open;
  } cases[] = {
      {"Modal", [] { Modal<TProbeWindow>()(nullptr); }},
      {"Show", [] { Show<TProbeWindow>()(nullptr); }},
      {"Locked", [] { Locked<TProbeWindow>(false)(nullptr); }},
      {"RunUnderGeneralLock", [&] { RunUnderGeneralLock(nullptr, false, [&] { worked = true; }); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.open();
      ADD_FAILURE() << "opened without a connection";
    } catch (const DbError& e) {
      EXPECT_EQ(e.text(), "Δεν υπάρχει σύνδεση με τη βάση δεδομένων.");
    }
  }
  EXPECT_EQ(TProbeWindow::made, 0);
  EXPECT_FALSE(worked);
}

TEST_F(MenuOpeners, TheMenuOpensOnTheDataModulesConnection) {
  TdmLumarin dm;
  DbConnection* shownOn = nullptr;
  SetModalHandler([&](QDialog& d) {
    shownOn = static_cast<TProbeWindow&>(d).db;
    return int(QDialog::Rejected);
  });
  Modal<TProbeWindow>()(nullptr);
  EXPECT_EQ(shownOn, &dm.UniLumarin);
}

}  // namespace
