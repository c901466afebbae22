#pragma once
// The price lookup of a stay, shared by the new booking window and the costing dialog: the night
// prices of a rate set and room type for the arrival's year, the stay's nights split over the
// seasons into at most three consecutive rate periods, the tour operator's season discounts of
// those periods and the board price of one day. Each window shows its own messages for the
// outcomes; this routine shows none.
//
// Seasons are stored with a year but apply by day and month to every year: each is moved to the
// arrival's year before the nights are counted. A season that ends on 29 February ends on 28
// February in a common year (and one that starts on 29 February starts on 1 March), so a season
// saved in a leap year prices every year. The shared season table is left as read: the move
// works on a copy, which also keeps the 29th for the next leap year.

#include "common/Params.h"
#include "common/Pricing.h"
#include "common/Records.h"
#include "common/Seasons.h"
#include "data/RecordIO.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QString>

// Messages of the outcomes, for the windows that show them.
inline const QString MsgNoRates = QStringLiteral("Δέν υπάρχουν τιμές!");
inline const QString MsgOverThreeSeasons = QStringLiteral("Η ημερομηνίες ξεπερνούν τις 3 περιόδους.");
// The nights of the periods differ from the stay's.
inline const QString MsgDaysDiffer = QStringLiteral("Οι ημέρες διαμονής και χρέωσης διαφέρουν!");

// Nights of the stay per season: each night goes to the first season 1..seasonCount (moved to the
// arrival's year) that holds it, both ends included. Counting stops at the first night that no
// season holds.
struct TSeasonNights {
  OneBased<int, MaxSeasons> Nights{};
  bool OutsideSeasons = false;  // counting stopped on a night in no season
  int counted() const;
};
TSeasonNights CountSeasonNights(const QDate& arrival, int nights, const TSeasonTable& seasons, int seasonCount);

// One rate period of the stay, with the operator's season discount values (whole numbers x 10000
// as money: positive a percentage, negative an amount in euro).
struct TRatePeriod {
  int Days = 0;
  Money Rate;
  Money EarlyBooking;
  Money NonRefundable;
  Money Opaque;
  bool operator==(const TRatePeriod&) const = default;
};
using TRatePeriods = OneBased<TRatePeriod, PricingPeriods>;

enum class TLookupOutcome {
  NoRoomType,        // nothing looked up
  NoRates,           // no rates row for the set, room type and year
  OutsideSeasons,    // a night in no season: period 1 holds every night at price 0
  OverThreeSeasons,  // the stay reaches a fourth season: periods empty
  Priced,            // periods filled (their prices may still all be 0: RatesAllZero)
};

struct TRateLookupInput {
  int RatesSetId = 0;
  int RoomTypeId = 0;  // 0: none chosen
  QDate Arrival;
  int Nights = 0;
  const TTourOper* TourOper = nullptr;  // the season discounts; none when null
  // Early-booking values are dropped when the booking date is later than this deadline
  // (an invalid date: they are kept).
  QDate BookingDate;
  QDate EarlyBookingDeadline;
};

struct TRateLookup {
  TLookupOutcome Outcome = TLookupOutcome::NoRoomType;
  TRates Rates;
  TRatePeriods Periods{};
  int FirstSeason = -1;  // the first season with nights, when Priced
  bool RatesAllZero = false;
  int periodDays() const;
};

// The lookup on the seasons given (the program passes Seasons and SeasonCount).
TRateLookup LookUpRates(DbConnection& db, const TRateLookupInput& in, const TSeasonTable& seasons, int seasonCount);

// The board price of one day for the room: adults x adult price + children x child price of the
// board in the operator's board price set 1..4 (any other set: 0); babies are free. Room only: 0.
Money BoardDayRate(int foodSet, int board, int adults, int children);
