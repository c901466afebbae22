// Lookup caches and room lists on the shared datasets, with the caps of the fixed tables.
#include "data/Caches.h"
#include "data/RecordIO.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

// Fills the room type, room, bed and country caches from a test database and checks their order,
// their counts and what happens when a fixed table is full. The loaders write to global tables and
// lists that the tests then read directly; the room types and the beds are numbered from 1. One
// query on the room list, made anew for each test, serves the room and bed functions in turn, and
// each test adds its own rows before calling them.
class Caches : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    rooms = std::make_unique<DbQuery>(*db, RoomsListSql);
  }
  // A room without a guest name counts as not checked in, which is what the empty default is for.
  void addRoom(const QString& number, int type, int hotel, int official, int single, int dbl,
               const QString& guest = {}) {
    exec(QStringLiteral("INSERT INTO rooms (room_number, room_type_id, hotel_id, beds_officialy, single_beds, "
                        "double_beds, name_1) VALUES ('%1', %2, %3, %4, %5, %6, '%7')")
             .arg(number)
             .arg(type)
             .arg(hotel)
             .arg(official)
             .arg(single)
             .arg(dbl)
             .arg(guest));
  }
  std::unique_ptr<DbQuery> rooms;
};

TEST_F(Caches, RoomTypesComeByRankThenShortName) {
  // Ids, ranks and names are deliberately out of step: rank 1 holds DBL and DBL-S, so the short
  // name decides and ids 3, 2, 4, 1 are expected.
  exec(
      "INSERT INTO room_types (room_type_id, `rank`, room_type_name, short_name, pax) VALUES "
      "(1, 3, 'Σουίτα', 'SU', 4), (2, 1, 'Δίκλινο θέα', 'DBL-S', 2), (3, 1, 'Δίκλινο', 'DBL', 2), (4, 2, 'Τρίκλινο', "
      "'TRP', 3)");
  DbQuery q(*db);
  LoadRoomTypes(q);
  ASSERT_EQ(RoomTypeCount, 4);
  EXPECT_EQ(RoomTypes[1].room_type_id, 3);
  EXPECT_EQ(RoomTypes[2].room_type_id, 2);
  EXPECT_EQ(RoomTypes[3].room_type_id, 4);
  EXPECT_EQ(RoomTypes[4].room_type_name, "Σουίτα");
  EXPECT_EQ(RoomTypes[4].pax, 4);
  EXPECT_FALSE(q.isOpen());
  // Rows of other queries meet the cache by id, whatever the order.
  EXPECT_EQ(RoomTypeIndex(1), 4);
  // Entries start at 1, which leaves 0 free to mean an unknown id.
  EXPECT_EQ(RoomTypeIndex(99), 0);

  exec("DELETE FROM room_types WHERE room_type_id = 1");
  LoadRoomTypes(q);
  EXPECT_EQ(RoomTypeCount, 3);
  EXPECT_EQ(RoomTypeIndex(1), 0);  // the stale entry past the count is not read
}

TEST_F(Caches, MoreRoomTypesThanTheTableHoldsGiveAMessageNotACrash) {
  for (int i = 1; i <= MaxRoomTypes + 2; ++i)
    exec(QStringLiteral("INSERT INTO room_types (`rank`, short_name) VALUES (%1, 'T%1')").arg(i));
  DbQuery q(*db);
  LoadRoomTypes(q);
  EXPECT_EQ(RoomTypeCount, MaxRoomTypes);
  // The table holds 20 types, so of the 22 inserted, ranks 21 and 22 are left out; the message
  // still gives the full 22.
  EXPECT_EQ(RoomTypes[MaxRoomTypes].short_name, "T20");
  ASSERT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_TRUE(ScriptedDialogs::instance().messages[0].contains("22 τύποι δωματίων"));
}

TEST_F(Caches, RoomListsByTypeAndOccupancy) {
  addRoom("101", 1, 1, 2, 2, 0, "Νικολάου");
  addRoom("12", 2, 1, 3, 1, 1);
  addRoom("9", 1, 2, 2, 0, 1, "Smith");
  addRoom("102", 1, 2, 2, 2, 0);
  ListRoomsOfType(*rooms, 1);
  // Room numbers sort by value: as text, "9" would come after "101" and "102".
  EXPECT_EQ(RoomsOfType, QStringList({"9", "101", "102"}));
  ListCheckedInRooms(*rooms, -1);
  EXPECT_EQ(CheckedInRooms, QStringList({"9", "101"}));
  // The argument is a room type, with -1 for all types. Type 2 has only room 12, which has no
  // guest, so the list is empty although room 9 of hotel 2 is occupied.
  ListCheckedInRooms(*rooms, 2);
  EXPECT_TRUE(CheckedInRooms.isEmpty());
  EXPECT_FALSE(rooms->isOpen());
}

TEST_F(Caches, BedsOfOneOrBothHotels) {
  addRoom("101", 1, 1, 2, 2, 0);
  addRoom("12", 2, 1, 3, 1, 1);
  addRoom("9", 1, 2, 4, 0, 2);
  // 3 stands for both hotels together; with false only the sum is returned and the bed table stays
  // empty.
  EXPECT_EQ(CountBeds(*rooms, 3, false), 2 + 3 + 4);
  EXPECT_EQ(RoomBeds[1], TRoomBeds{});
  EXPECT_EQ(CountBeds(*rooms, 1, true), 5);
  EXPECT_EQ(RoomBeds[1], (TRoomBeds{"12", 3}));
  EXPECT_EQ(RoomBeds[2], (TRoomBeds{"101", 2}));
  EXPECT_EQ(RoomBeds[3], TRoomBeds{});
}

TEST_F(Caches, MoreRoomsThanTheBedTableHoldsStillCountEveryBed) {
  QStringList values;
  for (int i = 1; i <= MaxRoomBeds + 1; ++i) values << QStringLiteral("('%1', 1, 1, 2)").arg(i);
  exec("INSERT INTO rooms (room_number, room_type_id, hotel_id, beds_officialy) VALUES " + values.join(','));
  // With 201 rooms of 2 beds the sum is 402, although the table ends at room 200 and a single
  // message is given.
  EXPECT_EQ(CountBeds(*rooms, 1, true), 2 * (MaxRoomBeds + 1));
  EXPECT_EQ(RoomBeds[MaxRoomBeds].RoomNumber, "200");
  EXPECT_EQ(ScriptedDialogs::instance().messages.size(), 1);
}

TEST_F(Caches, CountriesInTheTablesOrder) {
  exec("INSERT INTO countries (country, code) VALUES ('Ατλαντίδα', 'AT1')");
  DbQuery count(*db, "SELECT COUNT(*) AS n FROM countries");
  count.open();
  DbQuery q(*db);
  // An old entry is put in first to show that loading replaces the list and does not add to it.
  CountryList = QStringList{"παλιά"};
  LoadCountries(q);
  EXPECT_EQ(CountryList.size(), count.asInt("n"));
  EXPECT_EQ(CountryList.last(), "Ατλαντίδα");
  EXPECT_FALSE(CountryList.contains("παλιά"));
}
