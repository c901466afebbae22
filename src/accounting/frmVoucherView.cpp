/*
 * Shows a voucher as plain text and prints that text or saves it as PDF. One of the two SetData
 * calls must come before showing, as it stores the document and sets ServicesVoucher, by which
 * FormShow picks the text builder.
 */
#include "accounting/frmVoucherView.h"

#include "kit/WidgetControls.h"
#include "kit/WidgetPrinterButton.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/ErrorGuard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmVoucherView::TfrmVoucherView(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmVoucherView"));
  setWindowTitle(QStringLiteral("Προβολή παραστατικού"));
  resize(720, 760);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* top = new QWidget(this);
  top->setObjectName(QStringLiteral("pnlTop"));
  auto* row = new QHBoxLayout(top);
  row->setContentsMargins(8, 4, 8, 4);
  imgPrinter = new TPrinterButton(QStringLiteral("imgPrinter"), QStringLiteral("Εκτύπωση παραστατικού"), top);
  cbPDF = MakeCheckBox(top, QStringLiteral("cbPDF"), QStringLiteral("PDF"));
  row->addWidget(imgPrinter);
  row->addWidget(cbPDF);
  row->addStretch();
  layout->addWidget(top);
  memVoucher = MakeMemo(this, QStringLiteral("memVoucher"), true);
  QFont font = memVoucher->font();
  font.setPixelSize(13);
  memVoucher->setFont(font);
  memVoucher->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(memVoucher, 1);
  Connect(imgPrinter, &QToolButton::clicked, this, [this] { imgPrinterClick(); });
}

// Keeps its own copy, so the caller's document need not outlive the call. The last SetData decides
// which kind is shown.
void TfrmVoucherView::SetData(const TVoucherDocument& document) {
  ServicesVoucher = true;
  document_ = document;
}

void TfrmVoucherView::SetData(const TOvernightVoucher& voucher) {
  ServicesVoucher = false;
  overnight_ = voucher;
}

void TfrmVoucherView::FormShow() {
  const QStringList lines = ServicesVoucher ? ServicesVoucherText(document_) : OvernightTaxVoucherText(overnight_);
  memVoucher->setPlainText(lines.join(u'\n'));
}

// Taken back from the memo, so the paper carries exactly the text on screen. Lines wrapped only by
// the window's width stay whole, as toPlainText adds no breaks for them.
QStringList TfrmVoucherView::Lines() const { return memVoucher->toPlainText().split(u'\n'); }

void TfrmVoucherView::imgPrinterClick() {
  PrintLines(cbPDF->isChecked(), QStringLiteral("Voucher"), false, false, Lines());
}
