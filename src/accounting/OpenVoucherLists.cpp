/*
 * Binds each of the three document lists to its window class and leaves the showing to the
 * ShowKept template, so callers need not include the window headers.
 */
#include "accounting/OpenVoucherLists.h"

#include "accounting/frmVoucherInvoicesView.h"
#include "accounting/frmVoucherOvernightTaxView.h"
#include "accounting/frmVoucherReceiptsView.h"
#include "kit/WidgetMenuEntries.h"

void ShowReceiptsList(QWidget* owner, DbConnection& db) { ShowKept<TfrmVoucherReceiptsView>(owner, db); }
void ShowInvoicesList(QWidget* owner, DbConnection& db) { ShowKept<TfrmVoucherInvoicesView>(owner, db); }
void ShowOvernightTaxList(QWidget* owner, DbConnection& db) { ShowKept<TfrmVoucherOvernightTaxView>(owner, db); }
