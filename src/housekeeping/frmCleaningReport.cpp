/*
 * Builds the housekeeping work-list dialog, fills it from a report read from the database and
 * prints what its boxes hold. OpenCleaningReport reads the report first, hands it over through
 * SetData and then runs the dialog modally. SetData puts the notices into their box and keeps the
 * lists, which FormShow writes out with their totals. Printing goes the other way: Shown gathers
 * the text of the boxes into a new report, so what the user edited is what gets printed.
 */
#include "housekeeping/frmCleaningReport.h"

#include "housekeeping/OpenCleaningReport.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetPrinterButton.h"
#include "kit/WidgetTextEdit.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The list boxes: "Courier New" in bold red, the room lists right-aligned.
QPlainTextEdit* MakeListBox(QWidget* parent, const QString& name, bool readOnly, bool rightAligned) {
  // font(), palette() and defaultTextOption() give copies, so each changed value has to be set
  // back to take effect.
  QPlainTextEdit* box = MakeMemo(parent, name, readOnly);
  QFont f = box->font();
  f.setBold(true);
  box->setFont(f);
  QPalette p = box->palette();
  p.setColor(QPalette::Text, Qt::red);
  box->setPalette(p);
  if (rightAligned) {
    // QPlainTextEdit has no alignment setting of its own; the document's default text option
    // aligns every line, including lines typed later.
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    box->document()->setDefaultTextOption(option);
  }
  return box;
}

// The total counts the entries handed in, not the text in the box: three rooms give 3, an empty
// list gives 0.
void Fill(QPlainTextEdit* box, QLineEdit* total, const QStringList& lines) {
  box->setPlainText(lines.join(u'\n'));
  total->setText(QString::number(lines.size()));
}

}  // namespace

TfrmCleaningReport::TfrmCleaningReport(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmCleaningReport"));
  setWindowTitle(QStringLiteral("Αναφορά καθαρισμάτων"));
  resize(1100, 640);
  auto* layout = new QVBoxLayout(this);
  auto* lists = new QGridLayout;
  const TReadOnlyEditLook totalLook{.fixedWidth = 60, .rightAligned = true, .noFocus = true};
  int column = 0;
  // box and total are references to the member pointers, so each call sets two members. The column
  // counter moves on with each call, which makes the order of the calls the order from left to
  // right.
  auto addList = [&](QPlainTextEdit*& box, QLineEdit*& total, const QString& name, const QString& totalName,
                     const QString& caption, bool readOnly, bool rightAligned) {
    box = MakeListBox(this, name, readOnly, rightAligned);
    total = MakeReadOnlyEdit(this, totalName, totalLook);
    lists->addWidget(MakeLabel(this, {}, caption, true), 0, column);
    lists->addWidget(box, 1, column);
    lists->addWidget(total, 2, column, Qt::AlignRight);
    // Column 5 is the sixth call, the arrivals, whose longer lines get twice the width. Adding or
    // moving a list means adjusting this number.
    lists->setColumnStretch(column, column == 5 ? 2 : 1);
    ++column;
  };
  addList(memCleanings, edCleaningTotal, QStringLiteral("memCleanings"), QStringLiteral("edCleaningTotal"),
          QStringLiteral("Καθάρισμα"), true, true);
  addList(memTowels, edTowelsTotal, QStringLiteral("memTowels"), QStringLiteral("edTowelsTotal"),
          QStringLiteral("Πετσέτες"), true, true);
  addList(memSheets, edSheetsTotal, QStringLiteral("memSheets"), QStringLiteral("edSheetsTotal"),
          QStringLiteral("Σεντόνια"), true, true);
  addList(memChanges, edChangesTotal, QStringLiteral("memChanges"), QStringLiteral("edChangesTotal"),
          QStringLiteral("Πετσέτ/Σεντόν"), true, true);
  // The one list box of the grid that accepts typing.
  addList(memDepartures, edDeparturesTotal, QStringLiteral("memDepartures"), QStringLiteral("edDeparturesTotal"),
          QStringLiteral("Αναχωρήσεις"), false, true);
  addList(memArrivals, edArrivalsTotal, QStringLiteral("memArrivals"), QStringLiteral("edArrivalsTotal"),
          QStringLiteral("Μωρό - Άτομα - Αφίξεις"), true, false);
  layout->addLayout(lists, 3);

  layout->addWidget(MakeLabel(this, {}, QStringLiteral("Οδηγίες"), true));
  memNotices = MakeListBox(this, QStringLiteral("memNotices"), false, false);
  layout->addWidget(memNotices, 2);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(MakeLabel(this, {}, QStringLiteral("Παρατηρήσεις")));
  edNotes = MakeTextEdit(this, QStringLiteral("edNotes"), 0, 100, TLetters::Capitals);
  bottom->addWidget(edNotes, 1);
  cbPDF = MakeCheckBox(this, QStringLiteral("cbPDF"), QStringLiteral("PDF"));
  imgPrinter = new TPrinterButton(QStringLiteral("imgPrinter"), QStringLiteral("Εκτύπωση αναφοράς"), this);
  bottom->addWidget(cbPDF);
  bottom->addWidget(imgPrinter);
  layout->addLayout(bottom);
  layout->addWidget(MakeLabel(this, QStringLiteral("lbLegend"),
                              QStringLiteral("* : Αναχώρηση την επόμενη ημέρα    * Αναχωρήσεις : Άδειο δωμάτιο")));
  Connect(imgPrinter, &QToolButton::clicked, this, [this] { btPrintClick(); });
}

// Must run before the dialog is shown, because FormShow fills the lists from the copy kept here.
// FormShow leaves the notices alone, so they are set only here.
void TfrmCleaningReport::SetData(const TCleaningReport& report) {
  ReportDate = report.reportDay;
  Report = report;
  memNotices->setPlainText(report.notices.join(u'\n'));
}

void TfrmCleaningReport::FormShow() {
  Fill(memCleanings, edCleaningTotal, Report.cleanings);
  Fill(memTowels, edTowelsTotal, Report.towels);
  Fill(memSheets, edSheetsTotal, Report.sheets);
  Fill(memChanges, edChangesTotal, Report.changes);
  Fill(memDepartures, edDeparturesTotal, Report.departures);
  // The arrivals end at the first blank line: "101", "102", "", "103" shows two lines and a total
  // of 2. Since Shown reads the box, the lines after the blank one are not printed either.
  QStringList arrivals;
  for (const QString& line : Report.arrivals) {
    if (line.trimmed().isEmpty()) break;
    arrivals << line;
  }
  Fill(memArrivals, edArrivalsTotal, arrivals);
}

// Reads the boxes rather than Report, which still holds the lists as they were loaded.
TCleaningReport TfrmCleaningReport::Shown() const {
  TCleaningReport shown;
  shown.reportDay = ReportDate;
  shown.cleanings = BoxLines(memCleanings->toPlainText());
  shown.towels = BoxLines(memTowels->toPlainText());
  shown.sheets = BoxLines(memSheets->toPlainText());
  shown.changes = BoxLines(memChanges->toPlainText());
  shown.departures = BoxLines(memDepartures->toPlainText());
  shown.arrivals = BoxLines(memArrivals->toPlainText());
  shown.notices = BoxLines(memNotices->toPlainText());
  return shown;
}

// The remarks are no part of TCleaningReport, so they are passed beside it.
void TfrmCleaningReport::btPrintClick() {
  PrintLines(cbPDF->isChecked(), CleaningReportPrintTitle, false, true,
             CleaningReportPrintLines(Shown(), edNotes->text()));
}

void OpenCleaningReport(QWidget* owner, DbConnection& db, const QDate& reportDay) {
  // Read before the dialog is built, so a read that throws leaves no window behind. The dialog
  // lives on the stack, and edits vanish with it on return.
  const TCleaningReport report = ReadCleaningReport(db, reportDay);
  TfrmCleaningReport w(owner);
  w.SetData(report);
  ShowModal(w);
}
