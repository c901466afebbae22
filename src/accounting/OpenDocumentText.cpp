/*
 * Puts issued documents on the screen or on paper. The two show functions each fill the text
 * window with one document and wait until it is closed. The reprint reads a number range from the
 * database and hands each document found to one of them or to the print functions, then returns
 * how many it found.
 */
#include "accounting/OpenDocumentText.h"

#include "accounting/DocumentText.h"
#include "accounting/frmVoucherView.h"
#include "common/Printouts.h"
#include "platform/ui/WidgetModal.h"

void ShowVoucherText(QWidget* owner, const TVoucherDocument& document) {
  TfrmVoucherView w(owner);
  w.SetData(document);
  ShowModal(w);
}

void ShowOvernightTaxText(QWidget* owner, const TOvernightVoucher& voucher) {
  TfrmVoucherView w(owner);
  w.SetData(voucher);
  ShowModal(w);
}

int ReprintDocuments(QWidget* owner, DbConnection& db, TDocumentKind kind, int hotel, int fromNumber, int toNumber,
                     int year, TReprintOutput output) {
  const bool pdf = output == TReprintOutput::Pdf;
  // Stay-tax receipts have their own record type and reader, which takes no year, so they are
  // finished here, apart from receipts and invoices.
  if (kind == dkOvernightTax) {
    const QList<TOvernightVoucher> vouchers = ReadOvernightDocuments(db, hotel, fromNumber, toNumber);
    for (const TOvernightVoucher& v : vouchers) {
      if (output == TReprintOutput::View) ShowOvernightTaxText(owner, v);
      else PrintOvernightTaxVoucher(pdf, v, QString());
    }
    return int(vouchers.size());
  }
  // Every document is read before the first is printed: a range that cannot be read whole
  // prints nothing rather than half.
  const QList<TVoucherDocument> documents = ReadVoucherDocuments(db, kind, hotel, fromNumber, toNumber, year);
  for (const TVoucherDocument& d : documents) {
    if (output == TReprintOutput::View) ShowVoucherText(owner, d);
    else PrintVoucher(pdf, d, false, QString());
  }
  return int(documents.size());
}
