#include "kit/WidgetEntryFinish.h"

#include "kit/WidgetFocus.h"
#include "platform/ui/ErrorGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace {
const char* const DropsEntry = "lumarinDropsEntry";
}

TEntryFinish::TEntryFinish(QWidget* box, std::function<bool()> underWay, std::function<bool()> finish)
    : QObject(box), box_(box), underWay_(std::move(underWay)), finish_(std::move(finish)) {
  box->installEventFilter(this);
}

void TEntryFinish::StopListening() {
  listening_ = false;
  qApp->removeEventFilter(this);
}

bool TEntryFinish::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == box_ && (type == QEvent::FocusIn || type == QEvent::FocusOut)) {
    // The rest of the program is listened to from the box's focus on (the box's own focus events
    // come here twice then: once as the program's, once as the box's), until her own move out of
    // it, which the box finishes itself.
    if (type == QEvent::FocusIn && !listening_) {
      listening_ = true;
      qApp->installEventFilter(this);
    }
    if (type == QEvent::FocusOut && listening_) {
      const auto* focus = static_cast<QFocusEvent*>(event);
      if (IsUserFocusMove(event)) {
        StopListening();
      } else if (focus->reason() == Qt::MenuBarFocusReason && underWay_() && !finish_()) {
        // Told: the focus comes straight back, and the menu bar, left, gives up its keys. The box
        // never hears that it had gone.
        box_->setFocus(Qt::OtherFocusReason);
        return true;
      }
    }
    return false;
  }
  if (!listening_) return false;
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  const auto* w = qobject_cast<const QWidget*>(watched);
  // Where a click counts: in the box's own window, outside the box, on anything but a button that
  // drops the entry.
  const bool elsewhere =
      w && w != box_ && !box_->isAncestorOf(w) && w->window() == box_->window() && !w->property(DropsEntry).toBool();
  if (!box_->hasFocus()) {
    // Something took the focus without her move. The focus put elsewhere in the box's window by
    // the program (not the menu bar's keys, not a menu) leaves the entry standing. A click
    // elsewhere in it, the focus still away (the window inactive: its focus goes where the click
    // gave it once it is active), is her finish: one that takes the window's focus from the box
    // leaves it, one that takes none (a tool button, the menu bar) leaves her in it.
    if (type == QEvent::FocusIn && elsewhere) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::MenuBarFocusReason && reason != Qt::PopupFocusReason) StopListening();
    } else if (press && elsewhere) {
      const QWidget* focus = box_->window()->focusWidget();
      if (focus && focus != box_ && !box_->isAncestorOf(focus)) {
        StopListening();
        const QPointer<TEntryFinish> self(this);  // a grid's cell editor may go as its edit ends
        if (!finish_()) return true;              // told: the click does nothing
        if (self) Say();
      } else if (underWay_() && !finish_()) {
        return true;
      }
    }
    return false;
  }
  if ((press || type == QEvent::Shortcut) && underWay_()) {
    // A shortcut acts in the window that has the focus; a click counts where it lands in the
    // box's own window, outside the box (a click that takes the focus has finished it already).
    if ((type == QEvent::Shortcut || elsewhere) && !finish_()) return true;  // told: it does nothing
  }
  return false;
}

void OnEntryFinished(QWidget* box, QObject* context, const std::function<void()>& rule) {
  auto* finish = box->findChild<TEntryFinish*>(QString(), Qt::FindDirectChildrenOnly);
  Q_ASSERT(finish);
  if (finish) Connect(finish, &TEntryFinish::finished, context, [rule] { rule(); });
}

void SetDropsEntry(QWidget* button) { button->setProperty(DropsEntry, true); }

void LeaveEntryStanding(QAbstractSpinBox* box, QLineEdit* line, QFocusEvent* event) {
  static_cast<QObject*>(line)->event(event);
  box->update();
}
