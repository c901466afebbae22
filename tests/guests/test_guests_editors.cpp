// The editors of the persons of a room in house: the change rules (unnamed persons 2..5 lose
// their data, nationality buttons, name swap, paste), removing a person, the room lock, and a
// room that changed meanwhile, which is refused and never written back.
#include "common/UserSettings.h"
#include "data/Caches.h"
#include "data/RecordIO.h"
#include "guests/GuestEntries.h"
#include "guests/GuestsEdit.h"
#include "guests/OpenGuestsEditors.h"
#include "guests/WidgetGuestRows.h"
#include "guests/frmGuestsDeletePerson.h"
#include "guests/frmGuestsModify.h"
#include "kit/WidgetTextEdit.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Plays the user of the room editors: a handler given to SetModalHandler receives the dialog,
// fills or clicks it and returns its result, and the test then reads the stored row back through
// persons() and the locks through locks(). All tests start from room 201 with booking 5 and three
// named persons, and change it by SQL where another desk has to act. The handler must be set
// before an opener is called. It, CurrentUserName and CopiedGuests outlive a test, so TearDown
// clears them.
class GuestsEditors : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    dialogs.reset();
    CurrentUserName = "Υποδοχή";
    // The stored nationality "UK" is not in this list, so the editor has to show a value that its
    // three choices do not contain.
    CountryList = {"GREECE", "GERMANY", "UNITED KINGDOM"};
    exec("INSERT INTO bookings (booking_id, booking_status, room_number, pax, inf) VALUES (5, 2, '201', 3, 1)");
    exec(
        "INSERT INTO rooms (room_number, booking_id, room_note, name_1, birthday_1, passport_1, nationality_1, "
        "name_2, birthday_2, passport_2, nationality_2, name_3, birthday_3, passport_3, nationality_3) VALUES "
        "('201', 5, 'σημείωση', 'SMITH JOHN', '1980-06-15', 'P1', 'UK', 'SMITH ANNA', '1982-02-02', 'P2', 'UK', "
        "'SMITH TOM', '2015-05-05', 'P3', 'UK')");
  }
  void TearDown() override {
    // The handlers capture locals of the test by reference and must not be called after it ends.
    SetModalHandler({});
    CurrentUserName.clear();
    CopiedGuests = {};
    DbTest::TearDown();
  }
  // Reads the row anew at each call. The openers compare the TRoom they are given with the stored
  // row, so take it after the last UPDATE unless a stale one is wanted.
  TRoom room() {
    DbQuery q(*db, "SELECT * FROM rooms WHERE room_number = '201'");
    q.open();
    DbQuery bookings(*db);
    TRoom r;
    ReadRoom(q, r, bookings);
    return r;
  }
  // One text per person, name/birthday/passport/nationality, from the stored row and not from the
  // dialog. Day zero is written "-", so an empty person reads "/-//".
  QStringList persons() {
    const TGuestEntries e = GuestEntriesOf(room());
    QStringList out;
    for (const TGuestEntry& g : e)
      out << QStringLiteral("%1/%2/%3/%4")
                 .arg(g.name, IsDayZero(g.birthday) ? "-" : g.birthday.toString(Qt::ISODate), g.passport,
                      g.nationality);
    return out;
  }
  // Once the desk's program ran on: a closed editor's release is its keeper's.
  int locks() {
    EXPECT_TRUE(KeeperSettled(*db));
    // Counts the locks of every user and table, so a lock row inserted by a test is included.
    DbQuery q(*db, "SELECT COUNT(*) FROM lock_status");
    q.open();
    return q.value(0, 0).toInt();
  }
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
};

TEST_F(GuestsEditors, ChangeAppliesTheRulesAndHoldsTheRoomLock) {
  // Stays -1 if the handler never runs, which fails the check for 1 below.
  int locksWhileShown = -1;
  SetModalHandler([&](QDialog& d) {
    auto& w = dynamic_cast<TfrmGuestsModify&>(d);
    w.show();
    locksWhileShown = locks();
    EXPECT_EQ(w.lbRoomNumber->text(), "Δωμάτιο : 201");
    EXPECT_EQ(w.rows->cbxNationality[0]->count(), 3);
    // The name of 3 cleared: its data goes. The name of 1 cleared: its data stays.
    w.rows->edName[2]->clear();
    w.rows->edName[0]->clear();
    w.rows->edName[3]->setText("NEW PERSON");
    // GERMANY for the named rows only (2 and 4 now).
    w.btGermany->click();
    EXPECT_EQ(w.rows->cbxNationality[0]->currentText(), "UK");
    // A birthday picker left empty saves day zero; the swap moves the first word to the end.
    w.rows->dtBirthday[1]->setDate(w.rows->dtBirthday[1]->minimumDate());
    w.lbName[3]->click();
    EXPECT_EQ(w.rows->edName[3]->text(), "PERSON NEW");
    w.btChange->click();
    return w.result();
  });
  EXPECT_TRUE(OpenGuestsModify(*db, room(), true));
  EXPECT_EQ(locksWhileShown, 1);
  EXPECT_EQ(locks(), 0);
  // Person 1 keeps UK because the row had no name at the click; 2 and 4 got GERMANY; 3 lost
  // birthday, passport and nationality with the name.
  EXPECT_EQ(persons(),
            (QStringList{"/1980-06-15/P1/UK", "SMITH ANNA/-/P2/GERMANY", "/-//", "PERSON NEW/-//GERMANY", "/-//"}));
  // The named persons went from three to two, yet pax stays 3: the editor writes neither the
  // booking's counts nor the room's note.
  DbQuery q(*db, "SELECT r.room_note, b.pax, b.inf FROM rooms r JOIN bookings b ON b.booking_id = r.booking_id");
  q.open();
  EXPECT_EQ(q.asText("room_note"), "σημείωση");
  EXPECT_EQ(q.asInt("pax"), 3);
  EXPECT_EQ(q.asInt("inf"), 1);
}

TEST_F(GuestsEditors, PasteBringsTheCopiedPersonsAndTextsKeepTheirColumns) {
  // Only person 1 is filled, so the paste must also empty the rows of the persons it does not
  // bring.
  TOldGuest former;
  former.name_1 = "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ";
  former.birthday_1 = QDate(1975, 3, 1);
  former.passport_1 = "AB123";
  former.nationality_1 = "GREECE";
  CopiedGuests = GuestEntriesOf(former);
  SetModalHandler([&](QDialog& d) {
    auto& w = dynamic_cast<TfrmGuestsModify&>(d);
    w.show();
    w.btPasteClick();
    EXPECT_EQ(w.rows->edName[1]->text(), "");
    // Person 2 has no name after the paste, so this nationality must be dropped by the write.
    w.rows->cbxNationality[1]->setEditText("atlantis");
    w.btChangeClick();
    return w.result();
  });
  EXPECT_TRUE(OpenGuestsModify(*db, room(), false));
  EXPECT_EQ(persons()[0], "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ/1975-03-01/AB123/GREECE");
  EXPECT_EQ(persons()[1], "/-//");
  // A person typed in: capitals, and a long Greek nationality is cut at a whole character.
  const TGuestEntry e = TakeGuestEntry("x", QDate(2200, 1, 1), "", QString(61, u'Ω'));
  EXPECT_EQ(e.nationality, QString(60, u'Ω'));
  EXPECT_EQ(e.birthday, DayZero());
}

TEST_F(GuestsEditors, ARoomThatChangedMeanwhileIsNeverWrittenBack) {
  const TRoom shown = room();
  // The guests left and others came before the editor opened: refused before showing.
  exec("UPDATE rooms SET booking_id = 6, name_1 = 'OTHER' WHERE room_number = '201'");
  bool opened = false;
  SetModalHandler([&](QDialog&) {
    opened = true;
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(OpenGuestsModify(*db, shown, true));
  EXPECT_FALSE(opened);
  EXPECT_EQ(dialogs.messages, QStringList{StaleRoomMessage("201")});
  EXPECT_EQ(locks(), 0);

  // The change comes while the editor is open: the write refuses, nothing is written.
  exec("UPDATE rooms SET booking_id = 5, name_1 = 'SMITH JOHN' WHERE room_number = '201'");
  dialogs.reset();
  SetModalHandler([&](QDialog& d) {
    auto& w = dynamic_cast<TfrmGuestsModify&>(d);
    w.show();
    w.rows->edName[1]->setText("CHANGED");
    // Only name_1 changes here and the booking stays 5, while the editor changed person 2: a
    // difference in a field the user did not touch is enough to refuse the whole write.
    exec("UPDATE rooms SET name_1 = 'LATE ARRIVAL' WHERE room_number = '201'");
    w.btChangeClick();
    return w.result();
  });
  EXPECT_FALSE(OpenGuestsModify(*db, room(), false));
  EXPECT_EQ(dialogs.messages, QStringList{StaleRoomMessage("201")});
  EXPECT_EQ(persons()[0], "LATE ARRIVAL/1980-06-15/P1/UK");
  EXPECT_EQ(persons()[1], "SMITH ANNA/1982-02-02/P2/UK");
}

TEST_F(GuestsEditors, ARoomLockedElsewhereIsNotOpened) {
  // The lock belongs to a user other than CurrentUserName and names the room by its number, with
  // -1 as record_id.
  exec("INSERT INTO lock_status (user_name, table_name, record_id, room_number) VALUES ('Μπαρ', 'rooms', -1, '201')");
  SetModalHandler([&](QDialog&) -> int {
    ADD_FAILURE() << "shown";
    return QDialog::Rejected;
  });
  EXPECT_FALSE(OpenGuestsDeletePerson(*db, room(), true));
  EXPECT_EQ(dialogs.messages.size(), 1);
  // The other user's lock is still there and the refused opener added none.
  EXPECT_EQ(locks(), 1);
}

TEST_F(GuestsEditors, RemovingAPersonMovesTheOthersUp) {
  struct Case {
    int person;
    QStringList names;
  };
  for (const Case& c :
       QList<Case>{{1, {"SMITH ANNA", "SMITH TOM", "", "", ""}}, {3, {"SMITH JOHN", "SMITH ANNA", "", "", ""}}}) {
    SCOPED_TRACE(c.person);
    // RemovePerson changes the entries in place, so each case reads them again. The stored row is
    // not touched.
    TGuestEntries e = GuestEntriesOf(room());
    RemovePerson(e, c.person);
    QStringList names;
    for (const auto& g : e) names << g.name;
    EXPECT_EQ(names, c.names);
  }
  // With all five places filled, removing the last has nobody to move up: 4 stays and place 5 must
  // become empty.
  TGuestEntries five;
  for (int i = 0; i < 5; ++i) five[i].name = QString::number(i + 1);
  RemovePerson(five, 5);
  EXPECT_EQ(five[3].name, "4");
  EXPECT_EQ(five[4], TGuestEntry());

  SetModalHandler([&](QDialog& d) {
    auto& w = dynamic_cast<TfrmGuestsDeletePerson&>(d);
    w.show();
    EXPECT_EQ(w.lblFromRoom->text(), "201");
    EXPECT_TRUE(w.rbName[0]->isChecked());
    EXPECT_EQ(w.rbName[2]->text(), "SMITH TOM");
    EXPECT_TRUE(w.rbName[2]->isVisibleTo(&w));
    EXPECT_FALSE(w.rbName[3]->isVisibleTo(&w));
    w.rbName[0]->setChecked(true);
    w.btDelete->click();
    return w.result();
  });
  EXPECT_TRUE(OpenGuestsDeletePerson(*db, room(), true));
  EXPECT_EQ(persons(),
            (QStringList{"SMITH ANNA/1982-02-02/P2/UK", "SMITH TOM/2015-05-05/P3/UK", "/-//", "/-//", "/-//"}));
  EXPECT_EQ(locks(), 0);
}

TEST_F(GuestsEditors, ARoomOfOnePersonIsRefused) {
  // Only the names go; the birthdays and passports of 2 and 3 remain, so the count of persons goes
  // by names.
  exec("UPDATE rooms SET name_2 = '', name_3 = '' WHERE room_number = '201'");
  const QStringList before = persons();
  TfrmGuestsDeletePerson w(*db);
  w.SetData(room());
  SetModalHandler({});
  w.show();
  EXPECT_EQ(dialogs.messages, QStringList{"Άκυρο! Το δωμάτιο έχει μόνο 1 άτομο!"});
  // The dialog may close only once events are processed. The limit of 20 rounds makes one that
  // stays open fail the next check instead of hanging the test.
  for (int i = 0; i < 20 && w.isVisible(); ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(persons(), before);
}
