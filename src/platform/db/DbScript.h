#pragma once
// Runs an SQL script (a schema, a dump) statement by statement on the connection. Statements
// end at the current delimiter (";" until a "DELIMITER" line changes it), never inside quoted
// text or a comment. Executable comments ("/*!40101 ... */") are statements of their own and
// run; plain comments are dropped. The text is sent as it stands: ':' and '&' in data are data.

#include "platform/db/DbConnection.h"

#include <QString>
#include <QStringList>
#include <functional>

// The statements of a script, in order.
QStringList DbSplitScript(const QString& script);

class DbScript {
public:
  explicit DbScript(DbConnection& connection) : connection_(&connection) {}
  // Runs every statement; stops at the first failure with a DbError that names the statement's
  // number, also when the link is lost (the script's session went with it). progress(done,
  // total) is called after each statement when given.
  void execute(const QString& script, const std::function<void(int, int)>& progress = {});
  // Reads the file as UTF-8 and runs it.
  void executeFile(const QString& fileName, const std::function<void(int, int)>& progress = {});

private:
  DbConnection* connection_;
};
