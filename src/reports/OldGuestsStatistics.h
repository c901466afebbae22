#pragma once
// Former-guest statistics of one calendar year: persons and nights per nationality and month,
// the monthly occupancy, and the return for the national statistics authority (one line per
// country code and month). Counting and the text are plain functions of the rows read, so that
// every figure can be checked without a window.
//
// The counting rules, chosen because the return is an official figure:
//   - a stay gives each of its nights to the month the night falls in, however many months it
//     spans; nights outside the year are left out (a departure after the year counts up to the
//     night of 31 December, an arrival before it from the night of 1 January);
//   - its persons count in the month of arrival, and only when the real arrival lies in the year;
//   - a room number that is not a whole number is counted (in the row's hotel) and listed apart.

#include "platform/db/DbConnection.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// One row of old_guests as the statistics read it.
struct TOldGuestStay {
  QString RoomNumber;
  int HotelId = 0;  // consulted only for a room number that is not a whole number
  QDate Arrival;
  QDate Departure;
  std::array<QString, 5> Nationality;  // nationality_1 .. nationality_5
};

struct TNationalityCount {
  QString Nationality;  // cut to 60 bytes
  int Persons = 0;
  int Nights = 0;
  bool operator==(const TNationalityCount&) const = default;
};

// The return's code of a country as guests' nationalities are written.
struct TNation {
  QString Country;  // ≤ 60 bytes
  QString Code;     // ≤ 4 bytes
};

struct TOldGuestStatistics {
  // Per month (index 0 = January), sorted by the byte order of the nationality.
  std::array<QList<TNationalityCount>, 12> PersonStats;
  std::array<QList<TNationalityCount>, 12> NightStats;
  QDate FirstArrival;           // within the year; invalid when no row of the hotel was met
  QDate LastDeparture;          // within the year, or 1 January of the next one
  QStringList UnreadableRooms;  // room numbers that are not whole numbers, each once
  bool isEmpty() const { return !FirstArrival.isValid(); }
};

struct TStatisticsRequest {
  int Year = 0;
  int Hotel = 1;  // 1, 2 or 3 (both)
  int Beds = 0;   // divisor of the occupancy; 0 leaves the occupancy empty
  bool Official = false;
  // Official beds per room number (RoomBeds): in official mode guest k counts when the room
  // has k beds or more; a room not listed counts its first guest only.
  QHash<QString, int> OfficialBeds;
};

// The hotel of a room: 2 from room number 400 on, else 1; a number that is not whole takes
// the row's hotel (1 when that is neither 1 nor 2). wholeNumber tells which case it was.
int StayHotel(const TOldGuestStay& stay, bool* wholeNumber = nullptr);

TOldGuestStatistics CountOldGuests(const QList<TOldGuestStay>& stays, const TStatisticsRequest& request);

// The report ("ΑΝΑΦΟΡΑ ΠΕΛΑΤΏΝ", "ΑΝΑΦΟΡΑ ΔΙΑΝΥΚΤΕΡΕΥΣΕΩΝ", totals); nothing for an empty count.
QStringList StatisticsReportLines(const TOldGuestStatistics& stats, int beds);
// The return ("ΣΤΑΤΙΣΤΙΚΑ ΕΛΣΤΑΤ"): per month with nights its number, one line "code,persons,
// nights" per nationality found in nations, and an empty line.
QStringList StatisticsReturnLines(const TOldGuestStatistics& stats, const QList<TNation>& nations);

// The rows of old_guests that have a night or an arrival in the year.
QList<TOldGuestStay> ReadOldGuestStays(DbConnection& db, int year);
// Every row of countries, in the table's order.
QList<TNation> ReadNations(DbConnection& db);

// "<hotel> <year>.txt" in the folder given.
QString StatisticsFilePath(const QString& folder, const QString& hotelText, int year);
// Writes the lines as UTF-8 with Windows line ends, replacing the file; throws
// std::runtime_error with a Greek message when the file cannot be written.
void SaveStatisticsLines(const QStringList& lines, const QString& path);
