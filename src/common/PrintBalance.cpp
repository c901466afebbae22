// Balance statement of a booking for the guest, in Greek and English.
#include "common/Printouts.h"
#include "platform/core/Clock.h"

#include "common/Documents.h"
#include "common/NumberFormat.h"
#include "common/PrintDocumentParts.h"

// Builds the guest's one-page balance statement from a booking and two amounts worked out by the
// caller, and sends it to PrintDrawn. PrintBalance hands PrintDrawn a callback that receives the
// metrics and calls LayoutBalance with them and the current date. LayoutBalance starts its rule
// and text from where the letterhead ended, so a taller letterhead moves everything below it down.
TPrintLayout LayoutBalance(const TPrintMetrics& m, const TBooking& Booking, Money Charge, Money Remain,
                           const QDate& today) {
  const THotelData hotel = HotelDataOf(Booking.hotel_id);
  TPrintLayout layout(QStringLiteral("Balance"), false, 12);
  const int W = m.paperWidth(), LH = m.lineHeight();
  const int HX = (LogoPicture.isNull() ? 0 : LogoPicture.width()) + 100;
  layout.picture(50, 100, LogoPicture);
  const int Y = DrawLetterhead(layout, hotel, HX, LH);
  layout.line(80, Y + 20, W - 40, Y + 20);
  int T = Y + 2 * LH;
  const auto money = [](Money v) { return FormatAmount(QStringLiteral("%10.2m"), v); };
  // The deposit is not read from the booking; it is Charge less Remain: 500 charged with 350
  // remaining prints 150.
  const QString lines[6] = {QStringLiteral("Ημερομηνία / Date                 :  ") + DateToStr(today),
                            QStringLiteral("Αριθμός κράτησης / Booking number :  ") + Booking.booking_number,
                            QStringLiteral("Ονομα πελάτη / Lead name          :  ") + Booking.lead_name,
                            QStringLiteral("Χρέωση κράτησης / Booking charge  :  ") + money(Charge),
                            QStringLiteral("Προκταβολή / Deposit              :  ") + money(Charge - Remain),
                            QStringLiteral("Υπόλοιπο / Remain                 :  ") + money(Remain)};
  for (const QString& line : lines) {
    layout.text(80, T, line);
    T += 2 * LH;
  }
  return layout;
}

bool PrintBalance(bool Pdf, const TBooking& Booking, Money Charge, Money Remain) {
  // The false and 12 repeat what LayoutBalance gives TPrintLayout; change both places together.
  return PrintDrawn(Pdf, false, 12,
                    [&](const TPrintMetrics& m) { return LayoutBalance(m, Booking, Charge, Remain, Today()); });
}
