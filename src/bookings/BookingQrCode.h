#pragma once
// The QR code of a booking: its text (room, lead name, nights, dates, board, persons) and the
// bitmap "QRBooking.bmp" in the temporary folder, written anew at each use.

#include "common/BookingRecord.h"
#include "platform/db/DbConnection.h"

#include <QString>

// The text, lines ended by LF CR (0x0A 0x0D); the last line ("Inf" when there are children,
// else "Pax") has no line end.
QString BookingQrText(const TBooking& booking);

// "QRBooking.bmp" in the folder of TEMP, else TMP, else the system's temporary folder.
QString QrBookingFileName();

// Reads the booking by its id, writes its QR bitmap and returns the file's path. Throws when
// the booking is not there or the file cannot be written.
QString WriteBookingQrCode(DbConnection& db, int bookingId);
