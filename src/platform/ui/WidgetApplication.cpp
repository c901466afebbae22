#include "platform/ui/WidgetApplication.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Help.h"
#include "platform/ui/WidgetModal.h"
#include "platform/ui/WidgetScreenFit.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

namespace {
// F1 in a window that names a help page (through its property "HelpKeyword") opens that page.
bool IsHelpKey(QObject* receiver, QEvent* event, QString& keyword) {
  if (event->type() != QEvent::KeyPress) return false;
  if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents)) return false;
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (!widget) return false;
  keyword = widget->window()->property("HelpKeyword").toString();
  return !keyword.isEmpty();
}
}  // namespace

bool TApplication::notify(QObject* receiver, QEvent* event) {
  QString keyword;
  if (IsHelpKey(receiver, event, keyword)) {
    event->accept();
    RunShowingErrors([&] { OpenHelpPage(keyword); });
    return true;
  }
  // A window deleted later (deleteLater, a close of a window deleted on close) goes only once
  // nothing stands on it: a box over it would go with it, from under its own loop.
  if (event->type() == QEvent::DeferredDelete && receiver->isWidgetType() &&
      SomethingStandsOn(static_cast<QWidget*>(receiver))) {
    DeleteWhenFree(static_cast<QWidget*>(receiver));
    return true;
  }
  // A window being shown is fitted to the screen before its own showing work and again after it.
  QPointer<QWidget> shown;
  if (event->type() == QEvent::Show && !event->spontaneous() && receiver->isWidgetType() &&
      static_cast<QWidget*>(receiver)->isWindow()) {
    shown = static_cast<QWidget*>(receiver);
    FitWindowOnScreen(shown, ShowingWork::ToCome);
  }
  // The window system framed a window (it shows it: the frame is known by then), or moved or
  // sized it: fitted anew to its real frame.
  QPointer<QWidget> framed;
  if (event->spontaneous()) {
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && receiver->isWidgetType() &&
        static_cast<QWidget*>(receiver)->isWindow())
      framed = static_cast<QWidget*>(receiver);
    else if (auto* window = qobject_cast<QWindow*>(receiver); window && event->type() == QEvent::Expose)
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) framed = w;
  }
  bool handled = false;
  RunShowingErrors([&] { handled = QApplication::notify(receiver, event); });
  if (shown) FitWindowOnScreen(shown);
  if (framed) FitWindowToItsFrame(framed);
  return handled;
}
