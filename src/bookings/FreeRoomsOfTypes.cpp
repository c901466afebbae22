/*
 * Lists the room types, counts the free rooms of each for a stay, and turns the rows into grid
 * cells.
 */
#include "bookings/FreeRoomsOfTypes.h"

#include "data/Caches.h"
#include "data/FreeRooms.h"
#include "platform/db/DbQuery.h"

QList<TFreeRoomsOfType> CountFreeRoomsOfTypes(DbConnection& db, const QDate& from, const QDate& to,
                                              const QDate& today) {
  QList<TFreeRoomsOfType> rows = RoomTypesToSearch(db);
  // Runs one search per type, so the time grows with the number of types. RoomTypesToSearch alone
  // gives the same rows with Free at 0.
  for (TFreeRoomsOfType& row : rows) row.Free = int(SearchFreeRooms(db, row.RoomTypeId, from, to, today).size());
  return rows;
}

QList<TFreeRoomsOfType> RoomTypesToSearch(DbConnection& db) {
  QList<TFreeRoomsOfType> rows;
  DbQuery q(db, RoomTypesSql);
  q.open();
  for (q.first(); !q.eof(); q.next())
    rows << TFreeRoomsOfType{int(q.asInt(QStringLiteral("room_type_id"))), q.asText(QStringLiteral("room_type_name")),
                             0};
  return rows;
}

TGridCells FreeRoomsCells(const QList<TFreeRoomsOfType>& rows) {
  TGridCells cells;
  for (const TFreeRoomsOfType& r : rows) {
    TGridCell name, count;
    name.text = r.Name;
    count.text = FreeRoomsCell(r.Free);
    count.alignment = Qt::AlignRight | Qt::AlignVCenter;
    cells << TGridRow{name, count};
  }
  return cells;
}

// Pads to ten characters, so 7 becomes nine spaces and the digit; zero gives an empty cell.
QString FreeRoomsCell(int n) { return n > 0 ? QStringLiteral("%1").arg(n, 10) : QString(); }
