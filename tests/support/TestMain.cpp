// Every test program runs with a QApplication on the offscreen platform and with dialog boxes
// that never wait for a person.
#include "support/ScriptedDialogs.h"

#include "platform/ui/QtTextsGreek.h"
#include "platform/ui/WidgetApplication.h"

#include "platform/ui/WidgetModal.h"

#include <QApplication>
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
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  TApplication app(argc, argv);  // as the program: the last catch of the error boundary
  UseGreekForQt();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDialogsPerTest);
  const int rc = RUN_ALL_TESTS();
  SetDialogs(nullptr);
  return rc;
}
