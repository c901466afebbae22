#pragma once
// The extra-service receipt for the bookings list.

#include "platform/db/DbConnection.h"

class QWidget;

// Reads the booking; one that is not checked in or out gets "Η κράτηση δεν έχει κάνει Checkin!",
// any other opens the receipt window for it.
void OpenVoucherRoomUpgrade(QWidget* owner, DbConnection& db, int bookingId);
