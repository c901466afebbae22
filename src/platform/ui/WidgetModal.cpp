#include "platform/ui/WidgetModal.h"

#include <QEvent>
#include <QMultiHash>
#include <QPointer>
#include <QTimer>

namespace {
TModalHandler& handler() {
  static TModalHandler h;
  return h;
}

const char* const DeletionWaits = "lumarinDeletionWaits";

// The dialogs the program's code holds, one hold for each showing: from ShowModal's call until the
// code that called it has let the dialog go, the dialog destroyed or the event loop back where
// ShowModal was called from. A hold is deleted later once the showing returns, and Qt deletes it
// only in that loop, never in one the code runs meanwhile (a message it shows next, a wait).
QMultiHash<const QWidget*, QObject*>& Holds() {
  static QMultiHash<const QWidget*, QObject*> holds;
  return holds;
}

// A box under way is a modal window until its loop returns, also once it is hidden, and a dialog
// stands until its code has let it go.
QList<QWidget*> StandingOn(const QWidget* window) {
  QList<QWidget*> standing;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->isWindow() && (w->isVisible() || w->testAttribute(Qt::WA_ShowModal) || Holds().contains(w))) standing << w;
  return standing;
}

// Waits, as the window's child, for the windows standing on it to go; then deletes it. It looks
// again each time a child of the window goes (a box built on the stack is destroyed as its
// showing ends), one of them is hidden, or the code lets a dialog go.
class TDeletionWaits : public QObject {
public:
  explicit TDeletionWaits(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QLatin1String(DeletionWaits));
    window->installEventFilter(this);
    look();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((watched == window_ && event->type() == QEvent::ChildRemoved) ||
        (watched != window_ && event->type() == QEvent::Hide))
      // After the event: a box is still in its destructor, or its loop ends only after its hiding.
      QTimer::singleShot(0, this, [this] { look(); });
    return false;
  }

private:
  void look() {
    const QList<QWidget*> standing = StandingOn(window_);
    if (standing.isEmpty()) {
      window_->deleteLater();
      return;
    }
    for (QWidget* w : standing) {
      w->installEventFilter(this);
      for (QObject* hold : Holds().values(w))
        connect(hold, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { look(); }); });
    }
  }

  QWidget* window_;
};
}  // namespace

int ShowModal(QDialog& dialog) {
  // The hold, the dialog's child, goes with it at the latest.
  const QWidget* held = &dialog;
  auto* hold = new QObject(&dialog);
  Holds().insert(held, hold);
  QObject::connect(hold, &QObject::destroyed, [held, hold] { Holds().remove(held, hold); });
  const struct TLetGo {
    QPointer<QObject> hold;
    ~TLetGo() {
      if (hold) hold->deleteLater();
    }
  } letGo{hold};
  if (handler()) return handler()(dialog);
  return dialog.exec();
}

void SetModalHandler(TModalHandler h) { handler() = std::move(h); }

bool SomethingStandsOn(const QWidget* window) { return window && !StandingOn(window).isEmpty(); }

void DeleteWhenFree(QWidget* window) {
  if (!window) return;
  if (!SomethingStandsOn(window)) {
    delete window;
    return;
  }
  window->hide();
  if (!window->findChild<QObject*>(QLatin1String(DeletionWaits), Qt::FindDirectChildrenOnly))
    new TDeletionWaits(window);
}
