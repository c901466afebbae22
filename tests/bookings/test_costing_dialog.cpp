// The costing dialog driven as the front desk uses it: the quick price from the menu, a stay
// over two seasons with board, the operator of hotel 2, a typed price, the earlier price of an
// upgrade, a stay without rates, and the opener that guest offers use, which takes the room
// type by its key and hands back the priced nights.
#include "BookingFixture.h"

#include "bookings/OpenBookingPrice.h"
#include "bookings/frmBookingPrice.h"
#include "common/NumberFormat.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetLookupCombo.h"
#include "platform/ui/WidgetModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {
QString Amount(const char* text) {
  return FormatFloat(QStringLiteral("#,##0.00"), Money::fromString(QString::fromLatin1(text)));
}
}  // namespace

class CostingDialog : public BookingFixture {
protected:
  void SetUp() override {
    BookingFixture::SetUp();
    w = std::make_unique<TfrmBookingPrice>(*db);
    w->Model().Today = QDate(2025, 6, 10);
  }
  void TearDown() override {
    w.reset();
    SetModalHandler({});
    BookingFixture::TearDown();
  }
  // The user picks an entry of a list (the list's activation, as a click gives it).
  static void choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  std::unique_ptr<TfrmBookingPrice> w;
};

TEST_F(CostingDialog, QuickPriceThenAStayOverTwoSeasonsWithBoard) {
  w->show();
  EXPECT_EQ(w->cbxtourOper->count(), 2);
  EXPECT_EQ(w->cbxtourOper->itemText(0), "ALPHA");
  EXPECT_EQ(w->cbxtourOper->itemText(1), "WEBBEDS");
  EXPECT_EQ(w->dtpArrival->date(), QDate(2025, 6, 10));
  EXPECT_EQ(w->edDays->value(), 1);
  EXPECT_EQ(w->dtpDeparture->date(), QDate(2025, 6, 11));
  EXPECT_EQ(w->dblcbRoomType->currentText(), "ΔΙΚΛΙΝΟ");
  EXPECT_EQ(w->edPax->value(), 2);
  EXPECT_EQ(w->edGrandTotal->text(), Amount("60"));
  EXPECT_FALSE(w->edFoodRate->isEnabled());
  // "Ανάλυση" shows the breakdown of the last pricing.
  bool breakdown = false;
  SetModalHandler([&](QDialog& d) -> int {
    breakdown = d.objectName() == "frmBookingDiscountsView";
    return int(QDialog::Rejected);
  });
  w->btDiscountsDetails->click();
  EXPECT_TRUE(breakdown);
  SetModalHandler({});
  EXPECT_TRUE(w->btSOfferShow->isEnabled());  // the tour-operator offers
  EXPECT_EQ(PriceTourOperId, 1);

  // Dates and nights follow each other and price nothing by themselves.
  w->dtpArrival->setDate(QDate(2025, 6, 28));
  EXPECT_EQ(w->dtpDeparture->date(), QDate(2025, 6, 29));
  w->edDays->setValue(7);
  EXPECT_EQ(w->dtpDeparture->date(), QDate(2025, 7, 5));
  w->dtpDeparture->setDate(QDate(2025, 6, 20));  // before the arrival: one night
  EXPECT_EQ(w->edDays->value(), 1);
  EXPECT_EQ(w->dtpDeparture->date(), QDate(2025, 6, 29));
  w->dtpDeparture->setDate(QDate(2025, 7, 5));
  EXPECT_EQ(w->edDays->value(), 7);
  EXPECT_EQ(w->edGrandTotal->text(), Amount("60"));

  choose(w->cbxFood, 3);  // FB: a full recall
  EXPECT_TRUE(w->edFoodRate->isEnabled());
  EXPECT_EQ(w->edDays1->value(), 3);
  EXPECT_EQ(w->edRate1->value(), Money::fromInt(60));
  EXPECT_EQ(w->edDays2->value(), 4);
  EXPECT_EQ(w->edRate2->value(), Money::fromInt(70));
  EXPECT_EQ(w->edDays3->text(), "");  // an unused row is empty, not 0
  EXPECT_EQ(w->edRate3->text(), "");
  EXPECT_EQ(w->edFoodDays->text(), "7");
  EXPECT_EQ(w->edFoodRate->value(), Money::fromInt(40));
  EXPECT_EQ(w->edAccomTotal->text(), Amount("460"));
  EXPECT_EQ(w->edFoodTotal->text(), Amount("280"));
  EXPECT_EQ(w->edGrandTotal->text(), Amount("740"));
  EXPECT_EQ(w->CalcEdit1->value(), Money::fromInt(740));
  EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
  SaveGrab(*w, "costing");

  // A typed price and the non-refundable discounts of the seasons, then "X".
  w->edRate2->setText("65");
  w->btReCalc->click();
  EXPECT_EQ(w->edAccomTotal->text(), Amount("440"));
  w->btNREF->click();
  EXPECT_EQ(w->edDiscNREF1->value(), 8);
  EXPECT_EQ(w->edDiscNREF2->value(), 12);
  EXPECT_EQ(w->edDiscNREF3->text(), "");
  w->cbNREF->setChecked(true);
  w->btReCalc->click();
  // 3 x (60 - 8 %) + 4 x (65 - 12 %) = 165.60 + 228.80; board 3 x (40 - 8 %) + 4 x (40 - 12 %)
  EXPECT_EQ(w->edAccomTotal->text(), Amount("394.40"));
  EXPECT_EQ(w->edFoodTotal->text(), Amount("251.20"));
  w->txtNREFClear->click();
  EXPECT_FALSE(w->cbNREF->isChecked());
  EXPECT_EQ(w->edDiscNREF1->text(), "");
  EXPECT_EQ(w->edGrandTotal->text(), Amount("720"));

  // A text that is no amount: said, and nothing priced anew.
  w->edRate1->setText("6Ο");
  w->btReCalc->click();
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith("Το «6Ο» που γράφτηκε στο πεδίο «Τιμή 1» δεν είναι έγκυρο ποσό"))
      << messages()[0].toStdString();
  EXPECT_EQ(w->edGrandTotal->text(), Amount("720"));
}

TEST_F(CostingDialog, NoRatesEmptiesTheResultsAndSaysSoOnce) {
  w->show();
  ASSERT_EQ(w->edGrandTotal->text(), Amount("60"));
  clearMessages();
  w->dtpArrival->setDate(QDate(2026, 6, 10));  // no rates of 2026
  w->btRecallDiscounts->click();
  EXPECT_EQ(messages(), QStringList({"Δέν υπάρχουν τιμές!"}));
  EXPECT_EQ(w->edAccomTotal->text(), "");
  EXPECT_EQ(w->edGrandTotal->text(), "");
  EXPECT_EQ(w->CalcEdit1->text(), "");

  // Opened straight on such a stay: one message for the whole showing.
  w->close();
  clearMessages();
  w->SetData(QDate(2026, 6, 10), QDate(2026, 6, 12), 3, 1);
  w->show();
  EXPECT_EQ(messages(), QStringList({"Δέν υπάρχουν τιμές!"}));
  EXPECT_EQ(w->edGrandTotal->text(), "");
}

TEST_F(CostingDialog, HotelTwosPricesAndTheEarlierPriceOfAnUpgrade) {
  w->SetData(QDate(2025, 6, 28), QDate(2025, 7, 5), 0, 1);
  w->SetPreUpgradePrice(Money::fromInt(400));
  w->show();
  EXPECT_TRUE(w->dtpArrival->isEnabled());  // an upgrade quote may change the stay
  EXPECT_EQ(w->edPreUpgradePrice->value(), Money::fromInt(400));
  EXPECT_EQ(w->edDifference->text(), Amount("60"));

  choose(w->cbxtourOper, 1);
  EXPECT_EQ(w->edGrandTotal->text(), Amount("920"));  // 3 x 120 + 4 x 140
  EXPECT_EQ(w->edDifference->text(), Amount("520"));
  EXPECT_EQ(PriceTourOperId, 2);

  w->edPreUpgradePrice->setText("1500");  // above what a night costs: an earlier stay's total
  emit w->edPreUpgradePrice->textEdited("1500");
  EXPECT_EQ(w->edDifference->text(), "");
  w->btReCalc->click();
  EXPECT_EQ(w->edDifference->text(), Amount("-580"));
  w->Button1->click();
  EXPECT_EQ(w->edPreUpgradePrice->value(), Money::fromInt(920));

  w->close();
  EXPECT_EQ(w->Model().PreUpgradePrice, Money());
  EXPECT_EQ(w->edPreUpgradePrice->text(), "");
  EXPECT_EQ(w->edDifference->text(), "");
}

// What a guest offer does: hand the stay, the board and the room type's key, press OK, take the
// nights back.
TEST_F(CostingDialog, TheOpenerTakesTheRoomTypeByItsKeyAndHandsBackThePricedNights) {
  // Two types listed before the others: type 1 is now third, and a place in the list taken
  // for its key (from 0 or from 1) names another type.
  exec(
      "INSERT INTO room_types (room_type_id, `rank`, room_type_name, short_name, pax, num_of_rooms) "
      "VALUES (-2, 0, 'ΜΟΝΟΚΛΙΝΟ', 'SGL', 1, 1), (-1, 0, 'ΤΡΙΚΛΙΝΟ', 'TRP', 3, 1)");
  bool fixed = false;
  QString type;
  SetModalHandler([&](QDialog& d) {
    auto& dialog = static_cast<TfrmBookingPrice&>(d);
    dialog.Model().Today = QDate(2025, 6, 10);
    dialog.show();
    fixed = !dialog.dtpArrival->isEnabled() && !dialog.dblcbRoomType->isEnabled() && !dialog.cbxFood->isEnabled();
    type = dialog.dblcbRoomType->currentText();
    dialog.btOK->click();
    return dialog.result();
  });
  TBookingPriceRequest r;
  r.Arrival = QDate(2025, 6, 28);
  r.Departure = QDate(2025, 7, 5);
  r.Board = 3;
  r.RoomTypeId = 1;
  const TBookingPriceResult got = OpenBookingPrice(*db, nullptr, r);
  EXPECT_TRUE(fixed);
  EXPECT_EQ(type, "ΔΙΚΛΙΝΟ");
  EXPECT_TRUE(got.Accepted);
  EXPECT_EQ(got.RoomTypeId, 1);
  EXPECT_EQ(got.Board, 3);
  EXPECT_EQ(got.TourOperId, 1);
  EXPECT_EQ(got.StayDays, 7);
  EXPECT_EQ(got.Runs, QList<TPricedRun>({{3, Money::fromInt(60)}, {4, Money::fromInt(70)}}));
  EXPECT_EQ(got.FoodTotal, Money::fromInt(280));
  EXPECT_EQ(got.GrandTotal, Money::fromInt(740));

  // Closed without OK; and a stay the dialog could not price comes back unpriced.
  SetModalHandler([](QDialog& d) {
    static_cast<TfrmBookingPrice&>(d).Model().Today = QDate(2025, 6, 10);
    d.show();
    d.reject();
    return d.result();
  });
  r.Arrival = QDate(2026, 6, 28);
  r.Departure = QDate(2026, 7, 5);
  const TBookingPriceResult none = OpenBookingPrice(*db, nullptr, r);
  EXPECT_FALSE(none.Accepted);
  EXPECT_EQ(none.StayDays, 0);
  EXPECT_TRUE(none.Runs.isEmpty());
  EXPECT_EQ(none.GrandTotal, Money());
}

TEST(PricedRuns, NightsOfOneChargeInARow) {
  const Money a = Money::fromInt(60), b = Money::fromInt(70);
  const struct {
    std::vector<Money> charges;
    QList<TPricedRun> runs;
  } cases[] = {
      {{}, {}},
      {{a, a, a}, {{3, a}}},
      {{a, a, b, b, b}, {{2, a}, {3, b}}},
      {{a, b, a}, {{1, a}, {1, b}, {1, a}}},  // back to an earlier price: a run of its own
      {{a, Money(), Money()}, {{1, a}, {2, Money()}}},
  };
  for (const auto& c : cases) EXPECT_EQ(PricedRuns(c.charges), c.runs);
}
