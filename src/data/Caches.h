#pragma once
// Program-wide lookup caches that many windows read instead of querying each time: countries,
// room types, the rooms of one type, the occupied rooms and the official beds of the rooms.
// Each loader rebuilds its cache from scratch on the dataset it is given (the data module's
// shared datasets in the program) and leaves that dataset closed; nothing keeps a cache current
// between calls.
//
// The fixed tables have caps (20 room types, 200 rooms). A database over a cap gets one clear
// message and the rows that fit; nothing past the table is ever touched.

#include "common/RoomTypeRecord.h"
#include "common/OneBased.h"
#include "platform/db/DbQuery.h"

#include <QString>
#include <QStringList>

inline constexpr int MaxRoomTypes = 20;
inline constexpr int MaxRoomBeds = 200;
inline constexpr int RoomBedsNumberChars = 16;

struct TRoomBeds {
  QString RoomNumber;  // ≤ 16 bytes; empty after the last entry filled
  int Beds = 0;
  bool operator==(const TRoomBeds&) const = default;
};

extern QStringList CountryList;
// Entries 1 .. RoomTypeCount in use, ordered by rank, then short name. Entries past the count
// keep what an earlier load left there and are not read.
extern OneBased<TRoomType, MaxRoomTypes> RoomTypes;
extern int RoomTypeCount;
extern QStringList RoomsOfType;
extern QStringList CheckedInRooms;
extern OneBased<TRoomBeds, MaxRoomBeds> RoomBeds;

// The statements of the datasets the loaders read.
extern const QString CountriesSql;
extern const QString RoomTypesSql;

// Every row of countries, in the table's order.
void LoadCountries(DbQuery& tblCountries);
// Every room type by rank, then short name; at most MaxRoomTypes.
void LoadRoomTypes(DbQuery& qryRoomsTypes);
// The entry (1 .. RoomTypeCount) of a room type id in RoomTypes; 0 when it is not there.
// Rows of other queries meet the cache through this, never by position.
int RoomTypeIndex(int roomTypeId);
// qryRooms lists every room in number order (RoomsListSql).
void ListRoomsOfType(DbQuery& qryRooms, int roomTypeId);
// Rooms with a guest in house (name_1 not empty), of one type or of every type (-1); the room
// numbers cut to 16 bytes.
void ListCheckedInRooms(DbQuery& qryRooms, int roomTypeId);
// Beds of hotel 1 or 2 (3: both). Official: the sum of the official beds, with each room listed
// in RoomBeds; otherwise single beds once and double beds twice, RoomBeds left empty.
int CountBeds(DbQuery& qryRooms, int hotel, bool official);
// Empties the string lists (the main window's close).
void ClearCacheLists();
