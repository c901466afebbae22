/*
 * The shared voucher list, set to receipts of services.
 */
#include "accounting/frmVoucherReceiptsView.h"

TfrmVoucherReceiptsView::TfrmVoucherReceiptsView(DbConnection& db, QWidget* parent)
    : TVoucherList(TIssuedKind::Receipts, db, parent) {}
