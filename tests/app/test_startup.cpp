// Program start: the data module connects with slot 0 of the profiles; an empty or wrong
// profile shows the driver's message, leaves ProfileName empty and the main window still opens.
#include "app/AppForms.h"
#include "app/AppLumarin.h"
#include "app/ConnectionProfiles.h"
#include "app/dmLumarin.h"
#include "common/Common.h"
#include "common/Installation.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

class Startup : public DbTest {
protected:
  void TearDown() override {
    FreeForms();
    ConnectionProfiles = {};
    ProfileName.clear();
    DbTest::TearDown();
  }
};

TEST_F(Startup, EmptySlotZeroShowsTheErrorAndTheWindowStillOpens) {
  ConnectionProfiles = {};
  ConnectionProfiles[1] = {"Άλλο", "x", "y", "z", "127.0.0.1"};
  CreateForms();
  ASSERT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_TRUE(ProfileName.isEmpty());
  EXPECT_FALSE(dmLumarin->UniLumarin.isOpen());
  AppLumarin->show();
  EXPECT_TRUE(AppLumarin->isVisible());
  EXPECT_EQ(AppLumarin->windowTitle(), "Lumarin : ");
}

TEST_F(Startup, SlotZeroConnectsAndNamesTheWindow) {
  const DbSettings s = settings();
  ConnectionProfiles = {};
  ConnectionProfiles[0] = {"Ακρογιάλι", s.database, s.user, s.password, s.server};
  Installation.databasePort = s.port;
  CreateForms();
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty())
      << ScriptedDialogs::instance().messages.join("\n").toStdString();
  EXPECT_TRUE(dmLumarin->UniLumarin.isOpen());
  EXPECT_EQ(ProfileName, "Ακρογιάλι");
  AppLumarin->show();
  EXPECT_EQ(AppLumarin->windowTitle(), "Lumarin : Ακρογιάλι");
}

TEST_F(Startup, WrongPasswordShowsTheDriverText) {
  const DbSettings s = settings();
  ConnectionProfiles = {};
  ConnectionProfiles[0] = {"Ακρογιάλι", s.database, s.user, "not the password", s.server};
  Installation.databasePort = s.port;
  CreateForms();
  ASSERT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_TRUE(ScriptedDialogs::instance().messages[0].contains("Access denied"));
  EXPECT_TRUE(ProfileName.isEmpty());
}
