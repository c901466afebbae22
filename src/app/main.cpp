// Lumarin: program entry. Takes no command-line arguments. The environment variable
// LUMARIN_START_CHECK turns the run into a check of the start-up that ends by itself
// (app/AppStartCheck.h).

#include "app/AppForms.h"
#include "app/AppLumarin.h"
#include "app/AppStartCheck.h"
#include "data/ConnectionProfiles.h"
#include "common/Installation.h"
#include "platform/ui/WidgetScreenDialogs.h"

#include "platform/ui/QtTextsGreek.h"
#include "platform/ui/WidgetApplication.h"

#include <QTimer>

int main(int argc, char* argv[]) {
  TApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumarin"));
  UseGreekForQt();

  static TScreenDialogs dialogs;
  SetDialogs(&dialogs);
  const bool check = StartCheckRequested();
  if (check) BeginStartCheck();

  Installation = ReadInstallation();
  LoadConnectionProfiles();

  CreateForms();
  // Shown from inside the event loop: the start-up of its first showing can then end the
  // program (a cancelled login, the colour reset's restart) by leaving the loop.
  QTimer::singleShot(0, AppLumarin, [check] {
    AppLumarin->show();
    if (check) EndStartCheck(*AppLumarin);
  });
  const int rc = QApplication::exec();
  FreeForms();
  SetDialogs(nullptr);
  return rc;
}
