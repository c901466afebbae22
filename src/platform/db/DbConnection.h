#pragma once
// The program's one database connection. Settings come from the connection profile in use;
// the port comes from the installation settings (3306 unless the installation says otherwise).
//
// A lost connection is handled the way the front desk needs it: outside a transaction the
// failed statement is run once more on a fresh connection, without a message; inside a
// transaction the loss is raised as a DbError, so that the caller's rollback path runs and the
// half-done change is not silently re-applied on a connection that knows nothing of it.

#include "platform/db/DbError.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

struct DbSettings {
  QString server;
  QString database;
  QString user;
  QString password;
  int port = 3306;
};

class QSqlQuery;

class DbConnection {
public:
  explicit DbConnection(const QString& connectionName = QStringLiteral("UniLumarin"));
  ~DbConnection();
  DbConnection(const DbConnection&) = delete;
  DbConnection& operator=(const DbConnection&) = delete;

  // Opens the connection; throws DbError with the driver's text when it cannot.
  void open(const DbSettings& settings);
  void close();
  bool isOpen() const;
  const DbSettings& settings() const { return settings_; }
  QSqlDatabase handle() const;
  const QString& name() const { return name_; }

  void startTransaction();
  void commit();
  // Never throws: a rollback after a lost connection has nothing left to undo.
  void rollback();
  bool inTransaction() const { return inTransaction_; }

  // Runs work(query) on a fresh QSqlQuery. work returns false when the statement failed (its
  // error is then in the query). A lost connection outside a transaction reconnects and runs
  // work once more; any other failure throws DbError.
  void run(const std::function<bool(QSqlQuery&)>& work);

  // The server's id of this connection (for KILL in tests and diagnostics).
  qint64 connectionId();

  static bool isConnectionLostCode(const QString& nativeCode);

private:
  void reconnect();

  QString name_;
  DbSettings settings_;
  bool inTransaction_ = false;
};
