#pragma once
// Two workstations doing their operation at the same instant, round after round: each on its own
// connection in its own thread, both starting every round together at a barrier. What each
// round ended with is handed back for the test to check round by round (never who won).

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

// Runs the two stations round by round, both starting each round together; an exception ends
// the round with its text.
TRaceResult Race(const DbSettings& settings, int rounds, const TStation& a, const TStation& b);
