/*
 * Lays out text lines as pages and draws laid-out pages on a printer or into a PDF file through
 * Qt. TPrintMetrics measures with the same PrintFont and PrintResolution that
 * TPrinterObject::print draws with, so positions worked out beforehand hold on paper. The settings
 * and the selected printer are shared by the whole program, and a printer must be selected before
 * metrics are taken or pages printed. PrintDrawn and PrintLines run that order: select, measure,
 * lay out, print. Failures they meet are shown in a message and returned as false.
 */
#include "platform/print/PrintFrame.h"

#include "platform/core/Rounding.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdlib>
#include <exception>
#include <memory>

namespace {

// Created at the first call, so it does not depend on the order in which static objects are set
// up. PrinterSettings() returns a reference to this object: a later SetPrinterSettings shows
// through references already held.
TPrinterSettings& settingsStore() {
  static TPrinterSettings s;
  return s;
}

// A device for measuring text as the PDF engine lays it out (no file is ever opened on it).
QPrinter& measuringDevice() {
  // Built at the first measurement and kept, since a QPrinter needs the application object to
  // exist. Its resolution must stay the one print() sets, or measured and drawn widths would
  // differ.
  static std::unique_ptr<QPrinter> device = [] {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setResolution(PrintResolution);
    return p;
  }();
  return *device;
}

void reportFailure(const QString& title, const QString& reason) {
  ShowMessage(QStringLiteral("Η εκτύπωση «%1» απέτυχε: %2").arg(title, reason));
}

// True when a PDF file was written to its end: its last lines hold the "%%EOF" marker. A file
// cut short (a full disk, a quota) lacks it, though the PDF writer does not report the failure.
bool pdfIsComplete(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly) || f.size() == 0) return false;
  // The marker stands at the end, so the last 1024 bytes are enough and a long printout is not
  // read whole. A file that is missing or empty has already counted as incomplete.
  if (f.size() > 1024) f.seek(f.size() - 1024);
  return f.readAll().contains("%%EOF");
}

QPen printPen() {
  QPen pen(Qt::black);
  // In dots at PrintResolution. Coloured lines take their width from here as well, so they come
  // out as thick as the black ones.
  pen.setWidth(2);
  return pen;
}

}  // namespace

void SetPrinterSettings(const TPrinterSettings& settings) { settingsStore() = settings; }
const TPrinterSettings& PrinterSettings() { return settingsStore(); }

QStringList InstalledPrinters() { return QPrinterInfo::availablePrinterNames(); }

QString BuiltinPdfPrinterName() { return QStringLiteral("Lumarin PDF"); }

QStringList PrinterChoices() {
  QStringList choices = InstalledPrinters();
  // An installed printer of the same name is listed once, and select() then prefers it to the
  // built-in one.
  if (!choices.contains(BuiltinPdfPrinterName())) choices << BuiltinPdfPrinterName();
  return choices;
}

QString PdfWrittenMessage(const QString& pdfFile) {
  return QStringLiteral("Το αρχείο PDF γράφτηκε:\n%1").arg(QFileInfo(pdfFile).absoluteFilePath());
}

QFont PrintFont(const QString& family, int pointSize, TFontStyle style) {
  QFont f(family);
  f.setStyleHint(QFont::TypeWriter);
  // A point is 1/72 inch, so the size in dots is points * resolution / 72: at a resolution of 600,
  // 10 points are 6000 / 72 = 83.3, thus 83. A pixel size keeps the font independent of the
  // resolution the device reports.
  f.setPixelSize(int(DivideHalfEven(qint64(pointSize) * PrintResolution, 72)));
  f.setBold(style != TFontStyle::Regular);
  f.setUnderline(style == TFontStyle::BoldUnderline);
  return f;
}

TPrintMetrics::TPrintMetrics(const QPageSize& paper, bool landscape, int fontPointSize, const QString& fontFamily)
    : pointSize_(fontPointSize), family_(fontFamily) {
  // The size is that of the upright sheet, so landscape swaps the sides. It is the whole sheet,
  // not the printable area, to match the full page and zero margins set in print().
  const QSize dots = paper.sizePixels(PrintResolution);
  paperWidth_ = landscape ? dots.height() : dots.width();
  paperHeight_ = landscape ? dots.width() : dots.height();
}

TPrintMetrics TPrintMetrics::a4(bool landscape, int fontPointSize) {
  return TPrintMetrics(QPageSize(QPageSize::A4), landscape, fontPointSize);
}

QFont TPrintMetrics::font(TFontStyle style) const { return PrintFont(family_, pointSize_, style); }

int TPrintMetrics::textHeight(TFontStyle style) const { return QFontMetrics(font(style), &measuringDevice()).height(); }

int TPrintMetrics::textWidth(const QString& text, TFontStyle style) const {
  return QFontMetrics(font(style), &measuringDevice()).horizontalAdvance(text);
}

// 1.2 times the font's height, in whole numbers: a height of 95 gives 1140 / 10 = 114.
int TPrintMetrics::lineHeight() const { return int(DivideHalfEven(qint64(std::abs(textHeight())) * 12, 10)); }

TPrinterObject& TPrinterObject::instance() {
  static TPrinterObject printer;
  return printer;
}

bool TPrinterObject::select(const QString& name, bool builtinPdfAllowed, QString* error) {
  // Installed printers come first, even when a PDF was asked for: a PDF printer present in the
  // system is driven as a printer and writes no file through this class.
  if (InstalledPrinters().contains(name)) {
    name_ = name;
    builtinPdf_ = false;
    return true;
  }
  // With builtinPdfAllowed, a name that is not installed still prints, as a file written by Qt;
  // without it, only the built-in printer's own name does. When select() fails, the earlier
  // selection stays as it was.
  if ((builtinPdfAllowed && !name.isEmpty()) || name == BuiltinPdfPrinterName()) {
    name_ = name;
    builtinPdf_ = true;
    return true;
  }
  if (error) *error = QStringLiteral("Ο εκτυπωτής «%1» δεν είναι εγκατεστημένος!").arg(name);
  return false;
}

bool TPrinterObject::ensureSelection() {
  // An existing selection is kept without asking whether the printer is still installed; the
  // system's default fills in only when there is none.
  if (!name_.isEmpty()) return true;
  const QString def = QPrinterInfo::defaultPrinterName();
  if (def.isEmpty()) return false;
  name_ = def;
  builtinPdf_ = false;
  return true;
}

void TPrinterObject::clearSelection() {
  name_.clear();
  builtinPdf_ = false;
}

QPageSize TPrinterObject::paper() const {
  // metrics() and print() both ask here, so a layout fits the sheet as long as the selection does
  // not change between them. The built-in PDF, no selection and a printer without a valid default
  // size all give A4.
  if (!builtinPdf_ && !name_.isEmpty()) {
    const QPageSize size = QPrinterInfo::printerInfo(name_).defaultPageSize();
    if (size.isValid()) return size;
  }
  return QPageSize(QPageSize::A4);
}

TPrintMetrics TPrinterObject::metrics(bool landscape, int fontPointSize) const {
  return TPrintMetrics(paper(), landscape, fontPointSize);
}

QString TPrinterObject::pdfFileFor(const QString& folder, const QString& title) {
  QString base = title.trimmed();
  // Characters that file systems refuse, and control characters, become "_" one for one. "a/b" and
  // "a:b" thus give the same name, which freePdfFileFor tells apart by number.
  for (QChar& c : base)
    if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
  if (base.isEmpty()) base = QStringLiteral("Lumarin");
  return QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(base + QStringLiteral(".pdf"));
}

QString TPrinterObject::freePdfFileFor(const QString& folder, const QString& title) {
  const QString first = pdfFileFor(folder, title);
  QString file = first;
  // chopped(4) takes off the ".pdf" that pdfFileFor has added. With Report.pdf present the next is
  // "Report (2).pdf", then "Report (3).pdf".
  for (int n = 2; QFileInfo::exists(file); ++n) file = first.chopped(4) + QStringLiteral(" (%1).pdf").arg(n);
  return file;
}

bool TPrinterObject::print(const TPrintLayout& layout) {
  if (name_.isEmpty()) {
    reportFailure(layout.title, QStringLiteral("δεν έχει επιλεγεί εκτυπωτής."));
    return false;
  }
  QPrinter printer(QPrinter::HighResolution);
  QString pdfFile;
  if (builtinPdf_) {
    // An earlier printout of the same title is kept: each job gets a file of its own.
    pdfFile = freePdfFileFor(PrinterSettings().pdfFolder, layout.title);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
  } else {
    printer.setPrinterName(name_);
  }
  // The operations' coordinates are dots at this resolution. Another value here would scale the
  // whole page.
  printer.setResolution(PrintResolution);
  // With the full page and the zero margins below, the point 0,0 is the corner of the sheet, as
  // the layouts assume; their margins are part of the coordinates.
  printer.setFullPage(true);
  printer.setPageSize(paper());
  printer.setPageOrientation(layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  printer.setDocName(layout.title);
  printer.setCreator(QStringLiteral("Lumarin"));

  QPainter painter;
  if (!painter.begin(&printer)) {
    reportFailure(layout.title, builtinPdf_ ? QStringLiteral("δεν γράφεται το αρχείο %1.").arg(pdfFile)
                                            : QStringLiteral("ο εκτυπωτής «%1» δεν ξεκίνησε.").arg(name_));
    return false;
  }

  QString failure;
  // Nothing thrown while drawing may leave this method before painter.end(), which closes the
  // print job or the PDF file. It becomes a failure text instead.
  try {
    painter.setPen(printPen());
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < layout.pages.size() && failure.isEmpty(); ++i) {
      // painter.begin() has already opened the first page, so a new one is asked for from the
      // second on. Asking at 0 would put a blank sheet in front.
      if (i > 0 && !printer.newPage()) {
        failure = QStringLiteral("νέα σελίδα αδύνατη.");
        break;
      }
      for (const TPrintOp& op : layout.pages.at(i).ops) {
        switch (op.kind) {
          case TPrintOp::Text: {
            painter.setFont(
                PrintFont(layout.fontFamily, op.pointSize > 0 ? op.pointSize : layout.fontPointSize, op.style));
            const QFontMetrics fm = painter.fontMetrics();
            // The clip and the colour belong to this one operation; without save and restore they
            // would carry over to those after it. The font may stay, as each text sets its own.
            painter.save();
            if (!op.clip.isNull()) painter.setClipRect(op.clip);
            if (op.background.isValid())
              painter.fillRect(QRect(op.x, op.y, fm.horizontalAdvance(op.text), fm.height()), op.background);
            if (op.color.isValid()) painter.setPen(QPen(op.color, printPen().widthF()));
            // op.y is the top of the text, while drawText wants the baseline: with y 100 and an
            // ascent of 70 it is drawn at 170.
            painter.drawText(op.x, op.y + fm.ascent(), op.text);
            painter.restore();
            break;
          }
          case TPrintOp::Line:
            // An operation without a colour uses the black pen set before the loop.
            if (op.color.isValid()) {
              painter.save();
              painter.setPen(QPen(op.color, printPen().widthF()));
              painter.drawLine(op.x, op.y, op.x2, op.y2);
              painter.restore();
            } else {
              painter.drawLine(op.x, op.y, op.x2, op.y2);
            }
            break;
          // A QRect made from two points includes both: from x 10 to x 20 it covers 11 dots.
          case TPrintOp::Fill: painter.fillRect(QRect(QPoint(op.x, op.y), QPoint(op.x2, op.y2)), op.color); break;
          case TPrintOp::Rect: painter.drawRect(QRect(QPoint(op.x, op.y), QPoint(op.x2, op.y2))); break;
          case TPrintOp::Picture: painter.drawImage(QPoint(op.x, op.y), op.picture); break;
        }
      }
    }
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  } catch (...) {
    failure = QStringLiteral("άγνωστο σφάλμα.");
  }
  // The job is ended whatever happened while drawing.
  const bool ended = painter.end();
  // The checks from here on run in order, and each is skipped once a failure is known, so the
  // first cause is the one reported. The file can be judged only after end(), which writes the
  // rest of the PDF.
  if (failure.isEmpty() && !ended) failure = QStringLiteral("το τέλος της εργασίας απέτυχε.");
  // The size is 0 for a file that does not exist too, so this covers both cases.
  if (failure.isEmpty() && builtinPdf_ && QFileInfo(pdfFile).size() == 0)
    failure = QStringLiteral("δεν γράφτηκε το αρχείο %1.").arg(pdfFile);
  if (failure.isEmpty() && builtinPdf_ && !pdfIsComplete(pdfFile)) {
    failure = QStringLiteral("το αρχείο %1 γράφτηκε ελλιπές (γέμισε ο δίσκος;) και διαγράφηκε.").arg(pdfFile);
    QFile::remove(pdfFile);  // a cut file must not pass for the printout
  }
  if (failure.isEmpty() && printer.printerState() == QPrinter::Error)
    failure = QStringLiteral("σφάλμα του εκτυπωτή «%1».").arg(name_);
  if (!failure.isEmpty()) {
    reportFailure(layout.title, failure);
    return false;
  }
  if (builtinPdf_) {
    // Set only after all checks have passed, so a failed job leaves the last good file's name in
    // place.
    lastPdfFile_ = pdfFile;
    ShowMessage(PdfWrittenMessage(pdfFile));
  }
  return true;
}

// The result is reversed from what the name suggests: true means no printer was selected and the
// user has been told, so the caller must stop. False means go on.
bool SelectPrinter(bool pdf) {
  const QString name = pdf ? PrinterSettings().pdfPrinterName : PrinterSettings().printerName;
  if (name.isEmpty()) {
    ShowMessage(pdf ? QStringLiteral("Δέν υπάρχει PDF εκτυπωτής εγκαταστημένος!")
                    : QStringLiteral("Δέν υπάρχει εκτυπωτής εγκαταστημένος!"));
    return true;
  }
  QString error;
  if (!TPrinterObject::instance().select(name, pdf, &error)) {
    ShowMessage(error);
    return true;
  }
  return false;
}

bool PrintDrawn(bool pdf, bool landscape, int fontPointSize,
                const std::function<TPrintLayout(const TPrintMetrics&)>& layout) {
  if (SelectPrinter(pdf)) return false;
  TPrinterObject& printer = TPrinterObject::instance();
  TPrintLayout laid;
  try {
    // The layout is made after the selection because the page size comes from the selected
    // printer. An exception in it is reported and nothing is sent to the printer.
    laid = layout(printer.metrics(landscape, fontPointSize));
  } catch (const std::exception& e) {
    reportFailure(laid.title, QString::fromUtf8(e.what()));
    return false;
  }
  return printer.print(laid);
}

TPrintLayout LayoutLines(const TPrintMetrics& m, const QString& title, bool landscape, bool bold,
                         const QStringList& lines) {
  TPrintLayout layout(title, landscape, m.fontPointSize());
  const int limit = m.paperHeight() - 100;
  const int lh = m.lineHeight();
  const TFontStyle style = bold ? TFontStyle::Bold : TFontStyle::Regular;
  int y = 50;
  for (const QString& line : lines) {
    y += lh;
    // With a line height of 100 and a paper height of 1000 the limit is 900: lines stand at 150,
    // 250 and so on to 750, seven to a page. At 850 the line would end at 950, so it opens a new
    // page at 150, the same place as the first.
    if (y + lh > limit) {
      layout.newPage();
      y = lh + 50;
    }
    layout.text(50, y, line, style);
  }
  return layout;
}

int FittingPointSize(const std::function<TPrintMetrics(int)>& metricsAt, const QStringList& lines, bool bold,
                     int points) {
  const TFontStyle style = bold ? TFontStyle::Bold : TFontStyle::Regular;
  // The line with the most characters stands for the widest one, which fits the typewriter style
  // PrintFont asks for. This way each size tried needs one measurement instead of one per line.
  QString widest;
  for (const QString& line : lines)
    if (line.size() > widest.size()) widest = line;
  // Goes down a point at a time until the line fits between margins of 50 dots: on paper 4000 dots
  // wide it may take 3900. The minimum itself is returned without measuring, also when points
  // starts at or below it.
  for (int size = points; size > MinimumFittedPointSize; --size) {
    const TPrintMetrics m = metricsAt(size);
    if (50 + m.textWidth(widest, style) <= m.paperWidth() - 50) return size;
  }
  return MinimumFittedPointSize;
}

bool PrintLines(bool pdf, const QString& title, bool landscape, bool bold, const QStringList& lines) {
  TPrinterObject& printer = TPrinterObject::instance();
  // A PDF request or a printer named in the settings goes through SelectPrinter. A paper request
  // with none named uses the current selection or, failing that, the system's default.
  if (pdf || !PrinterSettings().printerName.isEmpty()) {
    // A PDF request never falls back on the printer selected last, which may print on paper:
    // without a PDF printer it is refused with the documents' message.
    if (SelectPrinter(pdf)) return false;
  } else if (!printer.ensureSelection()) {
    // Nothing selected before and no default printer: printing nothing must be said.
    ShowMessage(QStringLiteral("Δέν υπάρχει εκτυπωτής εγκαταστημένος!"));
    return false;
  }
  // A line wider than the page is not cut off: the whole printout gets a smaller font.
  const int points = FittingPointSize([&](int size) { return printer.metrics(landscape, size); }, lines, bold, 10);
  // The metrics are taken anew at the fitted size, because the line height, and with it the page
  // breaks, depends on it.
  return printer.print(LayoutLines(printer.metrics(landscape, points), title, landscape, bold, lines));
}
