/*
 * Counts the occupied nights of a span of months per tour operator and sets them against all
 * occupied nights and against the rooms' capacity. Two reads of stays, former guests and bookings,
 * use one shared condition and feed a calculation that needs no database; the grid function
 * formats its result in one of three views. The counts are kept under the calendar month number, 1
 * to 12, and move to grid columns only in the cells. A booking already found among the former
 * guests is left out by its booking id, so the former guests have to be counted first.
 */
#include "reports/TourOperOccupancy.h"

#include "common/Helpers.h"
#include "common/NumberFormat.h"
#include "common/SqlConstants.h"
#include "common/SqlPeriod.h"
#include "platform/db/DbQuery.h"

#include <QHash>
#include <QSet>
#include <algorithm>

const std::array<QString, 12> OccupancyMonthItems = {
    QStringLiteral("Ιανουάριο"), QStringLiteral("Φεβρουάριο"), QStringLiteral("Μάρτιο"),
    QStringLiteral("Απρίλιο"),   QStringLiteral("Μάιο"),       QStringLiteral("Ιούνιο"),
    QStringLiteral("Ιούλιο"),    QStringLiteral("Αύγουστο"),   QStringLiteral("Σεπτέμβριο"),
    QStringLiteral("Οκτώβριο"),  QStringLiteral("Νοέμβριο"),   QStringLiteral("Δεκέμβριο")};

namespace {
// A share in percent, kept in single precision as the grid and the graph show it.
float Percent(int part, int base) { return float(double(qint64(part) * 100) / double(base)); }

QString Whole(int n) { return QStringLiteral("%1").arg(n, 6); }
QString PercentText(float v) { return FormatAmount(QStringLiteral("%6.2f"), double(v)) + QStringLiteral(" %"); }

// A month cell whose figure reads as zero stays empty.
QString MonthText(const QString& text) {
  // Zero is recognised by its formatted text, so a share such as 0.004, which prints as 0.00 %, is
  // blanked too.
  const QString t = text.trimmed();
  return t == QStringLiteral("0") || t == PercentText(0).trimmed() ? QString() : text;
}

TGridCell Cell(const QString& text, int column, bool bold = false) {
  return {text, column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter, bold};
}

void AddCondition(QString& sql, const TTourOperRequest& r) {
  // A night in the window, or an arrival in it (a stay of no nights still marks the window's
  // days): a stay around the whole window is counted too.
  sql += QStringLiteral(" WHERE ") + SqlStayMeets(QStringLiteral("first_day"), QStringLiteral("last_day"));
  // Values other than 1 and 2 leave the hotel open. BindCondition repeats this test and must stay
  // in step with it, since the parameter is in the statement only when this text is.
  if (r.Hotel == 1 || r.Hotel == 2) sql += QStringLiteral(" AND ( hotel_id = :hotel_id )");
}

void BindCondition(DbQuery& q, const TTourOperRequest& r) {
  q.setDate(QStringLiteral("first_day"), OccupancyFirstDay(r));
  q.setDate(QStringLiteral("last_day"), OccupancyLastDay(r));
  if (r.Hotel == 1 || r.Hotel == 2) q.setInt(QStringLiteral("hotel_id"), r.Hotel);
}

// The bookings statement selects no room_number, so withRoom false leaves the room empty instead
// of asking for a missing column.
QList<TTourOperStay> ReadStays(DbQuery& q, bool withRoom) {
  q.open();
  QList<TTourOperStay> stays;
  stays.reserve(q.recordCount());
  for (q.first(); !q.eof(); q.next())
    stays << TTourOperStay{withRoom ? q.asText(QStringLiteral("room_number")) : QString(),
                           q.asDate(QStringLiteral("arrival")), q.asDate(QStringLiteral("departure")),
                           int(q.asInt(QStringLiteral("touroper_id"))), int(q.asInt(QStringLiteral("booking_id")))};
  q.close();
  return stays;
}
}  // namespace

QDate OccupancyFirstDay(const TTourOperRequest& r) { return QDate(r.Year, r.FirstMonth, 1); }

QDate OccupancyLastDay(const TTourOperRequest& r) {
  const QDate first(r.Year, r.LastMonth, 1);
  return QDate(r.Year, r.LastMonth, first.daysInMonth());
}

TTourOperOccupancy CalcTourOperOccupancy(const QList<TOccupancyTourOper>& tourOpers,
                                         const QList<TTourOperStay>& oldGuests, const QList<TTourOperStay>& bookings,
                                         const TTourOperRequest& request, int roomCount, int currentYear) {
  TTourOperOccupancy o;
  o.Year = request.Year;
  o.FirstMonth = request.FirstMonth;
  o.LastMonth = request.LastMonth;
  QHash<int, int> indexOf;
  for (const TOccupancyTourOper& source : tourOpers) {
    // Only the identity and colour are copied, so figures already held by the list passed in do
    // not add to this count.
    TOccupancyTourOper t;
    t.PlanColor = source.PlanColor;
    t.TourOperId = source.TourOperId;
    t.DisplayName = source.DisplayName;
    // With a repeated id the first entry collects the nights.
    if (!indexOf.contains(t.TourOperId)) indexOf.insert(t.TourOperId, int(o.TourOpers.size()));
    o.TourOpers << t;
  }

  const QDate firstDay = OccupancyFirstDay(request);
  const QDate end = OccupancyLastDay(request).addDays(1);  // the morning after the last night
  const auto count = [&](const TTourOperStay& stay) {
    if (!stay.Arrival.isValid() || !stay.Departure.isValid()) return;
    // Cut to the window: 28 June to 3 July in a request for July alone becomes 1 to 3 July, two
    // nights.
    const QDate a = std::max(stay.Arrival, firstDay);
    const QDate d = std::min(stay.Departure, end);
    // The marks move even for a stay without nights, which adds nothing below.
    o.MinArrival = o.MinArrival.isValid() ? std::min(o.MinArrival, a) : a;
    o.MaxDeparture = o.MaxDeparture.isValid() ? std::max(o.MaxDeparture, d) : d;
    const auto found = indexOf.constFind(stay.TourOperId);
    TOccupancyTourOper* oper = found == indexOf.constEnd() ? nullptr : &o.TourOpers[found.value()];
    for (QDate day = a; day < d; day = day.addDays(1)) {
      // The departure day is not a night. A night whose operator is not in the list still counts
      // as occupied, so the operators' relative shares can add up to less than 100 %.
      o.Occupied[day.month()] += 1;
      if (oper) oper->Nights[day.month()] += 1;
      else o.UnknownOperatorNights += 1;
    }
  };

  QSet<QString> rooms;
  QSet<int> archived;  // bookings whose stay the former guests already brought
  const TTourOperStay* previous = nullptr;
  for (const TTourOperStay& stay : oldGuests) {
    // Taken before the check for repeats, so a row that is skipped as a repeat still blocks its
    // booking.
    if (stay.BookingId != 0) archived.insert(stay.BookingId);
    // Only neighbours are compared, which relies on the sort order of ReadOccupancyOldGuests;
    // previous moves on for skipped rows too, so three copies still count once.
    const bool sameStay = previous && previous->RoomNumber == stay.RoomNumber && previous->Arrival == stay.Arrival;
    previous = &stay;
    if (sameStay) continue;
    rooms.insert(stay.RoomNumber);
    count(stay);
  }
  // A booking without an id cannot be matched and is counted as it stands.
  for (const TTourOperStay& stay : bookings)
    if (stay.BookingId == 0 || !archived.contains(stay.BookingId)) count(stay);
  if (o.isEmpty()) return o;

  // For a past year the rooms are the distinct ones met among the former guests in the window,
  // bookings adding none; otherwise the caller's count holds.
  o.Rooms = request.Year < currentYear ? int(rooms.size()) : roomCount;
  // 40 rooms give July 31 * 40 = 1,240 room nights. All twelve months are filled, but the totals
  // take in only the requested ones.
  for (int m = 1; m <= 12; ++m) o.Capacity[m] = QDate(request.Year, m, 1).daysInMonth() * o.Rooms;
  for (int m = o.FirstMonth; m <= o.LastMonth; ++m) {
    o.TotalCapacity += o.Capacity[m];
    o.TotalOccupied += o.Occupied[m];
  }
  if (o.TotalCapacity != 0) o.GrandAbsolute = Percent(o.TotalOccupied, o.TotalCapacity);
  for (int m = o.FirstMonth; m <= o.LastMonth; ++m)
    if (o.Capacity[m] != 0) o.MonthAbsolute[m] = Percent(o.Occupied[m], o.Capacity[m]);
  for (TOccupancyTourOper& t : o.TourOpers) {
    for (int m = o.FirstMonth; m <= o.LastMonth; ++m) t.Total += t.Nights[m];
    t.Active = t.Total != 0;
    if (!t.Active) continue;
    ++o.ActiveCount;
    for (int m = o.FirstMonth; m <= o.LastMonth; ++m) {
      // With 31 nights of an operator, 310 occupied and 1,240 available, the relative share is 10
      // % and the absolute one 2.5 %.
      if (o.Occupied[m] != 0) t.Relative[m] = Percent(t.Nights[m], o.Occupied[m]);
      if (o.Capacity[m] != 0) t.Absolute[m] = Percent(t.Nights[m], o.Capacity[m]);
    }
    if (o.TotalOccupied != 0) t.TotalRelative = Percent(t.Total, o.TotalOccupied);
    if (o.TotalCapacity != 0) t.TotalAbsolute = Percent(t.Total, o.TotalCapacity);
  }
  return o;
}

TGridCells OccupancyHeaderCells(int firstMonth, int lastMonth) {
  // Both header rows must have the same columns as the operator rows: name, total, then one per
  // month.
  TGridRow titles{Cell({}, 0, true), Cell(QStringLiteral("ΣΥΝ ΠΡΑΚΤΟΡΑ"), 1, true)};
  TGridRow totals{Cell(QStringLiteral("ΣΥΝΟΛΟ ΜΗΝΑ"), 0, true), Cell({}, 1)};
  for (int m = firstMonth; m <= lastMonth; ++m) {
    titles << Cell(MonthNames[m - 1], 2, true);
    totals << Cell({}, 2);
  }
  return {titles, totals};
}

TGridCells OccupancyGridCells(const TTourOperOccupancy& o, TOccupancyView view) {
  TGridCells cells = OccupancyHeaderCells(o.FirstMonth, o.LastMonth);
  if (o.isEmpty()) return cells;
  // No rooms give no capacity: the absolute shares are then no figures at all.
  const auto absolute = [](float v, int base) { return base == 0 ? QString() : PercentText(v); };

  switch (view) {
    case ovNumbers: cells[0][0].text = QStringLiteral("ΓΕΝΙΚΟ ΣΥΝΟΛΟ : ") + Whole(o.TotalOccupied); break;
    case ovRelative: break;
    case ovAbsolute:
      if (o.TotalCapacity != 0) cells[0][0].text = QStringLiteral("ΓΕΝΙΚΟ ΣΥΝΟΛΟ : ") + PercentText(o.GrandAbsolute);
      break;
  }
  for (int m = o.FirstMonth; m <= o.LastMonth; ++m) {
    QString text;
    // There is no branch for the relative view: its month totals stay empty.
    if (view == ovNumbers) text = Whole(o.Occupied[m]);
    else if (view == ovAbsolute) text = absolute(o.MonthAbsolute[m], o.Capacity[m]);
    // Months start at column 2: with April first, June lands in 2 + 6 - 4 = 4.
    cells[1][2 + m - o.FirstMonth].text = MonthText(text);
  }

  for (const TOccupancyTourOper& t : o.TourOpers) {
    if (!t.Active) continue;
    TGridRow row{Cell(t.DisplayName, 0)};
    switch (view) {
      // An active operator has a total other than zero, so this column is not run through
      // MonthText.
      case ovNumbers: row << Cell(Whole(t.Total), 1); break;
      case ovRelative: row << Cell(PercentText(t.TotalRelative), 1); break;
      case ovAbsolute: row << Cell(absolute(t.TotalAbsolute, o.TotalCapacity), 1); break;
    }
    for (int m = o.FirstMonth; m <= o.LastMonth; ++m) {
      QString text;
      switch (view) {
        case ovNumbers: text = Whole(t.Nights[m]); break;
        case ovRelative: text = o.Occupied[m] == 0 ? QString() : PercentText(t.Relative[m]); break;
        case ovAbsolute: text = absolute(t.Absolute[m], o.Capacity[m]); break;
      }
      row << Cell(MonthText(text), 2);
    }
    cells << row;
  }
  return cells;
}

QList<TOccupancyTourOper> ReadOccupancyTourOpers(DbConnection& db) {
  DbQuery q(db, QStringLiteral("SELECT touroper_id, display_name, plan_color FROM touroper ORDER BY touroper_id"));
  q.open();
  QList<TOccupancyTourOper> list;
  for (q.first(); !q.eof(); q.next()) {
    TOccupancyTourOper t;
    t.PlanColor = int(q.asInt(QStringLiteral("plan_color")));
    t.TourOperId = int(q.asInt(QStringLiteral("touroper_id")));
    t.DisplayName = q.asText(QStringLiteral("display_name"));
    list << t;
  }
  q.close();
  return list;
}

int ReadOccupancyRoomCount(DbConnection& db, int hotel) {
  QString sql = QStringLiteral("SELECT COUNT(*) AS room_count FROM rooms");
  // The same hotel rule as in AddCondition: other values count every room.
  if (hotel == 1 || hotel == 2) sql += QStringLiteral(" WHERE ( hotel_id = :hotel_id )");
  DbQuery q(db, sql);
  if (hotel == 1 || hotel == 2) q.setInt(QStringLiteral("hotel_id"), hotel);
  q.open();
  const int n = int(q.asInt(QStringLiteral("room_count")));
  q.close();
  return n;
}

QList<TTourOperStay> ReadOccupancyOldGuests(DbConnection& db, const TTourOperRequest& request) {
  QString sql =
      QStringLiteral("SELECT room_number, arrival, departure, touroper_id, hotel_id, booking_id FROM old_guests ") +
      SqlOldGuestsByDeparture;
  AddCondition(sql, request);
  // Rows of one room with one arrival come next to each other, so that a stay archived twice
  // is seen as one.
  sql += QStringLiteral(" ORDER BY arrival, CHAR_LENGTH( room_number ), room_number");
  DbQuery q(db, sql);
  BindCondition(q, request);
  return ReadStays(q, true);
}

QList<TTourOperStay> ReadOccupancyBookings(DbConnection& db, const TTourOperRequest& request) {
  QString sql = QStringLiteral("SELECT booking_id, arrival, departure, touroper_id, hotel_id FROM bookings ") +
                SqlBookingsByDeparture;
  AddCondition(sql, request);
  // AddCondition has opened the WHERE clause, so this can only be appended after it.
  sql += QStringLiteral(" AND ( booking_status <> " SQL_BS_CANCELLED " ) ORDER BY arrival");
  DbQuery q(db, sql);
  BindCondition(q, request);
  return ReadStays(q, false);
}

// One request sets both reads and the calculation, so the window the rows were selected by is the
// window they are cut to.
TTourOperOccupancy LoadTourOperOccupancy(DbConnection& db, const QList<TOccupancyTourOper>& tourOpers,
                                         const TTourOperRequest& request, int roomCount, int currentYear) {
  return CalcTourOperOccupancy(tourOpers, ReadOccupancyOldGuests(db, request), ReadOccupancyBookings(db, request),
                               request, roomCount, currentYear);
}
