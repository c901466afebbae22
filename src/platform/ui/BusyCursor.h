#pragma once
// The hourglass while the program waits for the server or a tool: shown for the life of the
// object (only when there is a screen) and taken away also when the work throws.

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

class BusyCursor {
public:
  BusyCursor() : on_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (on_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~BusyCursor() { end(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
  void end() {
    if (on_) QGuiApplication::restoreOverrideCursor();
    on_ = false;
  }

private:
  bool on_;
};
