#pragma once
// Rate sets and their season prices (table rates): one row per rate set, room type and year,
// nine prices, one per season period. A rate set exists only through its rows, and every row of
// a set carries the set's name.
//
// What the rates windows do to the table lives here: reading and saving one row of the editor,
// copying and deleting a year, creating, renaming and deleting a set. Changes of more than one
// statement run in one transaction: they happen whole or not at all.

#include "platform/core/Money.h"
#include "common/RateRecords.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbLookup.h"
#include "platform/db/DbQuery.h"

#include <QString>

// ---- Lists and captions -----------------------------------------------------------------------
extern const QString RateSetsSql;       // the distinct (name, number) pairs of the sets
extern const QString RoomTypesListSql;  // every room type

// The rate sets (key rates_set_id, name rates_set_name) in the server's order.
QList<TLookupEntry> ListRateSets(DbConnection& db);
// The room types (key room_type_id, name room_type_name) in the server's order.
QList<TLookupEntry> ListRoomTypes(DbConnection& db);

// Day and month of a season date: the first five characters of its "dd/mm/yy" text.
QString SeasonDayMonth(const QDate& date);
// "dd/mm<separator>dd/mm" of season 1..9 (Seasons): the editor joins with " - ", the rates view
// and its printout with "-".
QString SeasonCaption(int season, const QString& separator);

// ---- The rates editor: one row of a set, room type and year ------------------------------------
extern const QString RatesRowSql;

inline const Money MinRatePrice = Money();
inline const Money MaxRatePrice = Money::fromInt(500);
inline constexpr int RatePriceDecimals = 2;

// Gives the editor's query its select (parameters rates_set_id, room_type_id, year) and the
// insert and update statements of rates.
void PrepareRatesQuery(DbQuery& qryRatesUpdate);
// Opens the query on the combination; true (and rates filled from the first row) when it has a
// row, false (rates untouched) when it has none.
bool SelectRates(DbQuery& qryRatesUpdate, int ratesSetId, int roomTypeId, int year, TRates& rates);

enum class TRatesSave { Inserted, Updated };
// Stores the nine prices of rates for its rates_set_id, room_type_id and year. Whether the row
// exists is decided now, not when it was shown: an existing row is updated by its own key (and
// keeps its set name), a missing one is inserted with setName. So a second save never adds a
// second row for the same combination.
TRatesSave SaveRates(DbQuery& qryRatesUpdate, const TRates& rates, const QString& setName);
// "Οι τιμές ανανεώθηκαν" / "Έγινε εισαγωγή τιμών".
QString RatesSavedMessage(TRatesSave saved);
// Shown instead of reading keys from an empty set or room-type list.
QString NoRateSetOrRoomTypeMessage();

// ---- Copy and delete a year --------------------------------------------------------------------
enum class TRatesCopy { Copied, TargetHasRates, SourceEmpty };
// Copies every row of fromYear (every set and room type, with its set number, name and nine
// prices) to toYear, in one transaction. Refused, with nothing written, when toYear has rows
// (also when it is fromYear) or fromYear has none. The check and the copy are one step for
// every workstation: the rows of the table are locked from the check to the commit.
TRatesCopy CopyRatesYear(DbConnection& db, int fromYear, int toYear);
// "Έγινε αντιγραφή τιμών!", "Υπάρχουν τιμές!", "Δέν υπάρχουν τιμές!".
QString RatesCopyMessage(TRatesCopy result);
// Deletes the rows of every set and room type of the year (one statement).
void DeleteRatesYear(DbConnection& db, int year);

// ---- Rate sets ----------------------------------------------------------------------------------
// The highest set number + 1; 1 when there is no set.
int NextRateSetId(DbConnection& db);
// Creates a set with one row per room type for the year, all prices 0, named name (cut to the
// column's 40 bytes), in one transaction. Its number is the highest + 1 taken inside the
// transaction, so two workstations never give the same number to two sets. Returns that number;
// 0 when there is no room type (nothing is created then).
int CreateRateSet(DbConnection& db, const QString& name, int year);
// Names every row of the set (all years and room types) name without blanks around it.
void RenameRateSet(DbConnection& db, int ratesSetId, const QString& name);
// Deletes every row of the set unless an enabled tour operator uses it (false then, nothing
// deleted). Disabled operators are not counted.
bool DeleteRateSet(DbConnection& db, int ratesSetId);
// Shown instead of reading a key from an empty set list.
QString NoRateSetMessage();
// Shown when a new set would get no row because there is no room type.
QString NoRoomTypesForSetMessage();
// "Η διαγραφή είναι αδύνατη." LF CR "Υπάρχουν συνδεμένοι πράκτορες!"
QString RateSetInUseMessage();

// ---- The rates view and its "Room Rates" printout --------------------------------------------------
// The rates rows of one set and year with their room type's name, one per room type.
extern const QString RatesViewSql;

struct TRatesViewRow {
  QString room_type_name;
  TRates rates;
};
// The rows of the set and year in the order of RatesViewSql (room type, rank, short name).
QList<TRatesViewRow> ReadRatesView(DbConnection& db, int ratesSetId, int year);
// A grid cell: the price in the currency format with two decimals; empty for 0.
QString RatesCellText(Money price);
// The title line of the rates printouts: "ΤΥΠΟΣ ΔΩΜΑΤΙΩΝ" in 40 characters, then the caption of
// season 1 and of each further season up to SeasonCount, each right-aligned in 11 and followed by
// a blank (season 9 without it).
QString RatesTitleLine();
// The lines of the "Room Rates" printout; none when the set has no rows in the year. A price
// of 0 is left out of its line, so the prices after it move one column to the left.
QStringList RoomRatesLines(const QString& setName, int year, const QList<TRatesViewRow>& rows);
