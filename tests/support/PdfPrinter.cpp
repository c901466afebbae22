/*
 * Swaps the printer settings for ones that print into a temporary folder, and reads PDFs back by
 * running pdftotext.
 */
#include "support/PdfPrinter.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

ScopedPdfPrinter::ScopedPdfPrinter() : saved_(PrinterSettings()) {
  TPrinterSettings s;
  s.pdfPrinterName = QStringLiteral("PDF");
  s.pdfFolder = dir_.path();
  SetPrinterSettings(s);
  TPrinterObject::instance().clearSelection();
}

// The body runs before dir_ is destroyed, so the settings stop naming the folder before it is
// removed.
ScopedPdfPrinter::~ScopedPdfPrinter() {
  SetPrinterSettings(saved_);
  TPrinterObject::instance().clearSelection();
}

QStringList ScopedPdfPrinter::files() const { return QDir(dir_.path()).entryList({QStringLiteral("*.pdf")}); }

QString PdfText(const QString& file) {
  QProcess p;
  // The last "-" sends the text to standard output, read below.
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfTextSqueezed(const QString& file) {
  // Matches spaces only, so line breaks stay.
  static const QRegularExpression spaces(QStringLiteral(" +"));
  return PdfText(file).replace(spaces, QStringLiteral(" "));
}
