#include "platform/db/DbQuietReader.h"

#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbStatement.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

const QString DbQuietReader::Gone = QStringLiteral("reader-gone");

namespace {
// How long the program's thread waits for the reader's thread to end as the reader goes: a
// link being opened cannot be cut short, and is left to end on its own.
constexpr auto EndWait = std::chrono::milliseconds(300);
// A link that could not be opened is tried again this long after, as the desk's keeper tries its
// own (the keeper's tick).
constexpr qint64 ReopenPaceMs = 500;
const QString NotARead =
    QStringLiteral("Η ανάγνωση των λιστών περιέχει εντολή που δεν είναι ανάγνωση· δεν εκτελέστηκε.");
const QString LinkLost = QStringLiteral("Η σύνδεση με τη βάση δεδομένων χάθηκε· ο σταθμός τη συνδέει ξανά.");
// A read waits for a table another session holds (an administrator's LOCK TABLES, a long
// change): nobody changes anything of hers, and nothing is for her to do.
const QString TablesHeld = QStringLiteral(
    "Ο διακομιστής της βάσης δεδομένων κρατά τους πίνακες της λίστας για άλλη εργασία· η ανάγνωση περιμένει.");
QString NoReply(int seconds) {
  return QStringLiteral("Ο διακομιστής της βάσης δεδομένων δεν απαντά (καμία απάντηση σε %1 δευτερόλεπτα).")
      .arg(seconds);
}
}  // namespace

bool DbRunStatement(QSqlQuery& q, const DbQuietStatement& statement, DbRowsRead* rows) {
  q.setForwardOnly(true);
  // Money must never pass through a double.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  bool ok;
  QDateTime sent;
  // One round trip: the values go as literals in the statement's text, never as a prepared
  // statement (its prepare, reset and execute would cost three).
  const QString sql =
      statement.values.isEmpty()
          ? statement.sql
          : QString::fromUtf8(DbStatementWithValues(DbClientHandle(q.driver()), statement.sql, statement.values));
  if (rows) sent = Now();
  ok = q.exec(sql);
  if (!ok) return false;
  if (!rows) return true;
  *rows = {};
  rows->sent = sent;
  rows->affected = q.numRowsAffected();
  rows->lastInsertId = q.lastInsertId().toLongLong();
  const QSqlRecord rec = q.record();
  for (int c = 0; c < rec.count(); ++c) {
    rows->fields << rec.fieldName(c);
    const QString key = rec.fieldName(c).toLower();
    if (!rows->fieldIndex.contains(key)) rows->fieldIndex.insert(key, c);  // first column of a name wins
  }
  const int cols = rec.count();
  while (q.next()) {
    QVector<QVariant> r(cols);
    for (int c = 0; c < cols; ++c) r[c] = q.value(c);
    rows->rows.push_back(std::move(r));
  }
  return true;
}

struct DbQuietReader::Shared {
  struct Job {
    QList<DbQuietStatement> statements;
    QString clock;
    QPointer<QObject> requester;
    Done done;
  };
  struct Answer {
    QPointer<QObject> requester;
    Done done;
    QList<DbRowsRead> rows;
    std::optional<DbError> failure;
  };
  Shared() : wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  ~Shared() {
    if (wakeFd >= 0) ::close(wakeFd);
  }
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;
  // Tells both who wait for a change: the program's thread (changed) and the reader's thread,
  // which sleeps on its link and on wakeFd at once. Called with the mutex held.
  void wake() {
    changed.notify_all();
    const quint64 one = 1;
    const ssize_t told = wakeFd >= 0 ? ::write(wakeFd, &one, sizeof one) : 0;
    Q_UNUSED(told);
  }
  std::mutex mutex;
  std::condition_variable changed;
  const int wakeFd;
  // Readings asked for, in order; the first is under way while the thread reads it, and leaves
  // the list only as its answer is queued.
  std::deque<Job> jobs;
  // Readings read and not yet handed to their requesters: on the program's thread, by the mailbox
  // or by a wait of its own (deliver).
  std::deque<Answer> answers;
  bool stop = false;
  bool ended = false;
  int socket = -1;  // the link's socket while it is open: shut from the program's thread to end a wait
  qint64 session = 0;
  QList<std::pair<qint64, QString>> left;  // sessions of links given up, not handed on yet
  QList<qint64> ending;                    // sessions of links given up, still waited for (ended())
  QObject* mailbox = nullptr;
};

namespace {
using Shared = DbQuietReader::Shared;

// Hands the readings read to their requesters, on the program's thread.
void HandOver(const std::shared_ptr<Shared>& shared) {
  for (;;) {
    Shared::Answer answer;
    {
      std::lock_guard lock(shared->mutex);
      if (shared->answers.empty()) return;
      answer = std::move(shared->answers.front());
      shared->answers.pop_front();
    }
    if (answer.requester) answer.done(answer.rows, answer.failure);
  }
}

// The answer given from the requester's own event loop: it goes with the requester.
void AnswerLater(Shared::Answer answer) {
  QObject* requester = answer.requester;
  if (!requester) return;
  QMetaObject::invokeMethod(
      requester, [answer = std::move(answer)] { answer.done(answer.rows, answer.failure); }, Qt::QueuedConnection);
}

// The reader's link, made, used and destroyed on the reader's thread alone and never put in Qt's
// list of connections: a reader left to end on its own (its link being opened as it went) ends
// whenever it does, and nothing of it is left for the program's thread to destroy, at the
// program's end or before.
class ReaderLink : public QSqlDatabase {
public:
  ReaderLink() : QSqlDatabase(QStringLiteral("QMYSQL")) {}
};

// The reader's thread: one link, opened when a reading first needs it and again after it was lost.
void ReaderThread(const std::shared_ptr<Shared>& shared, const DbSettings settings) {
  ReaderLink db;
  QString clock;        // what the session's clock was last set to
  QString sessionLock;  // the named lock the session holds for its life
  const qint64 noReplyMs = qint64(qMax(1, settings.readTimeout)) * 1000;
  int idleLimit = 0;        // the session's wait_timeout, in seconds (0: not known)
  bool limitAsked = false;  // the session has been asked for it
  QElapsedTimer lastSent;   // when the link last carried a statement
  QDeadlineTimer reopenAt;  // a link that could not be opened is tried again then (expired: now)
  // The link is let go; its session, when it may live on at the server, is handed on to be ended.
  const auto letGo = [&](bool mayLiveOn) {
    {
      std::lock_guard lock(shared->mutex);
      if (mayLiveOn && shared->session != 0) {
        shared->left.append({shared->session, sessionLock});
        shared->ending.append(shared->session);
        shared->changed.notify_all();  // the program's thread, waiting for an answer, hands it on now
      }
      shared->socket = -1;
      shared->session = 0;
    }
    db.close();
    clock.clear();
    // A lost link is opened again at once (once its session is ended).
    if (mayLiveOn) reopenAt = QDeadlineTimer();
  };
  // A new link, once every session of a link given up that may still live is no longer waited
  // for (see the header), however long that takes; false when the reader goes meanwhile. Throws
  // DbError when the link cannot be made.
  const auto openLink = [&] {
    {
      std::unique_lock lock(shared->mutex);
      shared->changed.wait(lock, [&] { return shared->stop || shared->ending.isEmpty(); });
      if (shared->stop) return false;
    }
    const QString lockName = DbConnection::openHandle(db, settings, true);
    std::lock_guard lock(shared->mutex);
    sessionLock = lockName;
    shared->socket = DbConnection::socketOf(db);
    shared->session = DbConnection::sessionOf(db);
    if (shared->stop) ::shutdown(shared->socket, SHUT_RDWR);
    clock = DbClockOfANewSession;
    idleLimit = 0;
    limitAsked = false;
    lastSent.start();
    return true;
  };
  // While it reads nothing the thread sleeps until something is due: a reading asked for, the
  // reader's end, a session it waits for ended (all told through wakeFd), its link closed by the
  // server (heard on its socket: an idle session ended, a killed one, a restart), the look that
  // keeps its session through the server's idle limit, or a link that could not be opened tried
  // again. So the first reading after a night goes out on a link already open, and an idle desk's
  // reader wakes for nothing.
  const auto sleepUntil = [&](const QDeadlineTimer& until, int fd) {
    pollfd p[2] = {{shared->wakeFd, POLLIN, 0}, {fd, POLLIN | POLLRDHUP, 0}};
    int n;
    do n = ::poll(p, fd >= 0 ? 2 : 1, until.isForever() ? -1 : int(qMin<qint64>(until.remainingTime(), 1 << 30)));
    while (n < 0 && errno == EINTR);
    // Every wake-up told so far is taken at once.
    quint64 count = 0;
    if (p[0].revents & POLLIN) {
      const ssize_t taken = ::read(shared->wakeFd, &count, sizeof count);
      Q_UNUSED(taken);
    }
    return n > 0 && fd >= 0 && p[1].revents != 0;
  };
  // The look that keeps the session through the server's idle limit, and reads that limit: a third
  // of it apart, as the keeper looks at its own, leaving two thirds for a reply that comes late.
  const auto lookAfterMs = [&] { return qint64(idleLimit > 0 ? qBound(1000, idleLimit * 1000 / 3, 60000) : 60000); };
  const auto keepAlive = [&] {
    QSqlQuery q(db);
    lastSent.start();
    limitAsked = true;
    if (q.exec(QStringLiteral("SELECT @@SESSION.wait_timeout")) && q.next()) {
      idleLimit = q.value(0).toInt();
      return;
    }
    const QString code = q.lastError().nativeErrorCode();
    q = QSqlQuery();
    if (DbConnection::isConnectionLostCode(code)) letGo(true);
  };
  for (;;) {
    QList<DbQuietStatement> statements;
    QString wantedClock;
    bool idle = false;
    {
      std::lock_guard lock(shared->mutex);
      if (shared->stop) break;
      idle = shared->jobs.empty();
      if (!idle) {
        statements = shared->jobs.front().statements;
        wantedClock = shared->jobs.front().clock;
      }
    }
    if (idle) {
      if (!db.isOpen()) {
        // A lost link is opened again at once; one that could not be opened, at the keeper's pace.
        if (!reopenAt.hasExpired()) {
          sleepUntil(reopenAt, -1);
          continue;
        }
        try {
          if (!openLink()) break;
        } catch (const DbError&) {
          letGo(false);
          reopenAt.setRemainingTime(ReopenPaceMs);
        }
        continue;
      }
      if (!limitAsked || lastSent.elapsed() >= lookAfterMs()) {
        keepAlive();
        continue;
      }
      if (!sleepUntil(QDeadlineTimer(lookAfterMs() - lastSent.elapsed()), DbConnection::socketOf(db))) continue;
      // Between statements the server speaks only to close the link; anything else it sent is read
      // by the look, which finds out what became of the link.
      if (DbConnection::linkLooksClosed(db)) letGo(true);
      else keepAlive();
      continue;
    }
    QList<DbRowsRead> rows;
    std::optional<DbError> failure;
    // A link the server closed meanwhile (an idle session ended, a killed one) is seen before
    // anything is sent, and the reading goes out on a new one. One that fails under a statement
    // is read again once on a new link, unless the link gave no reply for its whole timeout: a
    // new link would only wait as long again.
    for (int attempt = 0; attempt < 2; ++attempt) {
      failure.reset();
      bool again = false;
      try {
        if (db.isOpen() && DbConnection::linkLooksClosed(db)) letGo(true);
        if (!db.isOpen() && !openLink()) break;
        // Runs one statement; false, with the failure, when it did not run.
        const auto run = [&](const DbQuietStatement& statement, DbRowsRead* read) {
          QSqlQuery q(db);
          QElapsedTimer waited;
          waited.start();
          if (DbRunStatement(q, statement, read)) return true;
          const QSqlError e = q.lastError();
          q = QSqlQuery();
          const QString code = e.nativeErrorCode();
          if (DbConnection::isConnectionLostCode(code)) {
            const bool noReply = waited.elapsed() >= noReplyMs - 200;
            failure = DbError(noReply ? NoReply(qMax(1, settings.readTimeout)) : LinkLost, code, true);
            letGo(true);
            again = !noReply;
          } else if (code == QLatin1String("1205") || code == QLatin1String("1213")) {
            failure = DbError(TablesHeld, code);
          } else {
            failure = DbServerError(e);
          }
          return false;
        };
        // A clock the server refuses is no reason to fail the reading; a lost link is.
        if (wantedClock != clock) {
          if (run({wantedClock, {}}, nullptr)) clock = wantedClock;
          else if (!failure->connectionLost()) failure.reset();
        }
        while (!failure && rows.size() < statements.size()) {
          const DbQuietStatement& statement = statements[rows.size()];
          if (!DbIsReadOnly(statement.sql)) {
            failure = DbError(NotARead);
            break;
          }
          DbRowsRead read;
          if (!run(statement, &read)) break;
          rows << std::move(read);
        }
      } catch (const DbError& e) {
        // The link could not be made: the server's refusal is said as it is, a server that did
        // not answer as a lost link.
        failure = DbConnection::isServerErrorCode(e.nativeCode()) ? e : DbError(LinkLost, e.nativeCode(), true);
        letGo(false);
        reopenAt.setRemainingTime(ReopenPaceMs);
      }
      if (!again) break;
      std::lock_guard lock(shared->mutex);
      if (shared->stop) break;
    }
    lastSent.start();
    std::lock_guard lock(shared->mutex);
    if (shared->stop) break;
    Shared::Job job = std::move(shared->jobs.front());
    shared->jobs.pop_front();
    shared->answers.push_back({job.requester, std::move(job.done), std::move(rows), std::move(failure)});
    shared->changed.notify_all();
    QMetaObject::invokeMethod(
        shared->mailbox,
        [weak = std::weak_ptr(shared)] {
          if (const auto shared = weak.lock()) HandOver(shared);
        },
        Qt::QueuedConnection);
  }
  letGo(false);
  std::lock_guard lock(shared->mutex);
  shared->ended = true;
  shared->changed.notify_all();
}
}  // namespace

DbQuietReader::DbQuietReader(const DbSettings& settings)
    : shared_(std::make_shared<Shared>()), mailbox_(std::make_unique<QObject>()) {
  shared_->mailbox = mailbox_.get();
  thread_ = std::thread(ReaderThread, shared_, settings);
}

DbQuietReader::~DbQuietReader() {
  std::deque<Shared::Job> unread;
  std::deque<Shared::Answer> unhanded;
  {
    std::unique_lock lock(shared_->mutex);
    shared_->stop = true;
    // A reply waited for ends at once; the thread then sees the stop, and touches neither the
    // readings nor the mailbox again.
    if (shared_->socket >= 0) ::shutdown(shared_->socket, SHUT_RDWR);
    shared_->wake();
    unread = std::exchange(shared_->jobs, {});
    unhanded = std::exchange(shared_->answers, {});
    // A link being opened cannot be cut short: its thread is left to end on its own, with what
    // it shares held by itself.
    if (!shared_->changed.wait_for(lock, EndWait, [&] { return shared_->ended; })) thread_.detach();
  }
  if (thread_.joinable()) thread_.join();
  // Nobody is left asking: what was read is handed over, the rest told that the reader went.
  for (Shared::Answer& answer : unhanded) AnswerLater(std::move(answer));
  for (Shared::Job& job : unread)
    AnswerLater({job.requester,
                 std::move(job.done),
                 {},
                 DbError(QStringLiteral("Η ανάγνωση των λιστών σταμάτησε με τη σύνδεσή της."), Gone)});
}

void DbQuietReader::read(const QList<DbQuietStatement>& statements, const QString& clock, QObject* requester,
                         Done done) {
  std::lock_guard lock(shared_->mutex);
  shared_->jobs.push_back({statements, clock, QPointer<QObject>(requester), std::move(done)});
  shared_->wake();
}

void DbQuietReader::deliver(const QDeadlineTimer& deadline, DbWaits& waits) {
  {
    const DbWaitClock waiting(waits);
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(),
                                [&] { return !shared_->answers.empty() || !shared_->left.isEmpty(); });
  }
  HandOver(shared_);
}

qint64 DbQuietReader::sessionId() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->session;
}

QList<std::pair<qint64, QString>> DbQuietReader::takeLeft() {
  std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->left, {});
}

void DbQuietReader::ended(qint64 session) {
  std::lock_guard lock(shared_->mutex);
  shared_->ending.removeAll(session);
  shared_->wake();
}
