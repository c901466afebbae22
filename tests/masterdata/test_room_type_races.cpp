// A room type deleted at the instant another workstation stores a room of that type, round after
// round: either the type goes and the room is refused, naming the type, or the room is stored
// and the delete is refused, naming the room. Never both: no room may name a type that is gone.
#include "masterdata/RoomTypes.h"
#include "masterdata/Rooms.h"
#include "platform/db/DbQuery.h"
#include "support/Race.h"
#include "support/TestDb.h"

#include <functional>

namespace {

constexpr int Rounds = 60;

// Each round deletes a type of its own.
int RoundType(int round) { return 100 + round; }
QString RoundTypeName(int round) { return QStringLiteral("Τύπος %1").arg(round); }
QString RoundRoom(int round) { return QStringLiteral("R%1").arg(round); }

// What a room save ended with, as the race keeps it: empty when stored.
QString SaveOutcome(const TRoomWriteResult& w) {
  switch (w.outcome) {
    case TRoomWrite::Done: return {};
    case TRoomWrite::NoType: return QStringLiteral("no type");
    case TRoomWrite::Failed: return DbFailureText(QStringLiteral("failed: "), *w.error);
    default: return QStringLiteral("outcome %1").arg(int(w.outcome));
  }
}

class RoomTypeRaces : public DbTest {
protected:
  // Type 1, and for each round a type of its own with a rates row and no room.
  void types() {
    exec("DELETE FROM rooms");
    exec("DELETE FROM room_types");
    exec("DELETE FROM rates");
    exec("INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES (1, 'Δίκλινο', 'DBL')");
    for (int round = 0; round < Rounds; ++round) {
      exec(QStringLiteral("INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES (%1, '%2', 'T')")
               .arg(RoundType(round))
               .arg(RoundTypeName(round)));
      exec(QStringLiteral("INSERT INTO rates (rates_set_id, rates_set_name, room_type_id) VALUES (1, 'Α', %1)")
               .arg(RoundType(round)));
    }
  }
  qint64 scalar(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(0, 0).toLongLong();
  }
};

TEST_F(RoomTypeRaces, ADeleteAndARoomSaveOfTheTypeNeverBothSucceed) {
  const struct {
    const char* what;
    std::function<void()> prepare;                             // before the rounds
    std::function<TRoomWriteResult(DbConnection&, int)> save;  // gives room RoundRoom the round's type
  } cases[] = {
      {"a new room", [] {},
       [](DbConnection& c, int round) {
         TRoom room = NewRoomRecord();
         room.room_number = RoundRoom(round);
         room.room_type_id = RoundType(round);
         return InsertRoom(c, room);
       }},
      {"a room given the type",
       [this] {
         for (int round = 0; round < Rounds; ++round)
           exec(QStringLiteral("INSERT INTO rooms (room_number, room_type_id) VALUES ('%1', 1)").arg(RoundRoom(round)));
       },
       [](DbConnection& c, int round) {
         TRoom asRead = NewRoomRecord();
         asRead.room_number = RoundRoom(round);
         asRead.room_type_id = 1;
         TRoom changed = asRead;
         changed.room_type_id = RoundType(round);
         return ModifyRoom(c, asRead, changed);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    types();
    c.prepare();
    const auto erase = [](DbConnection& desk, int round) { return DeleteRoomType(desk, RoundType(round)); };
    const auto save = [&c](DbConnection& desk, int round) { return SaveOutcome(c.save(desk, round)); };
    const TRaceResult r = Race(settings(), Rounds, erase, save);
    for (int round = 0; round < Rounds; ++round) {
      const QString& deleted = r.first[round];
      const QString& saved = r.second[round];
      const bool typeThere =
          scalar(QStringLiteral("SELECT COUNT(*) FROM room_types WHERE room_type_id = %1").arg(RoundType(round))) == 1;
      const bool roomHasIt = scalar(QStringLiteral("SELECT COUNT(*) FROM rooms WHERE room_number = '%1' AND "
                                                   "room_type_id = %2")
                                        .arg(RoundRoom(round))
                                        .arg(RoundType(round))) == 1;
      if (deleted.isEmpty()) {
        EXPECT_EQ(saved, "no type") << "round " << round;
        EXPECT_FALSE(typeThere) << "round " << round;
        EXPECT_FALSE(roomHasIt) << "round " << round;
      } else {
        EXPECT_EQ(deleted, RoomTypeInUseMessage({RoundRoom(round)})) << "round " << round;
        EXPECT_EQ(saved, "") << "round " << round;
        EXPECT_TRUE(typeThere) << "round " << round;
        EXPECT_TRUE(roomHasIt) << "round " << round;
      }
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM rooms LEFT JOIN room_types USING (room_type_id) "
                     "WHERE room_types.room_type_id IS NULL"),
              0);
  }
}

}  // namespace
