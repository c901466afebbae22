/*
 * Computes the derived fields of bookings, guest offers, voucher lines and stay-tax receipts, and
 * holds the shared tables of offers and mail accounts. The totals functions write into the record
 * they are given and must run again after its stored fields change. Voucher lines are rounded from
 * the gross down to net and VAT. The room functions tell a planned room move from one already
 * carried out.
 */
#include "common/Records.h"

#include "common/Pricing.h"

std::array<TOffer, MaxOffers> OfferCache;
int OfferCount = 0;
std::array<TEMailSettings, MaxEMailAccounts> EMailAccounts;
int EMailAccountCount = 0;

void ComputeBookingTotals(TBooking& b) {
  b.TotalDays = b.days_1 + b.days_2 + b.days_3;
  // The adjustments are stored as signed amounts (reductions negative) and added as they are.
  b.RoomsCharge = b.rate_1 * b.days_1 + b.rate_2 * b.days_2 + b.rate_3 * b.days_3 + b.pax_reduct + b.early_booking +
                  b.non_refundable + b.opaque + b.discount_1_ammount + b.discount_2_ammount + b.discount_3_ammount +
                  b.error_correction + b.RoundingRest;
  b.FoodCharge = b.food_rate * b.food_days + b.food_early_booking + b.food_non_refundable + b.food_opaque +
                 b.food_disc_1_ammount + b.food_disc_2_ammount + b.food_disc_3_ammount;
  b.NetAfterCommission = b.booking_total - b.commission + b.commission_to_pay;
  b.BalanceDue = b.booking_total + b.overnight_tax - b.deposit - b.payoff_1 - b.payoff_2;
}

// Clears RoundingRest first, because RoomsCharge includes it and an old rest would be counted
// again. With booking_total 100.00, rooms 79.99 and food 20.00 the rest is 0.01. PlaceRest gets
// pointers to seven adjustments, so the charges are computed again afterwards.
void SettleToBookingTotal(TBooking& b) {
  b.RoundingRest = Money();
  ComputeBookingTotals(b);
  const Money rest = b.booking_total - b.RoomsCharge - b.FoodCharge;
  if (rest.isZero()) return;
  b.RoundingRest = PlaceRest(rest, {&b.pax_reduct, &b.early_booking, &b.non_refundable, &b.opaque,
                                    &b.discount_1_ammount, &b.discount_2_ammount, &b.discount_3_ammount});
  ComputeBookingTotals(b);
}

void ComputeGuestOfferTotals(TGuestOffer& o) {
  o.Days = int(o.arrival.daysTo(o.departure));
  o.RoomsTotal =
      o.period_1_rate * o.period_1_days + o.period_2_rate * o.period_2_days + o.period_3_rate * o.period_3_days;
  o.FoodTotal = o.food_rate * o.food_days;
  o.Total = o.RoomsTotal + o.FoodTotal;
}

void ComputeVoucherLineTotals(TVoucherLine& l) {
  l.Days = int(l.arrival.daysTo(l.departure));
  l.NetTotal = l.rooms_net + l.food_net;
  l.VatTotal = l.rooms_vat + l.food_vat;
}

// Rounds the sum and the rooms and leaves the difference to food: 10.004 and 5.004 give 15.01,
// 10.00 and 5.01, where food rounded by itself would be 5.00 and miss the sum by a cent.
TLineGross LineGrossInCents(Money roomsGross, Money foodGross) {
  const Money gross = Cents(roomsGross + foodGross);
  const Money rooms = Cents(roomsGross);
  return {rooms, gross - rooms};
}

// Keeps each gross and lets the net absorb the rounding: net 88.4956 with VAT 11.5044 becomes
// 88.50 and 11.50, still 100.00 together.
TVoucherLine LineInCents(TVoucherLine l) {
  const TLineGross gross = LineGrossInCents(l.rooms_net + l.rooms_vat, l.food_net + l.food_vat);
  l.rooms_vat = Cents(l.rooms_vat);
  l.rooms_net = gross.rooms - l.rooms_vat;
  l.food_vat = Cents(l.food_vat);
  l.food_net = gross.food - l.food_vat;
  ComputeVoucherLineTotals(l);
  return l;
}

void ComputeOvernightTotals(TOvernightVoucher& v) {
  v.Nights = int(v.arrival.daysTo(v.departure));
  v.Total = v.tax_per_night * v.Nights * v.num_of_rooms;
}

bool InMovedRoom(const QString& breakRoomNumber, bool breakDone) { return breakDone && !breakRoomNumber.isEmpty(); }

QString PresentRoom(const QString& roomNumber, const QString& breakRoomNumber, bool breakDone) {
  return InMovedRoom(breakRoomNumber, breakDone) ? breakRoomNumber : roomNumber;
}

QString PresentRoom(const TBooking& booking) {
  return PresentRoom(booking.room_number, booking.break_room_number, booking.break_done);
}

// True for a planned move as well as a finished one; InMovedRoom asks break_done instead of the
// date.
bool HasRoomMove(const QDate& breakDate, const QString& breakRoomNumber) {
  return !IsDayZero(breakDate) && !breakRoomNumber.isEmpty();
}

bool HasRoomMove(const TBooking& booking) { return HasRoomMove(booking.break_date, booking.break_room_number); }

QString RoomAfterMove(const TBooking& booking) {
  return HasRoomMove(booking) ? booking.break_room_number : booking.room_number;
}

// The break date ends the first part and starts the second. The second part is returned without
// asking HasRoomMove, so the caller must know that there is a move.
TStayPart RoomChoicePeriod(const TBooking& booking, bool secondPart) {
  if (secondPart) return {booking.break_date, booking.departure};
  if (HasRoomMove(booking)) return {booking.arrival, booking.break_date};
  return {booking.arrival, booking.departure};
}
