// The arrivals of a day: cancelled bookings and other days left out, a group's rooms together,
// the room-move mark, the day steps and the booking sheet of a row.
#include "bookings/BookingFixture.h"
#include "bookings/frmBookingView.h"
#include "bookings/frmBookingsViewDay.h"
#include "platform/core/Clock.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

// Of the five rows, the cancelled B1 and the B2 of the 6th must stay out on the 5th. The date
// 1899-12-30 means no room move, so only 102 gets the star. Room 9 comes before 102, which a plain
// text order would turn round.
TEST_F(BookingFixture, DayArrivalsListGroupsTogetherAndStepsDays) {
  exec(
      "INSERT INTO bookings (booking_status, booking_number, touroper_id, room_number, arrival, departure, "
      "break_date, break_room_number, lead_name) VALUES "
      "(0, 'B7', 1, '201', '2025-07-05', '2025-07-08', '1899-12-30', '', 'ΖΗΤΑ'),"
      "(0, 'B3', 1, '102', '2025-07-05', '2025-07-10', '2025-07-07', '104', 'ΑΛΦΑ'),"
      "(0, 'B3', 1, '9', '2025-07-05', '2025-07-10', '1899-12-30', '', 'ΑΛΦΑ'),"
      "(4, 'B1', 1, '101', '2025-07-05', '2025-07-06', '1899-12-30', '', 'ΑΚΥΡΟ'),"
      "(0, 'B2', 1, '103', '2025-07-06', '2025-07-09', '1899-12-30', '', 'ΑΥΡΙΟ')");
  TfrmBookingsViewDay w(*db);
  // Set before the window is shown, so that the first fill is already for this day.
  w.ViewDate = QDate(2025, 7, 5);
  w.show();
  QAbstractItemModel* m = w.dbgrdDayView->model();
  // Reads the room column afresh on each call. The model pointer is fetched once and used again
  // after the day steps, so the window has to refill the same model and not put a new one in its
  // place.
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
  // The entry works on the current row; the third is room 201, whose name the sheet must show.
  w.dbgrdDayView->setCurrentIndex(m->index(2, 0));
  w.popBookingView->trigger();
  SetModalHandler({});
  EXPECT_TRUE(shown.contains("Όνομα τιμολογίου : ΖΗΤΑ")) << shown.toStdString();

  // One step forward reaches the 6th with its single arrival. The two steps back then pass the 5th
  // and end on the 4th, which has none.
  w.btNextDay->click();
  EXPECT_EQ(rooms(), QStringList({"103"}));
  EXPECT_EQ(w.lbArrivals->text(), "1");
  w.btPreviousDay->click();
  w.btPreviousDay->click();
  EXPECT_EQ(w.lbArrivals->text(), "0");
  w.btToday->click();
  EXPECT_EQ(w.ViewDate, Today());
}

// The main menu: the pop-up's three entries, the change window on F9, and no lock taken.
TEST_F(BookingFixture, DayArrivalsMainMenuRunsTheEntriesOfThePopUp) {
  exec(
      "INSERT INTO bookings (booking_status, booking_number, touroper_id, room_number, arrival, departure, "
      "break_date, lead_name) VALUES (0, 'B7', 1, '201', '2025-07-05', '2025-07-08', '1899-12-30', 'ΖΗΤΑ')");
  TfrmBookingsViewDay w(*db);
  w.ViewDate = QDate(2025, 7, 5);
  w.show();
  auto* bar = w.findChild<QMenuBar*>("mnDayView");
  // Tests the pointer first, so a missing menu bar fails here and is not dereferenced. The
  // captions check below also stops the test, as the entries are then used by position.
  ASSERT_TRUE(bar && bar->isVisible());
  const QList<QAction*> entries = bar->actions();
  QStringList captions;
  for (QAction* a : entries) captions << a->text();
  ASSERT_EQ(captions, QStringList({"Προβολή", "Διόρθωση στοιχείων", "Ανταλλαγή δωματίων"}));
  EXPECT_EQ(entries[1]->shortcut(), QKeySequence(Qt::Key_F9));
  SaveGrab(w, "bookings_day_menu");

  QStringList opened;
  // Starts at -1, so that a final 0 proves the count was really taken while a dialog was open.
  // Each dialog overwrites it, which leaves the value seen by the change window.
  qint64 locks = -1;
  SetModalHandler([&](QDialog& d) {
    opened << d.objectName();
    DbQuery q(*db, "SELECT COUNT(*) FROM lock_status");
    q.open();
    locks = q.value(0, 0).toLongLong();
    return int(QDialog::Rejected);
  });
  w.dbgrdDayView->setCurrentIndex(w.dbgrdDayView->model()->index(0, 0));
  entries[0]->trigger();
  entries[1]->trigger();
  SetModalHandler({});
  EXPECT_EQ(opened, QStringList({"frmBookingView", "FrmBookingModify"}));
  EXPECT_EQ(locks, 0);
  // Nothing has been said up to here, so the message checked at the end belongs to the exchange
  // entry alone.
  EXPECT_TRUE(messages().isEmpty());
  entries[2]->trigger();  // alone on its day: nothing to exchange with
  EXPECT_EQ(messages(), QStringList{"Δεν υπάρχουν δωμάτια για ανταλλαγή!"});
}
