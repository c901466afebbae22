// The main menu's costing, free rooms and availability entries open their windows: the first two
// modally each time, the availability grid as one kept window without a modal loop.
#include "MainWindowFixture.h"

#include <QAction>

using CostingMenu = MainWindowTest;

TEST_F(CostingMenu, QuickEntriesOpenTheCostingFreeRoomsAndAvailabilityWindows) {
  storeColors();
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  for (const char* name : {"mnQuickPrice", "mnQuickFreeRooms", "mnAvaliability"}) {
    QAction* a = AppLumarin->findChild<QAction*>(name);
    ASSERT_TRUE(a) << name;
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
  }
  EXPECT_EQ(shown, QStringList({"frmBookingPrice", "frmFreeRooms"}));
  QWidget* grid = AppLumarin->findChild<QWidget*>("frmBookingsAvailiability");
  ASSERT_TRUE(grid);
  EXPECT_TRUE(grid->isVisible());
  AppLumarin->findChild<QAction*>("mnAvaliability")->trigger();
  EXPECT_EQ(AppLumarin->findChildren<QWidget*>("frmBookingsAvailiability").size(), 1);
  EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}
