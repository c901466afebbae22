#pragma once
// Air-conditioning and safe-box rentals of the checked-in bookings: the per-booking dialog's
// cascade (days, end days, switch-off hour, charges), the list's views and sort orders, the
// staff's day sheet and the two statements that store a booking's rental.

#include "common/CodeSets.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>
#include <optional>

class DbConnection;
class DbQuery;

// The switch-off hours offered: the 48 half hours "00:00" .. "23:30".
inline constexpr int HalfHourCount = 48;
QString HalfHourText(int index);
// The half hour nearest to now (2 x hour, +1 for minutes 15..44, +2 for 45..59); from 23:45 on
// no entry fits and current is kept.
int NearestHalfHour(const QTime& now, int current);

// The dialog of one booking. The window copies its controls in, runs the handler of the control
// the user changed and shows the fields again; nothing here is stored.
class TACSafeModel {
public:
  // The room is kept to 16 characters; arrival and departure lose their time of day.
  void SetData(const QString& roomNumber, const QDateTime& arrival, const QDateTime& departure,
               const QDateTime& acSwitchOff, bool ac, bool safeBox, bool doubleAC);
  // The first showing: ranges, proposed periods, then both start-day handlers.
  void FormShow(const QDate& today, const QTime& now);
  void ACFromChange();
  void SafeFromChange();
  // Days typed into a group's day count.
  void ACDaysChange(int typed);
  void SafeDaysChange(int typed);
  void ACChange(bool checked);
  void SafeChange(bool checked);
  void CalcACSafeTotal();
  // OK: the switch-off is the A/C end day at the chosen half hour.
  void OK();

  // Input (SetData).
  QString RoomNumber;
  QDate Arrival, Departure;
  QDateTime ACSwitchOff;
  bool AC = false, SafeBox = false;
  Money ACDayPrice;

  // What the dialog shows.
  int Nights = 0;
  QDate StartMin, StartMax, EndMin, EndMax;  // pickers' ranges of start and end days
  int DaysMax = 1;                           // the day counts accept 1 .. DaysMax
  bool cbAC = false, cbSafe = false;
  QDate ACFrom, ACTo, SafeFrom, SafeTo;
  int ACDays = 1, SafeDays = 1;
  int LoseTimeIndex = 0;
  bool LoseTimeVisible = false;
  QString ClosingText;  // lbAClosingDate
  Money ACCharge, SafeCharge, Total;
  QTime Now;

private:
  // The days typed, within 1 .. DaysMax and lowered so that the period from `from` (first kept
  // inside the start days) ends by the departure.
  int periodDays(QDate& from, int typed) const;
  void acDays(int typed);
  void safeDays(int typed);
};

// One checked-in booking as the list and the sheet read it.
struct TACSafeRow {
  int booking_id = 0;
  QString room_number;
  QString break_room_number;
  bool break_done = false;
  QDate arrival, departure;
  bool ac = false, safe_box = false, double_ac = false;
  QDateTime ac_switch_off;  // day zero: none
};
// "*" + the new room once a room move is done, else the booked room; also over a list row's
// three columns.
QString ACSafeRoomText(const TACSafeRow& row);
QString ACSafeRoomText(const QString& roomNumber, const QString& breakRoomNumber, bool breakDone);
// The room the dialog is given: the new room once a room move is done.
QString ACSafeDialogRoom(const TACSafeRow& row);
// "dd/MM   HH:mm" of a switch-off on a day other than the departure; otherwise a blank.
QString ACSwitchOffText(const QDateTime& switchOff, const QDate& departure);
QVector<TACSafeRow> ACSafeRowsOf(const DbQuery& query);

// Views of the list's "Παρουσίαση" menu by tag 1..7: the WHERE condition and the title. Another
// tag gives no condition and keeps the title.
struct TACSafeView {
  QString condition;
  QString title;
};
std::optional<TACSafeView> ACSafeViewOf(int tag);
// Sort keys 1..4 (room, arrival, departure, switch-off) in either direction; empty for others.
QString ACSafeSortOrder(int key, bool ascending);
// The list's statement: the checked-in bookings with their room type's double_ac.
QString ACSafeListSql(const QString& condition, const QString& order);

// A day-use room of today or later and what the departed booking of its room had rented.
struct TDayUseRow {
  QString departure_room;
  QString latecheckout_room;
  bool safe_box = false;
  bool ac = false;
};
QVector<TDayUseRow> ReadDayUses(DbConnection& db, const QDate& today);

// The day sheet over the rows shown, or the refusal when a shown booking still departs today.
struct TACSafeSheet {
  QString refusal;
  QStringList lines;
};
TACSafeSheet ACSafeSheet(const QVector<TACSafeRow>& rows, const QVector<TDayUseRow>& dayUses, const QDate& today,
                         bool printMarks, const QString& viewTitle, Money acStd, Money acApt);

// A booking as the bookings list hands it to the dialog.
struct TACSafeBooking {
  int booking_status = bsAllocated;
  QString room_number;
  QDate arrival, departure;
  QDateTime ac_switch_off;
  bool ac = false, safe_box = false, double_ac = false;
};
std::optional<TACSafeBooking> ReadACSafeBooking(DbConnection& db, int bookingId);

// Stores a booking's rental as the dialog returned it; without A/C the switch-off is day zero.
void WriteACSafe(DbConnection& db, int bookingId, QDateTime acSwitchOff, bool ac, bool safeBox);
