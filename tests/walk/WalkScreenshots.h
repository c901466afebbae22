#pragma once
// What the walk looks at in every top-level window it shows: that it fits on the desk's screen
// with every button and entry inside the screen's free area and not cut off by the window (a
// control inside a scroll area counts where the scroll area is: scrolling reaches it), and, for a person to look through (scripts/screenshots), its picture. With LUMARIN_SCREENSHOTS
// set to a folder each window is grabbed once into <folder>/<class>.png (a window shown again
// keeps its first picture); without it no picture is written.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QStringList>
#include <QWidget>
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

// Notes the window if it is larger than its screen or has controls out of reach, and grabs it if
// pictures are wanted and its class has none yet.
inline void LookAtWindow(QWidget* window) {
  if (!window || !window->isVisible()) return;
  // Where the user sees it: laid out after its last resize.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const QString name = WindowClassName(*window);
  if (const QScreen* screen = window->screen()) {
    const QSize size = window->frameGeometry().size();
    const QSize free = screen->availableGeometry().size();
    const QString entry = QStringLiteral("%1 %2 x %3").arg(name).arg(size.width()).arg(size.height());
    if ((size.width() > free.width() || size.height() > free.height()) && !OversizedWindows().contains(entry))
      OversizedWindows() << entry;
    LookAtControls(window, name, screen->availableGeometry());
  }
  const QString folder = ScreenshotFolder();
  if (folder.isEmpty()) return;
  static QSet<QString> taken;
  if (taken.contains(name)) return;
  taken.insert(name);
  const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
  if (!window->grab().save(path)) std::cerr << "Screenshot not written: " << path.toStdString() << "\n";
}

// Looks at every visible top-level window that is not in `before` (menus, pop-ups and tips aside).
inline void LookAtNewWindows(const QSet<QWidget*>& before) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!qobject_cast<QMenu*>(w) && w->isVisible() && !before.contains(w) &&
        (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
      LookAtWindow(w);
}
