#include "masterdata/Rooms.h"

#include "data/Locks.h"
#include "data/RecordIO.h"
#include "common/CodeSets.h"
#include "common/ParamsHotel.h"
#include "common/Utf8.h"
#include "common/SqlConstants.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

#include <array>
#include <functional>

const QString RoomsEditSql = QStringLiteral("SELECT * FROM rooms;");
const QString RoomsInNumberOrderSql = QStringLiteral("SELECT * FROM rooms ORDER BY ") + SqlRoomOrder;

namespace {

// Rows that refer to the room as it is now, by table and column.
struct TRoomReference {
  const char* table;
  const char* column;
};
constexpr std::array<TRoomReference, 6> RoomReferences = {{
    {"bookings", "room_number"},
    {"bookings", "break_room_number"},
    {"charges", "room_number"},
    {"late_checkout", "departure_room"},
    {"late_checkout", "latecheckout_room"},
    {"cleaning", "room_number"},
}};

}  // namespace

QStringList RoomViewCaptions() {
  QStringList items;
  for (const auto& v : RoomViews) items << QString::fromUtf8(v.caption.data(), qsizetype(v.caption.size()));
  return items;
}

QString RoomViewLetter(int index) {
  if (index < 0 || index >= RoomViewCount) return {};
  return RoomViewCaptions().at(index).left(1);
}

QStringList HotelNameItems() { return {Hotel1Data[1], Hotel2Data[1]}; }

QString RoomNumberOfText(const QString& typed) { return CutToChars(typed.trimmed(), 16); }

TRoom NewRoomRecord() {
  TRoom room;  // no note, no guests, birthdays and wake-up call at day zero
  room.booking_id = -1;
  room.available = true;
  return room;
}

namespace {

// Reads the room type with a shared lock held until the commit: false when it is no longer
// there. The delete of a type locks its row for itself before it looks for rooms of the type
// (DeleteRoomType), so of a delete and a room save one waits for the other, in one order: the
// type first, the rooms after.
bool HoldRoomType(DbConnection& db, int roomTypeId) {
  DbQuery q(db, QStringLiteral("SELECT room_type_id FROM room_types WHERE room_type_id = :room_type_id "
                               "LOCK IN SHARE MODE"));
  q.setInt(QStringLiteral("room_type_id"), roomTypeId);
  q.open();
  return !q.isEmpty();
}

// A room's save in one transaction: the number checked, the type held (HoldRoomType), then
// write, which stores the room or says why not.
TRoomWriteResult SaveRoom(DbConnection& db, const TRoom& room, const std::function<TRoomWrite()>& write) {
  if (room.room_number.isEmpty()) return {TRoomWrite::NoNumber, std::nullopt};
  TRoomWrite outcome = TRoomWrite::Done;
  const std::optional<DbError> failed = TryWriteUnderLock(db, {TRecordLock::General()}, [&] {
    // The editors stand open under the general lock: it must still be this desk's.
    outcome = HoldRoomType(db, room.room_type_id) ? write() : TRoomWrite::NoType;  // NoType: nothing written
  });
  if (!failed) return {outcome, std::nullopt};
  // The only refusal the room itself is the cause of: its number is another room's key.
  if (failed->nativeCode() == QLatin1String("1062")) return {TRoomWrite::Duplicate, std::nullopt};
  return {TRoomWrite::Failed, failed};
}

}  // namespace

TRoomWriteResult InsertRoom(DbConnection& db, const TRoom& room) {
  return SaveRoom(db, room, [&] {
    DbQuery qrySaveRoom(db);
    WriteRoom(qrySaveRoom, 0, room, QString());
    return TRoomWrite::Done;
  });
}

TRoomWriteResult ModifyRoom(DbConnection& db, const TRoom& asRead, const TRoom& room) {
  const QString oldNumber = asRead.room_number;
  return SaveRoom(db, room, [&] {
    DbQuery follow(db);
    // An update of no row would pass for a change; the row is held until the commit.
    follow.setSql(QStringLiteral("SELECT room_number FROM rooms WHERE room_number = :Old_room_number FOR UPDATE"));
    follow.setText(QStringLiteral("Old_room_number"), oldNumber);
    follow.open();
    if (follow.isEmpty()) return TRoomWrite::Missing;  // nothing written
    WriteChangedColumns(db, RoomTable(), asRead, room);
    if (room.room_number != oldNumber) {
      follow.setText(QStringLiteral("room_number"), room.room_number);
      for (const TRoomReference& r : RoomReferences) {
        follow.setSql(QStringLiteral("UPDATE %1 SET %2 = :room_number WHERE %2 = :Old_room_number")
                          .arg(QLatin1String(r.table), QLatin1String(r.column)));
        follow.execute();
      }
    }
    return TRoomWrite::Done;
  });
}

QString RoomTypeGoneMessage(const QString& typeName) {
  const QString which =
      typeName.isEmpty() ? QStringLiteral("Ο τύπος δωματίου") : QStringLiteral("Ο τύπος δωματίου «%1»").arg(typeName);
  return which + QStringLiteral(
                     " δεν υπάρχει (διαγράφηκε στο μεταξύ).\n"
                     "Το δωμάτιο ΔΕΝ αποθηκεύτηκε: διαλέξτε άλλον τύπο δωματίου.");
}

QString RoomDeleteRefusal(DbConnection& db, const QString& roomNumber, const QDate& today) {
  DbQuery q(db, QStringLiteral("SELECT booking_id, name_1, name_2, name_3, name_4, name_5 FROM rooms "
                               "WHERE room_number = :room_number"));
  q.setText(QStringLiteral("room_number"), roomNumber);
  q.open();
  if (!q.isEmpty()) {
    bool guests = q.asInt(QStringLiteral("booking_id")) != -1;
    for (int i = 1; i <= RoomPersonCount; ++i) guests = guests || !q.asText(QStringLiteral("name_%1").arg(i)).isEmpty();
    if (guests) return QStringLiteral("Στο δωμάτιο διαμένουν πελάτες!\nΗ διαγραφή δωματίου ΔΕΝ έγινε.");
  }
  DbQuery b(db, QStringLiteral("SELECT COUNT(*) AS pending FROM bookings "
                               "WHERE ( room_number = :room_number OR break_room_number = :room_number ) "
                               "AND booking_status IN ") +
                    SqlRoomHoldingStatuses + QStringLiteral(" AND departure >= :today"));
  b.setText(QStringLiteral("room_number"), roomNumber);
  b.setDate(QStringLiteral("today"), today);
  b.open();
  const qint64 pending = b.asInt(QStringLiteral("pending"));
  if (pending > 0)
    return QStringLiteral(
               "Το δωμάτιο έχει κρατήσεις που δεν έχουν αναχωρήσει (%1)!\n"
               "Η διαγραφή δωματίου ΔΕΝ έγινε.")
        .arg(pending);
  return {};
}

void DeleteRoom(DbConnection& db, const QString& roomNumber) {
  DbQuery q(db, QStringLiteral("DELETE FROM rooms WHERE room_number = :Old_room_number"));
  q.setText(QStringLiteral("Old_room_number"), roomNumber);
  WriteUnderLock(db, {TRecordLock::General()}, [&] { q.execute(); });
}
