#pragma once
// No window opens larger than the free area of its screen (the desktop less the task bar), nor,
// where the program placed it, beyond that area's edges. The application object applies it to
// every top-level window as it is shown, before and after the window's own showing work (which
// may size it anew; a dialog that Qt placed over its parent counts as placed by the program); a window is never cut below its minimum size, and a maximised or
// full-screen one is left to the window system. A window whose layout fixes it at its preferred
// size is let down to the layout's minimum where the screen is smaller. What cannot shrink (a
// row of buttons, a fixed grid) is the window's own to wrap or scroll.

class QWidget;

void FitWindowOnScreen(QWidget* window);
