#pragma once
// A list a window reads again by nobody's action (its activation, the list after a window or an
// action of its own) shows the reader's rows once the reader has answered, however late a busy
// machine lets it: a test that reads such a list waits for that answer first, as a person looks
// at the list once its rows are in. Never a wait of a fixed time: a reading still unanswered at
// the deadline fails the test, which names it.

#include "kit/WidgetListRefresh.h"
#include "support/RunningDesk.h"

#include <QObject>

#include <algorithm>

// The longest a reading by nobody's action may keep the program's thread waiting on the server
// (THeartbeat::serverWaitMs): the reader's rows are waited for DbConnection::QuietFastMs at most,
// and 50 ms more are given for that wait's end to be heard.
constexpr qint64 QuietReadingWaitMs = DbConnection::QuietFastMs + 50;
// The longest the desk may hold its thread at a time meanwhile (THeartbeat::longestMs), its own
// work and its waits on the server together: that wait, and 150 ms for what a busy machine's
// scheduling adds unseen (the time the thread waited for a processor is left out). A window's own
// work that holds the thread 400 ms is over it.
constexpr qint64 LongestHoldMs = QuietReadingWaitMs + 150;

// True once every reading by nobody's action of the window (and of the panels in it) has been
// answered and its rows put in; false when one still waits at the deadline.
inline bool QuietReadingsShown(const QObject& window, int ms = 20000) {
  return RunUntil(
      [&] {
        const QList<TListRefresh*> refreshes = window.findChildren<TListRefresh*>();
        return std::none_of(refreshes.begin(), refreshes.end(), [](const TListRefresh* r) { return r->Stale(); });
      },
      ms);
}
