#pragma once
// Keys as the user presses them on a widget: a key with its text (or none, for Tab, End and the
// like), and text typed key by key.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

inline void press(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &up);
}

inline void type(QWidget* w, const QString& text) {
  for (const QChar c : text) press(w, 0, QString(c));
}
