/*
 * Keeps a workstation's settings in globals and moves them to and from an ini file. One table ties
 * each section and key to a function that fills the global and one that gives its text. Reading
 * runs through the table and remembers each text; writing compares the present texts with the
 * remembered ones and passes on only those that changed here, under a lock and into a freshly read
 * file. Read before the first write, or each setting counts as changed.
 */
#include "common/UserSettings.h"

#include "platform/core/Dates.h"
#include "common/Utf8.h"
#include "platform/ini/IniFile.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>
#include <functional>
#include <stdexcept>
#include <vector>

// These starting values hold until ReadUserSettings runs. A global is read and saved only if
// Settings() has an entry for it.
QString PlanFolder = QStringLiteral(".");
QString BookingsFolder = QStringLiteral(".");
QString PortalBaseAddress;
QString PassportsFolder = QStringLiteral(".");
QString PrinterName;
QString PdfPrinterName;
QString BackupFolder1;
QString BackupFolder2;
bool BackupOnExit = false;
int BackupDepth = 1;
QString Hotel1ReceiptsFolder = QStringLiteral(".");
QString Hotel1InvoicesFolder = QStringLiteral(".");
QString Hotel1OvernightFolder = QStringLiteral(".");
QString Hotel2ReceiptsFolder = QStringLiteral(".");
QString Hotel2InvoicesFolder = QStringLiteral(".");
QString Hotel2OvernightFolder = QStringLiteral(".");
QString EmailClient;
bool PlanScrollRooms = false;
bool CleaningsOrientVertical = false;
int CleaningsSortBy = 1;
int CleaningsTopRow = 1;
int CleaningsLeftCol = 1;
bool LoginAuto = false;
QString CurrentUserName = QStringLiteral("User");
QString LockNameInDoubt;
bool BirthdayRemind = false;
QDate BirthdayNoViewDate = DayZero();
QDate ToDoNoViewDate = DayZero();
bool ClimaPrint = false;

// A relative name, so it is looked up in the process's current directory.
QString UserSettingsFileName() { return QStringLiteral("User.ini"); }

// User.ini gives User.ini.lock beside it. Programs exclude each other only if they derive the lock
// from the same file.
QString UserSettingsLockName(const QString& fileName) { return fileName + QStringLiteral(".lock"); }

namespace {

// Both functions work on the global itself, so an entry holds no copy of the value that could go
// stale.
struct TSetting {
  const char* section;
  const char* key;
  std::function<void(const IniFile&)> read;
  std::function<QString()> text;  // the global as the file holds it
};

TSetting Text(const char* section, const char* key, QString& g, const QString& def, int maxChars = 0) {
  // The global is captured by reference, but def must be copied: it often refers to a temporary
  // that is gone by the time the reader runs.
  return {section, key,
          [=, &g](const IniFile& ini) {
            g = ini.readString(QString::fromLatin1(section), QString::fromLatin1(key), def);
            // A maxChars of 0 means no limit. The cut comes before the text is remembered, so
            // shortening alone does not count as a change to save.
            if (maxChars > 0) g = CutToChars(g, maxChars);
          },
          [&g] { return g; }};
}
TSetting Integer(const char* section, const char* key, int& g, int def) {
  return {
      section, key,
      [=, &g](const IniFile& ini) { g = ini.readInteger(QString::fromLatin1(section), QString::fromLatin1(key), def); },
      [&g] { return QString::number(g); }};
}
TSetting Boolean(const char* section, const char* key, bool& g, bool def) {
  return {
      section, key,
      [=, &g](const IniFile& ini) { g = ini.readBool(QString::fromLatin1(section), QString::fromLatin1(key), def); },
      [&g] { return g ? QStringLiteral("1") : QStringLiteral("0"); }};
}
TSetting Date(const char* section, const char* key, QDate& g) {
  return {section, key,
          [=, &g](const IniFile& ini) {
            g = ini.readDate(QString::fromLatin1(section), QString::fromLatin1(key), DayZero());
          },
          [&g] { return IniFile::dateText(g); }};
}

// In the order in which WriteUserSettings writes them (a key missing from the file is added
// under its section in this order).
const std::vector<TSetting>& Settings() {
  // Built once, on the first call. Reading, saving and change detection all run from this list, so
  // a new setting needs only its global and an entry here. Scroll has its own functions because
  // its bool is stored as a word.
  static const std::vector<TSetting> s = {
      Text("Invoices", "Hotel1ReceiptsFolder", Hotel1ReceiptsFolder, QStringLiteral(".")),
      Text("Invoices", "Hotel1InvoicesFolder", Hotel1InvoicesFolder, QStringLiteral(".")),
      Text("Invoices", "Hotel1OvernightFolder", Hotel1OvernightFolder, QStringLiteral(".")),
      Text("Invoices", "Hotel2ReceiptsFolder", Hotel2ReceiptsFolder, QStringLiteral(".")),
      Text("Invoices", "Hotel2InvoicesFolder", Hotel2InvoicesFolder, QStringLiteral(".")),
      Text("Invoices", "Hotel2OvernightFolder", Hotel2OvernightFolder, QStringLiteral(".")),
      Text("Export", "PlanFolder", PlanFolder, QStringLiteral(".")),
      Text("Export", "BookingsFolder", BookingsFolder, QStringLiteral(".")),
      Text("Passports", "PassportsFolder", PassportsFolder, QStringLiteral(".")),
      Text("Printers", "Printer", PrinterName, QString()),
      Text("Printers", "PrinterPDF", PdfPrinterName, QString()),
      Text("Backup", "BackupFolder1", BackupFolder1, QString()),
      Text("Backup", "BackupFolder2", BackupFolder2, QString()),
      Boolean("Backup", "BackupOnExit", BackupOnExit, false),
      Integer("Backup", "BackupDepth", BackupDepth, 1),
      Text("Email", "Client", EmailClient, QString()),
      Text("Portal", "BaseAddress", PortalBaseAddress, QString()),
      {"Plan", "Scroll",
       [](const IniFile& ini) {
         // Only the exact text "Rooms" scrolls by rooms.
         PlanScrollRooms = ini.readString(QStringLiteral("Plan"), QStringLiteral("Scroll"), QStringLiteral("Date")) ==
                           QStringLiteral("Rooms");
       },
       [] { return PlanScrollRooms ? QStringLiteral("Rooms") : QStringLiteral("Date"); }},
      Boolean("Cleanings", "OrientVertical", CleaningsOrientVertical, false),
      Integer("Cleanings", "SortBy", CleaningsSortBy, 1),
      Integer("Cleanings", "TopRow", CleaningsTopRow, 1),
      Integer("Cleanings", "LeftCol", CleaningsLeftCol, 1),
      Boolean("Login", "Auto", LoginAuto, false),
      Text("Login", "UserName", CurrentUserName, QStringLiteral("User"), CurrentUserNameMaxChars),
      Text("Login", "LockNameInDoubt", LockNameInDoubt, QString(), CurrentUserNameMaxChars),
      Boolean("Birthday", "Remind", BirthdayRemind, false),
      Date("Birthday", "NoViewDate", BirthdayNoViewDate),
      Date("ToDo", "NoViewDate", ToDoNoViewDate),
      Boolean("Clima", "Print", ClimaPrint, false),
  };
  return s;
}

QString SettingId(const TSetting& s) { return QString::fromLatin1(s.section) + u'/' + QString::fromLatin1(s.key); }

// The text of each setting as this workstation last read or wrote it.
QHash<QString, QString>& Known() {
  // Returned by reference, so reading, writing and forgetting all change this one table.
  static QHash<QString, QString> known;
  return known;
}

QByteArray DefaultFile() {
  // A new workstation prints PDFs on the built-in PDF printer, so that a printout works before
  // anybody has set up a printer.
  const QByteArray noViewDate = "NoViewDate=" + IniFile::dateText(DayZero()).toLatin1();
  // Some values differ from the defaults in Settings(): Print under Clima is 1 here but false
  // there when the key is missing. Remind takes the present global. Keys left out, such as the
  // backup folders, get their defaults from Settings() when the new file is read.
  const QByteArrayList lines = {"[Backup]",
                                "BackupOnExit=0",
                                "BackupDepth=1",
                                "",
                                "[Export]",
                                "PlanFolder=.",
                                "BookingsFolder=.",
                                "",
                                "[Invoices]",
                                "Hotel1ReceiptsFolder=.",
                                "Hotel1InvoicesFolder=.",
                                "Hotel1OvernightFolder=.",
                                "Hotel2ReceiptsFolder=.",
                                "Hotel2InvoicesFolder=.",
                                "Hotel2OvernightFolder=.",
                                "",
                                "[Passports]",
                                "PassportsFolder=.",
                                "",
                                "[Printers]",
                                "Printer=",
                                "PrinterPDF=" + BuiltinPdfPrinterName().toUtf8(),
                                "",
                                "[Plan]",
                                "Scroll=Date",
                                "",
                                "[Cleanings]",
                                "OrientVertical=0",
                                "SortBy=1",
                                "TopRow=1",
                                "LeftCol=1",
                                "[Login]",
                                "Auto=0",
                                "[Birthday]",
                                BirthdayRemind ? "Remind=1" : "Remind=0",
                                noViewDate,
                                "",
                                "[ToDo]",
                                noViewDate,
                                "[Clima]",
                                "Print=1"};
  QByteArray out;
  for (const QByteArray& l : lines) out += l + "\r\n";
  return out;
}

// Held around every read-change-write of the file: two programs (two windows of two running
// copies) that save at the same moment would otherwise each write back what they read before
// the other saved, and one of the two saves would be lost.
class TUserSettingsLock {
public:
  explicit TUserSettingsLock(const QString& fileName) : lock_(UserSettingsLockName(fileName)) {
    lock_.setStaleLockTime(30000);  // a program that died holding it frees it after 30 s
    // Blocks the caller for up to 15 seconds and does not throw on failure, so check locked()
    // before touching the file.
    locked_ = lock_.tryLock(15000);
  }
  bool locked() const { return locked_; }

private:
  // Its destructor releases the lock, so the lock lasts as long as this object; hold it in a named
  // local, not a temporary.
  QLockFile lock_;
  bool locked_ = false;
};

}  // namespace

// Creates the file if it is missing, then fills the globals from it. False means that the lock was
// not obtained or the file could not be created; the user has then been told and nothing new is
// remembered.
bool ReadUserSettings(const QString& fileName) {
  if (!QFile::exists(fileName)) {
    // These values remain only if creation fails. Otherwise the loop below sets them again:
    // PdfPrinterName, cleared here, becomes the built-in printer's name from the new file.
    Hotel1ReceiptsFolder = Hotel1InvoicesFolder = Hotel1OvernightFolder = QStringLiteral(".");
    Hotel2ReceiptsFolder = Hotel2InvoicesFolder = Hotel2OvernightFolder = QStringLiteral(".");
    PlanFolder = BookingsFolder = PassportsFolder = BackupFolder1 = BackupFolder2 = QStringLiteral(".");
    PrinterName.clear();
    PdfPrinterName.clear();
    BackupOnExit = false;
    BackupDepth = 1;
    PlanScrollRooms = false;
    CleaningsOrientVertical = false;
    CleaningsSortBy = 1;
    LoginAuto = false;
    // Another program may be writing it at this moment: only a file that is still missing
    // under the lock is created.
    const TUserSettingsLock lock(fileName);
    QSaveFile f(fileName);
    // If another program created the file during the wait, the second check skips open and commit,
    // and that file is read instead of being overwritten.
    if (!lock.locked() ||
        (!QFile::exists(fileName) && (!f.open(QIODevice::WriteOnly) || f.write(DefaultFile()) < 0 || !f.commit()))) {
      ShowMessage(QStringLiteral("Πρόβλημα στη δημιουργία του αρχείου User.ini!"));
      return false;
    }
  }
  const IniFile ini(fileName);
  for (const TSetting& s : Settings()) {
    s.read(ini);
    // The text comes from the global, not the file: Scroll=rooms is remembered as Date and is not
    // rewritten until the setting changes.
    Known().insert(SettingId(s), s.text());
  }
  return true;
}

void WriteUserSettings(const QString& fileName) {
  // Taken before the file is read and held until the function returns, so no other save that uses
  // this lock can fall between the read and the save.
  const TUserSettingsLock lock(fileName);
  if (!lock.locked())
    throw std::runtime_error(QStringLiteral("Το αρχείο %1 δεν αποθηκεύτηκε: το χρησιμοποιεί άλλο πρόγραμμα ή ο "
                                            "φάκελός του δεν γράφεται.")
                                 .arg(fileName)
                                 .toStdString());
  // The file is read again under the lock, so what other windows and programs wrote since keeps
  // its values.
  IniFile ini(fileName);
  for (const TSetting& s : Settings()) {
    const QString id = SettingId(s);
    const QString now = s.text();
    const auto known = Known().constFind(id);
    // If this window changed BackupDepth from 1 to 3 while another changed Printer, only
    // BackupDepth is written and the other's Printer survives. A setting with no remembered text
    // is always written.
    if (known != Known().constEnd() && *known == now) continue;
    ini.writeString(QString::fromLatin1(s.section), QString::fromLatin1(s.key), now);
  }
  if (ini.modified()) ini.save();
  // Comes after the save, so if saving throws, the changes still count as unsaved and the next
  // call tries them again. Values that other programs wrote are not loaded into the globals here.
  for (const TSetting& s : Settings()) Known().insert(SettingId(s), s.text());
}

// With nothing remembered, the next WriteUserSettings writes every setting, even over values that
// other programs have saved since.
void ForgetReadUserSettings() { Known().clear(); }
