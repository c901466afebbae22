#include "platform/db/DbStatement.h"

#include "platform/db/DbError.h"

#include <QSet>

#include <stdexcept>

const QHash<QString, QStringList>& DbAllowedMacros() {
  static const QHash<QString, QStringList> allowed = {
      {QStringLiteral("receipts"), {QStringLiteral("a_receipts"), QStringLiteral("b_receipts")}},
      {QStringLiteral("invoices"), {QStringLiteral("a_invoices"), QStringLiteral("b_invoices")}},
      {QStringLiteral("overnight_tax"), {QStringLiteral("a_overnight_tax"), QStringLiteral("b_overnight_tax")}},
      {QStringLiteral("delete_table"), {QStringLiteral("cleaning"), QStringLiteral("charges")}},
  };
  return allowed;
}

void DbCheckMacro(const QString& name, const QString& value) {
  const auto it = DbAllowedMacros().constFind(name);
  if (it == DbAllowedMacros().constEnd()) throw std::invalid_argument(("Άγνωστη μακροεντολή &" + name).toStdString());
  if (!it->contains(value))
    throw std::invalid_argument(QStringLiteral("Μη επιτρεπτή τιμή για &%1: %2").arg(name, value).toStdString());
}

namespace {
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Walks the statement, calling onToken for every ':' or '&' name outside quotes and comments
// with the chance to consume it. Returns the rewritten text; with blankQuoted, quoted text and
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
    out += c;
    ++i;
  }
  return out;
}
}  // namespace

DbPreparedText DbPrepareText(const QString& sql, const QHash<QString, QString>& macros) {
  DbPreparedText result;
  result.sql = walk(sql, [&](QChar kind, const QString& name, QString& out) {
    if (kind == u':') {
      result.paramOrder << name;
      out += u'?';
      return true;
    }
    if (!DbAllowedMacros().contains(name)) return false;  // "&&" and the like stay as written
    const auto it = macros.constFind(name);
    if (it == macros.constEnd()) throw DbError(QStringLiteral("Η μακροεντολή &%1 δεν έχει τιμή.").arg(name));
    DbCheckMacro(name, *it);
    out += *it;
    return true;
  });
  return result;
}

QStringList DbParamNames(const QString& sql) {
  QStringList names;
  walk(sql, [&](QChar kind, const QString& name, QString&) {
    if (kind == u':' && !names.contains(name)) names << name;
    return false;
  });
  return names;
}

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
  return !first;
}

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
