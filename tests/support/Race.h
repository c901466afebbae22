#pragma once
// Two workstations doing something at the same instant, each on its own connection in its own
// thread, round after round: both start each round together at one barrier. The test then checks
// the outcome of every round, never which station won it.

#include "platform/db/DbConnection.h"

#include <QString>
#include <QStringList>
#include <functional>

// What one workstation's operation ended with in one round: empty when it stored, else the
// message it got.
using TStation = std::function<QString(DbConnection&, int round)>;

struct TRaceResult {
  QStringList first, second;  // per round
};

// Runs the two stations round by round, both starting each round together; an exception a
// station's operation throws is its message for the round.
TRaceResult Race(const DbSettings& settings, int rounds, const TStation& a, const TStation& b);
