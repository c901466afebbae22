// The arrivals of a day: cancelled bookings and other days left out, a group's rooms together,
// the room-move mark, the day steps and the booking sheet of a row.
#include "bookings/BookingFixture.h"
#include "bookings/frmBookingView.h"
#include "bookings/frmBookingsViewDay.h"
#include "platform/ui/WidgetModal.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

TEST_F(BookingFixture, DayArrivalsListGroupsTogetherAndStepsDays) {
  exec("INSERT INTO bookings (booking_status, booking_number, touroper_id, room_number, arrival, departure, "
       "break_date, lead_name) VALUES "
       "(0, 'B7', 1, '201', '2025-07-05', '2025-07-08', '1899-12-30', 'ΖΗΤΑ'),"
       "(0, 'B3', 1, '102', '2025-07-05', '2025-07-10', '2025-07-07', 'ΑΛΦΑ'),"
       "(0, 'B3', 1, '9', '2025-07-05', '2025-07-10', '1899-12-30', 'ΑΛΦΑ'),"
       "(4, 'B1', 1, '101', '2025-07-05', '2025-07-06', '1899-12-30', 'ΑΚΥΡΟ'),"
       "(0, 'B2', 1, '103', '2025-07-06', '2025-07-09', '1899-12-30', 'ΑΥΡΙΟ')");
  TfrmBookingsViewDay w(*db);
  w.ViewDate = QDate(2025, 7, 5);
  w.show();
  QAbstractItemModel* m = w.dbgrdDayView->model();
  auto rooms = [&] {
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i) r << m->index(i, 5).data().toString();
    return r;
  };
  EXPECT_EQ(rooms(), QStringList({"9", "*102", "201"}));
  EXPECT_EQ(w.lbDate->text(), " Σαβ 05/07/25");
  EXPECT_EQ(w.lbArrivals->text(), "3");
  EXPECT_TRUE(w.popBookingModify->isEnabled());
  EXPECT_TRUE(w.popBookingSwapRooms->isEnabled());
  SaveGrab(w, "bookings_day");

  QString shown;
  SetModalHandler([&](QDialog& d) {
    if (auto* sheet = qobject_cast<TfrmBookingView*>(&d)) {
      sheet->show();
      shown = sheet->memBookingData->toPlainText();
    }
    return int(QDialog::Rejected);
  });
  w.dbgrdDayView->setCurrentIndex(m->index(2, 0));
  w.popBookingView->trigger();
  SetModalHandler({});
  EXPECT_TRUE(shown.contains("Όνομα τιμολογίου : ΖΗΤΑ")) << shown.toStdString();

  w.btNextDay->click();
  EXPECT_EQ(rooms(), QStringList({"103"}));
  EXPECT_EQ(w.lbArrivals->text(), "1");
  w.btPreviousDay->click();
  w.btPreviousDay->click();
  EXPECT_EQ(w.lbArrivals->text(), "0");
  w.btToday->click();
  EXPECT_EQ(w.ViewDate, QDate::currentDate());
}
