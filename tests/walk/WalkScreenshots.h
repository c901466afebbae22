#pragma once
// Pictures of the walk's windows for a person to look through (scripts/screenshots): with
// LUMARIN_SCREENSHOTS set to a folder, every top-level window the walk shows is grabbed once into
// <folder>/<class>.png; a window shown again keeps its first picture. Without it nothing is
// written.

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QSet>
#include <QWidget>
#include <iostream>

inline QString ScreenshotFolder() {
  static const QString folder = [] {
    const QString f = qEnvironmentVariable("LUMARIN_SCREENSHOTS");
    if (!f.isEmpty()) QDir().mkpath(f);
    return f;
  }();
  return folder;
}

// Grabs the window, if pictures are wanted and its class has none yet.
inline void TakeScreenshot(QWidget* window) {
  const QString folder = ScreenshotFolder();
  if (folder.isEmpty() || !window || !window->isVisible()) return;
  static QSet<QString> taken;
  const QString name = QString::fromLatin1(window->metaObject()->className()).replace(QStringLiteral("::"), QStringLiteral("_"));
  if (taken.contains(name)) return;
  taken.insert(name);
  const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
  if (!window->grab().save(path)) std::cerr << "Screenshot not written: " << path.toStdString() << "\n";
}

// Grabs every visible top-level window that is not in `before` (menus, pop-ups and tips aside).
inline void TakeScreenshotsOfNewWindows(const QSet<QWidget*>& before) {
  if (ScreenshotFolder().isEmpty()) return;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!qobject_cast<QMenu*>(w) && w->isVisible() && !before.contains(w) &&
        (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
      TakeScreenshot(w);
}
