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
#include <memory>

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

// A window kept between showings, which notes what it was handed and whether it was on screen then.
class TKeptProbe : public QDialog {
public:
  TKeptProbe(DbConnection&, QWidget* parent) : QDialog(parent) { ++made; }
  QString input;
  bool onScreenWhenHanded = false;
  static inline int made = 0;
};

TEST_F(MenuOpeners, AKeptWindowIsHandedItsInputAtEveryShowingAndMadeAgainOnlyOnceGone) {
  const auto hand = [](const QString& text) {
    return [text](TKeptProbe& w) {
      w.input = text;
      w.onScreenWhenHanded = w.isVisible();
    };
  };
  auto owner = std::make_unique<QWidget>();
  ShowKept<TKeptProbe>(owner.get(), *db, hand("first"));
  TKeptProbe* first = &Kept<TKeptProbe>(nullptr, *db);
  EXPECT_EQ(TKeptProbe::made, 1);
  EXPECT_EQ(first->parentWidget(), owner.get());
  EXPECT_EQ(first->input, "first");
  EXPECT_FALSE(first->onScreenWhenHanded);  // handed before its first showing
  EXPECT_TRUE(first->isVisible());

  // Shown again, by any opener: the same window gets the new input while on screen; a showing
  // without input leaves what it holds.
  QWidget other;
  ShowKept<TKeptProbe>(&other, *db, hand("second"));
  EXPECT_EQ(&Kept<TKeptProbe>(&other, *db), first);
  EXPECT_EQ(first->input, "second");
  EXPECT_TRUE(first->onScreenWhenHanded);
  ShowKept<TKeptProbe>(&other, *db);
  EXPECT_EQ(first->input, "second");
  EXPECT_EQ(TKeptProbe::made, 1);

  // Gone with its owner: the next asker gets a new one, unshown until shown.
  owner.reset();
  TKeptProbe& again = Kept<TKeptProbe>(&other, *db);
  EXPECT_EQ(TKeptProbe::made, 2);
  EXPECT_EQ(again.parentWidget(), &other);
  EXPECT_FALSE(again.isVisible());
  EXPECT_TRUE(again.input.isEmpty());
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
