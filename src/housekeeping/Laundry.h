#pragma once
// Linen sent to the outside laundry and received back: the counts a delivery proposes from
// today's housekeeping marks, the rows written and deleted, the totals of a period and the names
// of the nine linen kinds.

#include "common/ServiceRecords.h"
#include "housekeeping/CleaningGrid.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

// The name a kind gets when its name is empty and the names dialog opens: kinds 1..5 have one.
QString DefaultLinenName(int kind);

// ---- the proposal of a delivery -------------------------------------------------------------

// What a cell of today's housekeeping marks asks of the laundry.
enum class TLaundryMark { None, Towels, Sheets, FullChange };
// A cell read as a mark, with or without a note: "Π" towels, "Σ" sheets, "Π/Σ", the stay's
// departure and "ΑΝΧ" a full change; a refused service as the service, but only without a
// note; anything else asks nothing.
TLaundryMark LaundryMarkOf(const TCleaningCell& cell);

// A booking in house today (or checked out today) and its persons.
struct TLaundryInHouse {
  QString Room;
  bool Departing = false;
  int Persons = 0;
};

// Today's day table and mark lists, as the proposal reads them.
struct TLaundryDay {
  QVector<TLaundryInHouse> InHouse;
  QStringList ReportTowels, ReportSheets, ReportChanges, LateCheckoutRooms;
};

struct TLaundryPersons {
  int TowelPersons = 0;
  int SheetPersons = 0;
  int FullChangePersons = 0;
};

// The persons of the rooms of each list (a room's persons are those of its first in-house
// entry, 0 when it has none); the full changes add every departing booking's persons. Each room
// counts once: a room that leaves today counts as a departure, never again for its cell's mark.
TLaundryPersons LaundryPersons(const TLaundryDay& day);

// Today's cell of each occupied room in the housekeeping schedule. A day outside the schedule's
// days gives no cells. In room order.
struct TRoomCell {
  QString room;
  TCleaningCell cell;
};
QVector<TRoomCell> TodayCells(DbConnection& db, const QDate& today);

// The day table, the late check-outs of yesterday and the mark lists of today.
TLaundryDay ReadLaundryDay(DbConnection& db, const QDate& today);

// Counts a delivery proposes: kinds 1 and 2 the towels and full changes, 3 and 4 the sheets and
// full changes, the rest 0. Index 0 is kind 1.
std::array<int, LinenKindCount> ProposedLinen(const TLaundryPersons& persons);

// ---- rows ------------------------------------------------------------------------------------

void InsertLaundry(DbConnection& db, const TLaundry& laundry);
// The entry with the highest key, whatever its date; none in an empty table.
std::optional<int> LastLaundryId(DbConnection& db);
void DeleteLaundry(DbConnection& db, int laundryId);

// The list of a period, newest first.
QString LaundryListSql();

// Totals of a period per kind (index 0 is kind 1): deliveries, every other row as received, and
// received minus delivered.
struct TLaundryTotals {
  std::array<int, LinenKindCount> Delivered{}, Received{}, Difference{};
};
TLaundryTotals LaundryTotals(DbConnection& db, const QDate& from, const QDate& to);
