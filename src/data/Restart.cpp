#include "data/Restart.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

void RestartProgram() {
  QProcess::startDetached(QCoreApplication::applicationFilePath(), {}, QDir::currentPath());
  // exit() leaves the event loops without sending close events to the windows (quit() would
  // close them, and the main window's close handler would then run its backup on exit).
  QCoreApplication::exit(0);
}
