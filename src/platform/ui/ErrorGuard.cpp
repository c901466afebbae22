#include "platform/ui/ErrorGuard.h"

#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <exception>

bool RunShowingErrors(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const DbQuietStop&) {
    // A reading nobody asked for, stopped for now: its round noted it and reads it again.
    return false;
  } catch (const std::exception& e) {
    Dialogs().message(QString::fromUtf8(e.what()), TMsgKind::Error);
    return false;
  }
}
