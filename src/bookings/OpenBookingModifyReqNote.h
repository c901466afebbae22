#pragma once
// The request and note dialog for the other subsystems.

#include "common/BookingRecord.h"

class QWidget;

// Shows the dialog over the booking's request and note; true (and the booking changed) after
// "Αλλαγή", false otherwise.
bool EditRequestAndNote(QWidget* owner, TBooking& booking);
