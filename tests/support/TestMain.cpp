// Every test program runs with a QApplication on the offscreen platform, with dialog boxes
// that never wait for a person, and on a fixed day.
#include "support/ScriptedDialogs.h"

#include "platform/core/Clock.h"

#include "platform/ui/QtTextsGreek.h"
#include "platform/ui/WidgetApplication.h"

#include "platform/ui/WidgetModal.h"

#include <QApplication>
#include <QFile>
#include <iostream>
#include <gtest/gtest.h>

namespace {
// Each test starts with the program's scripted dialog boxes installed and no modal handler left
// over from the test before, so that a program runs whole as it runs one test at a time.
class FreshDialogsPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    SetDialogs(&ScriptedDialogs::instance());
    SetModalHandler({});
  }
};
// The day the tests run on, whatever the calendar says: LUMARIN_TEST_TODAY=2027-12-31 (or with a
// time, 2027-12-31T23:59:00) sets another. The clock runs on from noon, or from the time given,
// so that a run never crosses midnight unless a test pins that on purpose.
const char* const TestToday = "2027-06-15";

bool PinTestClock() {
  const QByteArray set = qgetenv("LUMARIN_TEST_TODAY");
  const QString text = QString::fromLatin1(set.isEmpty() ? QByteArray(TestToday) : set);
  QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
  if (!text.contains(u'T')) moment = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(12, 0));
  if (!moment.isValid()) {
    std::cerr << "LUMARIN_TEST_TODAY is no day (2027-12-31) nor moment (2027-12-31T23:59:00): " << set.constData()
              << "\n";
    return false;
  }
  PinClock(moment, TClockMotion::Runs);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform's screen is a front desk's 1920 x 1080 (its own default is 800 x 600),
  // so that windows meet the screen they are made for, and kept within it, as on the desk.
  // LUMARIN_TEST_SCREEN=1366x768 gives the smaller screen of many reception PCs and laptops.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const QByteArray screen = qgetenv("LUMARIN_TEST_SCREEN");
  const QByteArray config =
      LUMARIN_SOURCE_DIR "/tests/support/offscreen-screen" + (screen.isEmpty() ? QByteArray() : "-" + screen) + ".json";
  if (!QFile::exists(QString::fromLocal8Bit(config))) {
    std::cerr << "No screen of that size for the tests: " << config.constData() << "\n";
    return 2;
  }
  if (!PinTestClock()) return 2;
  qputenv("QT_QPA_PLATFORM",
          platform.isEmpty() || platform == "offscreen" ? "offscreen:configfile=" + config : platform);
  TApplication app(argc, argv);  // as the program: the last catch of the error boundary
  UseGreekForQt();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDialogsPerTest);
  const int rc = RUN_ALL_TESTS();
  SetDialogs(nullptr);
  return rc;
}
