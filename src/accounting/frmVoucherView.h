#pragma once
// "Προβολή παραστατικού": one issued document as fixed-width text, printed from the printer
// picture on the printer or, with "PDF" ticked, as a PDF file. The text is built from the
// document handed to it alone; the window reads no table.

#include "accounting/DocumentText.h"
#include "kit/WidgetForm.h"

class QCheckBox;
class QPlainTextEdit;
class TPrinterButton;

class TfrmVoucherView : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmVoucherView(QWidget* parent = nullptr);

  // A receipt or invoice of services (ServicesVoucher becomes true) or a stay-tax receipt (false).
  void SetData(const TVoucherDocument& document);
  void SetData(const TOvernightVoucher& voucher);

  void imgPrinterClick();
  QStringList Lines() const;

  bool ServicesVoucher = true;
  TPrinterButton* imgPrinter;
  QCheckBox* cbPDF;
  QPlainTextEdit* memVoucher;

protected:
  void FormShow() override;

private:
  TVoucherDocument document_;
  TOvernightVoucher overnight_;
};
