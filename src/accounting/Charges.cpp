#include "accounting/Charges.h"

#include "common/SqlConstants.h"
#include "common/Utf8.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "platform/db/DbQuery.h"

QStringList RoomGuestNames(const TRoom& room) {
  QStringList names{room.name_1};
  for (int i = 1; i < RoomPersonCount; ++i)
    if (!(room.*TRoom::NameFields[i]).isEmpty()) names << room.*TRoom::NameFields[i];
  return names;
}

int GuestNameIndex(const QStringList& names, const QString& guestName) {
  const int i = names.indexOf(guestName);
  return i < 0 ? 0 : i;
}

Money PaymentOf(Money roomTotal) { return roomTotal > Money() ? -roomTotal : roomTotal; }

Money StoredAmount(Money typed, bool payment) { return payment && typed > Money() ? -typed : typed; }

QDate ChargeDateNotAfter(const QDate& picked, const QDate& today) { return picked > today ? today : picked; }

bool SaveCharge(DbConnection& db, const TCharge& charge, TStoreInDoubt* doubt) {
  if (charge.guest_name.isEmpty() || charge.charge_name.trimmed().isEmpty()) return false;
  TCharge c = charge;
  auto cut = [](QString& text, const char* column) { text = ChargeTable().cutToColumn(QLatin1String(column), text); };
  cut(c.room_number, "room_number");
  cut(c.guest_name, "guest_name");
  cut(c.charge_name, "charge_name");
  cut(c.user_name, "user_name");
  DbQuery q(db);
  try {
    WriteCharge(q, c.charge_id == 0 ? 0 : 1, c);
  } catch (const DbError& e) {
    // An update asked again writes the same values; only a new row may be stored twice.
    if (doubt && c.charge_id == 0) doubt->Keep(e, q.lastInsertId());
    throw;
  }
  return true;
}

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
