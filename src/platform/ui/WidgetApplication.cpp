#include "platform/ui/WidgetApplication.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Help.h"

#include <QKeyEvent>
#include <QWidget>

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
  bool handled = false;
  RunShowingErrors([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
