// A second workstation program saving User.ini, for the tests of saves from two processes:
//   lumarin_user_ini_writer FILE printer|pdf PREFIX COUNT
// reads the settings once, as the program does at start, then COUNT times sets its printer
// setting to PREFIX<i> and saves. Before each save it checks that the file still holds what it
// saved last; the exit code is the number of its saves that another process undid (at most 100).
#include "common/UserSettings.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 5) {
    QTextStream(stderr) << "usage: lumarin_user_ini_writer FILE printer|pdf PREFIX COUNT\n";
    return 100;
  }
  const QString file = args[1];
  const bool pdf = args[2] == QStringLiteral("pdf");
  const QString key = pdf ? QStringLiteral("PrinterPDF") : QStringLiteral("Printer");
  QString& setting = pdf ? PdfPrinterName : PrinterName;
  if (!ReadUserSettings(file)) return 100;
  int lost = 0;
  QString last;
  for (int i = 0; i < args[4].toInt(); ++i) {
    if (!last.isNull() && IniFile(file).readString(QStringLiteral("Printers"), key, QString()) != last) ++lost;
    setting = args[3] + QString::number(i);
    try {
      WriteUserSettings(file);
    } catch (const std::exception& e) {
      QTextStream(stderr) << e.what() << "\n";
      return 100;
    }
    last = setting;
  }
  return std::min(lost, 99);
}
