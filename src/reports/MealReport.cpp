/*
 * Turns stays with board into meal counts, either for a whole year or as a room list for one day.
 * Both ways read bookings and separately sold board periods through ReadStays and take the meals
 * of a code from ServingKind. For the year, CountMealYear fills day cells and adds them up to
 * months and totals; for the day, BoardRoomsOfDay makes the rows that BoardListLines formats as
 * text.
 */
#include "reports/MealReport.h"

#include "common/Board.h"
#include "common/SqlConstants.h"
#include "platform/db/DbQuery.h"
#include "reports/ReportYear.h"

#include <algorithm>

namespace {

// 0 nothing, 1 breakfast only, 2 half board, 3 full board.
int ServingKind(const QString& food) {
  // The result also orders the boards, so callers can test kind >= 2 for dinner; an index not
  // listed here serves no meal.
  switch (BoardIndex(food)) {
    case 1: return 1;  // BB
    case 2:
    case 6:
    case 7: return 2;  // HB, HB1, HB2
    case 3:
    case 8:
    case 9: return 3;  // FB, FB1, FB2
    default: return 0;
  }
}

TMealCounts& operator+=(TMealCounts& a, const TMealCounts& b) {
  a.Breakfast += b.Breakfast;
  a.Dinner += b.Dinner;
  a.Lunch += b.Lunch;
  return a;
}

void CountStay(TMealYear& y, const TMealStay& s, const QDate& yearFirst, const QDate& yearLast) {
  if (ServingKind(s.Food) == 0 || !s.First.isValid() || !s.Last.isValid()) return;
  const int persons = s.Pax + s.Inf;
  // DayMeals has no year in its index, so a day outside the year would land in the cell of the
  // same date. Only the loop is cut: MealsOfDay still sees the true first day, so a half-board
  // period from 30 December to 2 January gets breakfast on 1 January.
  const QDate from = std::max(s.First, yearFirst);
  const QDate to = std::min(s.Last, yearLast);
  for (QDate d = from; d <= to; d = d.addDays(1))
    y.DayMeals[size_t(d.month() - 1)][size_t(d.day() - 1)] += MealsOfDay(s, d, persons);
}

// A row of the daily list: the report day's meals of one stay, split into adults and children.
TBoardRoom RoomOfDay(const QDate& r, const TMealStay& s) {
  TBoardRoom room;
  room.RoomNumber = s.RoomNumber;
  const int kind = ServingKind(s.Food);
  bool breakfast = false, dinner = false, lunch = false;
  // No test against the last day is needed, because BoardRoomsOfDay passes only stays that hold r.
  if (kind == 1) {
    breakfast = r > s.First;
  } else if (kind >= 2) {
    if (r == s.First) {
      dinner = true;
    } else if (r > s.First && r < s.Last) {
      breakfast = dinner = true;
    } else if (r == s.Last) {
      breakfast = true;
    }
    // Lunch follows dinner: full board from 3 to 5 June has both on the 3rd, all three meals on
    // the 4th and breakfast alone on the 5th.
    lunch = kind == 3 && dinner;
  }
  if (breakfast) room.BreakfastAdults = s.Pax, room.BreakfastChildren = s.Inf;
  if (dinner) room.DinnerAdults = s.Pax, room.DinnerChildren = s.Inf;
  if (lunch) room.LunchAdults = s.Pax, room.LunchChildren = s.Inf;
  return room;
}

// Zero prints as blanks of the same width, which keeps the columns in line; a number wider than
// its column is not cut and shifts the rest.
QString Count(int n, int width) { return n == 0 ? QString(width, u' ') : QString::number(n).rightJustified(width); }

QString CountsText(const TBoardRoom& r) {
  // The widths add up to 38 and, with the 8 of the room number, make the 46 of the dashed lines.
  return Count(r.BreakfastAdults, 7) + Count(r.BreakfastChildren, 5) + Count(r.DinnerAdults, 7) +
         Count(r.DinnerChildren, 5) + Count(r.LunchAdults, 7) + Count(r.LunchChildren, 7);
}

// Opens the query itself, so the caller must have bound the parameters. The field names differ
// between bookings and board, and room_number is read only where the query selects it.
QList<TMealStay> ReadStays(DbQuery& q, const char* foodField, const char* fromField, const char* toField) {
  q.open();
  QList<TMealStay> stays;
  for (q.first(); !q.eof(); q.next()) {
    TMealStay s;
    if (q.hasField(QStringLiteral("room_number"))) s.RoomNumber = q.asText(QStringLiteral("room_number"));
    s.Food = q.asText(QString::fromLatin1(foodField)).left(4);
    s.First = q.asDate(QString::fromLatin1(fromField));
    s.Last = q.asDate(QString::fromLatin1(toField));
    s.Pax = int(q.asInt(QStringLiteral("pax")));
    s.Inf = int(q.asInt(QStringLiteral("inf")));
    stays << s;
  }
  return stays;
}

}  // namespace

TMealCounts MealsOfDay(const TMealStay& stay, const QDate& d, int persons) {
  TMealCounts c;
  if (d < stay.First || d > stay.Last) return c;
  const int kind = ServingKind(stay.Food);
  // Half board for 2 persons from 3 to 5 June: dinner 2 on the 3rd, breakfast and dinner 2 each on
  // the 4th, breakfast 2 on the 5th.
  if (kind >= 1 && d > stay.First) c.Breakfast = persons;
  if (kind >= 2 && d < stay.Last) c.Dinner = persons;
  if (kind == 3 && d < stay.Last) c.Lunch = persons;
  return c;
}

TMealYear CountMealYear(int year, const QList<TMealStay>& bookings, const QList<TMealStay>& periods) {
  TMealYear y;
  // Without bookings the periods are not counted either, and the result keeps its default state.
  if (bookings.isEmpty()) return y;
  const QDate yearFirst(year, 1, 1), yearLast(year, 12, 31);
  y.NoData = false;
  for (const TMealStay& s : bookings) {
    // Bookings alone set the range; the periods below fill day cells, but a month outside this
    // range does not reach MonthMeals or Totals.
    if (!y.FirstDay.isValid() || s.First < y.FirstDay) y.FirstDay = s.First;
    if (!y.LastDay.isValid() || s.Last > y.LastDay) y.LastDay = s.Last;
    CountStay(y, s, yearFirst, yearLast);
  }
  for (const TMealStay& s : periods) CountStay(y, s, yearFirst, yearLast);
  // Days after the year are not counted, so the grids end with the year too.
  y.LastDay = std::min(y.LastDay, yearLast);
  // Departures that are missing or lie before the first arrival would leave the range running
  // backwards; it then shrinks to one day.
  if (y.LastDay < y.FirstDay) y.LastDay = y.FirstDay;
  // Compares month numbers only, so FirstDay must lie in the report year, as ReadMealYear's query
  // by arrival ensures.
  for (int m = y.FirstDay.month(); m <= y.LastDay.month(); ++m) {
    TMealCounts& month = y.MonthMeals[size_t(m - 1)];
    for (const TMealCounts& day : y.DayMeals[size_t(m - 1)]) month += day;
    y.Totals += month;
  }
  return y;
}

TMealYear ReadMealYear(DbConnection& db, int year) {
  DbQuery bookings(db, QStringLiteral("SELECT food, arrival, departure, pax, inf FROM bookings ") + SqlByDatesIndexes +
                           QStringLiteral(" WHERE ") +
                           SqlInYear(QStringLiteral("arrival"), QStringLiteral("report_year")) +
                           QStringLiteral(" AND booking_status IN ( " SQL_BS_ALLOCATED ", " SQL_BS_CHECKED_IN
                                          ", " SQL_BS_CHECKED_OUT " ) AND food <> '' ORDER BY arrival"));
  SetReportYear(bookings, year);
  const QList<TMealStay> stays = ReadStays(bookings, "food", "arrival", "departure");
  if (stays.isEmpty()) return {};
  // Only the periods with a day in the year: the others would add their days to the same months
  // and days of this year.
  DbQuery board(
      db, QStringLiteral("SELECT food_type, from_date, to_date, pax, inf FROM board ") + SqlBoardByLastDay +
              QStringLiteral(" WHERE ") +
              SqlDaysMeetYear(QStringLiteral("from_date"), QStringLiteral("to_date"), QStringLiteral("report_year")) +
              QStringLiteral(" ORDER BY from_date"));
  SetReportYear(board, year);
  return CountMealYear(year, stays, ReadStays(board, "food_type", "from_date", "to_date"));
}

QList<TBoardRoom> BoardRoomsOfDay(const QDate& r, const QList<TMealStay>& bookings, const QList<TMealStay>& periods) {
  QList<TBoardRoom> rooms;
  for (const TMealStay& s : bookings) {
    if (r < s.First || r > s.Last) continue;
    // Breakfast starts the day after arrival, so this row would be blank.
    if (s.Food.left(4) == QStringLiteral("BB") && r == s.First) continue;
    rooms << RoomOfDay(r, s);
  }
  for (const TMealStay& s : periods)
    if (r >= s.First && r <= s.Last) rooms << RoomOfDay(r, s);
  // The two lists are sorted apart, so the joined one is sorted anew. Length first puts room 9
  // before 10, which plain text order would not; the stable sort keeps a room's booking ahead of
  // its periods.
  std::stable_sort(rooms.begin(), rooms.end(), [](const TBoardRoom& a, const TBoardRoom& b) {
    if (a.RoomNumber.size() != b.RoomNumber.size()) return a.RoomNumber.size() < b.RoomNumber.size();
    return a.RoomNumber < b.RoomNumber;
  });
  return rooms;
}

QList<TBoardRoom> ReadBoardRoomsOfDay(DbConnection& db, const QDate& r) {
  const QString day = QStringLiteral("report_board_date");
  DbQuery bookings(
      db, QStringLiteral("SELECT room_number, booking_status, pax, inf, food, arrival, departure FROM bookings ") +
              SqlBookingsByDeparture + QStringLiteral(" WHERE food <> '' AND ") +
              SqlDaysHold(QStringLiteral("arrival"), QStringLiteral("departure"), day) +
              QStringLiteral(" AND booking_status IN ( " SQL_BS_ALLOCATED ", " SQL_BS_CHECKED_IN ", " SQL_BS_CHECKED_OUT
                             " ) ORDER BY LENGTH(room_number), room_number"));
  bookings.setDate(day, r);
  DbQuery board(
      db, QStringLiteral(
              "SELECT COALESCE(b.room_number, '') AS room_number, f.pax, f.inf, f.food_type, f.from_date, f.to_date "
              "FROM board f ") +
              SqlBoardByLastDay + QStringLiteral(" LEFT JOIN bookings b ON b.booking_id = f.booking_id WHERE ") +
              SqlDaysHold(QStringLiteral("f.from_date"), QStringLiteral("f.to_date"), day) +
              QStringLiteral(" ORDER BY LENGTH(room_number), room_number"));
  board.setDate(day, r);
  return BoardRoomsOfDay(r, ReadStays(bookings, "food", "arrival", "departure"),
                         ReadStays(board, "food_type", "from_date", "to_date"));
}

QStringList BoardListLines(const QDate& r, const QList<TBoardRoom>& rooms) {
  const QString dashes46(46, u'-');
  QStringList lines{QStringLiteral("ΑΝΑΦΟΡΑ ΔΙΑΤΡΟΦΗΣ ΗΜΕΡΟΜΗΝΙΑΣ :  ") + r.toString(QStringLiteral("dd/MM/yy")),
                    QStringLiteral(" "),
                    QStringLiteral(" ΔΩΜΑΤΙΟ      ΠΡΩΙΝΟ       ΒΡΑΔΥΝΟ ΜΕΣΗΜΕΡΙΑΝΟ"),
                    dashes46,
                    QStringLiteral("            ΕΝΛ   ΠΔ    ΕΝΛ     ΠΔ    ΕΝΛ   ΠΔ"),
                    dashes46};
  // Holds the sums in the shape of a room row, so that CountsText prints them under the same
  // columns.
  TBoardRoom total;
  for (const TBoardRoom& room : rooms) {
    lines << room.RoomNumber.rightJustified(8) + CountsText(room);
    total.BreakfastAdults += room.BreakfastAdults;
    total.BreakfastChildren += room.BreakfastChildren;
    total.DinnerAdults += room.DinnerAdults;
    total.DinnerChildren += room.DinnerChildren;
    total.LunchAdults += room.LunchAdults;
    total.LunchChildren += room.LunchChildren;
  }
  auto sum = [](int n) { return QString::number(n).rightJustified(3); };
  lines << QString(47, u'-') << QStringLiteral("ΣΥΝΟΛΑ  ") + CountsText(total) << QStringLiteral(" ")
        << QStringLiteral(" ")
        << QStringLiteral("Σύνολο ατόμων πρωινού      : ") + sum(total.BreakfastAdults + total.BreakfastChildren)
        << QStringLiteral(" ")
        << QStringLiteral("Σύνολο ατόμων βραδυνού     : ") + sum(total.DinnerAdults + total.DinnerChildren);
  if (total.LunchAdults + total.LunchChildren > 0)
    lines << QStringLiteral("Σύνολο ατόμων μεσημεριανού : ") + sum(total.LunchAdults + total.LunchChildren)
          << QStringLiteral(" ");
  return lines;
}
