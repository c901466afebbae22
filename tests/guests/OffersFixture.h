#pragma once
// A small hotel for the offers: two room types, rooms in hotel 1, a classic operator (hotel 1's)
// and an online one, three seasons of 2026 with rates 50, 60 and 70 a night for type 1, and full
// board at 20 a person. The parameters, caches and pricing results a test changes are put back
// afterwards (number formats are set to "1,234.56"), and no modal handler is left behind.

#include "common/NumberFormat.h"
#include "common/Params.h"
#include "common/Pricing.h"
#include "common/Records.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QStringList>

class OffersFixture : public DbTest {
protected:
  void SetUp() override;
  void TearDown() override;

  static Money Eur(const char* text) { return Money::fromString(QString::fromLatin1(text)); }
  QStringList& messages() { return ScriptedDialogs::instance().messages; }
  void answer(TMsgButton b) { ScriptedDialogs::instance().answers.enqueue(b); }
  int count(const QString& sql);
  // One offer row straight into the table; returns its offer_id.
  int addOffer(const TOffer& offer);
  TOffer offer(int offerId);
  // A discount of every night of the stays of 2026, for the classic operators.
  static TOffer SampleOffer(const QString& name, const char* discount);
  // A guest offer of five nights in two periods with half board and a promised room.
  static TGuestOffer SampleGuestOffer();

  // Saves a grab of the window as <name>.png into LUMARIN_GRAB_DIR, when that is set.
  static void Grab(class QWidget& w, const QString& name);

private:
  OneBased<TSeason, MaxSeasons> seasons_;
  int seasonCount_ = 0, digits_ = 0, roundMode_ = 0, hotel1_ = 0, hotel2_ = 0, offerCount_ = 0;
  int priceTourOperId_ = 0;
  QDate earlyBooking_;
  Money personReduction_;
  TFoodPrices adult_, child_;
  TPricingResult pricing_;
  TNumberFormatSettings formats_;
  QString user_;
};
