/*
 * Turns database values and typed text into dates and back. Values from the database fall back to
 * day zero, whereas typed text that is no date gives an invalid QDate, so a caller can tell a
 * mistake from an empty date.
 */
#include "platform/core/Dates.h"

#include <QStringList>

QDate DayZero() { return QDate(1899, 12, 30); }
QDateTime DayZeroTime() { return QDateTime(DayZero(), QTime(0, 0)); }

bool IsDayZero(const QDate& d) { return !d.isValid() || d == DayZero(); }
bool IsDayZero(const QDateTime& d) { return !d.isValid() || d == DayZeroTime(); }

QDate DateFromVariant(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return DayZero();
  QDate d;
  // Text is cut to its first ten characters, so a time after the date is ignored.
  if (v.metaType().id() == QMetaType::QDateTime) d = v.toDateTime().date();
  else if (v.metaType().id() == QMetaType::QDate) d = v.toDate();
  else d = QDate::fromString(v.toString().left(10), Qt::ISODate);
  return d.isValid() ? d : DayZero();
}

QDateTime DateTimeFromVariant(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return DayZeroTime();
  QDateTime dt;
  if (v.metaType().id() == QMetaType::QDateTime) dt = v.toDateTime();
  else if (v.metaType().id() == QMetaType::QDate) dt = QDateTime(v.toDate(), QTime(0, 0));
  else dt = QDateTime::fromString(v.toString(), Qt::ISODate);
  return dt.isValid() ? dt : DayZeroTime();
}

QString DateToStr(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yy")); }

int ExpandTwoDigitYear(int yy, int referenceYear) {
  // With reference 2026, 45 stays 2045 but 46 becomes 2046 and drops to 1946. With reference 2085,
  // 3 gives 2003, which is too far back and becomes 2103.
  int year = (referenceYear / 100) * 100 + yy;
  if (year > referenceYear + 19) year -= 100;
  else if (year <= referenceYear - 81) year += 100;
  return year;
}

QDate StrToDate(const QString& text, int referenceYear) {
  const QStringList parts = text.trimmed().split(u'/');
  if (parts.size() != 3) return QDate();
  bool okD, okM, okY;
  const int d = parts[0].toInt(&okD), m = parts[1].toInt(&okM);
  int y = parts[2].toInt(&okY);
  if (!okD || !okM || !okY || parts[0].size() > 2 || parts[1].size() > 2) return QDate();
  // The number of characters decides, not the value: "24" is expanded, "0024" stays year 24.
  if (parts[2].size() <= 2) y = ExpandTwoDigitYear(y, referenceYear);
  else if (parts[2].size() != 4) return QDate();
  // A day that does not exist, such as 31/02, comes out invalid here.
  return QDate(y, m, d);
}
