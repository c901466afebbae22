#pragma once
// The process's working folder moved for a scope and put back at its end, also when a failed
// assertion ends the test early: the tests after it must not run in a removed folder.

#include <QDir>
#include <QString>

class ScopedWorkingFolder {
public:
  explicit ScopedWorkingFolder(const QString& folder) : previous_(QDir::currentPath()) {
    moved_ = QDir::setCurrent(folder);
  }
  ~ScopedWorkingFolder() { QDir::setCurrent(previous_); }
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

  bool moved() const { return moved_; }

private:
  QString previous_;
  bool moved_ = false;
};
