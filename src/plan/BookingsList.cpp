#include "plan/BookingsList.h"

#include "common/SqlConstants.h"
#include "platform/core/Dates.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <optional>

#include <stdexcept>

QVariant TListCondition::param(const QString& name) const {
  for (const auto& p : params)
    if (p.first == name) return p.second;
  return {};
}

const QString& BookingsListSelect() {
  static const QString s =
      QStringLiteral("SELECT *, ") + SqlBookingStayNightsOfDates + QStringLiteral(" AS stay_days, ") + SqlPayoff +
      QStringLiteral(" AS payoff, ") + SqlBookingGrandTotalJoined + QStringLiteral(" AS grand_total, ") +
      SqlRemainJoined +
      QStringLiteral(
          " AS remain, touroper.display_name AS touroper_name, touroper.commission AS touroper_commission, ") +
      SqlNetTotalJoined +
      QStringLiteral(
          " AS net_total, touroper.online_touroper, "
          "room_types.room_type_name AS room_type_name, room_types.short_name AS room_type_short_name, "
          "touroper.plan_color FROM bookings "
          "LEFT JOIN rooms ON rooms.room_number = bookings.room_number "
          "LEFT JOIN room_types ON rooms.room_type_id = room_types.room_type_id "
          "LEFT JOIN touroper ON bookings.touroper_id = touroper.touroper_id");
  return s;
}

namespace {
QString RoomOrder() { return QString::fromLatin1(SqlRoomOrderBookings.c_str()); }
}  // namespace

const QString& DefaultBookingsOrder() {
  static const QString s = QStringLiteral("bookings.booking_date DESC, bookings.booking_number, ") + RoomOrder();
  return s;
}

const QString& ViewConditionText(int view) {
  static const QString arrivals = QStringLiteral("( booking_status <> 4 ) AND ( DATE( arrival ) = :arrival_date )");
  static const QString departures = QStringLiteral(
      "(( booking_status = 1 ) OR ( booking_status = 2 ) OR ( booking_status = 3 ) OR ( booking_status = 5 )) "
      "AND ( DATE( departure ) = :departure_date )");
  static const std::array<QString, BookingsViewCount> texts = {
      arrivals,
      departures,
      arrivals,
      departures,
      arrivals,
      departures,
      QStringLiteral("( YEAR( arrival ) = :view_year ) AND (( booking_status >= 0 ) AND ( booking_status <= 3 ) "
                     "OR ( booking_status = 5 ) OR ( booking_status = 6 ))"),
      QStringLiteral("( YEAR( arrival ) = :view_year ) AND (( booking_status = 0 ) OR ( booking_status = 1 ) "
                     "OR ( booking_status = 6 ))"),
      QStringLiteral("( YEAR( arrival ) = :view_year ) AND ( booking_status = 0 )"),
      QStringLiteral("( YEAR( arrival ) = :view_year ) AND ( booking_status = 1 )"),
      QStringLiteral("( YEAR( arrival ) = :view_year ) AND (( booking_status = 2 ) OR (( booking_status = 5 ) "
                     "AND ( arrival <= :curr_date ) AND ( departure >= :curr_date )))"),
      QStringLiteral("( YEAR( arrival ) = :view_year ) AND ( booking_status = 3 )"),
      QStringLiteral("( YEAR( arrival ) = :view_year ) AND ( booking_status = 4 )"),
      QStringLiteral("( YEAR( arrival ) = :view_year ) AND ( booking_status = 5 )"),
      QStringLiteral("( YEAR( arrival ) = :view_year ) AND ( booking_status = 6 )"),
      QStringLiteral("(( booking_status >= 0 ) AND ( booking_status <= 3 ) OR ( booking_status = 5 ) "
                     "OR ( booking_status = 6 )) AND ( DATE( arrival ) >= :arrival_date ) "
                     "AND ( YEAR( arrival ) = :view_year )"),
  };
  if (view < 1 || view > BookingsViewCount) throw std::out_of_range("bookings view");
  return texts[view - 1];
}

QString HotelConditionText(int hotelChoice) {
  switch (hotelChoice) {
    case 1: return QStringLiteral("( bookings.hotel_id = 1 ) AND ");
    case 2: return QStringLiteral("( bookings.hotel_id = 2 ) AND ");
    default: return {};
  }
}

TListCondition ViewCondition(int view, int hotelChoice, int viewYear, const QDate& today) {
  TListCondition c;
  c.where = HotelConditionText(hotelChoice) + ViewConditionText(view);
  if (view <= bvTomorrowDepartures) {
    // Yesterday, today, tomorrow; odd tags are arrivals.
    const QDate day = today.addDays((view - 1) / 2 - 1);
    c.bind(view % 2 == 1 ? QStringLiteral("arrival_date") : QStringLiteral("departure_date"), day);
    return c;
  }
  if (view == bvFromToday) c.bind(QStringLiteral("arrival_date"), today);
  c.bind(QStringLiteral("view_year"), viewYear);
  if (view == bvCheckedIn) c.bind(QStringLiteral("curr_date"), today);
  return c;
}

const QString& SortOrderText(int sort, bool descending) {
  static const std::array<std::array<QString, 2>, BookingsSortCount> orders = [] {
    const QString tail = QStringLiteral(", bookings.booking_number, ") + RoomOrder();
    std::array<std::array<QString, 2>, BookingsSortCount> o;
    o[0] = {QStringLiteral("bookings.arrival") + tail, QStringLiteral("bookings.arrival DESC") + tail};
    o[1] = {QStringLiteral("bookings.departure") + tail, QStringLiteral("bookings.departure DESC") + tail};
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

int SortOfField(const QString& field) {
  static const std::array<const char*, BookingsSortCount> fields = {
      "arrival", "departure", "room_number", "name_1", "display_name", "booking_date", "booking_number"};
  for (int i = 0; i < BookingsSortCount; ++i)
    if (field == QLatin1String(fields[i])) return i + 1;
  return bsNone;
}

int DefaultViewYear(const QDate& today) { return today.month() >= 11 ? today.year() + 1 : today.year(); }

QString BookingsListStatement(const TListCondition& condition, const QString& order) {
  QString s = BookingsListSelect();
  if (!condition.where.isEmpty()) s += QStringLiteral(" WHERE ") + condition.where;
  return s + QStringLiteral(" ORDER BY ") + order;
}

// ---------------------------------------------------------------------------------------------
// Filter
// ---------------------------------------------------------------------------------------------
namespace {
// A typed text inside a LIKE pattern stands for itself.
QString LikeLiteral(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar ch : text) {
    if (ch == u'\\' || ch == u'%' || ch == u'_') out += u'\\';
    out += ch;
  }
  return out;
}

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

TListCondition FilterCondition(const TBookingsFilter& f) {
  TListCondition c;
  if (f.tourOperId >= 0) {
    c.add(QStringLiteral("( bookings.touroper_id = :touroper_id )"));
    c.bind(QStringLiteral("touroper_id"), f.tourOperId);
  }
  if (f.hotelIndex >= 0) {
    c.add(QStringLiteral("( bookings.hotel_id = :hotel_id )"));
    c.bind(QStringLiteral("hotel_id"), f.hotelIndex + 1);
  }
  if (!f.name.isEmpty()) {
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
  for (std::size_t i = 0; i < FilterStateCodes.size(); ++i) {
    if (!f.states[i]) continue;
    states += (states.isEmpty() ? QStringLiteral("(( bookings.booking_status = ")
                                : QStringLiteral(" OR ( bookings.booking_status = ")) +
              QString::number(FilterStateCodes[i]) + QStringLiteral(" )");
  }
  if (!states.isEmpty()) c.add(states + QStringLiteral(")"));
  return c;
}

TListCondition DayCondition(const QDate& arrivalsDay, const QDate& departuresDay) {
  TListCondition c;
  if (departuresDay.isValid()) {
    c.add(QStringLiteral("( booking_status <> 4 ) AND ( departure = :departure_date )"));
    c.bind(QStringLiteral("departure_date"), departuresDay);
  } else if (arrivalsDay.isValid()) {
    c.add(QStringLiteral("( booking_status <> 4 ) AND ( arrival = :arrival_date )"));
    c.bind(QStringLiteral("arrival_date"), arrivalsDay);
  }
  return c;
}

TListCondition WithViewYear(TListCondition c, int viewYear) {
  c.add(QStringLiteral("( YEAR( arrival ) = :view_year )"));
  c.bind(QStringLiteral("view_year"), viewYear);
  return c;
}

// ---------------------------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------------------------
TBookingsList::TBookingsList(DbConnection& db)
    : qryBookings(db), ViewYear(DefaultViewYear(QDate::currentDate())), order_(DefaultBookingsOrder()) {}

void TBookingsList::open() {
  qryBookings.setSql(statement());
  qryBookings.clearParams();
  for (const auto& p : condition_.params) {
    if (p.second.metaType().id() == QMetaType::QDate) qryBookings.setDate(p.first, p.second.toDate());
    else qryBookings.setParam(p.first, p.second);
  }
  qryBookings.open();
}

void TBookingsList::ApplyView(int view, const QDate& today) {
  condition_ = ViewCondition(view, HotelChoice, ViewYear, today);
  ViewTag = view;
  CheckedView = view;
  FilterShown = view != bvAll;
  // The guests in house are listed by room.
  if (view == bvCheckedIn) chooseSort(bsRoom);
  open();
}

void TBookingsList::SetHotel(int choice, const QDate& today) {
  HotelChoice = choice;
  ApplyView(ViewTag, today);
}

void TBookingsList::ApplySort(int sort) {
  if (sort < 1 || sort > BookingsSortCount) return;
  const bool descending = chooseSort(sort);
  // Rows fetched by the statement in force are sorted where they are.
  if (qryBookings.isOpen() && qryBookings.sql() == BookingsListStatement(condition_, previousOrder_))
    sortFetchedRows(sort, descending);
  else
    open();
}

bool TBookingsList::chooseSort(int sort) {
  const int before = CheckedSort;
  CheckedSort = bsNone;
  previousOrder_ = order_;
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

void TBookingsList::sortFetchedRows(int sort, bool descending) {
  DbQuery& q = qryBookings;
  // The root order of Unicode, as the server's collation has it (Latin before Greek), case
  // ignored.
  QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  const int arrival = q.fieldIndex(QStringLiteral("arrival")), departure = q.fieldIndex(QStringLiteral("departure"));
  const int room = q.fieldIndex(QStringLiteral("room_number")), name = q.fieldIndex(QStringLiteral("name_1"));
  const int tourOper = q.fieldIndex(QStringLiteral("name")), date = q.fieldIndex(QStringLiteral("booking_date"));
  const int number = q.fieldIndex(QStringLiteral("booking_number"));
  // The keys of each order, as in SortOrderText, made once per row: dates as day numbers, room
  // lengths in bytes, texts as the collator's sort keys (a missing text, NULL, first).
  enum class K { Text, Date, Length };
  struct Key {
    K kind;
    int column;
    bool directed;
  };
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
    default: keys = {{K::Text, number, true}, {K::Length, room, false}, {K::Text, room, false}}; break;
  }
  struct Cell {
    qint64 number = 0;  // day number, length, or 0/1 for a missing/present text
    std::optional<QCollatorSortKey> text;
  };
  const int rows = q.recordCount();
  QVector<QVector<Cell>> cells(rows, QVector<Cell>(keys.size()));
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < keys.size(); ++k) {
      const QVariant v = q.value(r, keys[k].column);
      Cell& c = cells[r][k];
      switch (keys[k].kind) {
        case K::Date: c.number = DateFromVariant(v).toJulianDay(); break;
        case K::Length: c.number = v.toString().toUtf8().size(); break;
        case K::Text:
          c.number = v.isNull() ? 0 : 1;
          if (!v.isNull()) c.text = collator.sortKey(v.toString());
          break;
      }
    }
  QVector<int> order(rows);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    for (int k = 0; k < keys.size(); ++k) {
      const Cell& x = cells[a][k];
      const Cell& y = cells[b][k];
      int c = x.number < y.number ? -1 : x.number > y.number ? 1 : 0;
      if (c == 0 && x.text && y.text) c = x.text->compare(*y.text);
      if (keys[k].directed && descending) c = -c;
      if (c != 0) return c < 0;
    }
    return false;
  });
  q.reorderRows(order);
}

bool TBookingsList::TitleClick(const QString& field) {
  const int sort = SortOfField(field);
  if (sort == bsNone) return false;
  ApplySort(sort);
  return true;
}

void TBookingsList::ApplyFilter(const TListCondition& condition) {
  condition_ = WithViewYear(condition, ViewYear);
  CheckedView = bvAll;
  FilterShown = true;
  open();
}

void TBookingsList::ApplyCondition(TListCondition condition) {
  condition.where = HotelConditionText(HotelChoice) + condition.where;
  condition_ = condition;
  CheckedView = 0;
  FilterShown = true;
  open();
}

void TBookingsList::Refresh() {
  const bool had = qryBookings.isOpen() && !qryBookings.isEmpty() && !qryBookings.eof();
  const QVariant id = had ? qryBookings.value(QStringLiteral("booking_id")) : QVariant();
  open();
  if (id.isValid() && !qryBookings.isEmpty()) qryBookings.locate(QStringLiteral("booking_id"), id);
}
