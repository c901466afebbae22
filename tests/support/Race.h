#pragma once
// Two workstations doing something at the same instant, each on its own connection in its own
// thread, round after round: both start each round together at one barrier. What each round
// ended with is kept per round (empty when the operation says nothing, else its message or the
// error's text), so a test checks the outcome of every round, never which station won it.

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
// station's operation throws is its message for the round, and so is a station's failure to
// connect (it tries again at the next round). The first station connects with
// settingsA (through a test proxy, say), the second with settingsB. beforeRound, when given, runs
// on the calling thread before each round starts and after the round before it has ended (to look
// at that round's outcome and prepare the next).
TRaceResult Race(const DbSettings& settingsA, const DbSettings& settingsB, int rounds, const TStation& a,
                 const TStation& b, const std::function<void(int round)>& beforeRound = {});
// Both stations on the same settings.
TRaceResult Race(const DbSettings& settings, int rounds, const TStation& a, const TStation& b,
                 const std::function<void(int round)>& beforeRound = {});
