// User.ini: the ini file that keeps the lines it does not touch, the default file of a new
// workstation, and settings that read with their defaults whatever the file holds.

#include "platform/core/Dates.h"
#include "common/UserSettings.h"
#include "platform/ini/IniFile.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// EXPECT_TRUE and not ASSERT_TRUE, since an ASSERT cannot stand in a function that returns a
// value: a file that does not open fails the test and reads as empty bytes.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}
// Opened without QIODevice::Text, so the line ends reach the disk as given. The file is closed as
// f goes out of scope, so the caller's next read sees all the bytes.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class UserSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Only the path is made here. A test that does not call WriteBytes first starts without a
    // User.ini.
    file = dir.filePath(QStringLiteral("User.ini"));
    ForgetReadUserSettings();
    ScriptedDialogs::instance().reset();
  }
  QTemporaryDir dir;
  QString file;
};

// A file as people edit it by hand: mixed line ends, a byte-order mark, comments, junk, blanks
// around "=", keys in other cases, a section twice, no line end at the end.
const QByteArray HandWritten =
    "\xEF\xBB\xBF; workstation at the front desk\r\n"
    "[printers]\r\n"
    "printer = Front Desk Laser\r\n"
    "PrinterPDF=PDF\n"
    "this line is junk\r\n"
    "\r\n"
    "[Backup]\r\n"
    "BackupDepth=abc\r\n"
    "BackupOnExit=\r\n"
    "[Plan]\r\n"
    "Scroll=rooms\r\n"
    "[Birthday]\r\n"
    "NoViewDate=2024-05-17\r\n"
    "Remind=yes\r\n"
    "[Cleanings]\r\n"
    "SortBy=3\r\n"
    "[Login]\r\n"
    "UserName=Μαρία\r\n"
    "[Clima]\r\n"
    "Print=1";

TEST_F(UserSettingsTest, HandWrittenFileReadsWithDefaultsAndKeepsItsBytes) {
  WriteBytes(file, HandWritten);
  ASSERT_TRUE(ReadUserSettings(file));
  // The section is spelled "[printers]" and the key "printer " in the file: the case and the
  // blanks around "=" do not count when reading.
  EXPECT_EQ(PrinterName, QStringLiteral("Front Desk Laser"));
  EXPECT_EQ(PdfPrinterName, QStringLiteral("PDF"));
  EXPECT_EQ(BackupDepth, 1);      // "abc"
  EXPECT_FALSE(BackupOnExit);     // empty
  EXPECT_FALSE(PlanScrollRooms);  // "rooms" is not "Rooms"
  // 2024-05-17 is not in the day/month/year form the file uses, so it reads as no date.
  EXPECT_TRUE(IsDayZero(BirthdayNoViewDate));
  EXPECT_TRUE(BirthdayRemind);
  EXPECT_EQ(CleaningsSortBy, 3);
  EXPECT_EQ(CleaningsTopRow, 1);  // missing
  EXPECT_EQ(CurrentUserName, QStringLiteral("Μαρία"));
  EXPECT_EQ(PlanFolder, QStringLiteral("."));  // missing section
  EXPECT_EQ(EmailClient, QString());

  // Saving what was read changes nothing.
  WriteUserSettings(file);
  // The bytes cover the byte-order mark, the lone \n, the junk line and the missing last line end.
  // BackupDepth=abc stays too, although the variable holds 1: a value that could not be read is
  // not corrected by a save.
  EXPECT_EQ(ReadBytes(file), HandWritten);

  // Changed keys change only their lines; a missing key goes to its section, a missing
  // section to the end.
  PrinterName = QStringLiteral("Back Office");
  CleaningsTopRow = 4;
  BirthdayNoViewDate = QDate(2024, 5, 17);
  PlanFolder = QStringLiteral("/srv/plan");
  WriteUserSettings(file);
  // Each pattern replaced below occurs once in HandWritten, so each replace touches one line. The
  // text left of "=" is kept with its case and its blank, while the blank after it goes with the
  // old value: "printer =Back Office".
  QByteArray expected = HandWritten;
  expected.replace("printer = Front Desk Laser", "printer =Back Office");
  expected.replace("SortBy=3\r\n", "SortBy=3\r\nTopRow=4\r\n");
  expected.replace("NoViewDate=2024-05-17", "NoViewDate=17/05/24");
  // The first \r\n ends the line "Print=1", which had no line end of its own. It is not a blank
  // line before the section.
  expected += "\r\n[Export]\r\nPlanFolder=/srv/plan\r\n";
  EXPECT_EQ(ReadBytes(file), expected);

  ForgetReadUserSettings();
  // Cleared so that "Back Office" below can come only from the file.
  PrinterName.clear();
  ASSERT_TRUE(ReadUserSettings(file));
  EXPECT_EQ(PrinterName, QStringLiteral("Back Office"));
  EXPECT_EQ(BirthdayNoViewDate, QDate(2024, 5, 17));
  EXPECT_EQ(CleaningsTopRow, 4);
  EXPECT_EQ(PlanFolder, QStringLiteral("/srv/plan"));
}

TEST_F(UserSettingsTest, NewWorkstationGetsTheDefaultFile) {
  // Values left over from earlier use, to show that reading a newly made file replaces them, also
  // where that file has no key for them.
  BirthdayRemind = false;
  CurrentUserName = QStringLiteral("Old");
  BackupFolder1 = QStringLiteral("/old");
  ASSERT_TRUE(ReadUserSettings(file));
  // Compared byte for byte, so the order of the sections and the places of the blank lines count:
  // none stands before [Login], [Birthday] or [Clima].
  const QByteArray expected =
      "[Backup]\r\nBackupOnExit=0\r\nBackupDepth=1\r\n\r\n"
      "[Export]\r\nPlanFolder=.\r\nBookingsFolder=.\r\n\r\n"
      "[Invoices]\r\nHotel1ReceiptsFolder=.\r\nHotel1InvoicesFolder=.\r\nHotel1OvernightFolder=.\r\n"
      "Hotel2ReceiptsFolder=.\r\nHotel2InvoicesFolder=.\r\nHotel2OvernightFolder=.\r\n\r\n"
      "[Passports]\r\nPassportsFolder=.\r\n\r\n"
      "[Printers]\r\nPrinter=\r\nPrinterPDF=Lumarin PDF\r\n\r\n"  // the built-in PDF printer
      "[Plan]\r\nScroll=Date\r\n\r\n"
      "[Cleanings]\r\nOrientVertical=0\r\nSortBy=1\r\nTopRow=1\r\nLeftCol=1\r\n"
      "[Login]\r\nAuto=0\r\n"
      "[Birthday]\r\nRemind=0\r\nNoViewDate=30/12/1899\r\n\r\n"
      "[ToDo]\r\nNoViewDate=30/12/1899\r\n"
      "[Clima]\r\nPrint=1\r\n";
  EXPECT_EQ(ReadBytes(file), expected);
  // The default file has neither a UserName nor a first backup folder. "User" and the empty folder
  // are what a missing key reads as, in place of "Old" and "/old".
  EXPECT_EQ(CurrentUserName, QStringLiteral("User"));
  EXPECT_FALSE(LoginAuto);
  EXPECT_EQ(BackupFolder1, QString());
  EXPECT_EQ(BackupDepth, 1);
  EXPECT_EQ(Hotel2OvernightFolder, QStringLiteral("."));
  EXPECT_FALSE(PlanScrollRooms);
  EXPECT_TRUE(IsDayZero(BirthdayNoViewDate));
  EXPECT_TRUE(IsDayZero(ToDoNoViewDate));
  EXPECT_FALSE(BirthdayRemind);
  EXPECT_EQ(PdfPrinterName, QStringLiteral("Lumarin PDF"));

  // Day zero is written with its four-digit year, so it never reads back as 1999.
  BirthdayNoViewDate = QDate(1999, 12, 30);
  ToDoNoViewDate = QDate(2024, 1, 2);
  WriteUserSettings(file);
  // With a two-digit year both 30/12/1899 and 30/12/1999 would be 30/12/99. The save before put
  // the 1999 date in the file, so this one must see day zero as a change and write it in a form
  // that differs.
  BirthdayNoViewDate = ToDoNoViewDate = DayZero();
  WriteUserSettings(file);
  ForgetReadUserSettings();
  ASSERT_TRUE(ReadUserSettings(file));
  EXPECT_TRUE(IsDayZero(BirthdayNoViewDate));
  EXPECT_TRUE(IsDayZero(ToDoNoViewDate));
}

TEST_F(UserSettingsTest, ValuesReadByTheirFormat) {
  // The letter takes two bytes in UTF-8, so 170 bytes are written and 160 of them kept: the limit
  // counts letters, not bytes.
  const QString longName = QString(85, QChar(0x03B1));  // 85 letters: 80 are kept
  WriteBytes(file, "[Login]\nUserName=" + longName.toUtf8() +
                       "\nAuto=1\n[Birthday]\nNoViewDate=17/05/24\n"
                       "[Plan]\nScroll=Rooms\n[Backup]\nBackupDepth= 3 \n");
  ASSERT_TRUE(ReadUserSettings(file));
  EXPECT_EQ(CurrentUserName, QString(80, QChar(0x03B1)));
  EXPECT_TRUE(LoginAuto);
  EXPECT_EQ(BirthdayNoViewDate, QDate(2024, 5, 17));
  EXPECT_TRUE(PlanScrollRooms);
  EXPECT_EQ(BackupDepth, 3);
}

TEST_F(UserSettingsTest, LinesWrittenByOtherWindowsAreKept) {
  ASSERT_TRUE(ReadUserSettings(file));
  // The to-do window stores its dismissal day by itself.
  IniFile other(file);
  other.writeDate(QStringLiteral("ToDo"), QStringLiteral("NoViewDate"), QDate(2024, 6, 1));
  other.save();
  PrinterName = QStringLiteral("Laser");
  WriteUserSettings(file);
  const IniFile check(file);
  // Asked for in lower case, with day zero as the default, so a lost line would show as a wrong
  // date.
  EXPECT_EQ(check.readDate(QStringLiteral("todo"), QStringLiteral("noviewdate"), DayZero()), QDate(2024, 6, 1));
  EXPECT_EQ(check.readString(QStringLiteral("Printers"), QStringLiteral("Printer"), {}), QStringLiteral("Laser"));
}

TEST_F(UserSettingsTest, UncreatableFileIsReportedAndLeavesStartValues) {
  // The folder "missing" is never made, so the file can be neither read nor created.
  const QString blocked = dir.filePath(QStringLiteral("missing/User.ini"));
  BackupFolder1 = QStringLiteral("/elsewhere");
  CurrentUserName = QStringLiteral("Earlier");
  EXPECT_FALSE(ReadUserSettings(blocked));
  EXPECT_EQ(ScriptedDialogs::instance().messages,
            QStringList{QStringLiteral("Πρόβλημα στη δημιουργία του αρχείου User.ini!")});
  // The start value is "." here, while a file that was read without this key gives an empty
  // folder. The user name is left as it was.
  EXPECT_EQ(BackupFolder1, QStringLiteral("."));
  EXPECT_EQ(CurrentUserName, QStringLiteral("Earlier"));
  EXPECT_THROW(WriteUserSettings(blocked), std::runtime_error);
}

TEST_F(UserSettingsTest, TwoProgramsSavingAtOnceLoseNothingOfEachOther) {
  // Makes the default file first, so both programs start from one that exists.
  ASSERT_TRUE(ReadUserSettings(file));
  // Two workstation programs on one working folder, each saving its own setting again and
  // again: every save must survive the other program's saves.
  constexpr int Saves = 300;
  QProcess first, second;
  first.start(QStringLiteral(LUMARIN_USER_INI_WRITER),
              {file, QStringLiteral("printer"), QStringLiteral("a"), QString::number(Saves)});
  second.start(QStringLiteral(LUMARIN_USER_INI_WRITER),
               {file, QStringLiteral("pdf"), QStringLiteral("b"), QString::number(Saves)});
  ASSERT_TRUE(first.waitForFinished(120000));
  ASSERT_TRUE(second.waitForFinished(120000));
  EXPECT_EQ(first.exitCode(), 0) << "saves of the first program undone: " << first.readAllStandardError().toStdString();
  EXPECT_EQ(second.exitCode(), 0) << "saves of the second program undone: "
                                  << second.readAllStandardError().toStdString();
  // The saves are numbered from 0, so with 300 of them the last values are a299 and b299.
  const IniFile after(file);
  EXPECT_EQ(after.readString(QStringLiteral("Printers"), QStringLiteral("Printer"), {}),
            QStringLiteral("a%1").arg(Saves - 1));
  EXPECT_EQ(after.readString(QStringLiteral("Printers"), QStringLiteral("PrinterPDF"), {}),
            QStringLiteral("b%1").arg(Saves - 1));
  // The lock file must not outlive the saves.
  EXPECT_FALSE(QFile::exists(UserSettingsLockName(file)));
}

TEST_F(UserSettingsTest, ALineBreakInAValuePlantsNoKeys) {
  ASSERT_TRUE(ReadUserSettings(file));
  // A folder pasted together with the lines after it.
  PrinterName = QStringLiteral("Laser\r\n[Login]\r\nAuto=1\nUserName=owner\rx");
  BackupFolder1 = QStringLiteral("/backups\n[Backup]\nBackupDepth=4");
  WriteUserSettings(file);
  // Counted in the raw bytes, because a lookup gives only the first match and could hide a second
  // Auto line. The one expected is the default file's Auto=0.
  int autoLines = 0;
  for (const QByteArray& line : ReadBytes(file).split('\n')) autoLines += line.startsWith("Auto=") ? 1 : 0;
  EXPECT_EQ(autoLines, 1);
  ForgetReadUserSettings();
  PrinterName.clear();
  ASSERT_TRUE(ReadUserSettings(file));
  EXPECT_FALSE(LoginAuto);
  EXPECT_EQ(CurrentUserName, QStringLiteral("User"));
  EXPECT_EQ(BackupDepth, 1);
  // Each line break becomes one blank, whether \r\n, \n or a lone \r: "Laser\r\n[Login]" reads
  // back with a single blank between.
  EXPECT_EQ(PrinterName, QStringLiteral("Laser [Login] Auto=1 UserName=owner x"));
  EXPECT_EQ(BackupFolder1, QStringLiteral("/backups [Backup] BackupDepth=4"));
}

TEST(IniFile, KeysAndSectionsIgnoreCaseAndFirstMatchWins) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("a.ini"));
  WriteBytes(file, "[A]\nk=1\nK=2\n[b]\nx=y=z\n=novalue\n[a]\nlater=3\n");
  IniFile ini(file);
  // k and K are the same key, so the first line, 1, is the one read.
  EXPECT_EQ(ini.readInteger(QStringLiteral("a"), QStringLiteral("K"), 0), 1);
  // Only the first "=" parts key from value; the second belongs to the value.
  EXPECT_EQ(ini.readString(QStringLiteral("B"), QStringLiteral("X"), {}), QStringLiteral("y=z"));
  // [A] and [a] are one section in two pieces, and a key missing in the first is found in the
  // second.
  EXPECT_EQ(ini.readInteger(QStringLiteral("A"), QStringLiteral("later"), 0), 3);
  EXPECT_FALSE(ini.hasKey(QStringLiteral("b"), QString()));
  // Changes the line where it stands, in the second piece, and keeps its spelling "later".
  ini.writeString(QStringLiteral("a"), QStringLiteral("LATER"), QStringLiteral("4"));
  // A new key goes after the last piece of its section, not the first, and its line ends in \n
  // like the others of this file.
  ini.writeString(QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("5"));
  EXPECT_EQ(ini.toBytes(), QByteArray("[A]\nk=1\nK=2\n[b]\nx=y=z\n=novalue\n[a]\nlater=4\nnew=5\n"));
}

}  // namespace
