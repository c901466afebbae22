#include "common/UserSettings.h"

#include "common/Dates.h"

QString PlanFolder = QStringLiteral(".");
QString BookingsFolder = QStringLiteral(".");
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
bool BirthdayRemind = false;
QDate BirthdayNoViewDate = DayZero();
QDate ToDoNoViewDate = DayZero();

QString UserSettingsFileName() { return QStringLiteral("User.ini"); }
