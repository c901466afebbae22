#pragma once
// A program start against the test's database, in a private working folder (User.ini and the
// pictures are read from there), with the main window's exits recorded instead of run and the
// modal windows played by the test: each modal showing takes the next answer from `modals`
// (none left: the window is closed with Cancel) and its object name joins `shown`.

#include "app/AppForms.h"
#include "app/AppLumarin.h"
#include "data/ConnectionProfiles.h"
#include "data/ParamStore.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "data/Startup.h"
#include "data/dmLumarin.h"
#include "common/Common.h"
#include "common/Installation.h"
#include "common/UserSettings.h"
#include "platform/ui/WidgetModal.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QQueue>
#include <QTemporaryDir>
#include <functional>

class MainWindowTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(workDir_.path());
    ForgetReadParams();
    ForgetReadUserSettings();
    IsOwner = false;
    Installation.passwordKey = 0x5A;
    const DbSettings s = settings();
    ConnectionProfiles = {};
    ConnectionProfiles[0] = {"Ακρογιάλι", s.database, s.user, s.password, s.server};
    Installation.databasePort = s.port;
    TAppLumarin::Hooks() = {[this] { ++restarts; }, [this](int code) { endCodes << code; }, [this] { ++exitBackups; }};
    SetModalHandler([this](QDialog& d) {
      shown << d.objectName();
      if (modals.isEmpty()) return int(QDialog::Rejected);
      return modals.dequeue()(d);
    });
  }
  void TearDown() override {
    FreeForms();
    SetModalHandler({});
    TAppLumarin::ResetHooks();
    ConnectionProfiles = {};
    ProfileName.clear();
    QDir::setCurrent(previousDir_);
    DbTest::TearDown();
  }

  // The colours of a database that was started once before (no reset, no restart); the test's
  // database unless another is given.
  void storeColors(DbConnection* on = nullptr) {
    DbConnection& c = on ? *on : *db;
    ReadParameters(c);
    ReadSeries(c);
    ResetColorsToDefaults();
    WriteColors(c);
    ForgetReadParams();
  }
  void setPassword(const QString& key, const QString& clear, bool enabled) {
    SetParam(*db, key, enabled ? 1 : 0, EncodePassword(clear, Installation.passwordKey));
  }
  void writeUserIni(const QByteArray& text) {
    QFile f(QDir(workDir_.path()).filePath(UserSettingsFileName()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // The program's connection goes through proxy: its profile and the installation's port.
  void connectThrough(const TestProxy& proxy) {
    const DbSettings via = proxy.through(settings());
    ConnectionProfiles[0].Server = via.server;
    Installation.databasePort = via.port;
  }
  // Starts the program as main() does and shows the main window.
  void start() {
    CreateForms();
    AppLumarin->show();
  }
  int count(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return int(q.asInt(q.fieldNames().value(0)));
  }
  QStringList& messages() { return ScriptedDialogs::instance().messages; }

  QTemporaryDir workDir_;
  QString previousDir_;
  int restarts = 0;
  int exitBackups = 0;
  QList<int> endCodes;
  QStringList shown;
  QQueue<std::function<int(QDialog&)>> modals;
};
