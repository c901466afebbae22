#pragma once
// Windows are placed by their frame (the window system's title bar and borders around them): no
// window opens larger than the free area of its screen (the desktop less the task bar), nor,
// where the program placed it, beyond that area's edges, title bar included. The application
// object applies it to every top-level window as it is shown, before and after the window's own
// showing work (which may size it anew; a dialog that Qt placed over its parent counts as placed
// by the program, and stands over it again at the size that work gave it), and once more when
// the window system has framed the window: until then the frame is not known, and the fitting
// counts the last frame seen on another window of the run, or before any the usual frame below;
// then it fits the window to its real frame, at the place the program asked for (a window the
// window manager places keeps that place; only its size is bounded). A window is never cut below
// its minimum size, and a maximised or full-screen one is left to the window system. A window
// whose layout fixes it at its preferred size is let down to the layout's minimum where the
// screen is smaller. What cannot shrink (a row of buttons, a fixed grid) is the window's own to
// wrap or scroll.

#include <QMargins>

class QWidget;

// The frame counted for a window before the window system has framed any: a title bar and the
// borders of a common desktop's windows.
inline constexpr QMargins UsualWindowFrame{4, 30, 4, 4};

// Whether the window's own showing work (its show event: the form's showing, Qt's placing of a
// dialog over its parent) is still to come or done.
enum class ShowingWork { ToCome, Done };
void FitWindowOnScreen(QWidget* window, ShowingWork work = ShowingWork::Done);

// For the application object: the window system moved or sized the window (it framed it, or the
// user moved it); a window fitted with a frame it only counted is fitted again with its own.
void FitWindowToItsFrame(QWidget* window);
// The same with the frame the window system reports around it; a frame reported in passing,
// before the window manager is done framing it, is no frame and changes nothing.
void FitWindowToFrame(QWidget* window, const QMargins& frame);

// The main window's place: its title bar at the top edge of the free area, across it at the
// middle where `centred`, else where it stands; kept there when its real frame is known.
void PlaceAtTopOfScreen(QWidget* window, bool centred);
