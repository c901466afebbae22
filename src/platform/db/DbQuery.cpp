/*
 * Combines a statement with its macros and parameters into a text and ordered values, and runs it
 * on the connection. open() and reopen() go through runStatement, which fills a DbRowsRead, and
 * put() installs those rows in memory, where the cursor, locate() and the typed getters work
 * without the server. execute() and executeStored() take the same path but leave the dataset's
 * rows alone. Macros and parameters outlive close() and setSql(), so they serve repeated runs.
 */
#include "platform/db/DbQuery.h"

#include "platform/core/Dates.h"
#include "platform/db/DbQuietReader.h"
#include "platform/db/DbStatement.h"
#include "platform/db/DbTransaction.h"

#include <QObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <utility>

DbQueryReaders::~DbQueryReaders() {
  // A reader unregisters in its own destructor; take the list first.
  const QList<QObject*> readers = std::exchange(readers_, {});
  for (QObject* reader : readers) delete reader;
}

DbQuery::DbQuery(DbConnection& connection, const QString& sql) : connection_(&connection), sql_(sql) {}

void DbQuery::setSql(const QString& sql) {
  sql_ = sql;
  // The rows belong to the old statement, so they go with it.
  close();
}

void DbQuery::setSqlLines(const QStringList& lines) { setSql(lines.join(u' ')); }

void DbQuery::setMacro(const QString& name, const QString& value) {
  DbCheckMacro(name, value);
  macros_[name] = value;
}

// Names are stored in lower case, as statementOf() looks them up, so :Id and :ID share one value.
void DbQuery::setParam(const QString& name, const QVariant& value) {
  // A null QString would travel as SQL NULL; an empty text is an empty text.
  if (value.metaType().id() == QMetaType::QString && value.toString().isNull())
    params_[name.toLower()] = QVariant(QStringLiteral(""));
  else params_[name.toLower()] = value;
}

void DbQuery::setDate(const QString& name, const QDate& v) { setParam(name, QVariant(v.isValid() ? v : DayZero())); }

void DbQuery::setDateTime(const QString& name, const QDateTime& v) {
  setParam(name, QVariant(v.isValid() ? v : DayZeroTime()));
}

QString DbQuery::setTextList(const QString& name, const QStringList& values) {
  if (values.isEmpty()) return QStringLiteral("( NULL )");
  QStringList names;
  for (qsizetype i = 0; i < values.size(); ++i) {
    // For name "c" and texts "a", "b" this binds c_0 and c_1 and returns "( :c_0, :c_1 )"; mid(1)
    // drops the colon, which parameter names are stored without.
    names << QStringLiteral(":%1_%2").arg(name).arg(i);
    setText(names.last().mid(1), values[i]);
  }
  return QStringLiteral("( ") + names.join(QStringLiteral(", ")) + QStringLiteral(" )");
}

DbQuietStatement DbQuery::statementOf(const QString& sql) const {
  const DbPreparedText prepared = DbPrepareText(sql, macros_);
  DbQuietStatement statement{prepared.sql, {}};
  // Values are appended in paramOrder, so they line up with the prepared text; a parameter never
  // set throws here, before anything is sent, while one set to null passes.
  for (const QString& p : prepared.paramOrder) {
    if (!params_.contains(p.toLower())) throw DbError(QStringLiteral("Η παράμετρος :%1 δεν έχει τιμή.").arg(p));
    statement.values << params_.value(p.toLower());
  }
  return statement;
}

DbQuietStatement DbQuery::statement() const { return statementOf(sql_); }

int DbQuery::runStatement(const QString& sql, DbRowsRead* fetched) {
  const DbQuietStatement statement = statementOf(sql);
  // The kind is judged from the text after macros are filled in, the same text that is sent.
  const DbStatementKind kind = DbIsReadOnly(statement.sql) ? DbStatementKind::Read : DbStatementKind::Change;
  DbRowsRead read;
  // The row an insert made is known as soon as its statement answers: also when the commit that
  // follows is in doubt, so that what settles the doubt can find it.
  const auto work = [&](QSqlQuery& q) {
    if (!DbRunStatement(q, statement, &read)) return false;
    lastInsertId_ = read.lastInsertId;
    return true;
  };
  // A change of rows outside a transaction runs in one of its own: a lost reply then leaves no
  // doubt, as its commit is settled by its mark (DbConnection::commit) and a statement whose
  // reply was lost before it is rolled back with its session.
  if (kind == DbStatementKind::Change && !connection_->inTransaction() && DbIsRowChange(statement.sql))
    RunInTransaction(*connection_, [&] { connection_->run(work, kind); });
  else connection_->run(work, kind);
  const int affected = read.affected;
  if (fetched) *fetched = std::move(read);
  return affected;
}

quint64 DbQuery::NextReading() {
  // Counting up before returning makes the first number 1, which keeps 0 free to mean no reading.
  static std::atomic<quint64> readings{0};
  return ++readings;
}

void DbQuery::open() {
  // Closing first means a failed open() leaves the dataset closed and empty, unlike reopen().
  close();
  reopen();
}

void DbQuery::reopen() {
  // The rows read before are replaced only once the new ones are all there.
  const quint64 number = NextReading();
  DbRowsRead fetched;
  runStatement(sql_, &fetched);
  put(std::move(fetched), number);
}

void DbQuery::put(DbRowsRead&& rows, quint64 number) {
  fields_ = std::move(rows.fields);
  fieldIndex_ = std::move(rows.fieldIndex);
  rows_ = std::move(rows.rows);
  lastInsertId_ = rows.lastInsertId;
  open_ = true;
  row_ = 0;
  readAt_ = {number, rows.sent};
  // Told last, so a listener already finds the new rows, cursor and readAt(); number 0 is put in
  // silently.
  if (number != 0) emit connection_->rowsPut().put();
}

DbReading OldestOf(const QList<DbReading>& readings) {
  if (readings.isEmpty()) return {};
  DbReading oldest = readings.first();
  for (const DbReading& r : readings) {
    oldest.number = std::min(oldest.number, r.number);
    // An invalid moment, once taken, stays, since no later reading can replace it; with numbers 7,
    // 4 and 0 the result is likewise 0, none.
    if (!r.sent.isValid() || (oldest.sent.isValid() && r.sent < oldest.sent)) oldest.sent = r.sent;
  }
  return oldest;
}

void DbQuery::close() {
  // Field names and the last reading stay, so hasField() still answers on a closed dataset.
  open_ = false;
  rows_.clear();
  row_ = 0;
}

void DbQuery::reorderRows(const QVector<int>& order) {
  if (order.size() != rows_.size()) throw DbError(QStringLiteral("Λάθος σειρά γραμμών."));
  QVector<QVector<QVariant>> sorted;
  sorted.reserve(rows_.size());
  // With order {2, 0, 1} the old third row comes first. Each row is moved out, so an index may
  // appear only once.
  for (int i : order) sorted.push_back(std::move(rows_[i]));
  rows_ = std::move(sorted);
  row_ = 0;
}

bool DbQuery::locate(const QString& field, const QVariant& value) {
  const int col = fieldIndex(field);
  if (col < 0) return false;
  for (int r = 0; r < rows_.size(); ++r) {
    // Comparing as text too lets a number 5 match "5"; it also makes a null field match an empty
    // text.
    if (rows_[r][col] == value || rows_[r][col].toString() == value.toString()) {
      row_ = r;
      return true;
    }
  }
  return false;
}

QVariant DbQuery::value(const QString& name) const {
  const int col = fieldIndex(name);
  if (col < 0) throw DbError(QStringLiteral("Το πεδίο '%1' δεν βρέθηκε.").arg(name));
  // Past the last row, or with no rows, a known field reads as null; only an unknown name throws.
  if (row_ < 0 || row_ >= rows_.size()) return QVariant();
  return rows_[row_][col];
}

QVariant DbQuery::value(int row, int column) const {
  if (row < 0 || row >= rows_.size() || column < 0 || column >= fields_.size()) return QVariant();
  return rows_[row][column];
}

qint64 DbQuery::asInt(const QString& name) const {
  const QVariant v = value(name);
  if (v.isNull()) return 0;
  bool ok = false;
  const qint64 i = v.toLongLong(&ok);
  if (ok) return i;
  // Text such as "12.50" is no whole number, so it goes through a double and is cut to 12;
  // unreadable text gives 0.
  return qint64(v.toDouble());
}

QString DbQuery::asText(const QString& name) const {
  const QVariant v = value(name);
  return v.isNull() ? QString() : v.toString();
}

QDate DbQuery::asDate(const QString& name) const { return DateFromVariant(value(name)); }
QDateTime DbQuery::asDateTime(const QString& name) const { return DateTimeFromVariant(value(name)); }
Money DbQuery::asMoney(const QString& name) const { return Money::fromVariant(value(name)); }

int DbQuery::execute() { return runStatement(sql_, nullptr); }

int DbQuery::executeStored(int mode) {
  // The stored statement is passed on directly, so sql_ and the open rows are untouched; it shares
  // the parameters set on this query.
  const QString& sql = mode == 0 ? insertSql_ : updateSql_;
  if (sql.isEmpty())
    throw DbError(QStringLiteral("Δεν υπάρχει εντολή %1 για αυτό το σύνολο δεδομένων.")
                      .arg(mode == 0 ? QStringLiteral("εισαγωγής") : QStringLiteral("αλλαγής")));
  return runStatement(sql, nullptr);
}

QString LikeLiteral(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar ch : text) {
    // The backslash is escaped as well, or a typed one would escape the character after it: "5%_a"
    // becomes "5\%\_a".
    if (ch == u'\\' || ch == u'%' || ch == u'_') out += u'\\';
    out += ch;
  }
  return out;
}
