// The departures printout's lines: rooms in the list's order (the room moved to when the move is
// done), late check-outs on their room's line, the marker and the day's switch-offs, and what
// happens when the hundred lines fill up.
#include "DayFixture.h"

#include "app/DayView.h"

// Starts with rooms but no bookings, so each test alone decides how many lines its printout gets.
class DeparturePrintRows : public DayFixture {};

TEST_F(DeparturePrintRows, DeparturesLateCheckoutsMarkerAndSwitchOffs) {
  // Added ahead of D1 to show that the lines follow the list's order. After the finished move the
  // booking counts for room 202, and the late check-out is matched to that room, not to 105.
  add({.number = "D2",
       .status = 3,
       .room = "105",
       .arrival = 5,
       .departure = 10,
       .moveDay = 7,
       .moveRoom = "202",
       .moveDone = true,
       .safe = true});
  add({.number = "D1", .status = 2, .room = "101", .arrival = 5, .departure = 10, .ac = true, .note = "Ταξί στις 10"});
  // 102 keeps its guests until day 12 but gives the air conditioning back on day 10; 104's
  // guests leave on day 10 anyway (listed as a departure only) .
  const int stays = add({.number = "S1", .status = 2, .room = "102", .arrival = 5, .departure = 12});
  const int leaves = add({.number = "S2", .status = 2, .room = "104", .arrival = 5, .departure = 10});
  // A switch-off is found through the booking that its room holds, and SetUp leaves
  // rooms.booking_id unset, so the test links them itself. One arg() call replaces both places of
  // %2 or %3.
  exec(QStringLiteral("UPDATE bookings SET ac_switch_off = '%1' WHERE booking_id IN (%2, %3);"
                      "UPDATE rooms SET booking_id = %2 WHERE room_number = '102';"
                      "UPDATE rooms SET booking_id = %3 WHERE room_number = '104';")
           .arg(SqlDay(10))
           .arg(stays)
           .arg(leaves));
  addLateCheckout(10, "202", "103", true);
  addLateCheckout(10, "999", "201", false);  // no such departure: not printed
  addLateCheckout(11, "101", "201", false);  // another day

  TDayLists lists(*db);
  lists.setDay(Day(10));
  lists.Open();
  // Puts the cursor on the last departure; the printout must still begin with the first, and it
  // leaves the cursor on row 0.
  lists.qryTodayDepartures.last();
  const TDeparturesPrintData data = DeparturesPrintData(*db, lists.qryTodayDepartures);
  EXPECT_EQ(data.Day, Day(10));
  EXPECT_FALSE(data.Overflow);
  EXPECT_EQ(data.SwitchOffsLeftOut, 0);
  EXPECT_EQ(lists.qryTodayDepartures.row(), 0);
  // Three departures, the marker and one switch-off, that of room 102.
  ASSERT_EQ(data.Lines.size(), 5);
  const TDepartureLine& d1 = data.Lines[0];
  EXPECT_EQ(d1.Room, "101");
  EXPECT_TRUE(d1.AC);
  EXPECT_FALSE(d1.Safe);
  EXPECT_EQ(d1.Note, "Ταξί στις 10");
  // Room 101 does have a late check-out, but on day 11, so matching by room alone would fill this
  // field wrongly.
  EXPECT_TRUE(d1.LateCheckoutRoom.isEmpty());
  const TDepartureLine& d2 = data.Lines[1];
  EXPECT_EQ(d2.Room, "202");
  EXPECT_TRUE(d2.Safe);
  EXPECT_EQ(d2.LateCheckoutRoom, "103");
  EXPECT_TRUE(d2.LateCheckoutPaid);
  EXPECT_EQ(data.Lines[2].Room, "104");
  // The marker is a line of its own that parts the departures from the switch-offs; on the page it
  // becomes the switch-off heading and takes no running number.
  EXPECT_EQ(data.Lines[3].Room, DepartureMarker);
  EXPECT_EQ(data.Lines[4].Room, "102");
  EXPECT_EQ(data.Lines[4].SwitchOff.date(), Day(10));

  // The printed page, line by line.
  const TPrintLayout page = LayoutDepartures(TPrintMetrics::a4(false, 12), data.Day, data.Lines);
  // The blanks are as wide as the filled cells, which keeps the notes aligned: a mark takes 6
  // characters, and a late check-out takes 11 for its room plus 6 for its paid mark, 17 together.
  // The switch-off prints 00:00 because SqlDay() writes a date without a time.
  const QString none6(6, u' '), none17(17, u' '), x = QStringLiteral("    X ");
  EXPECT_EQ(page.texts(0), QStringList({
                               "ΗΜΕΡΟΜΗΝΙΑ : 11/07/26",
                               "ΑΝΑΧ   ΔΩΜΑΤΙΟ   ΚΛΜ   ΧΡΜ    ΗΜΙΔΙΑΜ   ΠΛΡ   ΣΗΜΕΙΩΣΗ",
                               "   1       101" + x + none6 + none17 + "   Ταξί στις 10",
                               "   2       202" + none6 + x + "        103" + x + "   ",
                               "   3       104" + none6 + none6 + none17 + "   ",
                               " ΔΩΜΑΤΙΟ   ΚΛΕΙΣΙΜΟ A/C",
                               "     102   00:00",
                           }));

  // The room order of the grid is the order of the printout.
  lists.SetDeparturesOrder(doRoom);
  const TDeparturesPrintData byRoom = DeparturesPrintData(*db, lists.qryTodayDepartures);
  EXPECT_EQ(byRoom.Lines[0].Room, "101");
  EXPECT_EQ(byRoom.Lines[1].Room, "104");
  EXPECT_EQ(byRoom.Lines[2].Room, "202");
}

// Room 102 has the same switch-off that is printed in the test above, but with no departure to
// print, neither the marker nor the switch-off is added.
TEST_F(DeparturePrintRows, ADayWithoutDeparturesHasNoLinesEvenWithSwitchOffs) {
  const int stays = add({.number = "S1", .status = 2, .room = "102", .arrival = 5, .departure = 12});
  exec(QStringLiteral("UPDATE bookings SET ac_switch_off = '%1'; UPDATE rooms SET booking_id = %2 "
                      "WHERE room_number = '102';")
           .arg(SqlDay(10))
           .arg(stays));
  TDayLists lists(*db);
  lists.setDay(Day(10));
  lists.Open();
  EXPECT_TRUE(DeparturesPrintData(*db, lists.qryTodayDepartures).Lines.isEmpty());
}

TEST_F(DeparturePrintRows, AFullListSaysWhatItLeftOut) {
  // Departures take the hundred lines first, then the marker, then the switch-offs. With 98
  // departures and 2 switch-offs, 98 + 1 + 1 fills the list and one switch-off is left out.
  // Overflow concerns departures alone, so it stays false when only switch-offs are dropped.
  struct Case {
    int departures, switchOffs;
    int lines;
    bool overflow;
    int leftOut;
  } const cases[] = {
      {101, 0, 100, true, 0},
      {100, 1, 100, false, 1},  // no line left for the marker
      {99, 2, 100, false, 2},   // the marker takes the last line
      {98, 2, 100, false, 1},
  };
  // Replaces the fixture's rooms with A1 and A2, linked to bookings 1 and 2. The links outlast the
  // cases, so each case must insert its staying guests again under those same ids.
  exec("DELETE FROM rooms; DELETE FROM room_types;");
  QString rooms = QStringLiteral("INSERT INTO room_types (room_type_id) VALUES (1);");
  for (int r = 1; r <= 2; ++r)
    rooms += QStringLiteral("INSERT INTO rooms (room_number, room_type_id, booking_id) VALUES ('A%1', 1, %1);").arg(r);
  exec(rooms);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.departures) + " departures, " + std::to_string(c.switchOffs) + " switch-offs");
    exec("DELETE FROM bookings");
    // Bookings 1 and 2 are in rooms A1 and A2 until day 12.
    QString sql;
    // Bookings beyond c.switchOffs switch off on day 12 instead, so they don't count for day 10:
    // with 1, only A1 does.
    for (int i = 1; i <= 2; ++i)
      sql += QStringLiteral(
                 "INSERT INTO bookings (booking_id, booking_status, room_number, arrival, departure, "
                 "ac_switch_off) VALUES (%1, 2, 'A%1', '%2', '%3', '%4');")
                 .arg(i)
                 .arg(SqlDay(5), SqlDay(12), i <= c.switchOffs ? SqlDay(10) : SqlDay(12));
    // Departures without a room are still listed, so 101 of them need no rooms to be created.
    for (int i = 0; i < c.departures; ++i)
      sql += QStringLiteral(
                 "INSERT INTO bookings (booking_number, booking_status, arrival, departure) "
                 "VALUES ('N%1', 1, '%2', '%3');")
                 .arg(i, 3, 10, QChar(u'0'))
                 .arg(SqlDay(5), SqlDay(10));
    exec(sql);
    TDayLists lists(*db);
    lists.setDay(Day(10));
    lists.Open();
    const TDeparturesPrintData data = DeparturesPrintData(*db, lists.qryTodayDepartures);
    EXPECT_EQ(data.Lines.size(), c.lines);
    EXPECT_EQ(data.Overflow, c.overflow);
    EXPECT_EQ(data.SwitchOffsLeftOut, c.leftOut);
  }
}

TEST(DeparturePrintMessages, TheRoomsLeftOutAreCountedInGreek) {
  // Noun and verb both change between one room and several, so each form is compared as a whole
  // sentence.
  EXPECT_EQ(SwitchOffsLeftOutMessage(1), "Η λίστα αναχωρήσεων γέμισε: 1 δωμάτιο με κλείσιμο A/C δεν τυπώθηκε!");
  EXPECT_EQ(SwitchOffsLeftOutMessage(2), "Η λίστα αναχωρήσεων γέμισε: 2 δωμάτια με κλείσιμο A/C δεν τυπώθηκαν!");
}
