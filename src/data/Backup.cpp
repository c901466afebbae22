#include "data/Backup.h"

#include "data/ConnectionProfiles.h"
#include "data/Series.h"
#include "data/dmLumarin.h"
#include "common/UserSettings.h"
#include "platform/core/Dates.h"
#include "common/Helpers.h"
#include "platform/db/DbScript.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QTime>
#include <QUuid>
#include <filesystem>
#include <stdexcept>

namespace {

const QString KeptMessage = QStringLiteral("Τα προηγούμενα αντίγραφα ασφαλείας έμειναν ως είχαν.");
const QString UnchangedMessage = QStringLiteral("Η επαναφορά δεν έγινε· η βάση δεδομένων δεν άλλαξε.");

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

// Runs the tool into a new temporary file beside target. On success temp names the complete
// dump; on failure nothing of it is left.
TDumpResult dumpToTemp(const TDumpSource& source, const QString& target, QString& temp) {
  TDumpResult result;
  const QString tool = source.tool.isEmpty() ? FindDumpTool() : source.tool;
  if (tool.isEmpty()) {
    result.error = QStringLiteral("Δεν βρέθηκε το πρόγραμμα αντιγράφων ασφαλείας (mariadb-dump ή mysqldump).");
    return result;
  }
  const QString toolName = QFileInfo(tool).fileName();

  // The password goes into an option file that only this user can read, for as long as the
  // tool runs.
  QTemporaryFile credentials(QDir(QDir::tempPath()).filePath(QStringLiteral("lumarin-XXXXXX.cnf")));
  if (!credentials.open() ||
      !credentials.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      credentials.write((QStringLiteral("[client]\npassword=") + optionFileValue(source.connection.password) +
                         u'\n').toUtf8()) < 0 ||
      !credentials.flush()) {
    result.error = QStringLiteral("Δεν γράφεται το προσωρινό αρχείο σύνδεσης: %1").arg(credentials.errorString());
    return result;
  }
  credentials.close();

  temp = target + u'.' + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
  const QStringList args = {
      QStringLiteral("--defaults-extra-file=") + credentials.fileName(),  // must come first
      QStringLiteral("--verbose"),
      QStringLiteral("--single-transaction"),
      QStringLiteral("--host=") + source.connection.server,
      QStringLiteral("--port=") + QString::number(source.connection.port),
      QStringLiteral("--user=") + source.connection.user,
      QStringLiteral("--routines"),
      QStringLiteral("--databases"),
      source.connection.database,
      QStringLiteral("--result-file=") + QDir::toNativeSeparators(temp),
  };
  QProcess process;
  process.setProgram(tool);
  process.setArguments(args);
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start();
  const bool started = process.waitForStarted(-1);
  if (started) process.waitForFinished(-1);
  credentials.remove();

  if (!started)
    result.error = QStringLiteral("Το πρόγραμμα %1 δεν ξεκίνησε: %2").arg(toolName, process.errorString());
  else if (process.exitStatus() != QProcess::NormalExit)
    result.error = QStringLiteral("Το πρόγραμμα %1 διακόπηκε πριν τελειώσει.").arg(toolName);
  else if (process.exitCode() != 0)
    result.error = QStringLiteral("Το πρόγραμμα %1 τελείωσε με σφάλμα (κωδικός %2).")
                       .arg(toolName).arg(process.exitCode());
  else if (!DumpIsComplete(fileTail(temp, 4096)))
    result.error = QStringLiteral("Το αρχείο που έγραψε το πρόγραμμα %1 είναι ελλιπές.").arg(toolName);
  else {
    result.ok = true;
    return result;
  }
  const QString errors = toolErrors(process.readAllStandardError());
  if (!errors.isEmpty()) result.error += u'\n' + errors;
  QFile::remove(temp);
  temp.clear();
  return result;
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
    case 4: del(4); move(3, 4); move(2, 3); move(1, 2); break;
    case 3: del(4); del(3); move(2, 3); move(1, 2); break;
    case 2: del(4); del(3); del(2); move(1, 2); break;
    case 1: del(4); del(3); del(2); break;
    default: break;  // no rotation: the new dump replaces generation 1
  }
}

// Skips blanks and /* */ comments (executable ones too) from pos on.
int skipBlanksAndComments(const QString& s, int pos) {
  for (;;) {
    while (pos < s.size() && s[pos].isSpace()) ++pos;
    if (s.mid(pos, 2) != QStringLiteral("/*")) return pos;
    const int end = s.indexOf(QStringLiteral("*/"), pos + 2);
    if (end < 0) return int(s.size());
    pos = end + 2;
  }
}

// The database that a statement creates, drops or makes current; a null text when it does none
// of these. An executable comment ("/*!40000 DROP DATABASE ... */") counts as its content.
QString databaseNamedBy(const QString& statement) {
  QString s = statement;
  int pos = 0;
  while (pos < s.size() && s[pos].isSpace()) ++pos;
  static const QRegularExpression executable(QStringLiteral(R"(^/\*M?!\d*\s?(.*)\*/\s*$)"),
                                             QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch ex = executable.match(QStringView(s).mid(pos));
  if (ex.hasMatch()) {
    s = ex.captured(1);
    pos = 0;
  }
  pos = skipBlanksAndComments(s, pos);
  static const QRegularExpression keyword(
      QStringLiteral(R"(^(?:CREATE\s+(?:OR\s+REPLACE\s+)?(?:DATABASE|SCHEMA)|DROP\s+(?:DATABASE|SCHEMA)|USE)(?![\w$]))"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch k = keyword.match(QStringView(s).mid(pos));
  if (!k.hasMatch()) return {};
  pos += int(k.capturedLength());
  static const QRegularExpression existence(QStringLiteral(R"(^IF\s+(?:NOT\s+)?EXISTS(?![\w$]))"),
                                            QRegularExpression::CaseInsensitiveOption);
  pos = skipBlanksAndComments(s, pos);
  const QRegularExpressionMatch e = existence.match(QStringView(s).mid(pos));
  if (e.hasMatch()) pos = skipBlanksAndComments(s, pos + int(e.capturedLength()));
  QString name;
  if (pos < s.size() && s[pos] == u'`') {
    for (++pos; pos < s.size(); ++pos) {
      if (s[pos] == u'`') {
        if (pos + 1 < s.size() && s[pos + 1] == u'`') { name += u'`'; ++pos; continue; }
        break;
      }
      name += s[pos];
    }
  } else {
    while (pos < s.size() && !s[pos].isSpace() && s[pos] != u';' && s[pos] != u'/') name += s[pos++];
  }
  return name.isNull() ? QStringLiteral("") : name;
}

QString quotedIdentifier(const QString& name) {
  QString doubled = name;
  doubled.replace(u'`', QStringLiteral("``"));
  return u'`' + doubled + u'`';
}

// Drops and re-creates the database and runs the script in it.
void loadDatabase(DbConnection& connection, const QString& database, const QString& script) {
  DbScript runner(connection);
  const QString id = quotedIdentifier(database);
  runner.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + id + QStringLiteral(";\nCREATE DATABASE ") + id +
                 QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;\nUSE ") + id + u';');
  runner.execute(script);
}

QString readText(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw DbError(QStringLiteral("Το αρχείο %1 δεν διαβάζεται: %2").arg(fileName, f.errorString()));
  return QString::fromUtf8(f.readAll());
}

// A name for the safety dump beside the day's generations but outside them, never an existing
// file (the chosen file among them).
QString safetyDumpName(const QString& folder, const QString& profileName) {
  const QString stem = BackupBaseName(folder, profileName, QDate::currentDate()) + u'_' +
                       QTime::currentTime().toString(QStringLiteral("HH-mm-ss")) +
                       QStringLiteral("_before_restore");
  QString name = stem + QStringLiteral(".sql");
  for (int n = 2; QFileInfo::exists(name); ++n) name = stem + u'_' + QString::number(n) + QStringLiteral(".sql");
  return name;
}

}  // namespace

TDumpSource DumpSourceOfProfiles() {
  if (SelectedProfile < 0 || SelectedProfile >= ProfileCount)
    throw std::out_of_range("SelectedProfile outside 0..9");
  TDumpSource source;
  source.connection = TdmLumarin::SettingsOfProfile(SelectedProfile);
  source.profileName = ConnectionProfiles[0].ProfileName;
  return source;
}

QString BackupBaseName(const QString& folder, const QString& profileName, const QDate& day) {
  QString prefix = profileName;
  prefix.remove(u' ');
  QString date = DateToStr(day);
  date.replace(u'/', u'-');
  return QDir(folder).filePath(prefix + u'_' + date);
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

TDumpResult DumpToFile(const TDumpSource& source, const QString& fileName) {
  QString temp;
  const TDumpResult r = dumpToTemp(source, fileName, temp);
  return r.ok ? putInPlace(temp, fileName) : r;
}

TDumpResult DumpDatabase(const TDumpSource& source, const QString& base, int depth) {
  const QString target = BackupGenerationFile(base, 1);
  QString temp;
  const TDumpResult r = dumpToTemp(source, target, temp);
  if (!r.ok) return r;
  rotateBackups(base, depth);
  return putInPlace(temp, target);
}

bool RunBackup(const TBackupSettings& settings, const TDumpSource& source, const QDate& day) {
  if (settings.BackupFolder1.isEmpty()) {
    ShowMessage(QStringLiteral("Δεν υπάρχει φάκελος για αντίγραφα ασφαλείας!"));
    return false;
  }
  TDumpSource src = source;
  if (src.tool.isEmpty()) src.tool = FindDumpTool();
  if (src.tool.isEmpty()) {
    ShowMessage(QStringLiteral("Δεν βρέθηκε το πρόγραμμα αντιγράφων ασφαλείας (mariadb-dump ή mysqldump).\n") +
                KeptMessage);
    return false;
  }
  QStringList failures;
  {
    BusyCursor busy;
    // The second folder gets a dump of its own, also when the first one failed.
    for (const QString& folder : {settings.BackupFolder1, settings.BackupFolder2}) {
      if (folder.isEmpty()) continue;
      const TDumpResult r = DumpDatabase(src, BackupBaseName(folder, src.profileName, day), settings.BackupDepth);
      if (!r.ok)
        failures << QStringLiteral("Το αντίγραφο ασφαλείας στον φάκελο %1 δεν έγινε.\n%2\n%3")
                        .arg(QDir::toNativeSeparators(folder), r.error, KeptMessage);
    }
  }
  for (const QString& f : failures) ShowMessage(f);
  return failures.isEmpty();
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
    source = DumpSourceOfProfiles();
  } catch (const std::out_of_range&) {
    ShowMessage(QStringLiteral("Δεν έχει επιλεγεί προφίλ σύνδεσης.\n") + KeptMessage);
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
    check.error = QStringLiteral("Το αρχείο %1 δεν είναι κείμενο UTF-8: είναι κατεστραμμένο ή δεν είναι "
                                 "αντίγραφο ασφαλείας της βάσης.\n%2").arg(shown, UnchangedMessage);
    return check;
  }
  if (!DumpIsComplete(bytes.right(4096))) {
    check.error = QStringLiteral("Το αρχείο %1 είναι ελλιπές ή κατεστραμμένο: λείπει η τελευταία γραμμή "
                                 "«-- Dump completed» του αντιγράφου ασφαλείας.\n%2").arg(shown, UnchangedMessage);
    return check;
  }
  for (const QString& statement : DbSplitScript(text)) {
    const QString named = databaseNamedBy(statement);
    if (!named.isNull() && named != database) {
      check.error = QStringLiteral("Το αρχείο %1 είναι αντίγραφο άλλης βάσης δεδομένων («%2») και όχι της «%3»· "
                                   "η επαναφορά του θα άλλαζε εκείνη τη βάση.\n%4")
                        .arg(shown, named, database, UnchangedMessage);
      return check;
    }
  }
  check.ok = true;
  check.script = std::move(text);
  return check;
}

bool RunRestore(DbConnection& connection, const TBackupSettings& settings, const TDumpSource& source,
                const TRestoreHooks& hooks) {
  // The first question goes on with any answer but No.
  const QString caption = QStringLiteral("Επαναφορά βάσης δεδομένων");
  if (Dialogs().question(QStringLiteral("Θέλετε να συνεχίσω;"), {TMsgButton::Yes, TMsgButton::No}, caption) ==
      TMsgButton::No)
    return false;
  QString fileName = Dialogs().openFileName(caption, settings.BackupFolder1,
                                            QStringLiteral("SQL αρχείο (*.sql)"));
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
  const QString folder = settings.BackupFolder1.isEmpty() ? QFileInfo(fileName).absolutePath() : settings.BackupFolder1;
  const QString safety = safetyDumpName(folder, source.profileName);
  const TDumpResult saved = DumpToFile(source, safety);
  if (!saved.ok) {
    busy.end();
    ShowMessage(QStringLiteral("Δεν κρατήθηκε αντίγραφο ασφαλείας της τωρινής βάσης δεδομένων.\n%1\n%2")
                    .arg(saved.error, UnchangedMessage));
    return false;
  }
  try {
    loadDatabase(connection, database, check.script);
    if (hooks.readSeries) hooks.readSeries();
  } catch (const DbError& failure) {
    // Put the database back as it was from the safety dump, then start a clean session: the
    // half-run file leaves its session settings (foreign-key checks off, another SQL mode).
    QString outcome;
    try {
      loadDatabase(connection, database, readText(safety));
      outcome = QStringLiteral("Η βάση δεδομένων επανήλθε όπως ήταν πριν από την επαναφορά.");
    } catch (const DbError& e) {
      outcome = QStringLiteral("Η βάση δεδομένων δεν επανήλθε: %1").arg(e.text());
    }
    try {
      const DbSettings s = connection.settings();
      connection.open(s);
    } catch (const DbError&) {
      // No server to reopen on: the next statement reports the lost connection itself.
    }
    busy.end();
    ShowMessage(QStringLiteral("Η επαναφορά απέτυχε:\n%1\n%2\nΑντίγραφο της βάσης πριν από την επαναφορά: %3")
                    .arg(failure.text(), outcome, QDir::toNativeSeparators(safety)));
    return false;
  }
  busy.end();
  ShowMessage(QStringLiteral("Η επαναφορά τελείωσε.\rΘα γίνει επανεκκίνηση του προγράμματος."));
  if (hooks.restart) hooks.restart();
  return true;
}

bool RunRestore(const TRestoreHooks& hooks) {
  TRestoreHooks h = hooks;
  if (!h.readSeries) h.readSeries = [] { ReadSeries(dmLumarin->UniLumarin); };
  TDumpSource source;
  try {
    source = DumpSourceOfProfiles();
  } catch (const std::out_of_range&) {
    ShowMessage(QStringLiteral("Δεν έχει επιλεγεί προφίλ σύνδεσης."));
    return false;
  }
  return RunRestore(dmLumarin->UniLumarin, UserBackupSettings(), source, h);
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
