/*
 * Turns gross room prices into net values. The totals come from the whole-stay prices, while a
 * nightly price is divided first and loses its VAT afterwards, so nights times the nightly net
 * need not equal the net total.
 */
#include "accounting/TaxBooksValues.h"

#include "accounting/CheckOutDocuments.h"
#include "common/NumberFormat.h"
#include "platform/core/Rounding.h"

Money NetFromGross(Money gross, int vatRooms) {
  const Money cents = Cents(gross);
  return cents - VatIncluded(cents, vatRooms, true);
}

TTaxBooksNet CalcTaxBooksNet(int days, const std::array<int, TaxBooksLines>& rooms,
                             const std::array<Money, TaxBooksLines>& gross, int vatRooms) {
  TTaxBooksNet out;
  for (int n = 0; n < TaxBooksLines; ++n) {
    out.grossTotal += Cents(gross[size_t(n)]) * rooms[size_t(n)];
    out.netTotal += NetFromGross(gross[size_t(n)], vatRooms) * rooms[size_t(n)];
  }
  out.noNights = days <= 0;
  if (out.noNights) return out;
  for (int n = 0; n < TaxBooksLines; ++n) {
    // The first line is priced even with no rooms; a later one without rooms stays unset.
    if (n > 0 && rooms[size_t(n)] <= 0) continue;
    // A cent is 100 units, so dividing by days × 100 rounds to whole cents: 100.00 over 3 nights
    // is 1000000 / 300 = 3333 cents, or 33.33.
    const Money perNight = Money::fromUnits(DivideHalfEven(gross[size_t(n)].units(), int64_t(days) * 100) * 100);
    out.netPerNight[size_t(n)] = NetFromGross(perNight, vatRooms);
  }
  return out;
}

QString TaxBooksAmountText(Money amount) { return FormatAmount(QStringLiteral("%0.2f"), amount); }

QString TaxBooksNoNightsNote() {
  return QStringLiteral("Η κράτηση δεν έχει διανυκτερεύσεις: δεν υπάρχει τιμή ανά ημέρα.");
}
