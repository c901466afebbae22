#pragma once
// A close the window system asks of a window while a modal window blocks it (a message box
// stands over it): Qt drops it before the window hears of it, so the title bar's close button
// of the main window does nothing while any box stands. A window named here hears such a close
// as a close of its own (QWidget::close), once the event loop of what blocks it comes to it.
//
// Only the X11 window system (xcb) tells of it; on another platform (offscreen) this does
// nothing. A close the window is not blocked for goes its usual way.

class QWidget;

void HearCloseWhenBlocked(QWidget* window);
