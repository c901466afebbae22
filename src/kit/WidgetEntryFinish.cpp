#include "kit/WidgetEntryFinish.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

namespace {
const char* const DropsEntry = "lumarinDropsEntry";
}

TEntryFinish::TEntryFinish(QWidget* box, std::function<bool()> underWay, std::function<bool()> finish)
    : QObject(box), box_(box), underWay_(std::move(underWay)), finish_(std::move(finish)) {
  box->installEventFilter(this);
}

bool TEntryFinish::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == box_ && (type == QEvent::FocusIn || type == QEvent::FocusOut)) {
    // The rest of the program is listened to only while the box has the focus (the box's own
    // focus events come here twice then: once as the program's, once as the box's).
    if (type == QEvent::FocusIn && !listening_) {
      listening_ = true;
      qApp->installEventFilter(this);
    }
    if (type == QEvent::FocusOut && listening_) {
      listening_ = false;
      qApp->removeEventFilter(this);
      const auto* focus = static_cast<QFocusEvent*>(event);
      if (focus->reason() == Qt::MenuBarFocusReason && underWay_() && !finish_()) {
        // Told: the focus comes straight back, and the menu bar, left, gives up its keys. The box
        // never hears that it had gone.
        box_->setFocus(Qt::OtherFocusReason);
        return true;
      }
    }
    return false;
  }
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::Shortcut) &&
      box_->hasFocus() && underWay_()) {
    // A shortcut acts in the window that has the focus; a click counts where it lands in the
    // box's own window, outside the box (a click that takes the focus has finished it already).
    const auto* w = qobject_cast<const QWidget*>(watched);
    const bool elsewhere =
        type == QEvent::Shortcut || (w && w != box_ && !box_->isAncestorOf(w) && w->window() == box_->window() &&
                                     !w->property(DropsEntry).toBool());
    if (elsewhere && !finish_()) return true;  // told: the click or the shortcut does nothing
  }
  return false;
}

void SetDropsEntry(QWidget* button) { button->setProperty(DropsEntry, true); }

void LeaveEntryStanding(QAbstractSpinBox* box, QLineEdit* line, QFocusEvent* event) {
  static_cast<QObject*>(line)->event(event);
  box->update();
}
