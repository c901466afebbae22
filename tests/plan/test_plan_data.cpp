// The plan's year: which stays become bars and how (room moves, unallocated rows, late
// check-outs, upgrades, requests), the rows and their order, the overlap check and the
// remembered first day.
#include "PlanFixture.h"

#include <algorithm>

#include "common/ParamsColors.h"
#include "common/ParamsHotel.h"
#include "plan/PlanData.h"
#include "platform/db/DbQuery.h"

namespace {
// Room and arrival must both match exactly, and the first match in plan.bars wins; null means no
// such bar. The pointer reaches into plan.bars, so it must not be kept after the plan is gone:
// where a plan is loaded inside an assertion, the result is only tested for null there.
const TPlanBar* FindBar(const TPlanData& plan, const QString& room, const QDate& arrival) {
  for (const TPlanBar& b : plan.bars)
    if (b.room_number == room && b.arrival == arrival) return &b;
  return nullptr;
}
// Keeps the order of plan.rooms, so comparing the result checks the sorting as well as the set of
// rooms.
QStringList RoomNumbers(const TPlanData& plan) {
  QStringList rooms;
  for (const TPlanRoom& r : plan.rooms) rooms << r.room_number;
  return rooms;
}
}  // namespace

class PlanData : public PlanFixture {};

// One load of 2026 covers all the cases below. Within a room every stay has its own arrival day,
// which is what lets FindBar tell them apart.
TEST_F(PlanData, BarsOfAYear) {
  // A room move on 10 August from 101 to 105, not done yet.
  addStay({.room = "101",
           .arrival = {2026, 8, 5},
           .departure = {2026, 8, 15},
           .status = 2,
           .breakDate = {2026, 8, 10},
           .breakRoom = "105",
           .locked = true});
  // Unallocated: booked rank 2 with no room, so its room counts as rank 0.
  addStay({.room = "", .arrival = {2026, 6, 3}, .departure = {2026, 6, 9}, .status = 1, .bookedRank = 2});
  // Added second but arriving first: numbering by order of entry would swap U-0001 and U-0002 in
  // the checks below.
  addStay({.room = "", .arrival = {2026, 6, 1}, .departure = {2026, 6, 4}, .status = 1});
  // Over the new year: loaded in both years.
  addStay({.room = "7", .arrival = {2026, 12, 30}, .departure = {2027, 1, 3}, .bookedRank = 1});
  // Two request bits are set, and two flags are expected on, with a third checked to stay off.
  addStay({.room = "105", .arrival = {2026, 7, 1}, .departure = {2026, 7, 5}, .status = 6, .requests = 0b100001});
  // Arrives on the day the previous stay leaves room 105. Its booked rank 2 is above the rank of
  // the room, so a mark of -1 is expected.
  addStay({.room = "105", .arrival = {2026, 7, 5}, .departure = {2026, 7, 8}, .status = 3, .bookedRank = 2});
  // This stay and the next differ from the visible ones in room 105 only by their status, 4 for
  // cancelled and 5 for no-show, so a missing bar can be put down to the status.
  addStay({.room = "105", .arrival = {2026, 7, 10}, .departure = {2026, 7, 12}, .status = 4});
  addStay({.room = "105", .arrival = {2026, 7, 12}, .departure = {2026, 7, 14}, .status = 5});
  addStay({.room = "101", .arrival = {2025, 7, 1}, .departure = {2025, 7, 9}});
  // The bar is expected in the second room given, 301, while the first, 204, comes back as
  // break_room_number.
  addLateCheckout({2026, 7, 12}, "204", "301", false);
  // Late check-outs of other years stay off this year's plan.
  addLateCheckout({2023, 6, 20}, "204", "302", true);
  // Lies outside 2026, yet must appear when 2027 is loaded, which is checked further down.
  addLateCheckout({2027, 1, 3}, "7", "303", false);

  // The late check-out colour is handed to LoadPlan as an argument and ends up as plan_color of
  // that bar. The loads that pass 0 do not look at the colour.
  PlanLateCheckedOut = 0x123456;
  const TPlanData plan = LoadPlan(*db, 2026, false, PlanLateCheckedOut);

  // A room move turns one stay into two bars sharing one booking_id: 101 from 5 to 10 August and
  // 105 from 10 to 15 August. The first keeps the break date; the second has neither break date
  // nor break room and is known by SecondPart.
  const TPlanBar* first = FindBar(plan, "101", {2026, 8, 5});
  const TPlanBar* second = FindBar(plan, "105", {2026, 8, 10});
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->departure, QDate(2026, 8, 10));
  EXPECT_FALSE(first->SecondPart);
  EXPECT_EQ(first->break_date, QDate(2026, 8, 10));
  EXPECT_EQ(second->departure, QDate(2026, 8, 15));
  EXPECT_TRUE(second->SecondPart);
  EXPECT_FALSE(second->break_date.isValid());
  EXPECT_TRUE(second->break_room_number.isEmpty());
  EXPECT_TRUE(second->booking_locked);
  EXPECT_EQ(second->booking_id, first->booking_id);

  // The unallocated rows go by arrival: U-0001 for 1 June, U-0002 for 3 June.
  const TPlanBar* u1 = FindBar(plan, "U-0001", {2026, 6, 1});
  const TPlanBar* u2 = FindBar(plan, "U-0002", {2026, 6, 3});
  ASSERT_TRUE(u1 && u2);
  EXPECT_EQ(u2->UpgradeMark, -1);
  EXPECT_EQ(plan.unallocatedCount, 2);

  const TPlanBar* turn = FindBar(plan, "7", {2026, 12, 30});
  ASSERT_TRUE(turn);
  EXPECT_EQ(turn->UpgradeMark, 1);  // booked rank 1, room of rank 2
  EXPECT_EQ(turn->plan_color, TourOperColor);
  EXPECT_EQ(turn->display_name, "SUN");
  // The bar is looked up by its 2026 arrival in the 2027 plan, so a stay running over the new year
  // must keep its real arrival and not be cut at 1 January.
  EXPECT_TRUE(FindBar(LoadPlan(*db, 2027, false, 0), "7", {2026, 12, 30}));

  const TPlanBar* unconfirmed = FindBar(plan, "105", {2026, 7, 1});
  ASSERT_TRUE(unconfirmed);
  EXPECT_TRUE(unconfirmed->RequestFlags[rqGroundFloor]);
  EXPECT_TRUE(unconfirmed->RequestFlags[rqSingleBeds]);
  EXPECT_FALSE(unconfirmed->RequestFlags[rqUpperFloor]);
  EXPECT_EQ(FindBar(plan, "105", {2026, 7, 5})->UpgradeMark, -1);
  EXPECT_FALSE(FindBar(plan, "105", {2026, 7, 10})) << "cancelled stays are not on the plan";
  EXPECT_FALSE(FindBar(plan, "105", {2026, 7, 12})) << "no-shows are not on the plan";
  EXPECT_FALSE(FindBar(plan, "101", {2025, 7, 1})) << "another year";
  // Late check-out bars share the id -2, so counting that id is enough: three were added and one
  // may remain.
  EXPECT_EQ(std::count_if(plan.bars.begin(), plan.bars.end(), [](const TPlanBar& b) { return b.booking_id == -2; }), 1)
      << "only this year's late check-out";
  EXPECT_TRUE(FindBar(LoadPlan(*db, 2027, false, 0), "303", {2027, 1, 3}));

  const TPlanBar* late = FindBar(plan, "301", {2026, 7, 12});
  ASSERT_TRUE(late);
  EXPECT_EQ(late->booking_status, 8);
  EXPECT_EQ(late->booking_id, -2);
  // A late check-out is given as a single day, 12 July, and becomes a bar of one night ending on
  // 13 July.
  EXPECT_EQ(late->departure, QDate(2026, 7, 13));
  EXPECT_EQ(late->break_room_number, "204");
  EXPECT_FALSE(late->break_done);
  EXPECT_EQ(late->plan_color, 0x123456);
}

TEST_F(PlanData, RowsByTypeOrNumberThenUnallocatedRows) {
  // Gives the plan one unallocated row, so that its place after the real rooms can be checked in
  // both orders.
  addStay({.room = "", .arrival = {2026, 6, 3}, .departure = {2026, 6, 9}, .status = 1});
  const TPlanData byType = LoadPlan(*db, 2026, false, 0);
  // Room 7 follows 204 here because the types are kept together. Ordered by number it comes before
  // 101, which takes a numeric comparison: as text, "7" would sort after "101".
  EXPECT_EQ(RoomNumbers(byType), QStringList({"101", "105", "204", "7", "301", "U-0001"}));
  EXPECT_EQ(RoomNumbers(LoadPlan(*db, 2026, true, 0)), QStringList({"7", "101", "105", "204", "301", "U-0001"}));
  // Index 2 relies on the order by type checked just above; a change to the fixture's rooms or
  // their types moves it.
  const TPlanRoom& r204 = byType.rooms[2];
  EXPECT_EQ(r204.floor, " 2");
  EXPECT_EQ(r204.single_beds, 2);
  EXPECT_EQ(r204.double_beds, 1);
  EXPECT_FALSE(r204.available);
  EXPECT_EQ(r204.short_name, "DBL");
  // An unallocated row stands for no real room, hence type id 0 and an empty type name.
  const TPlanRoom& u = byType.rooms.back();
  EXPECT_EQ(u.room_type_id, 0);
  EXPECT_TRUE(u.short_name.isEmpty());
}

// Comparing a stay only with the one before it is not enough. In the long-stay case 101 is taken
// until 20 June; the stay of 10 June begins after the 5 June departure of its neighbour, but still
// lies inside the long one and must be reported.
TEST_F(PlanData, OverlapsAgainstTheLatestDepartureOfTheRoom) {
  struct TCase {
    const char* what;
    std::vector<TStay> stays;
    QStringList expected;
  };
  // Each message names the room and an arrival as dd/MM/yy. An arrival on 7 June against a
  // departure on 8 June is an overlap; an arrival on 8 June is none. In the room move case the
  // date reported is 3 June, the other stay's arrival, and not 5 June, when the moved guest enters
  // 105.
  const std::vector<TCase> cases = {
      {"one night shared",
       {{.room = "7", .arrival = {2026, 6, 1}, .departure = {2026, 6, 8}},
        {.room = "7", .arrival = {2026, 6, 7}, .departure = {2026, 6, 10}, .status = 2}},
       {"Επικάλυψη, Δωμάτιο : 7    Ημερομηνία : 07/06/26"}},
      {"departure day is the next arrival",
       {{.room = "7", .arrival = {2026, 6, 1}, .departure = {2026, 6, 8}},
        {.room = "7", .arrival = {2026, 6, 8}, .departure = {2026, 6, 10}}},
       {}},
      {"a long stay covers two later ones",
       {{.room = "101", .arrival = {2026, 6, 1}, .departure = {2026, 6, 20}},
        {.room = "101", .arrival = {2026, 6, 2}, .departure = {2026, 6, 5}, .status = 6},
        {.room = "101", .arrival = {2026, 6, 10}, .departure = {2026, 6, 12}}},
       {"Επικάλυψη, Δωμάτιο : 101    Ημερομηνία : 02/06/26", "Επικάλυψη, Δωμάτιο : 101    Ημερομηνία : 10/06/26"}},
      {"checked-out and unallocated stays are left out",
       {{.room = "7", .arrival = {2026, 6, 1}, .departure = {2026, 6, 8}, .status = 3},
        {.room = "7", .arrival = {2026, 6, 2}, .departure = {2026, 6, 4}},
        {.room = "", .arrival = {2026, 6, 2}, .departure = {2026, 6, 4}, .status = 1},
        {.room = "", .arrival = {2026, 6, 2}, .departure = {2026, 6, 4}, .status = 1}},
       {}},
      {"the part after a room move meets a stay of its new room",
       {{.room = "101",
         .arrival = {2026, 6, 1},
         .departure = {2026, 6, 10},
         .breakDate = {2026, 6, 5},
         .breakRoom = "105"},
        {.room = "105", .arrival = {2026, 6, 3}, .departure = {2026, 6, 7}}},
       {"Επικάλυψη, Δωμάτιο : 105    Ημερομηνία : 03/06/26"}},
  };
  for (const TCase& c : cases) {
    // Without this the stays of one case would overlap those of the next.
    exec("DELETE FROM bookings");
    for (const TStay& s : c.stays) addStay(s);
    // The plan is loaded anew, so a room move reaches the check already split into its two bars.
    // The lists must agree in number and order, and an empty one means no overlap.
    EXPECT_EQ(CheckOverlap(LoadPlan(*db, 2026, false, 0)), c.expected) << c.what;
  }
}

TEST_F(PlanData, FirstDayIsRemembered) {
  SavePlanFromDate(*db, QDate(2026, 5, 17));
  DbQuery q(*db, "SELECT value_int FROM params WHERE key_name = 'PlanFromDate'");
  q.open();
  ASSERT_EQ(q.recordCount(), 1);
  // The day is stored as a whole number counted from 30 December 1899; 17 May 2026 is 46159.
  EXPECT_EQ(QDate(1899, 12, 30).addDays(q.asInt("value_int")), QDate(2026, 5, 17));
  // Saving also updates the value in memory, so code reading PlanFromDate sees the new day without
  // loading the parameters again.
  EXPECT_EQ(PlanFromDate, QDate(2026, 5, 17));
}
