#include "accounting/AppMenuAccounting.h"

#include "accounting/DlgParametersOverBooking.h"
#include "accounting/dlgParametersVouchers.h"
#include "accounting/frmLogisticsOnLineTOBalance.h"
#include "accounting/frmOverbooking.h"
#include "accounting/frmOvernighTaxPayment.h"
#include "accounting/frmTourOperBalance.h"
#include "accounting/frmVoucherInvoicesView.h"
#include "accounting/frmVoucherOvernightTaxView.h"
#include "accounting/frmVoucherReceiptsView.h"
#include "kit/WidgetMenuEntries.h"

// The lists of issued documents are kept windows: each keeps its place between showings and is
// also reached from the other two lists. The revenues of the "Λογιστικά" menu come with their
// windows; the documents of a departure and the room charges are reached from the bookings list
// and the guests in house.
void RegisterAccountingMenu(TMenuEntries& e) {
  e.add(QStringLiteral("mnLogisticsReceipts"), Show<TfrmVoucherReceiptsView>());
  e.add(QStringLiteral("mnLogisticsInvoices"), Show<TfrmVoucherInvoicesView>());
  e.add(QStringLiteral("mnLogisticsOvernightTax"), Show<TfrmVoucherOvernightTaxView>());
  e.add(QStringLiteral("mnParametersVouchers"), Owner<TdlgParametersVouchers>());
  e.add(QStringLiteral("mnParametersOverbookingHotel"), Owner<TDlgParametersOverBooking>());
  e.add(QStringLiteral("mnLogisticsOnlineTOBalance"), Show<TfrmLogisticsOnLineTOBalance>());
  e.add(QStringLiteral("mnLogisticsTourOperBalance"), Show<TfrmTourOperBalance>());
  e.add(QStringLiteral("mnLogisticsOverbooking"), Modal<TfrmOverbooking>());
  e.add(QStringLiteral("mnLogisticsOvernightTaxPayments"), Modal<TfrmOvernighTaxPayment>());
}
