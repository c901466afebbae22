// The season split and rate lookup that the new booking and the costing dialog share: nights go
// to the first season that holds them (seasons moved to the arrival's year, 29 February kept
// apart), at most three consecutive seasons make the periods, and the operator's season
// discounts come with them.
#include "BookingFixture.h"

#include "bookings/RateLookup.h"
#include "data/RecordIO.h"
#include "platform/db/DbQuery.h"

namespace {
TSeasonTable FebruaryAndMarch() {
  TSeasonTable t;
  t[1] = {QDate(2024, 1, 1), QDate(2024, 2, 29)};
  t[2] = {QDate(2024, 3, 1), QDate(2024, 6, 30)};
  return t;
}
}  // namespace

TEST(SeasonNights, TwentyNinthOfFebruaryInEveryYear) {
  struct Case {
    QDate arrival;
    int nights;
    int season1, season2;
  };
  const Case cases[] = {
      {QDate(2025, 2, 27), 3, 2, 1},  // a common year: the season ends on the 28th
      {QDate(2028, 2, 27), 3, 3, 0},  // a leap year: the 29th is still in season 1
      {QDate(2025, 2, 28), 1, 1, 0},
  };
  for (const Case& c : cases) {
    const TSeasonNights n = CountSeasonNights(c.arrival, c.nights, FebruaryAndMarch(), 2);
    EXPECT_FALSE(n.OutsideSeasons) << c.arrival.toString().toStdString();
    EXPECT_EQ(n.Nights[1], c.season1) << c.arrival.toString().toStdString();
    EXPECT_EQ(n.Nights[2], c.season2) << c.arrival.toString().toStdString();
  }
  // A season that starts on the 29th starts on 1 March in a common year.
  EXPECT_EQ(SeasonInYear({QDate(2024, 2, 29), QDate(2024, 4, 30)}, 2025).FromDate, QDate(2025, 3, 1));
}

TEST(SeasonNights, FirstSeasonWinsAndANightOutsideStopsTheCount) {
  TSeasonTable t = FebruaryAndMarch();
  t[3] = {QDate(2024, 6, 1), QDate(2024, 12, 31)};  // overlaps season 2 in June
  TSeasonNights n = CountSeasonNights(QDate(2025, 6, 29), 4, t, 3);
  EXPECT_EQ(n.Nights[2], 2);
  EXPECT_EQ(n.Nights[3], 2);
  n = CountSeasonNights(QDate(2025, 6, 29), 4, FebruaryAndMarch(), 2);
  EXPECT_TRUE(n.OutsideSeasons);
  EXPECT_EQ(n.counted(), 2);
}

class RateLookup : public BookingFixture {
protected:
  TRateLookup lookUp(const QDate& arrival, int nights, int type = 1, int ratesSet = 1,
                     const QDate& booked = QDate(2025, 2, 1)) {
    ReadOperator();
    TRateLookupInput in;
    in.RatesSetId = ratesSet;
    in.RoomTypeId = type;
    in.Arrival = arrival;
    in.Nights = nights;
    in.TourOper = &alpha;
    in.BookingDate = booked;
    in.EarlyBookingDeadline = EarlyBooking;
    return LookUpRates(*db, in, Seasons, SeasonCount);
  }
  void ReadOperator();
  TTourOper alpha;
};

void RateLookup::ReadOperator() {
  DbQuery q(*db, "SELECT * FROM touroper WHERE touroper_id = 1");
  q.open();
  ReadTourOper(q, alpha);
}

TEST_F(RateLookup, WorkedCases) {
  struct Case {
    const char* what;
    QDate arrival;
    int nights;
    TLookupOutcome outcome;
    QList<TRatePeriod> periods;  // 1..3
    int firstSeason;
  };
  const auto P = [](int days, int season, int ebk = 0, int nrf = 0, int opq = 0) {
    return TRatePeriod{days, SeasonRate(season), Money::fromInt(ebk), Money::fromInt(nrf), Money::fromInt(opq)};
  };
  const Case cases[] = {
      {"inside one season", QDate(2025, 6, 10), 5, TLookupOutcome::Priced, {P(5, 2, 10, 8), {}, {}}, 2},
      {"two seasons", QDate(2025, 6, 28), 7, TLookupOutcome::Priced, {P(3, 2, 10, 8), P(4, 3, -5, 12, 5), {}}, 2},
      {"three seasons", QDate(2025, 7, 30), 34, TLookupOutcome::Priced, {P(2, 3, -5, 12, 5), P(31, 4), P(1, 5)}, 3},
      {"a fourth season", QDate(2025, 7, 31), 65, TLookupOutcome::OverThreeSeasons, {{}, {}, {}}, -1},
      {"after the last season",
       QDate(2025, 12, 18),
       5,
       TLookupOutcome::OutsideSeasons,
       {{5, Money(), Money(), Money(), Money()}, {}, {}},
       -1},
      {"a season ending on 29 February",
       QDate(2025, 2, 27),
       3,
       TLookupOutcome::Priced,
       {P(2, 1), P(1, 2, 10, 8), {}},
       1},
  };
  for (const Case& c : cases) {
    const TRateLookup r = lookUp(c.arrival, c.nights);
    EXPECT_EQ(r.Outcome, c.outcome) << c.what;
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(r.Periods[p], c.periods[p - 1]) << c.what << " period " << p;
    EXPECT_EQ(r.FirstSeason, c.firstSeason) << c.what;
  }
}

TEST_F(RateLookup, MissingRatesZeroRatesAndLateBooking) {
  EXPECT_EQ(lookUp(QDate(2026, 6, 10), 3).Outcome, TLookupOutcome::NoRates);
  EXPECT_EQ(lookUp(QDate(2025, 6, 10), 3, 0).Outcome, TLookupOutcome::NoRoomType);
  const TRateLookup zero = lookUp(QDate(2025, 6, 10), 3, 2);
  EXPECT_EQ(zero.Outcome, TLookupOutcome::Priced);
  EXPECT_TRUE(zero.RatesAllZero);
  // Booked after the early-booking date: no early-booking values, the others stay.
  const TRateLookup late = lookUp(QDate(2025, 6, 28), 7, 1, 1, QDate(2025, 4, 1));
  EXPECT_TRUE(late.Periods[1].EarlyBooking.isZero());
  EXPECT_TRUE(late.Periods[2].EarlyBooking.isZero());
  EXPECT_EQ(late.Periods[2].Opaque, Money::fromInt(5));
}

TEST_F(RateLookup, TheSharedSeasonTableIsLeftAsRead) {
  const TSeasonTable before = Seasons;
  lookUp(QDate(2025, 2, 27), 3);
  EXPECT_EQ(Seasons, before);
}

TEST(BoardRate, AdultsAndChildrenOfTheOperatorsSet) {
  const TFoodPrices adult = FoodPriceAdult, child = FoodPriceChild;
  FoodPriceAdult[3][2] = Money::fromInt(20);
  FoodPriceChild[3][2] = Money::fromInt(10);
  EXPECT_EQ(BoardDayRate(2, 3, 2, 1), Money::fromInt(50));  // FB, 2 adults, 1 child, set 2
  EXPECT_EQ(BoardDayRate(5, 3, 2, 1), Money());             // no such set
  EXPECT_EQ(BoardDayRate(2, 0, 2, 1), Money());             // room only
  FoodPriceAdult = adult;
  FoodPriceChild = child;
}
