/*
 * Checks, stores, lists, sums and deletes the rows of table charges. Both ways of storing pass
 * ChargeToStore first and then write the cut copy from ChargeAsStored, so the caller's record
 * keeps its full texts. The total is split into building the query, opening it and reading it, and
 * ChargesTotal runs the three in that order.
 */
#include "accounting/Charges.h"

#include "common/SqlConstants.h"
#include "common/Utf8.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "platform/db/DbQuery.h"

QStringList RoomGuestNames(const TRoom& room) {
  QStringList names{room.name_1};
  // Starts at 1 because name_1 is already in, even when empty; the list therefore has an entry 0
  // for GuestNameIndex to fall back on.
  for (int i = 1; i < RoomPersonCount; ++i)
    if (!(room.*TRoom::NameFields[i]).isEmpty()) names << room.*TRoom::NameFields[i];
  return names;
}

int GuestNameIndex(const QStringList& names, const QString& guestName) {
  const int i = names.indexOf(guestName);
  return i < 0 ? 0 : i;
}

Money PaymentOf(Money roomTotal) { return roomTotal > Money() ? -roomTotal : roomTotal; }

// A payment typed as 50.00 becomes -50.00, and one already typed as -50.00 stays, so the sign is
// not turned twice. A charge keeps the sign it was typed with.
Money StoredAmount(Money typed, bool payment) { return payment && typed > Money() ? -typed : typed; }

QDate ChargeDateNotAfter(const QDate& picked, const QDate& today) { return picked > today ? today : picked; }

namespace {
TCharge ChargeAsStored(const TCharge& charge) {
  TCharge c = charge;
  auto cut = [](QString& text, const char* column) { text = ChargeTable().cutToColumn(QLatin1String(column), text); };
  cut(c.room_number, "room_number");
  cut(c.guest_name, "guest_name");
  cut(c.charge_name, "charge_name");
  cut(c.user_name, "user_name");
  return c;
}
// A charge name of blanks only is refused, while the guest's name only has to be non-empty.
bool ChargeToStore(const TCharge& charge) {
  return !charge.guest_name.isEmpty() && !charge.charge_name.trimmed().isEmpty();
}
}  // namespace

bool SaveCharge(DbConnection& db, const TCharge& charge) {
  if (!ChargeToStore(charge)) return false;
  const TCharge c = ChargeAsStored(charge);
  DbQuery q(db);
  WriteCharge(q, c.charge_id == 0 ? 0 : 1, c);
  return true;
}

// The two writers share the copy c, so each sets charge_id before it writes. A refused charge
// returns before doubt is touched.
std::optional<bool> StoreNewChargeOnce(DbConnection& db, const TCharge& charge, TStoreInDoubt& doubt,
                                       const std::function<void(const QString&)>& told) {
  if (!ChargeToStore(charge)) return std::nullopt;
  TCharge c = ChargeAsStored(charge);
  return doubt.StoreOnce(
      db, RowLook(ChargeTable().table, QStringLiteral("charge_id")),
      [&](const QVariant& id) {
        c.charge_id = id.toInt();
        return WriteRecordOver(db, ChargeTable(), c, QStringLiteral("charge_id"), id);
      },
      [&](QVariant& made) {
        c.charge_id = 0;
        DbQuery q(db);
        try {
          WriteCharge(q, 0, c);
        } catch (const DbError&) {
          // The key is read from the failed query before the rethrow, so that the caller of this
          // writer gets it along with the error.
          made = q.lastInsertId();
          throw;
        }
      },
      told);
}

// With oneRoom the caller must bind :room_number. charge_id comes last in the order, so charges of
// one room and day keep a fixed sequence.
QString ChargesListSql(bool oneRoom) {
  return QStringLiteral("SELECT * FROM charges") +
         (oneRoom ? QStringLiteral(" WHERE room_number = :room_number") : QString()) + QStringLiteral(" ORDER BY ") +
         SqlRoomOrder + QStringLiteral(", charge_date, charge_id;");
}

std::optional<Money> ChargesTotal(DbConnection& db, const QString& roomNumber) {
  DbQuery q = ChargesTotalQuery(db, roomNumber);
  q.open();
  return ChargesTotalOf(q);
}

DbQuery ChargesTotalQuery(DbConnection& db, const QString& roomNumber) {
  DbQuery q(db, QStringLiteral("SELECT SUM( ammount ) AS charges_summ FROM charges") +
                    (roomNumber.isEmpty() ? QString() : QStringLiteral(" WHERE room_number = :room_number")));
  if (!roomNumber.isEmpty()) q.setText(QStringLiteral("room_number"), roomNumber);
  return q;
}

std::optional<Money> ChargesTotalOf(const DbQuery& read) {
  if (read.isEmpty() || read.isNull(QStringLiteral("charges_summ"))) return std::nullopt;
  return read.asMoney(QStringLiteral("charges_summ"));
}

void DeleteCharge(DbConnection& db, int chargeId) {
  DbQuery q(db, QStringLiteral("DELETE FROM charges WHERE charge_id = :charge_id"));
  q.setInt(QStringLiteral("charge_id"), chargeId);
  q.execute();
}

void DeleteRoomCharges(DbConnection& db, const QString& roomNumber) {
  DbQuery q(db, QStringLiteral("DELETE FROM charges WHERE room_number = :room_number;"));
  q.setText(QStringLiteral("room_number"), roomNumber);
  q.execute();
}
