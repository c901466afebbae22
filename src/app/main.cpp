// Lumarin: program entry. Takes no command-line arguments.

#include "app/AppForms.h"
#include "app/AppLumarin.h"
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

  Installation = ReadInstallation();
  LoadConnectionProfiles();

  CreateForms();
  // Shown from inside the event loop: the start-up of its first showing can then end the
  // program (a cancelled login, the colour reset's restart) by leaving the loop.
  QTimer::singleShot(0, AppLumarin, [] { AppLumarin->show(); });
  const int rc = QApplication::exec();
  FreeForms();
  SetDialogs(nullptr);
  return rc;
}
