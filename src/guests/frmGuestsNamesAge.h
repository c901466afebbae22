#pragma once
// "Ονόματα / Ηλικίες πελατών" (the caller sets its own caption): fixed-pitch lines of the guests
// in house, printed under PrintTitle by the printer picture (to PDF when "PDF" is checked).

#include "kit/WidgetForm.h"

class QCheckBox;
class QPlainTextEdit;
class TPrinterButton;

class TfrmGuestsNamesAge : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmGuestsNamesAge(QWidget* parent = nullptr);
  void SetLines(const QStringList& lines);
  QStringList Lines() const;
  void imgPrintArrivalsClick();

  QString PrintTitle;
  QPlainTextEdit* Memo1;
  QCheckBox* cbPrintPDF;
  TPrinterButton* imgPrintArrivals;
};
