/*
 * Brings the program-wide parameters and the pricing state to known values for each booking test
 * and fills the tables with a small hotel. SetUp copies the globals into members before it
 * overwrites them and TearDown copies them back, so a global newly set in one needs its line in
 * the other. The database work nests inside DbTest, whose SetUp runs first and whose TearDown runs
 * last. The helpers for rows go straight to the bookings table through db, while useOffer touches
 * only memory.
 */
#include "BookingFixture.h"

#include "bookings/frmBookingNew.h"
#include "data/RecordIO.h"
#include "platform/db/DbQuery.h"

#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

// The result of save() is ignored, so a folder that cannot be written to does not fail a test.
void SaveGrab(QWidget& window, const char* name) {
  const QByteArray dir = qgetenv("LUMARIN_GRABS");
  if (!dir.isEmpty()) window.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

void PriceNewStay(TfrmBookingNew& w, const QDate& arrival, int nights) {
  w.model().Today = QDate(2025, 2, 1);
  w.show();
  w.dtpArrival->setDate(arrival);
  w.edDays->setValue(nights);
  // click() sends its signal before it returns and does nothing on a disabled button.
  w.btGetFreeRooms->click();
  w.btRecallDiscounts->click();
}

void BookingFixture::SetUp() {
  DbTest::SetUp();
  // The scripted dialogs are one shared instance, the same one messages() reads, so they are reset
  // before each test.
  ScriptedDialogs::instance().reset();
  seasons_ = Seasons;
  seasonCount_ = SeasonCount;
  earlyBooking_ = EarlyBooking;
  personReduction_ = PersonReduction;
  tax1_ = OvernightTax1;
  tax2_ = OvernightTax2;
  digits_ = DecimalDigits;
  roundMode_ = RoundMode;
  hotel1_ = Hotel1TourOperId;
  hotel2_ = Hotel2TourOperId;
  adult_ = FoodPriceAdult;
  child_ = FoodPriceChild;
  offerCount_ = OfferCount;
  pricing_ = PricingResult;
  priceTourOperId_ = PriceTourOperId;

  const QDate starts[] = {{2024, 1, 1}, {2024, 3, 1},  {2024, 7, 1},  {2024, 8, 1},
                          {2024, 9, 1}, {2024, 10, 1}, {2024, 11, 1}, {2024, 12, 1}};
  const QDate ends[] = {{2024, 2, 29}, {2024, 6, 30},  {2024, 7, 31},  {2024, 8, 31},
                        {2024, 9, 30}, {2024, 10, 31}, {2024, 11, 30}, {2024, 12, 20}};
  // Also empties any entries after the eighth, which the loop does not reach.
  Seasons.fill(TSeason{});
  // Seasons counts from 1 and the arrays from 0: season 3 takes starts[2] and ends[2], 1 to 31
  // July. The seasons follow each other without a gap up to 20 December; the days after it belong
  // to none of the eight.
  for (int s = 1; s <= 8; ++s) Seasons[s] = {starts[s - 1], ends[s - 1]};
  SeasonCount = 8;
  EarlyBooking = QDate(2025, 3, 31);
  PersonReduction = Money::fromInt(10);
  OvernightTax1 = Eur("1.50");
  OvernightTax2 = Eur("0.50");
  DecimalDigits = 2;
  RoundMode = 0;
  Hotel1TourOperId = 1;
  Hotel2TourOperId = 2;
  FoodPriceAdult[3][2] = Money::fromInt(20);  // FB in board price set 2
  FoodPriceChild[3][2] = Money::fromInt(10);
  OfferCount = 0;
  PricingResult = TPricingResult();
  PriceTourOperId = 0;

  // exec splits the text at its semicolons, so no value in it may contain one. The rows agree with
  // each other and with the globals above: num_of_rooms matches the rooms listed for each type,
  // and food_set_prices 2 is the set priced in FoodPriceAdult[3][2].
  exec(QStringLiteral(
      "INSERT INTO room_types (room_type_id, `rank`, room_type_name, short_name, pax, num_of_rooms) VALUES "
      "(1, 1, 'ΔΙΚΛΙΝΟ', 'DBL', 2, 3), (2, 2, 'ΣΤΟΥΝΤΙΟ', 'STU', 3, 2);"
      "INSERT INTO rooms (room_number, room_type_id, hotel_id, available) VALUES "
      "('101', 1, 1, 1), ('102', 1, 1, 1), ('103', 1, 2, 1), ('201', 2, 1, 1), ('202', 2, 1, 1);"
      "INSERT INTO touroper (touroper_id, enabled, display_name, display_order, name, commission, "
      "voucher_type, air_cond, food_set_prices, disc_on_food, rates_set_id, saizon_2_ebk, saizon_3_ebk, "
      "saizon_2_nrf, saizon_3_nrf, saizon_3_opq) VALUES "
      "(1, 1, 'ALPHA', 0, 'ALPHA TRAVEL', 10, 0, 1, 2, 1, 1, 10, -5, 8, 12, 5);"
      "INSERT INTO touroper (touroper_id, enabled, display_name, display_order, name, commission, "
      "commission_detached, voucher_type, online_touroper, food_set_prices, rates_set_id, saizon_2_nrf, "
      "saizon_3_nrf) VALUES (2, 1, 'WEBBEDS', 1, 'WEB BEDS', 15, 1, 2, 1, 2, 2, 20, 20);"
      "INSERT INTO rates (year, room_type_id, rates_set_id, rates_set_name, saizon_1, saizon_2, saizon_3, "
      "saizon_4, saizon_5, saizon_6, saizon_7, saizon_8, saizon_9) VALUES "
      "(2025, 1, 1, 'ΒΑΣΙΚΟΣ', 50, 60, 70, 80, 90, 100, 110, 120, 130),"
      "(2025, 2, 1, 'ΒΑΣΙΚΟΣ', 0, 0, 0, 0, 0, 0, 0, 0, 0),"
      "(2025, 1, 2, 'ONLINE', 100, 120, 140, 160, 180, 200, 220, 240, 260);"));
}

// GoogleTest also runs this after a failed ASSERT, so a test that stops halfway does not pass its
// parameters on to the next.
void BookingFixture::TearDown() {
  Seasons = seasons_;
  SeasonCount = seasonCount_;
  EarlyBooking = earlyBooking_;
  PersonReduction = personReduction_;
  OvernightTax1 = tax1_;
  OvernightTax2 = tax2_;
  DecimalDigits = digits_;
  RoundMode = roundMode_;
  Hotel1TourOperId = hotel1_;
  Hotel2TourOperId = hotel2_;
  FoodPriceAdult = adult_;
  FoodPriceChild = child_;
  OfferCount = offerCount_;
  PricingResult = pricing_;
  PriceTourOperId = priceTourOperId_;
  DbTest::TearDown();
}

// Nothing is checked here, so a test can store overlapping stays. Columns not named take the
// table's defaults.
void BookingFixture::addBooking(const QString& room, const QDate& arrival, const QDate& departure, int status,
                                const QDate& bookingDate) {
  DbQuery q(*db, QStringLiteral("INSERT INTO bookings (booking_status, room_number, arrival, departure, "
                                "booking_date) VALUES (:s, :r, :a, :d, :b)"));
  q.setInt("s", status);
  q.setText("r", room);
  q.setDate("a", arrival);
  q.setDate("d", departure);
  q.setDate("b", bookingDate);
  q.execute();
}

int BookingFixture::bookingCount() {
  DbQuery q(*db, QStringLiteral("SELECT COUNT(*) AS n FROM bookings"));
  q.open();
  return int(q.asInt("n"));
}

// The offer goes into the first slot, so a second call replaces it instead of adding another.
void BookingFixture::useOffer(const TOffer& offer) {
  OfferCache[0] = offer;
  OfferCount = 1;
}

QList<TBooking> BookingFixture::bookingRows() {
  DbQuery q(*db, "SELECT * FROM bookings ORDER BY booking_id");
  q.open();
  QList<TBooking> rows;
  for (q.first(); !q.eof(); q.next()) {
    // A new TBooking for each row, so no field carries over from the row before. An empty table
    // gives an empty list.
    TBooking b;
    ReadBooking(q, b);
    rows << b;
  }
  return rows;
}
