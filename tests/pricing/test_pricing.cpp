// The pricing engine: nights, the order of discounts, totals, the offer of each night and the
// discount lines, driven through the pure form; then the windows' form over the globals.
#include "common/Pricing.h"
#include "common/ParamsGeneral.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

namespace {

Money M(const char* text) { return Money::fromString(QString::fromLatin1(text)); }

const QDate Arrival(2024, 6, 1);
const QDate Booked(2024, 1, 10);
constexpr int OurOperator = 7;
constexpr int OurRoomType = 3;

// A stay of one period of `nights` nights at `rate`, booked by a classic operator.
TPricingInput Stay(int nights, const char* rate) {
  TPricingInput in;
  in.BookingDate = Booked;
  in.Arrival = Arrival;
  in.Departure = Arrival.addDays(nights);
  in.Days1 = nights;
  in.Rate1 = M(rate);
  in.RoomTypeId = OurRoomType;
  in.TourOperId = OurOperator;
  in.TourOperType = 0;
  return in;
}

// An active offer for classic operators with no condition but its discount.
TOffer Offer(const char* name, const char* discount, bool withBoard = false) {
  TOffer o;
  o.offer_active = true;
  o.disc_incl_food = withBoard;
  o.touroper_type = 0;
  o.offer_name = QString::fromLatin1(name);
  o.discount = M(discount);
  return o;
}

// The offer held only on nights first..last (0-based) of a stay arriving on Arrival.
TOffer OnNights(TOffer o, int first, int last) {
  o.stay_from_date = Arrival.addDays(first);
  o.stay_to_date = Arrival.addDays(last);
  return o;
}

TPricingResult Price(const TPricingInput& in, const std::vector<TOffer>& offers = {}, int digits = 2,
                     int mode = rnHalfUp) {
  TPricingResult r;
  CalcBookingDays(in, offers, digits, mode, r);
  return r;
}

QStringList RoomOfferNames(const TPricingResult& r) {
  QStringList names;
  for (const TUsedOffer& o : r.RoomDayOffers) names << o.Name;
  return names;
}
QStringList FoodOfferNames(const TPricingResult& r) {
  QStringList names;
  for (const TUsedOffer& o : r.FoodDayOffers) names << o.Name;
  return names;
}

}  // namespace

// One night at 100 under every way of taking the discounts.
TEST(Pricing, OrderOfDiscountsOnOneNight) {
  struct Case {
    const char* what;
    bool cumulative, amountsFirst, reductionFirst;
    const char *reduction, *eb, *nr, *opq, *offer;
    const char *charge, *ebPart, *nrPart, *opqPart, *offerPart;
  };
  const Case cases[] = {
      {"one after another, percentages", false, false, false, "0", "10", "5", "0", "0", "85.50", "10", "4.50", "0",
       "0"},
      {"fixed first", false, true, false, "0", "-8", "10", "0", "0", "82.80", "-8", "9.20", "0", "0"},
      {"percentages first", false, false, false, "0", "-8", "10", "0", "0", "82.00", "-8", "10", "0", "0"},
      {"offer last among the percentages", false, false, false, "0", "5", "0", "0", "10", "85.50", "5", "0", "0",
       "9.50"},
      {"offer amount after the percentages", false, false, false, "0", "10", "0", "0", "-7", "83.00", "10", "0", "0",
       "-7"},
      {"offer amount before the percentages", false, true, false, "0", "10", "0", "0", "-7", "83.70", "9.30", "0", "0",
       "-7"},
      // Each percentage takes from what the fixed amount left: 10 % and 5 % of 92.
      {"added up", true, false, false, "0", "10", "5", "-8", "0", "78.20", "9.20", "4.60", "-8", "0"},
      {"added up with an offer", true, false, false, "0", "10", "0", "-8", "5", "78.20", "9.20", "0", "-8", "4.60"},
      // Fixed amounts beyond the night's price take what is left of it, and leave a percentage
      // nothing to take: the night costs nothing, never less.
      {"added up, nothing left", true, false, false, "0", "10", "0", "-60", "-50", "0", "0", "0", "-60", "-40"},
      {"one after another, nothing left", false, true, false, "0", "-110", "10", "0", "0", "0", "-100", "0", "0", "0"},
      {"reduction first", false, false, true, "10", "10", "0", "0", "0", "81.00", "9", "0", "0", "0"},
      {"reduction last", false, false, false, "10", "10", "0", "0", "0", "80.00", "10", "0", "0", "0"},
      {"added up, reduction first", true, false, true, "10", "10", "0", "0", "0", "81.00", "9", "0", "0", "0"},
      {"added up, reduction last", true, false, false, "10", "10", "0", "0", "0", "80.00", "10", "0", "0", "0"},
      {"no discount", false, false, false, "0", "0", "0", "0", "0", "100", "0", "0", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPricingInput in = Stay(1, "100");
    in.Cumulative = c.cumulative;
    in.AmountsFirst = c.amountsFirst;
    in.ReductionFirst = c.reductionFirst;
    in.ReductionAmount = M(c.reduction);
    in.RoomEarlyBooking[1] = M(c.eb);
    in.RoomNonRefundable[1] = M(c.nr);
    in.RoomOpaque[1] = M(c.opq);
    std::vector<TOffer> offers;
    if (!M(c.offer).isZero()) offers.push_back(Offer("offer", c.offer));
    const TPricingResult r = Price(in, offers);
    ASSERT_EQ(r.StayDays, 1);
    EXPECT_EQ(r.RoomDayCharges[0], M(c.charge));
    EXPECT_EQ(r.RoomDayRates[0].EarlyBookingAmount, M(c.ebPart));
    EXPECT_EQ(r.RoomDayRates[0].NonRefundableAmount, M(c.nrPart));
    EXPECT_EQ(r.RoomDayRates[0].OpaqueAmount, M(c.opqPart));
    EXPECT_EQ(r.RoomDayOffers[0].Amount, M(c.offerPart));
    EXPECT_EQ(r.AccomFinalTotal, M(c.charge));
    EXPECT_EQ(r.PaxReductTotal, -M(c.reduction));
    EXPECT_EQ(r.RoomDayRates[0].PaxReduct, -M(c.reduction));
  }
}

// Stays of several nights: the tables, the totals and their rounding.
TEST(Pricing, NightsAndTotals) {
  struct Case {
    const char* what;
    int days1, days2, days3;
    const char *rate1, *rate2, *eb1, *eb2, *nr1, *nr2;
    int digits, mode;
    int stayDays;
    const char *start, *final, *earlyBooking, *nonRefundable;
  };
  const Case cases[] = {
      {"three nights, early booking 10 %", 3, 0, 0, "100", "0", "10", "0", "0", "0", 2, rnHalfUp, 3, "300", "270",
       "-30", "0"},
      {"three nights, early booking 5 off", 3, 0, 0, "100", "0", "-5", "0", "0", "0", 2, rnHalfUp, 3, "300", "285",
       "-15", "0"},
      {"running sum rounded each night", 3, 0, 0, "33.3333", "0", "0", "0", "0", "0", 2, rnHalfUp, 3, "99.99", "99.99",
       "0", "0"},
      {"rounded up with no decimals", 3, 0, 0, "33.3333", "0", "0", "0", "0", "0", 0, rnUp, 3, "102", "102", "0", "0"},
      {"rounded down with one decimal", 3, 0, 0, "33.3333", "0", "0", "0", "0", "0", 1, rnDown, 3, "99.9", "99.9", "0",
       "0"},
      // Percentage and fixed parts of one kind in one stay: the total is the money taken
      // (2 x 10 + 8), not the parts cancelling each other out (20 - 8).
      {"early booking 10 % then 8 off", 2, 1, 0, "100", "100", "10", "-8", "0", "0", 2, rnHalfUp, 3, "300", "272",
       "-28", "0"},
      {"non-refundable 4 off then 3 %", 1, 2, 0, "50", "200", "0", "0", "-4", "3", 2, rnHalfUp, 3, "450", "434", "0",
       "-16"},
      {"periods in order", 1, 2, 1, "80", "120", "0", "0", "0", "0", 2, rnHalfUp, 4, "400", "400", "0", "0"},
      {"a period of fewer than no nights adds none", 2, -1, 1, "100", "50", "0", "0", "0", "0", 2, rnHalfUp, 3, "300",
       "300", "0", "0"},
      {"no night at all", 0, 0, 0, "100", "0", "10", "0", "0", "0", 2, rnHalfUp, 0, "0", "0", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPricingInput in = Stay(c.days1, c.rate1);
    in.Days2 = c.days2;
    in.Rate2 = M(c.rate2);
    in.Days3 = c.days3;
    in.Rate3 = c.days3 > 0 ? M(c.rate1) : Money();
    in.RoomEarlyBooking[1] = M(c.eb1);
    in.RoomEarlyBooking[2] = M(c.eb2);
    in.RoomNonRefundable[1] = M(c.nr1);
    in.RoomNonRefundable[2] = M(c.nr2);
    const TPricingResult r = Price(in, {}, c.digits, c.mode);
    EXPECT_EQ(r.StayDays, c.stayDays);
    EXPECT_EQ(r.RoomDayRates.size(), size_t(c.stayDays));
    EXPECT_EQ(r.FoodDayCharges.size(), size_t(c.stayDays));
    EXPECT_EQ(r.AccomStartTotal, M(c.start));
    EXPECT_EQ(r.AccomFinalTotal, M(c.final));
    EXPECT_EQ(r.EarlyBookingTotal, M(c.earlyBooking));
    EXPECT_EQ(r.NonRefundableTotal, M(c.nonRefundable));
    EXPECT_EQ(r.OpaqueTotal, Money());
  }
}

// A discount total is the signed sum of the nights' parts, rounded as that signed sum: a fixed
// amount rounds as the negative amount it is (halves and "up" go towards plus infinity), a
// percentage as the positive money it took, before it leaves as a negative total. Where the
// night's charge, rounded on its own, went the other way, the total (the stay's only part here)
// takes the cent that rounding left over, so that rate + total is the final charge.
TEST(Pricing, DiscountTotalsRoundTheSignedSum) {
  struct Case {
    const char* what;
    const char* roomEarly;   // room early booking of the one night (rate 100)
    const char* boardEarly;  // board early booking (board rate 50)
    const char* reduction;   // person reduction
    int mode;
    const char *earlyTotal, *boardEarlyTotal, *paxTotal;
  };
  const Case cases[] = {
      {"fixed -5.555, half up", "-5.555", "0", "0", rnHalfUp, "-5.55", "0", "0"},
      {"fixed -5.555, up", "-5.555", "0", "0", rnUp, "-5.55", "0", "0"},
      {"fixed -5.555, down: the charge 94.445 went down to 94.44", "-5.555", "0", "0", rnDown, "-5.56", "0", "0"},
      {"board fixed -5.555, half up", "0", "-5.555", "0", rnHalfUp, "0", "-5.55", "0"},
      {"board fixed -5.555, up", "0", "-5.555", "0", rnUp, "0", "-5.55", "0"},
      {"the same amount as a person reduction", "0", "0", "5.555", rnHalfUp, "0", "0", "-5.55"},
      // Percentages: 5.555 % of 100 took 5.555, which rounds half up to 5.56.
      // The charges 94.445 and 44.445 round up too.
      {"percentage 5.555, half up", "5.555", "0", "0", rnHalfUp, "-5.55", "0", "0"},
      {"board percentage 11.11 of 50, up", "0", "11.11", "0", rnUp, "0", "-5.55", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPricingInput in = Stay(1, "100");
    in.FoodRate = M("50");
    in.RoomEarlyBooking[1] = M(c.roomEarly);
    in.FoodEarlyBooking[1] = M(c.boardEarly);
    in.ReductionAmount = M(c.reduction);
    const TPricingResult r = Price(in, {}, 2, c.mode);
    EXPECT_EQ(r.EarlyBookingTotal, M(c.earlyTotal));
    EXPECT_EQ(r.FoodEarlyBookingTotal, M(c.boardEarlyTotal));
    EXPECT_EQ(r.PaxReductTotal, M(c.paxTotal));
  }
}

// A booking stores its price in parts (days x rate, the reduction totals, the discount lines)
// and charges their sum: the parts add up to the final totals to the last digit. The totals are
// rounded night by night each on its own; what that leaves over goes on the last part that took
// money (room: person reduction, early booking, non-refundable, opaque, lines 1..3; board: its
// early booking, non-refundable, opaque, lines 1..3), a board without one hands it to the room,
// and what no part can take without turning positive goes on the correction.
TEST(Pricing, StoredPartsAddUpToTheFinalTotals) {
  struct Case {
    const char* what;
    std::function<void(TPricingInput&)> change;
    std::vector<TOffer> offers;
    int digits, mode;
    const char* final;
    const char* roomParts;  // pax|early|nonrefundable|opaque|line 1|line 2|line 3 as stored
    const char* correction = "0";
  };
  const TOffer five = Offer("5", "5");
  const std::vector<Case> cases = {
      // The offer took 7 x 5.625: the plain sum -39.375 would have left the parts at 748.125.
      {"offer 5 % on 112.50 a night", [](TPricingInput&) {}, {five}, 2, rnHalfUp, "748.16", "0|0|0|0|-39.34|0|0"},
      {"two lines: the first rounded, the rest on the second",
       [](TPricingInput&) {},
       {OnNights(Offer("A", "5"), 0, 2), OnNights(Offer("B", "5"), 3, 6)},
       2,
       rnHalfUp,
       "748.16",
       "0|0|0|0|-16.89|-22.45|0"},
      // 7 x 5.0625 = 35.4375 taken by the offer.
      {"early booking then the offer: the offer's line takes the rest",
       [](TPricingInput& in) { in.RoomEarlyBooking[1] = M("10"); },
       {five},
       2,
       rnHalfUp,
       "673.33",
       "0|-78.75|0|0|-35.42|0|0"},
      // Half of 100.01 is 50.005 on both sides of each night, and both round up.
      {"no offer: the rest on the last reduction",
       [](TPricingInput& in) {
         in.Rate1 = M("100.01");
         in.RoomEarlyBooking[1] = M("50");
         in.ReductionAmount = M("2.5");
       },
       {},
       2,
       rnHalfUp,
       "332.57",
       "-17.5|-350|0|0|0|0|0"},
      {"percentages added up with a fixed amount: taken from what the amount left",
       [](TPricingInput& in) {
         in.Days1 = 1;
         in.Rate1 = M("100");
         in.Cumulative = true;
         in.RoomEarlyBooking[1] = M("10");
         in.RoomOpaque[1] = M("-8");
       },
       {},
       2,
       rnHalfUp,
       "82.80",
       "0|-9.2|0|-8|0|0|0"},
      // Whole euros up each night: 238 against 7 x 33.3333.
      {"no part at all: the rates' rounding on the correction",
       [](TPricingInput& in) { in.Rate1 = M("33.3333"); },
       {},
       0,
       rnUp,
       "238",
       "0|0|0|0|0|0|0",
       "4.6669"},
      // Whole euros on 95.55 a night with 1 off: 7 x 95 charged, 668.85 - 7 stored; the 3.15
      // comes off the part that took money.
      {"whole euros: the rest comes off the part that took money",
       [](TPricingInput& in) {
         in.Rate1 = M("95.55");
         in.RoomOpaque[1] = M("-1");
       },
       {},
       0,
       rnHalfUp,
       "665",
       "0|0|0|-3.85|0|0|0"},
      // The board: 86.45 against 7 x 12.345.
      {"a board without a part hands its rest to the room",
       [](TPricingInput& in) {
         in.FoodRate = M("12.345");
         in.RoomNonRefundable[1] = M("10");
       },
       {},
       2,
       rnHalfUp,
       "708.75",
       "0|0|-78.715|0|0|0|0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPricingInput in = Stay(7, "112.50");
    c.change(in);
    const TPricingResult r = Price(in, c.offers, c.digits, c.mode);
    EXPECT_EQ(r.AccomFinalTotal, M(c.final));
    const Money room[] = {r.PaxReductTotal,          r.EarlyBookingTotal,       r.NonRefundableTotal,     r.OpaqueTotal,
                          r.RoomDiscounts[1].Amount, r.RoomDiscounts[2].Amount, r.RoomDiscounts[3].Amount};
    const Money board[] = {r.FoodEarlyBookingTotal,   r.FoodNonRefundableTotal,  r.FoodOpaqueTotal,
                           r.FoodDiscounts[1].Amount, r.FoodDiscounts[2].Amount, r.FoodDiscounts[3].Amount};
    QStringList shown;
    Money roomSum = in.Rate1 * in.Days1, boardSum = in.FoodRate * in.Days1;
    for (const Money& m : room) {
      shown << m.toString();
      roomSum += m;
    }
    bool boardPart = false;
    for (const Money& m : board) {
      boardSum += m;
      boardPart = boardPart || !m.isZero();
    }
    QStringList want;
    for (const QString& part : QString::fromLatin1(c.roomParts).split('|')) want << Money::fromString(part).toString();
    EXPECT_EQ(shown.join('|').toStdString(), want.join('|').toStdString());
    EXPECT_EQ(r.RoundingRest, M(c.correction));
    EXPECT_EQ(roomSum + boardSum + r.RoundingRest, r.AccomFinalTotal + r.FoodFinalTotal);
    if (boardPart) EXPECT_EQ(boardSum, r.FoodFinalTotal);
  }
}

TEST(Pricing, PeriodsWinOverTheDatesAndGiveEachNightItsValues) {
  // Dates of five nights, periods of 2 + 2 nights: four nights are priced.
  TPricingInput in = Stay(2, "100");
  in.Departure = Arrival.addDays(5);
  in.Days2 = 2;
  in.Rate2 = M("120");
  in.RoomOpaque[2] = M("-3");
  in.FoodRate = M("20");
  in.FoodEarlyBooking[1] = M("10");
  in.FoodOpaque[2] = M("-1");
  in.ReductionAmount = M("4");
  const TPricingResult r = Price(in);
  ASSERT_EQ(r.StayDays, 4);
  EXPECT_EQ(r.RoomDayRates[3].Date, Arrival.addDays(3));
  EXPECT_EQ(r.FoodDayRates[3].Date, Arrival.addDays(3));
  EXPECT_EQ(r.RoomDayRates[1].Rate, M("100"));
  EXPECT_EQ(r.RoomDayRates[2].Rate, M("120"));
  EXPECT_EQ(r.RoomDayRates[2].Opaque, M("-3"));
  EXPECT_EQ(r.RoomDayCharges[2], M("113"));  // 120 - 3 opaque - 4 per person
  // The board: its own rate and discounts, no person reduction.
  EXPECT_EQ(r.FoodDayRates[0].PaxReduct, Money());
  EXPECT_EQ(r.FoodDayCharges[0], M("18"));
  EXPECT_EQ(r.FoodDayCharges[3], M("19"));
  EXPECT_EQ(r.FoodStartTotal, M("80"));
  EXPECT_EQ(r.FoodFinalTotal, M("74"));
  EXPECT_EQ(r.FoodEarlyBookingTotal, M("-4"));
  EXPECT_EQ(r.FoodOpaqueTotal, M("-2"));
  EXPECT_EQ(r.FoodNonRefundableTotal, Money());
  EXPECT_EQ(r.PaxReductTotal, M("-16"));
  EXPECT_EQ(r.AccomFinalTotal, M("418"));  // 2 x 96 + 2 x 113
}

// Which offer holds each night.
TEST(Pricing, OfferOfEachNight) {
  TOffer operatorOffer = Offer("ours", "5", true);
  operatorOffer.touroper_type = 2;
  operatorOffer.touroper_id = OurOperator;
  TOffer otherOperator = operatorOffer;
  otherOperator.offer_name = "theirs";
  otherOperator.touroper_id = OurOperator + 1;
  TOffer fromOnly = Offer("from only", "10");
  fromOnly.from_booking_date = Booked.addDays(-5);
  TOffer toOnly = Offer("to only", "10");
  toOnly.to_booking_date = Booked;
  TOffer bookedInWindow = Offer("window", "10");
  bookedInWindow.from_booking_date = Booked;
  bookedInWindow.to_booking_date = Booked;
  TOffer bookedTooLate = bookedInWindow;
  bookedTooLate.to_booking_date = Booked.addDays(-1);
  TOffer lastMinute = Offer("last minute", "10");
  lastMinute.last_minute_days = int(Booked.daysTo(Arrival)) + 1;
  TOffer notLastMinute = lastMinute;
  notLastMinute.last_minute_days = int(Booked.daysTo(Arrival));
  TOffer inactive = Offer("inactive", "10");
  inactive.offer_active = false;
  TOffer online = Offer("online", "10");
  online.touroper_type = 1;
  TOffer overThree = Offer("over 3", "10");
  overThree.over_days = 3;
  TOffer overFour = Offer("over 4", "10");
  overFour.over_days = 4;
  TOffer ourRoomType = Offer("room type", "10");
  ourRoomType.room_type_id = OurRoomType;
  TOffer otherRoomType = Offer("other room type", "10");
  otherRoomType.room_type_id = OurRoomType + 1;
  TOffer laterStay = OnNights(Offer("later", "10"), 3, 30);

  const QString none;
  struct Case {
    const char* what;
    std::vector<TOffer> offers;
    QStringList room, board;
  };
  const std::vector<Case> cases = {
      {"-10 first: 10 beats it on the room, not on the board",
       {Offer("minus", "-10", true), Offer("plus", "10", true)},
       {"plus", "plus", "plus"},
       {"minus", "minus", "minus"}},
      {"10 first: -10 changes nothing",
       {Offer("plus", "10", true), Offer("minus", "-10", true)},
       {"plus", "plus", "plus"},
       {"plus", "plus", "plus"}},
      {"the larger discount wins, an equal one later does not",
       {Offer("a", "5", true), Offer("b", "12", true), Offer("c", "12", true), Offer("d", "7")},
       {"b", "b", "b"},
       {"b", "b", "b"}},
      {"operator offer after a larger ordinary one takes the night",
       {Offer("big", "20", true), operatorOffer},
       {"ours", "ours", "ours"},
       {"ours", "ours", "ours"}},
      {"a larger ordinary offer after the operator offer takes it back",
       {operatorOffer, Offer("big", "20", true), Offer("small", "3", true)},
       {"big", "big", "big"},
       {"big", "big", "big"}},
      {"another operator's offer never applies", {otherOperator}, {none, none, none}, {none, none, none}},
      {"only offers that include the board hold board nights",
       {Offer("room only", "10")},
       {"room only", "room only", "room only"},
       {none, none, none}},
      {"booking window with only its start never applies", {fromOnly}, {none, none, none}, {none, none, none}},
      {"booking window with only its end: booked before it",
       {toOnly},
       {"to only", "to only", "to only"},
       {none, none, none}},
      {"booking window includes both ends",
       {bookedInWindow, bookedTooLate},
       {"window", "window", "window"},
       {none, none, none}},
      {"last minute", {notLastMinute, lastMinute}, {"last minute", "last minute", "last minute"}, {none, none, none}},
      {"inactive and online offers do not apply to a classic operator",
       {inactive, online},
       {none, none, none},
       {none, none, none}},
      {"length of stay", {overFour, overThree}, {"over 3", "over 3", "over 3"}, {none, none, none}},
      {"room type", {otherRoomType, ourRoomType}, {"room type", "room type", "room type"}, {none, none, none}},
      {"a stay before the offer's stay window gets none", {laterStay}, {none, none, none}, {none, none, none}},
      {"stay window includes both ends",
       {OnNights(Offer("first two", "10", true), 0, 1), OnNights(Offer("last", "10", true), 2, 2)},
       {"first two", "first two", "last"},
       {"first two", "first two", "last"}},
      {"an offer of 0 takes no night", {Offer("zero", "0", true)}, {none, none, none}, {none, none, none}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPricingInput in = Stay(3, "100");
    in.FoodRate = M("20");
    const TPricingResult r = Price(in, c.offers);
    EXPECT_EQ(RoomOfferNames(r), c.room);
    EXPECT_EQ(FoodOfferNames(r), c.board);
  }
}

TEST(Pricing, OffersDisabledLeaveOnlyRatesPeriodDiscountsAndReduction) {
  TPricingInput in = Stay(2, "100");
  in.OffersDisabled = true;
  in.RoomEarlyBooking[1] = M("10");
  in.ReductionAmount = M("5");
  in.FoodRate = M("10");
  const TPricingResult r = Price(in, {Offer("a", "50", true), Offer("b", "-20", true)});
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(r.RoomDayOffers[size_t(n)].Name, QString());
    EXPECT_EQ(r.RoomDayOffers[size_t(n)].Discount, Money());
    EXPECT_EQ(r.FoodDayOffers[size_t(n)].Name, QString());
    EXPECT_EQ(r.RoomDayCharges[size_t(n)], M("85"));
    EXPECT_EQ(r.FoodDayCharges[size_t(n)], M("10"));
  }
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(r.RoomDiscounts[k].Name, QString());
    EXPECT_EQ(r.RoomDiscounts[k].Days, 0);
    EXPECT_EQ(r.RoomDiscounts[k].Amount, Money());
    EXPECT_EQ(r.FoodDiscounts[k].Days, 0);
  }
}

// Runs of nights under one offer become the discount lines.
TEST(Pricing, DiscountLines) {
  struct Line {
    const char* name;
    int days;
    const char* amount;
  };
  struct Case {
    const char* what;
    int nights;
    std::vector<TOffer> offers;
    Line room[3], board[3];
  };
  const TOffer a = OnNights(Offer("A", "10", true), 0, 1);
  const TOffer b = OnNights(Offer("B", "-5", true), 3, 4);
  const TOffer c = OnNights(Offer("C", "20", true), 5, 5);
  const TOffer late = OnNights(Offer("late", "10"), 2, 9);
  const std::vector<Case> cases = {
      {"A, none, B",
       5,
       {a, b},
       {{"A", 2, "-20"}, {"", 1, "0"}, {"B", 2, "-10"}},
       {{"A", 2, "-4"}, {"", 1, "0"}, {"B", 2, "-10"}}},
      // The fourth run renames line 3; its amount adds what B and C took (5 + 5 + 20).
      {"A, none, B, C",
       6,
       {a, b, c},
       {{"A", 2, "-20"}, {"", 1, "0"}, {"C", 3, "-30"}},
       {{"A", 2, "-4"}, {"", 1, "0"}, {"C", 3, "-14"}}},
      {"nights before the first offer belong to no line",
       4,
       {late},
       {{"late", 2, "-20"}, {"", 0, "0"}, {"", 0, "0"}},
       {{"", 0, "0"}, {"", 0, "0"}, {"", 0, "0"}}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.what);
    TPricingInput in = Stay(cs.nights, "100");
    in.FoodRate = M("20");
    const TPricingResult r = Price(in, cs.offers);
    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(r.RoomDiscounts[k].Name, QString::fromLatin1(cs.room[k - 1].name));
      EXPECT_EQ(r.RoomDiscounts[k].Days, cs.room[k - 1].days);
      EXPECT_EQ(r.RoomDiscounts[k].Amount, M(cs.room[k - 1].amount));
      EXPECT_EQ(r.FoodDiscounts[k].Name, QString::fromLatin1(cs.board[k - 1].name));
      EXPECT_EQ(r.FoodDiscounts[k].Days, cs.board[k - 1].days);
      EXPECT_EQ(r.FoodDiscounts[k].Amount, M(cs.board[k - 1].amount));
    }
  }
}

TEST(Pricing, OverflowRaisesInsteadOfWrapping) {
  TPricingInput in = Stay(2, "1");
  in.Rate1 = Money::fromUnits(std::numeric_limits<int64_t>::max() / 2 + 1);
  TPricingResult r;
  EXPECT_THROW(CalcBookingDays(in, {}, 2, rnHalfUp, r), MoneyOverflow);
  in = Stay(std::numeric_limits<int>::max(), "1");
  in.Days2 = 1;
  EXPECT_THROW(CalcBookingDays(in, {}, 2, rnHalfUp, r), std::overflow_error);
}

// The windows' form: offers, rounding and results through the shared globals.
TEST(Pricing, GlobalsFormReadsTheCacheAndParameters) {
  const int savedDigits = DecimalDigits, savedMode = RoundMode, savedCount = OfferCount;
  DecimalDigits = 0;
  RoundMode = rnUp;
  OfferCache[0] = Offer("cached", "10", true);
  OfferCount = 1;
  TPricingInput in = Stay(3, "33.3333");
  in.FoodRate = M("10");
  CalcBookingDays(in);
  EXPECT_EQ(StayDays, 3);
  EXPECT_EQ(RoomDayOffers[2].Name, "cached");
  EXPECT_EQ(RoomDiscounts[1].Name, "cached");
  EXPECT_EQ(RoomDiscounts[1].Days, 3);
  EXPECT_EQ(AccomStartTotal, M("102"));  // rounded up to whole euros after each night
  EXPECT_EQ(FoodFinalTotal, M("27"));
  EXPECT_EQ(RoundMoney(M("1.01")), M("2"));

  // An error leaves the previous results whole.
  DecimalDigits = 4;
  EXPECT_THROW(CalcBookingDays(Stay(5, "10")), RoundingSettingsError);
  EXPECT_EQ(StayDays, 3);
  EXPECT_EQ(AccomStartTotal, M("102"));

  DecimalDigits = savedDigits;
  RoundMode = savedMode;
  OfferCount = savedCount;
  OfferCache[0] = TOffer();
}

// The rest of a booking's parts: money taken goes on the last part that took money, money given
// back comes off the parts from the last one backwards as far as each took, and what none can
// take is handed back.
TEST(Pricing, PlaceRestTurnsNoPartPositive) {
  struct Case {
    const char* what;
    const char* rest;
    std::vector<const char*> parts, placed;
    const char* left;
  };
  const Case cases[] = {
      {"taken: on the last part that took money", "-0.03", {"-5", "-2", "0"}, {"-5", "-2.03", "0"}, "0"},
      {"given back: off the last part", "0.03", {"-5", "-2", "0"}, {"-5", "-1.97", "0"}, "0"},
      {"given back beyond the last part: the part before takes the rest",
       "3",
       {"-5", "-2", "0"},
       {"-4", "0", "0"},
       "0"},
      {"more given back than all took", "8", {"-5", "-2", "0"}, {"0", "0", "0"}, "1"},
      {"no part took money", "-0.02", {"0", "0"}, {"0", "0"}, "-0.02"},
      {"nothing to place", "0", {"-5", "0"}, {"-5", "0"}, "0"},
      // A positive part stored by an earlier version is never made more positive.
      {"a positive part is passed over", "2", {"-5", "3"}, {"-3", "3"}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Money> parts;
    for (const char* p : c.parts) parts.push_back(M(p));
    Money left;
    switch (parts.size()) {
      case 2: left = PlaceRest(M(c.rest), {&parts[0], &parts[1]}); break;
      case 3: left = PlaceRest(M(c.rest), {&parts[0], &parts[1], &parts[2]}); break;
      default: FAIL();
    }
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i], M(c.placed[i])) << i;
    EXPECT_EQ(left, M(c.left));
  }
}

namespace {

// The parts a booking stores from a pricing, joined as "a|b|c" (room: person reduction, early
// booking, non-refundable, opaque, lines 1..3; board: early booking, non-refundable, opaque,
// lines 1..3).
QString RoomParts(const TPricingResult& r) {
  QStringList l;
  for (Money m : {r.PaxReductTotal, r.EarlyBookingTotal, r.NonRefundableTotal, r.OpaqueTotal, r.RoomDiscounts[1].Amount,
                  r.RoomDiscounts[2].Amount, r.RoomDiscounts[3].Amount})
    l << m.toString();
  return l.join('|');
}
QString BoardParts(const TPricingResult& r) {
  QStringList l;
  for (Money m : {r.FoodEarlyBookingTotal, r.FoodNonRefundableTotal, r.FoodOpaqueTotal, r.FoodDiscounts[1].Amount,
                  r.FoodDiscounts[2].Amount, r.FoodDiscounts[3].Amount})
    l << m.toString();
  return l.join('|');
}
QString Parts(const char* text) {
  QStringList l;
  for (const QString& part : QString::fromLatin1(text).split('|')) l << M(part.toLatin1().constData()).toString();
  return l.join('|');
}

}  // namespace

// Each part a booking stores is the money its discount took, zero or negative, and the parts add
// up to the charge. Added up, a percentage takes from what the fixed amounts left, as the night's
// charge does; what the roundings leave comes off a part that took at least as much.
TEST(Pricing, EachStoredPartIsTheMoneyItsDiscountTook) {
  struct Case {
    const char* what;
    int nights;
    const char* rate;
    std::function<void(TPricingInput&)> change;
    std::vector<TOffer> offers;
    const char *final, *roomParts;
  };
  const std::vector<Case> cases = {
      {"rate 100, early booking 10 %, non-refundable 5 %, opaque 8 off",
       1,
       "100",
       [](TPricingInput& in) {
         in.RoomEarlyBooking[1] = M("10");
         in.RoomNonRefundable[1] = M("5");
         in.RoomOpaque[1] = M("-8");
       },
       {},
       "78.20",
       "0|-9.20|-4.60|-8|0|0|0"},
      // 25 % and 5 % of the 70 the opaque left: the offer's line took 10.50, not +12.00.
      {"early booking 25 %, opaque 30 off, an offer of 5 %",
       3,
       "100",
       [](TPricingInput& in) {
         in.RoomEarlyBooking[1] = M("25");
         in.RoomOpaque[1] = M("-30");
       },
       {Offer("X", "5")},
       "147",
       "0|-52.50|0|-90|-10.50|0|0"},
      // 10 % of 87.05 is 8.705 a night: the early booking's total and the charges both round
      // up each night, and the 0.07 they leave comes off the offer's line (it took 3.50).
      {"7 nights at 95.55, early booking 10 %, opaque 8 off, an offer of 0.50 off",
       7,
       "95.55",
       [](TPricingInput& in) {
         in.RoomEarlyBooking[1] = M("10");
         in.RoomOpaque[1] = M("-8");
       },
       {Offer("X", "-0.50")},
       "548.45",
       "0|-60.97|0|-56|-3.43|0|0"},
      {"early booking 20 off, non-refundable 20 %, opaque 2 off",
       7,
       "100",
       [](TPricingInput& in) {
         in.RoomEarlyBooking[1] = M("-20");
         in.RoomNonRefundable[1] = M("20");
         in.RoomOpaque[1] = M("-2");
       },
       {},
       "436.80",
       "0|-140|-109.20|-14|0|0|0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPricingInput in = Stay(c.nights, c.rate);
    in.Cumulative = true;
    c.change(in);
    const TPricingResult r = Price(in, c.offers);
    EXPECT_EQ(r.AccomFinalTotal, M(c.final));
    EXPECT_EQ(RoomParts(r), Parts(c.roomParts));
    EXPECT_EQ(r.RoundingRest, Money());
  }
}

// A stay without board (its board price 0) has no board charge and no board discount of any
// kind, whatever the offers include and whatever the board's period discounts say.
TEST(Pricing, AStayWithoutBoardTakesNoBoardDiscount) {
  struct Case {
    const char* what;
    bool cumulative;
    std::vector<TOffer> offers;
  };
  const std::vector<Case> cases = {
      {"an offer of 10 off that includes the board", false, {Offer("ΜΕΙΟΝ", "-10", true)}},
      {"an offer of 10 % that includes the board, added up", true, {Offer("ΠΟΣΟΣΤΟ", "10", true)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPricingInput in = Stay(7, "100");
    in.Cumulative = c.cumulative;
    in.FoodDays = 7;
    in.FoodEarlyBooking[1] = M("-3");
    in.FoodNonRefundable[1] = M("5");
    in.FoodOpaque[1] = M("-2");
    const TPricingResult r = Price(in, c.offers);
    EXPECT_EQ(r.AccomFinalTotal, M("630"));
    EXPECT_EQ(r.FoodFinalTotal, Money());
    EXPECT_EQ(BoardParts(r), Parts("0|0|0|0|0|0"));
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(r.FoodDiscounts[k].Name, QString());
      EXPECT_EQ(r.FoodDiscounts[k].Days, 0);
    }
    for (const TUsedOffer& o : r.FoodDayOffers) EXPECT_EQ(o.Name, QString());
    EXPECT_EQ(r.RoundingRest, Money());
  }
}

// A board night's discounts take at most its board price: a stay costs with its board at least
// what it costs without it, whatever the offer, the board's own discounts and the order.
TEST(Pricing, ABoardCheaperThanItsDiscountsCostsNothingNeverLess) {
  struct Case {
    const char* what;
    const char* board;  // a night's board price
    bool cumulative, amountsFirst;
    const char *foodOpaque, *foodNonRefundable;  // the board's period discounts
    const char *boardFinal, *boardParts;
  };
  const Case cases[] = {
      {"half board at 5.00, an offer of -10.00", "5", false, false, "0", "0", "0", "0|0|0|-35|0|0"},
      {"the same, added up", "5", true, false, "0", "0", "0", "0|0|0|-35|0|0"},
      {"opaque -8 first leaves 4 of 12 for the offer", "12", false, true, "-8", "0", "0", "0|0|-56|-28|0|0"},
      {"a percentage after the amounts finds nothing to take", "9", false, true, "0", "20", "0", "0|0|0|-63|0|0"},
      {"a percentage first, then the offer takes the rest", "12", false, false, "0", "20", "0",
       "0|-16.80|0|-67.20|0|0"},
      {"a board dearer than the offer keeps the rest", "25.50", false, false, "0", "0", "108.50", "0|0|0|-70|0|0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPricingInput in = Stay(7, "100");
    in.Cumulative = c.cumulative;
    in.AmountsFirst = c.amountsFirst;
    in.FoodDays = 7;
    in.FoodRate = M(c.board);
    in.FoodOpaque[1] = M(c.foodOpaque);
    in.FoodNonRefundable[1] = M(c.foodNonRefundable);
    const std::vector<TOffer> offers = {Offer("MEION", "-10", true)};
    const TPricingResult r = Price(in, offers);
    TPricingInput without = in;
    without.FoodRate = Money();
    const TPricingResult alone = Price(without, offers);
    EXPECT_EQ(r.AccomFinalTotal, M("630"));
    EXPECT_EQ(alone.AccomFinalTotal, M("630"));
    EXPECT_EQ(r.FoodFinalTotal, M(c.boardFinal));
    EXPECT_EQ(BoardParts(r), Parts(c.boardParts));
    for (Money night : r.FoodDayCharges) EXPECT_GE(night, Money());
  }
}

// Percentages too take at most what is left of a night, alone or added up past 100 %: the night
// costs nothing, never less, and a stay with board costs at least what it costs without.
TEST(Pricing, PercentagesPastAHundredTakeTheNightNoMore) {
  struct Case {
    const char* what;
    bool cumulative, amountsFirst, boardTakesPeriodDiscounts;
    const char *early, *nonRefundable;  // the periods' discounts
    std::vector<TOffer> offers;
    const char *roomFinal, *boardFinal, *roomParts, *boardParts;
  };
  const std::vector<Case> cases = {
      // The board's 35 + 30 + 40 % take its 20.00 of each night; the offer, last, takes the
      // rest: 7 a night, not 8.
      {"added up: early booking 35 %, non-refundable 30 %, 40 % with the board, 50 off the room",
       true,
       false,
       true,
       "35",
       "30",
       {Offer("ΣΑΡΑΝΤΑ", "40", true), Offer("ΜΕΙΟΝ", "-50")},
       "52.50",
       "0",
       "0|-52.50|-45|0|-150|0|0",
       "-21|-18|0|-21|0|0"},
      {"added up, on the room only: 60 % and 50 %",
       true,
       false,
       false,
       "60",
       "50",
       {},
       "0",
       "60",
       "0|-180|-120|0|0|0|0",
       "0|0|0|0|0|0"},
      {"one after another: an offer of 150 % with the board",
       false,
       false,
       false,
       "0",
       "0",
       {Offer("ΟΛΑ", "150", true)},
       "0",
       "0",
       "0|0|0|0|-300|0|0",
       "0|0|0|-60|0|0"},
      {"one after another, amounts first: 5 off, then 120 % with the board",
       false,
       true,
       true,
       "-5",
       "0",
       {Offer("ΟΛΑ", "120", true)},
       "0",
       "0",
       "0|-15|0|0|-285|0|0",
       "-15|0|0|-45|0|0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPricingInput in = Stay(3, "100");
    in.Cumulative = c.cumulative;
    in.AmountsFirst = c.amountsFirst;
    in.FoodDays = 3;
    in.FoodRate = M("20");
    in.RoomEarlyBooking[1] = M(c.early);
    in.RoomNonRefundable[1] = M(c.nonRefundable);
    if (c.boardTakesPeriodDiscounts) {
      in.FoodEarlyBooking[1] = in.RoomEarlyBooking[1];
      in.FoodNonRefundable[1] = in.RoomNonRefundable[1];
    }
    const TPricingResult r = Price(in, c.offers);
    EXPECT_EQ(r.AccomFinalTotal, M(c.roomFinal));
    EXPECT_EQ(r.FoodFinalTotal, M(c.boardFinal));
    EXPECT_EQ(RoomParts(r), Parts(c.roomParts));
    EXPECT_EQ(BoardParts(r), Parts(c.boardParts));
    for (Money night : r.FoodDayCharges) EXPECT_GE(night, Money());
    for (Money night : r.RoomDayCharges) EXPECT_GE(night, Money());
    TPricingInput without = in;
    without.FoodRate = Money();
    EXPECT_EQ(Price(without, c.offers).AccomFinalTotal, M(c.roomFinal));
  }
}

// Thousands of random stays, every way of taking the discounts: every stored part is zero or
// negative, each night's parts add up to its charge, the stored parts (with the rounding rest)
// add up to the final totals, and a stay without board costs nothing for its board. No
// discount, nor percentages added up past 100 %, takes a night below zero, so a stay costs
// with its board at least what it costs without it. Under the usual rounding (cents, half up)
// of prices in cents nothing is left over.
TEST(Pricing, RandomStaysStorePartsThatKeepTheirSignAndAddUp) {
  std::mt19937 rng(20261215);
  const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  const auto cents = [&](int from, int to) { return Money::fromUnits(int64_t(from + pick(to - from + 1)) * 100); };
  // A discount value: none, a whole percentage (now and then up to the 99 % a period allows, so
  // that a night's percentages add up past 100 %), or an amount off in cents.
  const auto discount = [&]() {
    switch (pick(3)) {
      case 0: return Money();
      case 1: return Money::fromInt(1 + pick(pick(4) ? 40 : 99));
      default: return -cents(1, 4000);
    }
  };
  std::vector<TOffer> offers;
  for (int i = 0; i < 12; ++i) {
    TOffer o = Offer(QStringLiteral("O%1").arg(i).toLatin1().constData(), "0", pick(2) == 0);
    // Percentages of 1.00 to 24.99, one offer in six up to the 999 an offer allows.
    const int hundredths = pick(6) ? 100 + pick(2400) : 100 + pick(99801);
    o.discount = pick(2) ? Money::fromUnits(int64_t(hundredths) * 100) : -cents(1, 3000);
    if (pick(2)) o = OnNights(o, pick(10), pick(20));
    o.offer_active = pick(5) != 0;
    offers.push_back(o);
  }
  constexpr int Stays = 10000;
  int withoutBoard = 0;
  for (int n = 0; n < Stays; ++n) {
    TPricingInput in = Stay(1 + pick(21), "0");
    in.Days2 = pick(2) ? pick(5) : 0;
    in.Days3 = pick(3) == 0 ? pick(5) : 0;
    in.Rate1 = cents(2000, 30000);
    in.Rate2 = cents(2000, 30000);
    in.Rate3 = cents(2000, 30000);
    const bool board = pick(3) != 0;
    in.FoodRate = board ? cents(500, 6000) : Money();
    withoutBoard += board ? 0 : 1;
    for (int p = 1; p <= PricingPeriods; ++p) {
      in.RoomEarlyBooking[p] = discount();
      in.RoomNonRefundable[p] = discount();
      in.RoomOpaque[p] = discount();
      in.FoodEarlyBooking[p] = pick(2) ? in.RoomEarlyBooking[p] : Money();
      in.FoodNonRefundable[p] = pick(2) ? in.RoomNonRefundable[p] : Money();
      in.FoodOpaque[p] = pick(2) ? in.RoomOpaque[p] : Money();
    }
    in.Cumulative = pick(2);
    in.AmountsFirst = pick(2);
    in.ReductionFirst = pick(2);
    in.ReductionAmount = pick(2) ? cents(100, 2000) : Money();
    in.OffersDisabled = pick(10) == 0;
    // Mostly the usual rounding; now and then any other the parameters allow.
    const bool usual = pick(4) != 0;
    const int digits = usual ? 2 : pick(4), mode = usual ? int(rnHalfUp) : pick(3);
    const TPricingResult r = Price(in, offers, digits, mode);
    SCOPED_TRACE(n);

    const Money room[] = {r.PaxReductTotal,          r.EarlyBookingTotal,       r.NonRefundableTotal,     r.OpaqueTotal,
                          r.RoomDiscounts[1].Amount, r.RoomDiscounts[2].Amount, r.RoomDiscounts[3].Amount};
    const Money food[] = {r.FoodEarlyBookingTotal,   r.FoodNonRefundableTotal,  r.FoodOpaqueTotal,
                          r.FoodDiscounts[1].Amount, r.FoodDiscounts[2].Amount, r.FoodDiscounts[3].Amount};
    Money stored = in.Rate1 * in.Days1 + in.Rate2 * in.Days2 + in.Rate3 * in.Days3 + in.FoodRate * r.StayDays;
    for (Money m : room) {
      ASSERT_LE(m, Money()) << RoomParts(r).toStdString();
      stored += m;
    }
    for (Money m : food) {
      ASSERT_LE(m, Money()) << BoardParts(r).toStdString();
      stored += m;
    }
    ASSERT_EQ(stored + r.RoundingRest, r.AccomFinalTotal + r.FoodFinalTotal);
    if (usual) ASSERT_EQ(r.RoundingRest, Money()) << RoomParts(r).toStdString();
    if (!board) {
      ASSERT_EQ(r.FoodFinalTotal, Money());
      ASSERT_EQ(BoardParts(r), Parts("0|0|0|0|0|0"));
    }
    // The same stay without its board: the same room, and the board adds nothing below zero.
    TPricingInput without = in;
    without.FoodRate = Money();
    ASSERT_EQ(Price(without, offers, digits, mode).AccomFinalTotal, r.AccomFinalTotal);
    ASSERT_GE(r.FoodFinalTotal, Money());
    // Each night: its rate less what each discount took is its charge, to the ten-thousandth,
    // and the discounts leave it at zero or more (the person reduction aside, when it comes
    // after them).
    for (size_t i = 0; i < size_t(r.StayDays); ++i) {
      for (const auto& [night, offer, charge] :
           {std::tuple(r.RoomDayRates[i], r.RoomDayOffers[i], r.RoomDayCharges[i]),
            std::tuple(r.FoodDayRates[i], r.FoodDayOffers[i], r.FoodDayCharges[i])}) {
        Money left = night.Rate + night.PaxReduct;
        // A fixed amount's part is the amount itself, a percentage's the money it took.
        for (Money part : {night.EarlyBookingAmount, night.NonRefundableAmount, night.OpaqueAmount, offer.Amount})
          left += part < Money() ? part : -part;
        ASSERT_EQ(left, charge) << i;
        ASSERT_GE(charge - (in.ReductionFirst ? Money() : night.PaxReduct), Money()) << i;
      }
    }
  }
  EXPECT_GT(withoutBoard, Stays / 4);
}
