/*
 * Carries a stored booking through the modify window and back to its row. FieldsOfBooking spreads
 * the booking over the window's fields, RecalcModify derives the totals from them, and
 * BookingOfFields builds the edited booking that SaveModifiedBooking writes. The model's event
 * handlers change the fields between these steps; date changes go through RoomCheck, which asks
 * for the added nights only. In.Booking stays the booking as read until a save succeeds, because
 * both the range checks and the write compare the edited booking with it.
 */
#include "bookings/BookingModify.h"

#include "bookings/BookingCalculation.h"
#include "bookings/BookingRanges.h"
#include "common/BookingRecord.h"
#include "common/CodeSets.h"
#include "common/Board.h"
#include "common/Utf8.h"
#include "data/FreeRooms.h"
#include "data/Locks.h"
#include "data/RecordTable.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/ui/Dialogs.h"

#include <initializer_list>

namespace {

// A null list means the caller wants the figures without the warnings.
void Warn(QStringList* warnings, const QString& text) {
  if (warnings) warnings->append(text);
}

QString Cut(const QString& text, const char* column) { return BookingTable().cutToColumn(QLatin1String(column), text); }

}  // namespace

// Works from the fields alone, apart from previous, and writes one field back: the stay tax. The
// warnings stop nothing; the totals are computed in any case.
TModifyTotals RecalcModify(TModifyFields& f, int nights, int commission, const TModifyTotals& previous,
                           QStringList* warnings) {
  const int periodNights = f.PeriodNights();
  if (nights != periodNights) Warn(warnings, MsgChargeDaysDiffer);
  if (f.FoodDays > periodNights) Warn(warnings, MsgBoardDaysExceed);
  // HotelItem counts from 0 and StayTax takes the hotel id, which counts from 1. The tax follows
  // the charged nights of the three periods, not the calendar nights.
  f.OvernightTax = f.OvernightTaxCharged ? StayTax(f.HotelItem + 1, periodNights) : Money();

  TModifyTotals t;
  t.AccomStart =
      f.PeriodRates[0] * f.PeriodDays[0] + f.PeriodRates[1] * f.PeriodDays[1] + f.PeriodRates[2] * f.PeriodDays[2];
  // Reductions carry their own sign and are added: 30 off is held as -30, so a start of 300 gives
  // 270.
  t.AccomFinal = t.AccomStart + f.PaxReduct + f.NonRefund + f.EarlyBook + f.Opaque + f.AccomOffers[0] +
                 f.AccomOffers[1] + f.AccomOffers[2];
  // Kept before the rounding rest goes in, so that the rest changes the price but is not counted
  // as a discount below.
  const Money discounted = t.AccomFinal;
  t.AccomFinal += f.RoundingRest;
  t.FoodStart = f.FoodRate * f.FoodDays;
  t.FoodFinal = t.FoodStart + f.FoodNonRefund + f.FoodEarlyBook + f.FoodOpaque + f.FoodOffers[0] + f.FoodOffers[1] +
                f.FoodOffers[2];
  t.FoodShown = !t.FoodFinal.isZero();
  if (t.FoodShown && f.BoardItem == 0) Warn(warnings, MsgBoardKindMissing);
  t.BookingTotal = t.AccomFinal + t.FoodFinal + f.ErrorCorrection;
  t.StartPrice = t.AccomStart + t.FoodStart;
  // Positive when the price went down. Example: accommodation 300 less 30 and board 100 less 10
  // give 400 - (270 + 90) = 40.
  t.Discounts = t.StartPrice - (discounted + t.FoodFinal);
  if (commission != 0) {
    // The same commission as the pricing of a new booking takes from its total.
    t.CommissionAmount = PercentPart(t.BookingTotal, Money::fromInt(commission));
    t.NetAmount = t.BookingTotal - t.CommissionAmount;
    t.CommissionToPay = f.DetachCommission ? Money() : t.CommissionAmount;
  } else {
    t.CommissionAmount = previous.CommissionAmount;
    t.CommissionToPay = previous.CommissionToPay;
    t.NetAmount = previous.NetAmount;
  }
  // A commission to pay cancels the one taken off. Example: tax 4, total 200 and commission 20
  // give 204, or 184 when it is detached.
  t.GrandTotal = f.OvernightTax + t.BookingTotal - t.CommissionAmount + t.CommissionToPay;
  return t;
}

// Returns two negated amounts, ready for the reduction fields, which are added to the price: first
// what is left after the discount, then the discount itself. Example: 50 at 15 percent gives
// -42.50 and -7.50.
std::pair<Money, Money> DiscountCalculator(Money amount, Money percent) {
  // amount x percent / 100 in ten-thousandths, cut towards zero; both stay far inside 64 bits
  // within the calculator's boxes (9,999 and 100).
  const __int128 product = __int128(amount.units()) * percent.units();
  // Both factors are in ten-thousandths, so the product carries the scale twice and one Scale is
  // divided out along with the 100. Example: 500000 x 150000 / 1000000 = 75000 units, which is
  // 7.50.
  const Money discount = Money::fromUnits(int64_t(product / (__int128(100) * Money::Scale)));
  return {-(amount - discount), -discount};
}

TModifyFields FieldsOfBooking(const TModifyInputs& in) {
  // The window opens on the total the booking is charged, and holds every stored part, so that
  // saving it unchanged writes back what was read: a booking stored before its parts were
  // settled to the cent has them settled to its booking_total first.
  TBooking b = in.Booking;
  // Works on the copy, so In.Booking keeps the values as read, against which the save compares.
  SettleToBookingTotal(b);
  TModifyFields f;
  f.HotelItem = b.hotel_id - 1;
  f.TourOperId = b.touroper_id;
  f.BookingDate = b.booking_date;
  f.BookingNumber = b.booking_number;
  // A negative index, for a code with no entry, falls on item 0, which the window treats as no
  // board.
  f.BoardItem = qMax(0, BoardIndex(b.food));
  f.Arrival = b.arrival;
  f.Departure = b.departure;
  f.Days = int(b.arrival.daysTo(b.departure));
  f.Room = b.room_number;
  f.Pax = b.pax;
  f.Inf = b.inf;
  f.Baby = b.baby;
  f.LeadName = b.lead_name;
  f.Names = {b.name_1, b.name_2, b.name_3, b.name_4};
  f.Request = b.request;
  f.Note = b.note;
  f.Email = b.email;
  f.Phone = b.phone;
  f.AC = b.ac;
  f.SafeBox = b.safe_box;
  f.Requests = b.RequestFlags;
  f.PeriodDays = {b.days_1, b.days_2, b.days_3};
  f.PeriodRates = {b.rate_1, b.rate_2, b.rate_3};
  f.FoodDays = b.food_days;
  f.FoodRate = b.food_rate;
  // The row has no field of its own for this choice here; it is read from a commission to pay of
  // 0. Without a commission percentage the field keeps its default.
  if (in.Commission != 0) f.DetachCommission = b.commission_to_pay.isZero();
  f.PaxReduct = b.pax_reduct;
  f.NonRefund = b.non_refundable;
  f.EarlyBook = b.early_booking;
  f.Opaque = b.opaque;
  // A line keeps its name and its board amount also where its accommodation amount is 0.
  f.OfferNames = {b.discount_1_name, b.discount_2_name, b.discount_3_name};
  f.AccomOffers = {b.discount_1_ammount, b.discount_2_ammount, b.discount_3_ammount};
  f.FoodOffers = {b.food_disc_1_ammount, b.food_disc_2_ammount, b.food_disc_3_ammount};
  f.FoodNonRefund = b.food_non_refundable;
  f.FoodEarlyBook = b.food_early_booking;
  f.FoodOpaque = b.food_opaque;
  f.ErrorNote = b.error_note;
  f.ErrorCorrection = b.error_correction;
  f.RoundingRest = b.RoundingRest;
  // A stored tax other than 0 sets the choice. The amount itself is worked out anew by the next
  // RecalcModify, from the hotel and the charged nights.
  f.OvernightTaxCharged = !b.overnight_tax.isZero();
  f.OvernightTax = b.overnight_tax;
  // Another stored kind shows no choice and is kept unless one is chosen.
  f.VoucherType = (b.voucher_type == 0 || b.voucher_type == 1) ? b.voucher_type : -1;
  return f;
}

// The reverse of FieldsOfBooking. t must come from a RecalcModify of the same fields, or the
// stored totals and the stored parts would not belong together.
TBooking BookingOfFields(const TBooking& asRead, const TModifyFields& f, const TModifyTotals& t, bool initialAC) {
  // Starting from the booking as read keeps what the window does not edit, such as the status, the
  // room number and the break date. f.Room is not written back.
  TBooking b = asRead;
  b.hotel_id = f.HotelItem + 1;
  b.touroper_id = f.TourOperId;
  b.booking_number = Cut(f.BookingNumber, "booking_number");
  b.booking_date = f.BookingDate;
  b.food = BoardCode(f.BoardItem);
  b.arrival = f.Arrival;
  b.departure = f.Departure;
  b.pax = f.Pax;
  b.inf = f.Inf;
  b.baby = f.Baby;
  // Trimmed before it is cut, so leading blanks do not use up the column's length.
  b.lead_name = Cut(f.LeadName.trimmed(), "lead_name");
  if (b.lead_name.isEmpty()) b.lead_name = QStringLiteral("GUEST");
  b.name_1 = Cut(f.Names[0].trimmed(), "name_1");
  b.name_2 = Cut(f.Names[1].trimmed(), "name_2");
  b.name_3 = Cut(f.Names[2].trimmed(), "name_3");
  b.name_4 = Cut(f.Names[3].trimmed(), "name_4");
  b.request = Cut(f.Request.trimmed(), "request");
  b.note = Cut(f.Note.trimmed(), "note");
  b.email = Cut(f.Email.trimmed(), "email");
  b.phone = Cut(f.Phone.trimmed(), "phone");
  b.ac = f.AC;
  // The air condition is switched off on the departure unless someone set another day.
  if (!f.AC) b.ac_switch_off = DayZeroTime();
  else if (!initialAC) b.ac_switch_off = QDateTime(f.Departure, QTime(0, 0));
  b.safe_box = f.SafeBox;
  b.days_1 = f.PeriodDays[0];
  b.days_2 = f.PeriodDays[1];
  b.days_3 = f.PeriodDays[2];
  b.rate_1 = f.PeriodRates[0];
  b.rate_2 = f.PeriodRates[1];
  b.rate_3 = f.PeriodRates[2];
  b.pax_reduct = f.PaxReduct;
  b.non_refundable = f.NonRefund;
  b.early_booking = f.EarlyBook;
  b.opaque = f.Opaque;
  b.discount_1_ammount = f.AccomOffers[0];
  b.discount_2_ammount = f.AccomOffers[1];
  b.discount_3_ammount = f.AccomOffers[2];
  b.food_disc_1_ammount = f.FoodOffers[0];
  b.food_disc_2_ammount = f.FoodOffers[1];
  b.food_disc_3_ammount = f.FoodOffers[2];
  b.food_days = f.FoodDays;
  b.food_rate = f.FoodRate;
  b.food_non_refundable = f.FoodNonRefund;
  b.food_early_booking = f.FoodEarlyBook;
  b.food_opaque = f.FoodOpaque;
  // A line without an amount keeps no name; a line left as it was read keeps its own.
  QString* names[] = {&b.discount_1_name, &b.discount_2_name, &b.discount_3_name};
  // The amounts are compared with asRead because those of b were already overwritten above; the
  // names in b are still the stored ones at this point.
  const Money* accom[] = {&asRead.discount_1_ammount, &asRead.discount_2_ammount, &asRead.discount_3_ammount};
  const Money* food[] = {&asRead.food_disc_1_ammount, &asRead.food_disc_2_ammount, &asRead.food_disc_3_ammount};
  for (int n = 0; n < 3; ++n) {
    if (f.OfferNames[n] == *names[n] && f.AccomOffers[n] == *accom[n] && f.FoodOffers[n] == *food[n]) continue;
    *names[n] = (f.AccomOffers[n] + f.FoodOffers[n]).isZero() ? QString() : f.OfferNames[n].trimmed();
  }
  b.error_note = Cut(f.ErrorNote.trimmed(), "error_note");
  b.error_correction = f.ErrorCorrection;
  b.RoundingRest = f.RoundingRest;
  b.overnight_tax = f.OvernightTax;
  b.booking_total = t.BookingTotal;
  b.commission = t.CommissionAmount;
  b.commission_to_pay = t.CommissionToPay;
  // The -1 of a kind the window cannot show leaves the stored kind as it is.
  if (f.VoucherType == 0 || f.VoucherType == 1) b.voucher_type = f.VoucherType;
  b.RequestFlags = f.Requests;
  // Called after the parts above are set, so that it works on the edited values.
  ComputeBookingTotals(b);
  return b;
}

// The night of the break date already belongs to the second room. Example: with a move on the
// 10th, day 9 gives room_number and day 10 gives the room after the move.
QString RoomHeldFrom(const TBooking& b, const QDate& day) {
  return b.break_date <= day ? RoomAfterMove(b) : b.room_number;
}

// Asks only for nights outside the stored stay and claims nothing; the claim comes with the save.
// Example: a stay from the 10th to the 14th changed to 8th to 15th asks for 8 to 10 in the first
// room and 14 to 15 in the room of the night of the 13th. A side that is not extended, or has no
// room, is not asked for.
TStayCheck CheckStayExtension(DbConnection& db, const TBooking& stored, const QDate& arrival, const QDate& departure) {
  TStayCheck c;
  const QList<int> self = {stored.booking_id};
  // Earlier arrival: the nights before the stored arrival, in the first room.
  if (arrival < stored.arrival && !stored.room_number.isEmpty())
    c.BeforeOk = IsRoomFreeExcept(db, stored.room_number, arrival, stored.arrival, self);
  // Later departure: the added nights are spent in the room held on the last stored night.
  if (departure > stored.departure) {
    const QString room = RoomHeldFrom(stored, stored.departure.addDays(-1));
    if (!room.isEmpty()) c.AfterOk = IsRoomFreeExcept(db, room, stored.departure, departure, self);
  }
  return c;
}

namespace {

// Gives the message to show, empty when every changed value is in its range.
QString ModifyRangeError(const TBooking& asRead, const TBooking& edited) {
  TRangeCheck c;
  // Only what the change brings is checked: a stored value the window cannot show (a long stay's
  // discount priced by the new booking) does not stop another change of the booking.
  const auto whole = [&](const QString& caption, int TBooking::*field, int low, int high) {
    if (edited.*field != asRead.*field) c.whole(caption, edited.*field, low, high);
  };
  const auto money = [&](const QString& caption, Money TBooking::*field, int low, int high) {
    if (edited.*field != asRead.*field) c.money(caption, edited.*field, low, high);
  };
  // Calendar nights are checked when either date changed, as the three period rows below may add
  // up to another number.
  if (edited.arrival != asRead.arrival || edited.departure != asRead.departure)
    c.whole(QStringLiteral("Ημέρες"), edited.arrival.daysTo(edited.departure), 1, 999);
  whole(QStringLiteral("Άτομα"), &TBooking::pax, 0, 6);
  whole(QStringLiteral("Παιδιά"), &TBooking::inf, 0, 4);
  whole(QStringLiteral("Μωρά"), &TBooking::baby, 0, 4);
  whole(QStringLiteral("Ημέρες 1"), &TBooking::days_1, 0, 999);
  whole(QStringLiteral("Ημέρες 2"), &TBooking::days_2, 0, 999);
  whole(QStringLiteral("Ημέρες 3"), &TBooking::days_3, 0, 999);
  money(QStringLiteral("Τιμή 1"), &TBooking::rate_1, 0, 999);
  money(QStringLiteral("Τιμή 2"), &TBooking::rate_2, 0, 999);
  money(QStringLiteral("Τιμή 3"), &TBooking::rate_3, 0, 999);
  // Reductions may have either sign, so their range is symmetric, unlike the rates, which start at
  // 0.
  for (const auto& [caption, field] : std::initializer_list<std::pair<const char*, Money TBooking::*>>{
           {"Pax Reduct", &TBooking::pax_reduct},
           {"Non Refundable", &TBooking::non_refundable},
           {"Early booking", &TBooking::early_booking},
           {"Opaque", &TBooking::opaque},
           {"Προσφορές 1", &TBooking::discount_1_ammount},
           {"Προσφορές 2", &TBooking::discount_2_ammount},
           {"Προσφορές 3", &TBooking::discount_3_ammount},
           {"Διατροφή Non Refundable", &TBooking::food_non_refundable},
           {"Διατροφή Early booking", &TBooking::food_early_booking},
           {"Διατροφή Opaque", &TBooking::food_opaque},
           {"Διατροφή Προσφορές 1", &TBooking::food_disc_1_ammount},
           {"Διατροφή Προσφορές 2", &TBooking::food_disc_2_ammount},
           {"Διατροφή Προσφορές 3", &TBooking::food_disc_3_ammount}})
    money(QString::fromUtf8(caption), field, -9999, 9999);
  whole(QStringLiteral("Ημέρες διατροφής"), &TBooking::food_days, 0, 999);
  money(QStringLiteral("Τιμή διατροφής"), &TBooking::food_rate, 0, 999);
  money(QStringLiteral("Διόρθωση"), &TBooking::error_correction, -999, 999);
  money(QStringLiteral("Τέλος διανυκτέρ."), &TBooking::overnight_tax, 0, 999);
  return c.message();
}

// The nights to claim at the save: those the edited stay has and the stored one had not, each in
// the room the booking holds on that side. A status that occupies no room claims nothing.
QList<TRoomNights> AddedNights(const TBooking& asRead, const TBooking& edited) {
  QList<TRoomNights> claims;
  if (!StatusOccupiesRoom(asRead.booking_status)) return claims;
  // The limits are cut to the edited stay, so a stay moved clear of its old dates does not claim
  // the gap. Example: 10 to 14 moved to 20 to 24 claims 20 to 24, not 14 to 24; moved to 2 to 6 it
  // claims 2 to 6.
  if (edited.arrival < asRead.arrival && !asRead.room_number.isEmpty())
    claims << TRoomNights{asRead.room_number, edited.arrival, qMin(asRead.arrival, edited.departure)};
  if (edited.departure > asRead.departure) {
    const QString room = RoomHeldFrom(asRead, asRead.departure.addDays(-1));
    if (!room.isEmpty()) claims << TRoomNights{room, qMax(asRead.departure, edited.arrival), edited.departure};
  }
  return claims;
}

}  // namespace

// Throws DbError when a value is out of range or the row is gone. The range check needs no
// database and comes first, so a bad value is refused before the lock is taken.
void SaveModifiedBooking(DbConnection& db, const TBooking& asRead, const TBooking& edited) {
  if (const QString outOfRange = ModifyRangeError(asRead, edited); !outOfRange.isEmpty()) throw DbError(outOfRange);
  // Claim, row and cleaning plan are handled under the booking's lock in this order: a room that
  // can no longer be claimed must stop the save before the row is written.
  WriteUnderLock(db, {TRecordLock::Booking(asRead.booking_id)}, [&] {
    // Opened under the booking's lock: it must still be this desk's, or another desk may have
    // changed the booking since it was read.
    // The room was free when the dates were changed; another workstation may have given it
    // away since.
    ClaimRooms(db, AddedNights(asRead, edited), {asRead.booking_id});
    // Set by the write through the pointer; a row deleted meanwhile must not pass for a saved
    // change.
    bool found = true;
    WriteChangedColumns(db, BookingTable(), asRead, edited, &found);
    if (!found) throw DbError(QStringLiteral("Η κράτηση δεν βρέθηκε!"));
    // Only a shortened stay of guests already in the house leaves cleaning days behind. Example: a
    // departure moved from the 15th to the 12th removes the room's rows from the 12th on, the new
    // departure day included.
    if (edited.booking_status == bsCheckedIn && edited.departure < asRead.departure) {
      // The guests are in the room after the move once it is done; their room's cleaning plan
      // ends at the new departure.
      const QString room = PresentRoom(edited);
      DbQuery q(db, QStringLiteral("DELETE FROM cleaning WHERE ( room_number = :room_number ) AND "
                                   "( cleaning_date >= :departure )"));
      q.setText(QStringLiteral("room_number"), room);
      q.setDate(QStringLiteral("departure"), edited.departure);
      q.execute();
    }
  });
}

// ---------------------------------------------------------------------------------------------

void TBookingModifyModel::FormShow() {
  // Kept apart from the fields, which the user may switch: BookingOfFields needs the state at
  // opening to tell an air condition newly switched on.
  InitialAC = In.Booking.ac;
  Fields = FieldsOfBooking(In);
  Totals = TModifyTotals();
  if (In.Commission != 0) {
    const TBooking& b = In.Booking;
    Totals.CommissionAmount = b.commission;
    Totals.CommissionToPay = b.commission_to_pay;
    Totals.NetAmount = b.booking_total - b.commission + b.commission_to_pay;
  }
  // Set before Recalc, which compares Nights with the charged nights and would otherwise warn on
  // an old value.
  Nights = Fields.Days;
  Recalc();
  const int status = In.Booking.booking_status;
  // Guests who are in the house can still change their departure but no longer their arrival;
  // after the check-out both dates are fixed.
  ArrivalEnabled = status != bsCheckedIn && status != bsCheckedOut;
  DepartureEnabled = status != bsCheckedOut;
}

// Totals goes in as the previous figures and comes out as the new ones. The messages wait until
// the new totals are stored.
void TBookingModifyModel::Recalc() {
  QStringList warnings;
  Totals = RecalcModify(Fields, Nights, In.Commission, Totals, &warnings);
  for (const QString& w : warnings) ShowMessage(w);
}

void TBookingModifyModel::btCalcClick() { Recalc(); }

// Called after each change of dates: takes refused dates back, then brings Days and Nights in line
// with what is left. It does not recalculate the price; that waits for the calculate button, the
// save or another handler that calls Recalc.
void TBookingModifyModel::RoomCheck(DbConnection& db) {
  const TBooking& stored = In.Booking;
  const TStayCheck c = CheckStayExtension(db, stored, Fields.Arrival, Fields.Departure);
  if (!c.BeforeOk) {
    // The date is put back before the message, so the field does not hold the refused value while
    // it is shown.
    Fields.Arrival = stored.arrival;
    ShowMessage(MsgNoRoomBeforeArrival);
  }
  if (!c.AfterOk) {
    Fields.Departure = stored.departure;
    ShowMessage(MsgNoRoomAfterDeparture);
  }
  // One refused side takes both dates back, or the stay would mix an old date with a new one.
  // Example: 10 to 14 moved to 12 to 16 with the added nights taken returns to 10 to 14, not 12 to
  // 14.
  if (!c.BeforeOk || !c.AfterOk) {
    Fields.Arrival = stored.arrival;
    Fields.Departure = stored.departure;
  }
  Fields.Days = int(Fields.Arrival.daysTo(Fields.Departure));
  // A stay keeps at least one night.
  if (Fields.Days < 1) {
    // A departure on or before the arrival becomes the day after it: arrival on the 10th and
    // departure on the 8th give the 11th and one night.
    Fields.Departure = Fields.Arrival.addDays(1);
    Fields.Days = 1;
  }
  Nights = Fields.Days;
}

void TBookingModifyModel::dtpArrivalChange(DbConnection& db, const QDate& arrival) {
  Fields.Arrival = arrival;
  // A new arrival moves the whole stay and keeps its length: 10 to 14 with the arrival set to the
  // 12th becomes 12 to 16.
  Fields.Departure = arrival.addDays(Fields.Days);
  RoomCheck(db);
}

void TBookingModifyModel::dtpBookingDateChange(DbConnection& db, const QDate& date) {
  Fields.BookingDate = date;
  Fields.Departure = Fields.Arrival.addDays(Fields.Days);
  RoomCheck(db);
}

void TBookingModifyModel::dtpDepartureChange(DbConnection& db, const QDate& departure) {
  // Here the length follows the dates: RoomCheck works out Days from the new departure.
  Fields.Departure = departure;
  RoomCheck(db);
}

void TBookingModifyModel::edDaysChange(DbConnection& db, int days) {
  Fields.Days = days;
  // A stay with a room move lasts at least one night past the move.
  const QDate moved = In.Booking.break_date;
  // Example: arrival on the 10th and a move on the 12th need 2 + 1 = 3 nights, so that the night
  // of the 12th is spent in the second room. A smaller number is raised to 3.
  if (!IsDayZero(moved) && Fields.Days < Fields.Arrival.daysTo(moved) + 1)
    Fields.Days = int(Fields.Arrival.daysTo(moved)) + 1;
  Fields.Departure = Fields.Arrival.addDays(Fields.Days);
  Nights = Fields.Days;
  RoomCheck(db);
}

void TBookingModifyModel::cbxFoodChange(int item) {
  Fields.BoardItem = item;
  if (item == 0) {
    // Days and rate are cleared together, so no board is charged without a board kind.
    Fields.FoodDays = 0;
    Fields.FoodRate = Money();
  } else {
    const TBooking& b = In.Booking;
    Fields.FoodDays = b.days_1 + b.days_2 + b.days_3;
    Money adult, child;
    const QString code = BoardCode(item);
    // Another set number leaves both prices, and so the board rate, at 0.
    switch (In.FoodSetPrices) {
      case 1: FoodPricesSet1(code, adult, child); break;
      case 2: FoodPricesSet2(code, adult, child); break;
      case 3: FoodPricesSet3(code, adult, child); break;
      case 4: FoodPricesSet4(code, adult, child); break;
      default: break;
    }
    // The rate is for the whole party per day; babies are not counted. Example: adult 12 and child
    // 6 with two adults and one child give 30.
    Fields.FoodRate = adult * Fields.Pax + child * Fields.Inf;
  }
  Recalc();
}

void TBookingModifyModel::cbOvernightTaxChange(bool checked) {
  Fields.OvernightTaxCharged = checked;
  // With no charged nights there is no tax to work out; only the choice is kept for the next
  // calculation.
  if (Fields.PeriodNights() == 0) return;
  Recalc();
}

void TBookingModifyModel::cbxHotelNameSelect(int item) {
  Fields.HotelItem = item;
  // The tax depends on the hotel, so the choice has to be made again for the new one. The amounts
  // change with the next Recalc.
  Fields.OvernightTaxCharged = false;
}

// True tells the caller that the field was corrected and has to be shown again. Children without
// adults are left as they are.
bool TBookingModifyModel::edPaxExit() {
  if (Fields.Pax + Fields.Inf != 0) return false;
  Fields.Pax = 1;
  return true;
}

// Ground and upper floor exclude each other, as do double bed and single beds. Ticking one clears
// its twin; unticking clears nothing else, so both may be off.
void TBookingModifyModel::SetRequest(int flag, bool checked) {
  Fields.Requests[size_t(flag)] = checked;
  if (!checked) return;
  const int twin = flag == rqGroundFloor  ? rqUpperFloor
                   : flag == rqUpperFloor ? rqGroundFloor
                   : flag == rqDoubleBed  ? rqSingleBeds
                   : flag == rqSingleBeds ? rqDoubleBed
                                          : -1;
  if (twin >= 0) Fields.Requests[size_t(twin)] = false;
}

TBooking TBookingModifyModel::Edited() {
  // Fields may have changed since the last calculation, as the date handlers do not recalculate,
  // so the totals are brought up to date before they go into the booking.
  Recalc();
  if (Nights != Fields.PeriodNights()) ShowMessage(MsgChargeDaysDiffer);
  return BookingOfFields(In.Booking, Fields, Totals, InitialAC);
}

void TBookingModifyModel::btChangeClick(DbConnection& db) {
  const TBooking edited = Edited();
  SaveModifiedBooking(db, In.Booking, edited);
  // Reached only when the save did not throw. The saved booking becomes the one later changes are
  // compared with; after a failure the old one stays and the save can be repeated.
  In.Booking = edited;
}
