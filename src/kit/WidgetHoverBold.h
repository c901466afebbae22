#pragma once
// A button whose caption reads bold while the mouse is over it and regular again when it leaves:
// the report windows mark so which view or sort a click would choose.

#include <QAbstractButton>
#include <QEvent>
#include <QObject>

class THoverBold : public QObject {
public:
  // Watches the button and is owned by it, so it goes with it.
  explicit THoverBold(QAbstractButton* button) : QObject(button), button_(button) { button->installEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == button_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
      QFont f = button_->font();
      f.setBold(event->type() == QEvent::Enter);
      button_->setFont(f);
    }
    return false;
  }

private:
  QAbstractButton* button_;
};

inline void BoldWhileHovered(QAbstractButton* button) { new THoverBold(button); }
