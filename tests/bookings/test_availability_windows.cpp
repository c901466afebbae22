// The availability grid and the free rooms search, shown offscreen on a small hotel: what the
// cells say, the navigation, the booking date that counts, and the search's dates.
#include "BookingFixture.h"

#include "bookings/frmBookingsAvailiability.h"
#include "bookings/frmFreeRooms.h"
#include "data/Caches.h"
#include "kit/TextGridModel.h"

#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace {
QString Count(int n) { return QStringLiteral("%1").arg(n, 9); }
}  // namespace

class AvailabilityWindows : public BookingFixture {
protected:
  void SetUp() override {
    BookingFixture::SetUp();
    types_ = RoomTypes;
    typeCount_ = RoomTypeCount;
  }
  void TearDown() override {
    RoomTypes = types_;
    RoomTypeCount = typeCount_;
    BookingFixture::TearDown();
  }
  static QDate Day(int d) { return QDate(2025, 6, d); }

private:
  OneBased<TRoomType, MaxRoomTypes> types_;
  int typeCount_ = 0;
};

TEST_F(AvailabilityWindows, TheGridOfTwentyEightDaysAndItsNavigation) {
  addBooking("101", Day(12), Day(15));                         // the 12th to the 14th
  addBooking("201", Day(10), Day(11), 0, QDate(2025, 6, 20));  // booked after the day shown
  addBooking("202", Day(10), Day(11), 4);                      // cancelled
  TfrmBookingsAvailiability w(*db);
  w.Today = Day(10);
  w.show();
  const TTextGridModel& g = *w.Grid();
  ASSERT_EQ(g.rowCount(), 2 + 4);
  ASSERT_EQ(g.columnCount(), 29);
  EXPECT_EQ(g.text(0, 1), "Τρι");  // 10 June 2025 is a Tuesday
  EXPECT_EQ(g.text(1, 0), "Τύποι Δωματίων");
  EXPECT_EQ(g.text(1, 1), "10/06");
  EXPECT_EQ(g.text(1, 28), "07/07");
  EXPECT_EQ(g.text(2, 0), "ΔΙΚΛΙΝΟ");
  EXPECT_EQ(g.text(3, 0), "ΣΤΟΥΝΤΙΟ");
  EXPECT_EQ(g.text(4, 0), "ΣΥΝΟΛΟ ΔΙΑΘΕΣΙΜΩΝ  ΔΩΜΑΤΙΩΝ");
  EXPECT_EQ(g.text(5, 0), "ΣΥΝΟΛΟ ΚΑΤΗΛΗΜΕΝΩΝ ΔΩΜΑΤΙΩΝ");
  // columns: 1 = the 10th, 3 = the 12th, 5 = the 14th, 6 = the 15th
  const struct { int column, doubles, studios; } days[] = {{1, 3, 2}, {3, 2, 2}, {5, 2, 2}, {6, 3, 2}};
  for (const auto& d : days) {
    EXPECT_EQ(g.text(2, d.column), Count(d.doubles)) << d.column;
    EXPECT_EQ(g.text(3, d.column), Count(d.studios)) << d.column;
    EXPECT_EQ(g.text(4, d.column), Count(d.doubles + d.studios)) << d.column;
    EXPECT_EQ(g.text(5, d.column), Count(5 - d.doubles - d.studios)) << d.column;
  }
  // The totals stand out; today's headings too.
  EXPECT_TRUE(g.cells()[4][1].bold);
  EXPECT_EQ(g.cells()[4][1].color, QColor(Qt::blue));
  EXPECT_EQ(g.cells()[5][1].color, QColor(Qt::red));
  EXPECT_EQ(g.cells()[1][1].color, QColor(Qt::red));
  EXPECT_FALSE(g.cells()[1][2].color.isValid());
  EXPECT_EQ(w.grdBookingsPlan->height(), 6 * 38 + 2);
  SaveGrab(w, "availability");

  // The booking made on the 20th counts once the booking date reaches it.
  w.dtpBookingTillDate->setDate(QDate(2025, 6, 20));
  EXPECT_EQ(g.text(3, 1), Count(1));

  w.btPlus28->click();
  EXPECT_EQ(g.text(1, 1), "08/07");
  EXPECT_EQ(g.cells()[1][1].color, QColor());  // today is not among these days
  w.btMinus7->click();
  w.btMinus1->click();
  w.btPlus1->click();
  w.btPlus7->click();
  w.btMinus28->click();
  EXPECT_EQ(g.text(1, 1), "10/06");
  w.edYear->setValue(2026);
  EXPECT_EQ(g.text(1, 1), "10/06");
  EXPECT_EQ(g.text(0, 1), "Τετ");
  EXPECT_EQ(w.dtpBookingTillDate->date(), QDate(2026, 6, 20));
  EXPECT_EQ(g.text(2, 1), Count(3));
  w.btToday->click();
  EXPECT_EQ(w.edYear->value(), 2025);
  EXPECT_EQ(g.text(1, 1), "10/06");

  // A new showing starts again from today, with the room types as they are now.
  w.close();
  exec(
      "INSERT INTO room_types (room_type_id, `rank`, room_type_name, short_name, pax, num_of_rooms) "
      "VALUES (3, 3, 'ΣΟΥΙΤΑ', 'STE', 4, 1)");
  w.show();
  EXPECT_EQ(w.dtpBookingTillDate->date(), Day(10));
  ASSERT_EQ(g.rowCount(), 3 + 4);
  EXPECT_EQ(g.text(4, 0), "ΣΟΥΙΤΑ");
  EXPECT_EQ(g.text(4, 1), Count(1));
}

TEST_F(AvailabilityWindows, FreeRoomsOfEachTypeForThePeriodTyped) {
  addBooking("101", Day(3), Day(6));
  addBooking("201", Day(1), Day(30));
  addBooking("202", Day(1), Day(30));
  TfrmFreeRooms w(*db);
  w.Today = Day(1);
  w.show();
  const TTextGridModel& g = *w.Grid();
  ASSERT_EQ(g.rowCount(), 2);
  EXPECT_EQ(g.text(0, 0), "ΔΙΚΛΙΝΟ");
  EXPECT_EQ(g.text(1, 0), "ΣΤΟΥΝΤΙΟ");
  EXPECT_EQ(g.text(0, 1), "");
  EXPECT_EQ(w.height(), 2 * 24 + 58);
  EXPECT_EQ(w.dtpDeparture->date(), Day(2));

  w.dtpArrival->setDate(Day(5));
  w.edDays->setValue(3);
  EXPECT_EQ(w.dtpDeparture->date(), Day(8));
  w.btSearch->click();
  EXPECT_EQ(g.text(0, 1), "         2");
  EXPECT_EQ(g.text(1, 1), "");  // no free room: empty, not 0
  SaveGrab(w, "freerooms");

  // A change of the dates empties the counts; the search fills them again.
  w.dtpArrival->setDate(Day(6));
  EXPECT_EQ(g.text(0, 1), "");
  EXPECT_EQ(w.dtpDeparture->date(), Day(9));
  w.btSearch->click();
  EXPECT_EQ(g.text(0, 1), "         3");

  // A departure on or before the arrival: the day after, one night.
  w.dtpDeparture->setDate(Day(4));
  EXPECT_EQ(w.dtpDeparture->date(), Day(7));
  EXPECT_EQ(w.edDays->value(), 1);
  EXPECT_EQ(g.text(0, 1), "");
}
