/*
 * Compares the bookings stored for a year with those in a portal workbook and produces a text
 * report of the differences. CompareBookings drives the run: it reads the exclusion numbers, then
 * the workbook, then the stored bookings, and hands all three to CompareWithPortal, which pairs
 * them by number and dates and formats what disagrees. Both sides use one record type with two
 * status fields, where the absent code marks a side that has no such booking. The remaining
 * functions read and rewrite the exclusion table and build the portal's page addresses.
 */
#include "plan/BookingsCompare.h"

#include "common/Capitals.h"
#include "common/SqlPeriod.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/xls/XlsReader.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>

#include <stdexcept>

namespace {

const QString kOverflow = QStringLiteral("Υπερχείληση κρατήσεων!");

// Upper case for the letters a to z only, as the portal's words are compared.
QString AsciiUpper(const QString& s) {
  QString out = s;
  for (QChar& c : out)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 'a' + 'A');
  return out;
}

// A cell of a text column as text: a number without a fraction loses its ".0", a date cell
// reads in the short date format.
QString CellText(const TXlsCell& cell) {
  switch (cell.type) {
    case TXlsCellType::Text: return cell.text;
    // Fifteen significant digits keep a long booking number whole: 1234567 reads "1234567" and
    // 12.5 reads "12.5". A whole number of 16 digits would be rounded and shown with an exponent.
    case TXlsCellType::Number: return QString::number(cell.number, 'g', 15);
    case TXlsCellType::Date: return DateToStr(cell.date);
    case TXlsCellType::Empty: break;
  }
  return {};
}

bool Missing(const TXlsCell& cell) { return cell.type == TXlsCellType::Empty; }

// Identifies a booking in the comparison. All three fields must be equal, so a booking whose dates
// differ between the two sides is reported twice, once as missing on each side.
struct MatchKey {
  QString number;
  QDate arrival, departure;
  bool operator==(const MatchKey&) const = default;
};
// Must hash the same fields that operator== compares; otherwise equal keys could land in different
// buckets and not be found.
size_t qHash(const MatchKey& k, size_t seed = 0) { return qHashMulti(seed, k.number, k.arrival, k.departure); }

// The lines of the exclusion list's memo as the memo's own list of lines counts them: a last
// line break opens no line, so an empty memo has none.
QStringList MemoLines(const QString& text) {
  QStringList lines = text.split(u'\n');
  // Only one empty tail is dropped: "a" followed by two line breaks still gives "a" and one blank
  // line.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QString& l : lines)
    if (l.endsWith(u'\r')) l.chop(1);
  return lines;
}

}  // namespace

// The word is matched whole and without trimming, so a stray space makes it unknown. No word maps
// to the unconfirmed status, so a stored unconfirmed booking differs from whatever row it is
// paired with.
int PortalStatusCode(const QString& word) {
  static const QHash<QString, int> codes = {
      {QStringLiteral("ALLOCATED"), 0}, {QStringLiteral("AUTOMATIC"), 0},  {QStringLiteral("UNALLOCATED"), 1},
      {QStringLiteral("CHECKEDIN"), 2}, {QStringLiteral("CHECKEDOUT"), 3}, {QStringLiteral("CANCELLED"), 4},
      {QStringLiteral("NOSHOW"), 5},
  };
  return codes.value(AsciiUpper(word), kCompareUnknown);
}

// The table is indexed directly by the code, so its order must follow the status codes and its
// last entry, twelve spaces, must sit at kCompareAbsent.
QString CompareStatusText(int code, const QString& portalWord) {
  static const QString texts[] = {
      QStringLiteral("ALLOCATED   "), QStringLiteral("UNALLOCATED "),
      QStringLiteral("CHECKEDIN   "), QStringLiteral("CHECKEDOUT  "),
      QStringLiteral("CANCEL      "), QStringLiteral("NOSHOW      "),
      QStringLiteral("UNCONFIRMED "), QString(12, u' '),
  };
  if (code >= 0 && code <= kCompareAbsent) return texts[code];
  // Cuts first and pads afterwards, so the result has 12 characters in both cases: "ON HOLD" gets
  // five spaces. With no portal word the column is blank.
  return portalWord.left(12).leftJustified(12);
}

TPortalExport ReadPortalXls(const QString& fileName, int referenceYear) {
  TXlsReader reader;
  QString error;
  if (!reader.Open(fileName, &error)) throw std::runtime_error(error.toStdString());

  TPortalExport out;
  // What was last read in each column: a missing cell keeps it.
  QString word;
  QString name, number;
  QDate bookingDate, arrival;
  auto dateOf = [&](const TXlsCell& cell, int row, int col) {
    const QDate d = XlsCellDate(cell, referenceYear);
    if (!d.isValid())
      throw std::runtime_error(QStringLiteral("Η τιμή \"%1\" στη γραμμή %2, στήλη %3 του αρχείου δεν είναι ημερομηνία.")
                                   .arg(CellText(cell))
                                   .arg(row + 1)
                                   .arg(col + 1)
                                   .toStdString());
    return d;
  };
  // Starts at 1 to pass over the title row.
  for (int row = 1; row < reader.RowCount(); ++row) {
    TXlsCell cell = reader.Cell(row, 0);
    // The carried values are updated before the departure is looked at. A row holding only a
    // status word and a name adds no booking, yet the rows below it inherit both.
    if (!Missing(cell)) word = CellText(cell);
    cell = reader.Cell(row, 1);
    if (!Missing(cell)) bookingDate = dateOf(cell, row, 1);
    cell = reader.Cell(row, 2);
    if (!Missing(cell)) name = UpperCaseText(CellText(cell));
    cell = reader.Cell(row, 3);
    if (!Missing(cell)) number = UpperCaseText(CellText(cell));
    cell = reader.Cell(row, 4);
    if (!Missing(cell)) arrival = dateOf(cell, row, 4);
    cell = reader.Cell(row, 5);
    if (Missing(cell)) continue;
    const QDate departure = dateOf(cell, row, 5);
    // Tested before appending, so exactly 5000 bookings give no message; the one after them raises
    // it and ends the reading.
    if (out.rows.size() == kMaxPortalBookings) {
      out.messages << kOverflow;
      break;
    }
    TPortalBooking b;
    b.portalStatus = PortalStatusCode(word);
    // The original word is kept only when it has no code, because the report prints the code's own
    // text otherwise.
    if (b.portalStatus == kCompareUnknown) b.portalWord = word;
    b.bookingNumber = number;
    b.guestName = name;
    b.arrival = arrival;
    b.departure = departure;
    b.bookingDate = bookingDate;
    out.rows.append(b);
  }
  // Most likely another file than the export: comparing would list every booking as missing.
  if (out.rows.isEmpty())
    throw std::runtime_error(QStringLiteral("Το πρώτο φύλλο του αρχείου \"%1\" δεν έχει κρατήσεις.")
                                 .arg(QFileInfo(fileName).fileName())
                                 .toStdString());
  return out;
}

QStringList ReadExcludedNumbers(DbConnection& db, QStringList* messages) {
  DbQuery q(db, QStringLiteral("SELECT * FROM exclude_sync"));
  q.open();
  QStringList numbers;
  int read = 0;
  for (q.first(); !q.eof(); q.next(), ++read) {
    // The count includes rows with a blank number. The loop gets here with 1000 only if a further
    // row exists, so a table of exactly 1000 rows gives no message.
    if (read == kMaxExcludedNumbers) {
      if (messages)
        *messages << QStringLiteral(
                         "Ο κατάλογος αποκλεισμένων κρατήσεων έχει πάνω από %1 γραμμές· "
                         "λαμβάνονται υπόψη οι πρώτες %1.")
                         .arg(kMaxExcludedNumbers);
      break;
    }
    const QString n = q.asText(QStringLiteral("booking_number")).trimmed();
    if (!n.isEmpty()) numbers << n;
  }
  return numbers;
}

// Takes the portal rows by value because the pairing writes the stored status into them. A row
// that nothing pairs with keeps the absent code as its ownStatus and so shows up as a difference.
TCompareResult CompareWithPortal(QVector<TPortalBooking> portal, const QVector<TPortalBooking>& own,
                                 const QStringList& excluded, bool withFilter) {
  TCompareResult result;
  // Portal rows by number and dates, in file order: an own booking takes the first one not yet
  // taken, so two rows of one number and dates match two bookings, one each.
  QHash<MatchKey, QVector<int>> byKey;
  for (int i = 0; i < portal.size(); ++i)
    byKey[{portal[i].bookingNumber, portal[i].arrival, portal[i].departure}].append(i);
  // Counts per key how many portal rows are used up; looking up a new key starts it at 0.
  QHash<MatchKey, int> taken;
  QVector<TPortalBooking> ownOnly;
  for (const TPortalBooking& b : own) {
    const MatchKey key{b.bookingNumber, b.arrival, b.departure};
    auto it = byKey.constFind(key);
    int& next = taken[key];
    // With two portal rows and three stored bookings of one key, the first two bookings take rows
    // one and two, and the third finds next equal to 2 and goes on as missing from the export.
    if (it != byKey.constEnd() && next < it->size()) {
      portal[(*it)[next++]].ownStatus = b.ownStatus;
      continue;
    }
    if (ownOnly.size() == kMaxOwnOnlyBookings) {
      result.messages << QStringLiteral("Πάνω από %1 κρατήσεις λείπουν από το αρχείο· δείχνονται οι πρώτες %1.")
                             .arg(kMaxOwnOnlyBookings);
      break;
    }
    TPortalBooking o = b;
    o.portalStatus = kCompareAbsent;
    ownOnly.append(o);
  }

  // A set makes the lookup per line independent of the list's length and drops repeated numbers.
  const QSet<QString> excludedSet(excluded.begin(), excluded.end());
  QStringList lines;
  // The report shows the portal rows first, in file order, and then the stored bookings that the
  // export lacks, in the order they were given.
  for (const QVector<TPortalBooking>* list : {&portal, &ownOnly}) {
    for (const TPortalBooking& b : *list) {
      if (b.ownStatus == b.portalStatus) continue;
      // A booking checked out here but unallocated in the portal counts as agreeing. The rule
      // works in this direction only: unallocated here and checked out there is still reported.
      if (b.ownStatus == bsCheckedOut && b.portalStatus == bsUnallocated) continue;
      if (withFilter && excludedSet.contains(b.bookingNumber)) continue;
      // Padding does not cut, so a booking number longer than 20 characters pushes the name to the
      // right instead of losing its end.
      lines << CompareStatusText(b.ownStatus) + CompareStatusText(b.portalStatus, b.portalWord) +
                   DateToStr(b.bookingDate) + QStringLiteral("    ") + DateToStr(b.arrival) + QStringLiteral("    ") +
                   b.bookingNumber.leftJustified(20) + b.guestName;
    }
  }
  // With nothing to report the result still holds two lines, a blank one and the all-clear text,
  // so lines is not empty on return.
  if (lines.isEmpty()) {
    result.lines << QStringLiteral(" ") << QStringLiteral("Όλα υπό έλεγχο!!!");
  } else {
    result.lines << QStringLiteral("ZQ          ALTINO      ΚΡΑΤΗΣΗ     ΑΦΙΞΗ       ΑΡΙΘ ΚΡΑΤΗΣΗΣ       ΟΝΟΜΑ")
                 << QString(88, u'-') << lines;
  }
  return result;
}

// The workbook is read before the bookings query, so an unreadable file throws before that query
// runs. Messages come out in the order of the steps: exclusion list, export, comparison.
TCompareResult CompareBookings(DbConnection& db, const QString& fileName, int year, bool withFilter,
                               int referenceYear) {
  QStringList messages;
  const QStringList excluded = ReadExcludedNumbers(db, &messages);
  TPortalExport portal = ReadPortalXls(fileName, referenceYear);
  messages << portal.messages;

  // The parameter name given to SqlInYear must stay the same as the one setInt fills below. The
  // ORDER BY fixes both the order of the report's second part and which of two bookings with equal
  // keys is paired first.
  DbQuery q(db, QStringLiteral("SELECT booking_status, lead_name, room_number, booking_date, booking_number, "
                               "arrival, departure, lead_name FROM bookings WHERE ") +
                    SqlInYear(QStringLiteral("arrival"), QStringLiteral("compare_bookings_year")) +
                    QStringLiteral(" ORDER BY arrival, booking_number;"));
  q.setInt(QStringLiteral("compare_bookings_year"), year);
  q.open();
  QVector<TPortalBooking> own;
  own.reserve(q.recordCount());
  for (q.first(); !q.eof(); q.next()) {
    TPortalBooking b;
    // portalStatus is left at its default, the absent code, as CompareWithPortal expects of its
    // own bookings.
    b.ownStatus = int(q.asInt(QStringLiteral("booking_status")));
    b.bookingNumber = q.asText(QStringLiteral("booking_number"));
    b.guestName = q.asText(QStringLiteral("lead_name"));
    b.bookingDate = q.asDate(QStringLiteral("booking_date"));
    b.arrival = q.asDate(QStringLiteral("arrival"));
    b.departure = q.asDate(QStringLiteral("departure"));
    own.append(b);
  }
  q.close();

  // The rows are moved out of portal, so its messages are collected before this call and its rows
  // must not be used after it.
  TCompareResult result = CompareWithPortal(std::move(portal.rows), own, excluded, withFilter);
  result.messages = messages + result.messages;
  return result;
}

// Shows the numbers untrimmed, unlike ReadExcludedNumbers. The closing line break lets MemoLines
// tell a table with one blank number, which gives one line, from an empty table, which gives none.
QString ExcludedNumbersText(DbConnection& db) {
  DbQuery q(db, QStringLiteral("SELECT * FROM exclude_sync"));
  q.open();
  QStringList lines;
  for (q.first(); !q.eof(); q.next()) lines << q.asText(QStringLiteral("booking_number"));
  return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

bool StoreExcludedNumbersText(DbConnection& db, const QString& shownText, const QString& editedText) {
  // Compares line by line rather than as raw text, so a change between CR LF and LF, or a missing
  // last line break, does not count as an edit.
  if (MemoLines(shownText) == MemoLines(editedText)) return false;
  const QStringList lines = MemoLines(editedText);
  RunInTransaction(db, [&] {
    // DELETE, not TRUNCATE: TRUNCATE commits at once and a failed insert would lose the list.
    DbQuery(db, QStringLiteral("DELETE FROM exclude_sync")).execute();
    // One statement serves all lines; only its parameter changes from one execution to the next.
    DbQuery insert(db, QStringLiteral("INSERT INTO exclude_sync VALUES ( :booking_number );"));
    for (const QString& line : lines) {
      insert.setText(QStringLiteral("booking_number"), line);
      insert.execute();
    }
  });
  return true;
}

// Does not look for an equal number first; a repeat makes no difference to CompareWithPortal,
// which gathers the numbers in a set.
void AddExcludedNumber(DbConnection& db, const QString& number) {
  DbQuery insert(db, QStringLiteral("INSERT INTO exclude_sync VALUES ( :booking_number );"));
  insert.setText(QStringLiteral("booking_number"), number.trimmed());
  insert.execute();
}

QStringList PortalPages(const QString& baseAddress) {
  QString base = baseAddress.trimmed();
  while (base.endsWith(u'/')) base.chop(1);
  // The address must have an http or https scheme and a host, so a bare host name without a scheme
  // gives the empty list. The pages are appended to the text with its trailing slashes removed,
  // which avoids a double slash.
  const QUrl url(base, QUrl::StrictMode);
  if (base.isEmpty() || !url.isValid() || url.host().isEmpty() ||
      (url.scheme() != QStringLiteral("https") && url.scheme() != QStringLiteral("http")))
    return {};
  return {base + QStringLiteral("/ReservationsView/ViewReservation"),
          base + QStringLiteral("/ReservationsView/ExportToExcel")};
}
