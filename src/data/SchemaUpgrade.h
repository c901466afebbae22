#pragma once
// The database follows the program. The schema has a version, kept in the table schema_version
// (a database without that table is of version 1, the first installed schema). Every change of
// the schema since is a step of SchemaSteps() (data/SchemaSteps.cpp) that brings a database
// from the version before it to its own; db/schema.sql is always the whole current schema and
// gives a new database the newest version directly.
//
// An older database is brought up to the program's version step by step, each step once: by
// `lumarin_setup upgrade` (scripts/server-setup, scripts/run) and at the first start of a newer
// program, always under the upgrade's lock and the general lock (no workstation is in the middle
// of a change; data/Locks.h, TUpgradeLock) and after a complete copy of the database. An upgrade
// that was killed locks nobody out: the next one takes its general lock over and finishes it. A
// program older than its database does not start.
// A step changes tables, so it cannot run in a transaction: it is written so that running it
// again after a failure in its middle finishes it (IF EXISTS, IF NOT EXISTS, deletes that
// find nothing the second time), and the version moves on only after the whole step ran.

#include "platform/db/DbConnection.h"

#include <QString>
#include <vector>

struct TSchemaStep {
  int version;      // the version a database has after this step: the one before plus one
  const char* sql;  // the statements, as a script (platform/db/DbScript.h)
};

// Every step, oldest first.
const std::vector<TSchemaStep>& SchemaSteps();
// The version this program works with: that of the last step (1 without steps).
int ProgramSchemaVersion();
// The version of the connection's database: 1 when it has no version table.
int DatabaseSchemaVersion(DbConnection& db);

struct TSchemaUpgradeSettings {
  QString lockHolder;    // the user name the general lock is held under
  QString backupFolder;  // where the copy before the upgrade goes
  QString profileName;   // the copy's file name starts with it (data/Backup.h)
  QString dumpTool;      // empty: found on the search path
};

struct TSchemaUpgradeResult {
  enum class Outcome { Current, Upgraded, Refused };
  Outcome outcome = Outcome::Current;
  int from = 0;  // the database's version before
  int to = 0;    // and after
  QString backupFile;
  QString message;  // in Greek: what was done, or why the database cannot be used (empty: current)
  QString detail;   // the server's own text of a failed step, for the administrator's tools
};

// Brings the database to ProgramSchemaVersion(): when it is there, only the general lock and
// the unfinished copy that a killed upgrade left are removed (message: said so); a refusal when
// it is newer, when another upgrade runs, when the general lock is refused (the message names
// who holds the rows that refused it) or when the copy cannot be made; otherwise the copy (without lock rows)
// into settings.backupFolder, then the missing steps in order, the message saying first what
// was taken over. A failed step leaves the database at the last version completed and is a
// refusal too.
TSchemaUpgradeResult UpgradeSchema(DbConnection& db, const TSchemaUpgradeSettings& settings);

// The program's start: the upgrade under the workstation's user (its lock rows left from an
// earlier run go first, as every start removes them), the copy into the first backup folder or,
// without one, the working folder; an hourglass meanwhile and a message of what was done or
// refused. True when the database is at the program's version.
bool UpgradeSchemaAtStart(DbConnection& db);
