// A change whose COMMIT reaches the server while its reply is lost, and so is the answer to the
// question whether it was stored: the window says that nobody knows whether it was done, never
// that it was not (told "not done", the user would do it again). It was stored all the same.
#include "masterdata/frmNotes.h"
#include "masterdata/frmRoomTypeModify.h"
#include "masterdata/frmTourOperModify.h"
#include "platform/db/DbQuery.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

class ChangesInDoubt : public DbTest {
protected:
  qint64 count(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(0, 0).toLongLong();
  }
};

TEST_F(ChangesInDoubt, TheWindowSaysTheOutcomeIsUnknownNeverNotDone) {
  exec("INSERT INTO touroper (touroper_id, display_name, name, enabled) VALUES (7, 'Alpha', 'Alpha', 1)");
  exec("INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES (1, 'Δίκλινο', 'DBL')");
  const struct {
    const char* what;
    std::function<void(DbConnection&)> change;  // shows the window and changes what it shows
    const char* stored;                         // counts 1 once the change was stored
  } cases[] = {
      {"tour operator",
       [](DbConnection& desk) {
         TfrmTourOperModify w(desk);
         w.show();
         w.btDelete->click();
       },
       "SELECT COUNT(*) = 0 FROM touroper"},
      {"room type",
       [](DbConnection& desk) {
         TfrmRoomTypeModify w(desk);
         w.show();
         ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
         w.btDelete->click();
       },
       "SELECT COUNT(*) = 0 FROM room_types"},
      {"notes",
       [](DbConnection& desk) {
         TfrmNotes w(desk);
         w.show();
         w.Memo1->setPlainText("ΚΛΕΙΔΙ ΣΤΗ ΡΕΣΕΨΙΟΝ");
         w.btSave->click();
       },
       "SELECT COUNT(*) FROM notes WHERE `lines` = 'ΚΛΕΙΔΙ ΣΤΗ ΡΕΣΕΨΙΟΝ'"},
  };
  for (const auto& c : cases) {
    TestProxy proxy(settings().port, 120);
    DbConnection desk("desk");
    desk.open(proxy.through(settings()));
    ScriptedDialogs::instance().reset();
    proxy.loseCommitOutcome();
    c.change(desk);
    EXPECT_EQ(proxy.faults(), 2) << c.what;
    EXPECT_EQ(count(QString::fromUtf8(c.stored)), 1) << c.what;
    const QString said = ScriptedDialogs::instance().messages.join('|');
    EXPECT_TRUE(said.contains("δεν είναι γνωστό αν η αλλαγή")) << c.what << ": " << said.toStdString();
    EXPECT_FALSE(said.contains("ΔΕΝ έγινε") || said.contains("δεν αποθηκεύτηκαν"))
        << c.what << ": " << said.toStdString();
  }
}

}  // namespace
