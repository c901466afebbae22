#pragma once
// Room charges and payments (table charges): a charge is a row with a positive amount, a payment
// a row "ΠΛΗΡΩΜΗ" with a negative one, so the sum of a room's rows is what the room owes.

#include "common/RoomRecord.h"
#include "common/ServiceRecords.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbStoreInDoubt.h"
#include "platform/db/DbQuery.h"

#include <QStringList>
#include <optional>

inline const QString PaymentChargeName = QStringLiteral("ΠΛΗΡΩΜΗ");

// name_1 of the room always, then name_2..name_5 each when not empty.
QStringList RoomGuestNames(const TRoom& room);
// The entry of the list equal to the guest's name; the first when none is.
int GuestNameIndex(const QStringList& names, const QString& guestName);
// The amount a payment offers for the room's sum: the sum as a negative amount.
Money PaymentOf(Money roomTotal);
// A payment is stored negative whatever was typed.
Money StoredAmount(Money typed, bool payment);
// A charge dated after today is dated today.
QDate ChargeDateNotAfter(const QDate& picked, const QDate& today);

// Inserts the charge (charge_id 0) or updates it by its charge_id, with the texts cut to their
// columns. Nothing is written (false) without a guest or with an empty charge name.
bool SaveCharge(DbConnection& db, const TCharge& charge);
// A new charge stored the one way (TStoreInDoubt::StoreOnce), cut as SaveCharge cuts it: true
// when it went over the charge a store in doubt made; nothing (nullopt) as SaveCharge refuses.
std::optional<bool> StoreNewChargeOnce(DbConnection& db, const TCharge& charge, TStoreInDoubt& doubt,
                                       const std::function<void(const QString&)>& told);

// The charges list: every room's, or one room's (bound, never spliced into the text).
QString ChargesListSql(bool oneRoom);
std::optional<Money> ChargesTotal(DbConnection& db, const QString& roomNumber /* empty: all rooms */);
// The same in two steps, for a sum read elsewhere: its query set up and not read, and the sum of
// its rows once read.
DbQuery ChargesTotalQuery(DbConnection& db, const QString& roomNumber);
std::optional<Money> ChargesTotalOf(const DbQuery& read);
void DeleteRoomCharges(DbConnection& db, const QString& roomNumber);
// One charge or payment, by its key.
void DeleteCharge(DbConnection& db, int chargeId);
