/*
 * Holds the state of a new booking's entry, from the choice of operator, dates and room to pricing
 * and storing. Selections of operator, room type and dates feed the free-room search and the
 * season lookup; btRecallDiscountsClick fills periods, rates and discounts from that lookup and
 * btReCalcClick prices them into calc_. btInsertClick accepts an entry only when lookupStale_ is
 * clear and pricingCurrent_ is set, then builds the booking from the priced values and stores it.
 * Periods and discount rows count from 1, while hotelItem_ counts from 0 and is the hotel's id
 * less one. loading_ and opening_ hold back or steer steps while the entry is being reset or
 * opened.
 */
#include "bookings/NewBookingModel.h"

#include "bookings/BookingInsert.h"
#include "bookings/BookingLists.h"
#include "bookings/BookingRanges.h"
#include "common/Board.h"
#include "common/Helpers.h"
#include "common/NumberFormat.h"
#include "common/Params.h"
#include "data/FreeRooms.h"
#include "data/RecordIO.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/Dialogs.h"

// FromPlan makes FormShow choose the operator Hotel1TourOperId and make a booking number at once,
// besides using the day, type and room given here.
TNewBookingPresets PresetsFromPlanDay(const QDate& day, int roomTypeId, const QString& room) {
  TNewBookingPresets p;
  p.Arrival = day;
  p.RoomTypeId = roomTypeId;
  p.RoomNumber = room;
  p.FromPlan = true;
  return p;
}

// The first name serves twice when the window opens: as the lead name and as guest 1.
TNewBookingPresets PresetsExtendStay(const QStringList& names, const QDate& day, int roomTypeId, const QString& room) {
  TNewBookingPresets p = PresetsFromPlanDay(day, roomTypeId, room);
  p.Names = names;
  return p;
}

TNewBookingModel::TNewBookingModel(DbConnection& db) : db_(db) {
  stay_.set(QDate(2015, 1, 1), 7);  // the pickers' design values
  LoadLists();
}

// The lists are emptied first, so a second call replaces them and does not append.
void TNewBookingModel::LoadLists() {
  tourOpers_.clear();
  ratesSets_.clear();
  roomTypes_.clear();
  // The order counts beyond display: the first operator read is the one ResetForm starts with when
  // none was used before.
  DbQuery q(db_, QStringLiteral("SELECT * FROM touroper WHERE enabled = 1 ORDER BY display_order"));
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    TTourOper t;
    ReadTourOper(q, t);
    tourOpers_ << t;
  }
  // DISTINCT yields one item for each pair of name and id, however many rate rows share it. The
  // same query object is reused, as the operators have been read to their end.
  q.setSql(QStringLiteral("SELECT DISTINCT rates_set_name, rates_set_id FROM rates"));
  q.open();
  for (q.first(); !q.eof(); q.next())
    ratesSets_ << TRatesSetItem{int(q.asInt(QStringLiteral("rates_set_id"))),
                                q.asText(QStringLiteral("rates_set_name"))};
  // The backquotes keep rank a column name where the database reserves the word. The first type in
  // this order is the default for a new entry.
  roomTypes_ = ReadRoomTypes(db_, QStringLiteral("SELECT * FROM room_types ORDER BY `rank`, short_name"));
}

// Callers test the result for null, the case in which no type with the chosen id is in the list.
const TRoomType* TNewBookingModel::roomType() const { return FindRoomType(roomTypes_, roomTypeId_); }

// ---------------------------------------------------------------------------------------------
// Opening and reset
// ---------------------------------------------------------------------------------------------

void TNewBookingModel::SetPresets(const TNewBookingPresets& presets) {
  presets_ = presets;
  // Kept apart from presets_, whose day, names and room are used up while the window opens.
  openedFromPlan_ = presets.FromPlan;
}

// The steps depend on each other: ResetForm clears names and number, so the presets' names and the
// made number come after it, and opening_ stays set through the searches so that they may choose
// the preset room.
void TNewBookingModel::FormShow() {
  opening_ = true;
  // Tells ResetForm that no operator was used yet, so it takes the first of the list.
  lastTourOperId_ = -1;
  hotelNames_ = {Hotel1Data[1], Hotel2Data[1]};
  ResetForm();
  bookingDate_ = Today;
  board_ = 0;
  dblcbRoomTypeSelect(roomTypeId_);
  dblcbTourOperSelect(tourOperId_);
  if (!presets_.Names.isEmpty()) {
    leadName_ = presets_.Names.value(0);
    // Names beyond the end of the list come out empty, so fewer than four names are fine.
    for (int n = 1; n <= 4; ++n) names_[size_t(n - 1)] = presets_.Names.value(n - 1);
    // Used once: opening the window again without new presets must not bring these guests back.
    presets_.Names.clear();
  }
  if (openedFromPlan_) {
    dblcbTourOperSelect(Hotel1TourOperId);
    voucherType_ = 0;
    btGetFreeRoomsClick();
    // Must follow the operator's selection, which clears the number. madeNumber_ remembers that
    // the number was made here and not typed, which StoreOnce needs to know.
    bookingNumber_ = madeNumber_ = NewBookingNumber();
  }
  ratesSetId_ = tourOper_.rates_set_id;
  // Cleared after the last search of the opening, as btGetFreeRoomsClick compares its result with
  // this room.
  presets_.RoomNumber.clear();
  opening_ = false;
}

// Prices are cleared first and under loading_, then the stay and the room are set with loading_
// off, and the persons and texts come last, because selecting a room type changes the persons.
void TNewBookingModel::ResetForm() {
  loading_ = true;
  foodRate_ = overnightTax_ = errorCorrection_ = Money();
  // With all days at zero, BlankZeroValues below clears the rates and discounts of every period.
  periodDays_.fill(0);
  BlankZeroValues();
  errorNote_.clear();
  hotelItem_ = 0;
  // After an insert the entry stays with the operator of that booking; on the first opening it is
  // the first in the list, or 0 if there is none.
  if (lastTourOperId_ == -1) lastTourOperId_ = tourOpers_.isEmpty() ? 0 : tourOpers_.first().touroper_id;
  dblcbTourOperSelect(lastTourOperId_);
  rooms_.clear();
  roomNumber_.clear();
  loading_ = false;
  if (presets_.Arrival.isValid()) {
    stay_.set(presets_.Arrival, 1);
    // A preset day counts once: the reset after the insert finds it invalid and keeps the stay's
    // dates.
    presets_.Arrival = QDate();
    dblcbRoomTypeSelect(presets_.RoomTypeId);
  } else if (justOpened_) {
    // Only until the first insert, which clears justOpened_: later entries keep the dates of the
    // booking before.
    stay_.setArrival(Today);
    dblcbRoomTypeSelect(roomTypes_.isEmpty() ? 0 : roomTypes_.first().room_type_id);
    edDaysChange();
  }
  board_ = 0;
  // Replaces the persons of the room type selected above. FormShow and Inserted select a type
  // again after the reset, which sets them from the type once more.
  pax_ = 2;
  inf_ = baby_ = 0;
  leadName_.clear();
  names_ = {};
  request_.clear();
  note_.clear();
  email_.clear();
  phone_.clear();
  unallocated_ = locked_ = unconfirmed_ = reduct1_ = reduct2_ = false;
  reductBegin_ = discSeparate_ = true;
  reductEnd_ = discCumulative_ = false;
  voucherType_ = 0;
  overnightTaxOn_ = false;
  commissionDetached_ = tourOper_.commission_detached;
  requests_ = {};
  pricesChanged();
}

// Keeps the rule that a period without days has no rate and no discounts, and that board 0 has no
// food rate. It also hides the totals until the next pricing, so callers that do not price leave
// them hidden.
void TNewBookingModel::BlankZeroValues() {
  for (int p = 1; p <= PricingPeriods; ++p)
    if (periodDays_[p] == 0) {
      periodRates_[p] = Money();
      for (auto& column : discounts_) column[p] = 0;
    }
  if (board_ == 0) foodRate_ = Money();
  totalsShown_ = false;
}

// ---------------------------------------------------------------------------------------------
// Operator, rate set, room type, rooms
// ---------------------------------------------------------------------------------------------

void TNewBookingModel::dblcbTourOperSelect(int tourOperId) {
  // Reads the operator's row anew and takes over its A/C, safe box, document kind and rate set.
  // Changes the user made to these for the former operator are lost.
  tourOperId_ = tourOperId;
  tourOper_ = ReadTourOperById(db_, tourOperId);
  commissionPercent_ = 0;
  ac_ = tourOper_.air_cond;
  safeBox_ = tourOper_.safe_box;
  commissionDetached_ = false;
  switch (tourOper_.voucher_type) {
    case vtReceipt: voucherType_ = 0; break;
    case vtInvoice:
      voucherType_ = 1;
      commissionDetached_ = tourOper_.commission_detached;
      break;
    // -1 means that no document kind is chosen; btInsertClick refuses the entry until the user
    // picks one.
    default: voucherType_ = -1; break;
  }
  bookingNumber_.clear();
  ratesSetId_ = tourOper_.rates_set_id;
  pricesChanged();
  // Not while the entry is reset: a lookup there would fill the periods of a stay the reset is
  // leaving, and the free-room search after it would price them at the cleared rates.
  if (firstSeason_ != -1 && !loading_) btRecallDiscountsClick();
}

// Looks prices up again only if an earlier lookup found a season; before that the user starts the
// first one.
void TNewBookingModel::dblcbRatesSetNameSelect(int ratesSetId) {
  ratesSetId_ = ratesSetId;
  pricesChanged();
  if (firstSeason_ != -1) btRecallDiscountsClick();
}

// Rates, correction and rooms of the former type do not fit the new one, so they are dropped
// before the search for free rooms of the new type.
void TNewBookingModel::dblcbRoomTypeSelect(int roomTypeId) {
  roomTypeId_ = roomTypeId;
  markLookup();
  rooms_.clear();
  roomNumber_.clear();
  inf_ = baby_ = 0;
  // With an unknown type the adults stay as they are, and the search at the end returns without
  // doing anything.
  if (const TRoomType* t = roomType()) pax_ = t->pax;
  hotelItem_ = -1;
  periodRates_.fill(Money());
  errorCorrection_ = Money();
  errorNote_.clear();
  BlankZeroValues();
  btGetFreeRoomsClick();
}

// Chooses the first free room, or none if the search found nothing.
void TNewBookingModel::btGetFreeRoomsClick() {
  if (!roomType()) return;
  // The tax depends on the hotel, and the room chosen below may belong to the other one, so the
  // charge is taken off first.
  setOvernightTax(false);
  rooms_ = SearchFreeRooms(db_, roomTypeId_, stay_.arrival(), stay_.departure(), Today);
  QString chosen = rooms_.value(0);
  // The preset room is taken only while the window opens and only if it is still free; otherwise
  // the first room found stands.
  if (opening_ && !presets_.RoomNumber.isEmpty() && rooms_.contains(presets_.RoomNumber)) chosen = presets_.RoomNumber;
  cbxRoomNumberSelect(chosen);
}

void TNewBookingModel::cbxRoomNumberSelect(const QString& room) {
  roomNumber_ = room;
  if (room.isEmpty()) {
    hotelItem_ = 1;
    return;
  }
  DbQuery q(db_, QStringLiteral("SELECT hotel_id FROM rooms WHERE room_number = :room_number"));
  q.setText(QStringLiteral("room_number"), room);
  q.open();
  // If no row matches the number, roomHotelId_ keeps its value and the hotel item follows that.
  if (!q.isEmpty()) roomHotelId_ = int(q.asInt(QStringLiteral("hotel_id")));
  hotelItem_ = roomHotelId_ - 1;
}

// Item and id are set together, for example item 1 with hotel id 2, as the tax is computed from
// the id and the booking from the item.
void TNewBookingModel::cbxHotelNameSelect(int item) {
  hotelItem_ = item;
  roomHotelId_ = item + 1;
  pricesChanged();
  // Passing the current state changes no tick but computes the tax again for the new hotel.
  setOvernightTax(overnightTaxOn_);
}

// ---------------------------------------------------------------------------------------------
// Dates, board, persons
// ---------------------------------------------------------------------------------------------

void TNewBookingModel::setBookingDate(const QDate& d) {
  bookingDate_ = d;
  pricesChanged();
}

void TNewBookingModel::btNewBookingNumberClick() { bookingNumber_ = madeNumber_ = NewBookingNumber(); }

// Overwrites guest 1 too. A different first guest therefore has to be entered after the lead name.
void TNewBookingModel::setLeadName(const QString& s) {
  leadName_ = s;
  names_[0] = s;
}

void TNewBookingModel::setName(int n, const QString& s) { names_.at(size_t(n - 1)) = s; }

// Rooms found for the old dates may be taken on the new ones, so list and choice are emptied.
// btInsertClick then refuses until a new search has given a room, unless the booking is
// unallocated.
void TNewBookingModel::edDaysChange() {
  markLookup();
  rooms_.clear();
  roomNumber_.clear();
}

void TNewBookingModel::setArrival(const QDate& d) {
  stay_.setArrival(d);
  edDaysChange();
}

void TNewBookingModel::setNights(int n) {
  stay_.setNights(n);
  edDaysChange();
}

void TNewBookingModel::setDeparture(const QDate& d) {
  stay_.setDeparture(d);
  edDaysChange();
}

// Board 0 means no meals, which clears the food rate at once; for another board the price per day
// comes with the next lookup.
void TNewBookingModel::cbxFoodSelect(int board) {
  board_ = board;
  BlankZeroValues();
  markLookup();
}

void TNewBookingModel::setPax(int n) {
  pax_ = n;
  // The board's day price counts the persons: it is found again by the lookup.
  if (board_ > 0) markLookup();
  pricesChanged();
}

// Children count in the board's day price just as adults do; babies are not passed to
// BoardDayRate.
void TNewBookingModel::setInf(int n) {
  inf_ = n;
  if (board_ > 0) markLookup();
  pricesChanged();
}

// A booking needs one person: 0 adults and 0 children become 1 adult, while children without
// adults are left as entered.
void TNewBookingModel::leavePersons() {
  if (pax_ == 0 && inf_ == 0) setPax(1);
}

// ---------------------------------------------------------------------------------------------
// Check boxes that go in pairs
// ---------------------------------------------------------------------------------------------

void TNewBookingModel::setRequestFlag(int flag, bool on) {
  requests_.at(size_t(flag)) = on;
  // Unticking leaves the partner alone, so both boxes of a pair may be off, but not both on.
  if (!on) return;
  // Each call names one excluding pair: ticking rqUpperFloor clears rqGroundFloor, and the other
  // way round.
  const auto other = [&](int a, int b) {
    if (flag == a) requests_.at(size_t(b)) = false;
    if (flag == b) requests_.at(size_t(a)) = false;
  };
  other(rqGroundFloor, rqUpperFloor);
  other(rqDoubleBed, rqSingleBeds);
}

// Without a room the booking is put under hotel 1. Unticking takes the first room still in the
// list of the last search, which may be none.
void TNewBookingModel::setUnallocated(bool on) {
  unallocated_ = on;
  if (on) {
    roomHotelId_ = 1;
    hotelItem_ = 0;
    roomNumber_.clear();
    unconfirmed_ = false;
  } else {
    cbxRoomNumberSelect(rooms_.value(0));
  }
}

void TNewBookingModel::setUnconfirmed(bool on) {
  unconfirmed_ = on;
  // Unallocated and unconfirmed exclude each other. Taking unallocated off also brings a room
  // back, and it leaves unconfirmed_ alone, so the tick just set stays.
  if (on && unallocated_) setUnallocated(false);
}

// The two ways of combining discounts are always opposites; each setter writes both flags, so
// unticking one ticks the other.
void TNewBookingModel::setDiscSeparate(bool on) {
  discSeparate_ = on;
  discCumulative_ = !on;
  recalcWhenPriced();
}

void TNewBookingModel::setDiscCumulative(bool on) {
  discCumulative_ = on;
  discSeparate_ = !on;
  recalcWhenPriced();
}

void TNewBookingModel::setDiscNumericFirst(bool on) {
  discNumericFirst_ = on;
  discSeparate_ = !discCumulative_;
  recalcWhenPriced();
}

void TNewBookingModel::setReduct1(bool on) { setPersonReduction(1, on); }

void TNewBookingModel::setReduct2(bool on) { setPersonReduction(2, on); }

// "-1 Άτομο" and "-2 Άτομα" exclude each other; each takes its persons from the adults while it
// is ticked and gives them back when it is unticked.
void TNewBookingModel::setPersonReduction(int persons, bool on) {
  // persons is 1 or 2 and picks the box meant; 3 - persons is then the count of the other box.
  bool& box = persons == 1 ? reduct1_ : reduct2_;
  bool& other = persons == 1 ? reduct2_ : reduct1_;
  // Without this, a repeated call with the same state would take or give back the persons twice.
  if (on == box) return;
  // A reduction never takes more adults than the entry has: no booking of -1 adults.
  if (on && pax_ + (other ? 3 - persons : 0) < persons) {
    // The check counts the persons the other box would give back. With 1 adult left and -1 ticked,
    // ticking -2 is allowed, as 1 + 1 = 2; with 1 adult and nothing ticked it is refused.
    ShowMessage(MsgReductionOverAdults);
    return;
  }
  box = on;
  pax_ += on ? -persons : persons;
  if (on && other) {
    other = false;
    // Gives back what the other box had taken. In the example, 1 - 2 = -1 is passed through on the
    // way to 0 adults, so pax_ is right only after this line.
    pax_ += 3 - persons;
  }
  recalcWhenPriced();
}

void TNewBookingModel::setReductBegin(bool on) {
  reductBegin_ = on;
  reductEnd_ = !on;
  recalcWhenPriced();
}

void TNewBookingModel::setReductEnd(bool on) {
  reductEnd_ = on;
  reductBegin_ = !on;
  recalcWhenPriced();
}

void TNewBookingModel::setOffersDisabled(bool on) {
  offersDisabled_ = on;
  recalcWhenPriced();
}

// The tick is kept even when the first period has no days yet, but the amount is then left as it
// is and nothing is priced.
void TNewBookingModel::setOvernightTax(bool on) {
  overnightTaxOn_ = on;
  if (!period1HasDays()) return;
  // Counts the nights of the price periods and not those of stay_: 3 + 4 + 0 gives 7.
  const int nights = periodDays_[1] + periodDays_[2] + periodDays_[3];
  overnightTax_ = on ? StayTax(roomHotelId_, nights) : Money();
  pricesChanged();
  btReCalcClick();
}

void TNewBookingModel::setVoucherType(int kind) {
  voucherType_ = kind;
  if (tourOper_.voucher_type == vtAskAtCheckout) {
    // For an operator whose kind is asked at check-out, choosing the invoice also detaches the
    // commission; choosing the receipt does not attach it again.
    if (kind == 1 && !commissionDetached_) setCommissionDetached(true);
  } else {
    commissionDetached_ = tourOper_.commission_detached;
    recalcWhenPriced();
  }
}

void TNewBookingModel::setCommissionDetached(bool on) {
  commissionDetached_ = on;
  // The reverse of setVoucherType. It writes the field directly and does not call that method, so
  // the two cannot call each other in circles.
  if (tourOper_.voucher_type == vtAskAtCheckout && period1HasDays()) voucherType_ = on ? 1 : 0;
  recalcWhenPriced();
}

void TNewBookingModel::setCommissionPercent(int percent) {
  commissionPercent_ = percent;
  pricesChanged();
  btReCalcClick();
}

// Does not set an amount: the next pricing copies the room's discount of this column to the food
// while the switch is on.
void TNewBookingModel::setFoodDiscount(TDiscountColumn column, bool on) {
  foodDiscounts_[size_t(column)] = on;
  pricesChanged();
  btReCalcClick();
}

// ---------------------------------------------------------------------------------------------
// Values typed into the price rows
// ---------------------------------------------------------------------------------------------

// Periods typed by hand price the stay as it now stands (a stay without rates is priced only
// this way): the next recalculation makes the entry insertable without another lookup.
void TNewBookingModel::setPeriodDays(int period, int days) {
  periodDays_[period] = days;
  lookupStale_ = false;
  pricesChanged();
}

void TNewBookingModel::setPeriodRate(int period, const Money& rate) {
  periodRates_[period] = rate;
  lookupStale_ = false;
  pricesChanged();
}

// Leaves lookupStale_ as it is, unlike typed days and rates: a discount alone does not replace a
// missing lookup.
void TNewBookingModel::setDiscount(TDiscountColumn column, int period, int value) {
  discounts_[size_t(column)][period] = value;
  pricesChanged();
}

void TNewBookingModel::setFoodRate(const Money& rate) {
  foodRate_ = rate;
  pricesChanged();
}

void TNewBookingModel::setErrorCorrection(const Money& amount) {
  errorCorrection_ = amount;
  pricesChanged();
}

// Leaving the group entry resets the whole form, including the names and texts entered for the
// next room.
void TNewBookingModel::setGroup(bool on) {
  group_ = on;
  if (on) {
    groupSerial_ = 1;
  } else {
    ResetForm();
  }
}

// ---------------------------------------------------------------------------------------------
// Price lookup
// ---------------------------------------------------------------------------------------------

void TNewBookingModel::applyVoucherTypeOfOperator() {
  // Sets the kind alone; the commission's flag is set apart from it by SplitStayIntoSeasons.
  switch (tourOper_.voucher_type) {
    case vtReceipt: voucherType_ = 0; break;
    case vtInvoice: voucherType_ = 1; break;
    default: voucherType_ = -1; break;
  }
}

// Returns true if the caller may go on and price. Without a room type or without rates the entry
// is left untouched; the other outcomes first clear its prices and options.
bool TNewBookingModel::SplitStayIntoSeasons() {
  TRateLookupInput in;
  in.RatesSetId = ratesSetId_;
  in.RoomTypeId = roomType() ? roomTypeId_ : 0;
  in.Arrival = stay_.arrival();
  in.Nights = stay_.nights();
  in.TourOper = &tourOper_;
  in.BookingDate = bookingDate_;
  in.EarlyBookingDeadline = EarlyBooking;
  TRateLookup found = LookUpRates(db_, in, Seasons, SeasonCount);
  if (found.Outcome == TLookupOutcome::NoRoomType) return false;
  if (found.Outcome == TLookupOutcome::NoRates) {
    ShowMessage(MsgNoRates);
    return false;
  }

  // The entry starts again from the operator's conditions.
  overnightTaxOn_ = false;
  periodDays_.fill(0);
  periodRates_.fill(Money());
  for (auto& column : discounts_) column.fill(0);
  foodRate_ = overnightTax_ = errorCorrection_ = Money();
  foodDiscounts_ = {};
  errorNote_.clear();
  BlankZeroValues();
  commissionDetached_ = tourOper_.commission_detached;
  // Gives back the adults taken by a reduction before its tick is cleared: 2 adults shown with -1
  // ticked become 3 again.
  if (reduct1_) pax_ += 1;
  if (reduct2_) pax_ += 2;
  reduct1_ = reduct2_ = false;
  ac_ = tourOper_.air_cond;
  safeBox_ = tourOper_.safe_box;
  discCumulative_ = tourOper_.cumulative_disc;
  discSeparate_ = !discCumulative_;
  reductBegin_ = true;
  reductEnd_ = false;
  applyVoucherTypeOfOperator();
  // btFillDiscountClick reads the discounts from this copy later, also when the user calls it long
  // after the lookup.
  lookup_ = found;

  switch (found.Outcome) {
    case TLookupOutcome::OutsideSeasons:
      ShowMessage(MsgNoRates);
      // The days are kept although no price was found, so a rate typed for period 1 has nights to
      // apply to.
      periodDays_[1] = found.Periods[1].Days;
      return false;
    // Returns before any period is filled: the periods stay at zero and have to be typed by hand.
    case TLookupOutcome::OverThreeSeasons: ShowMessage(MsgOverThreeSeasons); return true;
    default: break;
  }
  // From now on a change of operator or rate set looks the prices up again by itself.
  firstSeason_ = found.FirstSeason;
  if (found.RatesAllZero) {
    ShowMessage(MsgNoRatesForType);
    return false;
  }
  for (int p = 1; p <= PricingPeriods; ++p) {
    periodDays_[p] = found.Periods[p].Days;
    periodRates_[p] = found.Periods[p].Rate;
  }
  // Computed with the adults as they stand after the reductions were given back.
  if (board_ > 0) foodRate_ = BoardDayRate(tourOper_.food_set_prices, board_, pax_, inf_);
  return true;
}

// Starts with the offers enabled again and runs one pricing at the very end, when rates, discounts
// and commission are all in place.
void TNewBookingModel::btRecallDiscountsClick() {
  offersDisabled_ = false;
  reCalcEnabled_ = true;
  pricesChanged();
  if (!SplitStayIntoSeasons()) {
    // The totals of an earlier stay must not stand beside a stay that found no prices.
    totalsShown_ = false;
    return;
  }
  lookupStale_ = false;
  // Early booking and opaque are filled by themselves, the non-refundable discount is not. false
  // holds back the pricing, as btReCalcClick follows below.
  btFillDiscountClick(dcEarlyBooking, false);
  btFillDiscountClick(dcOpaque, false);
  commissionPercent_ = tourOper_.commission;
  btReCalcClick();
}

void TNewBookingModel::btFillDiscountClick(TDiscountColumn column, bool recalculate) {
  // A non-refundable booking of an online operator with a receipt gets the overnight tax ticked
  // along with the discount.
  if (column == dcNonRefundable && tourOper_.online_touroper && voucherType_ == 0) setOvernightTax(true);
  auto& boxes = discounts_[size_t(column)];
  for (int p = 1; p <= PricingPeriods; ++p) {
    // Period 1 is filled even without days; a later period without days is skipped and keeps its
    // box.
    if (p > 1 && lookup_.Periods[p].Days == 0) continue;
    const TRatePeriod& period = lookup_.Periods[p];
    const Money value = column == dcNonRefundable  ? period.NonRefundable
                        : column == dcEarlyBooking ? period.EarlyBooking
                                                   : period.Opaque;
    // The box takes whole euros and the cents are cut off towards zero: 12.75 becomes 12.
    boxes[p] = int(value.units() / Money::Scale);
  }
  // Only ever switches the food discount on; txtDiscountClearClick switches it off again.
  if (board_ > 0 && tourOper_.disc_on_food && boxes[1] > 0) foodDiscounts_[size_t(column)] = true;
  pricesChanged();
  if (recalculate) btReCalcClick();
}

void TNewBookingModel::txtDiscountClearClick(TDiscountColumn column) {
  foodDiscounts_[size_t(column)] = false;
  discounts_[size_t(column)].fill(0);
  pricesChanged();
  btReCalcClick();
}

// Does not price again by itself, unlike clearing a discount column.
void TNewBookingModel::txtCorrErrorClearClick() {
  errorNote_.clear();
  errorCorrection_ = Money();
  pricesChanged();
}

// ---------------------------------------------------------------------------------------------
// Recalculation
// ---------------------------------------------------------------------------------------------

void TNewBookingModel::btReCalcClick() {
  // While ResetForm is replacing the values, a pricing would mix old and new ones.
  if (loading_) return;
  // Also hides the totals, so if the input below is refused no totals of an earlier pricing remain
  // on show.
  BlankZeroValues();
  // A reference into calc_: MakeBooking and RangeError later read days and rates from here, so the
  // booking gets the values that were priced.
  TPricingInput& in = calc_.Input;
  if (!StartPricingInput(in, bookingDate_, stay_, periodDays_, periodRates_)) return;
  in.TourOperType = tourOper_.online_touroper ? 1 : 0;
  in.TourOperId = tourOper_.touroper_id;
  in.RoomTypeId = roomTypeId_;
  in.Cumulative = discCumulative_;
  const int nights = PeriodNights(in);
  for (int p = 1; p <= PricingPeriods; ++p) {
    in.RoomEarlyBooking[p] = Money::fromInt(discounts_[dcEarlyBooking][p]);
    in.RoomNonRefundable[p] = Money::fromInt(discounts_[dcNonRefundable][p]);
    in.RoomOpaque[p] = Money::fromInt(discounts_[dcOpaque][p]);
    // A food discount has no amount of its own: it repeats the room's for the same period, or is
    // zero while its switch is off.
    in.FoodEarlyBooking[p] = foodDiscounts_[dcEarlyBooking] ? in.RoomEarlyBooking[p] : Money();
    in.FoodNonRefundable[p] = foodDiscounts_[dcNonRefundable] ? in.RoomNonRefundable[p] : Money();
    in.FoodOpaque[p] = foodDiscounts_[dcOpaque] ? in.RoomOpaque[p] : Money();
  }
  // Set even without meals; the food rate is zero then, so nothing is charged for them.
  in.FoodDays = nights;
  in.FoodRate = foodRate_;
  // The two ticks exclude each other, so the reduction is for two persons, for one or for none.
  in.ReductionAmount = reduct2_ ? PersonReduction * 2 : reduct1_ ? PersonReduction : Money();
  in.ReductionFirst = reductBegin_;
  in.OffersDisabled = offersDisabled_;
  in.AmountsFirst = discNumericFirst_;

  // The order is fixed: PriceStay works out the stay, and ComputeBookingAmounts adds correction,
  // commission and tax to it.
  PriceStay(calc_);
  ComputeBookingAmounts(calc_, errorCorrection_, tourOper_.commission, commissionPercent_, commissionDetached_,
                        overnightTax_);
  PublishPricing(calc_.Result, tourOper_.touroper_id);
  totalsShown_ = true;
  pricingCurrent_ = true;
}

// The texts stay empty until a pricing has run, so the window never shows totals that belong to
// other values.
TNewBookingModel::TTotalsText TNewBookingModel::TotalsText() const {
  TTotalsText t;
  if (!totalsShown_) return t;
  const auto amount = [](const Money& m) { return FormatFloat(QStringLiteral("#,##0.00"), m); };
  const TPricingResult& r = calc_.Result;
  t.AccomStart = amount(r.AccomStartTotal);
  // The correction is shown inside the accommodation's final charge: 400.00 with a correction of
  // -10.00 reads 390.00.
  t.AccomFinal = amount(r.AccomFinalTotal + errorCorrection_);
  if (!r.FoodStartTotal.isZero()) t.FoodStart = amount(r.FoodStartTotal);
  if (!r.FoodFinalTotal.isZero()) t.FoodFinal = amount(r.FoodFinalTotal);
  t.BookStart = amount(r.AccomStartTotal + r.FoodStartTotal);
  t.BookFinal = amount(calc_.BookingTotal);
  if (tourOper_.commission > 0) t.Commission = amount(calc_.CommissionAmount);
  t.Net = amount(calc_.NetAmount);
  t.Grand = amount(calc_.GrandTotal);
  return t;
}

// ---------------------------------------------------------------------------------------------
// Insert
// ---------------------------------------------------------------------------------------------

TBooking TNewBookingModel::MakeBooking() const {
  const TPricingInput& in = calc_.Input;
  const TPricingResult& r = calc_.Result;
  TBooking b;
  b.hotel_id = hotelItem_ + 1;
  b.old_guests_id = -1;
  // Unallocated wins over unconfirmed, and such a booking is stored without a room number.
  b.booking_status = unallocated_ ? bsUnallocated : unconfirmed_ ? bsUnconfirmed : bsAllocated;
  b.booking_locked = locked_;
  b.booking_number = bookingNumber_.trimmed();
  b.booking_date = bookingDate_;
  b.room_number = unallocated_ ? QString() : roomNumber_;
  if (const TRoomType* t = roomType()) {
    b.booked_room_type_rank = t->rank;
    b.booked_room_type_name = t->room_type_name;
  }
  b.touroper_id = tourOperId_;
  b.arrival = stay_.arrival();
  b.departure = stay_.departure();
  b.food = BoardCode(board_);
  b.pax = pax_;
  b.inf = inf_;
  b.baby = baby_;
  b.lead_name = leadName_.trimmed();
  if (b.lead_name.isEmpty()) b.lead_name = QStringLiteral("GUEST");
  b.name_1 = names_[0].trimmed();
  // Uses the lead name after its own fallback, so name_1 is never empty: with nothing typed both
  // become GUEST.
  if (b.name_1.isEmpty()) b.name_1 = b.lead_name;
  b.name_2 = names_[1].trimmed();
  b.name_3 = names_[2].trimmed();
  b.name_4 = names_[3].trimmed();
  b.request = request_.trimmed();
  b.note = note_.trimmed();
  b.email = email_.trimmed();
  b.phone = phone_.trimmed();
  b.ac = ac_;
  // Guests leave by noon: the A/C goes off then on the departure day.
  b.ac_switch_off = ac_ ? QDateTime(stay_.departure(), QTime(12, 0)) : DayZeroTime();
  b.safe_box = safeBox_;
  // Taken from the priced input and not from periodDays_, so days, rates and totals in the row
  // agree.
  b.days_1 = in.Days1;
  b.days_2 = in.Days2;
  b.days_3 = in.Days3;
  b.rate_1 = in.Rate1;
  b.rate_2 = in.Rate2;
  b.rate_3 = in.Rate3;
  b.pax_reduct = r.PaxReductTotal;
  b.early_booking = r.EarlyBookingTotal;
  b.non_refundable = r.NonRefundableTotal;
  b.opaque = r.OpaqueTotal;
  b.discount_1_name = r.RoomDiscounts[1].Name;
  b.discount_1_days = r.RoomDiscounts[1].Days;
  b.discount_1_ammount = r.RoomDiscounts[1].Amount;
  b.discount_2_name = r.RoomDiscounts[2].Name;
  b.discount_2_days = r.RoomDiscounts[2].Days;
  b.discount_2_ammount = r.RoomDiscounts[2].Amount;
  b.discount_3_name = r.RoomDiscounts[3].Name;
  b.discount_3_days = r.RoomDiscounts[3].Days;
  b.discount_3_ammount = r.RoomDiscounts[3].Amount;
  b.food_days = in.FoodDays;
  b.food_rate = in.FoodRate;
  b.food_early_booking = r.FoodEarlyBookingTotal;
  b.food_non_refundable = r.FoodNonRefundableTotal;
  b.food_opaque = r.FoodOpaqueTotal;
  b.food_disc_1_ammount = r.FoodDiscounts[1].Amount;
  b.food_disc_2_ammount = r.FoodDiscounts[2].Amount;
  b.food_disc_3_ammount = r.FoodDiscounts[3].Amount;
  // The correction is the user's: what the pricing's roundings left that no discount could take
  // (whole euros on a rate in cents) is charged in booking_total beyond the parts, and read back
  // as the booking's RoundingRest.
  b.error_correction = errorCorrection_;
  b.error_note = errorNote_;
  b.booking_total = calc_.BookingTotal;
  b.overnight_tax = overnightTax_;
  b.commission = calc_.CommissionAmount;
  // A detached commission is still stored in full as commission, but nothing remains to be paid.
  b.commission_to_pay = commissionDetached_ ? Money() : calc_.CommissionAmount;
  b.voucher_type = voucherType_;
  b.RequestFlags = requests_;
  return b;
}

// An empty text means that all values are in range; otherwise the text is ready to be shown to the
// user.
QString TNewBookingModel::RangeError() const {
  TRangeCheck c;
  // 0 adults and 0 children each pass alone, so their sum is checked too: it must lie between 1
  // and 10.
  c.whole(QStringLiteral("Ημέρες"), stay_.nights(), 1, 999)
      .whole(QStringLiteral("Άτομα"), pax_, 0, 6)
      .whole(QStringLiteral("Παιδιά"), inf_, 0, 4)
      .whole(QStringLiteral("Μωρά"), baby_, 0, 4)
      .whole(QStringLiteral("Άτομα + Παιδιά"), pax_ + inf_, 1, 10);
  const TPricingInput& in = calc_.Input;
  const int days[] = {in.Days1, in.Days2, in.Days3};
  const Money rates[] = {in.Rate1, in.Rate2, in.Rate3};
  for (int p = 1; p <= PricingPeriods; ++p) {
    const QString period = QStringLiteral(" %1").arg(p);
    // The arrays start at 0 and the periods at 1, hence p - 1; the discount columns are indexed by
    // the period itself.
    c.whole(QStringLiteral("Ημέρες") + period, days[p - 1], 0, 100)
        .money(QStringLiteral("Τιμή") + period, rates[p - 1], 0, 999)
        .whole(QStringLiteral("NREF") + period, discounts_[dcNonRefundable][p], -99, 99)
        .whole(QStringLiteral("EBD") + period, discounts_[dcEarlyBooking][p], -99, 99)
        .whole(QStringLiteral("OPQ") + period, discounts_[dcOpaque][p], -99, 99);
  }
  c.money(QStringLiteral("Τιμή ημέρας"), foodRate_, 0, 999)
      .whole(QStringLiteral("Προμήθεια %"), commissionPercent_, 0, 100)
      .money(QStringLiteral("Διόρθωση σφάλματος"), errorCorrection_, -999, 999)
      .money(QStringLiteral("Τέλος περιβάλλοντος"), overnightTax_, 0, 999);
  return c.message();
}

// Returns true only when the booking is stored. A database error leaves through the exception
// before Inserted runs, so the entry stays as typed for another try.
bool TNewBookingModel::btInsertClick() {
  if (voucherType_ < 0) {
    ShowMessage(MsgNoVoucherType);
    return false;
  }
  // Refuses without a message; a booking without a room has to be marked as unallocated.
  if (roomNumber_.isEmpty() && !unallocated_) return false;
  if (lookupStale_) {
    ShowMessage(MsgLookupStale);
    return false;
  }
  if (!pricingCurrent_) {
    ShowMessage(MsgNotRecalculated);
    return false;
  }
  if (const QString outOfRange = RangeError(); !outOfRange.isEmpty()) {
    ShowMessage(outOfRange);
    return false;
  }
  TBooking booking = MakeBooking();
  // true means that an earlier attempt had stored the booking after all, so the user is told its
  // number and no second one is made.
  if (StoreOnce(booking)) ShowMessage(MsgInsertFoundStored.arg(booking.booking_number));
  else ShowMessage(MsgInserted);
  Inserted(booking);
  return true;
}

// Gives insertDoubt_ three parts: how to look for the row of a first insert that ended in an
// error, how to turn this attempt into an edit of that row, and the insert itself. On return
// booking carries the number it is stored under.
bool TNewBookingModel::StoreOnce(TBooking& booking) {
  // A number the window made (or none) is chosen afresh with the insert, so that strangers who
  // book in the same second never share it; the next rooms of a group entry keep the number
  // their first room was stored with, and a number the user typed is stored as typed.
  const bool nextOfGroup = group_ && !groupNumber_.isEmpty() && booking.booking_number == groupNumber_;
  return insertDoubt_.StoreOnce(
      db_,
      RowLook(QStringLiteral("bookings"), QStringLiteral("booking_id"),
              [](const QVariant& key) { return key.value<TFirstInsert>().Made.Ids.value(0); }),
      [&](const QVariant& key) {
        // The first insert is the booking: this one is an edit of it, with what was changed since.
        const TFirstInsert first = key.value<TFirstInsert>();
        TBooking edit = booking;
        // If the number on the window was not changed since, the edit keeps the one sent with the
        // first insert; a number typed in between is taken over.
        if (edit.booking_number == first.NumberShown) edit.booking_number = first.Sent.booking_number;
        if (!UpdateInsertedBooking(db_, first.Made.Ids.value(0), first.Sent, edit)) return false;
        booking = edit;
        return true;
      },
      [&](QVariant& doubtKey) {
        // Declared outside the try, so that the catch can still read which number and ids the
        // insert had reached.
        TInsertedBookings made;
        try {
          if (!nextOfGroup && (booking.booking_number.isEmpty() || booking.booking_number == madeNumber_))
            booking.booking_number = InsertNewBookings(db_, {booking}, Now(), &made).BookingNumber;
          else InsertBookings(db_, {booking}, &made);
        } catch (const DbError&) {
          TBooking sent = booking;
          // booking itself still has the number the window showed, as the assignment above did not
          // happen. Both numbers go into the key, so a later attempt can tell whether the user
          // changed it.
          sent.booking_number = made.BookingNumber;
          doubtKey = QVariant::fromValue(TFirstInsert{made, sent, booking.booking_number});
          throw;
        }
      },
      ShowMessage, QString());
}

// A group entry moves on to its next room with operator, dates and number kept; a single entry is
// reset for the next booking.
void TNewBookingModel::Inserted(const TBooking& booking) {
  bookingNumber_ = booking.booking_number;
  groupNumber_ = group_ ? booking.booking_number : QString();
  // This and justOpened_ have to be set before ResetForm, which reads both to keep the operator
  // and the dates.
  lastTourOperId_ = tourOperId_;
  justOpened_ = false;
  if (group_) {
    ++groupSerial_;
    names_ = {};
    if (!booking.room_number.isEmpty()) {
      // The room just booked leaves the list without a new search, and the next free one is
      // chosen, or none when the list is used up.
      rooms_.removeOne(booking.room_number);
      cbxRoomNumberSelect(rooms_.value(0));
    }
  } else {
    ResetForm();
    dblcbRoomTypeSelect(roomTypes_.isEmpty() ? 0 : roomTypes_.first().room_type_id);
  }
  // Read from the booking and not from the entry, which may have been reset by now.
  LastArrival = booking.arrival;
  LastRoomNumber = booking.room_number;
}
