#pragma once
// The printing frame: the one printer object of the program, over Qt PrintSupport.
//
// - Printers are chosen by name: a system queue (QPrinterInfo, CUPS) that carries that name, or,
//   for the PDF printer, the built-in PDF writer when no queue carries the workstation's PDF
//   printer name. The built-in writer also has a name of its own (BuiltinPdfPrinterName), so a
//   machine without any queue can print on paper's behalf too. It puts each job into
//   "<title>.pdf" in the PDF folder, "<title> (2).pdf" and so on when that file exists already,
//   and tells the user which file it wrote.
// - Every job runs at one fixed resolution (PrintResolution dots per inch), on the whole paper
//   (no margins of the driver), so a layout in printer dots is the same on every machine.
// - Font "Courier New" (Liberation Mono through fontconfig) in black; the font's pixel size is
//   round(points x resolution / 72), the line height round(text height x 1.2), halves to even.
// - A job is always ended, also when drawing fails; a failure is reported through ShowMessage
//   and the printing routine returns false, never success.

#include "platform/print/PrintLayout.h"

#include <QFont>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>

constexpr int PrintResolution = 600;

// The workstation's printer settings ([Printers] of User.ini) and the folder into which the
// built-in PDF printer writes its files. The program sets them after reading User.ini.
struct TPrinterSettings {
  QString printerName;     // system printer for paper printouts; empty: none configured
  QString pdfPrinterName;  // PDF printer; empty: none configured
  QString pdfFolder = QStringLiteral(".");
};
void SetPrinterSettings(const TPrinterSettings& settings);
const TPrinterSettings& PrinterSettings();

// Names of the installed system printer queues.
QStringList InstalledPrinters();
// The built-in PDF printer's own name, "Lumarin PDF": a new workstation's PDF printer.
QString BuiltinPdfPrinterName();
// What a printer list offers: the system queues, then the built-in PDF printer.
QStringList PrinterChoices();
// The message after the built-in PDF printer wrote a file: its full name.
QString PdfWrittenMessage(const QString& pdfFile);

// Paper size, font and text measurement of a job, in printer dots.
class TPrintMetrics {
public:
  TPrintMetrics(const QPageSize& paper, bool landscape, int fontPointSize,
                const QString& fontFamily = QStringLiteral("Courier New"));

  int paperWidth() const { return paperWidth_; }
  int paperHeight() const { return paperHeight_; }
  int fontPointSize() const { return pointSize_; }
  QFont font(TFontStyle style = TFontStyle::Regular) const;
  int textHeight(TFontStyle style = TFontStyle::Regular) const;
  int textWidth(const QString& text, TFontStyle style = TFontStyle::Regular) const;
  // round(abs(text height) x 1.2) with halves to the even neighbour.
  int lineHeight() const;

  // A4 at the fixed resolution: the paper of the built-in PDF printer.
  static TPrintMetrics a4(bool landscape, int fontPointSize);

private:
  int paperWidth_ = 0, paperHeight_ = 0;
  int pointSize_ = 10;
  QString family_;
};

QFont PrintFont(const QString& family, int pointSize, TFontStyle style);

// The printer object: keeps the printer last selected between jobs.
class TPrinterObject {
public:
  static TPrinterObject& instance();

  // Selects a printer by name: a system queue of that name, or the built-in PDF writer under
  // that name when builtinPdfAllowed or the name is BuiltinPdfPrinterName(). False (and *error set) when no such printer exists.
  bool select(const QString& name, bool builtinPdfAllowed, QString* error);
  // Selects the system's default printer when nothing was selected yet; false when there is none.
  bool ensureSelection();
  QString selectedName() const { return name_; }
  bool builtinPdfSelected() const { return builtinPdf_; }
  void clearSelection();

  TPrintMetrics metrics(bool landscape, int fontPointSize) const;
  // Prints one layout as one job on the selected printer. The job is always ended; a failure
  // is shown with ShowMessage and gives false.
  bool print(const TPrintLayout& layout);
  // The file the last job of the built-in PDF printer wrote.
  QString lastPdfFile() const { return lastPdfFile_; }
  // The file name of a job of this title in the folder of the built-in PDF printer.
  static QString pdfFileFor(const QString& folder, const QString& title);
  // The file the built-in PDF printer writes the next job of this title into: pdfFileFor when
  // no such file exists, else the first free "<title> (n).pdf" from n = 2 on.
  static QString freePdfFileFor(const QString& folder, const QString& title);

private:
  QPageSize paper() const;
  QString name_;
  bool builtinPdf_ = false;
  QString lastPdfFile_;
};

// Chooses the printer of a drawn printout: the PDF printer (pdf) or the system printer named in
// the settings. When that name is empty, shows "Δέν υπάρχει PDF εκτυπωτής εγκαταστημένος!" or
// "Δέν υπάρχει εκτυπωτής εγκαταστημένος!" and returns true (nothing is to be printed); a name
// that no printer carries is reported too and returns true. False: the printer is selected.
bool SelectPrinter(bool pdf);

// The steps of every drawn printout: SelectPrinter, metrics of the chosen printer, the layout,
// one job. Returns true when the job was printed; errors of the layout are reported and print
// nothing.
bool PrintDrawn(bool pdf, bool landscape, int fontPointSize,
                const std::function<TPrintLayout(const TPrintMetrics&)>& layout);

// The largest font size from points down to MinimumFittedPointSize at which the widest of the
// lines fits between the left margin (50) and a right margin of 50 dots; the minimum when none does.
constexpr int MinimumFittedPointSize = 5;
int FittingPointSize(const std::function<TPrintMetrics(int)>& metricsAt, const QStringList& lines, bool bold,
                     int points);

// Text lines as fixed-pitch pages: "Courier New" 10 points (smaller when a line would not fit the
// paper's width, FittingPointSize), left margin 50, first line of a page
// at 50 + line height, a new page when a line's cell would end below paper height - 100.
TPrintLayout LayoutLines(const TPrintMetrics& metrics, const QString& title, bool landscape, bool bold,
                         const QStringList& lines);
// Prints lines on the printer named for the kind (pdf or not), chosen as SelectPrinter does. For
// paper an empty name keeps the printer selected at that moment (at first the system's default
// printer); a PDF without a PDF printer is refused with SelectPrinter's message, never sent to
// the printer selected last. Returns true when printed.
bool PrintLines(bool pdf, const QString& title, bool landscape, bool bold, const QStringList& lines);
