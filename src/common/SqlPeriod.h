#pragma once
// Periods as statements select them: a range of the column itself, so that an index of the
// column serves it. A function of the column (YEAR( arrival ) = :year, DATE( arrival ) = :day)
// makes the server read every row of the table, and a hotel's history grows every year. The
// parameters stay what callers bind (a year as a number, a day as a date); the functions work on
// them, not on the column. The end is open, so a DATETIME with a time of day on the last day is
// inside, as it was with YEAR( ... ) or DATE( ... ). Day zero (1899-12-30) and NULL fall outside
// every real year and day, as before.

#include <QString>

// "( column >= MAKEDATE( :name, 1 ) AND column < MAKEDATE( :name + 1, 1 ) )": the calendar year
// bound to :name (a number), the rows YEAR( column ) = :name selects.
inline QString SqlInYear(const QString& column, const QString& name) {
  return QStringLiteral("( %1 >= MAKEDATE( :%2, 1 ) AND %1 < MAKEDATE( :%2 + 1, 1 ) )").arg(column, name);
}

// "( column >= :name AND column < :name + INTERVAL 1 DAY )": the day bound to :name (a date), the
// rows DATE( column ) = :name selects. On a DATE column plain "column = :name" is the same.
inline QString SqlOnDay(const QString& column, const QString& name) {
  return QStringLiteral("( %1 >= :%2 AND %1 < :%2 + INTERVAL 1 DAY )").arg(column, name);
}

// Written after "FROM bookings" in a statement that selects a period of arrivals or departures.
// A year is a tenth of a hotel's ten years but a third of three: past about a fifth the server
// reads the whole table instead of the index's range, and so a year's screens would cost more
// every year. Forced to the dates' indexes the server reads only the period's rows.
inline constexpr const char* SqlByDatesIndexes = "FORCE INDEX ( ix_bookings_arrival, ix_bookings_departure )";
// Written after "FROM bookings" in a statement that selects an operator's bookings of a period
// of arrivals: its range of the operator-and-arrival index, not the operator's every year.
inline constexpr const char* SqlByOperatorArrivalIndex = "FORCE INDEX ( ix_bookings_touroper_arrival )";

// Written after "FROM bookings" or "FROM old_guests" in a statement that selects the stays that
// meet a period (SqlStayMeets, or "arrival <= :last AND departure > :first"): the server reads
// the stays that leave from the period's first day on. Left to itself it may read the arrivals'
// index up to the period's last day, every stay of the hotel's history, to spare a sort.
inline constexpr const char* SqlBookingsByDeparture = "FORCE INDEX ( ix_bookings_departure )";
inline constexpr const char* SqlOldGuestsByDeparture = "FORCE INDEX ( ix_old_guests_departure )";

// The stays (arrival, departure) with a night in :first..:last or an arrival in it (a stay of no
// nights still counts on its day): "arrival <= :last AND ( departure > :first OR arrival >=
// :first )", written so that its dates give one range of the departures' index, the stays that
// leave on :first or later, instead of one of the arrivals' that holds every stay the hotel had
// before :last. A stay never leaves before it arrives, so one that arrives on :first or later
// leaves then too, and leaving on :first it arrived that day.
inline QString SqlStayMeets(const QString& first, const QString& last) {
  return QStringLiteral("( departure >= :%1 AND arrival <= :%2 AND ( departure > :%1 OR arrival = :%1 ) )")
      .arg(first, last);
}
