/*
 * Fills the program-wide lists and tables of countries, room types, rooms and beds from query
 * objects that the callers hand in. Each loader empties its own global or resets its count, walks
 * the query from the first row to the end and closes it, so a second call replaces the earlier
 * result. The room functions set no SQL and share one walk, so their query must arrive with its
 * statement set. The two fixed-size tables are filled from index 1, and rows beyond their size are
 * reported in a message.
 */
#include "data/Caches.h"

#include "common/Utf8.h"
#include "platform/ui/Dialogs.h"

QStringList CountryList;
OneBased<TRoomType, MaxRoomTypes> RoomTypes;
int RoomTypeCount = 0;
QStringList RoomsOfType;
QStringList CheckedInRooms;
OneBased<TRoomBeds, MaxRoomBeds> RoomBeds;

const QString CountriesSql = QStringLiteral("SELECT * FROM countries");
// By the columns rank and short_name (the room-type lists of every window rely on this order).
const QString RoomTypesSql = QStringLiteral("SELECT * FROM room_types ORDER BY `rank`, short_name, room_type_id");

void LoadCountries(DbQuery& tblCountries) {
  CountryList.clear();
  // A statement the caller has already set is kept; it must return a column named country.
  if (tblCountries.sql().isEmpty()) tblCountries.setSql(CountriesSql);
  tblCountries.open();
  for (tblCountries.first(); !tblCountries.eof(); tblCountries.next())
    CountryList << tblCountries.asText(QStringLiteral("country"));
  tblCountries.close();
}

void LoadRoomTypes(DbQuery& qryRoomsTypes) {
  // Only the count is reset. After a reload with fewer types the old entries stay in the array, so
  // readers must stop at RoomTypeCount.
  RoomTypeCount = 0;
  qryRoomsTypes.setSql(RoomTypesSql);
  qryRoomsTypes.open();
  // Taken before the loop, which stops at MaxRoomTypes and so could not tell how many types exist.
  const int rows = qryRoomsTypes.recordCount();
  for (qryRoomsTypes.first(); !qryRoomsTypes.eof() && RoomTypeCount < MaxRoomTypes; qryRoomsTypes.next()) {
    TRoomType& t = RoomTypes[++RoomTypeCount];
    t.room_type_id = int(qryRoomsTypes.asInt(QStringLiteral("room_type_id")));
    t.room_type_name = CutToChars(qryRoomsTypes.asText(QStringLiteral("room_type_name")), 80);
    t.short_name = CutToChars(qryRoomsTypes.asText(QStringLiteral("short_name")), 12);
    t.rank = int(qryRoomsTypes.asInt(QStringLiteral("rank")));
    t.pax = int(qryRoomsTypes.asInt(QStringLiteral("pax")));
    t.inf = int(qryRoomsTypes.asInt(QStringLiteral("inf")));
    t.num_of_rooms = int(qryRoomsTypes.asInt(QStringLiteral("num_of_rooms")));
    t.color_font = int(qryRoomsTypes.asInt(QStringLiteral("color_font")));
    t.color_background = int(qryRoomsTypes.asInt(QStringLiteral("color_background")));
  }
  qryRoomsTypes.close();
  if (rows > MaxRoomTypes)
    ShowMessage(QStringLiteral("Υπάρχουν %1 τύποι δωματίων: το πρόγραμμα χειρίζεται έως %2. "
                               "Φαίνονται μόνο οι πρώτοι %2 κατά σειρά.")
                    .arg(rows)
                    .arg(MaxRoomTypes));
}

int RoomTypeIndex(int roomTypeId) {
  for (int i = 1; i <= RoomTypeCount; ++i)
    if (RoomTypes[i].room_type_id == roomTypeId) return i;
  // Entries start at 1, so 0 can stand for an unknown id.
  return 0;
}

namespace {
// Walks qryRooms (every room in number order) and leaves it closed.
template <typename F>
void ForEachRoom(DbQuery& qryRooms, F&& f) {
  qryRooms.open();
  for (qryRooms.first(); !qryRooms.eof(); qryRooms.next()) f();
  qryRooms.close();
}
}  // namespace

void ListRoomsOfType(DbQuery& qryRooms, int roomTypeId) {
  RoomsOfType.clear();
  ForEachRoom(qryRooms, [&] {
    if (qryRooms.asInt(QStringLiteral("room_type_id")) == roomTypeId)
      RoomsOfType << qryRooms.asText(QStringLiteral("room_number"));
  });
}

void ListCheckedInRooms(DbQuery& qryRooms, int roomTypeId) {
  CheckedInRooms.clear();
  ForEachRoom(qryRooms, [&] {
    // A room without a name_1 counts as not occupied. The return skips this room only; the walk
    // goes on.
    if (qryRooms.asText(QStringLiteral("name_1")).isEmpty()) return;
    // The type -1 lists the occupied rooms of every type.
    if (roomTypeId != -1 && qryRooms.asInt(QStringLiteral("room_type_id")) != roomTypeId) return;
    CheckedInRooms << CutToChars(qryRooms.asText(QStringLiteral("room_number")), RoomBedsNumberChars);
  });
}

int CountBeds(DbQuery& qryRooms, int hotel, bool official) {
  // Emptied in both modes, but filled only when official is true.
  RoomBeds.fill(TRoomBeds{});
  int total = 0;
  int entry = 0;
  bool full = false;
  ForEachRoom(qryRooms, [&] {
    // Hotel 3 matches every room, whatever its hotel_id.
    if (hotel != 3 && qryRooms.asInt(QStringLiteral("hotel_id")) != hotel) return;
    if (!official) {
      // A double bed counts as two: 2 single and 1 double give 4.
      total += int(qryRooms.asInt(QStringLiteral("single_beds")) + 2 * qryRooms.asInt(QStringLiteral("double_beds")));
      return;
    }
    const int beds = int(qryRooms.asInt(QStringLiteral("beds_officialy")));
    // Added before the check for a full table, so the total also includes rooms that get no entry.
    total += beds;
    if (entry == MaxRoomBeds) {
      full = true;
      return;
    }
    RoomBeds[++entry] = {CutToChars(qryRooms.asText(QStringLiteral("room_number")), RoomBedsNumberChars), beds};
  });
  if (full)
    ShowMessage(QStringLiteral("Υπάρχουν περισσότερα από %1 δωμάτια: ο πίνακας κλινών δείχνει μόνο "
                               "τα πρώτα %1, το σύνολο των κλινών τα μετρά όλα.")
                    .arg(MaxRoomBeds));
  return total;
}

void ClearCacheLists() {
  // RoomTypes, its count and RoomBeds keep their contents.
  CountryList.clear();
  RoomsOfType.clear();
  CheckedInRooms.clear();
}
