/*
 * Cuts an SQL script into statements in one pass over its text, then sends them in order on one
 * connection. The splitter gathers text until it meets the current delimiter, and keeps what it
 * gathered only if something in it can run. The whole script is split before the first statement
 * is sent, so progress has its total from the start and a failure can name a statement by its
 * place.
 */
#include "platform/db/DbScript.h"

#include "platform/db/DbStatement.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// True when the statement holds something to run: text outside plain comments, or an
// executable comment.
bool hasContent(const QString& s) {
  const int n = s.size();
  int i = 0;
  while (i < n) {
    const QChar c = s[i];
    if (c.isSpace()) {
      ++i;
      continue;
    }
    if (c == u'#' || (c == u'-' && i + 1 < n && s[i + 1] == u'-')) {
      while (i < n && s[i] != u'\n') ++i;
      continue;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
      if (i + 2 < n && s[i + 2] == u'!') return true;
      const int end = s.indexOf(QStringLiteral("*/"), i + 2);
      i = end < 0 ? n : end + 2;
      continue;
    }
    return true;
  }
  return false;
}
}  // namespace

QStringList DbSplitScript(const QString& script) {
  QStringList out;
  QString delimiter = QStringLiteral(";");
  QString current;
  const int n = script.size();
  int i = 0;
  bool atLineStart = true;
  auto flush = [&] {
    if (hasContent(current)) out << current.trimmed();
    current.clear();
  };
  while (i < n) {
    // A DELIMITER line is a client command, not a statement.
    if (atLineStart) {
      int j = i;
      while (j < n && (script[j] == u' ' || script[j] == u'\t')) ++j;
      if (QStringView(script).mid(j, 10).compare(QLatin1String("DELIMITER "), Qt::CaseInsensitive) == 0) {
        int end = script.indexOf(u'\n', j);
        if (end < 0) end = n;
        flush();
        delimiter = script.mid(j + 10, end - j - 10).trimmed();
        // The delimiter must not be empty: an empty one would match at every position without
        // moving i, and the loop would not end.
        if (delimiter.isEmpty()) delimiter = QStringLiteral(";");
        // atLineStart stays true here, so a DELIMITER line directly after another is seen too.
        i = end + 1;
        continue;
      }
    }
    const QChar c = script[i];
    atLineStart = false;
    if (c == u'\'' || c == u'"' || c == u'`') {
      const int start = i++;
      while (i < n) {
        if (c != u'`' && script[i] == u'\\' && i + 1 < n) {
          i += 2;
          continue;
        }
        if (script[i] == c) {
          if (i + 1 < n && script[i + 1] == c) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      current += QStringView(script).mid(start, i - start);
      continue;
    }
    // Two dashes open a comment only before white space or at the end of the script: "5--3" stays
    // arithmetic.
    if (c == u'#' || (c == u'-' && i + 1 < n && script[i + 1] == u'-' && (i + 2 >= n || script[i + 2].isSpace()))) {
      while (i < n && script[i] != u'\n') ++i;  // the comment goes, the line break stays
      continue;
    }
    if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
      const int end = script.indexOf(QStringLiteral("*/"), i + 2);
      const int stop = end < 0 ? n : end + 2;
      current += QStringView(script).mid(i, stop - i);
      i = stop;
      continue;
    }
    // Tested after quotes and comments have been taken whole, so a ';' inside them never cuts a
    // statement.
    if (QStringView(script).mid(i, delimiter.size()) == delimiter) {
      flush();
      i += delimiter.size();
      continue;
    }
    if (c == u'\n') atLineStart = true;
    current += c;
    ++i;
  }
  flush();
  return out;
}

void DbScript::execute(const QString& script, const std::function<void(int, int)>& progress) {
  const QStringList statements = DbSplitScript(script);
  // A script builds on its session (variables, SET, LOCK TABLES): after a lost link it stops
  // instead of going on in a new session that knows none of it.
  DbSessionSection section(*connection_);
  for (int k = 0; k < statements.size(); ++k) {
    try {
      connection_->run([&](QSqlQuery& q) { return q.exec(statements[k]); },
                       DbIsReadOnly(statements[k]) ? DbStatementKind::Read : DbStatementKind::Change);
    } catch (const DbError& e) {
      // The native code and the lost-link mark are carried over, so a caller can still tell the
      // failures apart; only the text gains the number, counted from 1.
      throw DbError(QStringLiteral("Εντολή %1: %2").arg(k + 1).arg(e.text()), e.nativeCode(), e.connectionLost());
    }
    if (progress) progress(k + 1, int(statements.size()));
  }
}

void DbScript::executeFile(const QString& fileName, const std::function<void(int, int)>& progress) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw DbError(QStringLiteral("Το αρχείο %1 δεν ανοίγει: %2").arg(fileName, f.errorString()));
  execute(QString::fromUtf8(f.readAll()), progress);
}
