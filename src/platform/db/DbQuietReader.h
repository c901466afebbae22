#pragma once
// The reader of the lists a window reads by nobody's action (a list read again as a window comes
// back): their statements are read on a link of the reader's own, on a thread of its own, so that
// the program's thread never waits for them; the rows come back to the program's thread through
// its event loop, all the statements of one reading together.
//
// The reader opens its link the first time it is needed (a desk holds a third session from then
// on) and keeps it. It only reads: a statement that is not a read is refused without being sent,
// and its session is read-only at the server besides. A link it gives up (no reply within the
// link's timeout, a link cut on the way) may leave its session living at the server: the session
// is handed on (takeLeft) to be ended from another link, as the desk's other lost sessions are,
// and the reader opens its next link only once it is told that session ended, or that nobody can
// end it now (ended), however long that takes: a desk holds three sessions, and an account the
// server allows three would refuse a fourth, with the limit's text on the line, or refuse her own
// link's next session or the keeper's. While it reads nothing its thread sleeps on its link: one
// the server closed (a restart, a killed session) is given up as the server closes it and the next
// one opened at once, or at the keeper's pace while none can be opened, and a look at a third of
// the server's idle limit keeps its session through it, so that after any night the first reading
// waits for no new link. Nothing else wakes it.

#include "platform/db/DbError.h"
#include "platform/db/DbWaitClock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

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
  // The moment, by the program's clock, the statement went to the server to be run: the rows are
  // the server's of that moment or a later one, never of an earlier one.
  QDateTime sent;
};

// A statement as it goes to the server: its text with '?' and the values in their order.
struct DbQuietStatement {
  QString sql;
  QVariantList values;
  friend bool operator==(const DbQuietStatement& a, const DbQuietStatement& b) {
    return a.sql == b.sql && a.values == b.values;
  }
};

// Runs the statement on q as every statement of the program runs (one round trip: its values put
// in its text in order, DbStatementWithValues; money never through a double) and, when rows is given, takes what it read and when it was sent. False
// when it failed (the error is in q).
bool DbRunStatement(QSqlQuery& q, const DbQuietStatement& statement, DbRowsRead* rows);

class DbQuietReader {
public:
  // rows: what each statement read, in order; failure: why the reading was not read whole (then
  // rows holds the statements read before it).
  using Done = std::function<void(const QList<DbRowsRead>& rows, const std::optional<DbError>& failure)>;
  // The native code of the failure a reading is answered with when the reader goes before it read
  // it (its connection closed or opened again): nothing went wrong at the server, and a new
  // reader may read it.
  static const QString Gone;

  // The link is opened as the program's own (DbConnection::openHandle), with settings.
  explicit DbQuietReader(const DbSettings& settings);
  // Never waits for the link: a statement under way has its socket shut, and a link being opened
  // is left to end on its own. Every reading asked for and not handed over yet is answered, from
  // its requester's event loop: with what was read, or with the failure Gone.
  ~DbQuietReader();
  DbQuietReader(const DbQuietReader&) = delete;
  DbQuietReader& operator=(const DbQuietReader&) = delete;

  // Reads the statements in this order on the reader's link, after clock (the statement that sets
  // the session's clock as the program's stands), and calls done on the program's thread from its
  // event loop, unless requester is gone by then. One reading after another.
  void read(const QList<DbQuietStatement>& statements, const QString& clock, QObject* requester, Done done);
  // Hands the readings read by now to their requesters, waiting until the deadline for one when
  // none is, or for a link the reader gives up meanwhile (takeLeft): on the program's thread, for
  // a reading that may hold it that long. The wait is told to waits (DbWaitClock).
  void deliver(const QDeadlineTimer& deadline, DbWaits& waits);
  // The server's id of the reader's session (0 before it has one): for tests.
  qint64 sessionId() const;
  // The sessions of the links the reader gave up since the last call, each with the named lock it
  // holds for its life: a session still holding its lock lives on and is to be ended.
  QList<std::pair<qint64, QString>> takeLeft();
  // A session handed on (takeLeft) is no longer waited for: it no longer lives at the server, or
  // nobody can end it now.
  void ended(qint64 session);

  // What the program's thread and the reader's share.
  struct Shared;

private:
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<QObject> mailbox_;  // on the program's thread: what the reader read arrives here
  std::thread thread_;
};
