// Board prices of the four sets, the board legend and the split of a charge between
// accommodation and board: child prices from the child discount, money typed with the
// workstation's separator and read exactly, ranges, and what OK stores.
#include "data/ParamStore.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "common/NumberFormat.h"
#include "common/ParamsBoard.h"
#include "masterdata/BoardPrices.h"
#include "masterdata/dlgFoodCategories.h"
#include "masterdata/dlgFoodVAT.h"
#include "kit/WidgetMoneyEdit.h"
#include "masterdata/frmFoodPrices.h"
#include "platform/ui/WidgetModal.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include "platform/ui/WidgetScreenFit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

Money M(const char* text) { return Money::fromString(QString::fromLatin1(text)); }

TNumberFormatSettings Separator(QChar decimal, QChar thousands) {
  TNumberFormatSettings fs;
  fs.DecimalSeparator = decimal;
  fs.ThousandSeparator = thousands;
  return fs;
}

// Types text into a field as a user would: the old text selected and replaced key by key.
void Type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &del);
  for (const QChar c : text) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &key);
  }
}

}  // namespace

TEST(BoardPriceLogic, ChildPriceTakesTheDiscountInFixedPoint) {
  struct Case {
    const char* adult;
    int percent;
    const char* child;
    const char* shown;  // cut to whole cents, as the window shows and stores it
  } const cases[] = {
      {"25.00", 50, "12.5000", "12.50"}, {"9.99", 35, "6.4935", "6.49"},    {"24.99", 50, "12.4950", "12.49"},
      {"25.55", 50, "12.7750", "12.77"}, {"0.01", 50, "0.0050", "0.00"},    {"200.00", 100, "0.0000", "0.00"},
      {"0.00", 10, "0.0000", "0.00"},    {"33.33", 10, "29.9970", "29.99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChildPrice(M(c.adult), c.percent), M(c.child)) << c.adult << " at " << c.percent;
    EXPECT_EQ(ChildPriceToCents(M(c.adult), c.percent), M(c.shown)) << c.adult << " at " << c.percent;
  }
}

TEST(BoardPriceLogic, TypedAmountsAreReadExactlyWithTheWorkstationSeparator) {
  const TNumberFormatSettings greek = Separator(u',', u'.');
  const TNumberFormatSettings english = Separator(u'.', u',');
  struct Case {
    const char* text;
    const TNumberFormatSettings* fs;
    std::optional<Money> read;
  } const cases[] = {
      {"12,50", &greek, M("12.50")},      {" 7 ", &greek, M("7")},
      {",5", &greek, M("0.50")},          {"-3,05", &greek, M("-3.05")},
      {"0,10", &greek, M("0.10")},        {"12.50", &english, M("12.50")},
      {"12.50", &greek, std::nullopt},                                       // the other separator: ambiguous, refused
      {"1.234,50", &greek, std::nullopt}, {"12,505", &greek, std::nullopt},  // more decimals than the field has
      {"12,", &greek, M("12")},           {"", &greek, std::nullopt},
      {"-", &greek, std::nullopt},        {"1e3", &english, std::nullopt},
      {"δώδεκα", &greek, std::nullopt},   {"99999999999999999999", &greek, std::nullopt},  // beyond Money
  };
  for (const Case& c : cases) EXPECT_EQ(ParseAmount(QString::fromUtf8(c.text), 2, *c.fs), c.read) << c.text;
  EXPECT_EQ(ParseAmount("0,1234", 4, greek), M("0.1234"));
}

TEST(BoardPriceLogic, ChargeSplitRowsHaveTheirCodes) {
  EXPECT_EQ(ChargeSplitCode(1), "RR");
  EXPECT_EQ(ChargeSplitCode(10), "FB2");
}

class BoardPriceWindows : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    kept_ = NumberFormatSettings;
    NumberFormatSettings = Separator(u',', u'.');
    ForgetReadParams();
    // Prices stored by another workstation: adult = board + set, child = half of it.
    for (int set = 1; set <= FoodSetCount; ++set)
      for (int board = 1; board <= FoodBoardCount; ++board) {
        const QString word = FoodPriceWords()[board - 1];
        SetParam(*db, word + "Adult" + QString::number(set), (board * 10 + set) * 100, {});
        SetParam(*db, word + "Child" + QString::number(set), (board * 10 + set) * 50, {});
      }
    SetParam(*db, "FoodHB1", 0, "Ημιδιατροφή με κρασί");
    SetParam(*db, "FoodFB2", 0, "Πλήρης με ποτά");
    SetParam(*db, "BBChargeSplitAccomm", 80, {});
    SetParam(*db, "FB2ChargeSplitAccomm", 55, {});
    ReadParameters(*db);
    ReadSeries(*db);
  }
  void TearDown() override {
    SetModalHandler({});
    NumberFormatSettings = kept_;
    DbTest::TearDown();
  }
  qint32 stored(const QString& key) {
    qint32 i = 0;
    QString s;
    GetParam(*db, key, i, s);
    return i;
  }
  TNumberFormatSettings kept_;
};

TEST_F(BoardPriceWindows, ShowsTheStoredPricesUnderTheirNames) {
  TfrmFoodPrices w(*db);
  w.show();
  EXPECT_EQ(w.findChild<QLineEdit*>("edBreakfastAdult"), w.AdultEdit(1, 1));
  EXPECT_EQ(w.findChild<QLineEdit*>("edBreakfastAdult3"), w.AdultEdit(1, 4));
  EXPECT_EQ(w.findChild<QLineEdit*>("edFB2Child2"), w.ChildEdit(9, 3));
  EXPECT_EQ(w.findChild<QLineEdit*>("edHalfInclusiveChild1"), w.ChildEdit(4, 2));
  EXPECT_EQ(w.AdultEdit(2, 3)->text(), "23,00");
  EXPECT_EQ(w.ChildEdit(2, 3)->text(), "11,50");  // as stored, not recomputed on showing
  EXPECT_EQ(w.edDiscount->value(), 50);
  EXPECT_EQ(w.edDiscount->minimum(), 10);
  EXPECT_EQ(w.edDiscount->maximum(), 100);
}

TEST_F(BoardPriceWindows, ChildPricesFollowTheDiscountAndEveryAdultPrice) {
  TfrmFoodPrices w(*db);
  w.show();
  w.edDiscount->setValue(60);
  for (int board = 1; board <= FoodBoardCount; ++board)
    for (int set = 1; set <= FoodSetCount; ++set)
      EXPECT_EQ(w.ChildEdit(board, set)->text(),
                FormatAmount("%0.2f", ChildPriceToCents(Money::fromInt(board * 10 + set), 60)))
          << board << "/" << set;

  Type(w.ChildEdit(5, 4), "7,77");  // typed over
  EXPECT_EQ(w.ChildEdit(5, 4)->text(), "7,77");
  Type(w.AdultEdit(1, 1), "9,99");                // one adult price changes: every child price is recomputed
  EXPECT_EQ(w.ChildEdit(1, 1)->text(), "3,99");   // 9.99 - 5.994 = 3.996, cut to cents
  EXPECT_EQ(w.ChildEdit(5, 4)->text(), "21,60");  // 54 at 60 %, the typed-over price replaced
  Type(w.AdultEdit(2, 2), "1");                   // a price being typed that is no amount yet
  Type(w.AdultEdit(2, 2), "1,");
  EXPECT_EQ(w.ChildEdit(2, 2)->text(), "0,40");  // from "1", left as it was while "1," is typed
}

TEST_F(BoardPriceWindows, OkStoresAllPricesInCents) {
  TfrmFoodPrices w(*db);
  w.show();
  w.edDiscount->setValue(35);
  Type(w.AdultEdit(1, 1), "9,99");
  Type(w.AdultEdit(9, 4), "199,95");
  Type(w.AdultEdit(2, 1), "25,55");
  Type(w.ChildEdit(3, 2), "0,05");
  w.btOK->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
  EXPECT_EQ(stored("BreakfastAdult1"), 999);
  EXPECT_EQ(stored("BreakfastChild1"), 649);  // 6.4935 shown and stored as 6.49
  EXPECT_EQ(stored("FB2Adult4"), 19995);
  EXPECT_EQ(stored("FB2Child4"), 12996);       // 199.95 - 69.9825 = 129.9675, cut to 129.96
  EXPECT_EQ(stored("HalfBoardChild1"), 1660);  // 25.55 - 8.9425 = 16.6075, cut to 16.60
  EXPECT_EQ(stored("FullBoardChild2"), 5);
  EXPECT_EQ(stored("AllInclusiveAdult3"), 5300);
  EXPECT_EQ(stored("AllInclusiveChild3"), 3445);  // 53 at 35 %
  EXPECT_EQ(FoodPriceChild[1][1], M("6.49"));     // the program prices with what is stored
  EXPECT_EQ(FoodPriceAdult[9][4], M("199.95"));
}

TEST_F(BoardPriceWindows, AFaultyPriceIsNamedAndNothingIsStored) {
  TfrmFoodPrices w(*db);
  w.show();
  Type(w.AdultEdit(1, 2), "12,00");
  Type(w.AdultEdit(8, 3), "100,5");
  w.btOK->click();
  EXPECT_NE(w.result(), QDialog::Accepted);
  EXPECT_EQ(ScriptedDialogs::instance().messages,
            QStringList({"Το «100,5» που γράφτηκε στο πεδίο «FB1 - Ενήλικας - Σετ τιμών 3» δεν είναι έγκυρο ποσό: "
                         "γράψτε ποσό από 0,00 έως 100,00, με δύο δεκαδικά το πολύ και χωρίς διαχωριστικό χιλιάδων."}));
  EXPECT_EQ(stored("BreakfastAdult2"), 1200);  // unchanged: 12.00 was the stored price too
  EXPECT_EQ(FoodPriceAdult[1][2], M("12"));

  Type(w.AdultEdit(8, 3), "1.2,5");  // two separators
  w.btOK->click();
  EXPECT_TRUE(ScriptedDialogs::instance().messages.last().startsWith(
      "Το «1.2,5» που γράφτηκε στο πεδίο «FB1 - Ενήλικας - Σετ τιμών 3» δεν είναι έγκυρο ποσό"));
  Type(w.AdultEdit(8, 3), "12.5");   // the other separator is read as the decimal one
  Type(w.ChildEdit(9, 1), "200,5");  // FB2 goes to 200, its child price too
  w.btOK->click();
  EXPECT_TRUE(ScriptedDialogs::instance().messages.last().startsWith(
      "Το «200,5» που γράφτηκε στο πεδίο «FB2 - Παιδί - Σετ τιμών 1» δεν είναι έγκυρο ποσό: γράψτε ποσό από 0,00 "
      "έως 200,00"));
  EXPECT_EQ(stored("FB1Adult3"), 8300);
  EXPECT_EQ(FoodPriceAdult[8][3], M("83"));
  EXPECT_NE(w.result(), QDialog::Accepted);
  EXPECT_EQ(w.ChildEdit(9, 1)->text(), "200,5");  // left for the user to mend
}

TEST_F(BoardPriceWindows, TheLegendShowsTheOwnersNamesWhereItIsAsked) {
  TfrmFoodPrices w(*db);
  w.show();
  w.move(100, 50);
  int top = -1;
  int left = -1;
  SetModalHandler([&](QDialog& d) {
    auto& legend = dynamic_cast<TdlgFoodCategories&>(d);
    top = legend.LegendTop;
    left = legend.LegendLeft;
    legend.show();
    EXPECT_EQ(legend.pos(), QPoint(legend.LegendLeft, legend.LegendTop));
    EXPECT_EQ(legend.findChild<QLabel*>("lblF11")->text(), "Ημιδιατροφή με κρασί");
    EXPECT_EQ(legend.lblF41->text(), "Πλήρης με ποτά");
    EXPECT_EQ(legend.windowTitle(), "Κατηγορίες φαγητού");
    legend.hide();
    return int(QDialog::Rejected);
  });
  w.btnFoodDescr->click();
  const QPoint button = w.btnFoodDescr->mapTo(&w, QPoint(0, 0));
  EXPECT_EQ(top, button.y() + w.y() + 30);
  EXPECT_EQ(left, button.x() + w.x() + 150);

  TdlgFoodCategories alone;  // an opener that gives no position: the top left corner, title bar
  alone.show();              // and all (offscreen, the frame the program counts)
  EXPECT_EQ(alone.geometry().marginsAdded(UsualWindowFrame).topLeft(), QPoint(0, 0));
}

TEST_F(BoardPriceWindows, PriceSplitShowsTheBoardShareAndStoresTheAccommodationShares) {
  TdlgFoodVAT d(*db);
  d.show();
  EXPECT_EQ(d.findChild<QSpinBox*>("edPerCentAccom"), d.edPerCentAccom[1]);
  EXPECT_EQ(d.findChild<QSpinBox*>("edPerCentFoodFB2"), d.edPerCentFood[10]);
  EXPECT_EQ(d.edPerCentAccom[2]->value(), 80);
  EXPECT_EQ(d.edPerCentFood[2]->value(), 20);
  EXPECT_EQ(d.edPerCentFood[1]->value(), 100);  // RR stored as 0
  EXPECT_FALSE(d.edPerCentFood[3]->isEnabled());

  d.edPerCentAccom[1]->setValue(100);
  EXPECT_EQ(d.edPerCentFood[1]->value(), 0);
  d.edPerCentAccom[10]->setValue(150);  // the spin edits keep the shares within 0..100
  EXPECT_EQ(d.edPerCentAccom[10]->value(), 100);
  d.edPerCentAccom[4]->setValue(65);
  EXPECT_EQ(d.edPerCentFood[4]->value(), 35);
  d.btOk->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(stored("RRChargeSplitAccomm"), 100);
  EXPECT_EQ(stored("BBChargeSplitAccomm"), 80);
  EXPECT_EQ(stored("FBChargeSplitAccomm"), 65);
  EXPECT_EQ(stored("FB2ChargeSplitAccomm"), 100);
  EXPECT_EQ(ChargeSplitAccomm[4], 65);
}

TEST_F(BoardPriceWindows, ClosingWithoutOkChangesNothing) {
  {
    TdlgFoodVAT d(*db);
    d.show();
    d.edPerCentAccom[2]->setValue(10);
    TfrmFoodPrices w(*db);
    w.show();
    Type(w.AdultEdit(1, 1), "1,00");
  }
  EXPECT_EQ(ChargeSplitAccomm[2], 80);
  EXPECT_EQ(FoodPriceAdult[1][1], M("11"));
  EXPECT_EQ(stored("BBChargeSplitAccomm"), 80);
  EXPECT_EQ(stored("BreakfastAdult1"), 1100);
}
