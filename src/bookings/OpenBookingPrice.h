#pragma once
// The costing dialog for the windows that price a stay through it (the bookings list's new-stay
// and upgrade quotes, the offers to guests): what they hand over and what they take back.
//
// The room type travels by its room_type_id both ways, never by a place in a list. What comes
// back is what the dialog showed when it closed: a stay whose last recall found no rates, or
// nights outside the seasons, comes back unpriced (StayDays 0), not with an earlier price.

#include "platform/core/Money.h"

#include <QDate>
#include <QList>
#include <vector>

class DbConnection;
class QWidget;
class TCostingModel;

struct TBookingPriceRequest {
  QDate Arrival, Departure;  // invalid: a quick price from today, one night, the first type
  int Board = 0;             // 0 room only, 1 BB .. 9 FB2
  int RoomTypeId = 0;
  // An upgrade quote's earlier price, against which the difference is shown; 0 = none. With
  // it the stay stays changeable; without it a given stay is fixed (a guest offer's).
  Money PreUpgradePrice;
};

// Nights in a row that cost the same, in the order of the stay.
struct TPricedRun {
  int Nights = 0;
  Money Charge;  // a night's room charge after all reductions
  bool operator==(const TPricedRun&) const = default;
};

struct TBookingPriceResult {
  bool Accepted = false;            // the dialog ended with OK
  int StayDays = 0;                 // nights priced; 0 when the dialog showed no price
  std::vector<Money> NightCharges;  // StayDays charges, the first night first
  QList<TPricedRun> Runs;
  Money AccomTotal, FoodTotal, GrandTotal;
  int TourOperId = 0;  // the operator whose prices the last calculation anywhere used
  int RoomTypeId = 0;
  int Board = 0;
  QDate Arrival, Departure;
};

// The runs of equal charges of the nights (a guest offer turns them into its periods).
QList<TPricedRun> PricedRuns(const std::vector<Money>& charges);

// What the dialog's model holds now.
TBookingPriceResult BookingPriceResult(const TCostingModel& model, bool accepted);

// Shows the costing dialog modally on the connection and hands back its result. Defined with
// the dialog (frmBookingPrice.cpp).
TBookingPriceResult OpenBookingPrice(DbConnection& db, QWidget* owner, const TBookingPriceRequest& request = {});
