// Every test program runs with a QApplication on the offscreen platform and with dialog boxes
// that never wait for a person.
#include "support/ScriptedDialogs.h"

#include "platform/ui/QtTextsGreek.h"
#include "platform/ui/WidgetApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  TApplication app(argc, argv);  // as the program: the last catch of the error boundary
  UseGreekForQt();
  ::testing::InitGoogleTest(&argc, argv);
  ScriptedDialogs dialogs;
  SetDialogs(&dialogs);
  const int rc = RUN_ALL_TESTS();
  SetDialogs(nullptr);
  return rc;
}
