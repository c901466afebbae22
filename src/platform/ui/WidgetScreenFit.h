#pragma once
// No window opens larger than the free area of its screen (the desktop less the task bar), nor,
// where the program placed it, beyond that area's edges. The application object applies it to
// every top-level window as it is shown, before and after the window's own showing work (which
// may size it anew); a window is never cut below its minimum size, and a maximised or
// full-screen one is left to the window system.

class QWidget;

void FitWindowOnScreen(QWidget* window);
