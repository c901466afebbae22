#pragma once
// The workstation's own settings, kept in "User.ini" in the working folder (printers, folders,
// backup, the user that owns lock rows, automatic login, reminders, cleaning-schedule layout).
// ReadUserSettings loads them (writing a default file first when there is none);
// WriteUserSettings stores them back, keeping every other line of the file as it was.

#include <QDate>
#include <QString>

// [Export]
extern QString PlanFolder;      // "."
extern QString BookingsFolder;  // "."
// [Passports]
extern QString PassportsFolder;  // "."
// [Printers]
extern QString PrinterName;     // key Printer
extern QString PdfPrinterName;  // key PrinterPDF
// [Backup]
extern QString BackupFolder1;
extern QString BackupFolder2;
extern bool BackupOnExit;
extern int BackupDepth;  // 1
// [Invoices]
extern QString Hotel1ReceiptsFolder;
extern QString Hotel1InvoicesFolder;
extern QString Hotel1OvernightFolder;
extern QString Hotel2ReceiptsFolder;
extern QString Hotel2InvoicesFolder;
extern QString Hotel2OvernightFolder;
// [Email]
extern QString EmailClient;  // key Client
// [Portal]
extern QString PortalBaseAddress;  // key BaseAddress: the tour operator's reservations portal
// [Plan]
extern bool PlanScrollRooms;  // key Scroll: "Rooms" (exactly) or "Date"
// [Cleanings]
extern bool CleaningsOrientVertical;  // key OrientVertical
extern int CleaningsSortBy;           // key SortBy, 1
extern int CleaningsTopRow;           // key TopRow, 1
extern int CleaningsLeftCol;          // key LeftCol, 1
// [Login]
extern bool LoginAuto;           // key Auto
extern QString CurrentUserName;  // key UserName, "User", at most 80 characters
// key LockNameInDoubt: a name this desk's lock rows may carry after a rename whose commit's
// outcome nobody learnt; the next start removes the ended rows under it too, then empties it.
extern QString LockNameInDoubt;
// [Birthday]
extern bool BirthdayRemind;       // key Remind
extern QDate BirthdayNoViewDate;  // key NoViewDate, day zero
// [ToDo]
extern QDate ToDoNoViewDate;  // key NoViewDate, day zero
// [Clima]
extern bool ClimaPrint;  // key Print: the A/C and safe day sheet shows the rental marks

inline constexpr int CurrentUserNameMaxChars = 80;

// The file's bare name: it lives in the program's working folder.
QString UserSettingsFileName();
// The lock file beside it ("User.ini.lock") that every save of the file holds.
QString UserSettingsLockName(const QString& fileName);

// Reads every setting (writing the default file first when it does not exist). When the default
// file cannot be created, shows "Πρόβλημα στη δημιουργία του αρχείου User.ini!" and returns
// false, leaving the start values in the globals.
bool ReadUserSettings(const QString& fileName = UserSettingsFileName());
// Writes the settings whose globals differ from what the file held when it was read (all of
// them when it was never read); every other line of the file stays as it is, also lines that
// other windows or programs wrote since: the file is read, changed and written under the lock
// file UserSettingsLockName. A value never carries a line break into the file (a pasted one
// becomes a blank). Throws std::runtime_error when the file cannot be written.
void WriteUserSettings(const QString& fileName = UserSettingsFileName());
// Forgets what the file held when it was read (a test that starts a new run).
void ForgetReadUserSettings();
