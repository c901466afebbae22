#pragma once
// A double click on a row of a grid, with the modifier keys held at that moment. A handler that
// asked the keyboard for them when it runs would read a state that may have changed since, and
// one a test cannot set; the mouse event carries the keys the user held.
//
//   Connect(WatchDoubleClick(grdGuests), &TGridDoubleClick::doubleClicked, this,
//           [this](Qt::KeyboardModifiers keys) { ... });

#include <QObject>

class QAbstractItemView;

class TGridDoubleClick : public QObject {
  Q_OBJECT
public:
  // Watches the grid's rows; owned by the grid.
  explicit TGridDoubleClick(QAbstractItemView* grid);

signals:
  // The row double-clicked is the grid's current row when this is sent.
  void doubleClicked(Qt::KeyboardModifiers modifiers);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QAbstractItemView* grid_;
  QObject* viewport_;
};

TGridDoubleClick* WatchDoubleClick(QAbstractItemView* grid);
