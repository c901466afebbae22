#pragma once
// Tour operators (table touroper) as the master-data editors keep them: the statements of their
// lists, the name check, the delete with what it changes, the season-row captions, and the
// display order of the enabled operators in the booking windows' lists.

#include "common/TourOperRecord.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

#include <QString>
#include <vector>

// The order an operator takes at the end of the list: every new operator, and every operator
// switched off in the change window.
inline constexpr int LastDisplayOrder = 9999;
// The plan colour a new operator starts with (maroon) and the one the new window turns to after
// an insert (black), as colour codes 0x00BBGGRR.
inline constexpr int TourOperDefaultPlanColor = 0x000080;
inline constexpr int TourOperBlackPlanColor = 0x000000;
// No rate set chosen (the new window when `rates` is empty).
inline constexpr int NoRatesSet = -1;

// Every operator, for the new window's writer.
extern const QString TourOperAllSql;
// The change window's list: the enabled ones only, or every operator with the enabled first;
// either way by display name.
QString TourOperListSql(bool onlyActive);
// One operator by :touroper_id.
extern const QString TourOperGetSql;
// The rate sets as (rates_set_name, rates_set_id) pairs.
extern const QString RatesSetsSql;
// The enabled operators in their display order.
extern const QString TourOperOrderSql;

// The display name and the name as they are stored: trimmed of surrounding blanks and kept to
// 80 bytes of UTF-8 text. False (and the record untouched) when either is empty.
bool TakeTourOperNames(const QString& displayName, const QString& name, TTourOper& tourOper);
extern const QString TourOperNamesEmptyMessage;

// Caption of the row of season k (1..9): "dd/mm/yy - dd/mm/yy" of Seasons[k].
QString SeasonRowCaption(int k);
// Whether the row of season k shows: row 1 always, row k when SeasonCount is at least k.
bool SeasonRowVisible(int k);

// What still names an operator as its own: bookings, receipts and invoices of either hotel,
// payments, and the two parameters that name the operator standing for each hotel.
struct TTourOperUse {
  int bookings = 0;
  int documents = 0;
  int payments = 0;
  bool hotelOperator = false;
  bool any() const { return bookings > 0 || documents > 0 || payments > 0 || hotelOperator; }
};

enum class TTourOperDeleteOutcome { Deleted, InUse, Failed };
struct TTourOperDeleteResult {
  TTourOperDeleteOutcome outcome = TTourOperDeleteOutcome::Failed;
  TTourOperUse use;  // InUse: what keeps the operator
  QString error;     // Failed: what the user is told (the server's text; a change in doubt says so)
};

// Deletes the operator in one transaction: its former guests in old_guests keep their stay with
// touroper_id NULL, and the operator's row goes. An operator that bookings, documents, payments
// or a hotel parameter still name is not deleted (InUse), so nothing is left pointing at a
// missing operator; the check reads those rows with locks, so that another workstation cannot
// add one between the check and the delete. Any error rolls everything back (Failed) and is not
// thrown; inside a caller's transaction the delete joins it, and an error goes on to the caller
// as DbError so that the caller's transaction rolls back whole.
TTourOperDeleteResult DeleteTourOper(DbConnection& db, int touroperId);
// The message of an operator that was not deleted because it is still in use.
QString TourOperInUseMessage(const TTourOperUse& use);

// ---------------------------------------------------------------------------------------------
// Display order
// ---------------------------------------------------------------------------------------------
struct TTourOperOrderEntry {
  int touroper_id = 0;
  QString display_name;
  bool operator==(const TTourOperOrderEntry&) const = default;
};
using TTourOperOrder = std::vector<TTourOperOrderEntry>;

// The rows of an open dataset from its current row to the end (touroper_id, display_name).
TTourOperOrder ReadTourOperOrder(DbQuery& dataset);

// Moves on the selected line s; each returns the line to select afterwards. A line outside the
// list moves nothing and returns s.
int MoveToTop(TTourOperOrder& order, int s);
int MoveUpOne(TTourOperOrder& order, int s);
int MoveDownOne(TTourOperOrder& order, int s);
int MoveToBottom(TTourOperOrder& order, int s);

// Stores display_order = 0, 1, 2, ... in the order of the list, all or nothing (one
// transaction; an error rolls back and reaches the caller as DbError).
void SaveTourOperOrder(DbConnection& db, const TTourOperOrder& order);
