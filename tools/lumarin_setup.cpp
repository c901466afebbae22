// Set-up steps of a local installation, for scripts/run:
//   lumarin_setup install  --dir W [--port P]      writes W/Lumarin.install: fresh keys when it
//                                                   does not exist yet (existing keys stay), and
//                                                   the database port P (else the file's, 3306)
//   lumarin_setup profile  --dir W --name N --host H --database D --user U
//                                                   stores the profile in slot 0 of W/Lumarin.ini
//   lumarin_setup demo     --host H --port P --database D --user U [--rooms N] [--bookings N]
//                                                   fills an empty database with demo data
//   lumarin_setup upgrade  (--socket S | --host H --port P) --database D --user U --backup-dir B
//                                                   brings the database to this program's schema
//                                                   (data/SchemaUpgrade.h), after a copy into B
// Passwords come in the environment variable LUMARIN_DB_PASSWORD, never on the command line.

#include "data/ConnectionProfiles.h"
#include "data/Locks.h"
#include "data/SchemaUpgrade.h"
#include "DemoData.h"
#include "common/Installation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>
#include <stdexcept>

#include <stdexcept>

namespace {
QString randomText(int length, const QString& alphabet) {
  QString s;
  for (int i = 0; i < length; ++i) s += alphabet[int(QRandomGenerator::system()->bounded(alphabet.size()))];
  return s;
}

int writeInstall(const QString& dir, const QString& port) {
  const QString file = QDir(dir).filePath(InstallationFileName());
  TInstallation s;
  if (QFile::exists(file)) {
    s = ReadInstallation(file);  // keys that wrote existing files must stay
  } else {
    const QString letters = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    // Ten bytes: letters and digits and one symbol.
    s.profileKey = (randomText(9, letters) + QStringLiteral("#")).toUtf8();
    s.passwordKey = int(QRandomGenerator::system()->bounded(1, 256));
    s.smtpKey = randomText(16, letters).toUtf8();
  }
  if (!port.isEmpty()) {
    bool ok = false;
    const int n = port.toInt(&ok);
    if (!ok || n <= 0 || n > 65535) throw std::runtime_error("--port: not a port number");
    s.databasePort = n;
  }
  WriteInstallation(s, file);  // throws when the folder cannot be written; owner-only from the start
  return 0;
}

int writeProfile(const QCommandLineParser& p) {
  const QDir dir(p.value("dir"));
  Installation = ReadInstallation(dir.filePath(InstallationFileName()));
  if (!Installation.problem.isEmpty()) throw std::runtime_error(Installation.problem.toStdString());
  const QString file = dir.filePath(ProfileFileName());
  LoadConnectionProfiles(file);
  ConnectionProfiles[0] = {p.value("name"), p.value("database"), p.value("user"),
                           qEnvironmentVariable("LUMARIN_DB_PASSWORD"), p.value("host")};
  SaveConnectionProfiles(file);
  return 0;
}

int fillDemo(const QCommandLineParser& p) {
  DbConnection db("demo");
  const int port = p.isSet("port") ? p.value("port").toInt() : 3306;
  db.open({p.value("host"), p.value("database"), p.value("user"), qEnvironmentVariable("LUMARIN_DB_PASSWORD"), port});
  TDemoSize size;
  size.rooms = p.value("rooms").toInt();
  size.bookings = p.value("bookings").toInt();
  const TDemoResult r = CreateDemoData(db, size);
  // Greek plural: one room is "1 δωμάτιο", one booking "1 κράτηση".
  QTextStream(stderr) << QStringLiteral("Δημιουργήθηκαν %1 και %2.\n")
                             .arg(
                                 r.rooms == 1 ? QStringLiteral("1 δωμάτιο") : QStringLiteral("%1 δωμάτια").arg(r.rooms),
                                 r.bookings + r.earlierBookings == 1
                                     ? QStringLiteral("1 κράτηση")
                                     : QStringLiteral("%1 κρατήσεις").arg(r.bookings + r.earlierBookings));
  return 0;
}
int upgradeSchema(const QCommandLineParser& p) {
  DbConnection db("upgrade");
  DbSettings s;
  s.server = p.value("host");
  s.port = p.isSet("port") ? p.value("port").toInt() : 3306;
  s.socket = p.value("socket");
  s.database = p.value("database");
  s.user = p.value("user");
  s.password = qEnvironmentVariable("LUMARIN_DB_PASSWORD");
  // A step may rebuild a large table: more than the program's half minute for a reply.
  s.readTimeout = s.writeTimeout = 3600;
  if (!p.isSet("backup-dir")) throw std::runtime_error("upgrade: --backup-dir is missing");
  db.open(s);
  TSchemaUpgradeSettings settings;
  settings.lockHolder = UpgradeToolHolder();
  settings.backupFolder = p.value("backup-dir");
  settings.profileName = s.database;
  const TSchemaUpgradeResult r = UpgradeSchema(db, settings);
  QTextStream err(stderr);
  if (r.outcome == TSchemaUpgradeResult::Outcome::Current)
    err << QStringLiteral("Η βάση δεδομένων %1 έχει ήδη τη μορφή %2 αυτής της έκδοσης.\n").arg(s.database).arg(r.to);
  if (!r.message.isEmpty()) err << r.message << "\n";
  if (!r.detail.isEmpty()) err << r.detail << "\n";
  return r.outcome == TSchemaUpgradeResult::Outcome::Refused ? 1 : 0;
}
}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCommandLineParser p;
  p.addHelpOption();
  p.addPositionalArgument("step", "install, profile, demo or upgrade");
  p.addOption({"dir", "Working folder", "dir", "."});
  p.addOption({"name", "Profile name", "name"});
  p.addOption({"host", "Server", "host", "127.0.0.1"});
  p.addOption({"port", "Database port", "port"});
  p.addOption({"user", "User", "user"});
  p.addOption({"database", "Database", "database"});
  p.addOption({"rooms", "Rooms", "n", "60"});
  p.addOption({"bookings", "Bookings", "n", "4000"});
  p.addOption({"socket", "The server's local socket (instead of host and port)", "path"});
  p.addOption({"backup-dir", "Where the copy before an upgrade goes", "dir"});
  p.process(app);
  const QString step = p.positionalArguments().value(0);
  try {
    if (step == "install") return writeInstall(p.value("dir"), p.value("port"));
    if (step == "profile") return writeProfile(p);
    if (step == "demo") return fillDemo(p);
    if (step == "upgrade") return upgradeSchema(p);
    p.showHelp(2);
  } catch (const std::exception& e) {
    QTextStream(stderr) << e.what() << "\n";
    return 1;
  }
  return 0;
}
