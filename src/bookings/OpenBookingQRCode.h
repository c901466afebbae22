#pragma once
// Shows a booking as a QR code in its window ("QR Κράτησης"), modally.

class DbConnection;
class QWidget;

void OpenBookingQRCode(DbConnection& db, int bookingId, QWidget* owner);
