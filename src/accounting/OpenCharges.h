#pragma once
// The charges and payments of rooms in house, for the guests window: the entry dialog, the
// charges window and the charges logic they stand on.

#include "accounting/Charges.h"

class QWidget;

// A new charge of the room (charge_id 0, empty guest name; total is offered as the payment) or
// a change of the charge as read. Shown modally; the dialog writes the row itself.
void OpenChargeInsert(QWidget* owner, DbConnection& db, const TRoom& room, const TCharge& charge, Money roomTotal);
// The charges of one room, or of every room for an empty number.
void OpenChargesView(QWidget* owner, DbConnection& db, const QString& roomNumber);
