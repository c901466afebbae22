#pragma once
// How many rooms of each room type are free for a period (the free-rooms search): every room
// type in the order of the room-type lists, each with the count of its rooms that the free-room
// search finds for the period.

#include "platform/db/DbConnection.h"
#include "kit/TextGridModel.h"
#include "platform/core/Clock.h"

#include <QDate>
#include <QList>
#include <QString>

struct TFreeRoomsOfType {
  int RoomTypeId = 0;
  QString Name;
  int Free = 0;
};

// from: the first day, to: the day of leaving; today: the first day whose late check-outs count.
QList<TFreeRoomsOfType> CountFreeRoomsOfTypes(DbConnection& db, const QDate& from, const QDate& to,
                                              const QDate& today = Today());

// The grid's cell: the count padded on the left to ten characters; empty for no free room.
QString FreeRoomsCell(int n);

// The room types of the search in the lists' order, each with a free count of 0 (the grid's
// rows before a search).
QList<TFreeRoomsOfType> RoomTypesToSearch(DbConnection& db);

// The grid: a row per type, its name and its free rooms (FreeRoomsCell, right-aligned).
TGridCells FreeRoomsCells(const QList<TFreeRoomsOfType>& rows);
