#pragma once
// The program's one clock: today's date and the moment, as the workstation knows them. Whatever
// shows, proposes, stores or names something after "today" or "now" reads them here, so that a
// test can stand the whole program on a chosen day and moment (a month end, 29 February, a
// second before midnight). Durations are measured with QElapsedTimer or QDeadlineTimer, never
// with this clock. Statements that use the server's CURDATE() or NOW() keep them: the server's
// day is the one all workstations share.

#include <QDate>
#include <QDateTime>

QDate Today();
QDateTime Now();
// The workstation's own clock, never pinned: only for comparing with a time that the file
// system or another program stamped (a file's age).
QDateTime RealNow();

// Pinning, for tests. A pinned clock either stands at its moment or runs on from it as real
// time passes; the program's database connections set their session's timestamp to it, so that
// the server's CURDATE() and NOW() fall on the same day (never while the clock is the real one).
enum class TClockMotion { Stands, Runs };
void PinClock(const QDateTime& moment, TClockMotion motion = TClockMotion::Stands);
void UnpinClock();
bool ClockIsPinned();
// Changes with every pin and unpin: a connection whose session followed another setting sets
// its timestamp again before its next statement.
int ClockSetting();

// Pins the clock for a scope and puts back the setting it found (another pin or the real clock).
class TClockPin {
public:
  explicit TClockPin(const QDateTime& moment, TClockMotion motion = TClockMotion::Stands);
  ~TClockPin();
  TClockPin(const TClockPin&) = delete;
  TClockPin& operator=(const TClockPin&) = delete;

private:
  bool pinned_;
  QDateTime moment_;
  TClockMotion motion_;
  qint64 since_;
};
