#pragma once
// The program's one database connection. Settings come from the connection profile in use;
// the port comes from the installation settings (3306 unless the installation says otherwise).
//
// A lost connection is handled so that nothing runs twice and nothing is reported wrongly:
// - Before a statement is sent, a link that the server has closed meanwhile is noticed and
//   opened again (also after a reopen that failed earlier: the next statement tries again).
//   Such a statement never reached the server, so it simply runs on the new link. The lost
//   session, which may live on at the server, is ended first, from the keeper's link, so that
//   the desk never needs a session more than its three; but only while it is still this
//   connection's own: a server restarted meanwhile hands its numbers to other desks' sessions.
// - An idle link that the server closes (a night: its idle limit, a restart, a killed session) is
//   seen at the keeper's next look and opened again by itself, off the program's thread, once the
//   lost session is ended: the next statement finds a link already open.
// - A statement whose reply was lost is run again only when it only reads. A change is not:
//   it may have been done, and the caller gets an error that says so (DbQuery runs a change of
//   rows outside a transaction in one of its own, so that it never comes to this).
// - Inside a transaction, or a section that holds server-side session state (a named lock),
//   a loss fails the statement and every later one of that transaction or section: the server
//   dropped that state with the link, so the work must not go on in a fresh session.
// - A COMMIT whose reply was lost is checked on a new link: every transaction stores a unique
//   mark in commit_marks just before its COMMIT, so the mark is there exactly when it committed.
//   A server that is not there is asked again for a while first; only when it stays away, or
//   answers and refuses, is the commit reported in doubt, with that mark.
// - A deadlock or a lock wait that ran out is reported in Greek, asking to try again.
// - A server that does not answer within the read or write timeout gives a clear error instead
//   of blocking the program for as long as it is frozen.

#include "platform/db/DbError.h"
#include "platform/db/DbQuietReader.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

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
class DbKeeper;

// A statement the server refused, said to the user (in Greek where the layer knows the cause).
DbError DbServerError(const QSqlError& e);
// The client library's handle of a Qt link (null for none): what escapes texts for it.
struct st_mysql;
class QSqlDriver;
st_mysql* DbClientHandle(const QSqlDriver* driver);

// Tells that the rows of a reading were put in a query of its connection (DbQuery::put), whoever
// read them: what says how fresh a window's lists are hears her own readings through it.
class DbRowsPut : public QObject {
  Q_OBJECT
signals:
  void put();
};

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
  // A name of this object alone, the same for its whole life (the Qt connection of its link is
  // another for each link opened by itself).
  const QString& uniqueName() const { return qtName_; }

  void startTransaction();
  // Commits; after a lost reply it finds out on a new link whether the transaction committed
  // and returns normally when it did. Whatever the server answers, the connection has left the
  // transaction when it returns or throws: a failure rolls it back.
  void commit();
  // Never throws: a rollback after a lost connection has nothing left to undo, and a ROLLBACK
  // the server refuses ends the session with its link, so no transaction stays open.
  void rollback();
  bool inTransaction() const { return inTransaction_; }
  // Whether the change told in doubt with this mark (DbError::doubtMark) was stored, asked of the
  // server now (a lost link opened again first, its session ended, so a transaction still
  // finishing is waited for). Throws DbError while the server cannot be asked: the doubt stands.
  // A mark not there that is as old as the sweep of marks takes cannot tell: thrown as a doubt
  // without a mark (nothing settles it any more).
  bool changeStored(const QString& mark);

  // Runs work(query) on a fresh QSqlQuery. work returns false when the statement failed (its
  // error is then in the query). kind tells whether work may run again after its reply was
  // lost (see above); any failure that is not mended throws DbError.
  void run(const std::function<bool(QSqlQuery&)>& work, DbStatementKind kind = DbStatementKind::Change);

  // Marks work that relies on this server session (a named lock taken with GET_LOCK): once a
  // section has run a statement, a lost connection is not mended by a new session until the
  // last open section ends; its statements fail instead.
  void enterSessionSection() { ++sessionSections_; }
  void leaveSessionSection();

  // A named lock (GET_LOCK) this connection holds for the rest of its life, whatever becomes of
  // the session of its statements, so that a desk that asks whether its holder lives
  // (IS_USED_LOCK) is never told it ended while the program runs on. The session keeper's own
  // session holds it (DbKeeper): taken here when that session does not hold it yet (no
  // statement once it does, the keeper's link looking alive), and taken up again by the keeper
  // with every new session of its link. True when held now; false while an earlier session of
  // the keeper's still holds it (a link cut that the server has not ended yet).
  bool keepNamedLock(const QString& name);
  // The server's id of the session that holds the kept names (0 while none does): for tests
  // and diagnostics.
  qint64 keptNamesSession() const;

  // A statement that must reach the server but that nobody waits for (a lock row's release as
  // its window closes, the release of a lock whose insert is in doubt): the keeper starts it at
  // once on its own link, without holding the program's thread, and runs it as soon as that
  // link answers, before it takes the kept names up again, and again until one run has been
  // answered (a lost link keeps it), so it must have the same outcome however often it runs.
  // Its values are named (":name") as in DbQuery. One of the same key replaces it. On a thread
  // without an event loop it runs in place, as a statement would, outside a transaction. An
  // error the server answers with keeps it too, to be tried again a little later. While the
  // keeper has no session to run it (its last one being ended, its next being opened, the server
  // refusing it) it runs on the link of the user's statements instead, when that link is free,
  // without holding the thread either, with the server's waits for it bounded to a second. notice is told
  // through the handler (setOutOfReachHandler) once it has waited a minute, with the server's
  // last answer to it.
  void settleWhenLinked(const QString& key, const QString& sql, const QList<std::pair<QString, QVariant>>& values,
                        const QString& notice = {});
  // Runs the waiting ones now, within the link's timeouts (a lock asked for after its release
  // finds its row gone): those of keys (every one when keys is empty) even when the server
  // refused them a moment ago, the others when they are due. When one of keys is still waiting,
  // throws DbError: the server's answer to it (its number and text: another session's lock held it,
  // the server refused it), or the link failed or the server refuses the keeper's session
  // (connectionLost(), saying what the server said).
  void settlePending(const QStringList& keys = {});
  bool hasPending() const;

  // A statement run on the session keeper's link rather than on the one of the user's statements,
  // so that nobody waits for it: answer is called from the event loop once the server has
  // answered (ran: whether it ran; rows: each value as text, NULL as a null QVariant; changed:
  // the rows it changed), or with ran false when the link failed on the way (it is not sent
  // again). Its values are named as in DbQuery. On a thread without an event loop it runs in
  // place. An answer still to come when the connection closes is never given.
  void runInBackground(const QString& sql, const QList<std::pair<QString, QVariant>>& values,
                       std::function<void(bool ran, const QList<QList<QVariant>>& rows, qint64 changed)> answer);

  // The session keeper's look, at every tick of a timer of the connection (on the program's
  // thread only, half a second apart). A session of the user's link lost with it, which may live
  // on at the server with the row locks of an open transaction, is ended from the keeper's link
  // (started as the loss is seen); the keeper's own lost session is ended from the user's link
  // (started as the server's close of the keeper's link is heard), and its link (DbKeeper)
  // opened again then, with its kept names, while what was left with it runs on the user's link;
  // it sends a ping after a third of its session's wait_timeout, so that it never ends for
  // idleness while a window stands open. The user's own idle link that the server closed is let
  // go at the look, and, once its session is ended, the next is opened on a thread of its own and
  // taken up as it is ready. None of it holds the program's thread: the keeper waits for its
  // replies through the event loop, as long as a user's statement would (a reply that comes
  // late is an answer). A server that has answered nothing for a while, on either link, and a
  // server that refuses the keeper's session (with its reason), are said through the handler
  // (when one is set); the keeper goes on while the handler's notice stands.
  void keepSession();
  void setOutOfReachHandler(std::function<void(const QString&)> handler) { outOfReach_ = std::move(handler); }

  // How long a reading nobody waits for may hold the thread (DbQuietReader's rows).
  static constexpr int QuietFastMs = 150;
  // A reading nobody waits for (a list read again as a window comes back) is read on the reader's
  // link (DbQuietReader, opened the first time), never on this one: done as DbQuietReader::read,
  // the session's clock standing as this one's. On a closed connection it is answered with the
  // failure that there is none.
  void readElsewhere(const QList<DbQuietStatement>& statements, QObject* requester, DbQuietReader::Done done);
  // Hands what the reader has read to its requesters, waiting for it until the deadline at most.
  void awaitReader(const QDeadlineTimer& deadline);
  // The server's id of the reader's session (0 while it has none): for tests.
  qint64 readerSession() const { return reader_ ? reader_->sessionId() : 0; }
  DbRowsPut& rowsPut() { return rowsPut_; }
  // How long the thread of this connection's statements has waited on the server through it, in
  // all, in microseconds (DbWaitClock): for tests and diagnostics of how long the program's thread
  // was held by the server rather than by its own work or a busy machine.
  long long waitedUs() const { return waits_.us; }

  // Opens a Qt handle as every link of the program is opened: the client library's options and
  // the statement that makes a session of the program's (throws DbError with the cause), which
  // also takes a named lock that the session holds for its life, so that a lost session is ended
  // only while its number still names it; returns the lock's name. A session that only reads is
  // read-only at the server too.
  static QString openHandle(QSqlDatabase& db, const DbSettings& settings, bool readOnly = false);
  // The socket of an open handle's link (-1 when none) and the server's id of its session.
  static int socketOf(const QSqlDatabase& db);
  static qint64 sessionOf(const QSqlDatabase& db);
  // The link of an open handle was closed by the other side or failed (a look that sends nothing).
  static bool linkLooksClosed(const QSqlDatabase& db);

  // Facts about the database's schema that statements depend on (a column that an upgrade step
  // adds), learnt once while the connection is open and forgotten by every upgrade in this
  // program (schemaChanged), so that an operation asks nothing the connection already knows.
  std::optional<bool> schemaFact(const QString& key) const;
  void setSchemaFact(const QString& key, bool value);
  static void schemaChanged();

  // The server's id of this connection (for KILL in tests and diagnostics).
  qint64 connectionId();

  static bool isConnectionLostCode(const QString& nativeCode);
  // The server's own error number (the client library's are 2000-2999): the server answered. A
  // connect that ends with one was refused by the server, which is there.
  static bool isServerErrorCode(const QString& nativeCode);

  // A link of her statements being opened off the program's thread.
  struct Spare;

private:
  enum class Link { Closed, Open, Lost };
  struct OwnLook;

  void connectHandle();
  bool linkLooksDead() const;
  void linkLost();
  // The keeper is asked to end the lost session of this link (again: the first asking may have
  // found no server); serverThread_ is cleared once it has.
  void endOwnLostSession();
  void reopen();
  // At the keeper's look: an idle link the server closed is let go, and once its session is ended
  // the next is opened off the program's thread (startSpare), to be taken up as it is ready.
  void comeBack();
  void startSpare();
  // The link opened off the thread, ended: taken up as this one's while this one is lost, else let
  // go. False, with why in failure, when it could not be opened.
  bool adoptSpare(std::optional<DbError>* failure = nullptr);
  // The link being opened off the thread is let go, now or as it is ready.
  void abandonSpare();
  // Makes sure a working link is there before a statement is sent; throws when none can be.
  void ensureLink();
  void startKeeper();
  // The look on the user's link, carried on until it ends or the deadline passes. True when no
  // look is under way after.
  bool driveOwnLook(const QDeadlineTimer& deadline);
  // Ends the look under way at once, its socket shut: for a link that is lost or closes.
  void abortOwnLook();
  void ownLookEnded();
  void readOwnLook(int ready);
  void continueOwnLook();
  // Told the answer of a statement on the user's link: the first value it read (empty for none),
  // and the server's error number and text when it refused it; no value when the link failed on
  // the way.
  using OwnAnswer = std::function<void(std::optional<QString> value, unsigned code, const QString& error)>;
  // Starts a look (sql empty: a ping) or a statement of one value on the user's link, read
  // without holding the thread; then is told its answer.
  void startOwnLook(const QByteArray& sql, OwnAnswer then);
  static int OwnLookCall(OwnLook& look, int ready);
  // The keeper's own lost session ended from this link without holding the thread: each of its
  // statements is read whenever its reply comes, however late.
  void endKeepersLostSessionQuietly(qint64 id, const QString& sessionLock);
  // A wait of a person's action on the link ended with no answer: every later statement of the
  // same action fails at once, until the event loop runs again.
  void noAnswerThisTurn();
  // The keeper's work carried on in place for a person's action (a lock asked for), one timeout
  // of the link at most; throws when nothing came back meanwhile. False when its link failed.
  bool finishKeeperNow();
  // The keeper's own lost session ended from this link (DbKeeper::endingOwn): in place when the
  // person's action waits for the keeper, else by statements nobody waits for, each read whenever
  // its reply comes (the keeper is opened again as the last is answered).
  void endKeepersLostSession(bool waitedFor);
  qint64 readTimeoutMs() const { return qint64(qMax(1, settings_.readTimeout)) * 1000; }
  // Gives the handler a notice after this tick; false while another one stands.
  bool tell(const QString& notice);
  // What a caller that needed the keeper's link is told when it failed.
  DbError keeperFailure() const;
  // What was left with the keeper, run on the link of the user's statements while the keeper has
  // no session to run it (its last one being ended, its next being opened, the server refusing
  // it): one statement at a time while that link is free, each read whenever its reply comes,
  // waited for here until waitUntil at most.
  void settleOnOwnLink(const QDeadlineTimer& waitUntil);
  // The keeper's link, opened the first time it is needed.
  DbKeeper& keeper();
  // The sessions of the links the reader gave up, handed to the keeper to be ended.
  void handOnReaderLeft();
  // A pinned clock (platform/core/Clock.h) holds the session's NOW() and CURDATE() on its moment;
  // after another pin, or back on the real clock, the session follows before its next statement.
  // A running pin is followed the same way each time its second has moved on (one short
  // statement a second at most; none while the clock is the real one). False, with the error in
  // lost, when the link was lost on the way.
  bool followClock(QSqlError& lost);
  // commit()'s work, which may leave the transaction open when it throws.
  void commitOrThrow();
  // After a lost COMMIT reply: true when the transaction with this mark committed.
  bool committedOnServer(const QString& mark, const QString& madeAt);
  void sweepOldMarks();

  QString name_;
  QString qtName_;
  QString linkName_;  // the Qt connection of the link in use
  // The link of her statements being opened off the program's thread (nothing while none is).
  std::shared_ptr<Spare> spare_;
  DbSettings settings_;
  Link link_ = Link::Closed;
  bool inTransaction_ = false;
  bool transactionLost_ = false;
  int sessionSections_ = 0;
  bool sectionBound_ = false;  // the current session has answered a statement of the open section
  bool sessionLost_ = false;
  bool marksAvailable_ = true;
  int commitsSinceSweep_ = 0;
  qint64 serverThread_ = 0;  // the session that was lost, to end it on the server
  // The named lock each session holds for its life, and the lost session's: the number of a
  // lost session is ended only while that session still holds its lock.
  QString sessionLock_;
  QString lostSessionLock_;
  // The session keeper: its timer (on the program's thread) and its link.
  std::unique_ptr<QTimer> ticks_;
  std::unique_ptr<DbKeeper> keeper_;
  bool outOfReachSaid_ = false;
  bool outOfReachShown_ = false;  // the handler's notice stands
  bool refusalSaid_ = false;      // the keeper's refused session was told
  QElapsedTimer lastAnswer_;      // the server last answered a statement of the user's link
  // The statement under way on the user's link that nobody waits for, driven without waiting.
  std::unique_ptr<OwnLook> look_;
  // Since when the user's link has waited for a reply that did not come (invalid once one came).
  QElapsedTimer ownUnanswered_;
  bool silentTurn_ = false;
  std::function<void(const QString&)> outOfReach_;
  std::unique_ptr<DbQuietReader> reader_;
  DbRowsPut rowsPut_;
  DbWaits waits_;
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
