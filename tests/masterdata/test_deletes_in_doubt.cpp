// A delete whose COMMIT reaches the server while its reply is lost and the server cannot be
// reached: the window says that nobody knows whether it was done, never that it was not (told
// "not done", the user would look for it again and do it twice). The row is gone all the same.
#include "masterdata/frmRoomTypeModify.h"
#include "masterdata/frmTourOperModify.h"
#include "platform/db/DbQuery.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"

#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

class DeletesInDoubt : public DbTest {
protected:
  qint64 count(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(0, 0).toLongLong();
  }
};

TEST_F(DeletesInDoubt, TheWindowSaysTheOutcomeIsUnknownNeverNotDone) {
  exec("INSERT INTO touroper (touroper_id, display_name, name, enabled) VALUES (7, 'Alpha', 'Alpha', 1)");
  exec("INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES (1, 'Δίκλινο', 'DBL')");
  const struct {
    const char* what;
    std::function<void(DbConnection&)> remove;  // shows the window and deletes what it shows
    const char* gone;                           // counts 0 once the delete was stored
  } cases[] = {
      {"tour operator",
       [](DbConnection& desk) {
         TfrmTourOperModify w(desk);
         w.show();
         w.btDelete->click();
       },
       "SELECT COUNT(*) FROM touroper"},
      {"room type",
       [](DbConnection& desk) {
         TfrmRoomTypeModify w(desk);
         w.show();
         ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
         w.btDelete->click();
       },
       "SELECT COUNT(*) FROM room_types"},
  };
  for (const auto& c : cases) {
    TestProxy proxy(settings().port, 120);
    DbSettings through = proxy.through(settings());
    through.connectTimeout = through.readTimeout = through.writeTimeout = 2;
    DbConnection desk("desk");
    desk.open(through);
    ScriptedDialogs::instance().reset();
    proxy.refuse();
    proxy.dropReplyTo("COMMIT");
    c.remove(desk);
    EXPECT_EQ(proxy.faults(), 1) << c.what;
    EXPECT_EQ(count(QString::fromLatin1(c.gone)), 0) << c.what;
    // Reading the list again finds no server meanwhile, and says so too.
    const QString said = ScriptedDialogs::instance().messages.join('|');
    EXPECT_TRUE(said.contains("δεν είναι γνωστό αν η αλλαγή")) << c.what << ": " << said.toStdString();
    EXPECT_FALSE(said.contains("ΔΕΝ έγινε")) << c.what << ": " << said.toStdString();
  }
}

}  // namespace
