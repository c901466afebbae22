/*
 * Sets the shared voucher list to overnight-tax documents, adding nothing else.
 */
#include "accounting/frmVoucherOvernightTaxView.h"

TfrmVoucherOvernightTaxView::TfrmVoucherOvernightTaxView(DbConnection& db, QWidget* parent)
    : TVoucherList(TIssuedKind::OvernightTax, db, parent) {}
