#include "platform/ui/ErrorGuard.h"

#include "platform/ui/Dialogs.h"

#include <exception>

bool RunShowingErrors(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    ShowMessage(QString::fromUtf8(e.what()));
    return false;
  }
}
