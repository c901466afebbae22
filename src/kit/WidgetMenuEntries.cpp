#include "kit/WidgetMenuEntries.h"

#include "common/UserSettings.h"

bool RunUnderGeneralLock(QWidget* owner, bool ownerCheck, const std::function<void()>& work) {
  if (ownerCheck && !OwnerCheck(owner)) return false;
  TRecordLocks locks(ProgramConnection(), CurrentUserName);
  if (!locks.LockAll()) return false;
  struct Release {
    TRecordLocks& locks;
    ~Release() {
      try {
        locks.UnlockAll();
      } catch (...) {
        // The editor's own error is the one to show; a release the link refused is done by the
        // connection once the link is back.
      }
    }
  } release{locks};
  work();
  return true;
}
