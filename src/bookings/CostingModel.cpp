/*
 * Prices a stay from the opener's input or the user's choices, without storing a booking. Choosing
 * an operator, room type or board runs a recall, which looks up the rates, refills the period rows
 * and goes on to the calculation. The plain setters only store a value, so their change counts
 * once btReCalcClick runs. SetData and the earlier price must be in place before FormShow, which
 * reads both, and FormClose clears them for the next opener.
 */
#include "bookings/CostingModel.h"

#include "bookings/BookingLists.h"
#include "common/Params.h"
#include "platform/ui/Dialogs.h"

TCostingModel::TCostingModel(DbConnection& db) : db_(db) {}

void TCostingModel::SetData(const QDate& arrival, const QDate& departure, int board, int roomTypeId) {
  inArrival_ = arrival;
  inDeparture_ = departure;
  inBoard_ = board;
  inRoomTypeId_ = roomTypeId;
}

// Looks the id up in the list FormShow read, so the callers test the pointer before using it.
const TRoomType* TCostingModel::roomType() const { return FindRoomType(roomTypes_, roomTypeId_); }

void TCostingModel::FormShow() {
  roomTypes_ = ReadRoomTypes(db_, QStringLiteral("SELECT * FROM room_types"));
  hotelTourOpers_ = {ReadTourOperById(db_, Hotel1TourOperId), ReadTourOperById(db_, Hotel2TourOperId)};
  tourOperItem_ = 0;
  // Nothing priced yet in this showing.
  calc_ = TBookingCalculation();
  // Replaces the last published pricing with an empty one, so a result from before this showing is
  // not taken for its own.
  PublishPricing(TPricingResult(), Hotel1TourOperId);
  emptyResults();

  const bool given = inArrival_.isValid() && !IsDayZero(inArrival_);
  if (given) {
    stay_.set(inArrival_, 1);
    stay_.setDeparture(inDeparture_);
    board_ = inBoard_;
    roomTypeId_ = inRoomTypeId_;
    // The guest-offer opener fixes its stay; an upgrade quote may change it.
    stayEnabled_ = !(PreUpgradePrice.isZero());
  } else {
    stayEnabled_ = true;
    pax_ = 2;
    inf_ = 0;
    stay_.set(Today, 1);
    board_ = 0;
    roomTypeId_ = roomTypes_.isEmpty() ? 0 : roomTypes_.first().room_type_id;
  }
  // The room type's pax replaces the default of 2 set above; that default stays only when the id
  // matches no type.
  if (const TRoomType* t = roomType()) pax_ = t->pax;
  // One recall for the board, the room type and the showing itself.
  btRecallDiscountsClick();
}

void TCostingModel::FormClose() {
  // The invalid arrival makes the next FormShow fall back to today and one night unless SetData is
  // called again.
  inArrival_ = inDeparture_ = QDate();
  PreUpgradePrice = Money();
  // The board stays as priced for the opener to read; the next showing sets it anew.
  stayEnabled_ = true;
}

void TCostingModel::cbxTourOperSelect(int item) {
  // Anything but 1 selects the first operator, which keeps the index inside the array of two.
  tourOperItem_ = item == 1 ? 1 : 0;
  btRecallDiscountsClick();
}

void TCostingModel::dblcbRoomTypeSelect(int roomTypeId) {
  roomTypeId_ = roomTypeId;
  if (const TRoomType* t = roomType()) pax_ = t->pax;
  btRecallDiscountsClick();
}

void TCostingModel::cbxFoodSelect(int board) {
  board_ = board;
  btRecallDiscountsClick();
}

void TCostingModel::setPreUpgradePrice(const Money& price) { PreUpgradePrice = price; }

void TCostingModel::emptyResults() {
  // Touches only what the dialog shows: calc_ and the last published pricing stay as they were.
  resultsShown_ = false;
  accomTotal_ = foodTotal_ = grandTotal_ = Money();
}

void TCostingModel::btRecallDiscountsClick() {
  TRateLookupInput in;
  in.RatesSetId = currentTourOper().rates_set_id;
  in.RoomTypeId = roomType() ? roomTypeId_ : 0;
  in.Arrival = stay_.arrival();
  in.Nights = stay_.nights();
  in.TourOper = &currentTourOper();
  lookup_ = LookUpRates(db_, in, Seasons, SeasonCount);

  switch (lookup_.Outcome) {
    case TLookupOutcome::NoRoomType: emptyResults(); return;
    case TLookupOutcome::NoRates:
      emptyResults();
      ShowMessage(MsgNoRates);
      return;
    default: break;
  }
  // The rows are cleared before refilling, so no rate or night of the previous lookup, or typed by
  // the user, survives.
  periodDays_.fill(0);
  periodRates_.fill(Money());
  foodRate_ = Money();
  foodDays_ = 0;
  if (lookup_.Outcome == TLookupOutcome::OutsideSeasons) {
    // Outside the seasons the nights still show in row 1, but with no rate, and nothing is priced.
    periodDays_[1] = lookup_.Periods[1].Days;
    emptyResults();
    return;
  }
  // This outcome only warns; the periods that were found are still priced below.
  if (lookup_.Outcome == TLookupOutcome::OverThreeSeasons) ShowMessage(MsgOverThreeSeasons);
  for (int p = 1; p <= PricingPeriods; ++p) {
    periodDays_[p] = lookup_.Periods[p].Days;
    periodRates_[p] = lookup_.Periods[p].Rate;
    // The conversion to whole percent drops any fraction: 12.5 becomes 12. The value is only kept
    // here; btNREFClick puts it into use.
    nrefPercent_[p] = int(lookup_.Periods[p].NonRefundable.units() / Money::Scale);
  }
  if (board_ > 0) {
    foodRate_ = BoardDayRate(currentTourOper().food_set_prices, board_, pax_, inf_);
    foodDays_ = lookup_.periodDays();
  }
  btReCalcClick();
}

void TCostingModel::btReCalcClick() {
  // Rows without nights or without a price count as empty.
  for (int p = 1; p <= PricingPeriods; ++p)
    if (periodDays_[p] == 0 || periodRates_[p].isZero()) {
      periodDays_[p] = 0;
      periodRates_[p] = Money();
      nref_[p] = 0;
    }
  TPricingInput& in = calc_.Input;
  if (!StartPricingInput(in, Today, stay_, periodDays_, periodRates_)) {
    emptyResults();
    return;
  }
  for (int p = 1; p <= PricingPeriods; ++p) {
    in.RoomNonRefundable[p] = Money::fromInt(nref_[p]);
    // The board has no percentages of its own: it takes the room's for the same period, or none
    // when foodNref_ is off.
    in.FoodNonRefundable[p] = foodNref_ ? in.RoomNonRefundable[p] : Money();
  }
  in.FoodDays = lookup_.periodDays();
  in.FoodRate = foodRate_;
  in.RoomTypeId = roomTypeId_;
  // Offers of the chosen operator and its way of adding discounts up; the person reduction and
  // the order of fixed amounts have no controls here and keep their defaults.
  in.TourOperId = currentTourOper().touroper_id;
  in.TourOperType = 1;
  in.Cumulative = currentTourOper().cumulative_disc;
  in.OffersDisabled = offersDisabled_;

  PriceStay(calc_);
  ComputeBookingAmounts(calc_, Money(), 0, 0, false, Money());
  PublishPricing(calc_.Result, currentTourOper().touroper_id);
  resultsShown_ = true;
  accomTotal_ = calc_.Result.AccomFinalTotal;
  foodTotal_ = calc_.Result.FoodFinalTotal;
  grandTotal_ = accomTotal_ + foodTotal_;
}

void TCostingModel::btNREFClick() {
  nref_[1] = nrefPercent_[1];
  // Periods 2 and 3 take the looked-up percentage only if they have nights. Nothing is repriced
  // until btReCalcClick.
  nref_[2] = periodDays_[2] != 0 ? nrefPercent_[2] : nref_[2];
  nref_[3] = periodDays_[3] != 0 ? nrefPercent_[3] : nref_[3];
}

void TCostingModel::txtNREFClearClick() {
  foodNref_ = false;
  nref_.fill(0);
  btReCalcClick();
}

void TCostingModel::Button1Click() {
  // An emptied result has a total of 0 and so cannot overwrite an earlier price already held.
  if (grandTotal_ > Money()) PreUpgradePrice = grandTotal_;
}
