// Emptying a room and the room move of a broken booking, on the real server: the rows each
// leaves, the renamed passport pictures, the refusals that change nothing, and a failure inside
// the transaction that leaves everything as it was, with the general lock released.
#include "common/UserSettings.h"
#include "guests/OpenRoomOperations.h"
#include "guests/PassportPictures.h"
#include "guests/RoomOperations.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A hotel in the middle of a room change: booking 1 sits in room 101 and is due to move to the
// empty room 102 today, while room 103 with booking 3 is a neighbour whose rows must stay as they
// are. Tests change a detail of this state, call an operation and compare tables, picture names
// and dialog texts.
class RoomOperations : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // The scripted dialogs are one shared instance, so answers or messages left by an earlier test
    // would otherwise be counted in this one.
    dialogs.reset();
    CurrentUserName = "Υποδοχή";
    PassportsFolder = pictures.path();
    // Days are relative to today because the tests also set dates with the server's CURDATE();
    // both clocks must name the same day.
    today = Today();
    arrival = today.addDays(-3);
    // Room 102 differs from 101 in type, hotel, floor and note, so a move that copied the whole
    // row would show. An empty room is written as booking -1, blank names and 1899-12-30 for its
    // dates.
    exec(
        "INSERT INTO rooms (room_number, room_type_id, hotel_id, floor, room_note, booking_id, wake_up, "
        "name_1, birthday_1, passport_1, nationality_1, name_2) VALUES "
        "('101', 1, 1, 1, 'θέα', 1, '2026-01-01 07:30:00', 'SMITH JOHN', '1980-06-15', 'P1', 'UK', 'SMITH ANNA'),"
        "('102', 2, 2, 3, 'γωνία', -1, '1899-12-30 00:00:00', '', '1899-12-30', '', '', ''),"
        "('103', 1, 1, 1, '', 3, '1899-12-30 00:00:00', 'BROWN', '1899-12-30', '', '', '')");
    exec(QString("INSERT INTO bookings (booking_id, booking_status, room_number, arrival, departure, break_date, "
                 "break_room_number) VALUES "
                 "(1, 2, '101', '%1', '%2', '%3', '102'), (3, 2, '103', '%1', '%2', '1899-12-30', '')")
             .arg(arrival.toString(Qt::ISODate), today.addDays(4).toString(Qt::ISODate), today.toString(Qt::ISODate)));
    // Room 101 has one row before, one on and one after today, with different codes, so the move
    // test can tell that today's code alone changes.
    exec(QString("INSERT INTO cleaning (room_number, cleaning_date, cleaning_action) VALUES "
                 "('101', '%1', 6), ('101', '%2', 1), ('101', '%3', 2), ('103', '%2', 1)")
             .arg(arrival.toString(Qt::ISODate), today.toString(Qt::ISODate), today.addDays(2).toString(Qt::ISODate)));
    exec("INSERT INTO charges (room_number, charge_name, ammount) VALUES ('101', 'Bar', 12.5), ('103', 'Bar', 3)");
    QDir().mkpath(folder());
    // The gap at 3 checks that renaming goes on past a missing number; 10 is the picture the move
    // is expected to leave under the old room.
    for (int n : {1, 2, 4, 10}) touch(PassportPicturePath(PassportsFolder, arrival, "101", n));
  }
  void TearDown() override {
    CurrentUserName.clear();
    // The global outlives the fixture, while the temporary directory is deleted with it, so it
    // must not keep pointing there.
    PassportsFolder = ".";
    DbTest::TearDown();
  }
  // Builds a picture path for a dummy room and cuts off the last part: "a/b/c.JPG" gives "a/b".
  // This holds as long as the room number affects the file name alone.
  QString folder() const { return PassportPicturePath(PassportsFolder, arrival, "x", 1).section('/', 0, -2); }
  static void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpeg");
  }
  QStringList pictureNames() const {
    QStringList names = QDir(folder()).entryList(QDir::Files);
    names.sort();
    return names;
  }
  QStringList rows(const QString& sql) { return QueryRows(*db, sql); }
  // Everything the operations may touch.
  QStringList snapshot() {
    // With SELECT * and the id order, a changed column shows as a difference, and so does a row
    // deleted and inserted again under a new id. Pictures count by name, not by content.
    return rows("SELECT * FROM rooms ORDER BY room_number") + rows("SELECT * FROM bookings ORDER BY booking_id") +
           rows("SELECT * FROM cleaning ORDER BY cleaning_id") + rows("SELECT * FROM charges ORDER BY charge_id") +
           pictureNames();
  }
  // Empties room 101 answering the second question with second; booking: the booking's status
  // afterwards (none when deleted).
  void emptyRoom(TMsgButton second, const QStringList& booking) {
    dialogs.answers.enqueue(TMsgButton::Yes);
    dialogs.answers.enqueue(second);
    EXPECT_TRUE(EmptyRoomAsked(*db, "101"));
    EXPECT_EQ(dialogs.titles, (QStringList{"Διαγραφή", "Διαγραφή"}));
    EXPECT_EQ(dialogs.messages,
              (QStringList{"θέλετε να αδειάσετε το δωμάτιο;", "θέλετε να διαγραφεί και απο τις κρατήσεις;"}));
    // A deleted booking gives no row, hence an empty list; a kept one gives its status as text.
    EXPECT_EQ(rows("SELECT booking_status FROM bookings WHERE booking_id = 1"), booking);
    EXPECT_EQ(rows("SELECT booking_id, name_1, name_2, room_note FROM rooms WHERE room_number = '101'"),
              QStringList{"-1|||θέα"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM cleaning WHERE room_number = '101'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM charges WHERE room_number = '101'"), 0);
    // The other room and the archive stay as they were.
    EXPECT_EQ(count("SELECT COUNT(*) FROM cleaning WHERE room_number = '103'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM charges WHERE room_number = '103'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM old_guests"), 0);
    // The release of the lock may still be under way when the call returns, so the keeper has to
    // settle before the lock rows are counted.
    EXPECT_TRUE(KeeperSettled(*db));
    EXPECT_EQ(count("SELECT COUNT(*) FROM lock_status"), 0);
  }
  QString day(int offset) const { return DateToStr(today.addDays(offset)); }
  // Reads the first row as a number; a query without rows also gives 0, because value() falls back
  // to an empty string.
  int count(const QString& sql) { return rows(sql).value(0).toInt(); }

  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  QTemporaryDir pictures;
  QDate today, arrival;
};

TEST_F(RoomOperations, MoveCarriesGuestsRowsAndPicturesToTheBreakRoom) {
  ASSERT_TRUE(FixBrokenBooking(*db, "101"));
  EXPECT_EQ(dialogs.messages, QStringList{"Ξαναφτιάξιμο των καθαρισμάτων του δωματίου!"});
  EXPECT_EQ(rows("SELECT booking_id, name_1, name_2, wake_up, room_note FROM rooms WHERE room_number = '101'"),
            QStringList{"-1|||1899-12-30T00:00:00.000|θέα"});
  // The second room keeps its own type, hotel, floor and note.
  EXPECT_EQ(rows("SELECT room_type_id, hotel_id, floor, room_note, booking_id, name_1, birthday_1, passport_1, "
                 "nationality_1, name_2, wake_up FROM rooms WHERE room_number = '102'"),
            QStringList{"2|2|3|γωνία|1|SMITH JOHN|1980-06-15|P1|UK|SMITH ANNA|2026-01-01T07:30:00.000"});
  // The booking keeps 101 as its room number; that its guests now live in 102 is told by
  // break_done together with the break room.
  EXPECT_EQ(rows("SELECT room_number, break_room_number, break_done FROM bookings WHERE booking_id = 1"),
            QStringList{"101|102|1"});
  // Every cleaning row follows; today's mark becomes the room-move mark.
  EXPECT_EQ(rows("SELECT room_number, cleaning_date, cleaning_action FROM cleaning ORDER BY room_number, "
                 "cleaning_date"),
            (QStringList{"102|" + arrival.toString(Qt::ISODate) + "|6", "102|" + today.toString(Qt::ISODate) + "|4",
                         "102|" + today.addDays(2).toString(Qt::ISODate) + "|2",
                         "103|" + today.toString(Qt::ISODate) + "|1"}));
  EXPECT_EQ(rows("SELECT room_number FROM charges ORDER BY charge_id"), (QStringList{"102", "103"}));
  const QString d = arrival.toString("dd");
  // Names start with the arrival's day of the month. Pictures 1, 2 and 4 follow to 102, and number
  // 10 keeps its old name.
  EXPECT_EQ(pictureNames(), (QStringList{d + "-101-10.JPG", d + "-102-1.JPG", d + "-102-2.JPG", d + "-102-4.JPG"}));
  // The pictures are found where the move put them: the arrival's folder and the present room.
  EXPECT_FALSE(FindPassportPicture(PassportsFolder, arrival, "102", 4).isEmpty());
  EXPECT_TRUE(KeeperSettled(*db));
  EXPECT_EQ(count("SELECT COUNT(*) FROM lock_status"), 0);

  // A second run starts from the room the guests are in now, whose move points to itself.
  dialogs.reset();
  // Booking 1 is now in 102 and its break room is 102 too, so the target counts as occupied by the
  // very guests to be moved.
  EXPECT_FALSE(FixBrokenBooking(*db, "102"));
  EXPECT_EQ(dialogs.messages, QStringList{"To δωμάτιο 102 δεν είναι άδειο!"});
}

TEST_F(RoomOperations, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    const char* setup;
    TRoomMoveOutcome outcome;
    QString message;
  };
  // Each setup spoils one condition of a move that would otherwise succeed. Room 102 with booking
  // 7 has no guest name, yet it is refused: a booking id alone is enough to occupy a room.
  const QList<Case> cases{
      {"not broken", "UPDATE bookings SET break_date = '1899-12-30' WHERE booking_id = 1", TRoomMoveOutcome::NotBroken,
       ""},
      {"a day early", "UPDATE bookings SET break_date = DATE_ADD(CURDATE(), INTERVAL 1 DAY) WHERE booking_id = 1",
       TRoomMoveOutcome::TooEarly, "Η αλλαγή δωματίου πρέπει να γίνει στις " + day(1)},
      {"second part not placed", "UPDATE bookings SET break_room_number = '101' WHERE booking_id = 1",
       TRoomMoveOutcome::TargetOccupied, "To δωμάτιο 101 δεν είναι άδειο!"},
      {"second room occupied", "UPDATE bookings SET break_room_number = '103' WHERE booking_id = 1",
       TRoomMoveOutcome::TargetOccupied, "To δωμάτιο 103 δεν είναι άδειο!"},
      {"second room holds a booking only", "UPDATE rooms SET booking_id = 7 WHERE room_number = '102'",
       TRoomMoveOutcome::TargetOccupied, "To δωμάτιο 102 δεν είναι άδειο!"},
      {"second room has no row", "UPDATE bookings SET break_room_number = '999' WHERE booking_id = 1",
       TRoomMoveOutcome::TargetMissing, "Το δωμάτιο 999 δεν υπάρχει!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec(c.setup);
    const QStringList before = snapshot();
    // This layer returns the outcome and the text without showing a dialog, which the empty
    // message list at the end confirms.
    const TRoomMove move = MoveBrokenBooking(*db, "101", Now(), PassportsFolder);
    EXPECT_EQ(move.outcome, c.outcome);
    EXPECT_EQ(move.message, c.message);
    EXPECT_EQ(snapshot(), before);
    // The cases share one database, so these two statements undo the columns the setups touch:
    // break date, break room and 102's booking. A case that changes anything else needs its own
    // undo here.
    exec("UPDATE bookings SET break_date = CURDATE(), break_room_number = '102' WHERE booking_id = 1");
    exec("UPDATE rooms SET booking_id = -1 WHERE room_number = '102'");
  }
  // An empty room: nothing, not even a question.
  EXPECT_FALSE(FixBrokenBooking(*db, "102"));
  EXPECT_FALSE(EmptyRoomAsked(*db, "102"));
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(RoomOperations, FailedMoveRollsBackAndSaysWhyAfterwards) {
  // The trigger makes the server refuse the update of the charges, so the move fails on one of its
  // own statements and has to undo the others.
  exec(
      "CREATE TRIGGER charges_refused BEFORE UPDATE ON charges FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'charges refused'");
  const QStringList before = snapshot();
  EXPECT_FALSE(FixBrokenBooking(*db, "101"));
  EXPECT_EQ(snapshot(), before);
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].contains("charges refused")) << dialogs.messages[0].toStdString();
  EXPECT_TRUE(KeeperSettled(*db));
  EXPECT_EQ(count("SELECT COUNT(*) FROM lock_status"), 0);
}

TEST_F(RoomOperations, AGeneralLockOfAnotherUserStopsBoth) {
  // An empty table name with record -1 is how the general lock is stored; this one belongs to
  // another user.
  exec("INSERT INTO lock_status (user_name, table_name, record_id, room_number) VALUES ('Λογιστήριο', '', -1, '')");
  const QStringList before = snapshot();
  EXPECT_FALSE(FixBrokenBooking(*db, "101"));
  dialogs.answers.enqueue(TMsgButton::Yes);
  dialogs.answers.enqueue(TMsgButton::Yes);
  EXPECT_FALSE(EmptyRoomAsked(*db, "101"));
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(KeeperSettled(*db));
  // One row left means that the other user's lock was not removed and none of ours stayed behind.
  EXPECT_EQ(count("SELECT COUNT(*) FROM lock_status"), 1);
}

TEST_F(RoomOperations, EmptyingWithTheBookingDeleted) { emptyRoom(TMsgButton::Yes, {}); }

TEST_F(RoomOperations, EmptyingWithTheBookingBackToAllocated) { emptyRoom(TMsgButton::No, {"0"}); }

TEST_F(RoomOperations, EmptyingAnsweredNoOrFailingChangesNothing) {
  const QStringList before = snapshot();
  dialogs.answers.enqueue(TMsgButton::No);
  EXPECT_FALSE(EmptyRoomAsked(*db, "101"));
  EXPECT_EQ(snapshot(), before);
  // The second question closed without an answer goes back: nothing is emptied.
  dialogs.answers << TMsgButton::Yes << TMsgButton::Cancel;
  EXPECT_FALSE(EmptyRoomAsked(*db, "101"));
  EXPECT_EQ(snapshot(), before);

  // Blocks the deletion of a booking, which takes Yes to both questions, so the failure comes
  // after the emptying was confirmed.
  exec(
      "CREATE TRIGGER bookings_refused BEFORE DELETE ON bookings FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'bookings refused'");
  dialogs.reset();
  dialogs.answers.enqueue(TMsgButton::Yes);
  dialogs.answers.enqueue(TMsgButton::Yes);
  EXPECT_FALSE(EmptyRoomAsked(*db, "101"));
  EXPECT_EQ(snapshot(), before);
  ASSERT_EQ(dialogs.messages.size(), 3);
  EXPECT_TRUE(dialogs.messages[2].contains("bookings refused"));
  EXPECT_TRUE(KeeperSettled(*db));
  EXPECT_EQ(count("SELECT COUNT(*) FROM lock_status"), 0);
}

TEST_F(RoomOperations, PictureRenameNeverOverwrites) {
  // Room 102 already has a picture 2, so of 1, 2 and 4 two are renamed and number 2 is kept;
  // number 10 appears in neither list.
  touch(PassportPicturePath(PassportsFolder, arrival, "102", 2));
  const TPictureRenames r = RenamePassportPictures(PassportsFolder, arrival, "101", "102");
  EXPECT_EQ(r.renamed.size(), 2);
  ASSERT_EQ(r.kept.size(), 1);
  EXPECT_TRUE(r.kept[0].endsWith("-101-2.JPG"));
  QFile kept(PassportPicturePath(PassportsFolder, arrival, "101", 2));
  EXPECT_TRUE(kept.exists());
}
