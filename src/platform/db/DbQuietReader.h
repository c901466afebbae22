#pragma once
// A reading nobody waits for (a list read again as a window comes back) on a link whose replies
// come late: its statements are read on a link of the reader's own, on a thread of its own, so
// that the program's thread never waits for them; the reading itself then runs on the program's
// thread again over what the reader read (DbQuietRound), as it would over the server's replies.
//
// The reader opens its link the first time it is needed (a desk holds a third session from then
// on) and keeps it. It only reads: a statement that is not a read is refused without being sent,
// and its session is read-only at the server besides.

#include "platform/db/DbError.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QObject;
class QSqlQuery;
struct DbSettings;

// The statement that puts a session's timestamp on the server's own time, where a new session has
// it.
inline const QString DbClockOfANewSession = QStringLiteral("SET timestamp = DEFAULT");

// What one statement read: its columns (the first of a name answers to it) and rows.
struct DbRowsRead {
  QStringList fields;
  QHash<QString, int> fieldIndex;
  QVector<QVector<QVariant>> rows;
  int affected = 0;
  qint64 lastInsertId = 0;
};

// A statement as it goes to the server: its text with '?' and the values in their order.
struct DbQuietStatement {
  QString sql;
  QVariantList values;
  friend bool operator==(const DbQuietStatement& a, const DbQuietStatement& b) {
    return a.sql == b.sql && a.values == b.values;
  }
};

// Runs the statement on q as every statement of the program runs (values bound in order, money
// never through a double) and, when rows is given, takes what it read. False when it failed (the
// error is in q).
bool DbRunStatement(QSqlQuery& q, const DbQuietStatement& statement, DbRowsRead* rows);

// The statements of one reading nobody waits for. While the reading runs on the user's link, each
// statement is noted (ran). While it runs again over what the reader read (replaying), each one is
// answered from there; the first one the reader has not read yet is noted (missing) and the reading
// stops there, to run again once the reader has read it.
struct DbQuietRound {
  bool replaying = false;
  QList<DbQuietStatement> ran;
  bool ranChange = false;  // a statement that changes something ran: no reader may run the reading
  QList<std::pair<DbQuietStatement, DbRowsRead>> read;
  std::optional<DbQuietStatement> missing;  // the first statement met that was not read
  // The reading stopped (DbQuietStop), also where a handler of the window took the stop itself
  // and the reading went on.
  bool stopped = false;

  const DbRowsRead* find(const DbQuietStatement& statement) const;
  bool has(const DbQuietStatement& statement) const { return find(statement) != nullptr; }
};

class DbQuietReader {
public:
  // rows: what each statement read, in order; failure: why the reading stopped (then rows holds
  // the statements read before it).
  using Done = std::function<void(const QList<DbRowsRead>& rows, const std::optional<DbError>& failure)>;

  // The link is opened as the program's own (DbConnection::openHandle), with settings.
  explicit DbQuietReader(const DbSettings& settings);
  // Never waits for the link: a statement under way has its socket shut, and a link being opened
  // is left to end on its own.
  ~DbQuietReader();
  DbQuietReader(const DbQuietReader&) = delete;
  DbQuietReader& operator=(const DbQuietReader&) = delete;

  // Reads the statements in this order on the reader's link, after clock (the statement that sets
  // the session's clock as the program's stands), and calls done on the program's thread from its
  // event loop, unless requester is gone by then. One reading after another.
  void read(const QList<DbQuietStatement>& statements, const QString& clock, QObject* requester, Done done);
  // Hands the readings read by now to their requesters, waiting until the deadline for one when
  // none is: on the program's thread, for a reading that may hold it that long.
  void deliver(const QDeadlineTimer& deadline);
  // The server's id of the reader's session (0 before it has one): for tests.
  qint64 sessionId() const;

  // What the program's thread and the reader's share.
  struct Shared;

private:
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<QObject> mailbox_;  // on the program's thread: what the reader read arrives here
  std::thread thread_;
};
