// The room editors: entering rooms one after another, changing and renumbering a room (its
// bookings and other live rows follow the new number in one transaction), deleting a room
// (refused while guests are in house or bookings are still to come), and the owner's limits.
#include "data/Startup.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "masterdata/Rooms.h"
#include "masterdata/WidgetRoomFields.h"
#include "kit/dlgPassword.h"
#include "masterdata/frmRoomsModify.h"
#include "masterdata/frmRoomsNew.h"
#include "kit/WidgetNavigator.h"
#include "platform/ui/WidgetModal.h"
#include "masterdata/RoomTypes.h"
#include "support/TypeKeys.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetTextEdit.h"
#include "platform/core/Clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <functional>

namespace {
// The tests compare whole message texts, line break included, so a change of wording in the
// windows must be made here too.
const QString ClosingMessage = "Η εισαγωγή δωματίου(ων) έγινε!\nΕνημερώστε την δυναμικότητα στους τύπους δωματίων.";
const QString ChangedMessage =
    "Η αλλαγή στοιχείων του δωματίου έγινε!\nΑν χρειάζετε ενημερώστε την δυναμικότητα στους τ ύπους δωματίων.";
const QString DeletedMessage = "Η διαγραφή δωματίου έγινε!\nΕνημερώστε την δυναμικότητα στους τύπους δωματίων.";
}  // namespace

// Every test starts with two room types, two hotel names, no owner and no password check. A test
// that needs another state sets it before it opens a window.
class RoomEditors : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // The scripted dialogs are one shared instance, so messages left by an earlier test would
    // spoil the comparisons.
    dialogs.reset();
    IsOwner = false;
    SuperUserPasswordEnabled = false;
    Hotel1Data[1] = "Ξενοδοχείο Άλφα";
    Hotel2Data[1] = "Ξενοδοχείο Βήτα";
    exec(
        "INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES "
        "(1, 'Δίκλινο', 'DBL'), (2, 'Σουίτα', 'SU')");
  }
  void TearDown() override {
    // A handler set by one test would otherwise go on answering the modal dialogs of the next
    // ones.
    SetModalHandler({});
    IsOwner = false;
    SuperUserPasswordEnabled = false;
    DbTest::TearDown();
  }
  // Each room becomes one line of text, so a single comparison covers all these columns. "12A t2
  // h2 f2 M/ b3/1/1 a1 k-1" is type 2, hotel 2, floor 2, view M without a second view, 3 official,
  // 1 single and 1 double bed, available, no booking.
  QStringList rooms() {
    // Length before text puts the numbers in counting order: 9, 12, 100. By text alone 100 would
    // come first.
    DbQuery q(*db, "SELECT * FROM rooms ORDER BY LENGTH(room_number), room_number");
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
      out << QStringLiteral("%1 t%2 h%3 f%4 %5/%6 b%7/%8/%9")
                     .arg(q.asText("room_number"))
                     .arg(q.asInt("room_type_id"))
                     .arg(q.asInt("hotel_id"))
                     .arg(q.asInt("floor"))
                     .arg(q.asText("room_view_1"), q.asText("room_view_2"))
                     .arg(q.asInt("beds_officialy"))
                     .arg(q.asInt("single_beds"))
                     .arg(q.asInt("double_beds")) +
                 QStringLiteral(" a%1 k%2").arg(q.asInt("available")).arg(q.asInt("booking_id"));
    return out;
  }
  // Takes the first column of each row as text, so a count is compared as "0" or "1".
  QStringList column(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) out << q.value(q.row(), 0).toString();
    return out;
  }
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
};

TEST_F(RoomEditors, NewRoomsAreEnteredOneAfterAnother) {
  TfrmRoomsNew w(*db);
  w.show();
  auto* f = w.Fields;
  ASSERT_EQ(f->dblcbRoomType->count(), 2);
  EXPECT_EQ(f->dblcbRoomType->currentText(), "Δίκλινο");
  EXPECT_EQ(f->cbxHotelName->itemText(1), "Ξενοδοχείο Βήτα");
  EXPECT_EQ(f->cbxRoomView2->count(), 7);
  EXPECT_TRUE(f->lbBedsOfficialy->isVisibleTo(&w));
  // The window for new rooms has no availability box; its rooms are stored as available, the a1 in
  // the lists below.
  EXPECT_EQ(f->cbAvailable, nullptr);

  // Typed in capitals; surrounding blanks are not stored.
  f->edRoomNumber->insert(" 12a ");
  // The field keeps the blanks that were typed. They are dropped only on the way to the database,
  // where the room is 12A.
  EXPECT_EQ(f->edRoomNumber->text(), " 12A ");
  f->dblcbRoomType->setCurrentIndex(1);
  f->cbxHotelName->setCurrentIndex(1);
  f->edFloor->setValue(2);
  f->cbxRoomView1->setCurrentIndex(3);
  f->cbxRoomView2->setCurrentIndex(6);
  f->edBedsOfficialy->setValue(3);
  f->edSingleBeds->setValue(1);
  f->edDoubleBeds->setValue(1);
  w.btInsert->click();
  // An emptied number field and no message are the only signs of a stored room; the closing
  // message waits until the window closes.
  EXPECT_EQ(f->edRoomNumber->text(), "");
  EXPECT_TRUE(dialogs.messages.isEmpty());

  // The other controls keep their values for the next room.
  f->edRoomNumber->insert("14");
  w.btInsert->click();
  // Room 14 was entered second but stands first, as its number is shorter. Its other values are
  // those set for 12A.
  EXPECT_EQ(rooms(), QStringList({"14 t2 h2 f2 M/ b3/1/1 a1 k-1", "12A t2 h2 f2 M/ b3/1/1 a1 k-1"}));

  // A number in use is refused and the controls stay as they are.
  f->edRoomNumber->insert("12a");
  w.btInsert->click();
  // The typed 12a turns into 12A in the field and so meets the room already stored.
  EXPECT_EQ(dialogs.messages, QStringList({"Το δωμάτιο υπάρχει ίδη!"}));
  EXPECT_EQ(f->edRoomNumber->text(), "12A");
  // An empty number is no room: it would collect every booking without a room.
  f->edRoomNumber->setText("   ");
  w.btInsert->click();
  EXPECT_EQ(dialogs.messages.last(), "Δώστε αριθμό δωματίου!");
  EXPECT_EQ(rooms().size(), 2);

  dialogs.reset();
  w.reject();
  // The message comes once at closing, not after each room.
  EXPECT_EQ(dialogs.messages, QStringList({ClosingMessage}));
}

TEST_F(RoomEditors, RefusedOwnerCheckClosesTheNewWindow) {
  SuperUserPasswordEnabled = true;
  SuperUserPassword = "ιδιοκτήτης";
  // Answers the password dialog as if it had been cancelled, and checks that no other dialog is
  // asked.
  SetModalHandler([](QDialog& d) {
    EXPECT_NE(dynamic_cast<TdlgPassword*>(&d), nullptr);
    return int(QDialog::Rejected);
  });
  TfrmRoomsNew w(*db);
  w.show();
  // Lets queued events run first, so that a close still waiting in the event loop has taken effect
  // before the checks.
  QApplication::processEvents();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
  // The closing message appears even though no room was entered.
  EXPECT_EQ(dialogs.messages, QStringList({ClosingMessage}));
}

TEST_F(RoomEditors, OwnerStoresNoOfficialBedsAndCannotChangeOrDelete) {
  IsOwner = true;
  {
    // The inner block destroys this window before the change window opens on the stored room.
    TfrmRoomsNew w(*db);
    w.show();
    EXPECT_FALSE(w.Fields->edBedsOfficialy->isVisibleTo(&w));
    EXPECT_FALSE(w.Fields->lbBedsOfficialy->isVisibleTo(&w));
    w.Fields->edRoomNumber->insert("7");
    w.btInsert->click();
  }
  // The hidden field is stored as 0 official beds, where a user who is not the owner gets 1 by
  // default.
  EXPECT_EQ(rooms(), QStringList({"7 t1 h1 f1 S/S b0/0/0 a1 k-1"}));

  TfrmRoomsModify m(*db);
  m.show();
  EXPECT_FALSE(m.Fields->edBedsOfficialy->isVisibleTo(&m));
  m.Fields->edRoomNumber->setText("8");
  // The row must stay as it is, whether the buttons are disabled, when click() does nothing, or
  // their handlers refuse.
  m.btModify->click();
  m.btDelete->click();
  EXPECT_EQ(rooms(), QStringList({"7 t1 h1 f1 S/S b0/0/0 a1 k-1"}));
}

class RoomChanges : public RoomEditors {
protected:
  void SetUp() override {
    RoomEditors::SetUp();
    // Room 9 is free, room 12 has a guest, a note, a wake-up call and booking 40, and room 100 is
    // not available. In number order 12 stands between the other two.
    exec(
        "INSERT INTO rooms (room_number, room_type_id, hotel_id, floor, room_view_1, room_view_2, room_note, "
        "beds_officialy, single_beds, double_beds, available, wake_up, booking_id, name_1, birthday_1, passport_1) "
        "VALUES ('9', 1, 1, 0, 'P', '', '', 2, 2, 0, 1, '1899-12-30', -1, '', '1899-12-30', ''), "
        "('12', 2, 2, 3, 'S', 'G', 'βρύση', 5, 1, 1, 1, '2026-08-03 07:30:00', 40, 'Νίκος Παππάς', "
        "'1980-04-02', 'AB123'), "
        "('100', 1, 1, 1, 'H', '', '', 1, 1, 0, 0, '1899-12-30', -1, '', '1899-12-30', '')");
    // Booking 41 names room 12 only as its break room, and 42 is an old stay in it. Renumbering
    // has to reach both columns and past bookings as well.
    exec(
        "INSERT INTO bookings (booking_id, booking_status, room_number, break_room_number, arrival, departure) "
        "VALUES (40, 2, '12', '', '2026-08-01', '2026-08-08'), (41, 0, '9', '12', '2026-09-01', '2026-09-05'), "
        "(42, 3, '12', '', '2025-07-01', '2025-07-04')");
    // From here on each table gets one row naming room 12, so a renumbering that misses a table,
    // or touches one too many, shows up.
    exec("INSERT INTO charges (room_number, charge_name, ammount) VALUES ('12', 'Μίνι μπαρ', 8.5)");
    exec("INSERT INTO late_checkout (departure, departure_room, latecheckout_room) VALUES ('2026-08-08', '12', '9')");
    exec("INSERT INTO cleaning (room_number, cleaning_date) VALUES ('12', '2026-08-04')");
    exec("INSERT INTO a_receipts (receipt_series, receipt_number, room_number) VALUES ('Α', 1, '12')");
    exec("INSERT INTO old_guests (booking_id, room_number, name_1) VALUES (42, '12', 'Άννα Λάμπρου')");
  }
  // Shows room 12, the second in number order.
  void showTwelve(TfrmRoomsModify& w) {
    // The window opens on the first room, 9, and one step forward leads to 12. The ASSERT below
    // leaves only this helper: the calling test runs on after a failure.
    w.show();
    w.findChild<QToolButton*>("dbnvDRoomsNext")->click();
    ASSERT_EQ(w.Room.room_number, "12");
  }
};

TEST_F(RoomChanges, ChangeWindowShowsTheRoomWithItsGuestsAndBooking) {
  TfrmRoomsModify w(*db);
  showTwelve(w);
  auto* f = w.Fields;
  EXPECT_EQ(f->edRoomNumber->text(), "12");
  EXPECT_EQ(f->dblcbRoomType->currentText(), "Σουίτα");
  // Hotels count from 1 and the list from 0, so hotel 2 is index 1.
  EXPECT_EQ(f->cbxHotelName->currentIndex(), 1);
  EXPECT_EQ(f->edFloor->value(), 3);
  // The lists hold the views by letter: S is index 0 in the first list and G is index 2 in the
  // second.
  EXPECT_EQ(f->cbxRoomView1->currentIndex(), 0);
  EXPECT_EQ(f->cbxRoomView2->currentIndex(), 2);
  EXPECT_EQ(f->edBedsOfficialy->value(), 5);
  EXPECT_TRUE(f->cbAvailable->isChecked());
  EXPECT_EQ(w.Room.name_1, "Νίκος Παππάς");
  // The booking is loaded along with the room, through the booking_id in its row.
  EXPECT_EQ(w.Room.CurrentBooking.booking_id, 40);
  // An empty view letter leaves its list without a selection.
  w.findChild<QToolButton*>("dbnvDRoomsFirst")->click();
  EXPECT_EQ(f->cbxRoomView2->currentIndex(), -1);
  w.findChild<QToolButton*>("dbnvDRoomsLast")->click();
  EXPECT_EQ(w.Room.room_number, "100");
  EXPECT_FALSE(f->cbAvailable->isChecked());
}

TEST_F(RoomChanges, RenumberingMovesTheLiveRowsAlongAndKeepsGuestsAndHistory) {
  TfrmRoomsModify w(*db);
  showTwelve(w);
  // The blanks around the number are dropped, and the Greek letter is stored as typed, not turned
  // into its Latin twin.
  w.Fields->edRoomNumber->setText(" 12Α ");  // Greek capital alpha
  w.Fields->edFloor->setValue(4);
  w.Fields->cbAvailable->setChecked(false);
  w.btModify->click();
  EXPECT_EQ(dialogs.messages, QStringList({ChangedMessage}));

  // The official beds (5) survive a change; guests, note and wake-up call stay as read.
  EXPECT_EQ(rooms(), QStringList({"9 t1 h1 f0 P/ b2/2/0 a1 k-1", "100 t1 h1 f1 H/ b1/1/0 a0 k-1",
                                  "12Α t2 h2 f4 S/G b5/1/1 a0 k40"}));
  // Looked up by booking, since the number has just changed. In MySQL CONCAT gives NULL if any
  // part is NULL, so a lost value would fail the comparison too.
  EXPECT_EQ(column("SELECT CONCAT(name_1, '|', passport_1, '|', birthday_1, '|', wake_up, '|', room_note) "
                   "FROM rooms WHERE booking_id = 40"),
            QStringList({"Νίκος Παππάς|AB123|1980-04-02|2026-08-03 07:30:00|βρύση"}));
  // Booking 41 keeps room 9 and gets the new number only in its break room.
  EXPECT_EQ(column("SELECT CONCAT(booking_id, ':', room_number, '/', break_room_number) FROM bookings "
                   "ORDER BY booking_id"),
            QStringList({"40:12Α/", "41:9/12Α", "42:12Α/"}));
  EXPECT_EQ(column("SELECT room_number FROM charges"), QStringList({"12Α"}));
  // Only the departure room was 12; the other room of the row stays 9.
  EXPECT_EQ(column("SELECT CONCAT(departure_room, '/', latecheckout_room) FROM late_checkout"), QStringList({"12Α/9"}));
  EXPECT_EQ(column("SELECT room_number FROM cleaning"), QStringList({"12Α"}));
  // Issued documents and the former-guests archive record what was.
  EXPECT_EQ(column("SELECT room_number FROM a_receipts"), QStringList({"12"}));
  EXPECT_EQ(column("SELECT room_number FROM old_guests"), QStringList({"12"}));
  // The window stays on the renumbered room.
  EXPECT_EQ(w.Room.room_number, "12Α");
  // The field shows the number as stored, without the blanks typed around it.
  EXPECT_EQ(w.Fields->edRoomNumber->text(), "12Α");
}

TEST_F(RoomChanges, AChangeKeepsWhatAnotherWorkstationWroteMeanwhile) {
  TfrmRoomsModify w(*db);
  showTwelve(w);
  // While the room is on show, the front desk checks a second guest in and writes a note.
  DbConnection desk("front desk");
  desk.open(settings());
  // Written over a second connection, so the open window still holds the old note and no second
  // guest.
  DbQuery(desk, "UPDATE rooms SET name_2 = 'Ελένη Παππά', room_note = 'ζεστό νερό' WHERE room_number = '12'").execute();
  w.Fields->edFloor->setValue(4);
  w.btModify->click();
  EXPECT_EQ(dialogs.messages, QStringList({ChangedMessage}));
  // The floor comes from the window, the second guest and the note from the front desk. Writing
  // back the whole room as it was read would wipe out the last two.
  EXPECT_EQ(column("SELECT CONCAT(floor, '|', name_1, '|', name_2, '|', room_note) FROM rooms "
                   "WHERE room_number = '12'"),
            QStringList({"4|Νίκος Παππάς|Ελένη Παππά|ζεστό νερό"}));
}

TEST_F(RoomChanges, RefusedRenumberingChangesNothingAndTheNextTryStillMeansThisRoom) {
  TfrmRoomsModify w(*db);
  showTwelve(w);
  // The whole table is kept for comparison, so a change to room 100 would be noticed as well.
  const QStringList before = rooms();
  w.Fields->edRoomNumber->setText("100");
  w.btModify->click();
  // The change window ends this text with "!.", the window for new rooms with "!" alone, so the
  // two cannot share a constant.
  EXPECT_EQ(dialogs.messages, QStringList({"Το δωμάτιο υπάρχει ίδη!."}));
  EXPECT_EQ(rooms(), before);
  // Bookings move in the same transaction as the room, so after a refusal booking 40 must still
  // name 12.
  EXPECT_EQ(column("SELECT room_number FROM bookings WHERE booking_id = 40"), QStringList({"12"}));
  // A transaction left open would take in the next save and hold its locks until then.
  EXPECT_FALSE(db->inTransaction());

  // The field showed 100 after the refusal, but the save must still start from 12. The result is
  // 9, 15, 100, with room 100 untouched.
  w.Fields->edRoomNumber->setText("15");
  w.btModify->click();
  EXPECT_EQ(column("SELECT room_number FROM rooms ORDER BY LENGTH(room_number), room_number"),
            QStringList({"9", "15", "100"}));
  EXPECT_EQ(column("SELECT room_number FROM bookings WHERE booking_id = 40"), QStringList({"15"}));

  w.Fields->edRoomNumber->setText("");
  w.btModify->click();
  EXPECT_EQ(dialogs.messages.last(), "Δώστε αριθμό δωματίου!");
  EXPECT_EQ(column("SELECT room_number FROM bookings WHERE booking_id = 40"), QStringList({"15"}));
}

TEST_F(RoomChanges, ChangingARoomThatAnotherWorkstationDeletedIsNoSuccess) {
  TfrmRoomsModify w(*db);
  showTwelve(w);
  exec("DELETE FROM rooms WHERE room_number = '12'");
  w.Fields->edFloor->setValue(9);
  w.btModify->click();
  // An UPDATE that finds no row is no error for the database, so the missing room has to be
  // noticed and reported.
  EXPECT_EQ(dialogs.messages, QStringList({"Το δωμάτιο δεν υπάρχει πιά!"}));
  // The change must not bring the deleted room back: only 9 and 100 remain.
  EXPECT_EQ(rooms().size(), 2);
}

TEST_F(RoomChanges, DeleteIsRefusedWhileTheRoomHasGuestsOrBookingsToCome) {
  // One date serves both the bookings' departures and the check itself, so the two cannot disagree
  // about the day.
  const QDate today = Today();
  struct Case {
    const char* what;
    QString sql;  // makes room 12 what the case says, from a room with nobody in house
    // Empty where the room may be deleted.
    QString refusal;
  };
  // The number in brackets counts the bookings that stand in the way; each case below leaves one
  // at most.
  const QString pending = "Το δωμάτιο έχει κρατήσεις που δεν έχουν αναχωρήσει (1)!\nΗ διαγραφή δωματίου ΔΕΝ έγινε.";
  const QString guests = "Στο δωμάτιο διαμένουν πελάτες!\nΗ διαγραφή δωματίου ΔΕΝ έγινε.";
  const QString day = QStringLiteral("'%1'").arg(today.toString(Qt::ISODate));
  // The limit is the departure day: leaving today still blocks the delete, leaving yesterday does
  // not. A cancelled booking does not block it even when it departs today.
  const Case cases[] = {
      {"guest in house", "UPDATE rooms SET name_3 = 'Γιάννης' WHERE room_number = '12'", guests},
      {"booking in house", "UPDATE rooms SET booking_id = 40 WHERE room_number = '12'", guests},
      {"allocated, leaves today",
       "UPDATE bookings SET booking_status = 0, departure = " + day + " WHERE booking_id = 40", pending},
      {"second room of a room move",
       "UPDATE bookings SET booking_status = 0, departure = " + day + " WHERE booking_id = 41", pending},
      {"left yesterday",
       "UPDATE bookings SET booking_status = 0, departure = " + day +
           " - INTERVAL 1 DAY "
           "WHERE booking_id = 40",
       QString()},
      {"cancelled", "UPDATE bookings SET booking_status = 4, departure = " + day + " WHERE booking_id = 40", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty room and, with the next statement, from bookings that have
    // all ended, so only the case's own statement can cause a refusal.
    exec("UPDATE rooms SET booking_id = -1, name_1 = '', name_3 = '' WHERE room_number = '12'");
    exec("UPDATE bookings SET booking_status = 3, departure = '2025-01-01'");
    exec(c.sql);
    EXPECT_EQ(RoomDeleteRefusal(*db, "12", today), c.refusal);
  }
}

TEST_F(RoomChanges, DeleteRemovesTheRoomWithoutAQuestionAndShowsTheFirst) {
  // Clears the guest and the bookings of room 12, either of which would have the delete refused.
  exec("UPDATE rooms SET booking_id = -1, name_1 = '' WHERE room_number = '12'");
  exec("UPDATE bookings SET booking_status = 3, departure = '2025-01-01'");
  TfrmRoomsModify w(*db);
  showTwelve(w);
  w.btDelete->click();
  EXPECT_EQ(dialogs.messages, QStringList({DeletedMessage}));
  // Sorted as text here, so 100 stands before 9.
  EXPECT_EQ(column("SELECT room_number FROM rooms ORDER BY room_number"), QStringList({"100", "9"}));
  EXPECT_EQ(w.Room.room_number, "9");

  // A room with a guest in house stays, with the reason.
  dialogs.reset();
  // The guest is written after the window has loaded room 9, so the refusal has to come from the
  // database and not from the window's copy.
  exec("UPDATE rooms SET name_1 = 'Μαρία' WHERE room_number = '9'");
  w.btDelete->click();
  EXPECT_EQ(dialogs.messages, QStringList({"Στο δωμάτιο διαμένουν πελάτες!\nΗ διαγραφή δωματίου ΔΕΝ έγινε."}));
  EXPECT_EQ(column("SELECT room_number FROM rooms ORDER BY room_number"), QStringList({"100", "9"}));
}

// A room type deleted by another workstation while a room window that offers it stands open: the
// save that gives a room the type is refused, naming the type, and the window keeps what was
// typed; with another type it is stored.
TEST_F(RoomChanges, ARoomTypeDeletedWhileTheWindowStandsIsRefusedNamingIt) {
  const struct {
    const char* what;
    // Opens the window and hands it to the unique_ptr. The field and button pointers point into
    // it, so they are valid only while that pointer keeps it.
    std::function<void(TRoomFields*&, QPushButton*&, std::unique_ptr<QDialog>&)> open;
    const char* number;  // the room's number in the window
    QString stored;      // the room as stored at last, with type 1
  } cases[] = {
      {"change window",
       [this](TRoomFields*& f, QPushButton*& save, std::unique_ptr<QDialog>& w) {
         auto* m = new TfrmRoomsModify(*db);
         w.reset(m);
         m->show();
         f = m->Fields;
         save = m->btModify;
       },
       "9", "9 t1 h1 f0 P/ b2/2/0 a1 k-1"},
      {"new window",
       [this](TRoomFields*& f, QPushButton*& save, std::unique_ptr<QDialog>& w) {
         auto* n = new TfrmRoomsNew(*db);
         w.reset(n);
         n->show();
         f = n->Fields;
         save = n->btInsert;
         type(f->edRoomNumber, "20");
       },
       "20", "20 t1 h1 f1 S/S b1/0/0 a1 k-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Added again for each case, because the case before deleted it, and before the window opens,
    // so that its list offers the type.
    exec("INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES (3, 'Τρίκλινο', 'TRP')");
    dialogs.reset();
    TRoomFields* f = nullptr;
    QPushButton* save = nullptr;
    std::unique_ptr<QDialog> w;
    c.open(f, save, w);
    f->dblcbRoomType->setFocus();
    // End picks the last entry of the list, the type about to be deleted.
    press(f->dblcbRoomType, Qt::Key_End);
    ASSERT_EQ(f->dblcbRoomType->currentText(), "Τρίκλινο");

    DbConnection other("other desk");
    other.open(settings());
    // An empty answer means deleted. It succeeds because the type is so far only chosen in the
    // window and no stored room has it.
    ASSERT_EQ(DeleteRoomType(other, 3), "");
    save->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("«Τρίκλινο»") && dialogs.messages[0].contains("ΔΕΝ"))
        << dialogs.messages[0].toStdString();
    EXPECT_EQ(column("SELECT COUNT(*) FROM rooms WHERE room_type_id = 3"), QStringList({"0"}));
    EXPECT_EQ(f->edRoomNumber->text(), c.number);

    // Home goes back to the first entry, type 1, and the same window must now store the room
    // without typing the number again.
    press(f->dblcbRoomType, Qt::Key_Home);
    save->click();
    EXPECT_EQ(column(QStringLiteral("SELECT room_number FROM rooms WHERE room_number = '%1' AND room_type_id = 1")
                         .arg(c.number)),
              QStringList({c.number}));
    const QStringList now = rooms();
    EXPECT_TRUE(now.contains(c.stored)) << now.join(" | ").toStdString();
  }
}

// A lost link while a new room is stored is said as what it is: not stored (the statement never
// reached the server), or not known (the reply to the commit lost, and to the question after it);
// never as a number in use. The window keeps the number for another try.
TEST_F(RoomEditors, ALostLinkOnInsertIsNeverCalledANumberInUse) {
  const struct {
    const char* what;
    // Arms the proxy with the fault of the case.
    std::function<void(TestProxy&)> fault;
    QString said;  // the message starts with it
    int stored;    // rooms 20 stored after the try
  } cases[] = {
      {"insert cut", [](TestProxy& p) { p.cutAt("INSERT INTO rooms"); }, "Η εισαγωγή δωματίου ΔΕΝ έγινε!\n", 0},
      {"outcome lost", [](TestProxy& p) { p.loseCommitOutcome(); }, "Η σύνδεση με τη βάση δεδομένων χάθηκε", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The second case does store room 20, so each case has to begin with an empty table to make
    // the count its own.
    exec("DELETE FROM rooms");
    dialogs.reset();
    TestProxy proxy(settings().port, 120);
    DbConnection desk("desk");
    // Only this connection runs through the proxy; the fixture's own db keeps its direct link for
    // the checks.
    desk.open(proxy.through(settings()));
    TfrmRoomsNew w(desk);
    w.show();
    type(w.Fields->edRoomNumber, "20");
    // Armed only now, so the fault strikes the save and not the queries that fill the window.
    c.fault(proxy);
    w.btInsert->click();
    // Without this check a message with some other cause could pass for the lost link.
    EXPECT_GE(proxy.faults(), 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString said = dialogs.messages[0];
    EXPECT_TRUE(said.startsWith(c.said)) << said.toStdString();
    EXPECT_FALSE(said.contains("υπάρχει ίδη")) << said.toStdString();
    // With the outcome lost the room is in the table, so a message saying it was not stored would
    // be false.
    if (c.stored) EXPECT_FALSE(said.contains("ΔΕΝ έγινε")) << said.toStdString();
    EXPECT_EQ(column("SELECT COUNT(*) FROM rooms WHERE room_number = '20'"), QStringList({QString::number(c.stored)}));
    EXPECT_EQ(w.Fields->edRoomNumber->text(), "20");
  }
}
