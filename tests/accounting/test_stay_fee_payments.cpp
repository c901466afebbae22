// How a day's arrivals pay the stay fee: the list of the day, the changes of one booking and of
// the whole day on the real server, and the day's caption.
#include "accounting/StayFeePayments.h"
#include "accounting/frmOvernighTaxPayment.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTableModel.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

TEST(StayFeeDayText, MarksYesterdayTodayAndTomorrow) {
  // A fixed day instead of the clock's, so the weekday names and dates expected below hold on
  // whatever day the test runs.
  const QDate today(2026, 8, 14);  // a Friday
  struct Case {
    int offset;
    const char* text;
  };
  // The mark follows the distance from today, not the weekday: offset 7 is a Friday like today and
  // stays bare, and so do -2 and 2, the first days outside the marked three.
  const Case cases[] = {{-2, "Τετάρτη 12/08/26"},         {-1, "Πέμπτη 13/08/26  ( Χ )"},
                        {0, "Παρασκευή 14/08/26  ( Σ )"}, {1, "Σάββατο 15/08/26  ( Α )"},
                        {2, "Κυριακή 16/08/26"},          {7, "Παρασκευή 21/08/26"}};
  for (const Case& c : cases) EXPECT_EQ(StayFeeDayText(today.addDays(c.offset), today), QString::fromUtf8(c.text));
}

class StayFee : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // The dialogs are one shared instance, so messages left by an earlier test would break the
    // check for none in AnEmptyDayChangesNothing.
    ScriptedDialogs::instance().reset();
    // Read before the bookings go in: their arrivals and departures are all counted from this day.
    today = Today();
    exec(
        "INSERT INTO touroper (touroper_id, name, display_name) VALUES (1, 'SUN TOURS', 'SUN'), (2, 'SEA', 'SEA');"
        "INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES (1, 'ΔΙΚΛΙΝΟ', 'DBL');"
        "INSERT INTO rooms (room_number, room_type_id) VALUES ('101', 1), ('12', 1), ('9', 1), ('102', 1)");
    // Today: 7001 in two rooms (12 before 101), 7002 checked in, a cancelled one and an
    // unallocated one that the list leaves out; 7005 arrives tomorrow.
    exec(QString("INSERT INTO bookings (booking_number, booking_status, room_number, touroper_id, name_1, arrival, "
                 "departure, tax_payment_type) VALUES "
                 "('7001', 0, '101', 1, 'ΑΝΝΑ', '%1', '%3', 0), ('7001', 0, '12', 1, 'ΒΑΣΩ', '%1', '%3', 0), "
                 "('7002', 2, '9', 2, 'ΓΙΩΡΓΟΣ', '%1', '%2', 0), ('7003', 4, '102', 2, 'ΑΚΥΡΗ', '%1', '%2', 0), "
                 "('7004', 1, '', 2, 'ΧΩΡΙΣ', '%1', '%2', 0), ('7005', 0, '102', 1, 'ΑΥΡΙΟ', '%2', '%3', 0)")
             .arg(today.toString(Qt::ISODate), today.addDays(1).toString(Qt::ISODate),
                  today.addDays(4).toString(Qt::ISODate)));
  }
  // Reads the table itself, past the window's filter, so it also shows the rows the list leaves
  // out. The order is that of the insert: room 101 comes before 12 here, the reverse of the list.
  QStringList ways() {
    return QueryRows(*db, "SELECT booking_number, room_number, tax_payment_type FROM bookings ORDER BY booking_id");
  }
  // One string per grid row, its cells joined as displayed. The room is not among them, so the
  // guest's name tells the two rows of 7001 apart.
  QStringList shown(TfrmOvernighTaxPayment& w) {
    QStringList rows;
    QAbstractItemModel* m = w.grdTodayArrivals->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
      rows << cells.join('|');
    }
    return rows;
  }
  QDate today;
};

TEST_F(StayFee, ListsTheDaysArrivalsWithARoom) {
  TfrmOvernighTaxPayment w(*db);
  w.show();
  EXPECT_EQ(w.lbDate->text(), StayFeeDayText(today, today));
  EXPECT_TRUE(w.lbDate->text().endsWith("( Σ )"));
  // Room 12 before 101 is number order; as text, or as inserted, 101 would come first. Room 9 is
  // last because the booking number counts before the room. The third cell is the nights: today to
  // today + 4 gives 4.
  EXPECT_EQ(shown(w),
            QStringList({"SUN|7001|4|ΒΑΣΩ|Μετρητά  ", "SUN|7001|4|ΑΝΝΑ|Μετρητά  ", "SEA|7002|1|ΓΙΩΡΓΟΣ|Μετρητά  "}));
  w.btPlus1->click();
  EXPECT_EQ(shown(w), QStringList({"SUN|7005|3|ΑΥΡΙΟ|Μετρητά  "}));
  EXPECT_TRUE(w.lbDate->text().endsWith("( Α )"));
  w.btMinus7->click();
  // The steps add up from the day in view: +1, then -7, gives -6.
  EXPECT_EQ(w.ViewDate, today.addDays(-6));
  EXPECT_TRUE(shown(w).isEmpty());
  w.btToday->click();
  EXPECT_EQ(shown(w).size(), 3);
}

TEST_F(StayFee, OneBookingOrTheWholeDayChangesAndTheRowStays) {
  TfrmOvernighTaxPayment w(*db);
  w.show();
  // K and M stand on the grid as the entries' keys.
  EXPECT_EQ(w.popArrivalsTaxPaymentCreditCard->shortcut(), QKeySequence("K"));
  EXPECT_EQ(w.popArrivalsTaxPaymentCash->shortcut(), QKeySequence("M"));
  // Qt fires an action's shortcut through a widget that holds the action, so the entries must be
  // on the grid for the keys to work there.
  EXPECT_TRUE(w.grdTodayArrivals->actions().contains(w.popArrivalsTaxPaymentCreditCard));

  // Row 1 is ΑΝΝΑ in room 101. Row 0 has the same booking number, so a change made by number
  // instead of by row would show there too.
  w.grdTodayArrivals->selectRow(1);
  w.popArrivalsTaxPaymentCreditCard->trigger();
  EXPECT_EQ(shown(w)[1], "SUN|7001|4|ΑΝΝΑ|Κάρτα  ");
  EXPECT_EQ(shown(w)[0], "SUN|7001|4|ΒΑΣΩ|Μετρητά  ");
  // The cash entry below is triggered without selecting again, so it depends on this row still
  // being current.
  EXPECT_EQ(w.grdTodayArrivals->currentIndex().row(), 1);
  w.grab().save(QDir::tempPath() + "/lumarin-stay-fee.png");
  w.popArrivalsTaxPaymentCash->trigger();
  EXPECT_EQ(shown(w)[1], "SUN|7001|4|ΑΝΝΑ|Μετρητά  ");

  w.grdTodayArrivals->selectRow(2);
  w.popArrivalsTaxPaymentAllCredit->trigger();
  EXPECT_EQ(w.grdTodayArrivals->currentIndex().row(), 2);
  // Every arrival of the day, the cancelled and unallocated ones too; not tomorrow's.
  EXPECT_EQ(ways(), QStringList({"7001|101|1", "7001|12|1", "7002|9|1", "7003|102|1", "7004||1", "7005|102|0"}));
  for (const QString& row : shown(w)) EXPECT_TRUE(row.endsWith("Κάρτα  "));
  w.popArrivalsTaxPaymentAllCash->trigger();
  EXPECT_EQ(ways(), QStringList({"7001|101|0", "7001|12|0", "7002|9|0", "7003|102|0", "7004||0", "7005|102|0"}));
}

TEST_F(StayFee, AnEmptyDayChangesNothing) {
  TfrmOvernighTaxPayment w(*db);
  w.show();
  w.btMinus1->click();
  const QStringList before = ways();
  // With no row to act on, both the one-booking entries and the whole-day ones must leave the
  // table as it was, without a message.
  for (QAction* a : w.popArrivals->actions()) a->trigger();
  EXPECT_EQ(ways(), before);
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
}
