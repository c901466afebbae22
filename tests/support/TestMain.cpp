// Every test program runs with a QApplication on the offscreen platform and with dialog boxes
// that never wait for a person.
#include "support/ScriptedDialogs.h"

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
