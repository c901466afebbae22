#pragma once
// The workstation's PDF printer pointed at a folder of the test's own for a scope (the printer
// settings are put back at its end), and the text of a PDF file as pdftotext reads it.

#include "platform/print/PrintFrame.h"

#include <QString>
#include <QTemporaryDir>

class ScopedPdfPrinter {
public:
  ScopedPdfPrinter();
  ~ScopedPdfPrinter();
  ScopedPdfPrinter(const ScopedPdfPrinter&) = delete;
  ScopedPdfPrinter& operator=(const ScopedPdfPrinter&) = delete;

  QString folder() const { return dir_.path(); }
  // The PDF files written into the folder so far, by name.
  QStringList files() const;

private:
  QTemporaryDir dir_;
  TPrinterSettings saved_;
};

// The text of a PDF file, page after page, laid out as printed.
QString PdfText(const QString& file);
// The same with every run of spaces squeezed to one: pdftotext spaces the columns by its own
// rule, so the lines expected are compared squeezed.
QString PdfTextSqueezed(const QString& file);
