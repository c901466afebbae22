// The master-data changes of several rows called from inside a larger change: each joins the
// caller's transaction, keeps what the caller did before it and leaves the commit to the caller;
// a failure inside goes on to the caller, whose transaction then rolls back whole.
#include "masterdata/RoomTypes.h"
#include "masterdata/Rooms.h"
#include "masterdata/TourOpers.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "support/TestDb.h"

#include <functional>

namespace {

class ChangesInTransaction : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    exec(
        "INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES (1, 'Δίκλινο', 'DBL'), "
        "(2, 'Σουίτα', 'SU')");
    exec("INSERT INTO rates (rates_set_id, rates_set_name, room_type_id) VALUES (1, 'Α', 1), (1, 'Α', 2)");
    exec("INSERT INTO rooms (room_number, room_type_id, booking_id) VALUES ('101', 1, -1)");
    exec("INSERT INTO bookings (room_number) VALUES ('101')");
    exec("INSERT INTO touroper (touroper_id, display_name, name, enabled) VALUES (7, 'Alpha', 'Alpha', 1)");
    exec("INSERT INTO old_guests (touroper_id) VALUES (7)");
  }
  qint64 count(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(q.row(), 0).toLongLong();
  }
  // The caller's own change before the operation: a to-do note.
  void callersNote() { exec("INSERT INTO todo (note) VALUES ('του καλούντος')"); }

  struct Case {
    const char* what;
    std::function<bool(DbConnection&)> run;  // true when the operation reports success
    const char* done;                        // a count that is 1 once the operation took effect
    const char* failTrigger;                 // trigger t: makes a later statement of it fail
  };
  std::vector<Case> cases() {
    TRoom asRead = NewRoomRecord();
    asRead.room_number = "101";
    asRead.room_type_id = 1;
    TRoom renumbered = asRead;
    renumbered.room_number = "201";
    return {
        {"room type", [](DbConnection& c) { return DeleteRoomType(c, 2).isEmpty(); },
         "SELECT COUNT(*) = 0 FROM rates WHERE room_type_id = 2",
         "CREATE TRIGGER t BEFORE DELETE ON rates FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'"},
        {"tour operator",
         [](DbConnection& c) { return DeleteTourOper(c, 7).outcome == TTourOperDeleteOutcome::Deleted; },
         "SELECT COUNT(*) = 0 FROM touroper",
         "CREATE TRIGGER t BEFORE DELETE ON touroper FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'"},
        {"room renumbered",
         [asRead, renumbered](DbConnection& c) {
           return ModifyRoom(c, asRead, renumbered).outcome == TRoomWrite::Done;
         },
         "SELECT COUNT(*) FROM bookings WHERE room_number = '201'",
         "CREATE TRIGGER t BEFORE UPDATE ON bookings FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'"},
    };
  }
};

TEST_F(ChangesInTransaction, EachKeepsTheCallersWorkAndLetsTheCallerCommit) {
  // The cases change different rows, so they share one database.
  for (const Case& c : cases()) {
    exec("DELETE FROM todo");
    TDbTransaction caller(*db);
    callersNote();
    EXPECT_TRUE(c.run(*db)) << c.what;
    ASSERT_TRUE(db->inTransaction()) << c.what;
    EXPECT_NO_THROW(caller.commit()) << c.what;
    EXPECT_EQ(count("SELECT COUNT(*) FROM todo"), 1) << c.what;
    EXPECT_EQ(count(c.done), 1) << c.what;
  }
}

TEST_F(ChangesInTransaction, AFailureInsideRollsBackTheWholeChangeOfTheCaller) {
  for (const Case& c : cases()) {
    exec(c.failTrigger);
    {
      TDbTransaction caller(*db);
      callersNote();
      EXPECT_THROW(c.run(*db), DbError) << c.what;
    }
    EXPECT_FALSE(db->inTransaction()) << c.what;
    EXPECT_EQ(count("SELECT COUNT(*) FROM todo"), 0) << c.what;
    EXPECT_EQ(count(c.done), 0) << c.what;
    // Called on its own, the same failure is reported, not thrown, and nothing changed.
    EXPECT_FALSE(c.run(*db)) << c.what;
    EXPECT_EQ(count(c.done), 0) << c.what;
    exec("DROP TRIGGER t");
  }
}

}  // namespace
