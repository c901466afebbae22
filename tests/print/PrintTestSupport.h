#pragma once
// Helpers of the printout tests: a temporary folder for the built-in PDF printer, and the text
// of a written PDF as pdftotext -layout reads it.

#include "platform/print/PrintFrame.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Points the PDF printer at a fresh temporary folder for one test; restores the settings after.
class PdfPrinterScope {
public:
  explicit PdfPrinterScope(const QString& pdfPrinterName = QStringLiteral("PDF"), const QString& printerName = {});
  ~PdfPrinterScope();
  QString folder() const;
  QString file(const QString& title) const;

private:
  QTemporaryDir dir_;
  TPrinterSettings saved_;
};

// The pages of a PDF as text (pdftotext -layout), one entry per page.
QStringList PdfPages(const QString& pdfFile);
// True when some line of the text, with runs of spaces squeezed to one, contains the expected
// text squeezed the same way (pdftotext spaces columns by its own rule).
bool HasLine(const QString& pageText, const QString& expected);

#include <ostream>
// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
