#pragma once
// A start's removal of its user's ended lock rows (ReleaseUserLocks, data/Startup.h), followed
// while the program runs on: its timer, and every desk's keeper, fire meanwhile.
#include "data/Startup.h"
#include "support/TestDb.h"

#include <memory>

// The number of rows removed, or -1 when the removal had not ended within ms.
inline int ReleaseUserLocksToTheEnd(DbConnection& db, const QString& userName, int ms = 30000) {
  const std::unique_ptr<TEndedLocksSweep> sweep = ReleaseUserLocks(db, userName);
  return RunEventsUntil([&] { return sweep->done(); }, ms) ? sweep->removed() : -1;
}
