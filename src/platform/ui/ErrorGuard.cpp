/*
 * Turns a std::exception thrown by the work into an error box and a false result.
 */
#include "platform/ui/ErrorGuard.h"

#include "platform/ui/Dialogs.h"

#include <exception>

bool RunShowingErrors(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    Dialogs().message(QString::fromUtf8(e.what()), TMsgKind::Error);
    return false;
  }
}
