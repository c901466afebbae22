#include "accounting/TaxBooksValues.h"

#include "accounting/CheckOutDocuments.h"
#include "common/NumberFormat.h"
#include "platform/core/Rounding.h"

namespace {
// Cut towards zero to the given number of decimals (0..4).
Money Cut(Money m, int decimals) {
  int64_t step = 1;
  for (int i = decimals; i < 4; ++i) step *= 10;
  return Money::fromUnits(m.units() / step * step);
}
}  // namespace

Money NetFromGross(Money gross, int vatRooms) { return Cut(gross - VatIncluded(gross, vatRooms), 3); }

TTaxBooksNet CalcTaxBooksNet(int days, const std::array<int, TaxBooksLines>& rooms,
                             const std::array<Money, TaxBooksLines>& gross, int vatRooms) {
  TTaxBooksNet out;
  for (int n = 0; n < TaxBooksLines; ++n) out.grossTotal += gross[size_t(n)] * rooms[size_t(n)];
  out.netTotal = Cut(NetFromGross(out.grossTotal, vatRooms), 2);
  out.noNights = days <= 0;
  if (out.noNights) return out;
  for (int n = 0; n < TaxBooksLines; ++n) {
    if (n > 0 && rooms[size_t(n)] <= 0) continue;
    const Money perNight = Money::fromUnits(DivideHalfEven(gross[size_t(n)].units(), days));
    out.netPerNight[size_t(n)] = Cut(NetFromGross(perNight, vatRooms), 2);
  }
  return out;
}

QString TaxBooksAmountText(Money amount) { return FormatAmount(QStringLiteral("%0.2f"), amount); }

QString TaxBooksNoNightsNote() {
  return QStringLiteral("Η κράτηση δεν έχει διανυκτερεύσεις: δεν υπάρχει τιμή ανά ημέρα.");
}
