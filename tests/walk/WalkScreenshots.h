#pragma once
// What the walk looks at in every top-level window it shows: that it fits on the desk's screen,
// its frame (title bar and borders) wholly inside the screen's free area, with every button and
// entry inside that area and not cut off by the window (a control inside a scroll area counts
// where the scroll area is: scrolling reaches it), that every number box of it, shown or not yet,
// has a caption for the message that refuses a text typed in it, that Enter in each box that reads
// on finishing presses the window's main button or nothing, and, for a person to look through
// (scripts/screenshots), its picture. With LUMARIN_SCREENSHOTS
// set to a folder each window is grabbed once into <folder>/<class>.png (a window shown again
// keeps its first picture); without it no picture is written.

#include "kit/WidgetColorButton.h"
#include "kit/WidgetDateEdit.h"
#include "kit/WidgetFocus.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetNumberEdit.h"
#include "platform/ui/WidgetScreenFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDeadlineTimer>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cxxabi.h>
#include <cstdlib>
#include <iostream>
#include <typeinfo>

inline QString ScreenshotFolder() {
  static const QString folder = [] {
    const QString f = qEnvironmentVariable("LUMARIN_SCREENSHOTS");
    if (!f.isEmpty()) QDir().mkpath(f);
    return f;
  }();
  return folder;
}

// The window's own C++ class: a window class without Q_OBJECT has its Qt base's meta-object name.
inline QString WindowClassName(const QWidget& window) {
  const char* mangled = typeid(window).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  QString name = QString::fromLatin1(status == 0 && plain ? plain : mangled);
  std::free(plain);
  return name.replace(QStringLiteral("::"), QStringLiteral("_"));
}

// The windows seen larger than the free area of their screen, each as "class width x height".
inline QStringList& OversizedWindows() {
  static QStringList list;
  return list;
}

// The windows seen with a part of their frame outside the free area of their screen (a title bar
// above it cannot be grabbed, its close button not reached), each as "class x, y width x height".
inline QStringList& WindowsOffScreen() {
  static QStringList list;
  return list;
}

// The frame around the window as the user sees it. Under a window manager (an X server) it is the
// window manager's, which frames a window shortly after it is shown: it is waited for, and for
// the program to fit the window to it, up to a deadline. Qt's offscreen platform frames nothing:
// there the window has the frame the program counts before a window manager frames one. A
// maximised window is the window manager's to fit to the free area, frame and all.
inline bool Offscreen() { return QGuiApplication::platformName() != QLatin1String("xcb"); }
inline QRect SeenFrame(QWidget* window) {
  if (window->windowState() & Qt::WindowMaximized) return window->geometry();
  if (Offscreen())
    return window->geometry().marginsAdded(window->windowFlags() & Qt::FramelessWindowHint ? QMargins()
                                                                                           : UsualWindowFrame);
  const QRect free = window->screen()->availableGeometry();
  // Framed and shown (the program fits a window to its frame as it is shown); a window manager
  // may move and size a window more than once on its way (its answer to an earlier request
  // coming after a later one), so the wait ends early only where the window stands inside the
  // free area at no less than its minimum size.
  const auto framed = [window] {
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed() && !handle->frameMargins().isNull() &&
           window->size().expandedTo(window->minimumSize()) == window->size();
  };
  // The window's frame as the window system reports it (QWidget's own may lag a move behind).
  const auto frame = [window] {
    const QWindow* handle = window->windowHandle();
    return window->geometry().marginsAdded(handle ? handle->frameMargins() : QMargins());
  };
  // A window manager frames a window in a few milliseconds; the deadline is for a machine whose
  // processors are all busy, which can keep the window manager from running for seconds. It is
  // reached only where the window never fits, which fails the walk anyway.
  QDeadlineTimer deadline(30000);
  while (!deadline.hasExpired() && !(framed() && free.contains(frame())))
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  return frame();
}

// The buttons and entries seen where the user cannot reach them, and the push buttons whose
// caption is cut, each as "class / control: what".
inline QStringList& ControlsOffScreen() {
  static QStringList list;
  return list;
}

// Whether the whole of a control can be seen on a screen of the given free area: inside each of
// its parents up to the window and inside the free area, a scroll area standing for what it holds.
inline bool ControlWithin(const QWidget* control, const QRect& free) {
  const QWidget* w = control;
  QRect need(w->mapToGlobal(QPoint(0, 0)), w->size());
  while (!w->isWindow()) {
    const QWidget* parent = w->parentWidget();
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        area && area->viewport() == parent) {
      w = area;
      need = QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
      continue;
    }
    if (!QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size()).contains(need)) return false;
    w = parent;
  }
  return free.contains(need);
}

// A menu bar narrower than its menus moves the last ones behind its extension button ("»"): each
// menu is either in the bar or behind that button, shown.
inline QStringList MenusOutOfReach(const QMenuBar* bar) {
  QStringList out;
  const QWidget* extension = bar->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
  const bool extended = extension && extension->isVisible();
  for (QAction* a : bar->actions()) {
    if (!a->isVisible() || a->isSeparator() || extended) continue;
    if (!bar->rect().contains(bar->actionGeometry(a))) out << a->text();
  }
  return out;
}

inline void LookAtControls(const QWidget* window, const QString& name, const QRect& free) {
  for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
    if (bar->window() == window && bar->isVisible())
      for (const QString& menu : MenusOutOfReach(bar))
        ControlsOffScreen() << name + QStringLiteral(" / menu ") + menu + QStringLiteral(": out of reach");
  for (const QWidget* c : window->findChildren<QWidget*>()) {
    if (c->window() != window || !c->isVisible() || c->width() <= 0 || c->height() <= 0) continue;
    if (!qobject_cast<const QAbstractButton*>(c) && !qobject_cast<const QLineEdit*>(c) &&
        !qobject_cast<const QComboBox*>(c) && !qobject_cast<const QAbstractSpinBox*>(c) &&
        !qobject_cast<const QTextEdit*>(c) && !qobject_cast<const QPlainTextEdit*>(c))
      continue;
    QString fault;
    if (!ControlWithin(c, free)) fault = QStringLiteral("out of reach");
    // A push button squeezed below its caption: the caption is cut.
    if (auto* b = qobject_cast<const QPushButton*>(c); b && b->icon().isNull() && !b->text().isEmpty()) {
      QString caption = b->text();
      caption.remove(QLatin1Char('&'));
      if (b->width() < b->fontMetrics().horizontalAdvance(caption) + 4) fault = QStringLiteral("caption cut");
    }
    if (fault.isEmpty()) continue;
    const QString entry = name + QStringLiteral(" / ") + QString::fromLatin1(c->metaObject()->className()) +
                          QStringLiteral(" ") + c->objectName() + QStringLiteral(": ") + fault;
    if (!ControlsOffScreen().contains(entry)) ControlsOffScreen() << entry;
  }
}

// The number boxes seen without a caption: their message would name no field. Each as
// "class / box".
inline QStringList& NumberBoxesWithoutCaption() {
  static QStringList list;
  return list;
}

// The window's classes whose number boxes were looked at, for the walk's summary.
inline QSet<QString>& WindowsWithNumberBoxes() {
  static QSet<QString> set;
  return set;
}

inline void LookAtNumberBoxes(const QWidget* window, const QString& name) {
  for (const TNumberEdit* box : window->findChildren<TNumberEdit*>()) {
    if (box->window() != window) continue;
    WindowsWithNumberBoxes().insert(name);
    const QString entry = name + QStringLiteral(" / ") + box->objectName();
    if (FieldCaption(box).isEmpty() && !NumberBoxesWithoutCaption().contains(entry))
      NumberBoxesWithoutCaption() << entry;
  }
}

// What Enter did in the boxes that read on finishing (whole number, amount, date) of each window
// class, once per class: pressed its main button, pressed nothing, or, a fault, pressed another
// button or opened another window (a chooser). Each fault as "class / box: what".
inline QStringList& EnterFaults() {
  static QStringList list;
  return list;
}
struct TEnterTally {
  int windows = 0, boxes = 0, pressedMain = 0;
};
inline TEnterTally& EnterTally() {
  static TEnterTally tally;
  return tally;
}
// Every window shown while the walk looks: another one shown by an Enter is a fault.
inline int& WindowsShown() {
  static int n = 0;
  return n;
}

inline void LookAtWindow(QWidget* window);

// Enter in each box, with the value it holds, as a person finishes an entry: a window's Enter
// presses the button it made its default itself (its main one) or nothing; never a chooser, never
// another window. The main button is the one that is the default while the box has the focus and
// no button had it since the window was shown; once pressed, the window may be gone.
inline void PressEnterInEveryBox(QWidget* window, const QString& name) {
  auto* dialog = qobject_cast<QDialog*>(window);
  static QSet<QString> done;
  if (!dialog || done.contains(name)) return;
  done.insert(name);
  QList<QPointer<QWidget>> boxes;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const bool reads = qobject_cast<TNumberEdit*>(w) || qobject_cast<TMoneyEdit*>(w) || qobject_cast<TDateEdit*>(w);
    const auto* spin = qobject_cast<QAbstractSpinBox*>(w);
    const auto* line = qobject_cast<QLineEdit*>(w);
    const bool readOnly = (spin && spin->isReadOnly()) || (line && line->isReadOnly());
    if (reads && w->window() == window && w->isVisible() && w->isEnabled() && !readOnly) boxes << w;
  }
  if (boxes.isEmpty()) return;
  ++EnterTally().windows;
  // The default button as the window shows it: Qt makes one the default as the window is shown
  // where the window made none, and so does a button that took the focus.
  QPointer<QPushButton> main;
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->window() == window && b->isDefault() && b->isVisible()) main = b;
  QStringList pressed;
  QList<QMetaObject::Connection> heard;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->window() == window)
      heard << QObject::connect(b, &QAbstractButton::clicked, [&pressed, b] { pressed << b->objectName(); });
  QPointer<QWidget> alive(window);
  for (const QPointer<QWidget>& box : boxes) {
    if (!alive || !alive->isVisible() || !box || !box->isVisible()) break;
    ++EnterTally().boxes;
    pressed.clear();
    const int shownBefore = WindowsShown();
    const QString boxName = box->objectName();
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    const QString where = name + QStringLiteral(" / ") + boxName + QStringLiteral(": ");
    if (WindowsShown() != shownBefore) EnterFaults() << where + QStringLiteral("another window shown");
    if (pressed.size() > 1) EnterFaults() << where + QStringLiteral("pressed ") + pressed.join(u',');
    if (pressed.size() == 1) {
      auto* b = alive ? alive->findChild<QAbstractButton*>(pressed[0]) : nullptr;
      if (b && (b != main || qobject_cast<TColorButton*>(b)))
        EnterFaults() << where + QStringLiteral("pressed ") + pressed[0] + QStringLiteral(", not the main button");
      else ++EnterTally().pressedMain;
    }
  }
  for (const QMetaObject::Connection& c : heard) QObject::disconnect(c);
}

// Notes the window if it is larger than its screen or has controls out of reach, and grabs it if
// pictures are wanted and its class has none yet.
inline void LookAtWindow(QWidget* window) {
  if (!window || !window->isVisible()) return;
  ++WindowsShown();
  const QString name = WindowClassName(*window);
  LookAtNumberBoxes(window, name);
  PressEnterInEveryBox(window, name);
  if (const QScreen* screen = window->screen()) {
    const QRect frame = SeenFrame(window);
    // Where the user sees it: laid out after its last resize.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect free = screen->availableGeometry();
    const QString entry = QStringLiteral("%1 %2 x %3").arg(name).arg(frame.width()).arg(frame.height());
    if ((frame.width() > free.width() || frame.height() > free.height()) && !OversizedWindows().contains(entry))
      OversizedWindows() << entry;
    const QString place = QStringLiteral("%1 %2, %3 %4 x %5")
                              .arg(name)
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height());
    // Where no window manager places windows, one that nobody moved, or a maximised one, stands
    // where the offscreen platform put it; a window manager places it on the screen.
    const bool placed =
        !Offscreen() || (window->testAttribute(Qt::WA_Moved) && !(window->windowState() & Qt::WindowMaximized));
    if (placed && !free.contains(frame) && !WindowsOffScreen().contains(place)) WindowsOffScreen() << place;
    LookAtControls(window, name, free);
  }
  const QString folder = ScreenshotFolder();
  if (folder.isEmpty()) return;
  static QSet<QString> taken;
  if (taken.contains(name)) return;
  taken.insert(name);
  const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
  // Under a window manager the picture is the screen's where the window stands, frame included.
  const QRect seen = SeenFrame(window);
  const QPixmap picture = !Offscreen() && window->screen()
                              ? window->screen()->grabWindow(0, seen.x(), seen.y(), seen.width(), seen.height())
                              : window->grab();
  if (!picture.save(path)) std::cerr << "Screenshot not written: " << path.toStdString() << "\n";
}

// Looks at every visible top-level window that is not in `before` (menus, pop-ups and tips aside).
inline void LookAtNewWindows(const QSet<QWidget*>& before) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!qobject_cast<QMenu*>(w) && w->isVisible() && !before.contains(w) &&
        (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
      LookAtWindow(w);
}
