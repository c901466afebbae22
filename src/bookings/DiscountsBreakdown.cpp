/*
 * Turns one finished pricing result into display texts, without pricing anything itself.
 * BuildDiscountsBreakdown fills the totals and calls NightPage once for the accommodation and, if
 * the board's total was reduced or otherwise changed, once more for the board. NightPage walks the
 * nights, and DiscountValue gives each discount its text and its unit. Empty texts stand for
 * amounts that do not apply.
 */
#include "bookings/DiscountsBreakdown.h"

#include "common/NumberFormat.h"
#include "platform/core/Dates.h"

namespace {

QString Amount(Money m) { return FormatAmount(QStringLiteral("%0.2f"), m); }
// Used for reductions, where zero means none and leaves the box empty; charges go through Amount
// and show their zero.
QString AmountIfAny(Money m) { return m.isZero() ? QString() : Amount(m); }
Money Magnitude(Money m) { return m < Money() ? -m : m; }

// A discount value of a night: negative an amount (two decimals, euro), positive a percentage
// (whole, percent), zero a single space so the memo lines stay aligned.
QString DiscountValue(Money v, const QString& euro, const QString& percent, QString& unit) {
  // The sign carries the kind: -5 is five euro off and keeps its minus in the text, while 10 is
  // ten percent. The unit goes back separately, since the night columns show it in their caption
  // and the offer column beside the value.
  if (v < Money()) {
    unit = euro;
    return Amount(v);
  }
  if (v > Money()) {
    unit = percent;
    return FormatAmount(QStringLiteral("%0.0f"), v);
  }
  unit.clear();
  return QStringLiteral(" ");
}

void OfferLines(const TDiscountLines& lines, std::array<TBreakdownOfferLine, 3>& out) {
  for (int n = 1; n <= DiscountLineCount; ++n) {
    const TDiscountLine& l = lines[n];
    if (l.Amount.isZero()) continue;
    out[size_t(n - 1)] = {QString::number(l.Days), Amount(l.Amount), l.Name};
  }
}

// The night memos of one page. room: with the person-reduction column and units after a space.
TBreakdownPage NightPage(const TPricingResult& r, bool room) {
  const auto& rates = room ? r.RoomDayRates : r.FoodDayRates;
  const auto& offers = room ? r.RoomDayOffers : r.FoodDayOffers;
  const auto& charges = room ? r.RoomDayCharges : r.FoodDayCharges;
  const QString euro = room ? QStringLiteral(" €") : QStringLiteral("€");
  const QString percent = room ? QStringLiteral(" %") : QStringLiteral("%");
  TBreakdownPage page;
  page.Filled = true;
  page.TotalDays = QString::number(r.StayDays);
  // Each night overwrites these, so the captions below get the last night's units. A last night
  // without a discount clears the unit and leaves the bare prefix.
  QString pxUnit, ebkUnit, nrefUnit, opqUnit;
  Money offerTotal;
  // The offers and charges are read by the index of the rates, so both must have an entry for each
  // night in them.
  for (size_t d = 0; d < rates.size(); ++d) {
    const TRatesAndDiscounts& n = rates[d];
    TBreakdownNight line;
    line.Date = DateToStr(n.Date);
    line.Rate = Amount(n.Rate);
    if (room) line.PaxReduct = DiscountValue(n.PaxReduct, euro, percent, pxUnit);
    line.EarlyBooking = DiscountValue(n.EarlyBooking, euro, percent, ebkUnit);
    line.NonRefundable = DiscountValue(n.NonRefundable, euro, percent, nrefUnit);
    line.Opaque = DiscountValue(n.Opaque, euro, percent, opqUnit);
    const TUsedOffer& o = offers[d];
    // Unlike the other columns, an offer carries its name and unit on its own line, because the
    // offer can change from night to night.
    if (o.Discount.isZero()) {
      line.Offer = QStringLiteral(" ");
    } else {
      QString unit;
      const QString value = DiscountValue(o.Discount, QStringLiteral("€"), QStringLiteral("%"), unit);
      line.Offer = o.Name + QStringLiteral("  ") + value + unit;
    }
    line.Final = Amount(charges[d]);
    // Summed without sign and negated once at the end, so the total reads as a deduction: nights
    // of 10 and -5 give -15.
    offerTotal += Magnitude(o.Amount);
    page.Nights << line;
  }
  if (room) page.PaxReductLabel = QStringLiteral("PXRD") + pxUnit;
  page.EarlyBookingLabel = QStringLiteral("EBK ") + ebkUnit;
  page.NonRefundableLabel = QStringLiteral("NREF ") + nrefUnit;
  page.OpaqueLabel = QStringLiteral("OPQ ") + opqUnit;
  page.OfferLabel = QStringLiteral("ΠΡΟΣΦΟΡΑ 1 ");
  page.TotalOffer = AmountIfAny(-offerTotal);
  // The person reduction exists only for the room, so the board page leaves its column, caption
  // and total empty.
  if (room) {
    page.TotalPaxReduct = AmountIfAny(r.PaxReductTotal);
    page.TotalEarlyBooking = AmountIfAny(r.EarlyBookingTotal);
    page.TotalNonRefundable = AmountIfAny(r.NonRefundableTotal);
    page.TotalOpaque = AmountIfAny(r.OpaqueTotal);
    page.TotalStartPrice = Amount(r.AccomStartTotal);
    page.TotalFinalPrice = Amount(r.AccomFinalTotal);
  } else {
    page.TotalEarlyBooking = AmountIfAny(r.FoodEarlyBookingTotal);
    page.TotalNonRefundable = AmountIfAny(r.FoodNonRefundableTotal);
    page.TotalOpaque = AmountIfAny(r.FoodOpaqueTotal);
    page.TotalStartPrice = Amount(r.FoodStartTotal);
    page.TotalFinalPrice = Amount(r.FoodFinalTotal);
  }
  return page;
}

}  // namespace

TDiscountsBreakdown BuildDiscountsBreakdown(const TPricingResult& r) {
  TDiscountsBreakdown b;
  TBreakdownTotals& t = b.Totals;
  t.PaxReduct = AmountIfAny(r.PaxReductTotal);
  t.AccomNonRefund = AmountIfAny(r.NonRefundableTotal);
  t.AccomEarlyBook = AmountIfAny(r.EarlyBookingTotal);
  t.AccomOpaque = AmountIfAny(r.OpaqueTotal);
  OfferLines(r.RoomDiscounts, t.AccomDiscounts);
  t.BookingDays = QString::number(r.StayDays);
  t.AccomStartCharge = Amount(r.AccomStartTotal);
  t.AccomFinalCharge = Amount(r.AccomFinalTotal);
  // Only the totals are compared. When they are equal, the board's reduction boxes and its whole
  // page stay empty.
  const bool boardReduced = r.FoodStartTotal != r.FoodFinalTotal;
  if (boardReduced) {
    t.FoodNonRefund = AmountIfAny(r.FoodNonRefundableTotal);
    t.FoodEarlyBook = AmountIfAny(r.FoodEarlyBookingTotal);
    t.FoodOpaque = AmountIfAny(r.FoodOpaqueTotal);
    OfferLines(r.FoodDiscounts, t.FoodDiscounts);
  }
  t.AccomDiff = Amount(r.AccomStartTotal - r.AccomFinalTotal);
  // Without a board charge these boxes stay blank instead of showing zeros; the sums below still
  // work, as the board then adds zero to the start.
  if (!r.FoodStartTotal.isZero()) {
    t.FoodStartCharge = Amount(r.FoodStartTotal);
    t.FoodFinalCharge = Amount(r.FoodFinalTotal);
    t.FoodDiff = Amount(r.FoodStartTotal - r.FoodFinalTotal);
  }
  const Money start = r.AccomStartTotal + r.FoodStartTotal;
  const Money final = r.AccomFinalTotal + r.FoodFinalTotal;
  t.BookingStartCharge = Amount(start);
  t.BookingFinalCharge = Amount(final);
  // With accommodation going from 300 to 270 and board from 80 to 60, the booking shows 380, 330
  // and a difference of 50.
  t.BookingDiff = Amount(start - final);

  b.Accommodation = NightPage(r, true);
  if (boardReduced) b.Board = NightPage(r, false);
  return b;
}
