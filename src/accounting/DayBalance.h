#pragma once
// The day balance of departures: the bookings that depart on one day with their amounts, and
// the split of the day's total between the bookings ticked for the overbooking hotel and the
// rest, with their shares in tenths of a percent.

#include "platform/core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class DbConnection;

struct TDayBalanceRoom {
  QString booking_number;  // ≤ 60
  QString room_number;     // ≤ 16
  QString name_1;          // ≤ 80
};

struct TDayBalanceBooking {
  QString booking_number;
  int rooms = 0;
  QString food;
  QString lead_name;
  Money total;  // booking_total - commission + commission_to_pay of its rooms
};

struct TDayBalance {
  QList<TDayBalanceRoom> Rooms;        // in query order
  QList<TDayBalanceBooking> Bookings;  // one per booking number, in query order
  Money DayTotal;
};

// The departures of one day: allocated, unallocated, checked in and checked out.
extern const char* const DayBalanceSql;

// The day's rows read and gathered by booking number.
TDayBalance LoadDayBalance(DbConnection& db, const QDate& departure);

// The day the bookings list hands over as "dd/mm/yy"; invalid for an empty or unreadable text.
QDate DayBalanceDate(const QString& bookingsWhere);

// The check-list line of a booking: rooms, number, board, the first 20 characters of the lead
// name and the total ("%2d  %-20s  %2s  %-20s  %8.2f").
QString DayBalanceLine(const TDayBalanceBooking& booking);

struct TDayBalanceSplit {
  Money selected;  // the ticked bookings' total
  Money rest;      // DayTotal - selected
  // Shares in tenths of a percent, the rest's cut towards zero. None when the day's total is
  // 0: there is nothing to divide.
  std::optional<int> restTenths;
  std::optional<int> overbookingTenths;
};

// ticked[i] stands for Bookings[i]; missing entries count as not ticked.
TDayBalanceSplit SplitDayBalance(const TDayBalance& day, const QList<bool>& ticked);

// The amounts as the two edits show them ("%8.2f").
QString DayBalanceAmountText(Money amount);
// The captions of the two edits: "Overbooking %5.1f%%" and "Υπόλοιπο %5.1f%%"; without shares
// the captions alone.
QString DayBalanceSelectedCaption(const TDayBalanceSplit& split);
QString DayBalanceRestCaption(const TDayBalanceSplit& split);
// The captions before the first split.
QString DayBalanceSelectedCaption();
QString DayBalanceRestCaption();
// The one-line note under a split without shares; empty when the shares exist.
QString DayBalanceNote(const TDayBalanceSplit& split);
// The note of a window with nothing to list: what to do when the bookings list handed over no
// departure day (day invalid), or that the day has no departures.
QString DayBalanceEmptyNote(const QDate& day);

// The rooms of Bookings[index]: "Κράτηση : <number>" and a blank line, then one line per room
// ("%-8s    %-20s"). Empty for an index outside the list.
QString DayBalanceRoomsText(const TDayBalance& day, int index);
