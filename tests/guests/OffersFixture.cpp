/*
 * Gives each offer test the same seasons, prices, operators and rates, and builds sample offers on
 * top of them. Pricing reads program-wide variables, so SetUp copies their values into members
 * before overwriting them, and TearDown writes the copies back. The database rows and the
 * variables have to agree: the rates row for 2026 has one price column for each of the three
 * seasons set in memory.
 */
#include "OffersFixture.h"

#include "common/UserSettings.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"

#include <QDir>
#include <QWidget>

void OffersFixture::SetUp() {
  DbTest::SetUp();
  ScriptedDialogs::instance().reset();
  // Saving comes before the first assignment below; a value saved after it would restore the
  // test's setting instead of the earlier one. Another variable changed here needs a member, a
  // save and a restore in TearDown.
  seasons_ = Seasons;
  seasonCount_ = SeasonCount;
  digits_ = DecimalDigits;
  roundMode_ = RoundMode;
  hotel1_ = Hotel1TourOperId;
  hotel2_ = Hotel2TourOperId;
  offerCount_ = OfferCount;
  priceTourOperId_ = PriceTourOperId;
  earlyBooking_ = EarlyBooking;
  personReduction_ = PersonReduction;
  adult_ = FoodPriceAdult;
  child_ = FoodPriceChild;
  pricing_ = PricingResult;
  user_ = CurrentUserName;
  formats_ = NumberFormatSettings;
  NumberFormatSettings = TNumberFormatSettings{u'.', u',', QStringLiteral("€"), 3};

  // Clearing every slot first keeps seasons of an earlier test out of those after the third. The
  // three periods follow each other without a gap, so a night from May to August falls in exactly
  // one.
  Seasons.fill(TSeason{});
  Seasons[1] = {QDate(2026, 5, 1), QDate(2026, 6, 30)};
  Seasons[2] = {QDate(2026, 7, 1), QDate(2026, 7, 31)};
  Seasons[3] = {QDate(2026, 8, 1), QDate(2026, 8, 31)};
  SeasonCount = 3;
  DecimalDigits = 2;
  RoundMode = 0;
  Hotel1TourOperId = 1;
  Hotel2TourOperId = 2;
  EarlyBooking = DayZero();
  PersonReduction = Money();
  // Only this one cell of each board table is set; the others keep what they held before the test.
  FoodPriceAdult[3][1] = Money::fromInt(20);  // FB in board price set 1
  FoodPriceChild[3][1] = Money::fromInt(10);
  OfferCount = 0;
  PricingResult = TPricingResult();
  PriceTourOperId = 0;
  CurrentUserName = QStringLiteral("ΜΑΡΙΑ");

  // Both operators point to rates set 1, and saizon_1 to saizon_3 follow the order of Seasons: a
  // July night in room type 1 costs 60, in type 2 it costs 90. num_of_rooms matches the rooms
  // inserted, two of type 1 and one of type 2.
  exec(QStringLiteral(
      "INSERT INTO room_types (room_type_id, `rank`, room_type_name, short_name, pax, num_of_rooms) VALUES "
      "(1, 1, 'ΔΙΚΛΙΝΟ', 'DBL', 2, 2), (2, 2, 'ΣΤΟΥΝΤΙΟ', 'STU', 3, 1);"
      "INSERT INTO rooms (room_number, room_type_id, hotel_id, available) VALUES "
      "('101', 1, 1, 1), ('102', 1, 1, 1), ('201', 2, 1, 1);"
      "INSERT INTO touroper (touroper_id, enabled, display_name, display_order, name, voucher_type, "
      "food_set_prices, disc_on_food, rates_set_id) VALUES "
      "(1, 1, 'ALPHA', 0, 'ALPHA TRAVEL', 0, 1, 1, 1),"
      "(2, 1, 'WEBBEDS', 1, 'WEB BEDS', 0, 1, 1, 1);"
      "UPDATE touroper SET online_touroper = 1 WHERE touroper_id = 2;"
      "INSERT INTO rates (year, room_type_id, rates_set_id, rates_set_name, saizon_1, saizon_2, saizon_3) VALUES "
      "(2026, 1, 1, 'ΒΑΣΙΚΟΣ', 50, 60, 70), (2026, 2, 1, 'ΒΑΣΙΚΟΣ', 80, 90, 100);"));
}

// The modal handler goes first, as it may hold references to the test that is ending.
void OffersFixture::TearDown() {
  SetModalHandler({});
  Seasons = seasons_;
  SeasonCount = seasonCount_;
  DecimalDigits = digits_;
  RoundMode = roundMode_;
  Hotel1TourOperId = hotel1_;
  Hotel2TourOperId = hotel2_;
  OfferCount = offerCount_;
  PriceTourOperId = priceTourOperId_;
  EarlyBooking = earlyBooking_;
  PersonReduction = personReduction_;
  FoodPriceAdult = adult_;
  FoodPriceChild = child_;
  PricingResult = pricing_;
  CurrentUserName = user_;
  NumberFormatSettings = formats_;
  DbTest::TearDown();
}

int OffersFixture::count(const QString& sql) {
  DbQuery q(*db, sql);
  q.open();
  return int(q.value(0, 0).toLongLong());
}

// The id is read from the same query object that WriteOffer ran, so nothing else may be executed
// on it in between.
int OffersFixture::addOffer(const TOffer& o) {
  DbQuery q(*db);
  WriteOffer(q, 0, o);
  return int(q.lastInsertId());
}

// A missing offer fails the test but still returns a default TOffer, so the caller's later checks
// run too. A fatal ASSERT cannot be used here, because it needs a function that returns void.
TOffer OffersFixture::offer(int offerId) {
  TOffer o;
  EXPECT_TRUE(ReadRecordByKey(*db, OfferTable(), offerId, o)) << offerId;
  return o;
}

TOffer OffersFixture::SampleOffer(const QString& name, const char* discount) {
  TOffer o;
  o.offer_active = true;
  o.touroper_type = 0;
  o.offer_name = name;
  o.stay_from_date = QDate(2026, 1, 1);
  o.stay_to_date = QDate(2026, 12, 31);
  o.discount = Eur(discount);
  return o;
}

// Only builds the record; nothing is stored. Operator 2, room type 2 and room 201 match the rows
// that SetUp inserts.
TGuestOffer OffersFixture::SampleGuestOffer() {
  TGuestOffer o;
  o.offer_date = QDate(2026, 3, 2);
  o.guest_name = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ");
  o.arrival = QDate(2026, 6, 28);
  o.departure = QDate(2026, 7, 3);
  o.touroper_id = 2;
  o.room_type_id = 2;
  o.room_number = QStringLiteral("201");
  o.food = QStringLiteral("HB");
  // The day counts are written by hand and must follow the dates: 28 to 30 June are three nights
  // in season 1, 1 and 2 July two nights in season 2, and board covers all five.
  o.period_1_days = 3;
  o.period_1_rate = Eur("1234.56");
  o.period_2_days = 2;
  o.period_2_rate = Eur("62.5");
  o.food_days = 5;
  o.food_rate = Eur("30.25");
  o.incl_ac = true;
  o.email = QStringLiteral("nikos@example.gr");
  o.phone = QStringLiteral("6944000000");
  o.note = QStringLiteral("ΘΕΑ ΘΑΛΑΣΣΑ");
  return o;
}

// Without the variable nothing is rendered. The directory has to exist already, since save() does
// not create it and its result is not checked.
void OffersFixture::Grab(QWidget& w, const QString& name) {
  const QString dir = qEnvironmentVariable("LUMARIN_GRAB_DIR");
  if (dir.isEmpty()) return;
  w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
