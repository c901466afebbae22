#include "data/SchemaUpgrade.h"

#include "data/Backup.h"
#include "data/Locks.h"
#include "data/Startup.h"
#include "common/Common.h"
#include "common/UserSettings.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbScript.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
using Outcome = TSchemaUpgradeResult::Outcome;

// A database of version 1 has no version table: it is made, holding 1, before the first step.
const QString VersionTable = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS schema_version (\n"
    "  version INT NOT NULL PRIMARY KEY\n"
    ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;\n"
    "INSERT INTO schema_version (version) SELECT 1 FROM DUAL WHERE NOT EXISTS (SELECT * FROM schema_version);\n");

QString versions(int from, int to) { return QStringLiteral("μορφή %1 → %2").arg(from).arg(to); }

// The copy's name says what it was kept before (data/Backup.h).
const QString UpgradeCopy = QStringLiteral("upgrade");

const QString InterruptedUpgradeFinished =
    QStringLiteral("Μια προηγούμενη ενημέρωση της βάσης δεδομένων είχε διακοπεί πριν τελειώσει· ολοκληρώθηκε τώρα.");

// What was taken over with the general lock, said before what the upgrade did.
QString takeoverNote(const TUpgradeLock& lock) {
  QStringList lines;
  if (lock.tookOverUpgrade()) lines << InterruptedUpgradeFinished;
  if (!lock.tookOverFrom().isEmpty())
    lines << QStringLiteral(
                 "Το γενικό κλείδωμα του χρήστη %1 είχε μείνει από πρόγραμμα που τερματίστηκε χωρίς να το "
                 "ελευθερώσει· αφαιρέθηκε.")
                 .arg(lock.tookOverFrom());
  return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

TSchemaUpgradeResult refused(TSchemaUpgradeResult r, const QString& message) {
  r.outcome = Outcome::Refused;
  r.message = message;
  return r;
}

void setVersion(DbConnection& db, int version) {
  DbQuery q(db, QStringLiteral("UPDATE schema_version SET version = :version"));
  q.setInt(QStringLiteral("version"), version);
  q.execute();
}
}  // namespace

int ProgramSchemaVersion() { return SchemaSteps().empty() ? 1 : SchemaSteps().back().version; }

int DatabaseSchemaVersion(DbConnection& db) {
  DbQuery table(db, QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.tables "
                                   "WHERE table_schema = DATABASE() AND table_name = 'schema_version'"));
  table.open();
  if (table.asInt(QStringLiteral("n")) == 0) return 1;
  DbQuery version(db, QStringLiteral("SELECT MAX(version) AS version FROM schema_version"));
  version.open();
  return std::max(1, int(version.asInt(QStringLiteral("version"))));
}

TSchemaUpgradeResult UpgradeSchema(DbConnection& db, const TSchemaUpgradeSettings& settings) {
  TSchemaUpgradeResult r;
  r.from = r.to = DatabaseSchemaVersion(db);
  const int target = ProgramSchemaVersion();
  if (r.from == target) {
    if (RemoveInterruptedUpgradeLock(db)) r.message = InterruptedUpgradeFinished;
    // Listed before the look: an upgrade that starts after it writes files that are not listed.
    const QStringList parts = UnfinishedSafetyDumps(settings.backupFolder, settings.profileName, UpgradeCopy);
    if (!parts.isEmpty() && !UpgradeRunning(db))
      for (const QString& part : parts) QFile::remove(part);
    return r;
  }
  if (r.from > target)
    return refused(r, QStringLiteral("Η βάση δεδομένων %1 έχει ενημερωθεί από νεότερη έκδοση του προγράμματος "
                                     "(μορφή %2· αυτή η έκδοση γνωρίζει έως τη μορφή %3). Εγκαταστήστε τη νέα "
                                     "έκδοση του Lumarin σε αυτόν τον σταθμό.")
                          .arg(db.settings().database)
                          .arg(r.from)
                          .arg(target));

  TUpgradeLock lock(db, settings.lockHolder);
  if (!lock.held()) {
    const QString holders =
        lock.heldBy().isEmpty()
            ? QStringLiteral("Μια άλλη ενημέρωση της βάσης τρέχει αυτή τη στιγμή.")
            : QStringLiteral("Κλειδώματα κρατούν: %1.").arg(lock.heldBy().join(QStringLiteral(", ")));
    return refused(r, QStringLiteral("Η βάση δεδομένων χρειάζεται ενημέρωση για αυτή την έκδοση του προγράμματος "
                                     "(%1), που γίνεται μόνο όταν κανένας σταθμός δεν έχει κλειδώσει εγγραφές. "
                                     "%2 Δοκιμάστε ξανά όταν τελειώσουν οι άλλοι σταθμοί.")
                          .arg(versions(r.from, target), holders));
  }
  // Another workstation may have finished the upgrade while this one waited for the lock.
  r.from = r.to = DatabaseSchemaVersion(db);
  if (r.from == target) {
    if (lock.tookOverUpgrade()) r.message = InterruptedUpgradeFinished;
    return r;
  }

  TDumpSource source;
  source.connection = db.settings();
  source.profileName = settings.profileName;
  source.tool = settings.dumpTool;
  // The locks are the sessions' of this moment, this upgrade's among them: a database loaded
  // from the copy starts with none.
  source.tablesWithoutRows = QStringList{QStringLiteral("lock_status")};
  // Only one upgrade of the database runs at a time, and this one holds its lock: an unfinished
  // copy beside the copies was left by a run that died.
  for (const QString& part : UnfinishedSafetyDumps(settings.backupFolder, settings.profileName, UpgradeCopy))
    QFile::remove(part);
  r.backupFile = QFileInfo(SafetyDumpName(settings.backupFolder, settings.profileName, UpgradeCopy)).absoluteFilePath();
  const TDumpResult copy = DumpToFile(source, r.backupFile);
  if (!copy.ok) {
    const QString why = copy.error;
    r.backupFile.clear();
    return refused(r, QStringLiteral("Η βάση δεδομένων δεν ενημερώθηκε (%1): δεν κρατήθηκε αντίγραφο ασφαλείας "
                                     "πριν από την ενημέρωση.\n%2")
                          .arg(versions(r.from, target), why));
  }

  for (const TSchemaStep& step : SchemaSteps()) {
    if (step.version <= r.to) continue;
    try {
      DbScript script(db);
      if (r.to == 1) script.execute(VersionTable);
      // What a connection learnt of the schema is asked again after the step, also after one
      // that failed in its middle.
      DbConnection::schemaChanged();
      script.execute(QString::fromUtf8(step.sql));
      DbConnection::schemaChanged();
      setVersion(db, step.version);
    } catch (const DbError& e) {
      DbConnection::schemaChanged();
      r.detail = e.text();
      return refused(r, QStringLiteral("Η ενημέρωση της βάσης δεδομένων στη μορφή %1 δεν ολοκληρώθηκε· η βάση "
                                       "έμεινε στη μορφή %2 και συνεχίζει από εκεί την επόμενη φορά. Αντίγραφο "
                                       "ασφαλείας πριν από την ενημέρωση: %3")
                            .arg(step.version)
                            .arg(r.to)
                            .arg(QDir::toNativeSeparators(r.backupFile)));
    }
    r.to = step.version;
  }
  r.outcome = Outcome::Upgraded;
  r.message = takeoverNote(lock) + QStringLiteral(
                                       "Η βάση δεδομένων ενημερώθηκε για αυτή την έκδοση του προγράμματος (%1).\n"
                                       "Αντίγραφο ασφαλείας πριν από την ενημέρωση: %2")
                                       .arg(versions(r.from, r.to), QDir::toNativeSeparators(r.backupFile));
  return r;
}

bool UpgradeSchemaAtStart(DbConnection& db) {
  TSchemaUpgradeSettings settings;
  settings.lockHolder = CurrentUserName;
  settings.backupFolder = BackupFolder1.isEmpty() ? QDir::currentPath() : BackupFolder1;
  settings.profileName = ProfileName;
  TSchemaUpgradeResult r;
  {
    BusyCursor busy;
    // Current or newer: no copy and no step, only the lock an interrupted upgrade left, or the
    // refusal of a newer database. Older: the user's rows from before the table named sessions
    // would refuse the upgrade's general lock, which takes over the ended ones that name one.
    if (DatabaseSchemaVersion(db) < ProgramSchemaVersion()) ReleaseUnnamedLocks(db, CurrentUserName);
    r = UpgradeSchema(db, settings);
  }
  if (!r.message.isEmpty()) ShowMessage(r.message);
  return r.outcome != Outcome::Refused;
}
