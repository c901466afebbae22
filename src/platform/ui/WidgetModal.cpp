#include "platform/ui/WidgetModal.h"

#include <QEvent>
#include <QTimer>

namespace {
TModalHandler& handler() {
  static TModalHandler h;
  return h;
}

const char* const DeletionWaits = "lumarinDeletionWaits";

// A box under way is a modal window until its loop returns, also once it is hidden.
QList<QWidget*> StandingOn(const QWidget* window) {
  QList<QWidget*> standing;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->isWindow() && (w->isVisible() || w->testAttribute(Qt::WA_ShowModal))) standing << w;
  return standing;
}

// Waits, as the window's child, for the windows standing on it to go; then deletes it. It looks
// again each time a child of the window goes (a box built on the stack is destroyed as its
// showing ends) or one of them is hidden.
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
    for (QWidget* w : standing) w->installEventFilter(this);
  }

  QWidget* window_;
};
}  // namespace

int ShowModal(QDialog& dialog) {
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
