// The costing dialog's logic: the shared lookup with the dialog's own rules, the room type
// handed over by its key, empty results when there are no rates, and the operator whose prices
// the last calculation used.
#include "BookingFixture.h"

#include "bookings/CostingModel.h"

class Costing : public BookingFixture {
protected:
  void SetUp() override {
    BookingFixture::SetUp();
    m = std::make_unique<TCostingModel>(*db);
    m->Today = QDate(2025, 6, 10);
  }
  std::unique_ptr<TCostingModel> m;
};

TEST_F(Costing, QuickPriceOpensOnTodayForHotel1) {
  m->FormShow();
  EXPECT_EQ(m->currentTourOper().touroper_id, 1);
  EXPECT_EQ(m->roomTypeId(), 1);
  EXPECT_EQ(m->stay().arrival(), QDate(2025, 6, 10));
  EXPECT_EQ(m->stay().nights(), 1);
  EXPECT_EQ(m->pax(), 2);
  EXPECT_TRUE(m->ResultsShown());
  EXPECT_EQ(m->GrandTotal(), SeasonRate(2));
  EXPECT_EQ(PriceTourOperId, 1);
  EXPECT_EQ(PricingResult.StayDays, 1);
}

TEST_F(Costing, TwoSeasonsWithBoardByTheRoomTypesKey) {
  // Type 1 is the first row of the list: a position would have picked type 2.
  m->SetData(QDate(2025, 6, 28), QDate(2025, 7, 5), 3, 1);
  m->FormShow();
  EXPECT_EQ(m->roomTypeId(), 1);
  EXPECT_FALSE(m->StayEnabled());
  EXPECT_EQ(m->periodDays(1), 3);
  EXPECT_EQ(m->periodRate(1), SeasonRate(2));
  EXPECT_EQ(m->periodDays(2), 4);
  EXPECT_EQ(m->periodRate(2), SeasonRate(3));
  EXPECT_EQ(m->foodDays(), 7);
  EXPECT_EQ(m->foodRate(), Money::fromInt(40));  // 2 adults x 20 (FB, set 2)
  EXPECT_EQ(m->AccomTotal(), Eur("460"));
  EXPECT_EQ(m->FoodTotal(), Eur("280"));
  EXPECT_EQ(m->GrandTotal(), Eur("740"));

  m->SetData(QDate(2025, 6, 28), QDate(2025, 7, 5), 0, 2);
  m->FormShow();
  EXPECT_EQ(m->roomTypeId(), 2);
  EXPECT_EQ(m->pax(), 3);
}

TEST_F(Costing, NoRatesEmptiesTheResultsAndSaysSo) {
  m->FormShow();
  ASSERT_TRUE(m->ResultsShown());
  clearMessages();
  m->setArrival(QDate(2026, 6, 10));
  m->btRecallDiscountsClick();
  EXPECT_EQ(messages(), QStringList({"Δέν υπάρχουν τιμές!"}));
  EXPECT_FALSE(m->ResultsShown());
  EXPECT_EQ(m->GrandTotal(), Money());
  EXPECT_EQ(m->AccomTotal(), Money());
}

TEST_F(Costing, FourSeasonsAndNightsOutsideThem) {
  m->FormShow();
  clearMessages();
  m->setArrival(QDate(2025, 7, 31));
  m->setNights(65);
  m->btRecallDiscountsClick();
  EXPECT_EQ(messages(),
            QStringList({"Η ημερομηνίες ξεπερνούν τις 3 περιόδους.", "Οι ημέρες διαμονής και χρέωσης διαφέρουν!"}));
  EXPECT_FALSE(m->ResultsShown());
  clearMessages();
  m->setArrival(QDate(2025, 12, 18));
  m->setNights(5);
  m->btRecallDiscountsClick();
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(m->periodDays(1), 5);
  EXPECT_FALSE(m->ResultsShown());
}

TEST_F(Costing, TheOperatorWhosePricesWereUsed) {
  m->FormShow();
  m->cbxTourOperSelect(1);
  EXPECT_EQ(m->GrandTotal(), Money::fromInt(120));  // rate set 2
  EXPECT_EQ(PriceTourOperId, 2);
  m->setArrival(QDate(2026, 6, 10));
  m->btRecallDiscountsClick();  // no rates: nothing priced, the last priced stay stays named
  EXPECT_EQ(PriceTourOperId, 2);
}

TEST_F(Costing, NonRefundableAndTheEarlierPrice) {
  m->SetData(QDate(2025, 6, 28), QDate(2025, 7, 5), 0, 1);
  m->PreUpgradePrice = Money::fromInt(400);
  m->FormShow();
  EXPECT_TRUE(m->StayEnabled());  // an upgrade quote may change the stay
  EXPECT_TRUE(m->DifferenceShown());
  EXPECT_EQ(m->Difference(), Money::fromInt(60));
  m->btNREFClick();
  EXPECT_EQ(m->nrefDiscount(1), 8);
  EXPECT_EQ(m->nrefDiscount(2), 12);
  m->btReCalcClick();
  // 3 x (60 - 8 %) + 4 x (70 - 12 %)
  EXPECT_EQ(m->GrandTotal(), Eur("412"));
  m->txtNREFClearClick();
  EXPECT_EQ(m->nrefDiscount(1), 0);
  EXPECT_EQ(m->GrandTotal(), Eur("460"));
  m->Button1Click();
  EXPECT_EQ(m->PreUpgradePrice, Eur("460"));
  m->FormClose();
  EXPECT_EQ(m->PreUpgradePrice, Money());
}
