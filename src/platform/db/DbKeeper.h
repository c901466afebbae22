#pragma once
// The session keeper's own link to the server: a session of its own beside the connection's,
// opened the first time the connection needs it. It holds the named locks that the connection
// keeps for its life (so that a desk's lock rows never look ended while the program runs,
// whatever happens to the session of its statements), runs the statements that nobody waits for
// (a closed window's release: as soon as the link answers, and again after a lost link or an
// error the server answered with, until it is done), ends a lost session that may live on at the
// server, and keeps its own session from idling out. Its statements wait for another session's
// lock a few seconds at most, so a server busy with another desk's work still answers it.
//
// Every wait for the server goes through the client library's non-blocking calls (its public
// interface, mysql.h). On the program's thread the event loop hears the link (a socket notifier
// and a timer), so the thread is never held, however slow, stalled or frozen the link: a reply
// that comes within the timeouts of the user's own statements is an answer, however late.
// Where the caller needs the outcome now (a lock asked for), or on a thread without an event
// loop, the same calls are carried to their end in place, as any statement is.

#include "platform/db/DbConnection.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

struct st_mysql;
struct st_mysql_res;
class QSocketNotifier;
class QTimer;

// A statement left with the keeper: its text, with named values (":name") as DbQuery takes them.
struct DbKeptStatement {
  QString sql;
  QList<std::pair<QString, QVariant>> values;
};
// Rows as the keeper reads them: each value as text, NULL as a null QVariant.
using DbRows = QList<QList<QVariant>>;
// The answer to a statement asked of the keeper: whether the server ran it, its rows, and the
// number of rows it changed.
using DbAnswer = std::function<void(bool ran, const DbRows& rows, qint64 changed)>;

// True when the link of the client handle has been closed by the other side or has failed: a
// look at its socket that reads and sends nothing.
bool DbLinkLooksClosed(st_mysql* mysql);
// The statement's text with its named values put in as every statement's are
// (DbStatementWithValues of platform/db/DbStatement.h; empty when one cannot be): for a link
// that runs it as plain text.
QByteArray DbStatementWithValues(st_mysql* mysql, const DbKeptStatement& statement);
// After a killed session's KILL: a statement that waits a moment for the session's own named lock
// (sessionLock) to be let go, and lets it go again. It reads 1 once the session is gone, the
// server no longer counting it among the account's sessions (it lets the lock go after that), and
// 0 while it lingers.
QString DbEndedSessionLook(const QString& sessionLock);

class DbKeeper {
public:
  // onEventLoop: the calling thread's event loop hears the link (the program's thread); without
  // it, the keeper works only when asked (finishNow, tendNow).
  DbKeeper(const DbSettings& settings, bool onEventLoop);
  ~DbKeeper();
  DbKeeper(const DbKeeper&) = delete;
  DbKeeper& operator=(const DbKeeper&) = delete;

  bool onEventLoop() const { return onEventLoop_; }

  // A named lock to hold for the keeper's life (letters, digits and '_' only), taken up again
  // by every new session of its link.
  void keepName(const QString& name);
  // Held now, as far as the link shows: taken by the current session, whose link looks alive.
  bool holds(const QString& name);
  // A link that looks closed while no call is under way is let go now, its session to be ended
  // (endingOwn): for a program that ends before the next tick would look.
  void noticeLostLink();
  // The statement runs once the link answers, before the names are taken up again, and again
  // until one run has done it: a lost link keeps it for the next session, and an error the
  // server answers with (its lock wait ran out, it was killed, the server is read-only for a
  // while, any other) keeps it to be tried again a little later, each time later up to a few
  // seconds apart. One of the same key replaces it. On the event loop it is started at once,
  // and nobody waits for it; without one, it runs when the keeper is asked. notice is what the
  // person is to be told when it waits long (unsettled()).
  void settle(const QString& key, DbKeptStatement statement, const QString& notice = {});
  bool hasPending() const { return !pendingOrder_.isEmpty(); }
  // One of keys is still to run (any one when keys is empty).
  bool hasPending(const QStringList& keys) const;
  // What the server last answered to the first of keys still to run (any one when empty): its
  // error number and text; no number when none was answered with an error (a lost link).
  std::pair<QString, QString> pendingRefusal(const QStringList& keys) const;
  // The waiting ones of keys (every one when empty) are tried at the next chance, whenever they
  // were last refused: a caller waits for them now (one tried meanwhile goes on at its own pace).
  void retryNow(const QStringList& keys = {});
  // The first waiting one that is due, to be run on another link of the desk while the keeper has
  // no session to run it (linked()): not tried by the keeper for forMs, or until settledElsewhere
  // tells how it went (code: the server's error number, 0 done; none: that link failed on the
  // way, and it is due again at once). Done on either link, it is done once.
  struct Elsewhere {
    QString key;
    int generation = 0;
    DbKeptStatement statement;
  };
  std::optional<Elsewhere> takeDue(qint64 forMs);
  void settledElsewhere(const Elsewhere& taken, std::optional<unsigned> code, const QString& error);
  // The keeper has a session that runs what is left with it (not while it is being opened, its
  // last one being ended, or the server refusing it).
  bool linked() const { return mysql_ && sessionKnown_; }
  // Told as the keeper lets a lost link go whose session may live on (endingOwn()): its server's
  // close of the idle link heard at once, or a call's link failed. Told from inside the keeper's
  // work: whatever it starts goes through the event loop.
  void onLinkLost(std::function<void()> lost) { linkLost_ = std::move(lost); }
  // The statements that have waited at least ms and carry a notice not told yet: the notice,
  // with the server's last answer to it when there was one.
  struct Unsettled {
    QString key;
    QString notice;
    QString reason;
  };
  QList<Unsettled> unsettled(qint64 ms) const;
  void told(const QString& key);
  // A statement run once the keeper comes to it (after the names), whose answer is given from the
  // event loop; it is not run again when its link fails (answer(false, ...)). Without an event
  // loop it runs in place, before ask returns. A keeper destroyed meanwhile answers nothing.
  void ask(DbKeptStatement statement, DbAnswer answer);
  // A session of the desk's that was lost with its link and may live on at the server: it is
  // ended while it still holds its own named lock (sessionLock), so that its open transaction
  // gives back its row locks and the desk never needs a session more than its three. told(true)
  // once the server has answered that it no longer lives (ended now, or before); told(false) when
  // the keeper's own try to reach the server failed, so that nobody can end it now (the keeper's
  // next session still does); never when the keeper goes first. One asked again is told as the
  // last asking says. On the event loop the work starts at once.
  void endLostSession(qint64 id, const QString& sessionLock, std::function<void(bool ended)> told = {});
  // The keeper's own last session, lost with its link and maybe living on at the server with the
  // names it held: another link of the desk ends it before the keeper opens its next one, which
  // waits meanwhile. Told by ownEnded: true, it no longer lives; false, no other link can reach
  // the server, so the keeper's next session ends it, as it ends every lost one.
  struct Session {
    qint64 id = 0;
    QString sessionLock;
  };
  std::optional<Session> endingOwn() const;
  void ownEnded(bool ended);

  // The look at every tick of the connection's keeper: starts what is due (a connect, the
  // statements above, the names, a ping after a third of the session's wait_timeout) when
  // nothing is under way, and returns at once.
  void tick();
  // Does now, in place, what is due, within the link's own timeouts or until the deadline or
  // until enough() (what is under way then goes on through the event loop); false when the link
  // failed on the way (errorCode() tells the client library's or the server's number) or is not
  // there yet.
  bool finishNow(const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever),
                 const std::function<bool()>& enough = {});
  // The statements left to settle and the lost sessions left to end, carried on in place until
  // they are done or until the deadline; what is still under way then goes on through the event
  // loop.
  void settleUntil(const QDeadlineTimer& deadline);
  // On a thread without an event loop, before a statement of the connection: what a tick would
  // start, done in place.
  void tendNow();

  // How long the keeper has been asking the server without hearing from it (0 when it has its
  // answer, also one that came while the thread was busy and that the event loop has not read
  // yet; any reply of the server's starts it again).
  qint64 unansweredMs();
  // The server's own reason (its text) when it refused the keeper's last try to open a session:
  // too many connections, access denied, any error the server answered with. Empty while the
  // link is open, or when the server did not answer at all.
  const QString& refusal() const { return refusal_; }
  // Whether the server answers now, holding the thread at most waitMs: after what waits unread
  // now is read (it was sent before this moment, whatever calls it ends), the call under way, or
  // a look started now (a ping when the link waits for nothing, a connect when there is none),
  // gets a reply within waitMs, waited for in place and left to the event loop after. A call that
  // has already waited waitMs for its reply is not waited for again: false at once.
  bool answersNow(int waitMs);
  // The server's id of the session that holds the names (0 while there is none).
  qint64 sessionId() const { return sessionKnown_ ? sessionId_ : 0; }
  QString errorCode() const { return errorCode_; }

private:
  // One call of the client library: started, resumed as the link is ready, and its outcome read.
  struct Call {
    std::function<int()> start;
    std::function<int(int)> resume;
    std::function<void()> done;
  };
  struct Question {
    DbKeptStatement statement;
    DbAnswer answer;
  };
  // How a statement with values ended: the client library's or the server's number (0: it ran),
  // its rows and the number it changed.
  using Finished = std::function<void(unsigned code, const DbRows& rows, qint64 changed)>;
  struct Lost {
    qint64 id;
    QString sessionLock;
    bool checked = false;  // it still holds its lock, as this session saw: to be ended
    std::function<void(bool)> told;
  };

  void begin(Call call);
  // The lost session lost_[k] no longer lives: forgotten, and whoever waits for its end told.
  void lostEnded(qsizetype k);
  // A new link, unless the keeper's own lost session waits for another link to end it first.
  void openLink();
  // Starts what is due when nothing is under way, without waiting for it.
  void start();
  void awaitEvents(int waits);
  void resume(int ready);
  // Bytes from the server wait on the link, not read yet.
  bool replyWaiting() const;
  void arm(int waits);
  // Between calls: the idle link's socket heard, so that the server's close of it is known at once.
  void watchIdle();
  void idleHeard();
  void disarm();
  void retireNotifiers();
  // Carries the calls under way to their end, waiting on the socket in place, or only until the
  // deadline or until enough() tells; a call still under way then is heard through the event
  // loop.
  void driveInPlace(const QDeadlineTimer& deadline = QDeadlineTimer(QDeadlineTimer::Forever),
                    const std::function<bool()>& enough = {});
  // A reply of the server was read.
  void heard();
  // statementEnded for the call that just ended.
  bool answered();
  void drop();
  void closeHandle();
  void startConnect();
  // The next thing due in this round, or nothing.
  void next();
  void newRound();
  bool workDue() const;
  bool namesMissing() const;
  qint64 pingAfterMs() const;
  // A statement of the keeper's own making (its names and numbers only), read as text.
  void query(const QString& sql, std::function<void(const DbRows&)> onRows);
  // A statement with named values, run as text with its values put in (DbStatementWithValues).
  void withValues(const DbKeptStatement& statement, Finished finished);
  // What a statement ends with whose values cannot be sent (a server's own number, so that the
  // link is kept: ER_WRONG_ARGUMENTS).
  static constexpr unsigned CannotSend = 1210;
  // After a statement that ended with code (0: it ran): true when the server answered; a lost
  // link is let go.
  bool statementEnded(unsigned code);
  // The first waiting statement that may be tried now, or none.
  QString duePending() const;
  void runPending(const QString& key);
  // The outcome of a run of a waiting statement (code 0: done), on whichever link.
  void settled(const QString& key, int generation, unsigned code, const QString& error);
  void runQuestion();
  void takeNames();
  void ping();

  DbSettings settings_;
  bool onEventLoop_;
  QByteArray host_, user_, password_, database_, socket_;
  st_mysql* mysql_ = nullptr;
  st_mysql_res* result_ = nullptr;
  std::optional<Call> call_;
  int waits_ = 0;            // what the call under way waits for (MYSQL_WAIT_*)
  QDeadlineTimer waitEnds_;  // when the library's timeout of that wait runs out
  bool aborting_ = false;
  bool inPlace_ = false;
  // Results of the calls (the library writes them as the call ends).
  st_mysql* connected_ = nullptr;
  int callResult_ = 0;
  char boolResult_ = 0;

  // The link heard through the event loop.
  std::unique_ptr<QSocketNotifier> readable_, writable_, failed_;
  std::unique_ptr<QTimer> timeout_;
  int armedSocket_ = -1;
  bool firing_ = false;  // a notifier's signal is being delivered
  std::function<void()> linkLost_;

  // The session.
  bool sessionKnown_ = false;
  qint64 sessionId_ = 0;
  QString sessionLock_;
  int waitTimeout_ = 0;
  bool autocommit_ = false;  // the session commits each statement as it runs
  QElapsedTimer lastSent_;
  QElapsedTimer unansweredSince_;
  quint64 replies_ = 0;
  QString errorCode_;
  QString refusal_;

  QStringList names_;
  QSet<QString> held_;
  QList<Lost> lost_;
  std::optional<Session> own_;  // endingOwn()
  bool killed_ = false;         // a session holding the names was just ended: they are waited for a moment
  // settle()'s statements in order, by key; the generation tells a replaced one.
  struct Pending {
    DbKeptStatement statement;
    int generation = 0;
    QString notice;
    QElapsedTimer since;
    QDeadlineTimer due;  // not tried again before (expired: now)
    int refusals = 0;
    QString code, error;  // the server's last answer to it
    bool told = false;
  };
  QStringList pendingOrder_;
  QHash<QString, Pending> pending_;
  int generation_ = 0;
  QString statementError_;  // the server's text for the statement with values that just ended
  QList<Question> questions_;
  // This round's tries (a round is what one tick or finishNow starts).
  bool namesTried_ = false;
};
