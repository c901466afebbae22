#include "platform/db/DbQuietReader.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbStatement.h"

#include <QMetaObject>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {
// How long the program's thread waits for the reader's thread to end as the reader goes: a
// link being opened cannot be cut short, and is left to end on its own.
constexpr auto EndWait = std::chrono::milliseconds(300);
const QString NotARead =
    QStringLiteral("Η ανάγνωση των λιστών περιέχει εντολή που δεν είναι ανάγνωση· δεν εκτελέστηκε.");
}  // namespace

bool DbRunStatement(QSqlQuery& q, const DbQuietStatement& statement, DbRowsRead* rows) {
  q.setForwardOnly(true);
  // Money must never pass through a double.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  bool ok;
  if (statement.values.isEmpty()) {
    ok = q.exec(statement.sql);
  } else {
    ok = q.prepare(statement.sql);
    if (ok) {
      for (const QVariant& v : statement.values) q.addBindValue(v);
      ok = q.exec();
    }
  }
  if (!ok) return false;
  if (!rows) return true;
  *rows = {};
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

const DbRowsRead* DbQuietRound::find(const DbQuietStatement& statement) const {
  for (const auto& [asked, rows] : read)
    if (asked == statement) return &rows;
  return nullptr;
}

struct DbQuietReader::Shared {
  struct Job {
    QList<DbQuietStatement> statements;
    QString clock;
    QPointer<QObject> requester;
    Done done;
  };
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> jobs;
  bool stop = false;
  bool ended = false;
  int socket = -1;  // the link's socket while it is open: shut from the program's thread to end a wait
  qint64 session = 0;
  QObject* mailbox = nullptr;
  // Readings read and not yet handed to their requesters: on the program's thread, by the mailbox
  // or by a wait of its own (deliver).
  struct Answer {
    QPointer<QObject> requester;
    Done done;
    QList<DbRowsRead> rows;
    std::optional<DbError> failure;
  };
  std::deque<Answer> answers;
};

namespace {
// Hands the readings read to their requesters, on the program's thread.
void HandOver(const std::shared_ptr<DbQuietReader::Shared>& shared) {
  for (;;) {
    DbQuietReader::Shared::Answer answer;
    {
      std::lock_guard lock(shared->mutex);
      if (shared->answers.empty()) return;
      answer = std::move(shared->answers.front());
      shared->answers.pop_front();
    }
    if (answer.requester) answer.done(answer.rows, answer.failure);
  }
}
}  // namespace

namespace {
// The reader's link, made, used and destroyed on the reader's thread alone and never put in Qt's
// list of connections: a reader left to end on its own (its link being opened as it went) ends
// whenever it does, and nothing of it is left for the program's thread to destroy, at the
// program's end or before.
class ReaderLink : public QSqlDatabase {
public:
  ReaderLink() : QSqlDatabase(QStringLiteral("QMYSQL")) {}
};

// The reader's thread: one link, opened when a reading first needs it and again after it was lost.
void ReaderThread(const std::shared_ptr<DbQuietReader::Shared>& shared, const DbSettings settings) {
  using Shared = DbQuietReader::Shared;
  ReaderLink db;
  QString clock;  // what the session's clock was last set to
  const auto forget = [&] {
    {
      std::lock_guard lock(shared->mutex);
      shared->socket = -1;
      shared->session = 0;
    }
    db.close();
    clock.clear();
  };
  for (;;) {
    Shared::Job job;
    {
      std::unique_lock lock(shared->mutex);
      shared->changed.wait(lock, [&] { return shared->stop || !shared->jobs.empty(); });
      if (shared->stop) break;
      job = std::move(shared->jobs.front());
      shared->jobs.pop_front();
    }
    QList<DbRowsRead> rows;
    std::optional<DbError> failure;
    // Every statement only reads: one whose link was lost (an idle session the server ended)
    // runs again once on a new link.
    for (int attempt = 0; attempt < 2; ++attempt) {
      failure.reset();
      try {
        if (!db.isOpen()) {
          DbConnection::openHandle(db, settings, true);
          std::lock_guard lock(shared->mutex);
          shared->socket = DbConnection::socketOf(db);
          shared->session = DbConnection::sessionOf(db);
          if (shared->stop) ::shutdown(shared->socket, SHUT_RDWR);
          clock = DbClockOfANewSession;
        }
        if (job.clock != clock) {
          QSqlQuery q(db);
          if (q.exec(job.clock)) clock = job.clock;
        }
        while (rows.size() < job.statements.size()) {
          const DbQuietStatement& statement = job.statements[rows.size()];
          if (!DbIsReadOnly(statement.sql)) {
            failure = DbError(NotARead);
            break;
          }
          QSqlQuery q(db);
          DbRowsRead read;
          if (!DbRunStatement(q, statement, &read)) {
            const QSqlError e = q.lastError();
            const bool lost = DbConnection::isConnectionLostCode(e.nativeErrorCode());
            failure = lost ? DbError(e.text(), e.nativeErrorCode(), true) : DbServerError(e);
            q = QSqlQuery();
            if (lost) forget();
            break;
          }
          rows << std::move(read);
        }
      } catch (const DbError& e) {
        failure = e;
        forget();
      }
      if (!failure || !failure->connectionLost() || attempt > 0) break;
      std::lock_guard lock(shared->mutex);
      if (shared->stop) break;
    }
    std::lock_guard lock(shared->mutex);
    if (shared->stop) break;
    shared->answers.push_back({job.requester, std::move(job.done), std::move(rows), std::move(failure)});
    shared->changed.notify_all();
    QMetaObject::invokeMethod(
        shared->mailbox,
        [weak = std::weak_ptr(shared)] {
          if (const auto shared = weak.lock()) HandOver(shared);
        },
        Qt::QueuedConnection);
  }
  forget();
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
  {
    std::unique_lock lock(shared_->mutex);
    shared_->stop = true;
    // A reply waited for ends at once; the thread then sees the stop.
    if (shared_->socket >= 0) ::shutdown(shared_->socket, SHUT_RDWR);
    shared_->changed.notify_all();
    // A link being opened cannot be cut short: its thread is left to end on its own, with what
    // it shares held by itself, and touches the mailbox no more.
    if (!shared_->changed.wait_for(lock, EndWait, [&] { return shared_->ended; })) {
      thread_.detach();
      return;
    }
  }
  // Nothing reaches the mailbox once the stop is seen; what reached it goes with it.
  thread_.join();
}

void DbQuietReader::read(const QList<DbQuietStatement>& statements, const QString& clock, QObject* requester,
                         Done done) {
  std::lock_guard lock(shared_->mutex);
  shared_->jobs.push_back({statements, clock, QPointer<QObject>(requester), std::move(done)});
  shared_->changed.notify_all();
}

void DbQuietReader::deliver(const QDeadlineTimer& deadline) {
  {
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(),
                                [&] { return !shared_->answers.empty(); });
  }
  HandOver(shared_);
}

qint64 DbQuietReader::sessionId() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->session;
}
