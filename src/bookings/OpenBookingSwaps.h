#pragma once
// The room exchanges and the move of guests in house, for the bookings list and the plan. Each
// dialog is shown modally and freed; true only when rooms changed (a refusal or an error was
// shown then, and nothing changed). The callers take no lock: each runs in its own transaction.

#include "common/BookingRecord.h"

class DbConnection;
class QString;
class QWidget;

// The guests of room (in house with bookingId) move now to an empty room; secondPart: the part
// after the booking's room move (only its break_room_number changes).
bool OpenGuestsRoomModify(QWidget* owner, DbConnection& db, const QString& room, int bookingId, bool secondPart);
// Two bookings not yet in house (allocated or unconfirmed) exchange rooms.
bool OpenBookingsSwapRooms(QWidget* owner, DbConnection& db, int roomTypeId, int breakRoomTypeId,
                           const TBooking& booking, bool secondPart);
// Two occupied rooms exchange their guests.
bool OpenBookingsSwapCheckedInRooms(QWidget* owner, DbConnection& db, int roomTypeId, const TBooking& booking,
                                    bool secondPart);
