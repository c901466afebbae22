#pragma once
// The ways she leaves a window without its OK, as a person does: Escape in the box she is in, the
// window's ✕, or the program's end (the main window closed, every other window closing first).
#include "platform/ui/WidgetProgramEnd.h"

#include <QTest>
#include <QWidget>

enum class TWindowWayOut { Escape, Close, ProgramEnd };

inline const char* WindowWayOutName(TWindowWayOut way) {
  switch (way) {
    case TWindowWayOut::Escape: return "Escape";
    case TWindowWayOut::Close: return "its ✕";
    case TWindowWayOut::ProgramEnd: return "the program's end";
  }
  return "";
}

// Leaves window by way; true when the program's end closed every window.
inline bool LeaveWindow(QWidget& window, TWindowWayOut way) {
  switch (way) {
    case TWindowWayOut::Escape: {
      QWidget* focus = window.focusWidget();
      QTest::keyClick(focus ? focus : &window, Qt::Key_Escape);
      return true;
    }
    case TWindowWayOut::Close: window.close(); return true;
    case TWindowWayOut::ProgramEnd: {
      QWidget main;
      return CloseOtherWindows(&main);
    }
  }
  return false;
}
