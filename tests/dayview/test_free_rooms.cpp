// Free rooms of a type for a period: stays hold their nights (arrival up to, not including,
// departure), room moves hold the first room before the move day and the second from it, and
// late check-outs keep the lent room when the whole-day parameter is set.
#include "DayFixture.h"
#include "platform/core/Clock.h"

#include "data/FreeRooms.h"
#include "common/ParamsGeneral.h"

#include <QHash>
#include <QStringList>

namespace {
const QStringList AllOfType1 = {"99", "101", "102", "103", "105"};

QStringList Without(QStringList rooms, const QStringList& taken) {
  for (const QString& r : taken) rooms.removeAll(r);
  return rooms;
}
}  // namespace

class FreeRoomSearch : public DayFixture {
protected:
  void TearDown() override {
    LateCheckOutFullDay = false;
    DayFixture::TearDown();
  }
};

TEST_F(FreeRoomSearch, TableOfCases) {
  struct Case {
    const char* what;
    QList<Booking> bookings;
    int from, to;
    QStringList taken;  // rooms of type 1 that are not free
  };
  const Booking stay{.number = "S", .room = "101", .arrival = 10, .departure = 15};
  // 102 from day 10, moved to 103 on day 12, leaves on day 15.
  const Booking move{.number = "M", .room = "102", .arrival = 10, .departure = 15, .moveDay = 12, .moveRoom = "103"};
  // First room of the other type, moved into 105 on day 12.
  const Booking moveIn{.number = "I", .room = "201", .arrival = 10, .departure = 15, .moveDay = 12, .moveRoom = "105"};
  auto withStatus = [&](int status) {
    Booking b = stay;
    b.status = status;
    return b;
  };
  const QList<Case> cases = {
      {"arrives on the last day", {stay}, 5, 10, {}},
      {"leaves on the first day", {stay}, 15, 20, {}},
      {"inside the stay", {stay}, 11, 12, {"101"}},
      {"overlaps the departure", {stay}, 14, 18, {"101"}},
      {"overlaps the arrival", {stay}, 8, 11, {"101"}},
      {"covers the stay", {stay}, 5, 20, {"101"}},
      {"one day inside", {stay}, 12, 12, {"101"}},
      {"one day on the departure", {stay}, 15, 15, {"101"}},
      {"one day before the arrival", {stay}, 9, 9, {}},
      {"unallocated holds nothing", {withStatus(1)}, 11, 12, {}},
      {"checked in holds", {withStatus(2)}, 11, 12, {"101"}},
      {"checked out holds nothing", {withStatus(3)}, 11, 12, {}},
      {"cancelled holds nothing", {withStatus(4)}, 11, 12, {}},
      {"no-show holds nothing", {withStatus(5)}, 11, 12, {}},
      {"unconfirmed holds", {withStatus(6)}, 11, 12, {"101"}},
      {"after the move: second room", {move}, 12, 14, {"103"}},
      {"before the move: first room", {move}, 10, 12, {"102"}},
      {"across the move: both", {move}, 11, 13, {"102", "103"}},
      {"moved in from another type, after the move", {moveIn}, 13, 14, {"105"}},
      {"moved in from another type, before the move", {moveIn}, 10, 12, {}},
      {"two stays back to back",
       {stay, Booking{.number = "T", .room = "101", .arrival = 15, .departure = 18}},
       15,
       16,
       {"101"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM bookings");
    for (const Booking& b : c.bookings) add(b);
    EXPECT_EQ(SearchFreeRooms(*db, 1, Day(c.from), Day(c.to), Day(0)), Without(AllOfType1, c.taken));
  }
}

TEST_F(FreeRoomSearch, LateCheckoutKeepsTheLentRoomOnItsDayOnlyWithTheParameter) {
  const int today = 20;
  addLateCheckout(today, "101", "105", false);
  addLateCheckout(today - 1, "102", "103", false);  // before today: never read

  LateCheckOutFullDay = false;
  EXPECT_EQ(SearchFreeRooms(*db, 1, Day(today), Day(today + 3), Day(today)), AllOfType1);

  LateCheckOutFullDay = true;
  // A stay that arrives on the late check-out's day does not get the lent room.
  EXPECT_EQ(SearchFreeRooms(*db, 1, Day(today), Day(today + 3), Day(today)), Without(AllOfType1, {"105"}));
  EXPECT_EQ(SearchFreeRooms(*db, 1, Day(today + 1), Day(today + 3), Day(today)), AllOfType1);
  EXPECT_EQ(SearchFreeRooms(*db, 1, Day(today - 2), Day(today), Day(today)), AllOfType1);
}

// The room check of every booking write counts a late check-out exactly as the search does.
TEST_F(FreeRoomSearch, TheRoomCheckOfABookingWriteCountsLateCheckoutsAsTheSearchDoes) {
  // Late check-outs count from today's date on, so the days here are counted from it.
  const int today = int(Day(0).daysTo(Today()));
  addLateCheckout(today, "101", "105", false);
  addLateCheckout(today + 2, "102", "103", false);
  addLateCheckout(today - 1, "102", "99", false);  // before today: never counts
  struct Case {
    int from, to;      // from today
    QStringList kept;  // with the whole-day parameter
  };
  const Case cases[] = {
      {0, 1, {"105"}}, {-1, 0, {}}, {1, 2, {}}, {-3, 5, {"103", "105"}}, {2, 2, {}}, {2, 3, {"103"}},
  };
  const QHash<QString, int> dayOf = {{"105", today}, {"103", today + 2}};
  for (const bool fullDay : {false, true}) {
    LateCheckOutFullDay = fullDay;
    for (const Case& c : cases) {
      const QDate from = Day(today + c.from), to = Day(today + c.to);
      SCOPED_TRACE(QStringLiteral("%1 from %2 to %3").arg(fullDay).arg(c.from).arg(c.to).toStdString());
      const QStringList kept = fullDay ? c.kept : QStringList();
      EXPECT_EQ(SearchFreeRooms(*db, 1, from, to, Today()), Without(AllOfType1, kept));
      for (const QString& room : {QStringLiteral("99"), QStringLiteral("103"), QStringLiteral("105")}) {
        QString refusal;
        try {
          ClaimRooms(*db, {TRoomNights{room, from, to}}, {});
        } catch (const RoomTakenError& e) {
          refusal = e.text();
        }
        EXPECT_EQ(refusal.isEmpty(), !kept.contains(room)) << room.toStdString();
        if (!refusal.isEmpty()) EXPECT_EQ(refusal, RoomKeptMessage({room, from, to}, Day(dayOf.value(room))));
      }
    }
  }
}

TEST_F(FreeRoomSearch, FindFreeRoomsFillsTheSharedListAndIsRoomAvailableReadsIt) {
  add({.number = "S", .room = "101", .arrival = 10, .departure = 15});
  FindFreeRooms(*db, 2, Day(11), Day(12));
  EXPECT_EQ(FreeRooms, QStringList({"201", "202"}));

  EXPECT_TRUE(IsRoomAvailable(*db, 1, "99", Day(11), Day(12)));
  EXPECT_EQ(FreeRooms, Without(AllOfType1, {"101"}));
  EXPECT_FALSE(IsRoomAvailable(*db, 1, "101", Day(11), Day(12)));  // booked
  EXPECT_FALSE(IsRoomAvailable(*db, 1, "104", Day(11), Day(12)));  // not for sale
  EXPECT_FALSE(IsRoomAvailable(*db, 1, "201", Day(11), Day(12)));  // other type
}

TEST_F(FreeRoomSearch, IsRoomFreeLooksAtTheBookedRoomOnly) {
  add({.number = "S", .room = "101", .arrival = 10, .departure = 15});
  add({.number = "C", .status = 4, .room = "102", .arrival = 10, .departure = 15});
  add({.number = "M", .room = "103", .arrival = 20, .departure = 25, .moveDay = 22, .moveRoom = "105"});
  struct Case {
    QString room;
    int from, to;
    bool free;
  } const cases[] = {
      {"101", 15, 18, true},
      {"101", 14, 18, false},
      {"101", 8, 10, true},
      {"101", 8, 11, false},
      {"101", 11, 12, false},
      {"102", 11, 12, true},
      // Room moves are not looked at: the second room of a move reads free.
      {"103", 23, 24, false},
      {"105", 23, 24, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room.toStdString() + " " + std::to_string(c.from) + "-" + std::to_string(c.to));
    EXPECT_EQ(IsRoomFree(*db, c.room, Day(c.from), Day(c.to)), c.free);
  }
}
