// The bookings list from the shell: the main menu's "Κρατήσεις" and the day view's two
// "Προβολή" buttons open the one kept list, the buttons on the shown day's arrivals or departures;
// "Αριθμός πελατών" counts the guests in house.
#include "MainWindowFixture.h"

#include "app/AppDayView.h"
#include "plan/frmBookingsView.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>

using BookingsListEntries = MainWindowTest;

TEST_F(BookingsListEntries, OpenFromTheMenuAndTheDayView) {
  storeColors();
  const QDate day = Today();
  DbQuery ins(*db,
              "INSERT INTO bookings (booking_number, booking_status, arrival, departure, pax, inf, hotel_id) "
              "VALUES ('ARR', 0, :d, :d2, 2, 1, 1), ('DEP', 2, :d0, :d, 3, 0, 1)");
  ins.setDate("d", day);
  ins.setDate("d2", day.addDays(3));
  ins.setDate("d0", day.addDays(-2));
  ins.execute();
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  QAction* mnBooking = AppLumarin->menuBar()->findChild<QAction*>("mnBooking");
  ASSERT_NE(mnBooking, nullptr);
  EXPECT_TRUE(mnBooking->isEnabled());
  mnBooking->trigger();
  auto lists = AppLumarin->findChildren<TfrmBookingsView*>();
  ASSERT_EQ(lists.size(), 1);
  TfrmBookingsView* list = lists[0];
  EXPECT_TRUE(list->isVisible());
  EXPECT_TRUE(list->Action("mnBookingsViewInspect")->isChecked());

  AppLumarin->DayView->SetShownDate(day);
  AppLumarin->DayView->findChild<QPushButton*>("btOpenDepartures")->click();
  EXPECT_EQ(AppLumarin->findChildren<TfrmBookingsView*>().size(), 1);  // the same window
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->FromDeparture, DateToStr(day));
  // Departures of the list's year only: in November and December the list shows next year's.
  const bool sameYear = DefaultViewYear(day) == day.year();
  EXPECT_EQ(list->List().qryBookings.recordCount(), sameYear && day.addDays(-2).year() == day.year() ? 1 : 0);
  AppLumarin->DayView->findChild<QPushButton*>("btOpenArrivals")->click();
  EXPECT_EQ(list->FromArrival, DateToStr(day));
  EXPECT_EQ(list->List().qryBookings.recordCount(), sameYear ? 1 : 0);

  messages().clear();
  AppLumarin->menuBar()->findChild<QAction*>("mnQuickNumOfGuests")->trigger();
  EXPECT_EQ(messages(), QStringList{"Αριθμός πελατών : 3"});
}
