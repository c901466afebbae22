#pragma once
// A small hotel for the booking logic: two room types, five rooms over both hotels, two tour
// operators (a classic one on commission and an online one that asks for the document kind),
// rates of 2025 and seasons stored in the leap year 2024, the first ending on 29 February.
// The parameters and caches the tests change are put back after each test.

#include "common/Params.h"
#include "common/Pricing.h"
#include "common/Records.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QStringList>

class QDate;
class QWidget;
class TfrmBookingNew;

// The new booking window shown on 1 February 2025, before the early-booking date, with a stay of
// type 1 priced: its free rooms looked up and its price recalled.
void PriceNewStay(TfrmBookingNew& w, const QDate& arrival, int nights);

// Saves a picture of the window as <name>.png in the folder LUMARIN_GRABS names (nothing when
// it is not set), for a person to look at.
void SaveGrab(QWidget& window, const char* name);

class BookingFixture : public DbTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Season rates of rate set 1, type 1, 2025: season n costs 50 + 10 x (n - 1).
  static Money SeasonRate(int n) { return Money::fromInt(50 + 10 * (n - 1)); }
  static Money Eur(const char* text) { return Money::fromString(QString::fromLatin1(text)); }
  QStringList messages() const { return ScriptedDialogs::instance().messages; }
  void clearMessages() { ScriptedDialogs::instance().messages.clear(); }
  // One booking row straight into the table.
  void addBooking(const QString& room, const QDate& arrival, const QDate& departure, int status = 0,
                  const QDate& bookingDate = QDate(2025, 1, 10));
  int bookingCount();
  // Every row of bookings, in the order they were inserted.
  QList<TBooking> bookingRows();

  // One offer in the offers cache.
  void useOffer(const TOffer& offer);

private:
  OneBased<TSeason, MaxSeasons> seasons_;
  int seasonCount_ = 0;
  QDate earlyBooking_;
  Money personReduction_, tax1_, tax2_;
  int digits_ = 0, roundMode_ = 0, hotel1_ = 0, hotel2_ = 0;
  TFoodPrices adult_, child_;
  int offerCount_ = 0;
  TPricingResult pricing_;
  int priceTourOperId_ = 0;
};
