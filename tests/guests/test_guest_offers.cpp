// Price offers to guests: the costing split into periods (against the pricing engine), the
// editor's rules and its save, the operator an offer keeps, the list window.
#include "OffersFixture.h"

#include "bookings/CostingModel.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "guests/GuestOffers.h"
#include "guests/frmGuestsOffers.h"
#include "guests/frmGuestsOffersNewModify.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetLookupCombo.h"
#include "platform/ui/WidgetModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace {

// Covers a price offer from costing to list: nightly charges are grouped into at most three
// periods, the editor shows and saves them, and the list window joins them with the room types. A
// costing reaches the editor either through an opener function that replaces the costing window or
// directly through TakeCosting. Saving is refused until a costing has been opened, except for an
// offer loaded with SetData. Tests set Today, where they need it, and load data before show(),
// then compare widgets, messages and stored rows.
class GuestOffers : public OffersFixture {
protected:
  TGuestOffer stored(int id) {
    TGuestOffer o;
    EXPECT_TRUE(ReadRecordByKey(*db, GuestOfferTable(), id, o));
    // The totals are derived from the columns, so they are computed after the read; an expected
    // record needs the same call before the two are compared.
    ComputeGuestOfferTotals(o);
    return o;
  }
  // The editor's period rows as (days, price) pairs, empty rows left out.
  static QList<QPair<int, Money>> Rows(const TfrmGuestsOffersNewModify& e) {
    // A row counts as soon as it has days or a price, so nights without a price are kept. A blank
    // price field is read as zero.
    QList<QPair<int, Money>> rows;
    for (size_t k = 0; k < e.edDaysN.size(); ++k)
      if (e.edDaysN[k]->value() || e.edRateN[k]->value().value_or(Money()) != Money())
        rows << qMakePair(e.edDaysN[k]->value(), e.edRateN[k]->value().value_or(Money()));
    return rows;
  }
  // One entry per night, with the length of the stay taken from their number. The board total
  // stays at its default, so a test that needs board sets it itself.
  static TGuestOfferCosting Charges(std::initializer_list<int> nightly, int tourOperId = 1) {
    TGuestOfferCosting c;
    for (int n : nightly) c.RoomDayCharges.push_back(Money::fromInt(n));
    c.StayDays = int(c.RoomDayCharges.size());
    c.PriceTourOperId = tourOperId;
    return c;
  }
  // The fixture's offer in room type 1 at round prices.
  static TGuestOffer Sample() {
    // Gives round sums for the tests: 3 x 50 = 150 and 2 x 62.50 = 125 for the stay, 5 x 30 = 150
    // for board, 425 in total.
    TGuestOffer o = SampleGuestOffer();
    o.room_type_id = 1;
    o.room_number = QStringLiteral("101");
    o.period_1_rate = Money::fromInt(50);
    o.food_rate = Money::fromInt(30);
    return o;
  }
};

TEST_F(GuestOffers, CostingInThreePeriodsAgainstTheEngineIsStored) {
  // A room type listed before type 1: the costing must still get type 1 by its key.
  exec(
      QStringLiteral("INSERT INTO room_types (room_type_id, `rank`, room_type_name, short_name, pax) "
                     "VALUES (7, 0, 'ΜΟΝΟΚΛΙΝΟ', 'SGL', 1)"));
  TfrmGuestsOffersNewModify e(*db);
  // Set before show(), so that the editor's starting dates do not depend on the day the test runs.
  e.Today = QDate(2026, 3, 2);
  std::optional<TGuestOfferCostingInput> asked;
  // Runs the real pricing model without its window. SetData must come before FormShow, and the
  // result is read after both. The operator is taken from the program-wide PriceTourOperId.
  e.SetCostingOpener([&](QWidget*, const TGuestOfferCostingInput& in) -> std::optional<TGuestOfferCosting> {
    asked = in;
    TCostingModel costing(*db);
    costing.Today = e.Today;
    costing.SetData(in.Arrival, in.Departure, in.Board, in.RoomTypeId);
    costing.FormShow();
    const TPricingResult& r = costing.calculation().Result;
    return TGuestOfferCosting{r.RoomDayCharges, r.StayDays, r.FoodFinalTotal, PriceTourOperId};
  });
  e.show();
  // Type 7 has rank 0 and so leads the list, which makes a mix-up of list position and key visible
  // when type 1 is chosen.
  EXPECT_EQ(e.dblcbRoomType->keyValue(), 7);  // the first of the list
  EXPECT_FALSE(e.btInsertModify->isEnabled());
  e.edName->setText(QStringLiteral("SMITH JOHN"));
  e.dtpArrival->setDate(QDate(2026, 6, 28));
  e.edDays->setValue(36);
  e.dblcbRoomType->setKeyValue(1);
  e.cbxFood->setCurrentIndex(3);  // FB
  e.edRoomNumber->setText(QStringLiteral("102"));
  e.btCalc->click();
  ASSERT_TRUE(asked);
  // 36 nights from 28 June end on 3 August. Board 3 is the index of FB in the combo box, and the
  // last 1 is the key of the room type.
  EXPECT_EQ(*asked, (TGuestOfferCostingInput{QDate(2026, 6, 28), QDate(2026, 8, 3), 3, 1}));
  // 3 nights of June at 50, the 31 of July at 60, 2 of August at 70; full board for two at 20.
  EXPECT_EQ(Rows(e),
            (QList<QPair<int, Money>>{{3, Money::fromInt(50)}, {31, Money::fromInt(60)}, {2, Money::fromInt(70)}}));
  EXPECT_EQ(e.edFoodDays->value(), 36);
  EXPECT_EQ(e.edFoodRate->value(), Money::fromInt(40));
  // 3 x 50 + 31 x 60 + 2 x 70 = 2,150 for the stay; 36 x 40 = 1,440 for board; together 3,590.
  EXPECT_EQ(e.edAccommPrice->text(), QStringLiteral("2,150.00"));
  EXPECT_EQ(e.edFoodPrice->text(), QStringLiteral("1,440.00"));
  EXPECT_EQ(e.edTotalPrice->text(), QStringLiteral("3,590.00"));
  EXPECT_TRUE(e.edRoomNumber->text().isEmpty());  // a new costing empties the promised room
  Grab(e, QStringLiteral("frmGuestsOffersNewModify"));

  // Dates changed after the costing leave the periods as they are.
  e.edDays->setValue(10);
  ASSERT_TRUE(e.btInsertModifyClick());
  EXPECT_EQ(messages().last(), QStringLiteral("Επιτυχής εισαγωγή!"));
  const int id = count(QStringLiteral("SELECT MAX(guest_offer_id) FROM guests_offers"));
  const TGuestOffer o = stored(id);
  EXPECT_EQ(o.guest_name, QStringLiteral("SMITH JOHN"));
  // The departure follows the shortened stay of 10 days, while the periods and the total below
  // still describe the 36 costed nights.
  EXPECT_EQ(o.departure, QDate(2026, 7, 8));
  EXPECT_EQ(o.touroper_id, 1);
  EXPECT_EQ(o.room_type_id, 1);
  EXPECT_EQ(o.food, QStringLiteral("FB"));
  EXPECT_EQ(o.period_2_days, 31);
  EXPECT_EQ(o.period_3_rate, Money::fromInt(70));
  EXPECT_EQ(o.Total, Money::fromInt(3590));
  // The test touched neither option, so a new offer starts with both included.
  EXPECT_TRUE(o.incl_ac);
  EXPECT_TRUE(o.incl_safe);
}

TEST_F(GuestOffers, NightsGroupIntoAtMostThreePeriods) {
  struct Case {
    const char* what;
    TGuestOfferCosting costing;
    int board;
    TGuestOfferPeriods expected;
  };
  // Builds an expected result from whole euros; the board's day price is passed as Money because
  // it can have cents.
  const auto P = [](std::array<int, 3> d, std::array<int, 3> r, int foodDays = 0, Money foodRate = {}) {
    TGuestOfferPeriods p;
    p.Days = d;
    for (size_t k = 0; k < 3; ++k) p.Rates[k] = Money::fromInt(r[k]);
    p.FoodDays = foodDays;
    p.FoodRate = foodRate;
    return p;
  };
  TGuestOfferCosting board = Charges({50, 50, 50});
  board.FoodFinalTotal = Money::fromInt(100);
  // A period is a run of neighbouring nights at one price, so a price that comes back opens a new
  // period: 50, 60, 60, 50 gives 1, 2 and 1 days. Nights at zero form a run too. For board, 100
  // over 3 days gives 33.33. An empty costing with board chosen has no days to divide by and must
  // give zeros.
  const Case cases[] = {
      {"one price", Charges({50, 50, 50, 50}), 0, P({4, 0, 0}, {50, 0, 0})},
      {"two seasons", Charges({50, 50, 60}), 0, P({2, 1, 0}, {50, 60, 0})},
      {"price and back", Charges({50, 60, 60, 50}), 0, P({1, 2, 1}, {50, 60, 50})},
      {"nights without price", Charges({0, 0, 60}), 0, P({2, 1, 0}, {0, 60, 0})},
      {"nothing priced", TGuestOfferCosting{}, 3, P({0, 0, 0}, {0, 0, 0})},
      // The board's average day price, to the cent.
      {"board average", board, 2, P({3, 0, 0}, {50, 0, 0}, 3, Eur("33.33"))},
  };
  for (const Case& k : cases) {
    const TGuestOfferPeriods p = GuestOfferPeriodsOf(k.costing, k.board);
    EXPECT_FALSE(p.TooMany) << k.what;
    EXPECT_EQ(p.Days, k.expected.Days) << k.what;
    EXPECT_EQ(p.Rates, k.expected.Rates) << k.what;
    EXPECT_EQ(p.FoodDays, k.expected.FoodDays) << k.what;
    EXPECT_EQ(p.FoodRate, k.expected.FoodRate) << k.what;
  }
  // Four runs do not fit into the three period rows of an offer.
  EXPECT_TRUE(GuestOfferPeriodsOf(Charges({50, 60, 70, 80}), 0).TooMany);
}

TEST_F(GuestOffers, FourRunsStopTheCostingButTheSaveStaysAllowed) {
  TfrmGuestsOffersNewModify e(*db);
  e.show();
  e.cbxFood->setCurrentIndex(1);
  // Two prices but four runs: it is the changes of price that count, not the number of different
  // prices.
  e.TakeCosting(Charges({50, 60, 50, 60}));
  EXPECT_EQ(messages(), QStringList({TooManyPeriodsMessage}));
  EXPECT_TRUE(Rows(e).isEmpty());
  // Board was chosen above, so the zero shows that a rejected costing fills in no part of the
  // offer.
  EXPECT_EQ(e.edFoodDays->value(), 0);
  EXPECT_TRUE(e.btInsertModify->isEnabled());
}

TEST_F(GuestOffers, NoSaveBeforeCostingAndACancelledCostingStillAllowsIt) {
  TfrmGuestsOffersNewModify e(*db);
  bool opened = false;
  e.SetCostingOpener([&](QWidget*, const TGuestOfferCostingInput&) -> std::optional<TGuestOfferCosting> {
    opened = true;
    return std::nullopt;  // cancelled
  });
  e.show();
  // Calls the handler directly, which gets past the disabled button and tests the handler's own
  // check.
  EXPECT_FALSE(e.btInsertModifyClick());
  EXPECT_EQ(messages(), QStringList({"Πατήστε πρώτα το κοστολόγιο!"}));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM guests_offers")), 0);
  e.btCalc->click();
  EXPECT_TRUE(opened);
  // Opening the costing is what counts, even when it is cancelled.
  EXPECT_TRUE(e.Costed());
  ASSERT_TRUE(e.btInsertModifyClick());
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM guests_offers")), 1);
}

TEST_F(GuestOffers, StayDatesFollowEachOther) {
  TfrmGuestsOffersNewModify e(*db);
  e.Today = QDate(2026, 5, 10);
  e.show();
  EXPECT_EQ(e.dtpDeparture->date(), QDate(2026, 5, 17));
  EXPECT_EQ(e.edDays->value(), 7);
  // Moving the arrival keeps the 7 days and shifts the departure with it; a change of days below
  // moves the departure, and a change of departure sets the days.
  e.dtpArrival->setDate(QDate(2026, 6, 1));
  EXPECT_EQ(e.dtpDeparture->date(), QDate(2026, 6, 8));
  e.edDays->setValue(3);
  EXPECT_EQ(e.dtpDeparture->date(), QDate(2026, 6, 4));
  e.dtpDeparture->setDate(QDate(2026, 6, 11));
  EXPECT_EQ(e.edDays->value(), 10);
  e.dtpDeparture->setDate(QDate(2026, 5, 20));  // before the arrival: the day after it
  EXPECT_EQ(e.dtpDeparture->date(), QDate(2026, 6, 2));
  EXPECT_EQ(e.edDays->value(), 1);
}

TEST_F(GuestOffers, ChangedOfferKeepsItsOperatorUnlessCostedAgainHere) {
  TGuestOffer o = Sample();
  SaveGuestOffer(*db, o);
  // A costing made elsewhere in the program since: not this offer's.
  PriceTourOperId = 1;
  {
    TfrmGuestsOffersNewModify e(*db);
    e.SetData(stored(o.guest_offer_id));
    e.show();
    EXPECT_EQ(e.btInsertModify->text(), QStringLiteral("Αλλαγή"));
    // An offer being changed can be saved without a new costing.
    EXPECT_TRUE(e.btInsertModify->isEnabled());
    EXPECT_EQ(Rows(e), (QList<QPair<int, Money>>{{3, Money::fromInt(50)}, {2, Eur("62.5")}}));
    EXPECT_EQ(e.edFoodPrice->text(), QStringLiteral("150.00"));
    EXPECT_EQ(e.edDays->value(), 5);
    e.edPhone->setText(QStringLiteral(" 2310000000 "));
    ASSERT_TRUE(e.btInsertModifyClick());
    EXPECT_EQ(messages().last(), QStringLiteral("Επιτυχής διόρθωση!"));
  }
  // Only the phone differs from the sample, stored without its surrounding blanks; the operator
  // and the prices must come through unchanged.
  TGuestOffer expected = Sample();
  expected.guest_offer_id = o.guest_offer_id;
  expected.phone = QStringLiteral("2310000000");
  ComputeGuestOfferTotals(expected);
  EXPECT_EQ(stored(o.guest_offer_id), expected);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM guests_offers")), 1);

  // A costing ended with OK in the editor: its operator, room only.
  TfrmGuestsOffersNewModify e(*db);
  e.SetData(stored(o.guest_offer_id));
  e.show();
  // Room only is chosen before the costing is taken, because the split into periods depends on the
  // board.
  e.cbxFood->setCurrentIndex(0);
  e.TakeCosting(Charges({55, 55, 55, 55, 55}, 1));
  EXPECT_EQ(e.edFoodDays->value(), 0);
  EXPECT_TRUE(e.edFoodPrice->text().isEmpty());
  ASSERT_TRUE(e.btInsertModifyClick());
  const TGuestOffer changed = stored(o.guest_offer_id);
  EXPECT_EQ(changed.touroper_id, 1);
  EXPECT_EQ(changed.food, QString());
  EXPECT_EQ(changed.food_days, 0);
  // Five nights at one price become a single period, and the old second period must be cleared
  // rather than left behind.
  EXPECT_EQ(changed.period_1_days, 5);
  EXPECT_EQ(changed.period_2_days, 0);
}

TEST_F(GuestOffers, ListJoinsRoomTypesPaintsItsCellsAndDeletes) {
  TGuestOffer a = Sample();
  SaveGuestOffer(*db, a);
  TGuestOffer b = Sample();
  b.guest_name = QStringLiteral("ΧΩΡΙΣ ΤΥΠΟ");
  b.room_type_id = 99;  // a room type that is gone
  SaveGuestOffer(*db, b);
  TGuestOffer c = Sample();
  c.guest_name = QStringLiteral("ΜΟΝΟ ΔΩΜΑΤΙΟ");
  c.arrival = QDate(2026, 5, 1);
  c.departure = QDate(2026, 5, 3);
  c.room_number.clear();
  c.food.clear();
  c.food_days = 0;
  c.incl_ac = false;
  c.incl_safe = true;
  // 3 days x 1234.50 = 3703.50, which the list shows rounded to whole euros as 3,704.
  c.period_1_rate = Eur("1234.5");
  c.period_2_days = 0;
  c.period_2_rate = Money();
  SaveGuestOffer(*db, c);

  TfrmGuestsOffers w(*db);
  w.show();
  // Three offers are stored but two are listed: the one with room type 99 finds no match in the
  // join.
  ASSERT_EQ(w.qryGuestsOffers.recordCount(), 2);
  const QAbstractItemModel* m = w.dbgrGuestsOffers->model();
  const auto cell = [m](int row, int column) { return m->index(row, column).data().toString(); };
  EXPECT_EQ(cell(0, 1), QStringLiteral("ΜΟΝΟ ΔΩΜΑΤΙΟ"));  // by arrival
  // Two nights, counted from the dates, although the first period says 3 days.
  EXPECT_EQ(cell(0, 4), QStringLiteral("2"));
  EXPECT_EQ(cell(0, 5), QStringLiteral("DBL"));
  EXPECT_EQ(cell(0, 6), QString());
  EXPECT_EQ(cell(0, 8), QStringLiteral("3,704"));
  EXPECT_EQ(cell(0, 9), QString());
  EXPECT_EQ(cell(0, 11), QStringLiteral("√"));
  EXPECT_EQ(cell(0, 12), QString());
  EXPECT_EQ(cell(1, 9), QStringLiteral("150.00 "));
  EXPECT_EQ(cell(1, 10), QStringLiteral("425.00"));
  Grab(w, QStringLiteral("frmGuestsOffers"));

  // Deleting works on the current row; the title of the question must name this guest.
  w.dbgrGuestsOffers->selectRow(1);
  answer(TMsgButton::No);
  w.mnDeleteClick();
  EXPECT_EQ(ScriptedDialogs::instance().titles.last(), QStringLiteral("Διαγραφή προσφοράς : ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΣ"));
  // Still three in the table, including the offer that the list does not show.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM guests_offers")), 3);
  answer(TMsgButton::Yes);
  w.mnDeleteClick();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM guests_offers WHERE guest_offer_id = %1").arg(a.guest_offer_id)),
            0);
  EXPECT_EQ(w.qryGuestsOffers.recordCount(), 1);
  w.close();
}

TEST_F(GuestOffers, NewOfferFromTheListWindowIsListed) {
  TfrmGuestsOffers w(*db);
  w.show();
  SetModalHandler([&](QDialog& d) {
    d.show();
    auto& e = dynamic_cast<TfrmGuestsOffersNewModify&>(d);
    e.edName->setText(QStringLiteral("NEOS"));
    // Without a costing the button stays disabled and the click below would do nothing.
    e.TakeCosting(Charges({50, 50}));
    e.btInsertModify->click();
    // Hands back the editor's real result, so the list window learns whether the offer was saved.
    return d.result();
  });
  w.mnNewOfferClick();
  ASSERT_EQ(w.qryGuestsOffers.recordCount(), 1);
  EXPECT_EQ(w.qryGuestsOffers.asText("guest_name"), QStringLiteral("NEOS"));
  w.close();
}

}  // namespace
