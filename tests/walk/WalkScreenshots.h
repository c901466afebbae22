#pragma once
// What the walk looks at in every top-level window it shows: that it fits on the desk's screen,
// and, for a person to look through (scripts/screenshots), its picture. With LUMARIN_SCREENSHOTS
// set to a folder each window is grabbed once into <folder>/<class>.png (a window shown again
// keeps its first picture); without it no picture is written.

#include <QApplication>
#include <QDir>
#include <QMenu>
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

// Notes the window if it is larger than its screen, and grabs it if pictures are wanted and its
// class has none yet.
inline void LookAtWindow(QWidget* window) {
  if (!window || !window->isVisible()) return;
  const QString name = WindowClassName(*window);
  if (const QScreen* screen = window->screen()) {
    const QSize size = window->frameGeometry().size();
    const QSize free = screen->availableGeometry().size();
    const QString entry = QStringLiteral("%1 %2 x %3").arg(name).arg(size.width()).arg(size.height());
    if ((size.width() > free.width() || size.height() > free.height()) && !OversizedWindows().contains(entry))
      OversizedWindows() << entry;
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
