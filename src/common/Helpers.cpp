/*
 * Converts values between the forms used in memory, in SQL, in file names and on screen. The
 * functions share no changing state and can be called in any order. ComposeDate throws on a bad
 * input, and DeleteFilesByMask changes the disk. The day tables at the end start on different
 * weekdays.
 */
#include "common/Helpers.h"

#include "common/Utf8.h"
#include "common/CodeSets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <stdexcept>

// Flags 0 and 2 set give 1 + 4 = 5; UnpackFlags(5) sets the same two again.
int PackFlags(const TRoomRequests& flags) {
  int v = 0;
  for (int i = 0; i < RoomRequestCount; ++i)
    if (flags[i]) v |= 1 << i;
  return v;
}

TRoomRequests UnpackFlags(int value) {
  TRoomRequests flags{};
  for (int i = 0; i < RoomRequestCount; ++i) flags[i] = (value >> i) & 1;
  return flags;
}

// No quotes are added, and an invalid date gives an empty text.
QString DateToSQL(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }
QString DateToSQL(const QDateTime& date) { return DateToSQL(date.date()); }

int RoomViewIndex(const QString& code) {
  // Kept in a named variable because the string_view only points into these bytes.
  const QByteArray latin = code.toUtf8();
  return RoomViewOfLetter(std::string_view(latin.constData(), size_t(latin.size())));
}

// The text is only as fine as one second: two moments within the same second give the same number.
QString NewBookingNumber(const QDateTime& now) { return CutToChars(now.toString(QStringLiteral("ddMMyyHHmmss")), 60); }

QString FormatThousands(const QString& s) {
  const QByteArray b = s.toUtf8();
  // Only one point is ever placed, so "12345" becomes "12.345" but "1234567" comes back as it was.
  if (b.size() < 4 || b.size() > 6) return s;
  return QString::fromUtf8(b.left(b.size() - 3) + '.' + b.right(3));
}

QString SwapNameOrder(const QString& fullName) {
  if (fullName.isEmpty()) return {};
  // Only the first space splits the name: "A B C" becomes "B C A". A leading space leaves the
  // first word empty.
  const qsizetype space = fullName.indexOf(u' ');
  const QString rest = space < 0 ? fullName : fullName.mid(space + 1);
  const QString first = space <= 0 ? QString() : fullName.left(space);
  return CutToChars(rest + u' ' + first, 80);
}

TPassportsPath PassportsPath(const QDate& date, const QString& passportsFolder) {
  TPassportsPath p;
  // Trailing separators are cut because the pattern below adds its own; a root of one character is
  // kept. "/pics/" and 3 May 2026 give "/pics/2026/05/" and day "03".
  QString root = passportsFolder;
  while (root.size() > 1 && (root.endsWith(u'/') || root.endsWith(u'\\'))) root.chop(1);
  p.Folder = QStringLiteral("%1/%2/%3/").arg(root).arg(date.year()).arg(date.month(), 2, 10, QLatin1Char('0'));
  p.Day = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
  return p;
}

QStringList FindPictureFiles(const QString& folder, const QString& baseName, const QStringList& extensions) {
  QStringList found;
  const QDir dir(folder);
  const QFileInfoList entries = dir.entryInfoList(QDir::Files, QDir::Name);
  for (const QFileInfo& f : entries) {
    // A prefix test that heeds case: base name "12" also takes "123.jpg". Only the last extension
    // is dropped, so "12.a.jpg" is compared as "12.a".
    if (!f.completeBaseName().startsWith(baseName)) continue;
    if (extensions.contains(f.suffix(), Qt::CaseInsensitive)) found << f.filePath();
  }
  return found;
}

void DeleteFilesByMask(const QString& folder, const QString& mask) {
  QDir dir(folder);
  if (!dir.exists()) return;
  // No QDir::CaseSensitive: "*.sql" also takes "X.SQL", as the backup folders are matched.
  const QStringList names = dir.entryList({mask}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) QFile::remove(dir.filePath(name));
}

QDate ComposeDate(const QDate& yearDate, const QDate& dayDate) {
  // Year 2025 with 29 February 2024 makes an invalid date, which is thrown below rather than moved
  // to a nearby day.
  const QDate d(yearDate.year(), dayDate.month(), dayDate.day());
  if (!d.isValid())
    throw std::invalid_argument(QStringLiteral("Η ημερομηνία %1/%2/%3 δεν υπάρχει.")
                                    .arg(dayDate.day())
                                    .arg(dayDate.month())
                                    .arg(yearDate.year())
                                    .toStdString());
  return d;
}

QString LongDayName(const QDate& day) {
  static const QLocale greek(QLocale::Greek, QLocale::Greece);
  // An invalid date has weekday 0, for which QLocale returns an empty name.
  return greek.dayName(day.dayOfWeek(), QLocale::LongFormat);
}

const std::array<QString, 12> MonthNames = {
    QStringLiteral("ΙΑΝΟΥΑΡΙΟΣ"), QStringLiteral("ΦΕΒΡΟΥΑΡΙΟΣ"), QStringLiteral("ΜΑΡΤΙΟΣ"),
    QStringLiteral("ΑΠΡΙΛΙΟΣ"),   QStringLiteral("ΜΑΙΟΣ"),       QStringLiteral("ΙΟΥΝΙΟΣ"),
    QStringLiteral("ΙΟΥΛΙΟΣ"),    QStringLiteral("ΑΥΓΟΥΣΤΟΣ"),   QStringLiteral("ΣΕΠΤΕΜΒΡΙΟΣ"),
    QStringLiteral("ΟΚΤΩΒΡΙΟΣ"),  QStringLiteral("ΝΟΕΜΒΡΙΟΣ"),   QStringLiteral("ΔΕΚΕΜΒΡΙΟΣ")};
// QDate counts Monday as 1 and Sunday as 7, so the index is dayOfWeek() - 1.
const std::array<QString, 7> DayNames = {QStringLiteral("Δευ"), QStringLiteral("Τρι"), QStringLiteral("Τετ"),
                                         QStringLiteral("Πεμ"), QStringLiteral("Παρ"), QStringLiteral("Σαβ"),
                                         QStringLiteral("Κυρ")};
// Here the index is dayOfWeek() % 7: Sunday, 7, wraps to 0 and Monday stays 1.
const std::array<QString, 7> PlanDayLetters = {QStringLiteral("ΚΥ"), QStringLiteral("ΔΕ"), QStringLiteral("ΤΡ"),
                                               QStringLiteral("ΤΕ"), QStringLiteral("ΠΕ"), QStringLiteral("ΠΑ"),
                                               QStringLiteral("ΣΑ")};
