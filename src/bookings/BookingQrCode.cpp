/*
 * Turns one stored booking into a QR bitmap: the record is read by its id, laid out as labelled
 * text lines and drawn into a file whose path goes back to the caller. The file name is fixed, so
 * the bitmap of one booking has to be used before the next one replaces it.
 */
#include "bookings/BookingQrCode.h"

#include "common/Helpers.h"
#include "data/RecordIO.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "platform/qr/QrCode.h"

#include <QDir>
#include <stdexcept>

QString BookingQrText(const TBooking& b) {
  const QString end = QStringLiteral("\n\r");
  auto date = [](const QDate& d) { return LongDayName(d) + QStringLiteral("  ") + DateToStr(d); };
  QString t = QStringLiteral("Room Num  : ") + b.room_number + end;
  t += QStringLiteral("Lead Name : ") + b.lead_name + end;
  // Nights, not calendar days: 1 August to 8 August gives 7.
  t += QStringLiteral("Days      : ") + QString::number(b.arrival.daysTo(b.departure)) + end;
  t += QStringLiteral("Arrival   : ") + date(b.arrival) + end;
  t += QStringLiteral("Departure : ") + date(b.departure) + end;
  t += QStringLiteral("Board     : ") + b.food + end;
  t += QStringLiteral("Pax       : ") + QString::number(b.pax);
  if (b.inf > 0) t += end + QStringLiteral("Inf       : ") + QString::number(b.inf);
  else t += end;
  return t;
}

QString QrBookingFileName() {
  QString folder = qEnvironmentVariable("TEMP");
  // An unset variable also reads as empty, so one test covers both cases.
  if (folder.isEmpty()) folder = qEnvironmentVariable("TMP");
  if (folder.isEmpty()) folder = QDir::tempPath();
  return QDir(folder).filePath(QStringLiteral("QRBooking.bmp"));
}

QString WriteBookingQrCode(DbConnection& db, int bookingId) {
  DbQuery q(db, QStringLiteral("SELECT * FROM bookings WHERE booking_id = :booking_id"));
  q.setInt(QStringLiteral("booking_id"), bookingId);
  q.open();
  // Must come before ReadBooking, which needs a row to fill b from.
  if (q.isEmpty()) throw std::runtime_error("Η κράτηση δεν βρέθηκε.");
  TBooking b;
  ReadBooking(q, b);
  const QString file = QrBookingFileName();
  SaveQRCodeBitmap(file, BookingQrText(b));
  return file;
}
