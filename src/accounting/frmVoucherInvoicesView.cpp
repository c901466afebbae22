/*
 * Presets the shared voucher list with the invoice kind; TVoucherList does the rest.
 */
#include "accounting/frmVoucherInvoicesView.h"

TfrmVoucherInvoicesView::TfrmVoucherInvoicesView(DbConnection& db, QWidget* parent)
    : TVoucherList(TIssuedKind::Invoices, db, parent) {}
