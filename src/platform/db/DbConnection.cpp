#include "platform/db/DbConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

DbConnection::DbConnection(const QString& connectionName) : name_(connectionName) {
  if (!QSqlDatabase::contains(name_)) QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name_);
}

DbConnection::~DbConnection() {
  close();
  QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase DbConnection::handle() const { return QSqlDatabase::database(name_, false); }

void DbConnection::open(const DbSettings& settings) {
  settings_ = settings;
  QSqlDatabase db = handle();
  if (!db.isValid())
    throw DbError(QStringLiteral("Ο οδηγός MySQL της Qt δεν είναι εγκατεστημένος."));
  db.close();
  inTransaction_ = false;
  // Without a server the client library would quietly try a local socket instead.
  if (settings.server.trimmed().isEmpty() || settings.database.trimmed().isEmpty())
    throw DbError(QStringLiteral("Δεν έχει οριστεί διακομιστής ή βάση δεδομένων στο προφίλ σύνδεσης."));
  db.setHostName(settings.server);
  db.setDatabaseName(settings.database);
  db.setUserName(settings.user);
  db.setPassword(settings.password);
  db.setPort(settings.port);
  db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));
  if (!db.open()) {
    const QSqlError e = db.lastError();
    throw DbError(e.text(), e.nativeErrorCode());
  }
  QSqlQuery q(db);
  q.exec(QStringLiteral("SET NAMES utf8mb4"));
}

void DbConnection::close() {
  QSqlDatabase db = handle();
  if (db.isValid() && db.isOpen()) db.close();
  inTransaction_ = false;
}

bool DbConnection::isOpen() const {
  QSqlDatabase db = handle();
  return db.isValid() && db.isOpen();
}

void DbConnection::reconnect() {
  QSqlDatabase db = handle();
  db.close();
  if (!db.open()) {
    const QSqlError e = db.lastError();
    throw DbError(e.text(), e.nativeErrorCode(), true);
  }
  QSqlQuery q(db);
  q.exec(QStringLiteral("SET NAMES utf8mb4"));
}

bool DbConnection::isConnectionLostCode(const QString& nativeCode) {
  // 2006 server gone away, 2013 lost during query, 2055 lost at reading, 4031 disconnected
  // for inactivity, 1927 connection killed, 2026/2002/2003 no link (the socket died).
  static const QStringList codes = {"2006", "2013", "2055", "4031", "1927", "2002", "2003", "2026"};
  return codes.contains(nativeCode);
}

void DbConnection::run(const std::function<bool(QSqlQuery&)>& work) {
  if (!isOpen()) throw DbError(QStringLiteral("Δεν υπάρχει σύνδεση με τη βάση δεδομένων."));
  for (int attempt = 0;; ++attempt) {
    QSqlQuery q(handle());
    if (work(q)) return;
    const QSqlError e = q.lastError();
    const bool lost = isConnectionLostCode(e.nativeErrorCode());
    if (!lost || inTransaction_ || attempt > 0) {
      if (lost && inTransaction_) inTransaction_ = false;  // the server dropped it with the link
      throw DbError(e.text(), e.nativeErrorCode(), lost);
    }
    reconnect();
  }
}

void DbConnection::startTransaction() {
  if (inTransaction_) throw DbError(QStringLiteral("Υπάρχει ήδη ανοιχτή συναλλαγή."));
  run([](QSqlQuery& q) { return q.exec(QStringLiteral("START TRANSACTION")); });
  inTransaction_ = true;
}

void DbConnection::commit() {
  if (!inTransaction_) throw DbError(QStringLiteral("Δεν υπάρχει ανοιχτή συναλλαγή."));
  QSqlQuery q(handle());
  const bool ok = q.exec(QStringLiteral("COMMIT"));
  inTransaction_ = false;
  if (!ok) {
    const QSqlError e = q.lastError();
    throw DbError(e.text(), e.nativeErrorCode(), isConnectionLostCode(e.nativeErrorCode()));
  }
}

void DbConnection::rollback() {
  const bool was = inTransaction_;
  inTransaction_ = false;
  if (!was || !isOpen()) return;
  QSqlQuery q(handle());
  q.exec(QStringLiteral("ROLLBACK"));
}

qint64 DbConnection::connectionId() {
  qint64 id = 0;
  run([&](QSqlQuery& q) {
    if (!q.exec(QStringLiteral("SELECT CONNECTION_ID()"))) return false;
    if (q.next()) id = q.value(0).toLongLong();
    return true;
  });
  return id;
}
