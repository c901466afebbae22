#include "kit/WidgetEntryFinish.h"

#include "kit/WidgetFocus.h"
#include "platform/ui/ErrorGuard.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {
const char* const DropsEntry = "lumarinDropsEntry";

// An entry that acts: enabled, shown, no separator and no menu of its own.
bool Acts(const QAction* a) { return a && a->isEnabled() && a->isVisible() && !a->isSeparator() && !a->menu(); }

// Whether the event chooses an entry of a menu, or of the menu bar holding the keys, that acts:
// Enter or Space on the entry lit, the mnemonic of one entry alone, a click released on one.
bool ChoosesEntry(QObject* watched, QEvent* event) {
  auto* popup = qobject_cast<QMenu*>(watched);
  auto* bar = qobject_cast<QMenuBar*>(watched);
  if (!popup && !bar) return false;
  if (event->type() == QEvent::MouseButtonRelease)
    return popup && Acts(popup->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const int k = key->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space || k == Qt::Key_Select)
    return Acts(popup ? popup->activeAction() : bar->activeAction());
  const QString text = key->text();
  if (text.size() != 1 || !text.at(0).isPrint()) return false;
  const QAction* chosen = nullptr;
  int matching = 0;
  for (const QAction* a : static_cast<QWidget*>(watched)->actions()) {
    if (!a->isEnabled() || !a->isVisible()) continue;
    const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
    if (!mnemonic.isEmpty() && mnemonic[0].key() == Qt::Key(text.at(0).toUpper().unicode())) {
      chosen = a;
      ++matching;
    }
  }
  return matching == 1 && Acts(chosen);
}
}  // namespace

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
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::MenuBarFocusReason) {
      // The menu bar taken by its keys, and left, is a glance away as another window is: the box
      // hears it so, keeps its entry and its selection, and her keys back in it go where they
      // would have gone without it.
      QFocusEvent glance(type, Qt::ActiveWindowFocusReason);
      QCoreApplication::sendEvent(box_, &glance);
      return true;
    }
    // The rest of the program is listened to from the box's focus on (the box's own focus events
    // come here twice then: once as the program's, once as the box's), until her own move out of
    // it, which the box finishes itself.
    if (type == QEvent::FocusIn && !listening_) {
      listening_ = true;
      qApp->installEventFilter(this);
    }
    if (type == QEvent::FocusOut && listening_ && IsUserFocusMove(event)) StopListening();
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
    // Something took the focus without her move: another window, a box, a menu, the program, or
    // the menu bar, which holds the keys for her while she is still in the box.
    QWidget* focus = box_->window()->focusWidget();
    const bool barHolds = qobject_cast<QMenuBar*>(focus) != nullptr;
    if (type == QEvent::FocusIn && elsewhere) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (IsUserFocusMove(event)) {
        // Her own move into another field of the window (a click, Tab from the menu bar): she
        // leaves the box as she would have without the glance, the box finishing it itself.
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(box_, &out);
      } else if (reason != Qt::MenuBarFocusReason && reason != Qt::PopupFocusReason) {
        // The focus put elsewhere in the box's window by the program leaves the entry standing.
        StopListening();
      }
    } else if (press && elsewhere) {
      // A click elsewhere in the window, the focus still away (the window inactive: its focus
      // goes where the click gave it once it is active), is her finish: one that takes the
      // window's focus from the box leaves it; one that takes none (a tool button, the menu bar)
      // leaves her in it.
      if (focus && focus != box_ && !box_->isAncestorOf(focus) && !barHolds) {
        StopListening();
        const QPointer<TEntryFinish> self(this);  // a grid's cell editor may go as its edit ends
        if (!finish_()) return true;              // told: the click does nothing
        if (self) Say();
      } else if (underWay_() && !finish_()) {
        return true;
      }
    } else if (barHolds && (type == QEvent::Shortcut || ChoosesEntry(watched, event)) && underWay_() && !finish_()) {
      // A shortcut, a menu entry chosen by the keys or by the pointer in a menu the keys opened,
      // act on the entry ended; told, they do nothing, and the menu bar gives the keys back to
      // the box.
      while (QWidget* popup = QApplication::activePopupWidget())
        if (!popup->close()) break;
      box_->setFocus(Qt::MenuBarFocusReason);
      return true;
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
