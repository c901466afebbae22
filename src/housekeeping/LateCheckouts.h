#pragma once
// Late check-outs ("Ημιδιαμονή"): a departing guest keeps the own room, or another free room,
// for part of the departure day, for a whole amount. One row of late_checkout each; the rows
// are only inserted, paid (or the payment taken back) and deleted.
//
// The price comes from the rate set named by the parameter LateCheckOutRatesId: the row of the
// chosen room type and the departure's year, its price of the season that holds the departure.
// The seasons are moved into the departure's year, so a departure next January is priced by
// January's season whatever today's year is.

#include "common/RateRecords.h"
#include "common/Seasons.h"
#include "common/ServiceRecords.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbStoreInDoubt.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DbQuery;

inline constexpr int LateCheckoutRoomMaxChars = 16;
inline constexpr int LateCheckoutMaxAmount = 9999;

// The whole amount of the season that holds the departure (moved into its year), rounded to the
// nearest whole with halves away from zero; 0 when there is no rates row, when no season holds
// the departure or when no room is free to lend.
int LateCheckoutAmount(const std::optional<TRates>& rates, const QDate& departure, const TSeasonTable& seasons,
                       int seasonCount, bool anyFreeRoom);

// What the late check-out dialog proposes for a room type: the rooms free on the departure day
// (in room order), the one chosen (the own room when it is free, else the first; -1 when none)
// and the amount.
struct TLateCheckoutProposal {
  QStringList Rooms;
  int RoomIndex = -1;
  int Amount = 0;
};
TLateCheckoutProposal ProposeLateCheckout(DbConnection& db, int roomTypeId, const QString& ownRoom,
                                          const QDate& departure);

// Inserts the late check-out with both rooms trimmed and cut to their columns and the amount
// kept within 0..9999. Nothing is written (false) without a room the guest leaves. The rooms are
// claimed first in the same transaction (ClaimLateCheckout): a departing room that has a late
// check-out that day already, or a room to lend that is booked from that day or lent to another
// guest, throws DbError naming room and day and writes nothing. A lock conflict is run again a
// few times before it ends in a Greek try-again message.
bool SaveLateCheckout(DbConnection& db, TLateCheckout lateCheckout);
// The same for a window that keeps her doubt, stored the one way (TStoreInDoubt::StoreOnce): found
// stored, it is written over that row, its own claim left out of the checks. True when it went
// over the late check-out found stored; told hears what was found.
bool StoreLateCheckoutOnce(DbConnection& db, const TLateCheckout& lateCheckout, TStoreInDoubt& doubt,
                           const std::function<void(const QString&)>& told);

// The list's fixed views; each is the condition of the one statement, ordered by departure.
enum class TLateCheckoutView { Today, Yesterday, Tomorrow, Old, New, All };
QString LateCheckoutsSql(TLateCheckoutView view);

// A typed amount read as a whole number (blanks around it allowed); nothing for other text.
std::optional<int> WholeAmount(const QString& text);
// Paid with the amount.
void PayLateCheckout(DbConnection& db, int lateCheckoutId, int amount);
// The payment taken back: only the paid flag changes, the amount stays.
void CancelLateCheckoutPayment(DbConnection& db, int lateCheckoutId);

void DeleteLateCheckout(DbConnection& db, int lateCheckoutId);
// Every late check-out before today.
void DeleteOldLateCheckouts(DbConnection& db);
void DeleteAllLateCheckouts(DbConnection& db);

// The sum of ammount over the rows of an open list.
qint64 LateCheckoutsSum(const DbQuery& list);

// What the late check-out dialog needs of a booking: the room it leaves (the moved-to room once
// the move is done), that room's type name, and the departure.
struct TLateCheckoutBooking {
  QString RoomTypeName;
  QString Room;
  QDate Departure;
};
std::optional<TLateCheckoutBooking> ReadLateCheckoutBooking(DbConnection& db, int bookingId);
