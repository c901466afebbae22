#pragma once
// A named lock of the server (GET_LOCK), held for the life of the object. It serialises one kind
// of work among all workstations of this database. The lock belongs to the server session: if the
// link is lost, so is the lock, and the work must fail rather than go on unguarded in a new
// session (the session section sees to that).

#include "platform/db/DbConnection.h"

#include <QString>

class TServerLock {
public:
  // name: the lock's own part; the database's name is added so that two databases on one server
  // never wait on each other. busyMessage is thrown (DbError) when the lock is not granted within
  // seconds.
  TServerLock(DbConnection& db, const QString& name, int seconds, const QString& busyMessage);
  // The same without the throw: held() tells whether the lock was granted within seconds.
  TServerLock(DbConnection& db, const QString& name, int seconds);
  ~TServerLock();
  TServerLock(const TServerLock&) = delete;
  TServerLock& operator=(const TServerLock&) = delete;

  bool held() const { return held_; }

private:
  DbSessionSection section_;
  DbConnection& db_;
  QString name_;
  bool held_ = false;
};
