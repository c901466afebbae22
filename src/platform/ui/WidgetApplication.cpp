#include "platform/ui/WidgetApplication.h"

#include "platform/ui/ErrorGuard.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunShowingErrors([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
