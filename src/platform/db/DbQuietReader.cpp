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

#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

const QString DbQuietReader::Gone = QStringLiteral("reader-gone");

namespace {
// How long the program's thread waits for the reader's thread to end as the reader goes: a
// link being opened cannot be cut short, and is left to end on its own.
constexpr auto EndWait = std::chrono::milliseconds(300);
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
  if (statement.values.isEmpty()) {
    if (rows) sent = Now();
    ok = q.exec(statement.sql);
  } else {
    ok = q.prepare(statement.sql);
    if (ok) {
      for (const QVariant& v : statement.values) q.addBindValue(v);
      // A prepared statement runs as its values go.
      if (rows) sent = Now();
      ok = q.exec();
    }
  }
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
  std::mutex mutex;
  std::condition_variable changed;
  // Readings asked for, in order; the first is under way while the thread reads it, and leaves
  // the list only as its answer is queued.
  std::deque<Job> jobs;
  // Readings read and not yet handed to their requesters: on the program's thread, by the mailbox
  // or by a wait of its own (deliver).
  std::deque<Answer> answers;
  bool stop = false;
  bool look = false;  // the reader is asked to look at its link (look())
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
    return true;
  };
  for (;;) {
    QList<DbQuietStatement> statements;
    QString wantedClock;
    bool look = false;
    {
      std::unique_lock lock(shared->mutex);
      shared->changed.wait(lock, [&] { return shared->stop || !shared->jobs.empty() || shared->look; });
      if (shared->stop) break;
      shared->look = false;
      look = shared->jobs.empty();
      if (!look) {
        statements = shared->jobs.front().statements;
        wantedClock = shared->jobs.front().clock;
      }
    }
    // A link the server closed while nothing was read on it (an idle session ended overnight) is
    // given up now, and the next one opened at once: the first reading of the morning waits for
    // neither. One that cannot be opened now is opened by the next reading, which says why.
    if (look) {
      if (!db.isOpen() || !DbConnection::linkLooksClosed(db)) continue;
      letGo(true);
      try {
        openLink();
      } catch (const DbError&) {
        letGo(false);
      }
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
      }
      if (!again) break;
      std::lock_guard lock(shared->mutex);
      if (shared->stop) break;
    }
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
    shared_->changed.notify_all();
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
  shared_->changed.notify_all();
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
  shared_->changed.notify_all();
}

void DbQuietReader::look() {
  std::lock_guard lock(shared_->mutex);
  shared_->look = true;
  shared_->changed.notify_all();
}
