// Program start: the data module connects with slot 0 of the profiles; an empty or wrong
// profile shows the driver's message, leaves ProfileName empty and the main window still opens,
// offering only the connection window.
#include "MainWindowFixture.h"

#include "app/AppDayView.h"

#include <QMenu>

using Startup = MainWindowTest;

TEST_F(Startup, EmptySlotZeroShowsTheErrorAndOffersOnlyTheConnectionWindow) {
  ConnectionProfiles = {};
  ConnectionProfiles[1] = {"Άλλο", "x", "y", "z", "127.0.0.1"};
  CreateForms();
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(ProfileName.isEmpty());
  EXPECT_FALSE(dmLumarin->UniLumarin.isOpen());
  AppLumarin->show();
  EXPECT_TRUE(AppLumarin->isVisible());
  EXPECT_EQ(AppLumarin->windowTitle(), "Lumarin : ");
  EXPECT_FALSE(AppLumarin->StartedUp());
  EXPECT_TRUE(AppLumarin->mnFileConnection->isEnabled());
  EXPECT_FALSE(AppLumarin->mnToDo->isEnabled());
  EXPECT_FALSE(AppLumarin->mnQuick->menuAction()->isEnabled());
  EXPECT_FALSE(AppLumarin->mnBackup->isEnabled());
  // The day's buttons wait for a connection, and no colour was applied before it was read.
  EXPECT_FALSE(AppLumarin->DayView->isEnabled());
  QWidget* dates = AppLumarin->DayView->findChild<QWidget*>("pnlDates");
  ASSERT_TRUE(dates);
  EXPECT_NE(dates->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_FALSE(AppLumarin->mnRestore->isEnabled());
  // Nothing was read, so nothing may be written back over the real settings.
  EXPECT_THROW(WriteParameters(*db), ParamsNotRead);
  AppLumarin->close();
  EXPECT_EQ(exitBackups, 0);
}

TEST_F(Startup, SlotZeroConnectsAndNamesTheWindow) {
  storeColors();
  CreateForms();
  EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
  EXPECT_TRUE(dmLumarin->UniLumarin.isOpen());
  EXPECT_EQ(ProfileName, "Ακρογιάλι");
  AppLumarin->show();
  EXPECT_EQ(AppLumarin->windowTitle(), "Lumarin : Ακρογιάλι");
  EXPECT_TRUE(AppLumarin->StartedUp());
  EXPECT_TRUE(AppLumarin->mnToDo->isEnabled());
}

TEST_F(Startup, WrongPasswordShowsTheDriverText) {
  ConnectionProfiles[0].Password = "not the password";
  CreateForms();
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].contains("Access denied"));
  EXPECT_TRUE(ProfileName.isEmpty());
}
