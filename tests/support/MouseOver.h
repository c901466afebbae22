#pragma once
// The mouse entering or leaving a widget, as the window system reports it, for windows that
// react to it.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QStringList>
#include <initializer_list>
#include <string>

inline void SendMouseEnter(QWidget& w) {
  const QPointF inside(1, 1);
  QEnterEvent e(inside, inside, w.mapToGlobal(inside));
  QCoreApplication::sendEvent(&w, &e);
}

inline void SendMouseLeave(QWidget& w) {
  QEvent e(QEvent::Leave);
  QCoreApplication::sendEvent(&w, &e);
}

// The names of the buttons whose caption is bold.
inline QStringList BoldCaptions(std::initializer_list<QAbstractButton*> buttons) {
  QStringList bold;
  for (QAbstractButton* b : buttons)
    if (b->font().bold()) bold << b->objectName();
  return bold;
}

// Moves the mouse over each button in turn and away again, and tells what read bold each time,
// "-" for none: the button under the mouse alone, then none after it leaves.
inline std::string BoldWhileMovingOver(std::initializer_list<QAbstractButton*> buttons) {
  QStringList seen;
  const auto bold = [&] {
    const QString names = BoldCaptions(buttons).join(u'+');
    seen << (names.isEmpty() ? QStringLiteral("-") : names);
  };
  for (QAbstractButton* b : buttons) {
    SendMouseEnter(*b);
    bold();
    SendMouseLeave(*b);
    bold();
  }
  return seen.join(QStringLiteral(", ")).toStdString();
}
