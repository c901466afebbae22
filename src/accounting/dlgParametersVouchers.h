#pragma once
// "Παράμετροι παραστατικών": the series letter and the next number of receipts (ΑΠΥ), invoices
// (ΤΠΥ) and stay-tax receipts (ΤΔ) of both hotels. It shows the counters as stored when it
// opens; "Αποθήκευση" stores only what was changed here (DocumentSeries.h), so documents issued
// meanwhile on other workstations keep their numbers.

#include "accounting/DocumentSeries.h"
#include "kit/WidgetForm.h"

class QPushButton;
class QSpinBox;
class TTextEdit;

class TdlgParametersVouchers : public TFormDialog {
  Q_OBJECT
public:
  TdlgParametersVouchers(DbConnection& db, QWidget* parent = nullptr);

  void btOKClick();
  // What the boxes hold, in the order of TSeriesSettings.
  TSeriesSettings Edited() const;

  TTextEdit *edAPY1, *edTPY1, *edTDN1, *edAPY2, *edTPY2, *edTDN2;
  QSpinBox *edNumAPY1, *edNumTPY1, *edNumTDN1, *edNumAPY2, *edNumTPY2, *edNumTDN2;
  QPushButton* btOK;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
  TSeriesSettings shown_;
};
