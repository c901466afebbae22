#pragma once
// The comparison of a year's bookings with the reservations export of the tour operator's
// portal (an .xls workbook), and the list of booking numbers it leaves out (exclude_sync).
//
// The export's first sheet: row 0 holds titles; each further row is status word, booking date,
// guest name, booking number, arrival, departure. A cell missing in columns 0 to 4 takes the
// value last read in that column; a row without a departure adds nothing. Dates are date cells,
// serial day numbers or text in the short date format.

#include "common/CodeSets.h"
#include "platform/core/Clock.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class DbConnection;

// Status codes of a booking (as stored), and the two the comparison adds.
constexpr int kCompareAbsent = bsAbsent;  // this side has no such booking
constexpr int kCompareUnknown = -1;       // the portal's status word is none we know

// Caps of the comparison: the portal rows read, the exclusion list's numbers and the hotel's
// bookings missing from the export. Reaching one gives a message and keeps what fits.
constexpr int kMaxPortalBookings = 5000;
constexpr int kMaxExcludedNumbers = 1000;
constexpr int kMaxOwnOnlyBookings = 5000;

struct TPortalBooking {
  int ownStatus = kCompareAbsent;
  int portalStatus = kCompareAbsent;
  QString portalWord;  // the status word as the file has it, for an unknown one
  QString guestName;
  QString bookingNumber;
  QDate arrival;
  QDate departure;
  QDate bookingDate;
};

struct TPortalExport {
  QVector<TPortalBooking> rows;
  QStringList messages;  // caps reached
};

// Reads the export. Throws std::runtime_error with a Greek message for a file that is not a
// readable .xls workbook, a first sheet without any reservation, or a date cell that holds no
// date (naming its row and column).
// Two-digit years are read around referenceYear.
TPortalExport ReadPortalXls(const QString& fileName, int referenceYear = Today().year());

// The portal's status word (upper-cased, letters a to z) as a status code; kCompareUnknown for
// a word we do not know.
int PortalStatusCode(const QString& word);
// The 12-character column of a status in the report; an unknown portal word shows itself, cut
// to 12 characters.
QString CompareStatusText(int code, const QString& portalWord = {});

// The exclusion list as the comparison uses it: numbers trimmed, blank ones left out; at most
// the first kMaxExcludedNumbers rows are read (a message in *messages when there are more).
QStringList ReadExcludedNumbers(DbConnection& db, QStringList* messages = nullptr);

struct TCompareResult {
  QStringList lines;     // the report
  QStringList messages;  // caps reached
};

// The whole comparison: the export against the bookings whose arrival falls in year, the
// exclusion list applied when withFilter.
TCompareResult CompareBookings(DbConnection& db, const QString& fileName, int year, bool withFilter,
                               int referenceYear = Today().year());

// The matching and the report on their own, for bookings already read. own: the hotel's
// bookings in the order of the report (each with ownStatus set and portalStatus absent).
TCompareResult CompareWithPortal(QVector<TPortalBooking> portal, const QVector<TPortalBooking>& own,
                                 const QStringList& excluded, bool withFilter);

// The exclusion list's window: its text, one number per line, and the write-back of an edited
// text. The table is replaced only when the text differs from what was shown, in one
// transaction (DELETE, then one INSERT per line, blank lines included as typed).
QString ExcludedNumbersText(DbConnection& db);
bool StoreExcludedNumbersText(DbConnection& db, const QString& shownText, const QString& editedText);
// The insert dialog's one number, trimmed.
void AddExcludedNumber(DbConnection& db, const QString& number);

// The portal's two pages under its base address (User.ini [Portal] BaseAddress): the
// reservations view, then the export page. Empty when the address is not an http(s) address.
QStringList PortalPages(const QString& baseAddress);
