#include "accounting/AppMenuAccounting.h"

#include "accounting/frmOvernighTaxPayment.h"
#include "kit/WidgetMenuEntries.h"

// The document lists, balances and revenues of the "Λογιστικά" menu come with their windows;
// the documents of a departure and the room charges are reached from the bookings list and the
// guests in house.
void RegisterAccountingMenu(TMenuEntries& e) {
  e.add(QStringLiteral("mnLogisticsOvernightTaxPayments"), Modal<TfrmOvernighTaxPayment>());
}
