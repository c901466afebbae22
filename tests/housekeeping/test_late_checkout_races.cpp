// Two workstations storing late check-outs of one day at the same instant, round after round:
// a departing room gets one late check-out a day, and a room is lent for one afternoon to one
// departing guest only; late check-outs of other rooms the same day are all stored.
#include "housekeeping/LateCheckouts.h"
#include "data/FreeRooms.h"
#include "platform/db/DbQuery.h"
#include "support/Race.h"
#include "support/TestDb.h"

#include <optional>

namespace {

constexpr int Rounds = 60;

// Each round has a day of its own.
QDate RoundDay(int round) { return QDate(2027, 5, 1).addDays(round); }

struct TRooms {
  const char* departing;
  const char* lent;
};

TStation Store(TRooms rooms) {
  return [rooms](DbConnection& c, int round) {
    TLateCheckout r;
    r.departure = RoundDay(round);
    r.departure_room = QString::fromUtf8(rooms.departing);
    r.latecheckout_room = QString::fromUtf8(rooms.lent);
    SaveLateCheckout(c, r);
    return QString();
  };
}

class LateCheckoutRaces : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    exec(
        "INSERT INTO room_types (room_type_id, `rank`, room_type_name, short_name) VALUES (1, 1, 'Δίκλινο', 'DBL');"
        "INSERT INTO rooms (room_number, room_type_id, available) VALUES "
        "('101', 1, 1), ('102', 1, 1), ('103', 1, 1)");
  }
  qint64 scalar(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(0, 0).toLongLong();
  }
};

TEST_F(LateCheckoutRaces, OneLateCheckoutPerDepartingRoomAndOneGuestPerLentRoom) {
  struct Case {
    const char* what;
    TRooms first, second;
    // The loser's refusal; none when both are to be stored.
    std::optional<TLateCheckoutRefusal> why;
    const char* room;
  };
  const Case cases[] = {
      {"one departing room, kept and moved to another",
       {"101", "101"},
       {"101", "103"},
       TLateCheckoutRefusal::DepartingRoomHasOne,
       "101"},
      {"one room lent to two departing guests",
       {"101", "103"},
       {"102", "103"},
       TLateCheckoutRefusal::RoomNotFree,
       "103"},
      {"a guest keeps the room another is lent",
       {"101", "101"},
       {"102", "101"},
       TLateCheckoutRefusal::RoomNotFree,
       "101"},
      {"two guests keep their own rooms", {"101", "101"}, {"102", "102"}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM late_checkout");
    const TRaceResult r = Race(settings(), Rounds, Store(c.first), Store(c.second));
    ASSERT_EQ(r.first.size(), Rounds);
    ASSERT_EQ(r.second.size(), Rounds);
    for (int round = 0; round < Rounds; ++round) {
      const QString& a = r.first[round];
      const QString& b = r.second[round];
      const std::string both =
          "round " + std::to_string(round) + ": [" + a.toStdString() + "] [" + b.toStdString() + "]";
      if (!c.why) {
        EXPECT_TRUE(a.isEmpty() && b.isEmpty()) << both;
        continue;
      }
      ASSERT_TRUE(a.isEmpty() != b.isEmpty()) << both;
      EXPECT_EQ(a + b, LateCheckoutRefusedMessage(*c.why, c.room, RoundDay(round))) << both;
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM late_checkout"), c.why ? Rounds : 2 * Rounds);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM late_checkout x JOIN late_checkout y ON x.latecheckout_id < "
                     "y.latecheckout_id AND x.departure = y.departure AND ( x.departure_room = y.departure_room "
                     "OR x.latecheckout_room = y.latecheckout_room )"),
              0);
  }
}

}  // namespace
