#pragma once
// Backups of the whole database as SQL text made by the server's dump tool (mariadb-dump, or
// mysqldump where only that is installed), and the restore of such a file.
//
// A backup never costs the last good copy: the tool writes into a temporary file beside the
// generations, and only when it ended with exit code 0 and the file ends with the dump's
// closing line are the day's generations rotated and the new file put in place as "_1.sql".
// The password reaches the tool through a temporary option file that only the current user can
// read and that is removed as soon as the tool has ended; it is never on the command line.
//
// The tool runs while the program goes on: a window over the one that asked shows that the
// dump runs, with the time so far and «Διακοπή». A stop, or a server that does not answer for
// longer than the link's read timeout (neither the file grows nor the tool reports a step),
// ends the tool and removes its unfinished file; the generations stay as they were, and a
// backup into two folders does not start the second.
//
// Every file a backup writes (generations, the safety dump of a restore) is readable by its
// owner only: it holds guests' names, passports and birthdays. Option files and unfinished
// dumps that a run which died left behind are removed at the next backup and at start.
//
// A restore checks the chosen file before anything is dropped (readable, UTF-8, complete, and
// reaching no other database: not by its header, nor by any statement that names another
// database's objects or makes it current), keeps a safety dump of the live database under a
// name outside the generations, and only then drops, re-creates and fills the database on one
// session from start to end. When running the file fails, or the session is lost on the way,
// the safety dump is loaded back on a session of its own (the failed one may still hold the
// dump's table locks), so the database is as it was; when even that cannot be done (no server)
// the user is told where the safety copy lies, and a mark beside it makes the program's next
// start load it (ResumePendingRestores). Until a load has run to its end the database carries
// the restore's id as its comment, so a copy is never loaded over a database completed since.
//
// The main window calls, with no arguments (settings from User.ini, connection from the
// profile in use, the data module's connection):
//   "Α.Ασφαλείας"                 RunBackup();
//   "Επαναφορά βάσης δεδομένων"   if (OwnerCheck()) RunRestore();
//   close handler                 RunExitBackup();
// The overloads with arguments are the same work with everything handed in (tests).
// Every message goes through Dialogs().

#include "data/Restart.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The workstation's [Backup] settings (User.ini).
struct TBackupSettings {
  QString BackupFolder1;  // empty: no backup at all
  QString BackupFolder2;  // empty: none
  int BackupDepth = 1;    // generations kept per day and folder, 1 to 4; other values: none
  bool BackupOnExit = false;
};

// What the dump tool dumps and how the files are named.
struct TDumpSource {
  DbSettings connection;          // server, port, user, password and database
  QString profileName;            // the file prefix, blanks removed
  QString tool;                   // the dump tool's path; empty: found on the search path
  QStringList tablesWithoutRows;  // tables dumped without their rows (their structure only)
};

// The source of this run: the connection the program works on, as it was opened, and the name
// of its profile, whatever the profile file says meanwhile. Throws DbError without a connection.
TDumpSource DumpSourceInUse();

// "<folder>/<profile name without blanks>_dd-MM-yy": the name of the day's generations before
// their suffix "_1.sql" .. "_4.sql".
QString BackupBaseName(const QString& folder, const QString& profileName, const QDate& day);
QString BackupGenerationFile(const QString& base, int generation);
// A copy kept before the database changes as a whole (a restore, a schema upgrade), beside the
// day's generations but outside them and never an existing file:
// "<base>_HH-mm-ss_before_<before>.sql".
QString SafetyDumpName(const QString& folder, const QString& profileName, const QString& before);

// The dump tool: mariadb-dump, else mysqldump, on the given paths (the system's search path
// when none are given); empty when neither is there.
QString FindDumpTool(const QStringList& searchPaths = {});

// True when the text of a dump ends with the tool's closing line "-- Dump completed".
bool DumpIsComplete(const QByteArray& tail);

struct TDumpResult {
  bool ok = false;
  QString error;             // why it failed, in Greek, for a message
  bool interrupted = false;  // stopped by the person, or the server did not answer
};

// Hears of a dump that failed the moment its tool ended (its window gone, its unfinished file
// removed), also from inside a box that stands over the backup's window.
using TDumpFailed = std::function<void(const TDumpResult&)>;

// Dumps the source's database into fileName, which is replaced only by a complete dump, the
// moment the tool ended; failed hears of a failure then.
TDumpResult DumpToFile(const TDumpSource& source, const QString& fileName, const TDumpFailed& failed = {});
// Dumps into a temporary file and, the moment the tool ended with a complete dump, rotates the
// generations of base by depth and puts the new file in place as generation 1 (also while a box
// stands over the backup's window). A failed dump leaves every generation as it was.
TDumpResult DumpDatabase(const TDumpSource& source, const QString& base, int depth, const TDumpFailed& failed = {});

// The backup of the menu entry "Α.Ασφαλείας": one dump into BackupFolder1 and an independent one
// into BackupFolder2 when that is set. Silent on success; each failure is reported. True when
// every dump was made.
bool RunBackup(const TBackupSettings& settings, const TDumpSource& source, const QDate& day = Today());
// The same with the source of this run (DumpSourceInUse).
bool RunBackup(const TBackupSettings& settings);
// The menu's backup: the workstation's settings and the source of this run.
bool RunBackup();
// For the main window's close handler: the backup when the workstation asks for one on exit.
void RunExitBackup();

// "Διαγραφή αρχείων ασφαλείας" after the owner check: asks, then deletes every ".sql" file of
// both backup folders (also files the backup did not write). True when the user said Yes.
bool DeleteBackupFiles(const TBackupSettings& settings);
// "Άνοιγμα φακέλου αρχείων ασφαλείας": opens each backup folder that is set in the desktop's
// file manager.
void OpenBackupFolders(const TBackupSettings& settings);

// Removes what a run that died in the middle of a dump left behind: its option files (they hold
// the database password) in the temporary folder and its unfinished "….sql.<id>.part" dumps in
// the backup folders, once nothing can still be writing or reading them. Called by every backup
// and at start.
void RemoveStaleBackupFiles(const TBackupSettings& settings);

// The unfinished dumps ("….sql.<id>.part") of copies kept before `before` in folder under
// profileName (SafetyDumpName), whatever their age. For the caller that knows no such copy is
// being made meanwhile (a schema upgrade, under its lock), each was left by a run that died.
QStringList UnfinishedSafetyDumps(const QString& folder, const QString& profileName, const QString& before);

// The [Backup] settings as read from User.ini into the workstation globals.
TBackupSettings UserBackupSettings();

// The verdict on a file chosen for a restore.
struct TRestoreCheck {
  bool ok = false;
  QString script;  // the file's text when ok
  QString error;   // the message to show otherwise
};
// Checks a file before a restore into database: readable, UTF-8, ending with the dump's closing
// line, and naming no other database.
TRestoreCheck CheckRestoreFile(const QString& fileName, const QString& database);

struct TRestoreHooks {
  // Re-reads what the program keeps in memory from the restored database (the document series).
  std::function<void()> readSeries;
  // Ends this run in favour of a new one; tests put a recorder here.
  std::function<void()> restart = RestartProgram;
  // Called after each statement of the chosen file (done, total); tests stop the server here.
  std::function<void(int, int)> progress;
  // How long a failed restore waits for a server that went away before it gives up loading the
  // safety dump back (and tells the user to load it).
  int recoverySeconds = 30;
};

// The restore of the menu entry "Επαναφορά βάσης δεδομένων" on the program's connection, into
// the source's database (the owner check is the caller's, before this). Asks, lets the user
// choose the file, checks it, asks again, keeps a safety dump, then drops, re-creates and fills
// the database, and requests the restart. True when the database was restored.
bool RunRestore(DbConnection& connection, const TBackupSettings& settings, const TDumpSource& source,
                const TRestoreHooks& hooks = {});
// At start, before the program's connection opens. A restore into the database of settings
// that neither got through nor could load its safety copy (its server went away) left a mark
// beside that copy; folders are where to look: the backup folders and the working folder,
// where a restore without a backup folder keeps its safety copy. While the database is still
// as such a restore left it, the safety copy is loaded now; a database that a load completed
// since is left alone (a copy is never loaded over newer data). Returns the messages to show:
// what was done, or that the restore is still pending (no server yet). A pending restore stays
// marked until it is done.
QStringList ResumePendingRestores(const DbSettings& settings, const QStringList& folders);

// The menu's restore: the data module's connection, the workstation's settings, the source of
// this run, and ReadSeries on the restored database unless hooks say otherwise.
bool RunRestore(const TRestoreHooks& hooks = {});
