#pragma once
// The costing dialog without its widgets: a stay priced for one of the two hotels' own tour
// operators without making a booking. The dialog binds its controls to this class.
//
// Openers hand the room type by its room_type_id, never by its place in a list. A recall that
// finds no rates empties the results and says so, instead of leaving the previous price on
// screen. A successful calculation becomes the last pricing anywhere, and PriceTourOperId names
// the operator whose prices it used.

#include "bookings/BookingCalculation.h"
#include "bookings/RateLookup.h"
#include "bookings/StayDates.h"
#include "common/Records.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"

#include <QList>
#include <array>

class TCostingModel {
public:
  explicit TCostingModel(DbConnection& db);

  // The opener's input: the stay, the board (0..9) and the room type's room_type_id. With no
  // arrival (an invalid date) the dialog opens on today, one night, the first room type.
  void SetData(const QDate& arrival, const QDate& departure, int board, int roomTypeId);
  // The earlier price of an upgrade quote; 0 = none. Reset when the dialog closes.
  Money PreUpgradePrice;

  void FormShow();
  void FormClose();

  // ---- the user's changes -----------------------------------------------------------------
  void cbxTourOperSelect(int item);  // 0 hotel 1's operator, 1 hotel 2's; a full recall
  void setArrival(const QDate& d) { stay_.setArrival(d); }
  void setNights(int n) { stay_.setNights(n); }
  void setDeparture(const QDate& d) { stay_.setDeparture(d); }
  void dblcbRoomTypeSelect(int roomTypeId);  // adults := the type's; a full recall
  void cbxFoodSelect(int board);             // a full recall
  void setPax(int n) { pax_ = n; }
  void setInf(int n) { inf_ = n; }
  void setPeriodDays(int period, int days) { periodDays_[period] = days; }
  void setPeriodRate(int period, const Money& rate) { periodRates_[period] = rate; }
  void setNrefDiscount(int period, int value) { nref_[period] = value; }
  void setFoodRate(const Money& rate) { foodRate_ = rate; }
  void setFoodNref(bool on) { foodNref_ = on; }
  void setOffersDisabled(bool on) { offersDisabled_ = on; }
  void setPreUpgradePrice(const Money& price);  // edPreUpgradePriceChange

  // ---- buttons ------------------------------------------------------------------------------
  void btRecallDiscountsClick();  // rates, season split, calculation
  void btReCalcClick();           // the calculation with the rows as they stand
  void btNREFClick();
  void txtNREFClearClick();
  void Button1Click();  // the grand total becomes the earlier price

  // ---- what the dialog shows ---------------------------------------------------------------
  const std::array<TTourOper, 2>& hotelTourOpers() const { return hotelTourOpers_; }
  int tourOperItem() const { return tourOperItem_; }
  const TTourOper& currentTourOper() const { return hotelTourOpers_[size_t(tourOperItem_)]; }
  const QList<TRoomType>& roomTypes() const { return roomTypes_; }
  int roomTypeId() const { return roomTypeId_; }
  const TStayDates& stay() const { return stay_; }
  int board() const { return board_; }
  int pax() const { return pax_; }
  int inf() const { return inf_; }
  int periodDays(int p) const { return periodDays_[p]; }
  const Money& periodRate(int p) const { return periodRates_[p]; }
  int nrefDiscount(int p) const { return nref_[p]; }
  int nrefPercent(int p) const { return nrefPercent_[p]; }
  const Money& foodRate() const { return foodRate_; }
  int foodDays() const { return foodDays_; }
  bool foodNref() const { return foodNref_; }
  bool offersDisabled() const { return offersDisabled_; }
  // Locked by the guest-offer opener, which fixes the stay, the board and the room type.
  bool StayEnabled() const { return stayEnabled_; }
  bool BoardControlsEnabled() const { return board_ > 0; }

  // Results of the last calculation; all empty (ResultsShown false) when the last recall or
  // calculation did not price the stay.
  bool ResultsShown() const { return resultsShown_; }
  const Money& AccomTotal() const { return accomTotal_; }
  const Money& FoodTotal() const { return foodTotal_; }  // shown only when not 0
  const Money& GrandTotal() const { return grandTotal_; }
  bool DifferenceShown() const { return resultsShown_ && PreUpgradePrice > Money(); }
  Money Difference() const { return grandTotal_ - PreUpgradePrice; }
  // The dialog's own priced stay (what a guest offer takes over after OK).
  const TBookingCalculation& calculation() const { return calc_; }

  QDate Today = ::Today();

private:
  void emptyResults();
  const TRoomType* roomType() const;

  DbConnection& db_;
  std::array<TTourOper, 2> hotelTourOpers_;
  int tourOperItem_ = 0;
  QList<TRoomType> roomTypes_;
  QDate inArrival_, inDeparture_;
  int inBoard_ = 0, inRoomTypeId_ = 0;
  bool stayEnabled_ = true;

  TStayDates stay_;
  int roomTypeId_ = 0;
  int board_ = 0;
  int pax_ = 2, inf_ = 0;
  OneBased<int, PricingPeriods> periodDays_{};
  OneBased<Money, PricingPeriods> periodRates_{};
  OneBased<int, PricingPeriods> nref_{};
  OneBased<int, PricingPeriods> nrefPercent_{};
  Money foodRate_;
  int foodDays_ = 0;
  bool foodNref_ = false;
  bool offersDisabled_ = false;
  TRateLookup lookup_;

  bool resultsShown_ = false;
  Money accomTotal_, foodTotal_, grandTotal_;
  TBookingCalculation calc_;
};
