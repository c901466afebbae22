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
// Written after "FROM board" (and its alias): SqlBoardByFirstDay in a statement that selects the
// board periods that begin in a period (SqlInYear on from_date), SqlBoardByLastDay in one that
// selects those that meet a day or a year (SqlDaysHold, SqlDaysMeetYear on from_date, to_date),
// which then reads the periods that end on its first day or later, not every period that began
// before its last. Left to itself the server reads the whole table for a year of three.
inline constexpr const char* SqlBoardByFirstDay = "FORCE INDEX ( ix_board_from )";
inline constexpr const char* SqlBoardByLastDay = "FORCE INDEX ( ix_board_to )";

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

// The rows whose days firstColumn..lastColumn, both included, meet the days :first..:last: a
// stay with its day of departure (arrival, departure), a board period (from_date, to_date).
// "( lastColumn >= :first AND firstColumn <= :last )", written so that the index of the last
// column serves it as one range (SqlBookingsByDeparture, SqlBoardByLastDay) instead of the
// first column's index, which holds every row the hotel had before :last. Day zero as a last
// day falls before every real day, as it did.
inline QString SqlDaysMeet(const QString& firstColumn, const QString& lastColumn, const QString& first,
                           const QString& last) {
  return QStringLiteral("( %2 >= :%3 AND %1 <= :%4 )").arg(firstColumn, lastColumn, first, last);
}
// The rows whose days firstColumn..lastColumn hold the day bound to :day (":day BETWEEN
// firstColumn AND lastColumn").
inline QString SqlDaysHold(const QString& firstColumn, const QString& lastColumn, const QString& day) {
  return SqlDaysMeet(firstColumn, lastColumn, day, day);
}
// The rows whose days firstColumn..lastColumn have a day in the calendar year bound to :name (a
// number).
inline QString SqlDaysMeetYear(const QString& firstColumn, const QString& lastColumn, const QString& name) {
  return QStringLiteral("( %2 >= MAKEDATE( :%3, 1 ) AND %1 < MAKEDATE( :%3 + 1, 1 ) )")
      .arg(firstColumn, lastColumn, name);
}
