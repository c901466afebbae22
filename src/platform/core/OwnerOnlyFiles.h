#pragma once
// Files that hold keys, passwords or guests' data must never be readable by others, not even
// for the moment between their creation and a later chmod: whoever opens a file in that moment
// keeps reading it after the mode changes. While an object of this class lives, every file the
// process creates (also the temporary files of QSaveFile and QSettings) is created readable and
// writable by its owner only. The mask is the process's: keep the scope to the few statements
// that create the file.

#include <QFile>
#include <QString>

#include <sys/stat.h>

class TOwnerOnlyFiles {
public:
  // target: the file about to be replaced. QSaveFile and QSettings give the new file the mode
  // of the one it replaces, so an existing target (perhaps written readable by an older
  // version) is made owner-only first.
  explicit TOwnerOnlyFiles(const QString& target = {}) : previous_(::umask(S_IRWXG | S_IRWXO)) {
    if (!target.isEmpty() && QFile::exists(target))
      QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  ~TOwnerOnlyFiles() { ::umask(previous_); }
  TOwnerOnlyFiles(const TOwnerOnlyFiles&) = delete;
  TOwnerOnlyFiles& operator=(const TOwnerOnlyFiles&) = delete;

private:
  mode_t previous_;
};
