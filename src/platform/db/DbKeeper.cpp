#include "platform/db/DbKeeper.h"

#include "platform/db/DbStatement.h"

#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>
#include <QUuid>

#include <mysql.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

namespace {
// How long a statement of the keeper's waits for another session's row or table lock: the
// server then answers (1205), and a waiting statement is tried again later. So a server busy
// with another desk's work answers the keeper within seconds, and only one that answers
// nothing is taken for one that does not answer.
const QString LockWaitBound = QStringLiteral("SET STATEMENT innodb_lock_wait_timeout = 5, lock_wait_timeout = 5 FOR ");
// A waiting statement that the server refused is tried again after this, twice as long after
// each further refusal, up to RetryMostMs.
constexpr qint64 RetryFirstMs = 500;
constexpr qint64 RetryMostMs = 5000;

// A name the keeper writes into its own statements: only names of the program's making.
bool PlainName(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
  return plain.match(name).hasMatch();
}

// The client library's own errors (2000-2999) and the server's "killed" and "idle too long":
// the link is gone, whatever else the number says.
bool LinkGone(unsigned code) {
  return (code >= 2000 && code < 3000) || DbConnection::isConnectionLostCode(QString::number(code));
}

}  // namespace

QString DbEndedSessionLook(const QString& sessionLock) {
  return QStringLiteral("SELECT GET_LOCK('%1', 1) AND RELEASE_LOCK('%1')").arg(sessionLock);
}

QByteArray DbStatementWithValues(MYSQL* mysql, const DbKeptStatement& statement) {
  // The names in order of their places, each value by its name, put in as every statement's are.
  try {
    const DbPreparedText prepared = DbPrepareText(statement.sql, {});
    QVariantList values;
    for (const QString& name : prepared.paramOrder) {
      QVariant value;
      for (const auto& [n, v] : statement.values)
        if (n.compare(name, Qt::CaseInsensitive) == 0) value = v;
      values << value;
    }
    return DbStatementWithValues(mysql, prepared.sql, values);
  } catch (const DbError&) {
    return {};
  }
}

bool DbLinkLooksClosed(MYSQL* mysql) {
  if (!mysql) return false;
  const int fd = int(mysql_get_socket(mysql));
  if (fd < 0) return true;
  pollfd p{fd, POLLIN | POLLRDHUP, 0};
  if (::poll(&p, 1, 0) <= 0) return false;
  if (p.revents & (POLLERR | POLLHUP | POLLRDHUP | POLLNVAL)) return true;
  if (!(p.revents & POLLIN)) return false;
  // Between statements the server speaks only to say it is closing the link: an error packet
  // (killed, idle too long, shutting down) or the end of the stream. Under TLS the bytes are
  // records that only the client library can read, so only the end of the stream counts.
  unsigned char head[5];
  const ssize_t n = ::recv(fd, head, sizeof head, MSG_PEEK | MSG_DONTWAIT);
  if (n == 0) return true;
  if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
  return n == 5 && head[4] == 0xFF && !mysql_get_ssl_cipher(mysql);
}

DbKeeper::DbKeeper(const DbSettings& settings, bool onEventLoop) : settings_(settings), onEventLoop_(onEventLoop) {
  // The client library takes the socket for the host "localhost" only.
  host_ = settings.socket.isEmpty() ? settings.server.toUtf8() : QByteArrayLiteral("localhost");
  user_ = settings.user.toUtf8();
  password_ = settings.password.toUtf8();
  database_ = settings.database.toUtf8();
  socket_ = settings.socket.toUtf8();
  if (onEventLoop_) {
    timeout_ = std::make_unique<QTimer>();
    timeout_->setSingleShot(true);
    QObject::connect(timeout_.get(), &QTimer::timeout, [this] {
      disarm();
      resume(MYSQL_WAIT_TIMEOUT);
    });
  }
}

DbKeeper::~DbKeeper() { closeHandle(); }

void DbKeeper::keepName(const QString& name) {
  if (PlainName(name) && !names_.contains(name)) names_ << name;
}

void DbKeeper::noticeLostLink() {
  if (!call_ && mysql_ && DbLinkLooksClosed(mysql_)) drop();
}

bool DbKeeper::holds(const QString& name) {
  if (!held_.contains(name) || !mysql_ || !sessionKnown_) return false;
  // The look reads nothing: while a call waits for its reply the link is the call's.
  if (!call_ && DbLinkLooksClosed(mysql_)) {
    drop();
    return false;
  }
  return true;
}

void DbKeeper::settle(const QString& key, DbKeptStatement statement, const QString& notice) {
  if (!pending_.contains(key)) pendingOrder_ << key;
  Pending p;
  p.statement = std::move(statement);
  p.generation = ++generation_;
  p.notice = notice;
  p.since.start();
  pending_.insert(key, std::move(p));
  if (onEventLoop_) start();
}

bool DbKeeper::hasPending(const QStringList& keys) const {
  if (keys.isEmpty()) return hasPending();
  for (const QString& key : keys)
    if (pending_.contains(key)) return true;
  return false;
}

std::pair<QString, QString> DbKeeper::pendingRefusal(const QStringList& keys) const {
  for (const QString& key : pendingOrder_)
    if (keys.isEmpty() || keys.contains(key)) return {pending_[key].code, pending_[key].error};
  return {};
}

void DbKeeper::retryNow(const QStringList& keys) {
  for (auto it = pending_.begin(); it != pending_.end(); ++it)
    if (keys.isEmpty() || keys.contains(it.key())) it->due = QDeadlineTimer();
}

QString DbKeeper::duePending() const {
  for (const QString& key : pendingOrder_)
    if (pending_[key].due.hasExpired()) return key;
  return {};
}

std::optional<DbKeeper::Elsewhere> DbKeeper::takeDue(qint64 forMs) {
  const QString key = duePending();
  if (key.isEmpty()) return std::nullopt;
  Pending& p = pending_[key];
  p.due.setRemainingTime(forMs);
  return Elsewhere{key, p.generation, p.statement};
}

void DbKeeper::settledElsewhere(const Elsewhere& taken, std::optional<unsigned> code, const QString& error) {
  if (code) {
    settled(taken.key, taken.generation, *code, error);
  } else if (const auto it = pending_.find(taken.key); it != pending_.end() && it->generation == taken.generation) {
    it->due = QDeadlineTimer();
  }
  // What is due again goes at once where the keeper has its session.
  if (onEventLoop_ && linked()) start();
}

void DbKeeper::settled(const QString& key, int generation, unsigned code, const QString& error) {
  const auto it = pending_.find(key);
  // A newer one of its key came meanwhile: that one runs in its turn.
  if (it == pending_.end() || it->generation != generation) return;
  if (code == 0) {
    pending_.erase(it);
    pendingOrder_.removeOne(key);
    return;
  }
  it->code = QString::number(code);
  it->error = error;
  it->due.setRemainingTime(qMin(RetryFirstMs << qMin(it->refusals, 4), RetryMostMs));
  ++it->refusals;
}

QList<DbKeeper::Unsettled> DbKeeper::unsettled(qint64 ms) const {
  QList<Unsettled> late;
  for (const QString& key : pendingOrder_) {
    const Pending& p = pending_[key];
    if (!p.notice.isEmpty() && !p.told && p.since.elapsed() >= ms)
      late.append({key, p.notice, p.error.isEmpty() ? refusal_ : p.error});
  }
  return late;
}

void DbKeeper::told(const QString& key) {
  const auto it = pending_.find(key);
  if (it != pending_.end()) it->told = true;
}

void DbKeeper::ask(DbKeptStatement statement, DbAnswer answer) {
  questions_.append({std::move(statement), std::move(answer)});
  start();
}

void DbKeeper::start() {
  if (!onEventLoop_) {
    finishNow();
    return;
  }
  // Started now, without waiting for anything: the link tells the event loop when it is ready.
  if (call_) return;
  newRound();
  if (!mysql_) openLink();
  else next();
}

qint64 DbKeeper::unansweredMs() {
  if (!unansweredSince_.isValid()) return 0;
  // A reply that came while the program's thread was busy elsewhere is an answer, even before the
  // event loop has read it.
  if (call_ && replyWaiting()) return 0;
  return unansweredSince_.elapsed();
}

bool DbKeeper::replyWaiting() const {
  const int fd = mysql_ ? int(mysql_get_socket(mysql_)) : -1;
  char byte;
  return fd >= 0 && ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

void DbKeeper::heard() { ++replies_; }

bool DbKeeper::answersNow(int waitMs) {
  if (call_ && unansweredSince_.isValid() && unansweredSince_.elapsed() >= waitMs) return false;
  const QDeadlineTimer deadline(qMax(0, waitMs));
  // What waits unread was sent before this moment: a reply to the call under way, and maybe all
  // the calls after it need (a statement's rows, its close). Read first, it tells nothing of now.
  if (call_ && replyWaiting()) driveInPlace(deadline, [this] { return !replyWaiting(); });
  if (call_ && replyWaiting()) return false;
  const quint64 before = replies_;
  for (int looks = 0; replies_ == before && looks < 3; ++looks) {
    if (!call_) {
      // The look: whatever the link needs first to be asked anything, else a ping. Work that is
      // due waits for the next tick, so that no answer of its is given from inside the wait.
      newRound();
      inPlace_ = true;
      if (mysql_ && DbLinkLooksClosed(mysql_)) drop();
      if (!mysql_) openLink();
      else if (!sessionKnown_) next();
      else ping();
      inPlace_ = false;
      if (!call_) break;
    }
    driveInPlace(deadline, [&] { return replies_ > before; });
    if (deadline.hasExpired()) break;
  }
  return replies_ > before;
}

void DbKeeper::endLostSession(qint64 id, const QString& sessionLock, std::function<void(bool)> told) {
  if (id <= 0 || !PlainName(sessionLock)) {
    if (told) told(false);
    return;
  }
  // Asked again (the keeper could not reach the server the first time): one to end, told anew.
  const auto same = std::find_if(lost_.begin(), lost_.end(),
                                 [&](const Lost& l) { return l.id == id && l.sessionLock == sessionLock; });
  if (same != lost_.end()) same->told = std::move(told);
  else lost_.append({id, sessionLock, false, std::move(told)});
  if (onEventLoop_) start();
}

void DbKeeper::lostEnded(qsizetype k) {
  const std::function<void(bool)> told = std::move(lost_[k].told);
  lost_.removeAt(k);
  if (told) told(true);
}

std::optional<DbKeeper::Session> DbKeeper::endingOwn() const { return own_; }

void DbKeeper::ownEnded(bool ended) {
  if (!own_) return;
  // Gone, it holds no name any more (the server lets them go with its own lock).
  if (!ended) lost_.prepend({own_->id, own_->sessionLock, false, {}});
  own_.reset();
  if (onEventLoop_) start();
}

void DbKeeper::openLink() {
  // Its own last session may live on at the server, holding a place of the desk's three: a new
  // one is opened once it is known ended, or once no other link of the desk can end it.
  if (own_) {
    closeHandle();
    return;
  }
  startConnect();
}

// ---- the calls ------------------------------------------------------------------------------

void DbKeeper::begin(Call call) {
  if (aborting_) return;
  call_ = std::move(call);
  lastSent_.start();
  if (!unansweredSince_.isValid()) unansweredSince_.start();
  awaitEvents(call_->start());
}

void DbKeeper::awaitEvents(int waits) {
  waits_ = waits;
  // The library always waits with a timeout here (every link timeout is set); a wait without
  // one, or without a socket, still ends once a user's statement would have given up.
  const bool timed = (waits & MYSQL_WAIT_TIMEOUT) && mysql_ && int(mysql_get_socket(mysql_)) >= 0;
  waitEnds_.setRemainingTime(timed ? qint64(mysql_get_timeout_value_ms(mysql_))
                                   : qint64(qMax(1, settings_.readTimeout)) * 1000);
  if (waits == 0) {
    const std::function<void()> done = std::move(call_->done);
    call_.reset();
    done();
    if (!call_) watchIdle();
    return;
  }
  if (onEventLoop_ && !inPlace_ && !aborting_) arm(waits);
}

void DbKeeper::resume(int ready) {
  // Bytes from the server answer, also halfway through a statement of several replies (a
  // prepared one, a connect): the server is there, however late it replies.
  if ((ready & MYSQL_WAIT_READ) && replyWaiting()) {
    heard();
    if (unansweredSince_.isValid()) unansweredSince_.start();
  }
  if (call_) awaitEvents(call_->resume(ready));
}

void DbKeeper::arm(int waits) {
  const int fd = int(mysql_get_socket(mysql_));
  if (fd != armedSocket_) {
    retireNotifiers();
    armedSocket_ = fd;
    if (fd >= 0) {
      const auto make = [&](QSocketNotifier::Type type, int event) {
        auto n = std::make_unique<QSocketNotifier>(fd, type);
        n->setEnabled(false);
        QObject::connect(n.get(), &QSocketNotifier::activated, [this, event] {
          disarm();
          firing_ = true;
          if (call_) resume(event);
          else idleHeard();
          firing_ = false;
        });
        return n;
      };
      readable_ = make(QSocketNotifier::Read, MYSQL_WAIT_READ);
      writable_ = make(QSocketNotifier::Write, MYSQL_WAIT_WRITE);
      failed_ = make(QSocketNotifier::Exception, MYSQL_WAIT_EXCEPT);
    }
  }
  if (readable_) readable_->setEnabled(waits & MYSQL_WAIT_READ);
  if (writable_) writable_->setEnabled(waits & MYSQL_WAIT_WRITE);
  if (failed_) failed_->setEnabled(waits & MYSQL_WAIT_EXCEPT);
  timeout_->start(int(waitEnds_.remainingTime()));
}

void DbKeeper::watchIdle() {
  if (!onEventLoop_ || inPlace_ || aborting_ || call_ || !mysql_ || int(mysql_get_socket(mysql_)) < 0) return;
  // Nothing comes on an idle link but the server's close of it: nothing wakes the thread meanwhile.
  arm(MYSQL_WAIT_READ);
  timeout_->stop();
}

void DbKeeper::idleHeard() {
  // Bytes that say nothing of a close (under TLS they cannot be read here) leave the link to the
  // next tick's look.
  if (call_ || !mysql_ || !DbLinkLooksClosed(mysql_)) return;
  drop();
}

void DbKeeper::retireNotifiers() {
  // A notifier whose signal is being delivered goes once the delivery is over.
  for (std::unique_ptr<QSocketNotifier>* n : {&readable_, &writable_, &failed_}) {
    if (!*n) continue;
    (*n)->setEnabled(false);
    if (firing_) n->release()->deleteLater();
    else n->reset();
  }
  armedSocket_ = -1;
}

void DbKeeper::disarm() {
  if (readable_) readable_->setEnabled(false);
  if (writable_) writable_->setEnabled(false);
  if (failed_) failed_->setEnabled(false);
  if (timeout_) timeout_->stop();
}

void DbKeeper::driveInPlace(const QDeadlineTimer& deadline, const std::function<bool()>& enough) {
  const bool wasInPlace = inPlace_;
  inPlace_ = true;
  disarm();
  while (call_ && !(enough && enough())) {
    const int fd = mysql_ ? int(mysql_get_socket(mysql_)) : -1;
    pollfd p{fd, 0, 0};
    if (waits_ & MYSQL_WAIT_READ) p.events |= POLLIN;
    if (waits_ & MYSQL_WAIT_WRITE) p.events |= POLLOUT;
    if (waits_ & MYSQL_WAIT_EXCEPT) p.events |= POLLPRI;
    const bool ours = deadline.deadline() < waitEnds_.deadline();
    const int n = ::poll(&p, fd >= 0 ? 1 : 0, int((ours ? deadline : waitEnds_).remainingTime()));
    if (n < 0 && errno == EINTR) continue;
    int ready = 0;
    if (n <= 0) {
      // The caller's deadline leaves the wait to the event loop; only the library's own ends it.
      if (ours) break;
      ready = MYSQL_WAIT_TIMEOUT;
    } else {
      if (p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) ready |= waits_ & MYSQL_WAIT_READ;
      if (p.revents & (POLLOUT | POLLHUP | POLLERR | POLLNVAL)) ready |= waits_ & MYSQL_WAIT_WRITE;
      if (p.revents & POLLPRI) ready |= MYSQL_WAIT_EXCEPT;
      if (!ready) ready = MYSQL_WAIT_TIMEOUT;
    }
    resume(ready);
  }
  inPlace_ = wasInPlace;
  if (call_ && onEventLoop_ && !inPlace_ && !aborting_) arm(waits_);
  else watchIdle();
}

bool DbKeeper::answered() { return !aborting_ && statementEnded(mysql_ ? mysql_errno(mysql_) : 2006); }

void DbKeeper::drop() {
  if (!mysql_) return;
  // The lost session may live on at the server (a link cut on the way) and keep the names: it is
  // ended before the next session opens (endingOwn).
  if (sessionKnown_) own_ = Session{sessionId_, sessionLock_};
  closeHandle();
  if (own_ && linkLost_) linkLost_();
}

void DbKeeper::closeHandle() {
  disarm();
  if (call_) {
    // The call under way is told that its wait is over; the socket shut first, so that nothing
    // it still tries to send or read can wait.
    aborting_ = true;
    if (mysql_) {
      const int fd = int(mysql_get_socket(mysql_));
      if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
    }
    for (int i = 0; call_ && i < 64; ++i) resume(MYSQL_WAIT_TIMEOUT);
    call_.reset();
    aborting_ = false;
  }
  retireNotifiers();
  if (result_) mysql_free_result(result_);
  result_ = nullptr;
  if (mysql_) mysql_close(mysql_);
  mysql_ = nullptr;
  sessionKnown_ = false;
  autocommit_ = false;
  held_.clear();
  // What a session saw of the lost ones is asked again by the next (a server restarted meanwhile
  // numbers its sessions anew).
  for (Lost& l : lost_) l.checked = false;
}

// ---- the work -------------------------------------------------------------------------------

void DbKeeper::startConnect() {
  closeHandle();
  if (host_.isEmpty() || (database_.isEmpty() && socket_.isEmpty())) return;
  mysql_ = mysql_init(nullptr);
  if (!mysql_) return;
  mysql_options(mysql_, MYSQL_OPT_NONBLOCK, nullptr);
  // The same timeouts as the user's own statements: a late reply is still an answer.
  const unsigned connectTimeout = unsigned(qMax(1, settings_.connectTimeout));
  const unsigned readTimeout = unsigned(qMax(1, settings_.readTimeout));
  const unsigned writeTimeout = unsigned(qMax(1, settings_.writeTimeout));
  mysql_options(mysql_, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
  mysql_options(mysql_, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
  mysql_options(mysql_, MYSQL_OPT_WRITE_TIMEOUT, &writeTimeout);
  mysql_options(mysql_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  begin({[this] {
           return mysql_real_connect_start(&connected_, mysql_, host_.constData(), user_.constData(),
                                           password_.constData(), database_.constData(), uint(settings_.port),
                                           socket_.isEmpty() ? nullptr : socket_.constData(), 0);
         },
         [this](int ready) { return mysql_real_connect_cont(&connected_, mysql_, ready); },
         [this] {
           if (aborting_) return;
           if (!connected_) {
             errorCode_ = QString::number(mysql_errno(mysql_));
             // The server answered, and refused the session.
             if (DbConnection::isServerErrorCode(errorCode_)) {
               heard();
               refusal_ = QString::fromUtf8(mysql_error(mysql_));
               unansweredSince_.invalidate();
             } else {
               refusal_.clear();
             }
             closeHandle();
             // Nobody can end the lost sessions now: whoever waits for them goes on (they stay, for
             // the next session to end).
             for (qsizetype k = 0; k < lost_.size(); ++k)
               if (const std::function<void(bool)> told = std::exchange(lost_[k].told, {})) told(false);
             return;
           }
           refusal_.clear();
           heard();
           unansweredSince_.invalidate();
           next();
         }});
}

void DbKeeper::query(const QString& sql, std::function<void(const DbRows&)> onRows) {
  auto text = std::make_shared<QByteArray>(sql.toUtf8());
  begin({[this, text] { return mysql_real_query_start(&callResult_, mysql_, text->constData(), text->size()); },
         [this](int ready) { return mysql_real_query_cont(&callResult_, mysql_, ready); },
         [this, onRows] {
           if (callResult_ != 0) {
             if (answered()) onRows({});
             return;
           }
           begin({[this] { return mysql_store_result_start(&result_, mysql_); },
                  [this](int ready) { return mysql_store_result_cont(&result_, mysql_, ready); },
                  [this, onRows] {
                    DbRows rows;
                    if (result_) {
                      const unsigned columns = mysql_num_fields(result_);
                      while (MYSQL_ROW row = mysql_fetch_row(result_)) {
                        QList<QVariant> r;
                        for (unsigned i = 0; i < columns; ++i)
                          r << (row[i] ? QVariant(QString::fromUtf8(row[i])) : QVariant());
                        rows << r;
                      }
                      mysql_free_result(result_);
                      result_ = nullptr;
                    }
                    if (answered()) onRows(rows);
                  }});
         }});
}

void DbKeeper::newRound() { namesTried_ = false; }

bool DbKeeper::namesMissing() const {
  for (const QString& name : names_)
    if (!held_.contains(name)) return true;
  return false;
}

bool DbKeeper::workDue() const {
  return !sessionKnown_ || !lost_.isEmpty() || !duePending().isEmpty() || !questions_.isEmpty() || namesMissing();
}

qint64 DbKeeper::pingAfterMs() const {
  // A third of the server's idle limit leaves two thirds for a reply that comes late.
  return waitTimeout_ > 0 ? qBound(1000, waitTimeout_ * 1000 / 3, 60000) : 60000;
}

void DbKeeper::next() {
  if (call_ || !mysql_ || aborting_) return;
  if (!sessionKnown_) {
    // One statement takes the session's own lock, tells the session's number, its idle limit and
    // whether it commits each statement, asks whether lost sessions still live, and, when no
    // statement is due to go before them on this link, takes the names up again: the names are
    // held again three replies after the link is opened (the greeting, the login, this).
    // A lost session that still holds them is ended below, and they are asked for again.
    sessionLock_ = QStringLiteral("lumarin_session_") + QUuid::createUuid().toString(QUuid::Id128);
    QString sql =
        QStringLiteral("SELECT GET_LOCK('%1', 0), @@SESSION.wait_timeout, CONNECTION_ID(), @@SESSION.autocommit")
            .arg(sessionLock_);
    QList<qint64> asked;
    for (const Lost& l : std::as_const(lost_)) {
      sql += QStringLiteral(", IS_USED_LOCK('%1')").arg(l.sessionLock);
      asked << l.id;
    }
    QStringList names;
    if (duePending().isEmpty()) {
      const int wait = std::exchange(killed_, false) ? 1 : 0;
      for (const QString& name : std::as_const(names_)) {
        sql += QStringLiteral(", GET_LOCK('%1', %2)").arg(name).arg(wait);
        names << name;
      }
    }
    query(sql, [this, asked, names](const DbRows& rows) {
      const QList<QVariant> r = rows.value(0);
      sessionKnown_ = true;
      waitTimeout_ = r.value(1).toInt();
      sessionId_ = r.value(2).toLongLong();
      autocommit_ = r.value(3).toInt() == 1;
      for (int i = 0; i < asked.size(); ++i) {
        const QVariant holder = r.value(4 + i);
        for (qsizetype k = 0; k < lost_.size(); ++k)
          if (lost_[k].id == asked[i] && !lost_[k].checked) {
            if (!holder.isNull() && holder.toLongLong() == asked[i]) lost_[k].checked = true;
            else lostEnded(k);
            break;
          }
      }
      for (int i = 0; i < names.size(); ++i)
        if (r.value(4 + int(asked.size()) + i).toInt() == 1) held_.insert(names[i]);
      if (!names.isEmpty()) namesTried_ = true;
      next();
    });
    return;
  }
  if (!autocommit_) {
    // A release commits as it runs, whatever the server's default or its init_connect say: only a
    // server whose sessions start otherwise costs this round trip. One it refuses leaves the link
    // to be opened again at a later tick.
    query(QStringLiteral("SET autocommit = 1"), [this](const DbRows&) {
      if (!errorCode_.isEmpty()) return closeHandle();
      autocommit_ = true;
      next();
    });
    return;
  }
  for (const Lost& l : std::as_const(lost_)) {
    if (l.checked) continue;
    const qint64 id = l.id;
    query(QStringLiteral("SELECT IS_USED_LOCK('%1')").arg(l.sessionLock), [this, id](const DbRows& rows) {
      const QVariant holder = rows.value(0).value(0);
      for (qsizetype k = 0; k < lost_.size(); ++k)
        if (lost_[k].id == id && !lost_[k].checked) {
          if (!holder.isNull() && holder.toLongLong() == id) lost_[k].checked = true;
          else lostEnded(k);
          break;
        }
      next();
    });
    return;
  }
  if (!lost_.isEmpty()) {
    // Its number still names it (it holds its own lock): ended, so that what it holds goes. It
    // stays to be asked about again when the link fails before the server answers.
    const qint64 id = lost_.first().id;
    const QString sessionLock = lost_.first().sessionLock;
    killed_ = true;
    query(QStringLiteral("KILL CONNECTION %1").arg(id), [this, id, sessionLock](const DbRows&) {
      namesTried_ = false;
      // The server ends a killed session a moment after it answers, and counts it among the
      // account's sessions until then: it is ended once its own lock is free, which the server
      // lets go after the count.
      query(DbEndedSessionLook(sessionLock), [this, id](const DbRows& rows) {
        for (qsizetype k = 0; k < lost_.size(); ++k)
          if (lost_[k].id == id) {
            if (rows.value(0).value(0).toInt() == 1) lostEnded(k);
            else lost_[k].checked = false;  // asked again, and ended again
            break;
          }
        next();
      });
    });
    return;
  }
  if (const QString key = duePending(); !key.isEmpty()) {
    runPending(key);
    return;
  }
  if (!namesTried_ && namesMissing()) {
    takeNames();
    return;
  }
  if (!questions_.isEmpty()) runQuestion();
}

void DbKeeper::withValues(const DbKeptStatement& statement, Finished finished) {
  // One round trip: the values go in the text as literals, as in every statement of the program.
  const QByteArray sql = DbStatementWithValues(mysql_, {LockWaitBound + statement.sql, statement.values});
  if (sql.isEmpty()) {
    // A value that has no literal: the server never sees it, and answers nothing.
    statementError_ = QStringLiteral("Μια τιμή της εντολής δεν μπορεί να σταλεί στον διακομιστή.");
    finished(CannotSend, {}, 0);
    return;
  }
  auto text = std::make_shared<QByteArray>(sql);
  auto rows = std::make_shared<DbRows>();
  const auto end = [this, rows, finished](unsigned code, qint64 changed) {
    statementError_ = code ? QString::fromUtf8(mysql_error(mysql_)) : QString();
    finished(code, *rows, changed);
  };
  begin({[this, text] { return mysql_real_query_start(&callResult_, mysql_, text->constData(), text->size()); },
         [this](int ready) { return mysql_real_query_cont(&callResult_, mysql_, ready); },
         [this, rows, end] {
           if (aborting_) return;
           if (callResult_ != 0) return end(mysql_errno(mysql_), 0);
           if (mysql_field_count(mysql_) == 0) return end(0, qint64(mysql_affected_rows(mysql_)));
           begin({[this] { return mysql_store_result_start(&result_, mysql_); },
                  [this](int ready) { return mysql_store_result_cont(&result_, mysql_, ready); },
                  [this, rows, end] {
                    if (aborting_) return;
                    if (!result_) return end(mysql_errno(mysql_) ? mysql_errno(mysql_) : 2013u, 0);
                    const unsigned columns = mysql_num_fields(result_);
                    while (MYSQL_ROW row = mysql_fetch_row(result_)) {
                      const unsigned long* lengths = mysql_fetch_lengths(result_);
                      QList<QVariant> r;
                      for (unsigned i = 0; i < columns; ++i)
                        r << (row[i] ? QVariant(QString::fromUtf8(row[i], qsizetype(lengths[i]))) : QVariant());
                      *rows << r;
                    }
                    mysql_free_result(result_);
                    result_ = nullptr;
                    end(0, 0);
                  }});
         }});
}

bool DbKeeper::statementEnded(unsigned code) {
  errorCode_ = code ? QString::number(code) : QString();
  if (code && LinkGone(code)) {
    drop();
    return false;
  }
  // A reply, whatever it says: the server is there.
  heard();
  unansweredSince_.invalidate();
  return true;
}

void DbKeeper::runPending(const QString& key) {
  const int generation = pending_[key].generation;
  // It leaves the queue once it has run; a lost link keeps it for the next session, an error
  // the server answered with keeps it for a later try.
  withValues(pending_[key].statement, [this, key, generation](unsigned code, const DbRows&, qint64) {
    if (!statementEnded(code)) {
      // What the server said before is no longer what is so.
      if (const auto it = pending_.find(key); it != pending_.end()) {
        it->code.clear();
        it->error.clear();
      }
      return;
    }
    settled(key, generation, code, statementError_);
    next();
  });
}

void DbKeeper::runQuestion() {
  const Question question = questions_.takeFirst();
  withValues(question.statement, [this, answer = question.answer](unsigned code, const DbRows& rows, qint64 changed) {
    statementEnded(code);
    answer(code == 0, rows, changed);
    next();
  });
}

void DbKeeper::takeNames() {
  namesTried_ = true;
  // Just after a session that held them was ended, the server is given a moment to let them go.
  const int wait = killed_ ? 1 : 0;
  killed_ = false;
  QStringList names;
  QString sql = QStringLiteral("SELECT ");
  for (const QString& name : std::as_const(names_)) {
    if (held_.contains(name)) continue;
    if (!names.isEmpty()) sql += QStringLiteral(", ");
    sql += QStringLiteral("GET_LOCK('%1', %2)").arg(name).arg(wait);
    names << name;
  }
  if (names.isEmpty()) return;
  query(sql, [this, names](const DbRows& rows) {
    const QList<QVariant> r = rows.value(0);
    for (int i = 0; i < names.size(); ++i)
      if (r.value(i).toInt() == 1) held_.insert(names[i]);
    next();
  });
}

void DbKeeper::ping() {
  // What came while the ping was on its way (a window's release) goes at once, not at a later
  // tick: a program that ends meanwhile gives it only its last second.
  begin({[this] { return mysql_ping_start(&callResult_, mysql_); },
         [this](int ready) { return mysql_ping_cont(&callResult_, mysql_, ready); },
         [this] {
           if (answered()) next();
         }});
}

// ---- when ----------------------------------------------------------------------------------

void DbKeeper::tick() {
  if (call_) return;  // the link tells when it is ready
  newRound();
  if (mysql_ && DbLinkLooksClosed(mysql_)) drop();
  if (!mysql_) {
    openLink();
    return;
  }
  if (workDue()) {
    next();
    return;
  }
  if (!lastSent_.isValid() || lastSent_.elapsed() >= pingAfterMs()) ping();
}

bool DbKeeper::finishNow(const QDeadlineTimer& deadline, const std::function<bool()>& enough) {
  driveInPlace(deadline, enough);
  if (call_ || (enough && enough())) return false;
  newRound();
  if (mysql_ && DbLinkLooksClosed(mysql_)) drop();
  inPlace_ = true;
  if (!mysql_) openLink();
  else next();
  inPlace_ = false;
  driveInPlace(deadline, enough);
  return !call_ && mysql_ && sessionKnown_;
}

void DbKeeper::settleUntil(const QDeadlineTimer& deadline) {
  if (pendingOrder_.isEmpty() && lost_.isEmpty()) return;
  retryNow();
  if (!onEventLoop_) {
    finishNow();
    return;
  }
  if (!call_) {
    newRound();
    inPlace_ = true;
    if (mysql_ && DbLinkLooksClosed(mysql_)) drop();
    if (!mysql_) openLink();
    else next();
    inPlace_ = false;
  }
  driveInPlace(deadline, [this] { return pendingOrder_.isEmpty() && lost_.isEmpty(); });
}

void DbKeeper::tendNow() {
  if (!call_ && mysql_ && !DbLinkLooksClosed(mysql_) && !workDue()) {
    if (lastSent_.isValid() && lastSent_.elapsed() < pingAfterMs()) return;
    inPlace_ = true;
    ping();
    driveInPlace();
    inPlace_ = false;
    return;
  }
  finishNow();
}
