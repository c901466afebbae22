#include "data/ServerLock.h"

#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

namespace {
const QString LockNameOf = QStringLiteral("LEFT(CONCAT(:lock_name, DATABASE()), 64)");
}

TServerLock::TServerLock(DbConnection& db, const QString& name, int seconds) : section_(db), db_(db), name_(name) {
  const auto request = [&] {
    DbQuery q(db_, QStringLiteral("SELECT GET_LOCK(%1, :seconds) AS granted").arg(LockNameOf));
    q.setText(QStringLiteral("lock_name"), name_);
    q.setInt(QStringLiteral("seconds"), seconds);
    q.open();
    return q.asInt(QStringLiteral("granted")) == 1;
  };
  // A request lost with its link is asked once more, on a new one: nothing of the section lived
  // in the lost session yet, and a lock granted there went with it (the reconnect ends a session
  // that lives on at the server). A link that gave no answer within its timeout is not asked
  // again in the same turn (the connection says so at once).
  try {
    held_ = request();
  } catch (const DbError& e) {
    if (!e.connectionLost()) throw;
    held_ = request();
  }
}

TServerLock::TServerLock(DbConnection& db, const QString& name, int seconds, const QString& busyMessage)
    : TServerLock(db, name, seconds) {
  if (!held_) throw DbError(busyMessage);
}

TServerLock::~TServerLock() {
  if (!held_) return;
  try {
    DbQuery q(db_, QStringLiteral("SELECT RELEASE_LOCK(%1) AS released").arg(LockNameOf));
    q.setText(QStringLiteral("lock_name"), name_);
    q.open();
  } catch (...) {
    // A lost connection has released the named lock already.
  }
}
