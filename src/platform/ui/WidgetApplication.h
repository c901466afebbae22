#pragma once
// The application object. It is the last line of the error boundary: an error that escaped
// every handler's own guard is shown in a message box instead of ending the program. It also
// serves the help key (F1) of the windows that name a help page, and keeps every window it shows
// within the free area of the screen (WidgetScreenFit.h).

#include <QApplication>

class TApplication : public QApplication {
  Q_OBJECT
public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
