#pragma once
// How the business divides between hotel 1 and hotel 2 (the partner hotel that takes
// overbooked guests):
//
// - the quarterly document totals: receipts and invoices of each hotel per quarter of a year,
//   hotel 1's total less hotel 2's set against hotel 2's, with the two shares in percent;
// - the monthly guest shares: the persons of the checked-in and checked-out bookings that arrived
//   in a month, those sent to the partner hotel against the rest, as two whole percentages.
//
// A share of nothing (a zero total) is no number: the quarterly shares are then empty and the
// guest shares 0 %, and the windows say why in one line.

#include "kit/TextGridModel.h"
#include "platform/core/Money.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

// The first and last day of quarter q (1..4) of year, both included.
QDate QuarterFirstDay(int year, int q);
QDate QuarterLastDay(int year, int q);

// The documents of one quarter: hotel 1's receipts and invoices (A) and hotel 2's (B).
struct TQuarterDocuments {
  Money A, B;
};
using TYearQuarters = std::array<TQuarterDocuments, 4>;

// The sums of rooms and board with their VAT of each hotel's receipts and invoices, per quarter.
TYearQuarters ReadQuarterDocuments(DbConnection& db, int year);

// "p% - q %": p = First x 100 / (First + Second) to the whole number, halves to even, q = 100 - p.
// Empty when First + Second is 0.
QString RatioText(Money First, Money Second);

// The grid's first cells of rows 1..6 and the titles of the four data columns (the hotels' names,
// "Διαφορά", "Αναλογία %").
QStringList QuarterRowTitles();
// Rows 0..6: titles, the four quarters, a blank row, "ΣΥΝΟΛΑ". Column 1 D = A - B, column 2 B,
// column 3 D - B, column 4 RatioText(D, B); amounts in "#,##0.00".
TGridCells QuarterCells(const TYearQuarters& quarters, const QString& hotel1, const QString& hotel2);
// The note under the grid when some share could not be computed (a zero total); empty otherwise.
QString QuarterSharesNote(const TYearQuarters& quarters);

// The items of the month list, January first (written as in a sentence, not in capitals).
QStringList MonthListItems();
// The month list's item chosen at opening: the month before today's (January gives December).
int PreviousMonthItem(const QDate& today);
// The arrival days of month (1..12) of year: day 1 to the month's last day (29 February of a
// leap year included).
QDate MonthFirstDay(int year, int month);
QDate MonthLastDay(int year, int month);

// Persons (pax + inf) of the month's checked-in and checked-out arrivals, per hotel.
struct TGuestCounts {
  int Hotel1 = 0, Hotel2 = 0;
};
TGuestCounts ReadMonthGuests(DbConnection& db, int year, int month);

// The two whole percentages: hotel 1 x 100 / total, halves to even, and 100 less that; both 0
// without a guest.
struct TGuestShares {
  int Hotel1 = 0, Hotel2 = 0;
};
TGuestShares GuestShares(const TGuestCounts& counts);
// The note under the shares of a month without guests; empty otherwise.
QString GuestSharesNote(const TGuestCounts& counts);
