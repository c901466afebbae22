#include "platform/db/DbConnection.h"

#include "platform/core/Clock.h"
#include "platform/db/DbKeeper.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSocketNotifier>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QVariant>

#include <mysql.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
QAtomicInt connectionCounter;
// Raised by every schema upgrade in this program: facts learnt before it are asked again.
QAtomicInt schemaGeneration;

// How often the session keeper looks (a look sends nothing unless something is due).
constexpr int KeeperTickMs = 500;
// How long the server may leave the keeper without an answer before the keeper says so (a
// restart takes less).
constexpr int OutOfReachNoticeMs = 15000;
// How long a closing connection gives the statements left with its keeper: the program's thread
// waits no longer than about a second but for an outcome the user waits for.
constexpr int ClosingSettleMs = 1000;
// How long a statement left with the keeper may wait before the person is told (its notice).
constexpr qint64 UnsettledNoticeMs = 60000;
// A statement of the keeper's run on the user's link instead (its session refused): the server's
// own waits for it end within a second, as nobody waits for it.
const QString OwnLinkBound =
    QStringLiteral("SET STATEMENT max_statement_time = 1, innodb_lock_wait_timeout = 1, lock_wait_timeout = 1 FOR ");
const QString OutOfReach = QStringLiteral(
    "Ο διακομιστής της βάσης δεδομένων δεν απαντά και η σύνδεση δεν αποκαθίσταται. Ο σταθμός συνεχίζει να "
    "προσπαθεί.");

const QString NoConnection = QStringLiteral("Δεν υπάρχει σύνδεση με τη βάση δεδομένων.");

QString noAnswer(int seconds) {
  return QStringLiteral(
             "Ο διακομιστής της βάσης δεδομένων δεν απαντά (καμία απάντηση σε %1 δευτερόλεπτα). "
             "Η εντολή διακόπηκε.")
      .arg(seconds);
}
const QString ChangeInDoubt = QStringLiteral(
    "Η σύνδεση με τη βάση δεδομένων χάθηκε πριν έρθει η απάντηση του διακομιστή, οπότε δεν είναι "
    "γνωστό αν η αλλαγή έγινε. Ελέγξτε την πριν τη δοκιμάσετε ξανά.");
const QString ChangeInDoubtTail =
    QStringLiteral("Δεν είναι γνωστό αν η αλλαγή έγινε· ελέγξτε την πριν τη δοκιμάσετε ξανά.");
const QString TransactionLost = QStringLiteral(
    "Η σύνδεση με τη βάση δεδομένων χάθηκε στη μέση της εργασίας. Καμία αλλαγή της δεν "
    "αποθηκεύτηκε.");
const QString SessionLost = QStringLiteral(
    "Η σύνδεση με τη βάση δεδομένων χάθηκε και μαζί της το κλείδωμα του διακομιστή. Η εργασία "
    "διακόπηκε· δοκιμάστε ξανά.");
// How long a mark is kept after its COMMIT (by the server's clock): the sweep takes older ones.
const QString MarksKept = QStringLiteral("INTERVAL 1 DAY");
const QString ChangeUnknowable = QStringLiteral(
    "Δεν μπορεί πια να βρεθεί αν έγινε η προηγούμενη αποθήκευση, για την οποία δεν ήταν γνωστό αν έγινε: "
    "πέρασε πολύς χρόνος από τότε. Δεν αποθηκεύτηκε τίποτα ξανά· ελέγξτε αν υπάρχει, και αν όχι, "
    "αποθηκεύστε την ξανά.");
const QString CommitUnknown = QStringLiteral(
    "Η σύνδεση με τη βάση δεδομένων χάθηκε κατά την αποθήκευση και δεν είναι γνωστό αν η αλλαγή "
    "αποθηκεύτηκε. Ελέγξτε την πριν τη δοκιμάσετε ξανά.");

const QString LockConflict = QStringLiteral(
    "Άλλος σταθμός εργασίας άλλαζε την ίδια στιγμή τα ίδια στοιχεία και η εργασία δεν ολοκληρώθηκε. "
    "Δοκιμάστε ξανά.");

const QString DeskSessions = QStringLiteral(
    "Κάθε σταθμός εργασίας κρατά τρεις συνδέσεις: των εντολών του, αυτή που κρατά τα κλειδώματα και "
    "αυτή που διαβάζει τις λίστες του.");

// Why a connection could not be made, in the user's words, by the server's or the client
// library's error number.
QString ConnectFailureCause(const DbSettings& s, int code) {
  const QString server = s.server.trimmed().isEmpty() ? s.socket : s.server;
  QString cause;
  switch (code) {
    case 1045:  // access denied: no such user, or the wrong password
      cause = QStringLiteral("Λάθος όνομα χρήστη ή κωδικός πρόσβασης: ο διακομιστής %1 δεν δέχτηκε τον χρήστη «%2».")
                  .arg(server, s.user);
      break;
    case 1044:  // access denied to the database: an account without rights there sees no more
      cause = QStringLiteral(
                  "Ο χρήστης «%1» δεν έχει πρόσβαση στη βάση δεδομένων «%2» του διακομιστή %3: η βάση δεν "
                  "υπάρχει ή δεν του επιτρέπεται.")
                  .arg(s.user, s.database, server);
      break;
    case 1049:  // unknown database
      cause = QStringLiteral("Η βάση δεδομένων «%1» δεν υπάρχει στον διακομιστή %2.").arg(s.database, server);
      break;
    case 1040:  // the server's limit of connections (max_connections)
      cause = (QStringLiteral("Ο διακομιστής %1 δεν δέχεται άλλες συνδέσεις: έφτασε το όριο συνδέσεών του. ") +
               DeskSessions)
                  .arg(server);
      break;
    case 1203:  // the limit of one account's connections (max_user_connections)
    case 1226:  // a limit of the account itself (MAX_USER_CONNECTIONS, or one per hour)
      cause = (QStringLiteral("Ο διακομιστής %1 δεν δέχεται άλλες συνδέσεις του χρήστη «%2»: έφτασε το όριο που "
                              "έχει ο χρήστης. ") +
               DeskSessions)
                  .arg(server, s.user);
      break;
    case 2002:  // no local socket, or no answer at connecting
    case 2003:  // no server at that address and port
    case 2006:  // the link closed at once
    case 2013:  // lost while the server should have greeted
      cause = QStringLiteral(
                  "Ο διακομιστής %1 (θύρα %2) δεν απαντά: δεν λειτουργεί, ή η διεύθυνση ή η θύρα δεν είναι "
                  "σωστή, ή το δίκτυο δεν αφήνει τη σύνδεση.")
                  .arg(server)
                  .arg(s.port);
      break;
    case 2005:  // unknown host
      cause = QStringLiteral(
                  "Ο διακομιστής «%1» δεν βρέθηκε στο δίκτυο: το όνομα του υπολογιστή είναι άγνωστο. Ελέγξτε "
                  "το όνομα του διακομιστή στο προφίλ σύνδεσης.")
                  .arg(server);
      break;
    default:
      cause = QStringLiteral("Δεν έγινε σύνδεση με τη βάση δεδομένων «%1» στον διακομιστή %2.").arg(s.database, server);
  }
  return cause;
}
// The server's own text (detail) goes on a line of its own.
QString WithDetail(const QString& text, const QString& detail) {
  return text + QStringLiteral("\nΛεπτομέρειες: ") + detail;
}
QString ConnectFailureText(const DbSettings& s, const QSqlError& e) {
  return WithDetail(ConnectFailureCause(s, e.nativeErrorCode().toInt()),
                    e.databaseText().trimmed().isEmpty() ? e.text() : e.databaseText().trimmed());
}
// The keeper's session, which holds the desk's lock names, refused by the server.
QString KeeperRefusedText(const DbSettings& s, const QString& code, bool goesOn, const QString& reason) {
  return WithDetail(QStringLiteral("Ο σταθμός δεν απέκτησε τη δεύτερη σύνδεσή του με τη βάση δεδομένων, αυτή που "
                                   "κρατά τα κλειδώματα των εγγραφών. ") +
                        ConnectFailureCause(s, code.toInt()) +
                        (goesOn ? QStringLiteral(" Ο σταθμός συνεχίζει να προσπαθεί.") : QString()),
                    reason);
}

// Where the session's timestamp should stand as the program's clock stands: the pinned clock's
// second, or the server's own time (second 0).
struct TClockStand {
  int setting;
  qint64 second;
};
TClockStand ClockStand() {
  const int setting = ClockSetting();  // first: a pin that changes meanwhile is seen next time
  return {setting, ClockIsPinned() ? Now().toSecsSinceEpoch() : 0};
}
QString ClockStatement(const TClockStand& stand) {
  return stand.second != 0 ? QStringLiteral("SET timestamp = %1").arg(stand.second) : DbClockOfANewSession;
}

// The server's named lock that a session holds for its whole life, so that a reconnect can tell
// whether a connection number still belongs to its own lost session.
QString NewSessionLockName() { return QStringLiteral("lumarin_session_") + QUuid::createUuid().toString(QUuid::Id128); }

QString ConnectOptions(const DbSettings& settings) {
  QString options = QStringLiteral(
                        "MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;"
                        "MYSQL_OPT_WRITE_TIMEOUT=%3")
                        .arg(qMax(1, settings.connectTimeout))
                        .arg(qMax(1, settings.readTimeout))
                        .arg(qMax(1, settings.writeTimeout));
  // The client library takes the socket for the host "localhost" only.
  if (!settings.socket.isEmpty()) options += QStringLiteral(";UNIX_SOCKET=") + settings.socket;
  return options;
}

QString SessionSetup(const DbSettings& settings) {
  // A known mode whatever the server's default: strict for bad values, but zero dates allowed
  // (some statements store a plain 0 as "no date", read back as day zero), which MySQL's own
  // default (NO_ZERO_DATE, NO_ZERO_IN_DATE) would refuse. A statement that waits for another
  // session's row or table lock is answered by the server (1205, "held by another desk's work")
  // before the client gives up on the link and calls it a server that does not answer; a change
  // that meets one is tried up to three times in all (RunInTransaction), and all its waits
  // together stay within one timeout of the link.
  const int lockWait = qMax(1, (qMin(settings.readTimeout, settings.writeTimeout) - 5) / 3);
  // Every statement outside a transaction commits by itself, whatever the server's default or its
  // init_connect say: a lock row's release, a list read again (a session left in one transaction
  // would read one old snapshot for ever, and hold what it read against other sessions).
  // One statement: on a link whose replies come late, each one costs their delay.
  return QStringLiteral(
             "SET NAMES utf8mb4, SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,"
             "NO_ENGINE_SUBSTITUTION', innodb_lock_wait_timeout = %1, lock_wait_timeout = %1, autocommit = 1")
      .arg(lockWait);
}

MYSQL* clientHandle(const QSqlDatabase& db) { return db.isValid() ? DbClientHandle(db.driver()) : nullptr; }
}  // namespace

MYSQL* DbClientHandle(const QSqlDriver* driver) {
  if (!driver) return nullptr;
  const QVariant v = driver->handle();
  // Qt names the type after the client library's struct.
  if (!v.isValid() || (qstrcmp(v.typeName(), "st_mysql*") != 0 && qstrcmp(v.typeName(), "MYSQL*") != 0)) return nullptr;
  return *static_cast<MYSQL* const*>(v.constData());
}

// A statement the server refused. A deadlock or a lock wait that ran out is no fault of the
// statement: the user reads what to do in Greek, and the code stays for the callers that run
// the work again.
DbError DbServerError(const QSqlError& e) {
  const QString code = e.nativeErrorCode();
  if (code == QLatin1String("1213") || code == QLatin1String("1205")) return DbError(LockConflict, code);
  // The refusals a working server gives any statement, whatever it does: said in Greek, with the
  // server's own text on a line of its own.
  static const QHash<QString, QString> causes = {
      {QStringLiteral("1290"), QStringLiteral("Ο διακομιστής της βάσης δεδομένων δέχεται αυτή τη στιγμή μόνο "
                                              "αναγνώσεις (λειτουργεί μόνο για ανάγνωση).")},
      {QStringLiteral("1317"), QStringLiteral("Η εντολή διακόπηκε στον διακομιστή της βάσης δεδομένων.")},
      {QStringLiteral("1969"), QStringLiteral("Η εντολή ξεπέρασε τον χρόνο που δίνει ο διακομιστής της βάσης "
                                              "δεδομένων σε μία εντολή και διακόπηκε.")},
      {QStringLiteral("1114"), QStringLiteral("Ένας πίνακας της βάσης δεδομένων γέμισε: ο διακομιστής δεν έχει "
                                              "χώρο για τα στοιχεία.")},
      {QStringLiteral("1021"), QStringLiteral("Ο δίσκος του διακομιστή της βάσης δεδομένων γέμισε.")},
  };
  const auto cause = causes.constFind(code);
  if (cause == causes.constEnd()) return DbError(e.text(), code);
  const QString detail = e.databaseText().trimmed();
  return DbError(*cause + QStringLiteral("\nΛεπτομέρειες: ") + (detail.isEmpty() ? e.text() : detail), code);
}

void DbConnection::readElsewhere(const QList<DbQuietStatement>& statements, QObject* requester,
                                 DbQuietReader::Done done) {
  if (link_ == Link::Closed) {
    QMetaObject::invokeMethod(
        requester, [done = std::move(done)] { done({}, DbError(NoConnection, {}, true)); }, Qt::QueuedConnection);
    return;
  }
  if (!reader_) reader_ = std::make_unique<DbQuietReader>(settings_);
  reader_->read(statements, ClockStatement(ClockStand()), requester, std::move(done));
}

void DbConnection::awaitReader(const QDeadlineTimer& deadline) {
  if (!reader_) return;
  reader_->deliver(deadline, waits_);
  const DbWaitClock waiting(waits_);
  // A link the reader gave up meanwhile (one the server closed overnight looks the same): the
  // keeper starts on its session now rather than at its next tick, as the reader waits for that.
  handOnReaderLeft();
}

void DbConnection::handOnReaderLeft() {
  if (!reader_) return;
  // The sessions of the links the reader gave up may live on at the server: a desk holds no more
  // sessions than its three, and the reader opens its next link once each is ended, however long
  // the keeper takes. A keeper that cannot reach the server ends none meanwhile: the reader then
  // tries its own link, and says what it meets.
  for (const auto& [session, sessionLock] : reader_->takeLeft())
    keeper().endLostSession(session, sessionLock, [this, id = session](bool) {
      if (reader_) reader_->ended(id);
    });
}

void DbConnection::endKeepersLostSession(bool waitedFor) {
  const std::optional<DbKeeper::Session> own = keeper_ ? keeper_->endingOwn() : std::nullopt;
  if (!own) return;
  // This link, its session a place of the desk's three, ends the keeper's lost one before the
  // keeper opens another: in place when the person's action waits for the keeper (waitedFor), else
  // without holding the thread, on a link however slow. While this link is lost too nothing of the
  // desk reaches the server: the keeper's next session ends it (a desk at its account's limit is
  // refused then, and says so).
  if (link_ == Link::Open && !look_ && linkLooksDead()) linkLost();
  if (link_ != Link::Open) {
    keeper_->ownEnded(false);
    return;
  }
  if (!waitedFor) {
    endKeepersLostSessionQuietly(own->id, own->sessionLock);
    return;
  }
  if (look_) driveOwnLook(QDeadlineTimer(QDeadlineTimer::Forever));
  if (link_ != Link::Open) {
    keeper_->ownEnded(false);
    return;
  }
  QElapsedTimer waited;
  waited.start();
  QSqlQuery q(handle());
  bool done = q.exec(QStringLiteral("SELECT IS_USED_LOCK('%1')").arg(own->sessionLock)) && q.next();
  if (done && q.value(0).toLongLong() == own->id)
    done = q.exec(QStringLiteral("KILL CONNECTION %1").arg(own->id)) && q.exec(DbEndedSessionLook(own->sessionLock)) &&
           q.next() && q.value(0).toInt() == 1;
  const QSqlError e = q.lastError();
  q = QSqlQuery();
  if (!done && isConnectionLostCode(e.nativeErrorCode())) {
    linkLost();
    // A server that answered nothing for a whole timeout is not asked again in the same action.
    if (waited.elapsed() >= readTimeoutMs() - 200) noAnswerThisTurn();
  } else {
    lastAnswer_.start();
  }
  keeper_->ownEnded(done);
}

// A ping, or a statement of one row, on the user's own link, through the client library's
// non-blocking calls, so that nobody waits for its reply: it is read whenever it comes, at the
// keeper's ticks and, on the program's thread, as soon as it comes.
struct DbConnection::OwnLook {
  ~OwnLook() {
    if (heard) {
      heard->setEnabled(false);
      // Maybe from inside its own signal.
      heard.release()->deleteLater();
    }
  }
  MYSQL* mysql = nullptr;
  int waits = 0;  // what the call waits for (MYSQL_WAIT_*); 0 once it has ended
  int result = 0;
  QDeadlineTimer waitEnds;  // when the library's own timeout of that wait runs out
  QByteArray sql;           // empty: a ping
  bool storing = false;     // the statement ran; its rows are being read
  MYSQL_RES* rows = nullptr;
  OwnAnswer then;
  std::unique_ptr<QSocketNotifier> heard;
};

void DbConnection::endKeepersLostSessionQuietly(qint64 id, const QString& sessionLock) {
  // Nobody waits for it: its statements go out on this link without holding the thread, and each
  // reply counts whenever it comes, within the link's own timeouts. One under way is read first.
  if (look_ || inTransaction_ || sessionSections_ > 0) return;
  // Whatever the keeper meanwhile became, only the session asked about is told.
  const auto tell = [this, id](bool ended) {
    const std::optional<DbKeeper::Session> still = keeper_ ? keeper_->endingOwn() : std::nullopt;
    if (still && still->id == id) keeper_->ownEnded(ended);
  };
  // A session the server has just ended (its close of the keeper's link is what was heard) lets
  // its lock go a moment after: the look waits that moment at the server rather than a KILL and
  // a look more over the link. Its lock free, it no longer lives (its number may name another
  // session now); still held, only that session holds it (the name is its own).
  startOwnLook(QStringLiteral("SELECT GET_LOCK('%1', 0.2) AND RELEASE_LOCK('%1')").arg(sessionLock).toUtf8(),
               [this, id, sessionLock, tell](std::optional<QString> freed, unsigned, const QString&) {
                 if (!freed || (*freed != u'0' && *freed != u'1')) return tell(false);
                 if (*freed == u'1') return tell(true);
                 startOwnLook(QStringLiteral("KILL CONNECTION %1").arg(id).toUtf8(),
                              [this, sessionLock, tell](std::optional<QString> killed, unsigned, const QString&) {
                                if (!killed) return tell(false);
                                startOwnLook(DbEndedSessionLook(sessionLock).toUtf8(),
                                             [tell](std::optional<QString> gone, unsigned, const QString&) {
                                               tell(gone && gone->toInt() == 1);
                                             });
                              });
               });
}

void DbConnection::startOwnLook(const QByteArray& sql, OwnAnswer then) {
  MYSQL* mysql = link_ == Link::Open ? clientHandle(handle()) : nullptr;
  if (!mysql) {
    if (then) then(std::nullopt, 0, {});
    return;
  }
  // Set on the link that is open: the library's blocking calls, Qt's, stay as they were.
  mysql_options(mysql, MYSQL_OPT_NONBLOCK, nullptr);
  look_ = std::make_unique<OwnLook>();
  look_->mysql = mysql;
  look_->sql = sql;
  look_->then = std::move(then);
  if (!ownUnanswered_.isValid()) ownUnanswered_.start();
  look_->waits = sql.isEmpty() ? mysql_ping_start(&look_->result, mysql)
                               : mysql_real_query_start(&look_->result, mysql, sql.constData(), sql.size());
  continueOwnLook();
}

DbConnection::DbConnection(const QString& connectionName)
    : name_(connectionName),
      qtName_(QStringLiteral("%1#%2").arg(connectionName).arg(connectionCounter.fetchAndAddRelaxed(1))),
      linkName_(qtName_) {
  QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), linkName_);
}

DbConnection::~DbConnection() {
  close();
  QSqlDatabase::removeDatabase(linkName_);
}

QSqlDatabase DbConnection::handle() const { return QSqlDatabase::database(linkName_, false); }

// A link of her statements opened on a thread of its own, as Qt's driver only blocks: a Qt
// connection of its own name, handed to the program's thread once it is open (its session set up
// as every one of hers is), or let go there when nobody takes it any more.
struct DbConnection::Spare {
  std::mutex mutex;
  std::condition_variable through;
  bool ended = false;      // the thread is through: the link is handed over, or could not be opened
  bool abandoned = false;  // nobody takes it: the thread lets it go
  QString name;            // its Qt connection
  QString sessionLock;
  TClockStand stand{0, 0};
  std::optional<DbError> failure;
  qint64 connectMs = 0;
};

namespace {
// Opens the spare's link, on a thread of its own.
void OpenSpare(const std::shared_ptr<DbConnection::Spare>& spare, const DbSettings& settings, QThread* home,
               QObject* mailbox, const std::function<void()>& ready) {
  QElapsedTimer connecting;
  connecting.start();
  std::optional<DbError> failure;
  QString sessionLock;
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), spare->name);
  try {
    sessionLock = DbConnection::openHandle(db, settings);
    if (spare->stand.second != 0) QSqlQuery(db).exec(ClockStatement(spare->stand));
  } catch (const DbError& e) {
    failure = e;
  }
  std::lock_guard lock(spare->mutex);
  const bool keep = !failure && !spare->abandoned;
  // From here the program's thread uses it; else it goes here.
  if (keep) db.driver()->moveToThread(home);
  else db.close();
  db = QSqlDatabase();
  if (!keep) QSqlDatabase::removeDatabase(spare->name);
  if (spare->abandoned) return;
  spare->connectMs = connecting.elapsed();
  spare->sessionLock = sessionLock;
  spare->failure = std::move(failure);
  spare->ended = true;
  spare->through.notify_all();
  // The mailbox lives while the spare is not abandoned.
  QMetaObject::invokeMethod(mailbox, ready, Qt::QueuedConnection);
}

// Closes a link handed over that nobody takes, and its Qt connection.
void LetGo(const QString& name) {
  {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}
}  // namespace

QString DbConnection::openHandle(QSqlDatabase& db, const DbSettings& settings, bool readOnly) {
  db.close();
  db.setHostName(settings.socket.isEmpty() ? settings.server : QStringLiteral("localhost"));
  db.setDatabaseName(settings.database);
  db.setUserName(settings.user);
  db.setPassword(settings.password);
  db.setPort(settings.port);
  db.setConnectOptions(ConnectOptions(settings));
  if (!db.open()) {
    const QSqlError e = db.lastError();
    throw DbError(ConnectFailureText(settings, e), e.nativeErrorCode(), true);
  }
  // Held until the session ends (the name is new for every session; nothing releases all locks),
  // taken in the set-up's one statement: on a link whose replies come late, each costs their delay.
  const QString sessionLock = NewSessionLockName();
  QSqlQuery q(db);
  q.exec(SessionSetup(settings) + (readOnly ? QStringLiteral(", tx_read_only = 1") : QString()) +
         QStringLiteral(", @lumarin_session = GET_LOCK('%1', 0)").arg(sessionLock));
  return sessionLock;
}

int DbConnection::socketOf(const QSqlDatabase& db) {
  MYSQL* mysql = clientHandle(db);
  return mysql ? int(mysql_get_socket(mysql)) : -1;
}

qint64 DbConnection::sessionOf(const QSqlDatabase& db) {
  MYSQL* mysql = clientHandle(db);
  return mysql ? qint64(mysql_thread_id(mysql)) : 0;
}

bool DbConnection::linkLooksClosed(const QSqlDatabase& db) { return DbLinkLooksClosed(clientHandle(db)); }

void DbConnection::connectHandle() {
  QSqlDatabase db = handle();
  sessionLock_ = openHandle(db, settings_);
  QSqlQuery q(db);
  const TClockStand stand = ClockStand();
  clockSetting_ = stand.setting;
  clockSecond_ = stand.second;
  if (stand.second != 0) q.exec(ClockStatement(stand));
  marksAvailable_ = true;
}

bool DbConnection::followClock(QSqlError& lost) {
  const TClockStand stand = ClockStand();
  if (stand.setting == clockSetting_ && stand.second == clockSecond_) return true;
  QSqlQuery q(handle());
  if (q.exec(ClockStatement(stand))) {
    clockSetting_ = stand.setting;
    clockSecond_ = stand.second;
    return true;
  }
  // A refusal is no reason to fail the caller's statement; a lost link is.
  if (!isConnectionLostCode(q.lastError().nativeErrorCode())) return true;
  lost = q.lastError();
  return false;
}

void DbConnection::open(const DbSettings& settings) {
  const DbWaitClock waiting(waits_);
  settings_ = settings;
  if (!handle().isValid()) throw DbError(QStringLiteral("Ο οδηγός MySQL της Qt δεν είναι εγκατεστημένος."));
  inTransaction_ = transactionLost_ = false;
  sessionLost_ = sectionBound_ = false;
  serverThread_ = 0;
  lostSessionLock_.clear();
  abandonSpare();
  keeper_.reset();
  reader_.reset();
  abortOwnLook();
  ownUnanswered_.invalidate();
  // A failed open of a connection that was in use leaves it to be tried again by the next
  // statement; a first open that fails leaves no connection.
  const Link before = link_;
  link_ = before == Link::Closed ? Link::Closed : Link::Lost;
  handle().close();
  // Without a server the client library would quietly try a local socket instead: only a
  // socket named on purpose is used.
  if ((settings.server.trimmed().isEmpty() && settings.socket.isEmpty()) || settings.database.trimmed().isEmpty())
    throw DbError(QStringLiteral("Δεν έχει οριστεί διακομιστής ή βάση δεδομένων στο προφίλ σύνδεσης."));
  try {
    connectHandle();
  } catch (const DbError& e) {
    throw DbError(e.text(), e.nativeCode());
  }
  link_ = Link::Open;
  startKeeper();
}

void DbConnection::startKeeper() {
  // Only on the program's thread, whose event loop runs the timer and hears the keeper's link;
  // elsewhere the keeper works before the connection's statements (ensureLink).
  if (ticks_ || !QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
    return;
  ticks_ = std::make_unique<QTimer>();
  ticks_->setInterval(KeeperTickMs);
  QObject::connect(ticks_.get(), &QTimer::timeout, [this] { keepSession(); });
  ticks_->start();
}

DbKeeper& DbConnection::keeper() {
  // Heard through the event loop only when made on the thread whose loop runs the ticks.
  if (!keeper_) {
    keeper_ = std::make_unique<DbKeeper>(settings_, ticks_ && QThread::currentThread() == ticks_->thread());
    // Its lost session is ended from this link as soon as the keeper lets its link go, not at the
    // next tick (on the event loop: the keeper tells it from inside its own work).
    if (ticks_)
      keeper_->onLinkLost([this] { QTimer::singleShot(0, ticks_.get(), [this] { endKeepersLostSession(false); }); });
  }
  return *keeper_;
}

bool DbConnection::finishKeeperNow() {
  const QDeadlineTimer deadline(readTimeoutMs());
  for (;;) {
    // A keeper session lost on the way is ended from this link before the keeper opens another.
    if (!silentTurn_) endKeepersLostSession(true);
    if (silentTurn_) throw DbError(noAnswer(qMax(1, settings_.readTimeout)), {}, true);
    const bool linked = keeper_->finishNow(deadline);
    // Nothing has come back for a whole timeout of the link: the person is told so now, and the
    // rest of her action waits no more.
    if (!linked && keeper_->unansweredMs() >= readTimeoutMs() - 200) {
      noAnswerThisTurn();
      throw DbError(noAnswer(qMax(1, settings_.readTimeout)), keeper_->errorCode(), true);
    }
    if (linked || !keeper_->endingOwn() || deadline.hasExpired()) return linked;
  }
}

void DbConnection::noAnswerThisTurn() {
  // Until the event loop runs again: the person is told then, and her next action tries anew.
  if (silentTurn_ || !ticks_) return;
  silentTurn_ = true;
  QTimer::singleShot(0, ticks_.get(), [this] { silentTurn_ = false; });
}

void DbConnection::keepSession() {
  const DbWaitClock waiting(waits_);
  if (link_ == Link::Closed) return;
  // A look on the user's link that nobody reads any more is read here, without waiting.
  if (look_) driveOwnLook(QDeadlineTimer(0));
  // The sessions of the links the reader gave up may live on at the server: handed on to be ended,
  // so that the reader opens its next link before a window needs it.
  handOnReaderLeft();
  comeBack();
  if (!keeper_ || !keeper_->onEventLoop()) return;
  keeper_->tick();
  endKeepersLostSession(false);
  // A server that refuses the keeper's session answers: it is told what it said, once until the
  // keeper has a session again.
  if (keeper_->refusal().isEmpty()) refusalSaid_ = false;
  else if (!refusalSaid_ && tell(KeeperRefusedText(settings_, keeper_->errorCode(), true, keeper_->refusal())))
    refusalSaid_ = true;
  settleOnOwnLink(QDeadlineTimer(0));
  // What could not be done for a minute is told, each once.
  for (const DbKeeper::Unsettled& u : keeper_->unsettled(UnsettledNoticeMs)) {
    if (!tell(u.reason.isEmpty() ? u.notice : WithDetail(u.notice, u.reason))) break;
    keeper_->told(u.key);
  }
  // The server does not answer only while neither link has heard from it: a statement of the
  // user's answered meanwhile (a long save on a slow link) is an answer too.
  qint64 unanswered = keeper_->unansweredMs();
  if (lastAnswer_.isValid()) unanswered = qMin(unanswered, lastAnswer_.elapsed());
  if (unanswered == 0) {
    outOfReachSaid_ = false;
    return;
  }
  if (!outOfReachSaid_ && unanswered >= OutOfReachNoticeMs && tell(OutOfReach)) outOfReachSaid_ = true;
}

bool DbConnection::tell(const QString& notice) {
  if (outOfReachShown_ || !outOfReach_) return false;
  outOfReachShown_ = true;
  // The handler may show a box whose event loop stands until it is answered. It is called after
  // this tick, as an event of its own: a timer never fires while its own tick runs, so a box shown
  // from inside it would stop the keeper for as long as it stands. The keeper goes on meanwhile;
  // only no second notice is given while this one stands.
  QTimer::singleShot(0, ticks_.get(), [this, notice] {
    if (outOfReach_) outOfReach_(notice);
    outOfReachShown_ = false;
  });
  return true;
}

DbError DbConnection::keeperFailure() const {
  if (keeper_ && !keeper_->refusal().isEmpty())
    return DbError(KeeperRefusedText(settings_, keeper_->errorCode(), false, keeper_->refusal()), keeper_->errorCode(),
                   true);
  return DbError(NoConnection, keeper_ ? keeper_->errorCode() : QString(), true);
}

void DbConnection::settleWhenLinked(const QString& key, const QString& sql,
                                    const QList<std::pair<QString, QVariant>>& values, const QString& notice) {
  DbKeeper& k = keeper();
  k.settle(key, {sql, values}, notice);
  // Without an event loop nothing runs it later but this thread: it runs now, as a statement of
  // the user's would, and a link that fails leaves it for the next statement. Inside a
  // transaction it could wait for this very transaction's rows: the keeper runs it after.
  if (!k.onEventLoop() && !inTransaction_) k.finishNow();
  settleOnOwnLink(k.onEventLoop() ? QDeadlineTimer(0) : QDeadlineTimer(QDeadlineTimer::Forever));
}

void DbConnection::settlePending(const QStringList& keys) {
  const DbWaitClock waiting(waits_);
  // Inside a transaction the keeper's statement could wait for this very transaction's rows:
  // the keeper runs them after.
  if (!keeper_ || !keeper_->hasPending() || inTransaction_) return;
  keeper_->retryNow(keys);
  const bool linked = finishKeeperNow();
  settleOnOwnLink(QDeadlineTimer(QDeadlineTimer::Forever));
  if (!keeper_->hasPending(keys)) return;
  // The server answered it, and did not do it (another session's lock held it, the server
  // refused it): that is what is so while the keeper's link works.
  const auto [code, error] = keeper_->pendingRefusal(keys);
  if (linked && !code.isEmpty()) throw DbError(error, code);
  throw keeperFailure();
}

void DbConnection::settleOnOwnLink(const QDeadlineTimer& waitUntil) {
  // The link carries one thing at a time: what is under way on it is read first (each one that is
  // answered starts the next, ownLookEnded).
  while (keeper_ && keeper_->hasPending() && !keeper_->linked() && link_ == Link::Open && !inTransaction_ &&
         sessionSections_ == 0) {
    if (look_) {
      if (!driveOwnLook(waitUntil)) return;
      continue;
    }
    if (linkLooksDead()) {
      linkLost();
      return;
    }
    // Not the keeper's meanwhile, for as long as this link may take to answer it.
    const std::optional<DbKeeper::Elsewhere> taken = keeper_->takeDue(readTimeoutMs() + 1000);
    if (!taken) return;
    const QByteArray sql =
        DbStatementWithValues(clientHandle(handle()), {OwnLinkBound + taken->statement.sql, taken->statement.values});
    if (sql.isEmpty()) {
      keeper_->settledElsewhere(*taken, std::nullopt, {});
      return;
    }
    startOwnLook(sql, [this, taken = *taken](std::optional<QString> ran, unsigned code, const QString& error) {
      // A lost reply leaves it waiting: it does the same however often it runs.
      if (keeper_) keeper_->settledElsewhere(taken, ran ? std::optional<unsigned>(code) : std::nullopt, error);
    });
  }
}

bool DbConnection::hasPending() const { return keeper_ && keeper_->hasPending(); }

void DbConnection::runInBackground(const QString& sql, const QList<std::pair<QString, QVariant>>& values,
                                   std::function<void(bool, const QList<QList<QVariant>>&, qint64)> answer) {
  keeper().ask({sql, values}, std::move(answer));
}

bool DbConnection::driveOwnLook(const QDeadlineTimer& deadline) {
  while (look_) {
    const int fd = int(mysql_get_socket(look_->mysql));
    pollfd p{fd, 0, 0};
    if (look_->waits & MYSQL_WAIT_READ) p.events |= POLLIN;
    if (look_->waits & MYSQL_WAIT_WRITE) p.events |= POLLOUT;
    if (look_->waits & MYSQL_WAIT_EXCEPT) p.events |= POLLPRI;
    const bool ours = deadline.deadline() < look_->waitEnds.deadline();
    const int n = ::poll(&p, fd >= 0 ? 1 : 0, int((ours ? deadline : look_->waitEnds).remainingTime()));
    if (n < 0 && errno == EINTR) continue;
    int ready = 0;
    if (n <= 0) {
      if (ours) return false;  // the rest is read at a later call
      ready = MYSQL_WAIT_TIMEOUT;
    } else {
      if (p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) ready |= look_->waits & MYSQL_WAIT_READ;
      if (p.revents & (POLLOUT | POLLHUP | POLLERR | POLLNVAL)) ready |= look_->waits & MYSQL_WAIT_WRITE;
      if (p.revents & POLLPRI) ready |= MYSQL_WAIT_EXCEPT;
      if (!ready) ready = MYSQL_WAIT_TIMEOUT;
    }
    readOwnLook(ready);
  }
  return true;
}

int DbConnection::OwnLookCall(OwnLook& look, int ready) {
  if (look.sql.isEmpty()) return mysql_ping_cont(&look.result, look.mysql, ready);
  if (look.storing) return mysql_store_result_cont(&look.rows, look.mysql, ready);
  return mysql_real_query_cont(&look.result, look.mysql, ready);
}

void DbConnection::readOwnLook(int ready) {
  look_->waits = OwnLookCall(*look_, ready);
  continueOwnLook();
}

void DbConnection::continueOwnLook() {
  // A statement that ran has its rows read next.
  if (look_->waits == 0 && !look_->sql.isEmpty() && !look_->storing && look_->result == 0) {
    look_->storing = true;
    look_->waits = mysql_store_result_start(&look_->rows, look_->mysql);
  }
  if (look_->waits == 0) return ownLookEnded();
  // The library gives its own timeout with the wait; a wait without one still ends once a
  // statement of the user's would have given up.
  look_->waitEnds.setRemainingTime(
      (look_->waits & MYSQL_WAIT_TIMEOUT) ? qint64(mysql_get_timeout_value_ms(look_->mysql)) : readTimeoutMs());
  // On the program's thread the reply is read as it comes, not only at the next tick.
  const int fd = int(mysql_get_socket(look_->mysql));
  if (!look_->heard && ticks_ && fd >= 0 && QThread::currentThread() == ticks_->thread()) {
    look_->heard = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(look_->heard.get(), &QSocketNotifier::activated, ticks_.get(), [this] {
      if (look_) driveOwnLook(QDeadlineTimer(0));
    });
  }
  if (look_->heard) look_->heard->setEnabled(look_->waits & MYSQL_WAIT_READ);
}

void DbConnection::ownLookEnded() {
  const std::unique_ptr<OwnLook> look = std::move(look_);
  const unsigned error = mysql_errno(look->mysql);
  const bool ran = look->result == 0 && (!look->storing || look->rows || error == 0);
  std::optional<QString> value;
  if (look->rows) {
    if (MYSQL_ROW row = mysql_fetch_row(look->rows); row && mysql_num_fields(look->rows) > 0 && row[0])
      value = QString::fromUtf8(row[0]);
    mysql_free_result(look->rows);
    look->rows = nullptr;
  }
  const QString code = ran ? QString() : QString::number(error);
  if (ran || isServerErrorCode(code)) {
    // Late or not, an answer.
    lastAnswer_.start();
    ownUnanswered_.invalidate();
    if (look->then)
      look->then(value.value_or(QString()), ran ? 0 : error,
                 ran ? QString() : QString::fromUtf8(mysql_error(look->mysql)));
    // The link is free again: what was left with the keeper and waits for it goes next.
    if (!look_) settleOnOwnLink(QDeadlineTimer(0));
    return;
  }
  // No reply within the link's timeout, or the link failed: it is lost, as after a statement.
  linkLost();
  if (look->then) look->then(std::nullopt, 0, {});
}

void DbConnection::abortOwnLook() {
  if (!look_) return;
  // The call is told that its wait is over, its socket shut first so that nothing it still
  // tries to send or read can wait; the link is lost with it.
  const int fd = int(mysql_get_socket(look_->mysql));
  if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
  for (int i = 0; look_->waits && i < 64; ++i) look_->waits = OwnLookCall(*look_, MYSQL_WAIT_TIMEOUT);
  if (look_->rows) mysql_free_result(look_->rows);
  // Whoever waits for its answer is told that the link failed.
  const OwnAnswer then = std::move(look_->then);
  look_.reset();
  if (then) then(std::nullopt, 0, {});
}

std::optional<bool> DbConnection::schemaFact(const QString& key) const {
  if (schemaGeneration_ != schemaGeneration.loadRelaxed()) return std::nullopt;
  const auto it = schemaFacts_.constFind(key);
  if (it == schemaFacts_.constEnd()) return std::nullopt;
  return *it;
}

void DbConnection::setSchemaFact(const QString& key, bool value) {
  const int generation = schemaGeneration.loadRelaxed();
  if (schemaGeneration_ != generation) {
    schemaFacts_.clear();
    schemaGeneration_ = generation;
  }
  schemaFacts_.insert(key, value);
}

void DbConnection::schemaChanged() { schemaGeneration.fetchAndAddRelaxed(1); }

void DbConnection::close() {
  const DbWaitClock waiting(waits_);
  // Statements left with the keeper (a window's release just made), and the sessions the desk
  // gave up, which may live on at the server with their transactions and locks, get a second to
  // reach the server before its link closes; a link that cannot take them so soon leaves the rows
  // to the user's next start, as a program that ended does, and a session to the server's own
  // end of it.
  // A link cut on the way that nothing has looked at since is given up now.
  abandonSpare();
  if (link_ == Link::Open && !look_ && linkLooksDead()) linkLost();
  handOnReaderLeft();
  if (keeper_) {
    const QDeadlineTimer closing(ClosingSettleMs);
    keeper_->noticeLostLink();
    // The keeper's lost session is ended from this link within the same second, its statements
    // read here as their replies come (after a look under way).
    if (look_) driveOwnLook(closing);
    endKeepersLostSession(false);
    if (look_) driveOwnLook(closing);
    settleOnOwnLink(closing);
    keeper_->settleUntil(closing);
  }
  abortOwnLook();
  // A notice still waiting to be shown goes with the keeper's timer; the keeper's session ends
  // with its link, and with it the names it kept.
  ticks_.reset();
  keeper_.reset();
  reader_.reset();
  outOfReachShown_ = outOfReachSaid_ = refusalSaid_ = false;
  lastAnswer_.invalidate();
  ownUnanswered_.invalidate();
  silentTurn_ = false;
  schemaFacts_.clear();
  QSqlDatabase db = handle();
  if (db.isValid() && db.isOpen()) db.close();
  link_ = Link::Closed;
  inTransaction_ = transactionLost_ = false;
  sessionLost_ = sectionBound_ = false;
}

bool DbConnection::isOpen() const { return link_ != Link::Closed; }

bool DbConnection::isConnectionLostCode(const QString& nativeCode) {
  // 2006 server gone away, 2013 lost during query, 2055 lost at reading, 4031 disconnected
  // for inactivity, 1927 connection killed, 2026/2002/2003 no link (the socket died).
  static const QStringList codes = {"2006", "2013", "2055", "4031", "1927", "2002", "2003", "2026"};
  return codes.contains(nativeCode);
}

bool DbConnection::isServerErrorCode(const QString& nativeCode) {
  const int n = nativeCode.toInt();
  return n > 0 && !(n >= 2000 && n < 3000);
}

bool DbConnection::linkLooksDead() const { return linkLooksClosed(handle()); }

void DbConnection::linkLost() {
  abortOwnLook();
  if (link_ == Link::Open) {
    if (MYSQL* mysql = clientHandle(handle())) {
      // The session may live on at the server (a link cut on the way), with the row locks of an
      // open transaction or the lock table's server lock: the keeper starts on ending it at once,
      // without waiting for its tick, and before this link opens another (reopen).
      serverThread_ = qint64(mysql_thread_id(mysql));
      lostSessionLock_ = sessionLock_;
      endOwnLostSession();
    }
  }
  handle().close();
  if (link_ != Link::Closed) link_ = Link::Lost;
  if (inTransaction_) transactionLost_ = true;
  if (sessionSections_ > 0 && sectionBound_) sessionLost_ = true;
}

void DbConnection::endOwnLostSession() {
  keeper().endLostSession(serverThread_, lostSessionLock_, [this, id = serverThread_](bool ended) {
    if (ended && serverThread_ == id) {
      serverThread_ = 0;
      lostSessionLock_.clear();
    }
  });
}

void DbConnection::comeBack() {
  // Only between her works: a transaction or a section lost with its link is hers to end.
  if (inTransaction_ || sessionSections_ > 0) return;
  // The look sends nothing: between statements the server speaks on an idle link only to close it.
  if (link_ == Link::Open && !look_ && linkLooksDead()) linkLost();
  if (link_ != Link::Lost || spare_) return;
  // Never a fourth session: the lost one is ended first. A keeper that could not reach the server
  // is asked again at each look, and ends it with its next session.
  if (serverThread_ > 0) {
    endOwnLostSession();
    return;
  }
  startSpare();
}

void DbConnection::startSpare() {
  auto spare = std::make_shared<Spare>();
  spare->name = QStringLiteral("%1/%2").arg(qtName_).arg(connectionCounter.fetchAndAddRelaxed(1));
  spare->stand = ClockStand();
  spare_ = spare;
  // Taken up from the event loop as soon as it is ready, unless she took it meanwhile.
  const auto ready = [this, weak = std::weak_ptr(spare)] {
    if (spare_ && spare_ == weak.lock()) adoptSpare();
  };
  std::thread(OpenSpare, spare, settings_, QThread::currentThread(), ticks_.get(), std::function<void()>(ready))
      .detach();
}

bool DbConnection::adoptSpare(std::optional<DbError>* failure) {
  const std::shared_ptr<Spare> spare = std::move(spare_);
  std::lock_guard lock(spare->mutex);
  if (spare->failure) {
    if (failure) *failure = spare->failure;
    return false;
  }
  if (link_ != Link::Lost) {
    LetGo(spare->name);
    return false;
  }
  QSqlDatabase::removeDatabase(linkName_);
  linkName_ = spare->name;
  sessionLock_ = spare->sessionLock;
  clockSetting_ = spare->stand.setting;
  clockSecond_ = spare->stand.second;
  marksAvailable_ = true;
  link_ = Link::Open;
  return true;
}

void DbConnection::abandonSpare() {
  if (!spare_) return;
  const std::shared_ptr<Spare> spare = std::move(spare_);
  std::lock_guard lock(spare->mutex);
  // Still being opened, its thread lets it go; handed over, it goes here.
  if (!spare->ended) spare->abandoned = true;
  else if (!spare->failure) LetGo(spare->name);
}

void DbConnection::reopen() {
  // A link being opened off the thread is hers: waited for (she waits for her link anyway), and
  // taken up, or its failure told as a connect's.
  if (spare_) {
    const std::shared_ptr<Spare> spare = spare_;
    bool through;
    {
      std::unique_lock lock(spare->mutex);
      through = spare->through.wait_for(
          lock, std::chrono::seconds(qMax(1, settings_.connectTimeout) + qMax(1, settings_.readTimeout)),
          [&] { return spare->ended; });
    }
    if (!through) {
      abandonSpare();
      noAnswerThisTurn();
      throw DbError(NoConnection, {}, true);
    }
    std::optional<DbError> failure;
    if (adoptSpare(&failure)) return;
    const QString code = failure ? failure->nativeCode() : QString();
    if (!isServerErrorCode(code) && spare->connectMs >= qint64(qMax(1, settings_.connectTimeout)) * 1000 - 200)
      noAnswerThisTurn();
    throw DbError(isServerErrorCode(code) ? failure->text() : NoConnection, code, true);
  }
  // The lost session is ended before a new one opens, from the keeper's link, in place (the
  // person's action waits for its link anyway): a desk never needs more than its three sessions.
  // A keeper that cannot reach the server leaves it to the new session, below.
  if (serverThread_ > 0) {
    keeper();
    QElapsedTimer waited;
    waited.start();
    do {
      endKeepersLostSession(true);
      keeper_->finishNow(QDeadlineTimer(QDeadlineTimer::Forever), [this] { return serverThread_ == 0; });
    } while (serverThread_ > 0 && keeper_->endingOwn());
    // A keeper that heard nothing for as long as a connect may wait: this link would wait as long
    // again, and the person's action waits one timeout at most.
    if (serverThread_ > 0 && waited.elapsed() >= qint64(qMax(1, settings_.connectTimeout)) * 1000 - 200 &&
        keeper_->unansweredMs() >= waited.elapsed()) {
      noAnswerThisTurn();
      throw DbError(NoConnection, keeper_->errorCode(), true);
    }
  }
  QElapsedTimer connecting;
  connecting.start();
  try {
    connectHandle();
  } catch (const DbError& e) {
    handle().close();
    if (!isServerErrorCode(e.nativeCode()) &&
        connecting.elapsed() >= qint64(qMax(1, settings_.connectTimeout)) * 1000 - 200)
      noAnswerThisTurn();
    // A server that refused the session is told for what it said.
    throw DbError(isServerErrorCode(e.nativeCode()) ? e.text() : NoConnection, e.nativeCode(), true);
  }
  link_ = Link::Open;
  // The lost session may live on at the server (a link cut on the way, not closed): end it,
  // so that its open transaction gives back its row locks now and never commits. Its number
  // alone does not name it: a server that restarted meanwhile hands the numbers out again from
  // the start, and every desk uses one account, so the number may now be another desk's
  // session. Only the session that still holds the lost session's own named lock is ended.
  // (The keeper ends it first, above, unless it could not reach the server.)
  if (serverThread_ > 0) {
    QSqlQuery q(handle());
    if (!lostSessionLock_.isEmpty() && q.exec(QStringLiteral("SELECT IS_USED_LOCK('%1')").arg(lostSessionLock_)) &&
        q.next() && q.value(0).toLongLong() == serverThread_)
      q.exec(QStringLiteral("KILL CONNECTION %1").arg(serverThread_));
    serverThread_ = 0;
    lostSessionLock_.clear();
  }
}

bool DbConnection::keepNamedLock(const QString& name) {
  const DbWaitClock waiting(waits_);
  DbKeeper& k = keeper();
  k.keepName(name);
  if (k.holds(name)) return true;
  // Asked for now: the keeper's link is opened, or its reply waited for, in place, as any
  // statement of the user's is.
  if (!finishKeeperNow()) throw keeperFailure();
  return k.holds(name);
}

qint64 DbConnection::keptNamesSession() const { return keeper_ ? keeper_->sessionId() : 0; }

void DbConnection::ensureLink() {
  if (link_ == Link::Closed) throw DbError(NoConnection);
  if (transactionLost_) throw DbError(TransactionLost, {}, true);
  if (sessionLost_) throw DbError(SessionLost, {}, true);
  // A look on the link that nobody waited for is read to its end first: the link carries one
  // thing at a time.
  if (look_) {
    driveOwnLook(QDeadlineTimer(QDeadlineTimer::Forever));
    if (link_ == Link::Lost && ownUnanswered_.isValid() && ownUnanswered_.elapsed() >= readTimeoutMs() - 200)
      noAnswerThisTurn();
  }
  // A person's action waits at most one timeout of the link, however many statements it holds.
  if (silentTurn_) throw DbError(noAnswer(qMax(1, settings_.readTimeout)), {}, true);
  if (link_ == Link::Open && linkLooksDead()) {
    linkLost();
    if (transactionLost_) throw DbError(TransactionLost, {}, true);
    if (sessionLost_) throw DbError(SessionLost, {}, true);
  }
  if (link_ == Link::Lost) reopen();
  // Without an event loop the keeper works here, before the statement, as a tick would.
  if (keeper_ && !keeper_->onEventLoop() && !inTransaction_ && sessionSections_ == 0) keeper_->tendNow();
}

void DbConnection::run(const std::function<bool(QSqlQuery&)>& work, DbStatementKind kind) {
  const DbWaitClock waiting(waits_);
  for (int attempt = 0;; ++attempt) {
    ensureLink();
    QElapsedTimer clock;
    clock.start();
    // The session's clock goes first, on the same terms as the work: when it fails on a lost
    // link, nothing of the caller's has gone out.
    QSqlError clockLost;
    const bool workSent = followClock(clockLost);
    QSqlQuery q(handle());
    // From the first statement the session answers on, a section lives in it. One lost before
    // any answer has nothing there (a session ended overnight, a lock's request whose reply was
    // lost, which ended with its session): it starts again on a new link.
    const auto answered = [this] {
      lastAnswer_.start();
      if (sessionSections_ > 0) sectionBound_ = true;
    };
    if (workSent && work(q)) {
      answered();
      return;
    }
    const QSqlError e = workSent ? q.lastError() : clockLost;
    const QString code = e.nativeErrorCode();
    if (!isConnectionLostCode(code)) {
      answered();
      throw DbServerError(e);
    }
    const qint64 waited = clock.elapsed();
    q = QSqlQuery();
    linkLost();
    if (transactionLost_) throw DbError(TransactionLost, code, true);
    if (sessionLost_) throw DbError(SessionLost, code, true);
    // A server that stopped answering is not asked again at once: that would only double the
    // wait. The next statement finds out whether it is back.
    const int limit = qMin(settings_.readTimeout, settings_.writeTimeout);
    if (waited >= qint64(limit) * 1000 - 200) {
      noAnswerThisTurn();
      if (kind == DbStatementKind::Read || !workSent) throw DbError(noAnswer(limit), code, true);
      throw DbError(noAnswer(limit) + u' ' + ChangeInDoubtTail, code, true, true);
    }
    if (!workSent) {
      if (attempt == 0) continue;  // never sent: it runs on a new link like any other
      throw DbError(NoConnection, code, true);
    }
    // Once work has started, its statement may have reached the server whatever the client
    // library says: "server has gone away" (2006) comes also after a statement went out (a
    // link that died on the way, a server restarting), so it does not prove that nothing was
    // done. Only ensureLink(), which looks at the link before anything is sent, knows that a
    // statement never left. A change is therefore reported, never sent again; a read is.
    if (attempt == 0 && kind == DbStatementKind::Read) continue;
    if (kind == DbStatementKind::Read) throw DbError(NoConnection, code, true);
    throw DbError(ChangeInDoubt, code, true, true);
  }
}

void DbConnection::leaveSessionSection() {
  if (sessionSections_ > 0 && --sessionSections_ == 0) sessionLost_ = sectionBound_ = false;
}

void DbConnection::startTransaction() {
  if (inTransaction_) throw DbError(QStringLiteral("Υπάρχει ήδη ανοιχτή συναλλαγή."));
  // Starting twice on a new link does no harm, so its lost reply may be repeated.
  run([](QSqlQuery& q) { return q.exec(QStringLiteral("START TRANSACTION")); }, DbStatementKind::Read);
  inTransaction_ = true;
  transactionLost_ = false;
}

void DbConnection::commit() {
  const DbWaitClock waiting(waits_);
  if (!inTransaction_) throw DbError(QStringLiteral("Δεν υπάρχει ανοιχτή συναλλαγή."));
  // Whatever the server answers, the transaction ends here: committed, or rolled back and the
  // failure thrown. A transaction left open would hold its rows, and every later "transaction"
  // of this connection would only join it and never be committed.
  try {
    commitOrThrow();
  } catch (...) {
    rollback();
    throw;
  }
}

void DbConnection::commitOrThrow() {
  if (transactionLost_) throw DbError(TransactionLost, {}, true);
  // The mark commits with the transaction or not at all. A database without the table (an
  // old backup restored) commits without one; a lost reply is then reported as unknown.
  const QString mark = QUuid::createUuid().toString(QUuid::Id128);
  bool marked = false;
  QString madeAt;
  if (marksAvailable_) {
    try {
      // The mark is hex digits of our own making, so it may stand in the text: one round trip.
      // The server's moment of the mark travels with a doubt: a mark swept meanwhile is told
      // apart from a change that was never stored.
      run([&](QSqlQuery& q) {
        if (!q.exec(QStringLiteral("INSERT INTO commit_marks (token) VALUES ('%1') RETURNING CAST(made_at AS CHAR)")
                        .arg(mark)))
          return false;
        if (q.next()) madeAt = q.value(0).toString();
        return true;
      });
      marked = true;
    } catch (const DbError& e) {
      if (e.nativeCode() != QStringLiteral("1146")) throw;
      marksAvailable_ = false;
    }
  }
  ensureLink();
  QSqlQuery q(handle());
  const bool ok = q.exec(QStringLiteral("COMMIT"));
  const QSqlError e = q.lastError();
  q = QSqlQuery();
  if (ok) {
    inTransaction_ = false;
    lastAnswer_.start();
    if (marked && commitsSinceSweep_++ % 500 == 0) sweepOldMarks();
    return;
  }
  const QString code = e.nativeErrorCode();
  // The server refused the COMMIT (read-only meanwhile): the caller rolls back what it kept.
  if (!isConnectionLostCode(code)) {
    lastAnswer_.start();
    throw DbServerError(e);
  }
  inTransaction_ = transactionLost_ = false;
  linkLost();
  if (!marked) throw DbError(CommitUnknown, code, true, true);
  if (!committedOnServer(mark, madeAt)) throw DbError(TransactionLost, code, true);
}

bool DbConnection::committedOnServer(const QString& mark, const QString& madeAt) {
  // Nobody is told anything before the doubt is settled: the lost session is ended first (reopen:
  // from the keeper's link, before this link opens its next session) and the mark is read on the
  // new link. A server that is not there (restarting, a link being mended) is asked again at the
  // keeper's pace for as long as a statement may wait; one that answered and refused the session,
  // or that answered nothing for a whole timeout, is the answer. The change is then in doubt, with
  // the mark that settles it once the server answers (changeStored).
  const QDeadlineTimer patience(qint64(qMax(1, settings_.connectTimeout) + qMax(1, settings_.readTimeout)) * 1000);
  for (;;) {
    try {
      reopen();
      break;
    } catch (const DbError& e) {
      if (isServerErrorCode(e.nativeCode()) || silentTurn_ || patience.hasExpired())
        throw DbError(CommitUnknown, e.nativeCode(), true, true, mark + u' ' + madeAt);
    }
    QThread::msleep(unsigned(qBound(qint64(0), patience.remainingTime(), qint64(KeeperTickMs))));
  }
  // A transaction still finishing holds its mark's row, so the locking read waits for its
  // outcome instead of reading past it.
  QSqlQuery q(handle());
  DbRowsRead read;
  if (DbRunStatement(
          q, {QStringLiteral("SELECT COUNT(*) FROM commit_marks WHERE token = ? LOCK IN SHARE MODE"), {mark}}, &read) &&
      !read.rows.isEmpty())
    return read.rows.first().value(0).toInt() > 0;
  const QString code = q.lastError().nativeErrorCode();
  q = QSqlQuery();
  if (isConnectionLostCode(code)) linkLost();
  throw DbError(CommitUnknown, code, true, true, mark + u' ' + madeAt);
}

bool DbConnection::changeStored(const QString& mark) {
  if (inTransaction_) throw DbError(QStringLiteral("Υπάρχει ήδη ανοιχτή συναλλαγή."));
  // A locking read: a transaction of the mark that is still finishing is waited for, never read
  // past. Asked again once on a new link like any read. A mark that is not there and is as old
  // as the sweep takes (by the server's clock) may have been stored and swept since: that
  // cannot be known any more.
  const QString token = mark.section(u' ', 0, 0);
  const QString madeAt = mark.section(u' ', 1);
  bool stored = false, swept = false;
  run(
      [&](QSqlQuery& q) {
        DbRowsRead read;
        if (!DbRunStatement(q,
                            {QStringLiteral("SELECT COUNT(*), COALESCE(CAST(? AS DATETIME) < NOW() - ") + MarksKept +
                                 QStringLiteral(", 1) FROM commit_marks WHERE token = ? LOCK IN SHARE MODE"),
                             {madeAt.isEmpty() ? QVariant() : QVariant(madeAt), token}},
                            &read))
          return false;
        const QVector<QVariant> row = read.rows.value(0);
        stored = row.value(0).toInt() > 0;
        swept = !stored && row.value(1).toInt() != 0;
        return true;
      },
      DbStatementKind::Read);
  if (swept) throw DbError(ChangeUnknowable, {}, false, true);
  return stored;
}

void DbConnection::sweepOldMarks() {
  // A mark is needed only for the few seconds after its COMMIT; older ones go in passing.
  QSqlQuery q(handle());
  q.exec(QStringLiteral("DELETE FROM commit_marks WHERE made_at < NOW() - ") + MarksKept);
}

void DbConnection::rollback() {
  const DbWaitClock waiting(waits_);
  const bool live = inTransaction_ && !transactionLost_ && link_ == Link::Open;
  inTransaction_ = transactionLost_ = false;
  if (!live) return;
  QSqlQuery q(handle());
  if (q.exec(QStringLiteral("ROLLBACK"))) return;
  // A ROLLBACK the server did not do leaves its session in the transaction, holding the rows:
  // the session goes with its link (the server rolls back what it ends, and the keeper ends it
  // should the close not reach the server), and the next statement starts on a new one.
  q = QSqlQuery();
  linkLost();
}

qint64 DbConnection::connectionId() {
  qint64 id = 0;
  run(
      [&](QSqlQuery& q) {
        if (!q.exec(QStringLiteral("SELECT CONNECTION_ID()"))) return false;
        if (q.next()) id = q.value(0).toLongLong();
        return true;
      },
      DbStatementKind::Read);
  return id;
}
