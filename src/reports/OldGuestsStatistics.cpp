/*
 * Counts former guests by nationality and month for one year and turns the result into two kinds
 * of text. Rows from ReadOldGuestStays go through CountOldGuests, which clips each stay to the
 * year and fills the person and night lists. StatisticsReportLines prints both lists, while
 * StatisticsReturnLines joins them by nationality and takes the codes from ReadNations;
 * SaveStatisticsLines can store either text. The year is given both to the reading and to the
 * request, and the two must agree for the count to be complete.
 */
#include "reports/OldGuestsStatistics.h"

#include "common/Helpers.h"
#include "common/NumberFormat.h"
#include "common/SqlPeriod.h"
#include "common/TextField.h"
#include "common/TextLinesFile.h"
#include "common/Utf8.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"

#include <QDir>
#include <algorithm>

namespace {
const QString Dashes34 = QString(34, u'-');
const QString Dashes32 = QString(32, u'-');

// The entry of a nationality in one month's list, added when missing.
TNationalityCount& Entry(QList<TNationalityCount>& month, const QString& nationality) {
  for (TNationalityCount& c : month)
    if (c.Nationality == nationality) return c;
  // Appending may move the list's elements, so a reference returned earlier is good only until the
  // next Entry on the same list; CountOldGuests uses each at once.
  month.append(TNationalityCount{nationality});
  return month.last();
}

// UTF-8 byte order does not depend on the locale and puts plain Latin letters before Greek ones.
// Entry keeps a nationality unique in its list, so there are no ties.
void SortByBytes(QList<TNationalityCount>& month) {
  std::sort(month.begin(), month.end(), [](const TNationalityCount& a, const TNationalityCount& b) {
    return a.Nationality.toUtf8() < b.Nationality.toUtf8();
  });
}

QString Num(qint64 n, int width) { return QStringLiteral("%1").arg(n, width); }
// In characters: a Greek nationality's figure stands under its column as a Latin one's does.
QString Field(const QString& s, int width, TAlign align = TAlign::Left) {
  return FixedField(s, width, TWidthUnit::Characters, align);
}
}  // namespace

int StayHotel(const TOldGuestStay& stay, bool* wholeNumber) {
  bool ok = false;
  const int number = stay.RoomNumber.trimmed().toInt(&ok);
  if (wholeNumber) *wholeNumber = ok;
  // A readable number outranks the row's HotelId: room "412" is hotel 2 even when the row says 1,
  // while "12A" falls through to the row.
  if (ok) return number >= 400 ? 2 : 1;
  return stay.HotelId == 2 ? 2 : 1;
}

TOldGuestStatistics CountOldGuests(const QList<TOldGuestStay>& stays, const TStatisticsRequest& request) {
  TOldGuestStatistics stats;
  const QDate first(request.Year, 1, 1);
  const QDate end(request.Year + 1, 1, 1);  // the morning after the year's last night
  for (const TOldGuestStay& stay : stays) {
    bool whole = true;
    const int hotel = StayHotel(stay, &whole);
    if (request.Hotel != 3 && hotel != request.Hotel) continue;
    // Tested before clipping: an invalid QDate sorts below valid ones, so std::max would turn a
    // missing arrival into 1 January.
    if (!stay.Arrival.isValid() || !stay.Departure.isValid()) continue;
    const QDate arrival = std::max(stay.Arrival, first);
    // A stay from 28 December to 4 January ends at 1 January here and keeps 4 nights. The outer
    // max turns a departure before the arrival into a stay of no nights.
    const QDate departure = std::max(std::min(stay.Departure, end), arrival);
    if (arrival >= end) continue;
    const bool arrivedInYear = stay.Arrival >= first;
    if (!arrivedInYear && departure <= arrival) continue;  // left on 1 January: no night in the year
    // Noted only after the tests above, so a stay that was left out adds no room to the list.
    if (!whole && !stats.UnreadableRooms.contains(stay.RoomNumber)) stats.UnreadableRooms << stay.RoomNumber;

    // Updated before the nationalities are looked at, so a stay without any still makes the
    // statistics non-empty and can widen the period.
    stats.FirstArrival = stats.FirstArrival.isValid() ? std::min(stats.FirstArrival, arrival) : arrival;
    stats.LastDeparture = stats.LastDeparture.isValid() ? std::max(stats.LastDeparture, departure) : departure;

    int counted = 5;
    if (request.Official) counted = request.OfficialBeds.value(stay.RoomNumber, 1);
    for (int k = 1; k <= 5; ++k) {
      // With 2 official beds guests 1 and 2 count and 3 to 5 are passed over; guest 1 counts even
      // when the table says 0.
      if (k > 1 && counted < k) continue;
      const QString nationality = CutToChars(stay.Nationality[k - 1], 60);
      if (nationality.isEmpty()) continue;
      if (arrivedInYear) {
        Entry(stats.PersonStats[arrival.month() - 1], nationality).Persons += 1;
        // StatisticsReturnLines walks the nationalities of NightStats, so without this entry the
        // persons of a same-day stay could be missing from the return.
        Entry(stats.NightStats[arrival.month() - 1], nationality);  // a day's stay shows 0 nights
      }
      // Each month's part of the nights: from the later of arrival and the month's first day to
      // the earlier of departure and the next month's first day.
      for (QDate monthStart(arrival.year(), arrival.month(), 1); monthStart < departure;
           monthStart = monthStart.addMonths(1)) {
        // From 30 January to 2 March in a common year this gives January 2 nights, February 28 and
        // March 1.
        const QDate from = std::max(monthStart, arrival);
        const QDate to = std::min(monthStart.addMonths(1), departure);
        const int nights = int(from.daysTo(to));
        if (nights > 0) Entry(stats.NightStats[monthStart.month() - 1], nationality).Nights += nights;
      }
    }
  }
  for (auto& month : stats.PersonStats) SortByBytes(month);
  for (auto& month : stats.NightStats) SortByBytes(month);
  return stats;
}

QStringList StatisticsReportLines(const TOldGuestStatistics& stats, int beds) {
  QStringList out;
  if (stats.isEmpty()) return out;
  out << QStringLiteral("ΗΜΕΡΕΣ       : ") + Num(stats.FirstArrival.daysTo(stats.LastDeparture) + 1, 3);
  out << QStringLiteral("ΠΕΡΙΟΔΟΣ     : ") + Field(DateToStr(stats.FirstArrival), 8) + QStringLiteral(" - ") +
             Field(DateToStr(stats.LastDeparture), 8, TAlign::Right);
  out << QStringLiteral(" ") << Dashes34 << QStringLiteral("ΑΝΑΦΟΡΑ ΠΕΛΑΤΏΝ") << Dashes34 << QStringLiteral(" ");
  // One month's block: its name, the column titles, a line per nationality and the total; the
  // two reports differ only in the column widths and the figure shown.
  struct TLayout {
    // Name, space and figure fill the 34 dashes in both reports: 28 + 1 + 5 for persons and 26 + 1
    // + 7 for nights.
    int titleWidth, nameWidth, figureWidth, totalWidth;
    QString figureTitle, totalCaption;
    int TNationalityCount::*figure;
  };
  auto month = [&out](int m, const QList<TNationalityCount>& entries, const TLayout& l) {
    out << MonthNames[m] << Dashes34;
    out << Field(QStringLiteral("ΕΘΝΙΚΟΤΗΤΑ"), l.titleWidth) + u' ' + Field(l.figureTitle, 5, TAlign::Right);
    out << Dashes34;
    qint64 total = 0;
    for (const TNationalityCount& c : entries) {
      out << Field(c.Nationality, l.nameWidth) + u' ' + Num(c.*l.figure, l.figureWidth);
      total += c.*l.figure;
    }
    out << Dashes34 << Field(l.totalCaption, l.totalWidth) + u' ' + Num(total, l.figureWidth);
    return total;
  };
  const TLayout persons{
      28, 28, 5, 28, QStringLiteral("ΑΤΟΜΑ"), QStringLiteral("ΣΥΝΟΛΟ :"), &TNationalityCount::Persons};
  const TLayout nightsLayout{
      26, 26, 7, 26, QStringLiteral("ΔΙΑΝΥΚΤ"), QStringLiteral("ΣΥΝΟΛΟ    :"), &TNationalityCount::Nights};
  qint64 totalPersons = 0;
  for (int m = 0; m < 12; ++m) {
    if (stats.PersonStats[m].isEmpty()) continue;
    totalPersons += month(m, stats.PersonStats[m], persons);
    out << QStringLiteral(" ") << QStringLiteral(" ");
  }
  out << Dashes32 << QStringLiteral("ΑΝΑΦΟΡΑ ΔΙΑΝΥΚΤΕΡΕΥΣΕΩΝ") << Dashes32 << QStringLiteral(" ");
  qint64 totalNights = 0;
  for (int m = 0; m < 12; ++m) {
    if (stats.NightStats[m].isEmpty()) continue;
    const qint64 nights = month(m, stats.NightStats[m], nightsLayout);
    // The month's real length (29 days in a leap February); no beds give no figure.
    const int days = QDate(stats.FirstArrival.year(), m + 1, 1).daysInMonth();
    QString occupancy = QStringLiteral("ΠΛΗΡΟΤΗΤΑ :  ");
    if (beds > 0) {
      // The nights are counted per guest, hence the division by beds and not rooms: 620 nights in
      // a 31-day month with 40 beds are 620 of 1240, 50 %.
      const float value = float(double(nights) * 100.0 / (double(days) * beds));
      occupancy += FormatAmount(QStringLiteral("%3.2f"), double(value)) + QStringLiteral(" %");
    }
    out << occupancy << QStringLiteral(" ") << QStringLiteral(" ");
    totalNights += nights;
  }
  // Persons were entered only in their month of arrival, so a stay over several months is not
  // added twice.
  out << QStringLiteral("ΣΥΝΟΛΟ ΠΕΛΑΤΩΝ         : ") + Num(totalPersons, 7) << QStringLiteral(" ");
  out << QStringLiteral("ΣΥΝΟΛΟ ΔΙΑΝΥΚΤΕΡΕΥΣΕΩΝ : ") + Num(totalNights, 7) << QStringLiteral(" ");
  return out;
}

QStringList StatisticsReturnLines(const TOldGuestStatistics& stats, const QList<TNation>& nations) {
  QStringList out{QStringLiteral("ΣΤΑΤΙΣΤΙΚΑ ΕΛΣΤΑΤ"), QString(17, u'-')};
  for (int m = 0; m < 12; ++m) {
    if (stats.NightStats[m].isEmpty()) continue;
    out << QString::number(m + 1);
    for (const TNationalityCount& c : stats.NightStats[m]) {
      const auto nation =
          std::find_if(nations.begin(), nations.end(), [&](const TNation& n) { return n.Country == c.Nationality; });
      // Nationalities are matched by exact text; one without a country row is dropped from the
      // return although the report shows it.
      if (nation == nations.end()) continue;
      // Remains 0 where guests only stayed on: 30 January to 2 February gives 1 person and 2
      // nights in January, 0 persons and 1 night in February.
      int persons = 0;
      for (const TNationalityCount& p : stats.PersonStats[m])
        if (p.Nationality == c.Nationality) persons = p.Persons;
      out << CutToChars(QStringLiteral("%1,%2,%3").arg(nation->Code).arg(persons).arg(c.Nights), 100);
    }
    out << QString();
  }
  return out;
}

// The order of the rows shows only in UnreadableRooms, which keeps the order of meeting; the month
// lists are sorted after counting.
QList<TOldGuestStay> ReadOldGuestStays(DbConnection& db, int year) {
  // A night in the year, or an arrival in it (a stay of no nights still brings its persons).
  DbQuery q(db, QStringLiteral("SELECT room_number, hotel_id, arrival, departure, nationality_1, nationality_2, "
                               "nationality_3, nationality_4, nationality_5 FROM old_guests ") +
                    SqlOldGuestsByDeparture + QStringLiteral(" WHERE ") +
                    SqlStayMeets(QStringLiteral("first"), QStringLiteral("last")) +
                    QStringLiteral(" ORDER BY departure DESC"));
  q.setDate(QStringLiteral("first"), QDate(year, 1, 1));
  q.setDate(QStringLiteral("last"), QDate(year, 12, 31));
  q.open();
  QList<TOldGuestStay> stays;
  stays.reserve(q.recordCount());
  for (q.first(); !q.eof(); q.next()) {
    TOldGuestStay s;
    s.RoomNumber = q.asText(QStringLiteral("room_number"));
    s.HotelId = int(q.asInt(QStringLiteral("hotel_id")));
    s.Arrival = q.asDate(QStringLiteral("arrival"));
    s.Departure = q.asDate(QStringLiteral("departure"));
    for (int k = 0; k < 5; ++k) s.Nationality[k] = q.asText(QStringLiteral("nationality_%1").arg(k + 1));
    stays << s;
  }
  q.close();
  return stays;
}

QList<TNation> ReadNations(DbConnection& db) {
  DbQuery q(db, QStringLiteral("SELECT country, code FROM countries"));
  q.open();
  QList<TNation> nations;
  // The country is cut to 60 just as CountOldGuests cuts nationalities, so a long name still
  // compares equal in StatisticsReturnLines.
  for (q.first(); !q.eof(); q.next())
    nations << TNation{CutToChars(q.asText(QStringLiteral("country")), 60),
                       CutToChars(q.asText(QStringLiteral("code")), 4)};
  q.close();
  return nations;
}

// Only builds the path; neither the folder nor the file is checked or created here.
QString StatisticsFilePath(const QString& folder, const QString& hotelText, int year) {
  return QDir(folder).filePath(QStringLiteral("%1 %2.txt").arg(hotelText).arg(year));
}

void SaveStatisticsLines(const QStringList& lines, const QString& path) { SaveTextLines(lines, path, "\r\n"); }
