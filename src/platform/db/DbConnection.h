#pragma once
// The program's one database connection. Settings come from the connection profile in use;
// the port comes from the installation settings (3306 unless the installation says otherwise).
//
// A lost connection is handled so that nothing runs twice and nothing is reported wrongly:
// - Before a statement is sent, a link that the server has closed meanwhile is noticed and
//   opened again (also after a reopen that failed earlier: the next statement tries again).
//   Such a statement never reached the server, so it simply runs on the new link. The lost
//   session, which may live on at the server, is ended then, but only while it is still this
//   connection's own: a server restarted meanwhile hands its numbers to other desks' sessions.
// - A statement whose reply was lost is run again only when it only reads. A change is not:
//   it may have been done, and the caller gets an error that says so (DbQuery runs a change of
//   rows outside a transaction in one of its own, so that it never comes to this).
// - Inside a transaction, or a section that holds server-side session state (a named lock),
//   a loss fails the statement and every later one of that transaction or section: the server
//   dropped that state with the link, so the work must not go on in a fresh session.
// - A COMMIT whose reply was lost is checked on a new link: every transaction stores a unique
//   mark in commit_marks just before its COMMIT, so the mark is there exactly when it committed.
//   A server out of reach is asked again for a while first; only when it stays away is the
//   commit reported in doubt.
// - A deadlock or a lock wait that ran out is reported in Greek, asking to try again.
// - A server that does not answer within the read or write timeout gives a clear error instead
//   of blocking the program for as long as it is frozen.

#include "platform/db/DbError.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

struct DbSettings {
  QString server;
  QString database;
  QString user;
  QString password;
  int port = 3306;
  // The server's local socket instead of server and port: the set-up tool, as the server's
  // root, on the server machine. Empty for every connection of the program.
  QString socket;
  // Seconds the client waits: for the server to accept the link, for a reply to a statement,
  // and for a statement to be taken by the server.
  int connectTimeout = 10;
  int readTimeout = 30;
  int writeTimeout = 30;
};

// What running a statement twice could do: nothing (it only reads), or a change twice.
enum class DbStatementKind { Read, Change };

class QSqlQuery;
class QSqlError;
class QTimer;

class DbConnection {
public:
  explicit DbConnection(const QString& connectionName = QStringLiteral("UniLumarin"));
  ~DbConnection();
  DbConnection(const DbConnection&) = delete;
  DbConnection& operator=(const DbConnection&) = delete;

  // Opens the connection; when it cannot, throws DbError with the cause in Greek (wrong user or
  // password, no such database, no answer, unknown host) and the server's text as a detail line.
  void open(const DbSettings& settings);
  void close();
  // Opened and not closed since (the link itself may be down until the next statement).
  bool isOpen() const;
  const DbSettings& settings() const { return settings_; }
  QSqlDatabase handle() const;
  // The name the program knows the connection by; the Qt connection behind it has a name of
  // its own, so two objects of one name never share (or close) each other's link.
  const QString& name() const { return name_; }

  void startTransaction();
  // Commits; after a lost reply it finds out on a new link whether the transaction committed
  // and returns normally when it did.
  void commit();
  // Never throws: a rollback after a lost connection has nothing left to undo.
  void rollback();
  bool inTransaction() const { return inTransaction_; }

  // Runs work(query) on a fresh QSqlQuery. work returns false when the statement failed (its
  // error is then in the query). kind tells whether work may run again after its reply was
  // lost (see above); any failure that is not mended throws DbError.
  void run(const std::function<bool(QSqlQuery&)>& work, DbStatementKind kind = DbStatementKind::Change);

  // Marks work that relies on this server session (a named lock taken with GET_LOCK): once a
  // section has run a statement, a lost connection is not mended by a new session until the
  // last open section ends; its statements fail instead.
  void enterSessionSection() { ++sessionSections_; }
  void leaveSessionSection();

  // A named lock (GET_LOCK) this connection holds for the rest of its life, whatever its
  // sessions, so that a desk that asks whether its holder lives (IS_USED_LOCK) is never told it
  // ended while the program runs on. Taken here when the session does not hold it yet (no
  // statement once it does); after a lost link the new session takes it up again at once, and
  // the session keeper goes on asking while another session still holds it (a lost session
  // that the server has not ended yet). True when the session holds it now.
  bool keepNamedLock(const QString& name);

  // A statement that must reach the server even though the caller's own try failed on the way
  // (a release of a lock row whose link was lost): it runs as soon as the link is back, before
  // the kept named locks are taken up again, and again until one run has been answered, so it
  // must have the same outcome however often it runs. One of the same key replaces it.
  void settleWhenLinked(const QString& key, std::function<bool(QSqlQuery&)> statement);
  // Runs the waiting ones now (a lock asked for after its release was left waiting finds its
  // row gone); throws DbError when the link fails, leaving them waiting.
  void settlePending();
  bool hasPending() const { return !pending_.isEmpty(); }

  // The session keeper. While the program runs, a timer of the connection (on the program's
  // thread only) looks at the link every moment without sending anything: a link that the
  // server closed (a restart, a session ended) is opened again at once, with the waiting
  // statements and the kept named locks; a session idle for a third of the server's
  // wait_timeout sends one empty statement, so that it never ends for idleness while a window
  // stands open. Nothing runs inside a transaction or a session section. The keeper's own
  // statements wait a couple of seconds at most (a stalled link or a frozen server holds the
  // program's thread no longer); a server out of reach is asked again every moment, and said
  // through the handler (when one is set) once it has stayed away for a while. The keeper goes
  // on while the handler's notice stands.
  void keepSession();
  void setOutOfReachHandler(std::function<void(const QString&)> handler) { outOfReach_ = std::move(handler); }

  // Facts about the database's schema that statements depend on (a column that an upgrade step
  // adds), learnt once while the connection is open and forgotten by every upgrade in this
  // program (schemaChanged), so that an operation asks nothing the connection already knows.
  std::optional<bool> schemaFact(const QString& key) const;
  void setSchemaFact(const QString& key, bool value);
  static void schemaChanged();

  // The server's id of this connection (for KILL in tests and diagnostics).
  qint64 connectionId();

  static bool isConnectionLostCode(const QString& nativeCode);

private:
  enum class Link { Closed, Open, Lost };

  void connectHandle();
  // Gives the link the settings' read and write timeouts, or the keeper's short ones.
  void setLinkTimeouts(bool keeperStatements);
  // Runs the waiting statements on the current link; false when the link failed on the way.
  bool runPending();
  // Makes sure a working link is there before a statement is sent; throws when none can be.
  void ensureLink();
  bool linkLooksDead() const;
  void linkLost();
  void reopen();
  // GET_LOCK( name, seconds ) on the current session; true when it holds the name now.
  bool takeKeptLock(const QString& name, int seconds);
  void startKeeper();
  // A pinned clock (platform/core/Clock.h) holds the session's NOW() and CURDATE() on its moment;
  // after another pin, or back on the real clock, the session follows before its next statement.
  // A running pin is followed the same way each time its second has moved on (one short
  // statement a second at most; none while the clock is the real one). False, with the error in
  // lost, when the link was lost on the way.
  bool followClock(QSqlError& lost);
  // After a lost COMMIT reply: true when the transaction with this mark committed.
  bool committedOnServer(const QString& mark);
  void sweepOldMarks();

  QString name_;
  QString qtName_;
  DbSettings settings_;
  Link link_ = Link::Closed;
  bool inTransaction_ = false;
  bool transactionLost_ = false;
  int sessionSections_ = 0;
  bool sectionBound_ = false;  // the open section has run a statement on the current session
  bool sessionLost_ = false;
  bool marksAvailable_ = true;
  int commitsSinceSweep_ = 0;
  qint64 serverThread_ = 0;  // the session that was lost, to end it on the server
  // The named lock each session holds for its life, and the lost session's: the number of a
  // lost session is ended only while that session still holds its lock.
  QString sessionLock_;
  QString lostSessionLock_;
  QStringList keptLocks_;   // keepNamedLock's names, taken up again by every new session
  QSet<QString> heldKept_;  // those the current session holds
  // The session keeper (keepSession).
  std::unique_ptr<QTimer> keeper_;
  QElapsedTimer lastUse_;  // since the last statement sent
  int waitTimeout_ = 0;    // the session's wait_timeout in seconds (0: not known)
  bool keeping_ = false;
  QElapsedTimer outOfReachSince_;
  int retryDelay_ = 0;  // ms before the keeper asks an absent server again
  QElapsedTimer retryClock_;
  bool outOfReachSaid_ = false;
  bool outOfReachShown_ = false;  // the handler's notice stands
  // settleWhenLinked's statements, in the order given, by key.
  QStringList pendingOrder_;
  QHash<QString, std::function<bool(QSqlQuery&)>> pending_;
  std::function<void(const QString&)> outOfReach_;
  QHash<QString, bool> schemaFacts_;
  int schemaGeneration_ = -1;
  int clockSetting_ = 0;    // the clock's setting (ClockSetting) that the session follows
  qint64 clockSecond_ = 0;  // the pinned second the session's timestamp stands on (0: its own)
};

// Holds a session section of the connection for the life of the object.
class DbSessionSection {
public:
  explicit DbSessionSection(DbConnection& connection) : connection_(connection) { connection_.enterSessionSection(); }
  ~DbSessionSection() { connection_.leaveSessionSection(); }
  DbSessionSection(const DbSessionSection&) = delete;
  DbSessionSection& operator=(const DbSessionSection&) = delete;

private:
  DbConnection& connection_;
};
