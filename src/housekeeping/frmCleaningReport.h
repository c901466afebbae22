#pragma once
// "Αναφορά καθαρισμάτων": the day's work list of housekeeping in boxes with their totals, printed
// (or sent to the PDF printer) by the printer picture. The departures and the notices may be
// edited before printing and the remarks typed; nothing of it is stored.

#include "housekeeping/CleaningReport.h"
#include "kit/WidgetForm.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class TPrinterButton;
class TTextEdit;

class TfrmCleaningReport : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmCleaningReport(QWidget* parent = nullptr);

  // The report day, its lists and notices; the notices go into their box at once.
  void SetData(const TCleaningReport& report);
  void FormShow() override;
  void btPrintClick();
  // The lists as the boxes hold them now.
  TCleaningReport Shown() const;

  QDate ReportDate;
  TCleaningReport Report;

  QPlainTextEdit* memCleanings;
  QPlainTextEdit* memTowels;
  QPlainTextEdit* memSheets;
  QPlainTextEdit* memChanges;
  QPlainTextEdit* memDepartures;
  QPlainTextEdit* memArrivals;
  QPlainTextEdit* memNotices;
  QLineEdit* edCleaningTotal;
  QLineEdit* edTowelsTotal;
  QLineEdit* edSheetsTotal;
  QLineEdit* edChangesTotal;
  QLineEdit* edDeparturesTotal;
  QLineEdit* edArrivalsTotal;
  TTextEdit* edNotes;
  QCheckBox* cbPDF;
  TPrinterButton* imgPrinter;
};
