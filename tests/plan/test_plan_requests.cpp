// The check of the guests' requests against their rooms, line by line.
#include "plan/PlanRequests.h"

#include <gtest/gtest.h>

namespace {
TPlanRoom Room(const QString& number, const QString& floor, int singles) {
  TPlanRoom r;
  r.room_number = number;
  r.floor = floor;
  r.single_beds = singles;
  return r;
}
// Each listed request is an index into RequestFlags. The arrival is fixed, so the expected lines
// carry 03/07/26.
TPlanBar Stay(const QString& room, const QString& lead, std::initializer_list<int> requests, int status = 0) {
  TPlanBar b;
  b.room_number = room;
  b.lead_name = lead;
  b.arrival = QDate(2026, 7, 3);
  b.booking_status = status;
  for (int r : requests) b.RequestFlags[size_t(r)] = true;
  return b;
}
}  // namespace

TEST(GuestRequests, FaultLines) {
  TPlanData plan;
  // Floors are text: " 0" and "ΙΣ" both count as ground floor (ΙΣΟΓ), " 1" and " 2" as upper
  // (ΟΡΟΦ). One single bed, as in room 7, already meets a request for single beds.
  plan.rooms = {Room("101", " 1", 0), Room("1", " 0", 2), Room("2", "ΙΣ", 2), Room("7", " 2", 1)};
  struct TCase {
    TPlanBar bar;
    QString line;  // empty: no line
  };
  // Twenty characters, the width at which a name is cut: the case below adds five more and expects
  // them gone.
  const QString name20 = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙΟ");
  // An unmet ground floor request adds the X, an unmet upper floor one does not. BOTH has its X
  // although the printed words agree, because the upper floor request is the one shown. Status 2,
  // status 6 and a room absent from the plan give no line.
  const std::vector<TCase> cases = {
      {Stay("101", "SMITH", {rqGroundFloor}),
       "SMITH                  101        03/07/26" + QString(14, ' ') + "     ΙΣΟΓ ΟΡΟΦ     X"},
      {Stay("1", "JONES", {rqUpperFloor}),
       "JONES                  1          03/07/26" + QString(14, ' ') + "     ΟΡΟΦ ΙΣΟΓ "},
      {Stay("2", "BROWN", {rqUpperFloor}),
       "BROWN                  2          03/07/26" + QString(14, ' ') + "     ΟΡΟΦ ΙΣΟΓ "},
      {Stay("101", name20 + "ΣΣΣΣΣ", {rqSingleBeds}),
       name20 + "   101        03/07/26   ΜΟΝΑ   ΔΙΠΛ" + QString(12, ' ')},
      {Stay("7", "BOTH", {rqGroundFloor, rqUpperFloor}),
       "BOTH                   7          03/07/26" + QString(14, ' ') + "     ΟΡΟΦ ΟΡΟΦ     X"},
      {Stay("7", "FINE", {rqUpperFloor, rqSingleBeds}), {}},
      {Stay("101", "INHOUSE", {rqGroundFloor}, 2), {}},
      {Stay("101", "UNCONF", {rqGroundFloor}, 6), {}},
      {Stay("999", "GONE", {rqGroundFloor}), {}},
  };
  for (const TCase& c : cases) {
    // One bar at a time, so a line after the header can come only from this case.
    plan.bars = {c.bar};
    const QStringList lines = CheckGuestRequests(plan);
    ASSERT_GE(lines.size(), RequestsHeaderLines);
    if (c.line.isEmpty()) {
      EXPECT_EQ(lines.size(), RequestsHeaderLines) << c.bar.lead_name.toStdString();
    } else {
      ASSERT_EQ(lines.size(), RequestsHeaderLines + 1) << c.bar.lead_name.toStdString();
      EXPECT_EQ(lines.back(), c.line);
    }
  }
  const QStringList header = CheckGuestRequests(TPlanData{});
  EXPECT_EQ(header[2], QString(76, '-'));
  EXPECT_EQ(header[1], "ΟΝΟΜΑ ΠΕΛΑΤΗ           ΔΩΜΑΤΙΟ    ΑΦΙΞΗ      ΚΡΑΤ - ΔΩΜΤ     ΚΡΑΤ-ΔΩΜΤ   SOS");
}
