/*
 * Reads and builds the text of SQL statements. One scanner, walk, passes over quoted text and
 * comments and offers each placeholder or macro name outside them to a callback, which replaces it
 * or leaves it. A statement with names is first turned into one with '?' and a list of names in
 * order; the values, put in that order, are then written into it as SQL literals. The same
 * scanner, with quotes and comments blanked, lets the checks on a statement's kind look at its
 * bare words.
 */
#include "platform/db/DbStatement.h"

#include "platform/db/DbError.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QTime>

#include <mysql.h>

#include <cmath>
#include <stdexcept>

const QHash<QString, QStringList>& DbAllowedMacros() {
  // Built once and kept for the life of the program, so the reference handed out stays valid.
  static const QHash<QString, QStringList> allowed = {
      {QStringLiteral("receipts"), {QStringLiteral("a_receipts"), QStringLiteral("b_receipts")}},
      {QStringLiteral("invoices"), {QStringLiteral("a_invoices"), QStringLiteral("b_invoices")}},
      {QStringLiteral("overnight_tax"), {QStringLiteral("a_overnight_tax"), QStringLiteral("b_overnight_tax")}},
      {QStringLiteral("delete_table"), {QStringLiteral("cleaning"), QStringLiteral("charges")}},
  };
  return allowed;
}

// A macro's value goes into the statement as bare text, with no quoting or escaping, so it must
// equal one of the listed names exactly, letter case included. Failures here are
// std::invalid_argument, not DbError.
void DbCheckMacro(const QString& name, const QString& value) {
  const auto it = DbAllowedMacros().constFind(name);
  if (it == DbAllowedMacros().constEnd()) throw std::invalid_argument(("Άγνωστη μακροεντολή &" + name).toStdString());
  if (!it->contains(value))
    throw std::invalid_argument(QStringLiteral("Μη επιτρεπτή τιμή για &%1: %2").arg(name, value).toStdString());
}

namespace {
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Walks the statement, calling onToken for every ':' or '&' name and every '?' (with no name)
// outside quotes and comments, with the chance to consume it. Returns the rewritten text; with blankQuoted, quoted text and
// comments become one space each.
template <typename OnToken>
QString walk(const QString& sql, OnToken onToken, bool blankQuoted = false) {
  QString out;
  out.reserve(sql.size());
  const int n = sql.size();
  int i = 0;
  while (i < n) {
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"' || c == u'`') {
      // Quoted text: doubled quotes and (outside back quotes) backslash escapes stay inside.
      const int start = i++;
      while (i < n) {
        // The test for a following character keeps i from passing the end when the text stops at a
        // backslash. Unclosed quoted text runs to the end of the statement.
        if (c != u'`' && sql[i] == u'\\' && i + 1 < n) {
          i += 2;
          continue;
        }
        if (sql[i] == c) {
          if (i + 1 < n && sql[i + 1] == c) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      out += blankQuoted ? QStringView(u" ") : QStringView(sql).mid(start, i - start);
      continue;
    }
    if ((c == u'-' && i + 2 < n && sql[i + 1] == u'-' && sql[i + 2].isSpace()) || c == u'#') {
      const int start = i;
      while (i < n && sql[i] != u'\n') ++i;
      out += blankQuoted ? QStringView(u" ") : QStringView(sql).mid(start, i - start);
      continue;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
      const int start = i;
      const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
      i = end < 0 ? n : end + 2;
      out += blankQuoted ? QStringView(u" ") : QStringView(sql).mid(start, i - start);
      continue;
    }
    if (c == u'?' && onToken(c, QString(), out)) {
      ++i;
      continue;
    }
    // A name counts only when its sign follows neither the same sign nor a letter, digit or
    // underscore: "::x", "&&x" and "a&b" stay as written, and so does ":=", where no name follows.
    if ((c == u':' || c == u'&') && i + 1 < n && isIdentStart(sql[i + 1]) &&
        !(i > 0 && (sql[i - 1] == c || isIdentChar(sql[i - 1])))) {
      int j = i + 1;
      while (j < n && isIdentChar(sql[j])) ++j;
      const QString name = sql.mid(i + 1, j - i - 1);
      if (onToken(c, name, out)) {
        i = j;
        continue;
      }
    }
    // A refused token passes only its sign here; the letters of its name follow as ordinary text.
    out += c;
    ++i;
  }
  return out;
}
}  // namespace

// Every use of a name adds an entry, so ":d" written twice gives two '?' and "d" twice in
// paramOrder. With receipts set to b_receipts, "SELECT * FROM &receipts WHERE id = :id" becomes
// "SELECT * FROM b_receipts WHERE id = ?" with paramOrder holding "id". A '?' already in the text
// stays but adds no name.
DbPreparedText DbPrepareText(const QString& sql, const QHash<QString, QString>& macros) {
  DbPreparedText result;
  result.sql = walk(sql, [&](QChar kind, const QString& name, QString& out) {
    if (kind == u':') {
      result.paramOrder << name;
      out += u'?';
      return true;
    }
    if (kind != u'&' || !DbAllowedMacros().contains(name)) return false;  // "&&" and the like stay as written
    const auto it = macros.constFind(name);
    if (it == macros.constEnd()) throw DbError(QStringLiteral("Η μακροεντολή &%1 δεν έχει τιμή.").arg(name));
    DbCheckMacro(name, *it);
    out += *it;
    return true;
  });
  return result;
}

// Gives each name once, in the order of first use, unlike paramOrder, which repeats it. The text
// walk returns is not needed.
QStringList DbParamNames(const QString& sql) {
  QStringList names;
  walk(sql, [&](QChar kind, const QString& name, QString&) {
    if (kind == u':' && !names.contains(name)) names << name;
    return false;
  });
  return names;
}

// Errs towards false: the first word must be a known read, and one word of the other list anywhere
// outside quotes and comments is enough to refuse, so "SELECT ... FOR UPDATE" and even the
// REPLACE() text function are not reads. Whole words are compared, so a column updated_at does no
// harm, nor does a name in back quotes.
bool DbIsReadOnly(const QString& sql) {
  // Words that make a statement more than a read of stored rows: a change, a locking read, a
  // server lock, or a value that belongs to the session and would differ on a new one.
  static const QSet<QString> notReadOnly = {QStringLiteral("INSERT"),       QStringLiteral("UPDATE"),
                                            QStringLiteral("DELETE"),       QStringLiteral("REPLACE"),
                                            QStringLiteral("INTO"),         QStringLiteral("LOCK"),
                                            QStringLiteral("ANALYZE"),      QStringLiteral("GET_LOCK"),
                                            QStringLiteral("RELEASE_LOCK"), QStringLiteral("RELEASE_ALL_LOCKS"),
                                            QStringLiteral("NEXTVAL"),      QStringLiteral("SETVAL"),
                                            QStringLiteral("LASTVAL"),      QStringLiteral("LAST_INSERT_ID"),
                                            QStringLiteral("FOUND_ROWS"),   QStringLiteral("ROW_COUNT"),
                                            QStringLiteral("CONNECTION_ID")};
  static const QSet<QString> reads = {QStringLiteral("SELECT"), QStringLiteral("SHOW"), QStringLiteral("DESCRIBE"),
                                      QStringLiteral("DESC"), QStringLiteral("EXPLAIN")};
  const QString plain = walk(
      sql, [](QChar, const QString&, QString&) { return false; }, true);
  if (plain.contains(u'@')) return false;  // user and session variables
  bool first = true;
  const int n = plain.size();
  for (int i = 0; i < n;) {
    if (!isIdentChar(plain[i])) {
      ++i;
      continue;
    }
    int j = i;
    while (j < n && isIdentChar(plain[j])) ++j;
    const QString word = plain.mid(i, j - i).toUpper();
    if (first && !reads.contains(word)) return false;
    if (notReadOnly.contains(word)) return false;
    first = false;
    i = j;
  }
  // With no word left, as in an empty text or a lone executable comment, the answer is false.
  return !first;
}

// Looks at the first word alone: "INSERT ... SELECT" is a row change, "SELECT ... FOR UPDATE" is
// not, and a text without words gives an empty word, which is not in the set.
bool DbIsRowChange(const QString& sql) {
  static const QSet<QString> changes = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                        QStringLiteral("REPLACE")};
  const QString plain = walk(
      sql, [](QChar, const QString&, QString&) { return false; }, true);
  const int n = plain.size();
  int i = 0;
  while (i < n && !isIdentChar(plain[i])) ++i;
  int j = i;
  while (j < n && isIdentChar(plain[j])) ++j;
  return changes.contains(plain.mid(i, j - i).toUpper());
}

namespace {
// Null as the driver has always bound it: no value, or a null text, bytes, date or time.
bool IsNullValue(const QVariant& v) {
  // In Qt 6 a QVariant holding a null QString is not null itself, so the held value is asked as
  // well. An empty text that is not null stays '' and does not become NULL.
  if (v.isNull()) return true;
  switch (v.typeId()) {
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    case QMetaType::QDate: return v.toDate().isNull();
    case QMetaType::QTime: return v.toTime().isNull();
    case QMetaType::QDateTime: return v.toDateTime().isNull();
    default: return false;
  }
}

QString TimeText(const QTime& t) {
  return t.msec() == 0 ? t.toString(QStringLiteral("HH:mm:ss")) : t.toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString DateText(const QDate& d) {
  // The literal has exactly four digits for the year, so other years are refused before anything
  // is sent; year 33 is written 0033.
  if (!d.isValid() || d.year() < 0 || d.year() > 9999)
    throw DbError(QStringLiteral("Η ημερομηνία %1 δεν μπορεί να αποθηκευτεί.").arg(d.toString(Qt::ISODate)));
  return QStringLiteral("%1-%2-%3")
      .arg(d.year(), 4, 10, QLatin1Char('0'))
      .arg(d.month(), 2, 10, QLatin1Char('0'))
      .arg(d.day(), 2, 10, QLatin1Char('0'));
}

QString TextLiteral(st_mysql* mysql, const QByteArray& text) {
  // Escaping can double each byte and adds a closing zero, hence twice the size plus one: "it's"
  // has 4 bytes, gets room for 9 and uses 5 as it\'s. The length returned then cuts off the rest.
  QByteArray out(text.size() * 2 + 1, Qt::Uninitialized);
  // Escaping follows the connection's character set, so it needs an open handle; without one the
  // result is the same as the library's own error value, and the statement is refused.
  const unsigned long n =
      mysql ? mysql_real_escape_string(mysql, out.data(), text.constData(), static_cast<unsigned long>(text.size()))
            : static_cast<unsigned long>(-1);
  if (n == static_cast<unsigned long>(-1))
    throw DbError(QStringLiteral("Ένα κείμενο της εντολής δεν μπορεί να σταλεί στον διακομιστή."));
  out.truncate(qsizetype(n));
  return u'\'' + QString::fromUtf8(out) + u'\'';
}

QString ValueLiteral(st_mysql* mysql, const QVariant& v) {
  if (IsNullValue(v)) return QStringLiteral("NULL");
  switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar: return QString::number(v.toLongLong());
    // Kept apart from the signed types because the upper half of the unsigned 64-bit range does
    // not fit in a qlonglong.
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: return QString::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = v.toDouble();
      if (!std::isfinite(d)) throw DbError(QStringLiteral("Μια τιμή της εντολής δεν είναι αριθμός."));
      // Seventeen digits give back the very same double; the exponent makes it a double for
      // the server, not a decimal.
      QString text = QString::number(d, 'g', 17);
      // 0.5 becomes 0.5e0, while 1e+20 already has its exponent and stays.
      if (!text.contains(u'e')) text += QStringLiteral("e0");
      return text;
    }
    case QMetaType::QDate: return QStringLiteral("DATE'") + DateText(v.toDate()) + u'\'';
    case QMetaType::QTime: return QStringLiteral("TIME'") + TimeText(v.toTime()) + u'\'';
    case QMetaType::QDateTime: {
      // As the moment reads where it was given, as the driver has always sent it.
      const QDateTime dt = v.toDateTime();
      return QStringLiteral("TIMESTAMP'") + DateText(dt.date()) + u' ' + TimeText(dt.time()) + u'\'';
    }
    // Written as hex digits, so bytes that are not valid UTF-8 survive the trip through QString:
    // the bytes 41 00 become X'4100'.
    case QMetaType::QByteArray: return QStringLiteral("X'") + QString::fromLatin1(v.toByteArray().toHex()) + u'\'';
    default:
      if (!v.canConvert<QString>())
        throw DbError(QStringLiteral("Μια τιμή της εντολής (%1) δεν μπορεί να σταλεί στον διακομιστή.")
                          .arg(QString::fromLatin1(v.typeName())));
      return TextLiteral(mysql, v.toString().toUtf8());
  }
}
}  // namespace

// Values replace the '?' from left to right in a single pass. What is written in is not scanned
// again, so a '?' inside a value takes no other value, and one in quoted text or a comment of the
// statement is no place either. "a = ? AND b = ?" with 5 and "it's" gives a = 5 AND b = 'it\'s'.
// Too few or too many values throw, so no statement leaves here with its values shifted or left
// over.
QByteArray DbStatementWithValues(st_mysql* mysql, const QString& sql, const QVariantList& values) {
  qsizetype next = 0;
  const QString text = walk(sql, [&](QChar kind, const QString&, QString& out) {
    if (kind != u'?') return false;
    if (next >= values.size()) throw DbError(QStringLiteral("Η εντολή έχει περισσότερες θέσεις από τιμές."));
    out += ValueLiteral(mysql, values[next++]);
    return true;
  });
  if (next != values.size()) throw DbError(QStringLiteral("Η εντολή έχει λιγότερες θέσεις από τιμές."));
  return text.toUtf8();
}
