/*
 * Builds the SELECT of the bookings list and runs it, turning a view, a filter, a day or a
 * caller's condition into WHERE text with named parameters and a chosen sort into ORDER BY text.
 * Whatever picks the rows sets condition_ and order_ first and then reads; SetUp hands both to the
 * query and fetched() resets the bookkeeping of the new rows. A change of sort alone reorders the
 * fetched rows in memory while they still belong to the condition in force, and reads again
 * otherwise. The sort numbers tie SortOrderText, SortOfField and sortFetchedRows together, so an
 * order has to be changed in all three.
 */
#include "plan/BookingsList.h"

#include "common/SqlConstants.h"
#include "common/SqlPeriod.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <optional>

#include <stdexcept>

// Looks through the bound parameters in order and returns the first match; a name that was not
// bound gives an invalid QVariant, not an error.
QVariant TListCondition::param(const QString& name) const {
  for (const auto& p : params)
    if (p.first == name) return p.second;
  return {};
}

namespace {
// An amount of the list as text: "CAST( expression AS CHAR ) AS name". The program reads money
// from its text anyway, and Qt's MySQL driver turns every DECIMAL it fetches into a double
// before it hands back the text we ask for: for a year's list that was a sixth of the time the
// list took to read. The server writes the same digits either way.
QString AmountAsText(const QString& expression, const QString& name) {
  // Both arguments go into one arg() call, so a percent sign with a digit inside the expression is
  // not taken for a place marker. "bookings.deposit" with "deposit" gives "CAST( bookings.deposit
  // AS CHAR ) AS deposit".
  return QStringLiteral("CAST( %1 AS CHAR ) AS %2").arg(expression, name);
}
}  // namespace

// Puts the text together on the first call and returns the same string afterwards. It ends after
// the joins, with no WHERE or ORDER BY, so BookingsListStatement can append both. The joins are
// LEFT JOINs: a booking without a matching room, room type or tour operator still gives a row,
// with those columns NULL.
const QString& BookingsListSelect() {
  // The columns the grid shows, its operations read off the selected row (the rest of a booking
  // is read by its id), the re-sort's keys (touroper.name), the export and the list's figures,
  // and the joined names of the list. A row is about a tenth of every column of the four tables.
  static const QString s = [] {
    QStringList amounts;
    // Each amount keeps its plain column name as alias, so it is still found under that name
    // although it now arrives as text.
    for (const char* column :
         {"booking_total", "overnight_tax", "commission", "commission_to_pay", "deposit", "payoff_1", "payoff_2"})
      amounts << AmountAsText(QStringLiteral("bookings.") + QLatin1String(column), QLatin1String(column));
    return QStringLiteral(
               "SELECT bookings.booking_id, bookings.hotel_id, bookings.booking_status, bookings.booking_number, "
               "bookings.booking_date, bookings.room_number, bookings.touroper_id, bookings.arrival, "
               "bookings.departure, bookings.break_room_number, bookings.break_done, bookings.food, bookings.pax, "
               "bookings.inf, bookings.baby, bookings.lead_name, bookings.name_1, bookings.name_2, bookings.name_3, "
               "bookings.name_4, bookings.note, bookings.request, bookings.ac, bookings.safe_box, ") +
           amounts.join(QStringLiteral(", ")) +
           QStringLiteral(", bookings.invoiced, touroper.display_name, touroper.name, ") + SqlBookingStayNightsOfDates +
           QStringLiteral(" AS stay_days, ") + AmountAsText(QString::fromLatin1(SqlPayoff), QStringLiteral("payoff")) +
           QStringLiteral(", ") +
           AmountAsText(QString::fromLatin1(SqlBookingGrandTotalJoined), QStringLiteral("grand_total")) +
           QStringLiteral(", ") + AmountAsText(QString::fromLatin1(SqlRemainJoined), QStringLiteral("remain")) +
           QStringLiteral(", touroper.display_name AS touroper_name, touroper.commission AS touroper_commission, ") +
           AmountAsText(QString::fromLatin1(SqlNetTotalJoined), QStringLiteral("net_total")) +
           QStringLiteral(
               ", touroper.online_touroper, "
               "room_types.room_type_name AS room_type_name, room_types.short_name AS room_type_short_name, "
               "touroper.plan_color FROM bookings ") +
           // Every view and filter selects a year or a day of arrivals or departures.
           SqlByDatesIndexes +
           QStringLiteral(
               " LEFT JOIN rooms ON rooms.room_number = bookings.room_number "
               "LEFT JOIN room_types ON rooms.room_type_id = room_types.room_type_id "
               "LEFT JOIN touroper ON bookings.touroper_id = touroper.touroper_id");
  }();
  return s;
}

namespace {
QString RoomOrder() { return QString::fromLatin1(SqlRoomOrderBookings.c_str()); }
}  // namespace

// The same text as the descending booking date order of SortOrderText: newest date first, then
// booking number and room ascending.
const QString& DefaultBookingsOrder() {
  static const QString s = QStringLiteral("bookings.booking_date DESC, bookings.booking_number, ") + RoomOrder();
  return s;
}

// Gives the WHERE text of a view; the values stay named parameters, which ViewCondition binds. A
// parameter added to a text here needs its bind there.
const QString& ViewConditionText(int view) {
  // A booking belongs to the year of its arrival, so a stay that runs over New Year is listed
  // under the year it began.
  static const QString ViewYear = SqlInYear(QStringLiteral("arrival"), QStringLiteral("view_year"));
  static const QString arrivals =
      QStringLiteral("( booking_status <> " SQL_BS_CANCELLED " ) AND ( arrival = :arrival_date )");
  static const QString departures =
      QStringLiteral("(( booking_status = " SQL_BS_UNALLOCATED " ) OR ( booking_status = " SQL_BS_CHECKED_IN
                     " ) OR ( booking_status = " SQL_BS_CHECKED_OUT " ) OR ( booking_status = " SQL_BS_NO_SHOW
                     " )) "
                     "AND ( departure = :departure_date )");
  // The position in this array is the view's number less one, so the entries must stay in the
  // order of the view constants. An entry left out at the end would be an empty string, which
  // means no condition at all. Texts that join statuses with OR keep them inside their own
  // brackets, because the hotel condition is put in front with AND.
  static const std::array<QString, BookingsViewCount> texts = {
      arrivals,
      departures,
      arrivals,
      departures,
      arrivals,
      departures,
      ViewYear + QStringLiteral(" AND (( booking_status >= " SQL_BS_ALLOCATED
                                " ) AND ( booking_status <= " SQL_BS_CHECKED_OUT " ) "
                                "OR ( booking_status = " SQL_BS_NO_SHOW " ) OR ( booking_status = " SQL_BS_UNCONFIRMED
                                " ))"),
      ViewYear + QStringLiteral(" AND (( booking_status = " SQL_BS_ALLOCATED
                                " ) OR ( booking_status = " SQL_BS_UNALLOCATED " ) "
                                "OR ( booking_status = " SQL_BS_UNCONFIRMED " ))"),
      ViewYear + QStringLiteral(" AND ( booking_status = " SQL_BS_ALLOCATED " )"),
      ViewYear + QStringLiteral(" AND ( booking_status = " SQL_BS_UNALLOCATED " )"),
      ViewYear +
          QStringLiteral(" AND (( booking_status = " SQL_BS_CHECKED_IN " ) OR (( booking_status = " SQL_BS_NO_SHOW
                         " ) AND ") +
          SqlDaysHold(QStringLiteral("arrival"), QStringLiteral("departure"), QStringLiteral("curr_date")) +
          QStringLiteral("))"),
      ViewYear + QStringLiteral(" AND ( booking_status = " SQL_BS_CHECKED_OUT " )"),
      ViewYear + QStringLiteral(" AND ( booking_status = " SQL_BS_CANCELLED " )"),
      ViewYear + QStringLiteral(" AND ( booking_status = " SQL_BS_NO_SHOW " )"),
      ViewYear + QStringLiteral(" AND ( booking_status = " SQL_BS_UNCONFIRMED " )"),
      QStringLiteral("(( booking_status >= " SQL_BS_ALLOCATED " ) AND ( booking_status <= " SQL_BS_CHECKED_OUT
                     " ) OR ( booking_status = " SQL_BS_NO_SHOW " ) "
                     "OR ( booking_status = " SQL_BS_UNCONFIRMED " )) AND ( arrival >= :arrival_date ) "
                     "AND ") +
          ViewYear,
  };
  // View numbers start at 1; 0, which ApplyCondition uses for "no view checked", is refused here
  // too.
  if (view < 1 || view > BookingsViewCount) throw std::out_of_range("bookings view");
  return texts[view - 1];
}

// The text ends in "AND ", so a condition has to follow it directly. Choices other than 1 and 2
// give an empty text and leave the hotels unrestricted.
QString HotelConditionText(int hotelChoice) {
  switch (hotelChoice) {
    case 1: return QStringLiteral("( bookings.hotel_id = 1 ) AND ");
    case 2: return QStringLiteral("( bookings.hotel_id = 2 ) AND ");
    default: return {};
  }
}

// Joins the hotel and view texts and binds just the parameters that the view's text names. The day
// views take only a date and ignore viewYear, so tomorrow's arrivals are found on 31 December as
// well.
TListCondition ViewCondition(int view, int hotelChoice, int viewYear, const QDate& today) {
  TListCondition c;
  c.where = HotelConditionText(hotelChoice) + ViewConditionText(view);
  if (view <= bvTomorrowDepartures) {
    // Yesterday, today, tomorrow; odd tags are arrivals.
    const QDate day = today.addDays((view - 1) / 2 - 1);
    // Integer division pairs the tags: 1 and 2 give (0 or 1) / 2 - 1 = -1, yesterday; 3 and 4 give
    // 0, today; 5 and 6 give 1, tomorrow.
    c.bind(view % 2 == 1 ? QStringLiteral("arrival_date") : QStringLiteral("departure_date"), day);
    return c;
  }
  if (view == bvFromToday) c.bind(QStringLiteral("arrival_date"), today);
  c.bind(QStringLiteral("view_year"), viewYear);
  // Only the checked-in view compares with the current day: it also takes no-shows, but just those
  // that pass the SqlDaysHold test for today.
  if (view == bvCheckedIn) c.bind(QStringLiteral("curr_date"), today);
  return c;
}

// Each sort has an ascending text at index 0 and a descending one at index 1. A number outside the
// range throws, which is why ApplySort checks it beforehand.
const QString& SortOrderText(int sort, bool descending) {
  static const std::array<std::array<QString, 2>, BookingsSortCount> orders = [] {
    // The tail settles ties and stays ascending in both directions; only the leading key turns
    // round.
    const QString tail = QStringLiteral(", bookings.booking_number, ") + RoomOrder();
    std::array<std::array<QString, 2>, BookingsSortCount> o;
    o[0] = {QStringLiteral("bookings.arrival") + tail, QStringLiteral("bookings.arrival DESC") + tail};
    o[1] = {QStringLiteral("bookings.departure") + tail, QStringLiteral("bookings.departure DESC") + tail};
    // Length comes before text so that room numbers order as numbers: "9", "10", "101", where text
    // alone would give "10", "101", "9". Descending has to reverse both parts, hence its own text.
    o[2] = {RoomOrder() + QStringLiteral(", bookings.booking_number, bookings.arrival"),
            QStringLiteral("LENGTH( bookings.room_number ) DESC, bookings.room_number DESC, "
                           "bookings.booking_number, bookings.arrival")};
    o[3] = {QStringLiteral("bookings.name_1") + tail, QStringLiteral("bookings.name_1 DESC") + tail};
    o[4] = {QStringLiteral("touroper.name, bookings.arrival") + tail,
            QStringLiteral("touroper.name DESC, bookings.arrival") + tail};
    o[5] = {QStringLiteral("bookings.booking_date") + tail, QStringLiteral("bookings.booking_date DESC") + tail};
    o[6] = {QStringLiteral("bookings.booking_number, ") + RoomOrder(),
            QStringLiteral("bookings.booking_number DESC, ") + RoomOrder()};
    return o;
  }();
  if (sort < 1 || sort > BookingsSortCount) throw std::out_of_range("bookings sort");
  return orders[sort - 1][descending ? 1 : 0];
}

// Translates a list field into its sort number, the position in the array plus one. The tour
// operator's column is clicked as display_name but ordered by touroper.name, so the rows need not
// follow the shown text exactly.
int SortOfField(const QString& field) {
  static const std::array<const char*, BookingsSortCount> fields = {
      "arrival", "departure", "room_number", "name_1", "display_name", "booking_date", "booking_number"};
  for (int i = 0; i < BookingsSortCount; ++i)
    if (field == QLatin1String(fields[i])) return i + 1;
  return bsNone;
}

// From November on the list opens on the coming year: 31 October 2024 gives 2024, 1 November 2024
// gives 2025.
int DefaultViewYear(const QDate& today) { return today.month() >= 11 ? today.year() + 1 : today.year(); }

// rowsAreOurs compares the query's SQL with the result of this function, so the same condition and
// order must always give the same text.
QString BookingsListStatement(const TListCondition& condition, const QString& order) {
  QString s = BookingsListSelect();
  if (!condition.where.isEmpty()) s += QStringLiteral(" WHERE ") + condition.where;
  return s + QStringLiteral(" ORDER BY ") + order;
}

// ---------------------------------------------------------------------------------------------
// Filter
// ---------------------------------------------------------------------------------------------
namespace {
// Adds either end of a date range on its own; an invalid date leaves that end open, and both ends
// are inclusive. Each range needs parameter names of its own, since all of them meet in one
// statement.
void AddRange(TListCondition& c, const char* column, const char* fromParam, const char* toParam, const QDate& from,
              const QDate& to) {
  const QString col = QString::fromLatin1(column);
  if (from.isValid()) {
    c.add(QStringLiteral("( %1 >= :%2 )").arg(col, QLatin1String(fromParam)));
    c.bind(QString::fromLatin1(fromParam), from);
  }
  if (to.isValid()) {
    c.add(QStringLiteral("( %1 <= :%2 )").arg(col, QLatin1String(toParam)));
    c.bind(QString::fromLatin1(toParam), to);
  }
}
}  // namespace

// Adds one condition per filled field. Negative ids and indexes, empty texts and invalid dates
// mean "not filtered"; a tour operator id of 0 is a real value and is filtered on. An entirely
// empty filter gives an empty condition.
TListCondition FilterCondition(const TBookingsFilter& f) {
  TListCondition c;
  if (f.tourOperId >= 0) {
    c.add(QStringLiteral("( bookings.touroper_id = :touroper_id )"));
    c.bind(QStringLiteral("touroper_id"), f.tourOperId);
  }
  if (f.hotelIndex >= 0) {
    c.add(QStringLiteral("( bookings.hotel_id = :hotel_id )"));
    // The index counts from 0 and the hotel ids from 1, so index 0 selects hotel 1.
    c.bind(QStringLiteral("hotel_id"), f.hotelIndex + 1);
  }
  if (!f.name.isEmpty()) {
    // name_1 and name_3 must end with the text, while the other three names may hold it anywhere:
    // "ann" finds "Joann" in name_1 but not "Joanne", which it does find in lead_name.
    c.add(
        QStringLiteral("(( bookings.lead_name LIKE :name_contains ) OR ( bookings.name_2 LIKE :name_contains ) "
                       "OR ( bookings.name_4 LIKE :name_contains ) OR ( bookings.name_1 LIKE :name_ends ) "
                       "OR ( bookings.name_3 LIKE :name_ends ))"));
    const QString literal = LikeLiteral(f.name);
    c.bind(QStringLiteral("name_contains"), QStringLiteral("%") + literal + QStringLiteral("%"));
    c.bind(QStringLiteral("name_ends"), QStringLiteral("%") + literal);
  }
  if (!f.bookingNumber.isEmpty()) {
    c.add(QStringLiteral("( bookings.booking_number = :booking_number )"));
    c.bind(QStringLiteral("booking_number"), f.bookingNumber);
  }
  AddRange(c, "bookings.booking_date", "from_booking_date", "to_booking_date", f.fromBookingDate, f.toBookingDate);
  AddRange(c, "bookings.arrival", "from_arrival", "to_arrival", f.fromArrival, f.toArrival);
  AddRange(c, "bookings.departure", "from_departure", "to_departure", f.fromDeparture, f.toDeparture);
  QString states;
  // Builds one bracketed OR list from the ticked states, "(( ... = a ) OR ( ... = b ))". The outer
  // brackets keep the OR from reaching over the other conditions. With nothing ticked no status
  // condition is added, so cancelled bookings are listed too. f.states must keep the order of
  // FilterStateCodes.
  for (std::size_t i = 0; i < FilterStateCodes.size(); ++i) {
    if (!f.states[i]) continue;
    states += (states.isEmpty() ? QStringLiteral("(( bookings.booking_status = ")
                                : QStringLiteral(" OR ( bookings.booking_status = ")) +
              QString::number(FilterStateCodes[i]) + QStringLiteral(" )");
  }
  if (!states.isEmpty()) c.add(states + QStringLiteral(")"));
  return c;
}

// The departures day wins when both dates are valid; with neither the condition is empty. Every
// status but cancelled counts here, unlike the departure views, which name the statuses they take.
TListCondition DayCondition(const QDate& arrivalsDay, const QDate& departuresDay) {
  TListCondition c;
  if (departuresDay.isValid()) {
    c.add(QStringLiteral("( booking_status <> " SQL_BS_CANCELLED " ) AND ( departure = :departure_date )"));
    c.bind(QStringLiteral("departure_date"), departuresDay);
  } else if (arrivalsDay.isValid()) {
    c.add(QStringLiteral("( booking_status <> " SQL_BS_CANCELLED " ) AND ( arrival = :arrival_date )"));
    c.bind(QStringLiteral("arrival_date"), arrivalsDay);
  }
  return c;
}

// Returns a new condition with the year in front and the given one after it. The parameters of the
// given condition are carried over, so it must not use the name view_year itself.
TListCondition WithViewYear(TListCondition c, int viewYear) {
  // The year is tested first: it is cheap and leaves about a third of the bookings, so the
  // server matches a filter's name patterns (which no index can serve: they begin with '%')
  // only against that year's rows instead of every booking. The rows are the same either way.
  TListCondition withYear;
  withYear.add(SqlInYear(QStringLiteral("arrival"), QStringLiteral("view_year")));
  withYear.bind(QStringLiteral("view_year"), viewYear);
  if (!c.where.isEmpty()) withYear.add(c.where);
  withYear.params += c.params;
  return withYear;
}

// ---------------------------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------------------------
TBookingsList::TBookingsList(DbConnection& db)
    : qryBookings(db), ViewYear(DefaultViewYear(Today())), order_(DefaultBookingsOrder()) {}

// Loads the statement and its parameters into a query without running it. The old parameters are
// cleared first, as the new statement may not name them.
void TBookingsList::SetUp(DbQuery& list) const {
  list.setSql(statement());
  list.clearParams();
  for (const auto& p : condition_.params) {
    if (p.second.metaType().id() == QMetaType::QDate) list.setDate(p.first, p.second.toDate());
    else list.setParam(p.first, p.second);
  }
}

void TBookingsList::open() {
  SetUp(qryBookings);
  qryBookings.open();
  fetched();
}

// Has to follow every new set of rows. Row r now stands where it was fetched, so fetchedAt_
// becomes 0, 1, 2, ...; the sort keys are dropped because they are indexed by the fetch positions
// of the former rows.
void TBookingsList::fetched() {
  ++reads_;
  fetchedOrder_ = order_;
  keys_.clear();
  fetchedAt_.resize(qryBookings.recordCount());
  std::iota(fetchedAt_.begin(), fetchedAt_.end(), 0);
}

// Compares with fetchedOrder_ rather than order_: ApplySort has already changed order_ by the time
// it asks, and sorting in memory leaves the query's SQL with the order it was read in. The row
// count check catches rows that changed without fetched().
bool TBookingsList::rowsAreOurs() const {
  return qryBookings.isOpen() && int(fetchedAt_.size()) == qryBookings.recordCount() &&
         qryBookings.sql() == BookingsListStatement(condition_, fetchedOrder_);
}

// An unknown view throws in ViewCondition before any member is changed. The sort must be chosen
// before open(), which reads order_ for the statement.
void TBookingsList::ApplyView(int view, const QDate& today) {
  condition_ = ViewCondition(view, HotelChoice, ViewYear, today);
  ViewTag = view;
  CheckedView = view;
  FilterShown = view != bvAll;
  // The guests in house are listed by room.
  if (view == bvCheckedIn) chooseSort(bsRoom);
  open();
}

// Applies the last view again under the new hotel. Filters and conditions do not touch ViewTag, so
// after one of them this goes back to the view shown before it.
void TBookingsList::SetHotel(int choice, const QDate& today) {
  HotelChoice = choice;
  ApplyView(ViewTag, today);
}

void TBookingsList::ApplySort(int sort) {
  if (sort < 1 || sort > BookingsSortCount) return;
  const bool descending = chooseSort(sort);
  // Rows fetched by the condition in force are sorted where they are, whatever order they were
  // last put in.
  if (rowsAreOurs()) sortFetchedRows(sort, descending);
  else open();
}

// Sets order_ and the checked item and returns the direction, without touching the rows. Choosing
// arrival three times running gives ascending, descending, ascending: the second choice clears
// CheckedSort, so the third counts as new.
bool TBookingsList::chooseSort(int sort) {
  const int before = CheckedSort;
  CheckedSort = bsNone;
  bool descending;
  if (sort != before) {
    // A new choice: the first order of the item (descending for the two date-and-number orders).
    descending = sort == bsBookingDate || sort == bsBookingNumber;
    NextSortDescending = !descending;
    CheckedSort = sort;
  } else {
    // The same item again: the other direction; it stays unchecked, so the next choice of it
    // counts as a new one.
    descending = NextSortDescending;
    NextSortDescending = !NextSortDescending;
  }
  order_ = SortOrderText(sort, descending);
  return descending;
}

// Returns the sort keys of one column, computed on first use and kept until fetched() clears them.
// Making collation keys once per row spares a full text collation in each comparison of the sort.
const TBookingsList::TKeyColumn& TBookingsList::keyColumn(TKeyKind kind, int column) {
  // The kind fills the upper 32 bits and the column the lower, so the room number can have both
  // its length keys and its text keys.
  const quint64 id = (quint64(kind) << 32) | quint32(column);
  auto found = keys_.constFind(id);
  if (found != keys_.constEnd()) return *found;
  const DbQuery& q = qryBookings;
  const int rows = int(fetchedAt_.size());
  TKeyColumn keys;
  keys.number.resize(rows);
  if (kind == TKeyKind::Text) keys.text.resize(rows);
  // The root order of Unicode, as the server's collation has it (Latin before Greek), case
  // ignored.
  std::optional<QCollator> collator;
  if (kind == TKeyKind::Text) {
    collator.emplace(QLocale(QLocale::English, QLocale::UnitedStates));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
  }
  for (int r = 0; r < rows; ++r) {
    const QVariant v = q.value(r, column);
    // Keys are stored by fetch position, not by present row. If rows fetched as 0, 1, 2 now stand
    // as 2, 0, 1, the key of row 0 goes to slot 2 and stays right after any later sort.
    const int at = fetchedAt_[r];
    switch (kind) {
      case TKeyKind::Date: keys.number[at] = DateFromVariant(v).toJulianDay(); break;
      // Counts UTF-8 bytes because the server's LENGTH() counts bytes and not characters; a Greek
      // letter adds two.
      case TKeyKind::Length: keys.number[at] = v.toString().toUtf8().size(); break;
      case TKeyKind::Text:
        // A missing text (NULL) first.
        keys.number[at] = v.isNull() ? 0 : 1;
        if (!v.isNull()) keys.text[at] = collator->sortKey(v.toString());
        break;
    }
  }
  return *keys_.insert(id, std::move(keys));
}

// Repeats in memory what the server would do for the same ORDER BY: builds the key list, sorts the
// fetch positions, then turns the result into a permutation of the present rows.
void TBookingsList::sortFetchedRows(int sort, bool descending) {
  DbQuery& q = qryBookings;
  const int arrival = q.fieldIndex(QStringLiteral("arrival")), departure = q.fieldIndex(QStringLiteral("departure"));
  const int room = q.fieldIndex(QStringLiteral("room_number")), name = q.fieldIndex(QStringLiteral("name_1"));
  const int tourOper = q.fieldIndex(QStringLiteral("name")), date = q.fieldIndex(QStringLiteral("booking_date"));
  const int number = q.fieldIndex(QStringLiteral("booking_number"));
  // The keys of each order, as in SortOrderText: dates as day numbers, room lengths in bytes,
  // texts as the collator's sort keys.
  using K = TKeyKind;
  struct Key {
    K kind;
    int column;
    bool directed;
  };
  // The third member says whether a key follows the chosen direction; the tail never does, just
  // like the tail in SortOrderText.
  const QList<Key> tail = {{K::Text, number, false}, {K::Length, room, false}, {K::Text, room, false}};
  QList<Key> keys;
  switch (sort) {
    case bsArrival: keys = QList<Key>{{K::Date, arrival, true}} + tail; break;
    case bsDeparture: keys = QList<Key>{{K::Date, departure, true}} + tail; break;
    case bsRoom:
      keys = {{K::Length, room, true}, {K::Text, room, true}, {K::Text, number, false}, {K::Date, arrival, false}};
      break;
    case bsName: keys = QList<Key>{{K::Text, name, true}} + tail; break;
    case bsTourOper: keys = QList<Key>{{K::Text, tourOper, true}, {K::Date, arrival, false}} + tail; break;
    case bsBookingDate: keys = QList<Key>{{K::Date, date, true}} + tail; break;
    // Only the booking number order is left for this branch, as ApplySort lets no number outside
    // the range through.
    default: keys = {{K::Text, number, true}, {K::Length, room, false}, {K::Text, room, false}}; break;
  }
  struct Compared {
    const TKeyColumn* column;
    bool reversed;
  };
  std::vector<Compared> compared;
  for (const Key& k : keys) compared.push_back({&keyColumn(k.kind, k.column), k.directed && descending});
  // Rows are sorted by where they were fetched, so the kept keys serve every later order.
  std::vector<int> byFetch = fetchedAt_;
  // The sort starts from the present order and is stable, so rows equal in every key keep their
  // places.
  std::stable_sort(byFetch.begin(), byFetch.end(), [&](int a, int b) {
    for (const Compared& k : compared) {
      const qint64 x = k.column->number[a], y = k.column->number[b];
      int c = x < y ? -1 : x > y ? 1 : 0;
      // Texts are compared only when both exist. A NULL against a text is already decided by the
      // numbers 0 and 1, and two NULLs count as equal.
      if (c == 0 && !k.column->text.empty() && k.column->text[a] && k.column->text[b])
        c = k.column->text[a]->compare(*k.column->text[b]);
      // The reversal covers the NULL marker too, so missing texts come last in descending order,
      // as MySQL has it.
      if (k.reversed) c = -c;
      if (c != 0) return c < 0;
    }
    return false;
  });
  // The dataset's permutation: the row now at position i that was fetched at byFetch[i].
  std::vector<int> rowOfFetch(fetchedAt_.size());
  // Inverts fetchedAt_: with {2, 0, 1} it becomes {1, 2, 0}. If the sort gives fetch positions {0,
  // 1, 2}, the order handed to the query is {1, 2, 0}: present row 1 moves to the top.
  for (int r = 0; r < int(fetchedAt_.size()); ++r) rowOfFetch[fetchedAt_[r]] = r;
  QVector<int> order(int(byFetch.size()));
  for (int i = 0; i < int(byFetch.size()); ++i) order[i] = rowOfFetch[byFetch[i]];
  q.reorderRows(order);
  // Must change together with the query's rows; otherwise the next keys would be stored under the
  // wrong fetch positions.
  fetchedAt_ = std::move(byFetch);
}

// Returns false for a field without an order and changes nothing then.
bool TBookingsList::TitleClick(const QString& field) {
  const int sort = SortOfField(field);
  if (sort == bsNone) return false;
  ApplySort(sort);
  return true;
}

// Limits the filter to the view year, hence the "all" view as the checked one. HotelChoice is not
// added, since a filter brings its own hotel.
void TBookingsList::ApplyFilter(const TListCondition& condition) {
  condition_ = WithViewYear(condition, ViewYear);
  CheckedView = bvAll;
  FilterShown = true;
  open();
}

// Adds the chosen hotel but no year. The hotel text ends in "AND ", so the condition must not be
// empty while a hotel is chosen, and an OR at its top level needs brackets.
void TBookingsList::ApplyCondition(TListCondition condition) {
  condition.where = HotelConditionText(HotelChoice) + condition.where;
  condition_ = condition;
  CheckedView = 0;
  FilterShown = true;
  open();
}

void TBookingsList::Refresh() {
  keepingBooking([this] { open(); });
}

// Takes over rows that were already read instead of running the query. They must come from the
// condition and order in force: SetUp gives the query that statement, and rowsAreOurs later relies
// on it.
void TBookingsList::Put(DbRowsRead&& rows, quint64 readAt) {
  keepingBooking([&] {
    SetUp(qryBookings);
    qryBookings.put(std::move(rows), readAt);
    fetched();
  });
}

// Remembers the current booking by id, since its row number may differ after the read. Without a
// current row the id stays invalid and nothing is looked up afterwards.
void TBookingsList::keepingBooking(const std::function<void()>& read) {
  const bool had = qryBookings.isOpen() && !qryBookings.isEmpty() && !qryBookings.eof();
  const QVariant id = had ? qryBookings.value(QStringLiteral("booking_id")) : QVariant();
  read();
  if (id.isValid() && !qryBookings.isEmpty()) qryBookings.locate(QStringLiteral("booking_id"), id);
}
