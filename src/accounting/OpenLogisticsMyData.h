#pragma once
// The net values of a booking for the tax e-books, for the bookings list: the window shows the
// price lines handed over, turns them into net prices per night and copies any value to the
// clipboard. Shown modally and freed.

#include "accounting/TaxBooksValues.h"

class QWidget;

void OpenLogisticsMyData(QWidget* owner, const TTaxBooksInput& input);
