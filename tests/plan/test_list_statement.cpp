// The bookings list's statement: every view, sort and hotel composes from the fixed texts with
// every date and year bound; the filter's condition; then the rows a fixture year gives on the
// server, and the sort choices as the menu makes them.
#include "ListFixture.h"

#include "plan/BookingsList.h"
#include "platform/db/DbQuery.h"

#include <QRegularExpression>
#include <QSet>

namespace {
// Passed to the views as "today", so the results do not depend on the clock.
const QDate TheDay(2026, 6, 15);

// Collects the placeholders of a statement as a set, so a name used twice, such as :view_year for
// both ends of a year, counts once. The pattern takes lower-case letters and underscores only; a
// parameter with a digit in its name would be cut short.
QSet<QString> NamedParams(const QString& sql) {
  QSet<QString> names;
  static const QRegularExpression re(QStringLiteral(":([a-z_]+)"));
  for (auto it = re.globalMatch(sql); it.hasNext();) names.insert(it.next().captured(1));
  return names;
}

// The other half of the comparison: equal sets mean that no placeholder is left without a value
// and no value is bound without a placeholder.
QSet<QString> BoundNames(const TListCondition& c) {
  QSet<QString> names;
  for (const auto& p : c.params) names.insert(p.first);
  return names;
}
}  // namespace

TEST(ListStatement, EveryViewSortAndHotelComposesWithBoundValues) {
  // The values each view binds on 15 June 2026 for the year 2031 (a year no fixed text holds).
  const QDate y = TheDay.addDays(-1), t = TheDay, m = TheDay.addDays(1);
  // Entry n - 1 belongs to view n, so the order follows the view numbers. Views 1 to 6 bind one
  // day each, alternating arrival and departure for yesterday, today and tomorrow; most later ones
  // bind just the year. A new view needs its entry here, or the lookup below runs past the end.
  const QList<QList<QPair<QString, QVariant>>> expected = {
      {{"arrival_date", y}},
      {{"departure_date", y}},
      {{"arrival_date", t}},
      {{"departure_date", t}},
      {{"arrival_date", m}},
      {{"departure_date", m}},
      {{"view_year", 2031}},
      {{"view_year", 2031}},
      {{"view_year", 2031}},
      {{"view_year", 2031}},
      {{"view_year", 2031}, {"curr_date", t}},
      {{"view_year", 2031}},
      {{"view_year", 2031}},
      {{"view_year", 2031}},
      {{"view_year", 2031}},
      {{"arrival_date", t}, {"view_year", 2031}},
  };
  // Runs through each combination of view, hotel, sort and direction, where hotel 0 means no hotel
  // condition. No server is needed, since only texts and values are compared.
  for (int view = 1; view <= BookingsViewCount; ++view)
    for (int hotel = 0; hotel <= 2; ++hotel)
      for (int sort = 1; sort <= BookingsSortCount; ++sort)
        for (bool desc : {false, true}) {
          SCOPED_TRACE(testing::Message() << "view " << view << " hotel " << hotel << " sort " << sort << desc);
          const TListCondition c = ViewCondition(view, hotel, 2031, TheDay);
          const QString order = SortOrderText(sort, desc);
          const QString sql = BookingsListStatement(c, order);
          // The hotel condition comes first because it brings its own trailing AND. For hotel 0 it
          // is empty, and the WHERE starts directly with the view's condition.
          EXPECT_EQ(sql, BookingsListSelect() + " WHERE " + HotelConditionText(hotel) + ViewConditionText(view) +
                             " ORDER BY " + order);
          // Lists compare in order, so this also fixes the sequence in which a view binds its
          // values.
          EXPECT_EQ(c.params, expected[view - 1]);
          EXPECT_EQ(NamedParams(sql), BoundNames(c));
          // No value travels in the text.
          EXPECT_FALSE(sql.contains("2031") || sql.contains("2026") || sql.contains("15/06"));
        }
  EXPECT_TRUE(HotelConditionText(0).isEmpty());
  // The menu's hotel id stands in the text as a number, unlike the filter's hotel, which is bound
  // as :hotel_id.
  EXPECT_EQ(HotelConditionText(2), "( bookings.hotel_id = 2 ) AND ");
}

TEST(ListStatement, SortOrdersAreTheMenusOwn) {
  // The tie-break that most sorts end with. Room numbers are text, so the length is compared
  // first: "99" then comes before "201", which plain text order would reverse.
  const QString tail = ", bookings.booking_number, LENGTH( bookings.room_number ), bookings.room_number";
  // Each entry holds the sort number as text, the ascending order and the descending order. DESC
  // goes on the chosen key only and the tie-break stays ascending. The room sort has two leading
  // keys, length and number, and both must turn, or rooms of equal length would keep their
  // ascending order.
  const QList<std::array<QString, 3>> cases = {
      {"1", "bookings.arrival" + tail, "bookings.arrival DESC" + tail},
      {"2", "bookings.departure" + tail, "bookings.departure DESC" + tail},
      {"3", "LENGTH( bookings.room_number ), bookings.room_number, bookings.booking_number, bookings.arrival",
       "LENGTH( bookings.room_number ) DESC, bookings.room_number DESC, bookings.booking_number, bookings.arrival"},
      {"4", "bookings.name_1" + tail, "bookings.name_1 DESC" + tail},
      {"5", "touroper.name, bookings.arrival" + tail, "touroper.name DESC, bookings.arrival" + tail},
      {"6", "bookings.booking_date" + tail, "bookings.booking_date DESC" + tail},
      {"7", "bookings.booking_number, LENGTH( bookings.room_number ), bookings.room_number",
       "bookings.booking_number DESC, LENGTH( bookings.room_number ), bookings.room_number"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SortOrderText(c[0].toInt(), false), c[1]);
    EXPECT_EQ(SortOrderText(c[0].toInt(), true), c[2]);
  }
  // A list starts with the newest booking date first, which is the descending form of that sort.
  EXPECT_EQ(DefaultBookingsOrder(), SortOrderText(bsBookingDate, true));
  // The grid shows display_name, but the order it leads to uses touroper.name.
  EXPECT_EQ(SortOfField("display_name"), bsTourOper);
  EXPECT_EQ(SortOfField("room_number"), bsRoom);
  EXPECT_EQ(SortOfField("booking_total"), bsNone);  // "Χρέωση" does not sort
  // Views end at 16; a number beyond them throws instead of giving an empty condition, which would
  // list everything.
  EXPECT_THROW(ViewConditionText(17), std::out_of_range);
}

TEST(ListStatement, YearOfTheListFollowsTheSeason) {
  EXPECT_EQ(DefaultViewYear(QDate(2026, 6, 1)), 2026);
  // The boundary lies between these two days: 31 October still belongs to the current year, and 1
  // November opens the list on the next one.
  EXPECT_EQ(DefaultViewYear(QDate(2026, 10, 31)), 2026);
  EXPECT_EQ(DefaultViewYear(QDate(2026, 11, 1)), 2027);
  EXPECT_EQ(DefaultViewYear(QDate(2026, 12, 31)), 2027);
}

TEST(ListFilter, ConditionOfEachField) {
  // What an untouched filter gives: each status from 0 to 6 except 4, so cancelled bookings must
  // be asked for.
  const QString activeStates =
      "(( bookings.booking_status = 0 ) OR ( bookings.booking_status = 1 ) OR ( bookings.booking_status = 2 ) OR "
      "( bookings.booking_status = 3 ) OR ( bookings.booking_status = 5 ) OR ( bookings.booking_status = 6 ))";
  // With no box ticked the state condition disappears altogether; it does not turn into one that
  // matches nothing.
  const std::array<bool, 7> none{};
  struct Case {
    const char* what;
    TBookingsFilter filter;
    QString where;
    QList<QPair<QString, QVariant>> params;
  };
  TBookingsFilter all;
  all.tourOperId = 2;
  // The index counts from zero, so 1 becomes hotel_id 2 in the expected values.
  all.hotelIndex = 1;
  // The apostrophe must arrive unchanged in the bound value; in the statement's text it would end
  // a string literal.
  all.name = "O'NEIL";
  all.bookingNumber = "B-7";
  all.fromBookingDate = QDate(2026, 1, 1);
  all.toBookingDate = QDate(2026, 2, 1);
  all.fromArrival = QDate(2026, 7, 1);
  all.toArrival = QDate(2026, 7, 2);
  all.fromDeparture = QDate(2026, 7, 3);
  all.toDeparture = QDate(2026, 7, 4);
  // Ticking the third box gives booking_status = 4, so the position of a box is not the status
  // value it stands for.
  all.states = {false, false, true, false, false, false, false};
  TBookingsFilter wild;
  wild.states = none;
  wild.name = "50%_A\\";
  TBookingsFilter from;
  from.states = none;
  from.fromArrival = QDate(2026, 7, 1);
  // The name is searched in five columns with two patterns: anywhere in lead_name, name_2 and
  // name_4, but only at the end of name_1 and name_3. Each pattern is bound once, however many
  // columns use it.
  const QList<Case> cases = {
      {"nothing touched", {}, activeStates, {}},
      {"no state box",
       [&] {
         TBookingsFilter f;
         f.states = none;
         return f;
       }(),
       "",
       {}},
      {"every field",
       all,
       "( bookings.touroper_id = :touroper_id ) AND ( bookings.hotel_id = :hotel_id ) AND "
       "(( bookings.lead_name LIKE :name_contains ) OR ( bookings.name_2 LIKE :name_contains ) OR "
       "( bookings.name_4 LIKE :name_contains ) OR ( bookings.name_1 LIKE :name_ends ) OR "
       "( bookings.name_3 LIKE :name_ends )) AND ( bookings.booking_number = :booking_number ) AND "
       "( bookings.booking_date >= :from_booking_date ) AND ( bookings.booking_date <= :to_booking_date ) AND "
       "( bookings.arrival >= :from_arrival ) AND ( bookings.arrival <= :to_arrival ) AND "
       "( bookings.departure >= :from_departure ) AND ( bookings.departure <= :to_departure ) AND "
       "(( bookings.booking_status = 4 ))",
       {{"touroper_id", 2},
        {"hotel_id", 2},
        {"name_contains", "%O'NEIL%"},
        {"name_ends", "%O'NEIL"},
        {"booking_number", "B-7"},
        {"from_booking_date", QDate(2026, 1, 1)},
        {"to_booking_date", QDate(2026, 2, 1)},
        {"from_arrival", QDate(2026, 7, 1)},
        {"to_arrival", QDate(2026, 7, 2)},
        {"from_departure", QDate(2026, 7, 3)},
        {"to_departure", QDate(2026, 7, 4)}}},
      {"wildcards typed stand for themselves",
       wild,
       "(( bookings.lead_name LIKE :name_contains ) OR ( bookings.name_2 LIKE :name_contains ) OR "
       "( bookings.name_4 LIKE :name_contains ) OR ( bookings.name_1 LIKE :name_ends ) OR "
       "( bookings.name_3 LIKE :name_ends ))",
       {{"name_contains", "%50\\%\\_A\\\\%"}, {"name_ends", "%50\\%\\_A\\\\"}}},
      {"one bound of a range", from, "( bookings.arrival >= :from_arrival )", {{"from_arrival", QDate(2026, 7, 1)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TListCondition got = FilterCondition(c.filter);
    EXPECT_EQ(got.where, c.where);
    // The order of the values counts as well; they follow the order in which their conditions
    // appear.
    EXPECT_EQ(got.params, c.params);
  }
  // Adding the year to an empty condition gives the year test alone, without a leading AND. For
  // 2026 it runs from 1 January 2026 up to, but not including, 1 January 2027.
  const TListCondition year = WithViewYear({}, 2026);
  EXPECT_EQ(year.where, "( arrival >= MAKEDATE( :view_year, 1 ) AND arrival < MAKEDATE( :view_year + 1, 1 ) )");
  // An invalid date leaves its side out, so only the departure is tested here. Cancelled bookings
  // are excluded in any case.
  const TListCondition day = DayCondition(QDate(), QDate(2026, 7, 4));
  EXPECT_EQ(day.where, "( booking_status <> 4 ) AND ( departure = :departure_date )");
  EXPECT_EQ(day.param("departure_date"), QVariant(QDate(2026, 7, 4)));
}

// ---------------------------------------------------------------------------------------------
// On the server
// ---------------------------------------------------------------------------------------------
class ListRows : public ListFixture {
protected:
  // From A0 to A6 the digit is also the booking's status, which makes the expected rows easier to
  // read; A7 has status 0 again.
  void SetUp() override {
    ListFixture::SetUp();
    // A fixture year (2026) around "today" 15 June, with every state, both hotels, a guest
    // name in each name column and bookings of the years before and after.
    add({.number = "A0",
         .status = 0,
         .room = "101",
         .arrival = {2026, 6, 15},
         .departure = {2026, 6, 18},
         .bookingDate = {2026, 3, 1},
         .name = "PAPADOPOULOS"});
    add({.number = "A1",
         .status = 1,
         .arrival = {2026, 6, 20},
         .departure = {2026, 6, 25},
         .bookingDate = {2026, 4, 1},
         .name = "SMITH"});
    // Departs on the 15th while still checked in, so it belongs to today's departures and to the
    // checked-in view. Its two-digit room tests the ordering by length.
    add({.number = "A2",
         .status = 2,
         .room = "99",
         .arrival = {2026, 6, 10},
         .departure = {2026, 6, 15},
         .bookingDate = {2026, 2, 1},
         .name = "O'NEIL",
         .hotel = 2});
    // The lead is a text without NEIL because lead_name is searched anywhere in the text; NEILSEN
    // there would make the name filter find this row.
    add({.number = "A3",
         .status = 3,
         .room = "102",
         .arrival = {2026, 6, 1},
         .departure = {2026, 6, 15},
         .bookingDate = {2026, 1, 1},
         .name = "NEILSEN",
         .lead = "Y"});
    // Arrives on the very day but is cancelled, so it shows whether the arrival view leaves such
    // bookings out.
    add({.number = "A4",
         .status = 4,
         .room = "",
         .arrival = {2026, 6, 15},
         .departure = {2026, 6, 16},
         .bookingDate = {2026, 5, 1},
         .name = "CANCEL"});
    // The stay from 12 to 17 June spans the 15th, so this no-show is still due on that day. NEIL
    // stands in name_2 only.
    add({.number = "A5",
         .status = 5,
         .room = "",
         .arrival = {2026, 6, 12},
         .departure = {2026, 6, 17},
         .bookingDate = {2026, 5, 2},
         .name = "NOSHOW",
         .lead = "X",
         .name2 = "ΓΙΑΝΝΗΣ NEIL"});
    // The one booking of the second tour operator, and one of two in hotel 2.
    add({.number = "A6",
         .status = 6,
         .room = "201",
         .arrival = {2026, 8, 1},
         .departure = {2026, 8, 5},
         .bookingDate = {2026, 5, 3},
         .name = "UNCONF",
         .touroper = 2,
         .hotel = 2});
    // Shares its booking date with A6, so the booking number has to decide between them in the
    // default order.
    add({.number = "A7",
         .status = 0,
         .room = "202",
         .arrival = {2026, 9, 1},
         .departure = {2026, 9, 5},
         .bookingDate = {2026, 5, 3},
         .name = "NEIL PETERS",
         .lead = "Y"});  // begins with the name only
    // Arrives on the same day and month as A0, one year earlier, so nothing but the year keeps it
    // out of the lists.
    add({.number = "OLD",
         .status = 3,
         .room = "101",
         .arrival = {2025, 6, 15},
         .departure = {2025, 6, 18},
         .bookingDate = {2025, 1, 1}});
    // Booked in 2026 but arriving in 2027: the list's year goes by arrival, not by booking date.
    add({.number = "NEXT",
         .status = 0,
         .room = "101",
         .arrival = {2027, 6, 15},
         .departure = {2027, 6, 18},
         .bookingDate = {2026, 6, 1}});
  }

  // Reads the numbers in list order, then returns to the first row so that a caller can go on
  // reading from there.
  QStringList numbers(DbQuery& q) {
    QStringList out;
    for (q.first(); !q.eof(); q.next()) out << q.asText("booking_number");
    q.first();
    return out;
  }
};

TEST_F(ListRows, ViewsListTheirRowsOfTheYear) {
  TBookingsList list(*db);
  list.ViewYear = 2026;
  struct Case {
    int view;
    int hotel;
    QStringList rows;  // in the newest-booking-date order
  };
  // The booking dates run from 3 May (A6, A7) down to 1 January (A3), which gives the order of the
  // first case. The from-today view drops A2, A3 and A5, which arrived before the 15th, and the
  // allocated-unallocated view also takes the unconfirmed A6.
  const QList<Case> cases = {
      {bvAll, 0, {"A6", "A7", "A5", "A1", "A0", "A2", "A3"}},
      {bvAll, 2, {"A6", "A2"}},
      {bvAll, 1, {"A7", "A5", "A1", "A0", "A3"}},
      {bvCanceled, 0, {"A4"}},
      {bvAllocatedUnallocated, 0, {"A6", "A7", "A1", "A0"}},
      {bvFromToday, 0, {"A6", "A7", "A1", "A0"}},
      {bvTodayArrivals, 0, {"A0"}},
      {bvTodayDepartures, 0, {"A2", "A3"}},  // the allocated A0 of another day, and no cancelled
      {bvTomorrowDepartures, 0, {}},
      {bvYesterdayArrivals, 0, {}},
      {bvUnconfirmed, 2, {"A6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << " hotel " << c.hotel);
    // Set before ApplyView, which builds its condition from it. One list serves all the cases, so
    // each call must also replace the condition of the one before.
    list.HotelChoice = c.hotel;
    list.ApplyView(c.view, TheDay);
    EXPECT_EQ(numbers(list.qryBookings), c.rows);
  }
}

TEST_F(ListRows, CheckedInViewListsByRoomWithTheNoShowsStillDue) {
  // Adds a checked-in booking with a three-digit room; with A2 alone the ordering of rooms by
  // length would not show.
  add({.number = "B9", .status = 2, .room = "201", .arrival = {2026, 6, 14}, .departure = {2026, 6, 20}});
  TBookingsList list(*db);
  list.ViewYear = 2026;
  list.ApplyView(bvCheckedIn, TheDay);
  // Room "99" before "201": rooms order by length first. A5 (no show, due today) has no room.
  EXPECT_EQ(numbers(list.qryBookings), (QStringList{"A5", "A2", "B9"}));
  // No sort was chosen here: the view itself switches the list to room order.
  EXPECT_EQ(list.CheckedSort, bsRoom);
}

TEST_F(ListRows, FilterFindsByNameNumberDatesAndStatesWithinTheYear) {
  TBookingsList list(*db);
  list.ViewYear = 2026;
  // Applies a filter and returns the numbers in alphabetical order, so the expected rows below say
  // what is found and not how it is sorted.
  auto filtered = [&](const TBookingsFilter& f) {
    list.ApplyFilter(FilterCondition(f));
    QStringList rows = numbers(list.qryBookings);
    rows.sort();
    return rows;
  };
  TBookingsFilter byName;
  byName.name = "NEIL";
  // name_1 ending (O'NEIL), name_2 containing (A5); not NEILSEN or NEIL PETERS (they begin with it).
  EXPECT_EQ(filtered(byName), (QStringList{"A2", "A5"}));
  TBookingsFilter apostrophe;
  apostrophe.name = "O'NEIL";
  EXPECT_EQ(filtered(apostrophe), (QStringList{"A2"}));
  // A name stored in capitals with accents, before capitals lost them, is found as typed now.
  add({.number = "G1",
       .status = 0,
       .room = "102",
       .arrival = {2026, 7, 1},
       .departure = {2026, 7, 3},
       .name = "ΠΑΠΑΔΌΠΟΥΛΟΣ ΓΙΏΡΓΟΣ"});
  // Typed without accents, it must match the end of a name_1 stored with them.
  TBookingsFilter unaccented;
  unaccented.name = "ΓΙΩΡΓΟΣ";
  EXPECT_EQ(filtered(unaccented), (QStringList{"G1"}));
  TBookingsFilter number;
  number.bookingNumber = "OLD";  // of 2025: the year of the list keeps it out
  EXPECT_EQ(filtered(number), QStringList{});
  TBookingsFilter arrivalDay;
  // Both bounds are the same day and the row is still found, so the range includes its ends.
  arrivalDay.fromArrival = arrivalDay.toArrival = QDate(2026, 6, 15);
  EXPECT_EQ(filtered(arrivalDay), (QStringList{"A0"}));  // the cancelled A4 is left out by its box
  TBookingsFilter everyState;
  // Clearing the boxes removes the state condition, and the cancelled A4 of that day appears
  // beside A0.
  everyState.states = {};
  everyState.fromArrival = everyState.toArrival = QDate(2026, 6, 15);
  EXPECT_EQ(filtered(everyState), (QStringList{"A0", "A4"}));
  TBookingsFilter hotel2;
  hotel2.hotelIndex = 1;
  EXPECT_EQ(filtered(hotel2), (QStringList{"A2", "A6"}));
  TBookingsFilter op;
  op.tourOperId = 2;
  EXPECT_EQ(filtered(op), (QStringList{"A6"}));
  // The hotel menu applies to the views, not to a filter.
  list.HotelChoice = 1;
  // If the menu's hotel 1 were combined with the filter's hotel 2, no row could match.
  EXPECT_EQ(filtered(hotel2), (QStringList{"A2", "A6"}));
  // After a filter the checked view is the one for the whole year, and FilterShown is what tells
  // that a filter is in force.
  EXPECT_EQ(list.CheckedView, bvAll);
  EXPECT_TRUE(list.FilterShown);
}

TEST_F(ListRows, SortChoicesToggleAsTheMenuDoes) {
  struct Step {
    int sort;
    QString first;  // booking number of the first row of the year's list
    int checked;
  };
  // The first choice of a key is checked and a second one turns the direction and clears the
  // check. Booking date differs because the list already starts with it, newest first: choosing it
  // at once turns to the oldest, A3, unchecked. After another sort it starts at the newest again,
  // A6, checked.
  const QList<QPair<const char*, QList<Step>>> cases = {
      {"arrival three times", {{bsArrival, "A3", bsArrival}, {bsArrival, "A7", bsNone}, {bsArrival, "A3", bsArrival}}},
      {"booking date first: oldest first, then newest",
       {{bsBookingDate, "A3", bsNone}, {bsBookingDate, "A6", bsBookingDate}}},
      {"booking date after another choice: newest first",
       {{bsRoom, "A1", bsRoom}, {bsBookingDate, "A6", bsBookingDate}}},
      {"tour operator by its name", {{bsTourOper, "A6", bsTourOper}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // What a choice does depends on the one before it, so each case starts with a fresh list.
    TBookingsList list(*db);
    list.ViewYear = 2026;
    list.ApplyView(bvAll, TheDay);
    for (const Step& s : c.second) {
      list.ApplySort(s.sort);
      // Read without going to the first row beforehand, so sorting must leave the query there.
      EXPECT_EQ(list.qryBookings.asText("booking_number"), s.first);
      EXPECT_EQ(list.CheckedSort, s.checked);
    }
  }
  // A title click sorts by the column's field; the condition stays.
  TBookingsList list(*db);
  list.ViewYear = 2026;
  list.ApplyView(bvCanceled, TheDay);
  // A column that has no sort answers false and leaves the list alone.
  EXPECT_FALSE(list.TitleClick("booking_total"));
  EXPECT_TRUE(list.TitleClick("name_1"));
  // Still just the cancelled booking, so the click changed the order and kept the view's
  // condition.
  EXPECT_EQ(numbers(list.qryBookings), QStringList{"A4"});
}

namespace {
// The rows of the list's statement as the server orders them ("number/room").
QStringList ServerOrder(DbConnection& db, const TBookingsList& list) {
  // Runs the list's present statement in a query of its own. The ORDER BY is then the server's
  // work, a reference for the order the list reached by sorting rows it already holds.
  DbQuery fresh(db, list.statement());
  for (const auto& p : list.condition().params) fresh.setParam(p.first, p.second);
  fresh.open();
  QStringList rows;
  // The room is added to the number because one booking number can occur on several rows.
  for (fresh.first(); !fresh.eof(); fresh.next())
    rows << fresh.asText("booking_number") + "/" + fresh.asText("room_number");
  return rows;
}

// Gives the same "number/room" texts in the order the list holds them, then returns to the first
// row.
QStringList ListOrder(DbQuery& q) {
  QStringList rows;
  for (q.first(); !q.eof(); q.next()) rows << q.asText("booking_number") + "/" + q.asText("room_number");
  q.first();
  return rows;
}
}  // namespace

TEST_F(ListRows, SortChoicesInARowReuseTheFetchedRows) {
  TBookingsList list(*db);
  list.ViewYear = 2026;
  list.ApplyView(bvAll, TheDay);
  // Each choice after a client-side sort, in both directions and back to an earlier key.
  for (int sort : {bsName, bsArrival, bsArrival, bsTourOper, bsRoom, bsName, bsBookingNumber}) {
    // The list of choices has arrival twice in a row to turn its direction, and name again after
    // other sorts to come back to a key used before.
    list.ApplySort(sort);
    SCOPED_TRACE(list.order().toStdString());
    EXPECT_EQ(ListOrder(list.qryBookings), ServerOrder(*db, list));
  }
  // Still the rows fetched at the start: no choice read the list again.
  add({.number = "A8", .status = 0, .room = "101", .arrival = {2026, 10, 1}});
  list.ApplySort(bsArrival);
  // Seven are A0 to A7 without the cancelled A4. A8 arrives in 2026 and would make it eight if the
  // sort had fetched again.
  EXPECT_EQ(list.qryBookings.recordCount(), 7);
}

TEST_F(ListRows, ReSortAfterANewFetchUsesTheNewRows) {
  TBookingsList list(*db);
  list.ViewYear = 2026;
  list.ApplyView(bvAll, TheDay);
  // Sorting by name first matters: anything kept from this sort would still know A1 as SMITH.
  list.ApplySort(bsName);
  list.ApplySort(bsArrival);
  // A renamed booking after a refresh: its old name must not place it.
  exec("UPDATE bookings SET name_1 = 'AAA' WHERE booking_number = 'A1'");
  list.Refresh();
  list.ApplySort(bsName);
  // AAA comes before the other names, while the old name SMITH would place A1 near the end.
  EXPECT_EQ(list.qryBookings.asText("booking_number"), "A1");
  EXPECT_EQ(ListOrder(list.qryBookings), ServerOrder(*db, list));
}

TEST_F(ListRows, ListCarriesWhatItsGridOperationsAndFiguresRead) {
  TBookingsList list(*db);
  list.ViewYear = 2026;
  list.ApplyView(bvAll, TheDay);
  // A constant reference is enough, since asking for fields and reading texts does not move the
  // query.
  const DbQuery& q = list.qryBookings;
  // The grid's fields, the fields its operations and figures read off the row, the re-sort's
  // tour operator name and the joined names of the list.
  for (const char* field : {"booking_number",
                            "booking_date",
                            "display_name",
                            "food",
                            "room_number",
                            "safe_box",
                            "ac",
                            "arrival",
                            "departure",
                            "stay_days",
                            "pax",
                            "inf",
                            "baby",
                            "name_1",
                            "booking_total",
                            "commission",
                            "net_total",
                            "overnight_tax",
                            "deposit",
                            "payoff",
                            "remain",
                            "request",
                            "note",
                            "invoiced",
                            "hotel_id",
                            "booking_id",
                            "booking_status",
                            "touroper_id",
                            "lead_name",
                            "name_2",
                            "name_3",
                            "name_4",
                            "break_done",
                            "break_room_number",
                            "room_type_short_name",
                            "room_type_name",
                            "touroper_name",
                            "name",
                            "commission_to_pay",
                            "payoff_1",
                            "payoff_2",
                            "grand_total",
                            "touroper_commission",
                            "online_touroper",
                            "plan_color"})
    EXPECT_TRUE(q.hasField(QString::fromLatin1(field))) << field;
  // The booking's own columns, not the room's or the tour operator's of the same name.
  ASSERT_TRUE(list.qryBookings.locate("booking_number", "A0"));
  // Reads the same booking straight from its table, without joins, as the reference for the two
  // ids.
  DbQuery own(*db, "SELECT booking_id, hotel_id FROM bookings WHERE booking_number = 'A0'");
  own.open();
  for (const char* field : {"booking_id", "hotel_id"})
    EXPECT_EQ(q.asText(QString::fromLatin1(field)), own.asText(QString::fromLatin1(field))) << field;
}

// The figures are compared as text and as Money, because a detour through floating point could
// change the last decimals.
TEST_F(ListRows, AmountsOfTheListAreTheServersDecimalsToTheLastDigit) {
  // Amounts with four decimals, negative ones and a large one: the list carries them as text,
  // and each must be the very DECIMAL the server computes, plain or summed.
  const int id = add({.number = "M1",
                      .status = 0,
                      .room = "101",
                      .arrival = {2026, 8, 1},
                      .total = "98765432.1234",
                      .commission = "-12.0001",
                      .toPay = "0.0005",
                      .tax = "7.5000",
                      .deposit = "-0.0100",
                      .payoff1 = "100.9999",
                      .payoff2 = "0.0001"});
  TBookingsList list(*db);
  list.ViewYear = 2026;
  list.ApplyView(bvAll, TheDay);
  ASSERT_TRUE(list.qryBookings.locate("booking_id", id));
  // The server works out the derived figures itself, under the names the list uses for them. The
  // loop goes over this query's columns, so a figure added here is compared too, provided the list
  // has a field of that name.
  DbQuery server(*db,
                 "SELECT booking_total, overnight_tax, commission, commission_to_pay, deposit, payoff_1, payoff_2, "
                 "payoff_1 + payoff_2 AS payoff, booking_total + overnight_tax - commission + commission_to_pay "
                 "AS grand_total, booking_total + overnight_tax - commission + commission_to_pay - deposit - "
                 "payoff_1 - payoff_2 AS remain, booking_total - commission AS net_total FROM bookings "
                 "WHERE booking_id = :id");
  server.setInt("id", id);
  server.open();
  for (const QString& field : server.fieldNames()) {
    SCOPED_TRACE(field.toStdString());
    EXPECT_EQ(list.qryBookings.asText(field), server.asText(field));
    EXPECT_EQ(list.qryBookings.asMoney(field), server.asMoney(field));
  }
  EXPECT_EQ(list.qryBookings.asText("booking_total"), "98765432.1234");
  // 98765432.1234 + 7.5000 + 12.0001 + 0.0005 = 98765451.6240; less the deposit of -0.0100 and
  // payoffs of 100.9999 and 0.0001 this leaves 98765350.6340. The negative commission and deposit
  // both raise the result.
  EXPECT_EQ(list.qryBookings.asMoney("remain"), Money::fromString("98765350.6340"));
}

TEST_F(ListRows, RefreshKeepsTheBookingItStoodOn) {
  TBookingsList list(*db);
  list.ViewYear = 2026;
  list.ApplyView(bvAll, TheDay);
  ASSERT_TRUE(list.qryBookings.locate("booking_number", "A1"));
  // With the newest booking date, A8 goes to the top and pushes the others down one row. Keeping
  // the row position would land on A5, so the list has to find A1 again.
  add({.number = "A8", .status = 0, .room = "101", .arrival = {2026, 10, 1}, .bookingDate = {2026, 6, 1}});
  list.Refresh();
  EXPECT_EQ(list.qryBookings.recordCount(), 8);
  EXPECT_EQ(list.qryBookings.asText("booking_number"), "A1");
}

TEST_F(ListRows, ReSortOfTheFetchedRowsGivesTheServersOrder) {
  // Keys that tie, mixed case, Greek and Latin, rooms of different lengths, no tour operator.
  add({.number = "b2", .status = 0, .room = "1001", .arrival = {2026, 6, 15}, .name = "αλφα", .touroper = 2});
  // Has no tour operator to join, yet must stay in the list and take its place when sorting by the
  // operator's name.
  add({.number = "B10", .status = 0, .room = "9", .arrival = {2026, 6, 15}, .name = "ΑΛΦΑ", .touroper = 0});
  // Differs from the next booking only in letter case and room, with equal dates, so the later
  // sort keys have to separate the two in the same way as the server.
  add({.number = "a-1", .status = 1, .arrival = {2026, 6, 20}, .bookingDate = {2026, 3, 1}, .name = "smith"});
  add({.number = "A-1",
       .status = 0,
       .room = "102",
       .arrival = {2026, 6, 20},
       .bookingDate = {2026, 3, 1},
       .name = "Smith"});
  TBookingsList list(*db);
  list.ViewYear = 2026;
  list.ApplyView(bvAll, TheDay);
  // Each sort is applied twice so that both directions are compared with the server.
  for (int sort = 1; sort <= BookingsSortCount; ++sort)
    for (int repeat = 0; repeat < 2; ++repeat) {
      list.ApplySort(sort);  // the first and then the other direction
      SCOPED_TRACE(list.order().toStdString());
      const QStringList client = numbers(list.qryBookings);
      QStringList server;
      // A fresh query with the list's current statement and values lets the server do the sorting
      // for comparison.
      DbQuery fresh(*db, list.statement());
      for (const auto& p : list.condition().params) fresh.setParam(p.first, p.second);
      fresh.open();
      for (fresh.first(); !fresh.eof(); fresh.next())
        server << fresh.asText("booking_number") + "/" + fresh.asText("room_number");
      QStringList clientRooms;
      for (list.qryBookings.first(); !list.qryBookings.eof(); list.qryBookings.next())
        clientRooms << list.qryBookings.asText("booking_number") + "/" + list.qryBookings.asText("room_number");
      list.qryBookings.first();
      EXPECT_EQ(clientRooms, server);
      // Seven bookings of the year from the fixture plus the four added here; the count shows that
      // none fell out of the list.
      EXPECT_EQ(client.size(), 11);
    }
}
