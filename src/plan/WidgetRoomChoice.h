#pragma once
// The room choice of the bookings list and of the plan: the dialog picks a free room, then the
// choice is stored while the room is still free (a refusal is shown).

#include "common/BookingRecord.h"

class DbConnection;
class QWidget;

// True when a room was chosen and stored. secondPart: the part after the booking's room move;
// allocate: the booking becomes allocated and unlocked.
bool ChooseAndStoreRoom(QWidget* owner, DbConnection& db, const TBooking& booking, bool secondPart, bool allocate);
