// Room moves, birthdays and the owner check.
#include "MainWindowFixture.h"

#include "bookings/OpenRoomMoves.h"
#include "kit/WidgetOwnerCheck.h"
#include "data/Reminders.h"
#include "guests/GuestBirthdays.h"
#include "common/ParamsGeneral.h"

#include <QLineEdit>
#include <QPlainTextEdit>

// Rows inserted through this fixture feed the room-move and birthday builders, and whole string
// lists are compared, so wording, order and column padding all count. Dialogs run through a modal
// handler that answers in place of a user. The owner check further down is table-driven and works
// on global password state, which its test sets and then puts back.
class RoomMoves : public DbTest {
protected:
  void addBooking(int status, const QString& room, const QDate& arrival, const QDate& breakDate, bool done,
                  const QString& toRoom) {
    // The order of the arg calls matters: each fills the lowest markers left, so status takes %1,
    // the four strings %2 to %5, then the flag %6 and the target room %7. Departure is fixed at
    // seven days after arrival.
    exec(QStringLiteral("INSERT INTO bookings (booking_status, room_number, arrival, departure, break_date, "
                        "break_done, break_room_number) VALUES (%1, '%2', '%3', '%4', '%5', %6, '%7')")
             .arg(status)
             .arg(room, arrival.toString(Qt::ISODate), arrival.addDays(7).toString(Qt::ISODate),
                  breakDate.toString(Qt::ISODate))
             .arg(done ? 1 : 0)
             .arg(toRoom));
  }
  // A fixed day keeps the expected dates and ages constant.
  const QDate today{2025, 7, 10};
};

TEST_F(RoomMoves, MessagesDueAtStartUp) {
  addBooking(0, "14", today, today.addDays(3), false, "21");    // arrives today, moves later
  addBooking(2, "30", today.addDays(-2), today, false, "31");   // moves today
  addBooking(2, "40", today.addDays(-2), today, true, "41");    // moved already: not listed
  addBooking(0, "50", today, today, true, "51");                // allocated: listed although done
  addBooking(4, "60", today, today, false, "61");               // cancelled: never
  addBooking(0, "70", today.addDays(1), DayZero(), false, "");  // no move
  DbQuery q(*db);
  // Room 30, with status 2, gets the "today" wording and comes first. Room 50 also moves today but
  // has status 0, so it gets the dated wording.
  EXPECT_EQ(RoomMoveMessages(q, today), QStringList({"Σήμερα το δωμάτιο  30  θα μετακομίση στο δωμάτιο  31",
                                                     "Το δωμάτιο  14  θα μετακομίση στο δωμάτιο  21  στις 13/07/25",
                                                     "Το δωμάτιο  50  θα μετακομίση στο δωμάτιο  51  στις 10/07/25"}));
  EXPECT_FALSE(q.isOpen());
  // The closed query is reused here. Rows follow arrival, not move date: room 14 moves on 13/07
  // yet precedes room 50, which moves on 10/07.
  EXPECT_EQ(RoomMoveLines(q),
            QStringList({"Αφιξη     Αλλαγή   Από δωμ Στο δωμ", QString(34, '-'), "08/07/25  10/07/25      30      31",
                         "10/07/25  13/07/25      14      21", "10/07/25  10/07/25      50      51"}));
}

TEST_F(RoomMoves, TheListWindowShowsEvenWithNoMove) {
  QString memo, name;
  SetModalHandler([&](QDialog& d) {
    name = d.objectName();
    memo = d.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    return int(QDialog::Accepted);
  });
  DbQuery q(*db);
  ShowRoomMoves(q, false);
  // The handler captures locals by reference, so it is dropped before they go out of scope.
  SetModalHandler({});
  EXPECT_EQ(name, "frmBookingBreakView");
  EXPECT_EQ(memo, "Αφιξη     Αλλαγή   Από δωμ Στο δωμ\n" + QString(34, '-'));
}

TEST_F(RoomMoves, BirthdaysOfTodayAndTomorrow) {
  // The third guest of room 101 shares the day but not the month, so she must not be listed.
  exec(
      "INSERT INTO rooms (room_number, name_1, birthday_1, name_2, birthday_2, name_3, birthday_3) VALUES "
      "('101', 'Γεωργίου Μαρία', '1990-07-10', 'Γεωργίου Νίκος', '1988-07-11', 'Γεωργίου Ελένη', '2015-08-10'),"
      "('7', 'Smith John', '1975-07-11', '', '1899-12-30', '', '1899-12-30')");
  // Guests of one room can fall in different sections. Ages are year differences: 2025 - 1990 =
  // 35, 2025 - 1988 = 37. Room 101 precedes 7, so the order is not numeric.
  EXPECT_EQ(BirthdayLines(*db, today),
            QStringList({"ΣΗΜΕΡΙΝΑ ΓΕΝΕΘΛΙΑ", " ", "ΔΩΜΑΤΙΟ  ΕΤΩΝ  ΟΝΟΜΑ ΠΕΛΑΤΗ", QString(27, '-'),
                         "101        35  " + QString("Γεωργίου Μαρία").leftJustified(40), " ", " ", "ΑΥΡΙΑΝΑ ΓΕΝΕΘΛΙΑ",
                         " ", "ΔΩΜΑΤΙΟ  ΕΤΩΝ  ΟΝΟΜΑ ΠΕΛΑΤΗ", QString(27, '-'),
                         "101        37  " + QString("Γεωργίου Νίκος").leftJustified(40),
                         "7          50  " + QString("Smith John").leftJustified(40)}));
  // With no birthday on either day even the headings are left out.
  EXPECT_TRUE(BirthdayLines(*db, QDate(2025, 1, 5)).isEmpty());
  // On 31 December tomorrow's birthdays count their age in the new year.
  exec("UPDATE rooms SET birthday_1 = '1990-01-01' WHERE room_number = '7'");
  // 2026 - 1990 gives 36; taking the year from the current day would give 35.
  EXPECT_EQ(BirthdayLines(*db, QDate(2025, 12, 31)).last(),
            "7          36  " + QString("Smith John").leftJustified(40));
}

struct OwnerCase {
  const char* name;
  const char* ownerPassword;
  bool enabled;
  const char* typed;  // nullptr: Cancel
  bool allowed;
  bool asked;
  bool refusal;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes.
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class OwnerCheckTest : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(OwnerCheckTest, AsksEveryTime) {
  const OwnerCase& c = GetParam();
  ScriptedDialogs::instance().reset();
  SuperUserPassword = QString::fromUtf8(c.ownerPassword);
  SuperUserPasswordEnabled = c.enabled;
  // Were this flag trusted, the prompt would be skipped and the Wrong case allowed.
  IsOwner = true;  // a login with the owner's password is not remembered as a success
  int asked = 0;
  SetModalHandler([&](QDialog& d) {
    ++asked;
    if (!c.typed) return int(QDialog::Rejected);
    d.findChild<QLineEdit*>("edPassword")->setText(QString::fromUtf8(c.typed));
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(OwnerCheck(), c.allowed);
  SetModalHandler({});
  EXPECT_EQ(asked, c.asked ? 1 : 0);
  EXPECT_EQ(ScriptedDialogs::instance().messages,
            c.refusal ? QStringList{"Μόνο ο ιδιοκτήτης μπορεί να το κάνει αυτό!"} : QStringList{});
  // EXPECT checks don't end the test on failure, so these globals are still restored for later
  // tests.
  IsOwner = false;
  SuperUserPassword.clear();
  SuperUserPasswordEnabled = false;
}

// Wrong differs from the password just in letter case. Cancel is denied without a message.
// NeverSet shows that an empty entry matching an empty password is still refused.
INSTANTIATE_TEST_SUITE_P(Owner, OwnerCheckTest,
                         ::testing::Values(OwnerCase{"NotEnabled", "boss1", false, nullptr, true, false, false},
                                           OwnerCase{"Right", "boss1", true, "boss1", true, true, false},
                                           OwnerCase{"Wrong", "boss1", true, "BOSS1", false, true, true},
                                           OwnerCase{"Cancel", "boss1", true, nullptr, false, true, false},
                                           OwnerCase{"NeverSet", "", true, "", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });
