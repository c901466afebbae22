#include "data/Backup.h"

#include "data/DumpNames.h"
#include "data/Series.h"
#include "data/dmLumarin.h"
#include "common/Common.h"
#include "common/UserSettings.h"
#include "platform/core/Dates.h"
#include "common/Helpers.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbScript.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/core/Clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QThread>
#include <QTime>
#include <QUuid>
#include <filesystem>
#include <stdexcept>

namespace {

const QString KeptMessage = QStringLiteral("Τα προηγούμενα αντίγραφα ασφαλείας έμειναν ως είχαν.");
const QString BackupFolderHint =
    QStringLiteral("Ορίστε τον στο μενού Αρχεία → Παράμετροι → Ρυθμίσεις χρήστη, «Φάκελλος αντιγράφων ασφαλείας 1».");
const QString UnchangedMessage = QStringLiteral("Η επαναφορά δεν έγινε· η βάση δεδομένων δεν άλλαξε.");

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A file of this program that has not changed for this long is left over from a run that died:
// a running dump writes its file all the time, and the tool reads its option file as it starts.
constexpr qint64 StaleAfterSeconds = 15 * 60;

std::filesystem::path fsPath(const QString& name) { return std::filesystem::path(name.toStdU16String()); }

// A value of an option file: quoted, so that '#', quotes and blanks stay part of it.
QString optionFileValue(const QString& value) {
  QString out = QStringLiteral("\"");
  for (const QChar c : value) {
    switch (c.unicode()) {
      case '\\': out += QStringLiteral("\\\\"); break;
      case '"': out += QStringLiteral("\\\""); break;
      case '\n': out += QStringLiteral("\\n"); break;
      case '\r': out += QStringLiteral("\\r"); break;
      case '\t': out += QStringLiteral("\\t"); break;
      default: out += c;
    }
  }
  return out + u'"';
}

// The error lines of the tool's output (its --verbose progress lines start with "--").
QString toolErrors(const QByteArray& stderrText) {
  QStringList lines;
  for (const QString& line : QString::fromUtf8(stderrText).split(u'\n')) {
    const QString t = line.trimmed();
    if (!t.isEmpty() && !t.startsWith(QStringLiteral("--"))) lines << t;
  }
  while (lines.size() > 5) lines.removeFirst();
  return lines.join(u'\n');
}

QByteArray fileTail(const QString& fileName, qint64 bytes) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return {};
  if (f.size() > bytes) f.seek(f.size() - bytes);
  return f.readAll();
}

// The files of a profile start with its name without blanks.
QString filePrefix(const QString& profileName) {
  QString prefix = profileName;
  prefix.remove(u' ');
  return prefix;
}

enum class TToolEnd { Finished, Stopped, NoAnswer };

// Waits for the dump tool without holding the program's thread: its windows stay painted and
// answer while a window shows that the dump runs, with the time so far and «Διακοπή». The tool
// has no read timeout of its own: when neither its file grows nor it reports a step (its
// --verbose lines) for longer than quietLimit seconds, the server is taken not to answer, as a
// statement of the program would be, and the tool is stopped. errorText gets what it wrote to
// stderr. On another thread no window can be shown: that thread waits, looking at the tool the
// same way.
// The tool's end is dealt with the moment it is seen, also from inside a box that stands over
// the backup's window meanwhile (the desk's own, about the link): the window goes and atEnd runs
// (a complete dump put in place, an unfinished one removed, a failure told) at once, and the wait
// returns once that box is gone, which stands until she has answered it.
TToolEnd waitForTool(QProcess& process, const QString& target, const QString& temp, int quietLimit,
                     QByteArray& errorText, const std::function<void(TToolEnd)>& atEnd) {
  const bool programsThread =
      QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
  std::unique_ptr<TWorkShown> shown =
      programsThread
          ? Dialogs().showWork(QStringLiteral("Γίνεται αντίγραφο ασφαλείας της βάσης δεδομένων στο αρχείο\n%1")
                                   .arg(QDir::toNativeSeparators(target)))
          : nullptr;
  TToolEnd end = TToolEnd::Finished;
  QElapsedTimer sinceStep;
  sinceStep.start();
  qint64 size = -1;
  // One look at the tool, by polling (a thread without an event loop hears no signal of it);
  // true once it has ended.
  const auto ended = [&] {
    const bool done = process.state() == QProcess::NotRunning || process.waitForFinished(0);
    const QByteArray reported = process.readAllStandardError();
    const qint64 now = QFileInfo(temp).size();
    if (!reported.isEmpty() || now != size) sinceStep.restart();
    errorText += reported;
    size = now;
    if (done) return true;
    if (end != TToolEnd::Finished) return false;  // stopped already: its end is awaited
    if (shown && shown->stopAsked()) end = TToolEnd::Stopped;
    else if (sinceStep.elapsed() > qint64(quietLimit) * 1000) end = TToolEnd::NoAnswer;
    else return false;
    process.kill();
    return false;
  };
  bool settled = false;
  const auto settle = [&] {
    if (settled) return;
    settled = true;
    shown.reset();
    atEnd(end);
  };
  if (programsThread) {
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
      if (!ended()) return;
      look.stop();
      settle();
      loop.quit();
    });
    look.start(200);
    if (!ended()) loop.exec();
  } else {
    while (!ended()) process.waitForFinished(200);
  }
  // The loop also ends when the program's end ends every loop: the tool does not outlive it.
  if (process.state() != QProcess::NotRunning) {
    if (end == TToolEnd::Finished) end = TToolEnd::Stopped;
    process.kill();
    process.waitForFinished(1000);
  }
  settle();
  return end;
}

void settleDump(TDumpResult& result, QProcess& process, bool started, TToolEnd end, int quietLimit,
                const QString& toolName, const QByteArray& errorText, QString& temp);

// What becomes of a complete dump, given its temporary file: put in place (the generations
// rotated first where there are any); the result is the dump's.
using TPlaceDump = std::function<TDumpResult(const QString& temp)>;

// Runs the tool into a new temporary file beside target. The moment the tool ended, also under a
// box that stands over the backup's window then, a complete dump is put in place and an
// unfinished one removed; failed hears of a failure then.
TDumpResult dumpInto(const TDumpSource& source, const QString& target, const TPlaceDump& place,
                     const TDumpFailed& failed) {
  TDumpResult result;
  QString temp;
  const QString tool = source.tool.isEmpty() ? FindDumpTool() : source.tool;
  if (tool.isEmpty()) {
    result.error = QStringLiteral("Δεν βρέθηκε το πρόγραμμα αντιγράφων ασφαλείας (mariadb-dump ή mysqldump).");
    return result;
  }
  const QString toolName = QFileInfo(tool).fileName();

  // The password goes into an option file that only this user can read, for as long as the
  // tool runs. A run that dies before removing it leaves it to RemoveStaleBackupFiles.
  QTemporaryFile credentials(QDir(QDir::tempPath()).filePath(QStringLiteral("lumarin-XXXXXX.cnf")));
  if (!credentials.open() || !credentials.setPermissions(OwnerOnly) ||
      credentials.write(
          (QStringLiteral("[client]\npassword=") + optionFileValue(source.connection.password) + u'\n').toUtf8()) < 0 ||
      !credentials.flush()) {
    result.error = QStringLiteral("Δεν γράφεται το προσωρινό αρχείο σύνδεσης: %1").arg(credentials.errorString());
    return result;
  }
  credentials.close();

  // The dump holds guests' names, passports and birthdays: the file is made readable by its
  // owner only before the tool writes a byte into it (the tool keeps the mode of the file it
  // truncates).
  temp = target + u'.' + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
  {
    QFile part(temp);
    if (!part.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly)) {
      result.error =
          QStringLiteral("Δεν γράφεται το αρχείο %1: %2").arg(QDir::toNativeSeparators(temp), part.errorString());
      part.remove();
      temp.clear();
      return result;
    }
  }
  QStringList args = {
      QStringLiteral("--defaults-extra-file=") + credentials.fileName(),  // must come first
      QStringLiteral("--verbose"),
      QStringLiteral("--single-transaction"),
  };
  // Where the server is: its local socket when one is named, else its address and port.
  if (source.connection.socket.isEmpty())
    args << QStringLiteral("--host=") + source.connection.server
         << QStringLiteral("--port=") + QString::number(source.connection.port);
  else args << QStringLiteral("--socket=") + source.connection.socket;
  for (const QString& table : source.tablesWithoutRows)
    args << QStringLiteral("--ignore-table-data=") + source.connection.database + u'.' + table;
  args << QStringLiteral("--user=") + source.connection.user << QStringLiteral("--routines")
       << QStringLiteral("--databases") << source.connection.database
       << QStringLiteral("--result-file=") + QDir::toNativeSeparators(temp);
  QProcess process;
  process.setProgram(tool);
  process.setArguments(args);
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start();
  const bool started = process.waitForStarted(-1);
  QByteArray errorText;
  const int quietLimit = std::max(1, source.connection.readTimeout);
  const auto atEnd = [&](TToolEnd end) {
    credentials.remove();
    settleDump(result, process, started, end, quietLimit, toolName, errorText, temp);
    if (result.ok) result = place(temp);
    if (!result.ok && failed) failed(result);
  };
  if (started) waitForTool(process, target, temp, quietLimit, errorText, atEnd);
  else atEnd(TToolEnd::Finished);
  return result;
}

// What the tool's end means: ok with temp the complete dump, or why not, temp removed.
void settleDump(TDumpResult& result, QProcess& process, bool started, TToolEnd end, int quietLimit,
                const QString& toolName, const QByteArray& errorText, QString& temp) {
  if (!started) result.error = QStringLiteral("Το πρόγραμμα %1 δεν ξεκίνησε: %2").arg(toolName, process.errorString());
  else if (end == TToolEnd::Stopped) {
    result.error = QStringLiteral("Το αντίγραφο ασφαλείας διακόπηκε.");
    result.interrupted = true;
  } else if (end == TToolEnd::NoAnswer) {
    result.error = QStringLiteral("Ο διακομιστής δεν απάντησε για %1 δευτερόλεπτα· το πρόγραμμα %2 σταμάτησε.")
                       .arg(quietLimit)
                       .arg(toolName);
    result.interrupted = true;
  } else if (process.exitStatus() != QProcess::NormalExit)
    result.error = QStringLiteral("Το πρόγραμμα %1 διακόπηκε πριν τελειώσει.").arg(toolName);
  else if (process.exitCode() != 0)
    result.error =
        QStringLiteral("Το πρόγραμμα %1 τελείωσε με σφάλμα (κωδικός %2).").arg(toolName).arg(process.exitCode());
  else if (!DumpIsComplete(fileTail(temp, 4096)))
    result.error = QStringLiteral("Το αρχείο που έγραψε το πρόγραμμα %1 είναι ελλιπές.").arg(toolName);
  else if (!QFile::setPermissions(temp, OwnerOnly))
    result.error = QStringLiteral("Δεν περιορίζεται η πρόσβαση στο αρχείο %1.").arg(QDir::toNativeSeparators(temp));
  else {
    result.ok = true;
    return;
  }
  const QString errors = result.interrupted ? QString() : toolErrors(errorText + process.readAllStandardError());
  if (!errors.isEmpty()) result.error += u'\n' + errors;
  QFile::remove(temp);
  temp.clear();
}

// Puts a complete dump in place of target in one step (an existing target is replaced).
TDumpResult putInPlace(const QString& temp, const QString& target) {
  TDumpResult result;
  std::error_code ec;
  std::filesystem::rename(fsPath(temp), fsPath(target), ec);
  if (ec) {
    result.error = QStringLiteral("Το νέο αντίγραφο δεν μετονομάστηκε σε %1 (%2)· βρίσκεται στο %3.")
                       .arg(target, QString::fromStdString(ec.message()), temp);
    return result;
  }
  result.ok = true;
  return result;
}

// Moves the day's generations one place up as far as depth keeps them. A missing file is
// skipped and a failed delete or rename ignored. Generation 1 is not deleted here: the new
// dump replaces it in one step.
void rotateBackups(const QString& base, int depth) {
  auto del = [&](int g) {
    const QString f = BackupGenerationFile(base, g);
    if (QFile::exists(f)) QFile::remove(f);
  };
  auto move = [&](int from, int to) {
    const QString f = BackupGenerationFile(base, from);
    if (QFile::exists(f)) QFile::rename(f, BackupGenerationFile(base, to));
  };
  switch (depth) {
    case 4:
      del(4);
      move(3, 4);
      move(2, 3);
      move(1, 2);
      break;
    case 3:
      del(4);
      del(3);
      move(2, 3);
      move(1, 2);
      break;
    case 2:
      del(4);
      del(3);
      del(2);
      move(1, 2);
      break;
    case 1:
      del(4);
      del(3);
      del(2);
      break;
    default: break;  // no rotation: the new dump replaces generation 1
  }
}

QString quotedIdentifier(const QString& name) {
  QString doubled = name;
  doubled.replace(u'`', QStringLiteral("``"));
  return u'`' + doubled + u'`';
}

QString readText(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw DbError(QStringLiteral("Το αρχείο %1 δεν διαβάζεται: %2").arg(fileName, f.errorString()));
  return QString::fromUtf8(f.readAll());
}

// The comment a database carries from its re-creation by a restore until a load into it has
// run to its end. The restore's id is hex digits of our own making.
QString loadingComment(const QString& restoreId) { return QStringLiteral("lumarin restore ") + restoreId; }

// Drops and re-creates the database and runs the script in it. The database says that it is
// half-loaded (its comment names the restore) until the last statement has run, so that a
// pending safety copy is loaded only over a database that no load completed since.
void loadDatabase(DbConnection& connection, const QString& database, const QString& script, const QString& restoreId,
                  const std::function<void(int, int)>& progress = {}) {
  DbScript runner(connection);
  const QString id = quotedIdentifier(database);
  runner.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + id + QStringLiteral(";\nCREATE DATABASE ") + id +
                 QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci COMMENT '") +
                 loadingComment(restoreId) + QStringLiteral("';\nUSE ") + id + u';');
  runner.execute(script, progress);
  runner.execute(QStringLiteral("ALTER DATABASE ") + id + QStringLiteral(" COMMENT ''"));
}

// A restore whose database may be left half-loaded is marked by a file beside its safety copy,
// from before the database is dropped until it is complete again. The program's next start
// finds it (ResumePendingRestores) and loads the safety copy then.
QString pendingMarkerOf(const QString& safetyFile) { return safetyFile + QStringLiteral(".pending"); }

struct TPendingRestore {
  QString marker;
  QString safetyFile;
  QString server;
  int port = 0;
  QString database;
  QString restoreId;
  bool of(const DbSettings& s) const { return server == s.server && port == s.port && database == s.database; }
};

bool writePendingMarker(const QString& safetyFile, const DbSettings& s, const QString& restoreId) {
  const QString name = pendingMarkerOf(safetyFile);
  {
    QSettings m(name, QSettings::IniFormat);
    m.setValue(QStringLiteral("Restore/Server"), s.server);
    m.setValue(QStringLiteral("Restore/Port"), s.port);
    m.setValue(QStringLiteral("Restore/Database"), s.database);
    m.setValue(QStringLiteral("Restore/Id"), restoreId);
    m.sync();
    if (m.status() == QSettings::NoError && QFileInfo::exists(name)) return true;
  }
  QFile::remove(name);
  return false;
}

QList<TPendingRestore> pendingRestoresIn(const QStringList& folders) {
  QList<TPendingRestore> found;
  QStringList seen;
  for (const QString& folder : folders) {
    if (folder.isEmpty()) continue;
    const QDir dir(folder);
    if (seen.contains(dir.absolutePath())) continue;
    seen << dir.absolutePath();
    for (const QString& name :
         dir.entryList({QStringLiteral("*_before_restore*.sql.pending")}, QDir::Files, QDir::Name)) {
      TPendingRestore p;
      p.marker = dir.absoluteFilePath(name);
      p.safetyFile = p.marker.chopped(QStringLiteral(".pending").size());
      const QSettings m(p.marker, QSettings::IniFormat);
      p.server = m.value(QStringLiteral("Restore/Server")).toString();
      p.port = m.value(QStringLiteral("Restore/Port")).toInt();
      p.database = m.value(QStringLiteral("Restore/Database")).toString();
      p.restoreId = m.value(QStringLiteral("Restore/Id")).toString();
      static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
      if (hex.match(p.restoreId).hasMatch() && !p.database.isEmpty()) found << p;
    }
  }
  return found;
}

// A restore must run from its first statement to its last on one session: the dump's session
// settings (no foreign-key checks, NO_AUTO_VALUE_ON_ZERO) and table locks live there, and a
// statement that a silent reconnect ran on a new session may have stored other values. The
// session carries a mark; a session without it is a new one.
QString sessionMark(DbConnection& connection) {
  QString mark;
  connection.run([&](QSqlQuery& q) {
    if (!q.exec(QStringLiteral("SELECT @lumarin_restore_session"))) return false;
    if (q.next()) mark = q.value(0).toString();
    return true;
  });
  return mark;
}

void markSession(DbConnection& connection, const QString& mark) {
  connection.run([&](QSqlQuery& q) {
    return DbRunStatement(q, {QStringLiteral("SET @lumarin_restore_session = ?"), {mark}}, nullptr);
  });
}

// Loads the safety dump on a session of its own, entered through a database that every account
// may enter (ours may be gone). A server that went away is waited for up to waitSeconds.
// Empty text when the database is back; otherwise why not.
QString loadSafetyDump(const DbSettings& settings, const QString& database, const QString& safetyFile,
                       const QString& restoreId, int waitSeconds) {
  QString text;
  try {
    text = readText(safetyFile);
  } catch (const DbError& e) {
    return e.text();
  }
  DbSettings own = settings;
  // A database that every account may enter: ours may be gone.
  own.database = QStringLiteral("information_schema");
  const QDeadlineTimer deadline{std::chrono::seconds(waitSeconds)};
  for (;;) {
    try {
      DbConnection fresh(QStringLiteral("lumarin_restore_") + QUuid::createUuid().toString(QUuid::Id128).left(8));
      fresh.open(own);
      // Locks of a session the server has not ended yet are waited for, but not for a day.
      fresh.run([](QSqlQuery& q) { return q.exec(QStringLiteral("SET SESSION lock_wait_timeout = 120")); });
      loadDatabase(fresh, database, text, restoreId);
      return {};
    } catch (const DbError& e) {
      // Only a missing server is waited for; anything else is the answer.
      const bool noServer = e.connectionLost() || DbConnection::isConnectionLostCode(e.nativeCode());
      if (!noServer || deadline.hasExpired()) return e.text();
      QThread::msleep(500);
    }
  }
}

}  // namespace

TDumpSource DumpSourceInUse() {
  const DbConnection& db = ProgramConnection();
  if (!db.isOpen()) throw DbError(QStringLiteral("Δεν υπάρχει σύνδεση με τη βάση δεδομένων."));
  TDumpSource source;
  source.connection = db.settings();
  source.profileName = ProfileName;
  return source;
}

QString BackupBaseName(const QString& folder, const QString& profileName, const QDate& day) {
  const QString prefix = filePrefix(profileName);
  QString date = DateToStr(day);
  date.replace(u'/', u'-');
  return QDir(folder).filePath(prefix + u'_' + date);
}

QString SafetyDumpName(const QString& folder, const QString& profileName, const QString& before) {
  const QDateTime now = Now();
  const QString stem = BackupBaseName(folder, profileName, now.date()) + u'_' +
                       now.time().toString(QStringLiteral("HH-mm-ss")) + QStringLiteral("_before_") + before;
  QString name = stem + QStringLiteral(".sql");
  for (int n = 2; QFileInfo::exists(name); ++n) name = stem + u'_' + QString::number(n) + QStringLiteral(".sql");
  return name;
}

QString BackupGenerationFile(const QString& base, int generation) {
  return base + u'_' + QString::number(generation) + QStringLiteral(".sql");
}

QString FindDumpTool(const QStringList& searchPaths) {
  for (const QString& name : {QStringLiteral("mariadb-dump"), QStringLiteral("mysqldump")}) {
    const QString found = QStandardPaths::findExecutable(name, searchPaths);
    if (!found.isEmpty()) return found;
  }
  return {};
}

bool DumpIsComplete(const QByteArray& tail) {
  const QList<QByteArray> lines = tail.split('\n');
  for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
    const QByteArray line = it->trimmed();
    if (!line.isEmpty()) return line.startsWith("-- Dump completed");
  }
  return false;
}

TDumpResult DumpToFile(const TDumpSource& source, const QString& fileName, const TDumpFailed& failed) {
  const auto place = [&](const QString& temp) { return putInPlace(temp, fileName); };
  return dumpInto(source, fileName, place, failed);
}

TDumpResult DumpDatabase(const TDumpSource& source, const QString& base, int depth, const TDumpFailed& failed) {
  const QString target = BackupGenerationFile(base, 1);
  const auto place = [&](const QString& temp) {
    rotateBackups(base, depth);
    return putInPlace(temp, target);
  };
  return dumpInto(source, target, place, failed);
}

bool RunBackup(const TBackupSettings& settings, const TDumpSource& source, const QDate& day) {
  if (settings.BackupFolder1.isEmpty()) {
    ShowMessage(QStringLiteral("Δεν υπάρχει φάκελος για αντίγραφα ασφαλείας!\n") + BackupFolderHint);
    return false;
  }
  TDumpSource src = source;
  if (src.tool.isEmpty()) src.tool = FindDumpTool();
  if (src.tool.isEmpty()) {
    ShowMessage(QStringLiteral("Δεν βρέθηκε το πρόγραμμα αντιγράφων ασφαλείας (mariadb-dump ή mysqldump).\n") +
                KeptMessage);
    return false;
  }
  RemoveStaleBackupFiles(settings);
  QStringList failures;
  // The second folder gets a dump of its own, also when the first one failed; not when the
  // person stopped the backup or the server did not answer.
  bool interrupted = false;
  bool allMade = true;
  for (const QString& folder : {settings.BackupFolder1, settings.BackupFolder2}) {
    if (folder.isEmpty()) continue;
    const auto failure = [&folder](const TDumpResult& r) {
      return QStringLiteral("Το αντίγραφο ασφαλείας στον φάκελο %1 δεν έγινε.\n%2\n%3")
          .arg(QDir::toNativeSeparators(folder), r.error, KeptMessage);
    };
    // A dump that failed is told the moment its tool ended, whatever box stands then.
    bool told = false;
    const auto tell = [&](const TDumpResult& r) {
      told = true;
      ShowMessage(failure(r));
    };
    const TDumpResult r =
        interrupted ? TDumpResult{false, QStringLiteral("Δεν ξεκίνησε, αφού το προηγούμενο σταμάτησε.")}
                    : DumpDatabase(src, BackupBaseName(folder, src.profileName, day), settings.BackupDepth, tell);
    interrupted = interrupted || r.interrupted;
    allMade = allMade && r.ok;
    if (!r.ok && !told) failures << failure(r);
  }
  for (const QString& f : failures) ShowMessage(f);
  return allMade;
}

void RemoveStaleBackupFiles(const TBackupSettings& settings) {
  // The files' ages go by the file system's stamps, so by the workstation's own clock.
  const QDateTime now = RealNow();
  const auto removeStale = [&](const QString& folder, const QStringList& masks, const QRegularExpression& name) {
    if (folder.isEmpty()) return;
    for (const QFileInfo& f : QDir(folder).entryInfoList(masks, QDir::Files | QDir::Hidden)) {
      if (!name.match(f.fileName()).hasMatch()) continue;
      if (f.lastModified().secsTo(now) > StaleAfterSeconds) QFile::remove(f.absoluteFilePath());
    }
  };
  static const QRegularExpression optionFile(QStringLiteral(R"(^lumarin-.{6}\.cnf$)"));
  static const QRegularExpression partFile(QStringLiteral(R"(\.sql\.[0-9a-f]{12}\.part$)"));
  removeStale(QDir::tempPath(), {QStringLiteral("lumarin-*.cnf")}, optionFile);
  for (const QString& folder : {settings.BackupFolder1, settings.BackupFolder2})
    removeStale(folder, {QStringLiteral("*.part")}, partFile);
}

QStringList UnfinishedSafetyDumps(const QString& folder, const QString& profileName, const QString& before) {
  QStringList found;
  if (folder.isEmpty()) return found;
  // The name SafetyDumpName gives, with the part's suffix of dumpToTemp.
  const QRegularExpression part(
      QStringLiteral("^%1_.*_before_%2(_[0-9]+)?\\.sql\\.[0-9a-f]{12}\\.part$")
          .arg(QRegularExpression::escape(filePrefix(profileName)), QRegularExpression::escape(before)));
  for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden))
    if (part.match(f.fileName()).hasMatch()) found << f.absoluteFilePath();
  return found;
}

TBackupSettings UserBackupSettings() {
  TBackupSettings s;
  s.BackupFolder1 = BackupFolder1;
  s.BackupFolder2 = BackupFolder2;
  s.BackupDepth = BackupDepth;
  s.BackupOnExit = BackupOnExit;
  return s;
}

bool RunBackup() { return RunBackup(UserBackupSettings()); }

bool RunBackup(const TBackupSettings& settings) {
  TDumpSource source;
  try {
    source = DumpSourceInUse();
  } catch (const DbError& e) {
    ShowMessage(e.text() + u'\n' + KeptMessage);
    return false;
  }
  return RunBackup(settings, source);
}

void RunExitBackup() {
  const TBackupSettings settings = UserBackupSettings();
  if (settings.BackupOnExit) RunBackup(settings);
}

TRestoreCheck CheckRestoreFile(const QString& fileName, const QString& database) {
  TRestoreCheck check;
  const QString shown = QDir::toNativeSeparators(fileName);
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) {
    check.error = QStringLiteral("Το αρχείο %1 δεν διαβάζεται: %2\n%3").arg(shown, f.errorString(), UnchangedMessage);
    return check;
  }
  const QByteArray bytes = f.readAll();
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) {
    check.error = QStringLiteral(
                      "Το αρχείο %1 δεν είναι κείμενο UTF-8: είναι κατεστραμμένο ή δεν είναι "
                      "αντίγραφο ασφαλείας της βάσης.\n%2")
                      .arg(shown, UnchangedMessage);
    return check;
  }
  if (!DumpIsComplete(bytes.right(4096))) {
    check.error = QStringLiteral(
                      "Το αρχείο %1 είναι ελλιπές ή κατεστραμμένο: λείπει η τελευταία γραμμή "
                      "«-- Dump completed» του αντιγράφου ασφαλείας.\n%2")
                      .arg(shown, UnchangedMessage);
    return check;
  }
  // A dump made without --databases names its database only in its header.
  const QString header = DumpHeaderDatabase(text);
  QString named = !header.isEmpty() && header != database ? header : QString();
  const QStringList statements = DbSplitScript(text);
  for (qsizetype i = 0; named.isNull() && i < statements.size(); ++i)
    named = ForeignDatabaseIn(statements[i], database);
  if (!named.isNull()) {
    check.error = QStringLiteral(
                      "Το αρχείο %1 είναι αντίγραφο άλλης βάσης δεδομένων («%2») και όχι της «%3»· "
                      "η επαναφορά του θα άλλαζε εκείνη τη βάση.\n%4")
                      .arg(shown, named, database, UnchangedMessage);
    return check;
  }
  check.ok = true;
  check.script = std::move(text);
  return check;
}

bool RunRestore(DbConnection& connection, const TBackupSettings& settings, const TDumpSource& source,
                const TRestoreHooks& hooks) {
  // Only Yes goes on: the question closed without an answer goes back.
  const QString caption = QStringLiteral("Επαναφορά βάσης δεδομένων");
  if (Dialogs().question(QStringLiteral("Θέλετε να συνεχίσω;"), {TMsgButton::Yes, TMsgButton::No}, caption) !=
      TMsgButton::Yes)
    return false;
  QString fileName = Dialogs().openFileName(caption, settings.BackupFolder1, QStringLiteral("SQL αρχείο (*.sql)"));
  if (fileName.isEmpty()) return false;
  if (QFileInfo(fileName).suffix().isEmpty() && !QFileInfo::exists(fileName)) fileName += QStringLiteral(".sql");

  const QString database = source.connection.database;
  const TRestoreCheck check = CheckRestoreFile(fileName, database);
  if (!check.ok) {
    ShowMessage(check.error);
    return false;
  }
  if (Dialogs().question(QStringLiteral("Η τωρινή βάση δεδομένων θα διαγραφή!\n\rΘέλετε να συνεχίσω;"),
                         {TMsgButton::Yes, TMsgButton::No},
                         QStringLiteral("Μή αναστρέψιμη λειτουργία")) != TMsgButton::Yes)
    return false;

  BusyCursor busy;
  // Without a backup folder the safety copy stays in the working folder (beside User.ini), where
  // the next start looks for a restore left pending.
  const QString folder = settings.BackupFolder1.isEmpty() ? QDir::currentPath() : settings.BackupFolder1;
  const QString safety = SafetyDumpName(folder, source.profileName, QStringLiteral("restore"));
  // A copy that failed is told the moment its tool ended, whatever box stands then.
  bool told = false;
  const auto notKept = [&busy, &told](const TDumpResult& r) {
    told = true;
    busy.end();
    ShowMessage(QStringLiteral("Δεν κρατήθηκε αντίγραφο ασφαλείας της τωρινής βάσης δεδομένων.\n%1\n%2")
                    .arg(r.error, UnchangedMessage));
  };
  const TDumpResult saved = DumpToFile(source, safety, notKept);
  if (!saved.ok) {
    if (!told) notKept(saved);
    return false;
  }
  const QString mark = QUuid::createUuid().toString(QUuid::Id128);
  // From here on the database may be left half-loaded: the mark beside the safety copy lets the
  // next start load the copy should neither this restore nor its recovery get through.
  const DbSettings program = connection.settings();
  DbSettings markedAs = program;
  markedAs.database = database;
  if (!writePendingMarker(safety, markedAs, mark)) {
    busy.end();
    ShowMessage(QStringLiteral("Δεν γράφεται το αρχείο %1.\n%2")
                    .arg(QDir::toNativeSeparators(pendingMarkerOf(safety)), UnchangedMessage));
    return false;
  }
  try {
    markSession(connection, mark);
    loadDatabase(connection, database, check.script, mark, hooks.progress);
    if (sessionMark(connection) != mark)
      throw DbError(QStringLiteral("Η σύνδεση με τον διακομιστή χάθηκε στη διάρκεια της επαναφοράς."));
    if (hooks.readSeries) hooks.readSeries();
  } catch (const DbError& failure) {
    // Put the database back as it was from the safety dump, on a session of its own, then give
    // the program a clean session: the half-run file leaves its settings and table locks on the
    // one it ran on.
    // The failed session may still hold the dump's table locks (LOCK TABLES ... WRITE), under
    // which the database cannot be dropped: it is closed first.
    connection.close();
    const QString notBack = loadSafetyDump(program, database, safety, mark, hooks.recoverySeconds);
    if (notBack.isEmpty()) QFile::remove(pendingMarkerOf(safety));
    try {
      connection.open(program);
    } catch (const DbError&) {
      // No server to reopen on: the next statement reports the lost connection itself.
    }
    busy.end();
    const QString shownSafety = QDir::toNativeSeparators(safety);
    if (notBack.isEmpty())
      ShowMessage(QStringLiteral("Η επαναφορά απέτυχε:\n%1\nΗ βάση δεδομένων επανήλθε όπως ήταν πριν από την "
                                 "επαναφορά.\nΑντίγραφο της βάσης πριν από την επαναφορά: %2")
                      .arg(failure.text(), shownSafety));
    else
      ShowMessage(QStringLiteral("Η επαναφορά απέτυχε:\n%1\nΗ βάση δεδομένων ΔΕΝ επανήλθε (%2) και μπορεί να είναι "
                                 "ελλιπής.\nΤο αντίγραφο της βάσης πριν από την επαναφορά θα φορτωθεί στην επόμενη "
                                 "εκκίνηση του προγράμματος, μόλις απαντήσει ο διακομιστής: %3\n"
                                 "Μπορείτε και να το φορτώσετε με «Επαναφορά βάσης δεδομένων».")
                      .arg(failure.text(), notBack, shownSafety));
    return false;
  }
  // The database is complete: no earlier restore of it is pending any more.
  for (const TPendingRestore& p : pendingRestoresIn({folder}))
    if (p.of(markedAs)) QFile::remove(p.marker);
  busy.end();
  ShowMessage(QStringLiteral("Η επαναφορά τελείωσε.\rΘα γίνει επανεκκίνηση του προγράμματος."));
  if (hooks.restart) hooks.restart();
  return true;
}

bool RunRestore(const TRestoreHooks& hooks) {
  TRestoreHooks h = hooks;
  if (!h.readSeries) h.readSeries = [] { ReadSeries(ProgramConnection()); };
  TDumpSource source;
  try {
    source = DumpSourceInUse();
  } catch (const DbError& e) {
    ShowMessage(e.text());
    return false;
  }
  return RunRestore(ProgramConnection(), UserBackupSettings(), source, h);
}

bool DeleteBackupFiles(const TBackupSettings& settings) {
  if (Dialogs().question(QStringLiteral("θέλετε να διαγράψετε όλα τα αρχεία ασφαλείας;"),
                         {TMsgButton::Yes, TMsgButton::No}, QStringLiteral("Διαγραφή αρχείων")) != TMsgButton::Yes)
    return false;
  for (const QString& folder : {settings.BackupFolder1, settings.BackupFolder2})
    if (!folder.isEmpty()) DeleteFilesByMask(folder, QStringLiteral("*.sql"));
  return true;
}

void OpenBackupFolders(const TBackupSettings& settings) {
  for (const QString& folder : {settings.BackupFolder1, settings.BackupFolder2})
    if (!folder.isEmpty()) Dialogs().openLocation(folder);
}

QStringList ResumePendingRestores(const DbSettings& settings, const QStringList& folders) {
  QStringList messages;
  for (const TPendingRestore& p : pendingRestoresIn(folders)) {
    if (!p.of(settings)) continue;  // another profile's database
    const QString shownSafety = QDir::toNativeSeparators(p.safetyFile);
    const QString stillPending = QStringLiteral(
        "Μια επαναφορά της βάσης δεδομένων «%1» διακόπηκε και η βάση δεδομένων δεν έχει επανέλθει "
        "(%2).\nΤο αντίγραφο της βάσης πριν από την επαναφορά θα φορτωθεί στην επόμενη εκκίνηση του "
        "προγράμματος, μόλις απαντήσει ο διακομιστής: %3");
    // Whether a load has completed since: the database is then whole and newer than the copy.
    bool complete = false;
    try {
      DbSettings own = settings;
      own.database = QStringLiteral("information_schema");
      DbConnection look(QStringLiteral("lumarin_pending_") + QUuid::createUuid().toString(QUuid::Id128).left(8));
      look.open(own);
      DbQuery q(look, QStringLiteral("SELECT SCHEMA_COMMENT FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = :db"));
      q.setText(QStringLiteral("db"), p.database);
      q.open();
      complete = !q.isEmpty() && q.asText(QStringLiteral("SCHEMA_COMMENT")) != loadingComment(p.restoreId);
    } catch (const DbError& e) {
      messages << stillPending.arg(p.database, e.text(), shownSafety);
      continue;
    }
    if (complete) {
      QFile::remove(p.marker);
      messages << QStringLiteral(
                      "Η βάση δεδομένων «%1» είναι πλήρης μετά από μια επαναφορά που είχε διακοπεί· το "
                      "αντίγραφο %2 δεν φορτώθηκε ξανά.")
                      .arg(p.database, shownSafety);
      continue;
    }
    const QString notBack = loadSafetyDump(settings, p.database, p.safetyFile, p.restoreId, 0);
    if (!notBack.isEmpty()) {
      messages << stillPending.arg(p.database, notBack, shownSafety);
      continue;
    }
    QFile::remove(p.marker);
    messages << QStringLiteral(
                    "Μια επαναφορά της βάσης δεδομένων «%1» είχε διακοπεί. Η βάση δεδομένων φορτώθηκε "
                    "τώρα από το αντίγραφο %2 και είναι όπως ήταν πριν από εκείνη την επαναφορά.")
                    .arg(p.database, shownSafety);
  }
  return messages;
}
