/*
 * Sends print jobs to a folder that a test can inspect and reads the written PDFs back as text. A
 * PdfPrinterScope swaps the process-wide printer settings for its lifetime; while it lives, a test
 * prints, asks it for the file of a title, and passes that file to PdfPages and the page texts to
 * HasLine.
 */
#include "PrintTestSupport.h"

#include <QProcess>
#include <QRegularExpression>

PdfPrinterScope::PdfPrinterScope(const QString& pdfPrinterName, const QString& printerName)
    : saved_(PrinterSettings()) {
  TPrinterSettings s;
  s.pdfPrinterName = pdfPrinterName;
  s.printerName = printerName;
  // LUMARIN_PRINT_KEEP names a folder that keeps the files, to look at them after the run.
  const QString keep = qEnvironmentVariable("LUMARIN_PRINT_KEEP");
  s.pdfFolder = keep.isEmpty() ? dir_.path() : keep;
  SetPrinterSettings(s);
  // The selected printer is kept in the shared object, apart from the settings, so it has to be
  // cleared along with them.
  TPrinterObject::instance().clearSelection();
}

PdfPrinterScope::~PdfPrinterScope() {
  SetPrinterSettings(saved_);
  TPrinterObject::instance().clearSelection();
}

// Reads the current settings, not dir_, so it follows a test that changes pdfFolder.
QString PdfPrinterScope::folder() const { return PrinterSettings().pdfFolder; }

QString PdfPrinterScope::file(const QString& title) const { return TPrinterObject::pdfFileFor(folder(), title); }

QStringList PdfPages(const QString& pdfFile) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"),
          {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfFile, QStringLiteral("-")});
  p.waitForFinished(60000);
  QString text = QString::fromUtf8(p.readAllStandardOutput());
  QStringList pages = text.split(QChar('\f'));
  // pdftotext ends each page with a form feed, so "a\fb\f" splits into three pieces and the last
  // is dropped. When pdftotext gives no output, the single empty piece goes too and the page count
  // is 0.
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

static QString squeeze(const QString& s) {
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  return QString(s).replace(spaces, QStringLiteral(" ")).trimmed();
}

bool HasLine(const QString& pageText, const QString& expected) {
  const QString want = squeeze(expected);
  for (const QString& line : pageText.split(QChar('\n')))
    if (squeeze(line).contains(want)) return true;
  return false;
}
