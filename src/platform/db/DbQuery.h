#pragma once
// A statement on the program's connection: a dataset when opened (all rows fetched, with a
// current row that moves like a cursor), a command when executed. Parameters are set by name
// and always travel as values, never as statement text.
//
// A query can also carry the insert and update statements of its table, which the record
// writers run (mode 0 inserts, any other mode updates the row keyed by the Old_ parameter).

#include "platform/core/Money.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QObject;

// The objects that read a query's rows without owning it (the list models over it). They are
// freed with the query: a window's query is a member, gone before the window's child objects,
// and a model left behind would read freed rows while its view is torn down. A copy of a query
// starts with no readers.
class DbQueryReaders {
public:
  DbQueryReaders() = default;
  DbQueryReaders(const DbQueryReaders&) {}
  DbQueryReaders& operator=(const DbQueryReaders&) { return *this; }
  ~DbQueryReaders();

  void add(QObject* reader) { readers_.append(reader); }
  void remove(QObject* reader) { readers_.removeAll(reader); }

private:
  QList<QObject*> readers_;
};

// A reading of rows: its number in the one sequence of readings (DbQuery::NextReading; 0: none)
// and the moment its statement went to the server (DbRowsRead::sent): a reading started later has
// a greater number, whoever reads it, and its rows are the server's of its moment or a later one.
struct DbReading {
  quint64 number = 0;
  QDateTime sent;
};
// The oldest of readings, as rows put together from them stand: the least number and the earliest
// moment (none when one of them is none).
DbReading OldestOf(const QList<DbReading>& readings);

class DbQuery {
public:
  explicit DbQuery(DbConnection& connection, const QString& sql = {});

  DbConnection& connection() const { return *connection_; }

  void setSql(const QString& sql);
  const QString& sql() const { return sql_; }
  // Joins statement lines with a space, as a window keeps a long statement in lines.
  void setSqlLines(const QStringList& lines);

  // Stored statements of the record writers.
  void setInsertSql(const QString& sql) { insertSql_ = sql; }
  void setUpdateSql(const QString& sql) { updateSql_ = sql; }
  const QString& insertSql() const { return insertSql_; }
  const QString& updateSql() const { return updateSql_; }

  // "&invoices" := "b_invoices"; only the fixed table names are accepted.
  void setMacro(const QString& name, const QString& value);

  void setParam(const QString& name, const QVariant& value);
  void setInt(const QString& name, qint64 v) { setParam(name, QVariant::fromValue(v)); }
  void setBool(const QString& name, bool v) { setParam(name, QVariant(v ? 1 : 0)); }
  void setText(const QString& name, const QString& v) { setParam(name, QVariant(v)); }
  void setDate(const QString& name, const QDate& v);
  void setDateTime(const QString& name, const QDateTime& v);
  void setMoney(const QString& name, Money v) { setParam(name, QVariant(v.toString())); }
  void setNull(const QString& name) { setParam(name, QVariant()); }
  // Binds the texts as :name_0, :name_1, ... and gives "( :name_0, :name_1, ... )" for an IN of
  // the statement; "( NULL )", which matches nothing, for no text.
  QString setTextList(const QString& name, const QStringList& values);
  void clearParams() { params_.clear(); }
  bool hasParam(const QString& name) const { return params_.contains(name.toLower()); }
  QVariant param(const QString& name) const { return params_.value(name.toLower()); }

  // Dataset use.
  void open();
  void close();
  void refresh() { open(); }
  // Reads the rows again; when that fails, the rows read before stay, so that a list shown keeps
  // what it showed (the error still reaches the caller).
  void reopen();
  bool isOpen() const { return open_; }
  // The statement open() would send now, as it goes to the server, for a reading done elsewhere
  // (the connection's reader).
  DbQuietStatement statement() const;
  // Takes the rows read elsewhere of statement() as open() would have read them, all at once;
  // number is that reading's (NextReading()), and the rows say when they were sent. Rows of a
  // numbered reading put in are told on the connection's rowsPut.
  void put(DbRowsRead&& rows, quint64 number);
  // The reading the rows shown come from. Every reading, hers or the reader's, takes the next
  // number as it starts (NextReading()).
  const DbReading& readAt() const { return readAt_; }
  static quint64 NextReading();
  int recordCount() const { return int(rows_.size()); }
  bool isEmpty() const { return rows_.isEmpty(); }
  bool eof() const { return row_ >= rows_.size(); }
  bool bof() const { return row_ <= 0; }
  void first() { row_ = 0; }
  void last() { row_ = rows_.isEmpty() ? 0 : int(rows_.size()) - 1; }
  void next() {
    if (row_ < rows_.size()) ++row_;
  }
  void prior() {
    if (row_ > 0) --row_;
  }
  int row() const { return row_; }
  void seek(int row) { row_ = row; }
  // Puts the fetched rows in a new order: order[i] is the index of the row that becomes row i
  // (a permutation of 0..recordCount()-1); the current row becomes the first. A re-sort of the
  // rows already fetched, without reading them again.
  void reorderRows(const QVector<int>& order);
  // Moves to the first row whose field equals value; false (and no move) when none does.
  bool locate(const QString& field, const QVariant& value);

  const QStringList& fieldNames() const { return fields_; }
  bool hasField(const QString& name) const { return fieldIndex_.contains(name.toLower()); }
  int fieldIndex(const QString& name) const { return fieldIndex_.value(name.toLower(), -1); }
  QVariant value(const QString& name) const;
  QVariant value(int row, int column) const;
  bool isNull(const QString& name) const { return value(name).isNull(); }
  qint64 asInt(const QString& name) const;
  bool asBool(const QString& name) const { return asInt(name) != 0; }
  QString asText(const QString& name) const;
  QDate asDate(const QString& name) const;
  QDateTime asDateTime(const QString& name) const;
  Money asMoney(const QString& name) const;

  // Command use: returns the number of rows changed.
  int execute();
  // Runs a stored insert (mode 0) or update (other modes) with the parameters set, then the
  // dataset's own statement stays as it was.
  int executeStored(int mode);
  // The key the server gave the last inserted row.
  qint64 lastInsertId() const { return lastInsertId_; }

  // A reader registers here and unregisters when it goes first; those still here are freed with
  // the query.
  DbQueryReaders& readers() { return readers_; }

private:
  // The statement sql with the macros and parameters set.
  DbQuietStatement statementOf(const QString& sql) const;
  // Runs the statement; its rows go to read when given.
  int runStatement(const QString& sql, DbRowsRead* read);

  DbConnection* connection_;
  QString sql_;
  QString insertSql_;
  QString updateSql_;
  QHash<QString, QString> macros_;
  QHash<QString, QVariant> params_;
  QStringList fields_;
  QHash<QString, int> fieldIndex_;
  QVector<QVector<QVariant>> rows_;
  int row_ = 0;
  bool open_ = false;
  DbReading readAt_;
  qint64 lastInsertId_ = 0;
  // Last member: the readers go before the rows they read.
  DbQueryReaders readers_;
};

// Typed text inside a LIKE pattern standing for itself: "%", "_" and "\" escaped with the
// server's default escape character, so a search matches what was typed and nothing more.
QString LikeLiteral(const QString& text);
