#pragma once
// Board periods sold during a stay: board (meals) bought by a guest in house for some days, one
// row of board each with the first day, the day after the last day, the board code, adults and
// children served and the charge of one day for all of them. Periods are only inserted and
// deleted.
//
// The day prices come from the four board price sets (FoodPriceAdult / FoodPriceChild per board
// 1..9 and set 1..4).

#include "common/ServiceRecords.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbStoreInDoubt.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The day price of one adult and one child on board 1..9 ("BB" .. "FB2") of set 1..4; nothing
// for a set or board outside those ranges.
struct TBoardDayPrices {
  Money Adult;
  Money Child;
};
std::optional<TBoardDayPrices> BoardDayPrices(int board, int set);

// adults × adult price + children × child price.
Money BoardDayCharge(int pax, int inf, Money adult, Money child);
// The charge of the whole period.
Money BoardTotal(Money dayCharge, int days);

// The days a period may cover: its first day, the days proposed and the most days allowed. A
// period lies within the stay: it starts on or after the arrival and before the departure, and
// covers at least one day.
struct TBoardDays {
  QDate From;
  int Days = 1;
  int MaxDays = 1;
  bool operator==(const TBoardDays&) const = default;
};
// The whole stay: from the arrival, every night of it.
TBoardDays BoardDaysOfStay(const QDate& arrival, const QDate& departure);
// A first day picked by the user: a day before the arrival becomes the arrival (the whole stay);
// a day on or after the departure becomes two days before the departure (never before the
// arrival) with one day; otherwise the days up to the departure.
TBoardDays BoardDaysFrom(const QDate& arrival, const QDate& departure, const QDate& picked);

// Inserts the period once (InsertOnce), the board code cut to its column: true when it went
// over an earlier insert told in doubt and found stored since; told hears what was found.
bool SaveBoardPeriod(DbConnection& db, const TBoard& board, TStoreInDoubt& doubt,
                     const std::function<void(const QString&)>& told);

// The list's views: the periods that start in a year (bound as :report_year), or those running
// today whatever their year. Both ordered by the first day.
enum class TBoardView { Year, RunningToday };
QString BoardPeriodsSql(TBoardView view);

void DeleteBoardPeriod(DbConnection& db, int foodId);
void DeleteAllBoardPeriods(DbConnection& db);
