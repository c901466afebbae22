// The net values of a booking for the tax e-books: the figures as tables, and the window with
// its copy buttons on the offscreen clipboard.
#include "accounting/OpenLogisticsMyData.h"
#include "accounting/frmLogisticsMyData.h"
#include "common/NumberFormat.h"
#include "common/ParamsGeneral.h"
#include "kit/WidgetMoneyEdit.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Takes the amount as text, so a figure like 382.905 never passes through a binary double before
// it is compared.
Money M(const char* s) { return Money::fromString(QString::fromLatin1(s)); }

// VATRooms and the decimal point fixed for a test, put back afterwards.
class Settings {
public:
  // Both globals are saved in the initialiser list, before the body overwrites them; saving later
  // would make the destructor restore the test's own values.
  explicit Settings(int vat) : vat_(VATRooms), numbers_(NumberFormatSettings) {
    VATRooms = vat;
    NumberFormatSettings.DecimalSeparator = u'.';
  }
  ~Settings() {
    VATRooms = vat_;
    NumberFormatSettings = numbers_;
  }

private:
  int vat_;
  TNumberFormatSettings numbers_;
};
}  // namespace

// Net is what is left after rounding twice: the gross goes to cents, VAT = gross × vat / (100 +
// vat) goes to cents, and the difference is the net. Net and VAT therefore add up to the rounded
// gross.
TEST(TaxBooksValues, NetFromGrossIsTheNetOfADocumentLineInCents) {
  struct Case {
    const char* gross;
    int vat;
    const char* net;
  };
  const Case cases[] = {
      {"113", 13, "100"},           {"100", 13, "88.50"},  // VAT 11.5044.. -> 11.50
      {"0.01", 13, "0.01"},                                // VAT 0.00115.. -> 0.00
      {"1000000", 24, "806451.61"},                        // VAT 193548.387.. -> 193548.39
      {"382.905", 13, "338.85"},                           // gross 382.90 (halves to even), VAT 44.0504.. -> 44.05
      {"57.5", 0, "57.5"},          {"0", 13, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gross);
    EXPECT_EQ(NetFromGross(M(c.gross), c.vat), M(c.net));
  }
}

TEST(TaxBooksValues, PricesPerNightAndTotals) {
  struct Case {
    const char* name;
    int days;
    std::array<int, 4> rooms;
    // Price of one room for the whole stay, whereas net below is one room for one night. The two
    // totals cover all rooms and the whole stay.
    std::array<const char*, 4> gross;
    std::array<const char*, 4> net;  // "" = none
    const char *grossTotal, *netTotal;
  };
  // In the 7-night case the order of rounding shows: multiplying the nightly nets back gives 7 ×
  // (3 × 88.50 + 70.80) = 2354.10, and taking VAT off the 2660 sum gives 2353.98. Only netting
  // each room's stay price and then multiplying by the rooms gives 2353.99.
  const Case cases[] = {
      {"one night at 113", 1, {1, 0, 0, 0}, {"113", "0", "0", "0"}, {"100", "", "", ""}, "113", "100"},
      {"one night at 100: VAT 11.50", 1, {1, 0, 0, 0}, {"100", "0", "0", "0"}, {"88.50", "", "", ""}, "100", "88.50"},
      {"three rooms at one price and one at another, 7 nights",
       7,
       {3, 1, 0, 0},
       {"700", "560", "0", "0"},
       // 100 a night: 88.50; 80: VAT 9.2035.. -> 9.20, 70.80; the total is the rooms' lines:
       // 3 × (700 - 80.53) + (560 - 64.42)
       {"88.50", "70.80", "", ""},
       "2660",
       "2353.99"},
      {"a price per night rounded half to even at the fourth decimal",
       3,
       {1, 0, 0, 0},
       {"100", "0", "0", "0"},
       // 33.33 per night, VAT 3.8344.. -> 3.83, 29.50; total 100 -> 88.50
       {"29.50", "", "", ""},
       "100",
       "88.50"},
      {"four lines", 2, {1, 2, 3, 4}, {"226", "113", "0", "11.3"}, {"100", "50", "0", "5"}, "497.2", "440"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<Money, 4> gross;
    for (size_t i = 0; i < 4; ++i) gross[i] = M(c.gross[i]);
    const TTaxBooksNet net = CalcTaxBooksNet(c.days, c.rooms, gross, 13);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i + 1);
      if (*c.net[i]) {
        // ASSERT leaves the test here, so the next line never dereferences an empty optional.
        ASSERT_TRUE(net.netPerNight[i].has_value());
        EXPECT_EQ(*net.netPerNight[i], M(c.net[i]));
      } else {
        EXPECT_FALSE(net.netPerNight[i].has_value());
      }
    }
    EXPECT_EQ(net.grossTotal, M(c.grossTotal));
    EXPECT_EQ(net.netTotal, M(c.netTotal));
    EXPECT_FALSE(net.noNights);
  }
}

TEST(TaxBooksValues, AStayWithoutNightsHasNoPricePerNightButItsTotals) {
  // A negative count must behave like zero. The totals need no division by nights: gross 2 × 113 +
  // 226 = 452, net 2 × 100 + 200 = 400.
  for (int days : {0, -1}) {
    const TTaxBooksNet net = CalcTaxBooksNet(days, {2, 1, 0, 0}, {M("113"), M("226"), {}, {}}, 13);
    EXPECT_TRUE(net.noNights);
    for (const auto& n : net.netPerNight) EXPECT_FALSE(n.has_value());
    EXPECT_EQ(net.grossTotal, M("452"));
    EXPECT_EQ(net.netTotal, M("400"));
  }
}

class MyDataWindow : public ::testing::Test {
protected:
  // The dialogs object is shared by the tests, and one of them counts its messages, so each test
  // starts from a reset one.
  void SetUp() override { ScriptedDialogs::instance().reset(); }
  // Two filled lines and two empty ones, with the same figures as the 7-night case above. The
  // prices don't depend on days, so input(0) keeps the same totals.
  TTaxBooksInput input(int days) {
    TTaxBooksInput in;
    in.Days = days;
    in.BookingData = "Αριθμός κράτησης : 5001\r\nΑρ. Δωματίων : 4";
    in.Boards = {"HB", "BB", "", ""};
    in.RoomCounts = {3, 1, 0, 0};
    in.GrossPrices = {M("700"), M("560"), {}, {}};
    return in;
  }
  // Built with the fixture, before the test body creates its window, and destroyed after that
  // window is gone. The expected texts rely on both the 13% rate and the decimal point.
  const Settings settings{13};
};

TEST_F(MyDataWindow, ShowsTheLinesAndCopiesEachValue) {
  TfrmLogisticsMyData w;
  w.SetData(input(7));
  w.show();
  EXPECT_EQ(w.lbDays->text(), "Ημέρες :   7");
  EXPECT_EQ(w.edBoard[0]->text(), "HB");
  EXPECT_EQ(w.edRooms[0]->text(), "3");
  EXPECT_EQ(w.edBoard[1]->text(), "BB");
  EXPECT_EQ(w.edNetPrice[0]->text(), "88.50");
  EXPECT_EQ(w.edNetPrice[1]->text(), "70.80");
  EXPECT_EQ(w.edRoomsTotal->text(), "4");
  EXPECT_EQ(w.edGrossTotal->text(), "2660.00");
  EXPECT_EQ(w.edNetTotal->text(), "2353.99");
  EXPECT_TRUE(w.lbNote->isHidden());
  // Lines 3 and 4 are empty and greyed.
  for (size_t i : {2, 3}) {
    // The list type is spelled out because the edits and the button are different classes, from
    // which no common element type could be deduced.
    for (QWidget* c :
         std::initializer_list<QWidget*>{w.edBoard[i], w.edRooms[i], w.edGrossPrice[i], w.edNetPrice[i], w.btCopy[i]})
      EXPECT_FALSE(c->isEnabled());
    EXPECT_EQ(w.edGrossPrice[i]->text(), "");
    EXPECT_EQ(w.edNetPrice[i]->text(), "");
  }
  // The input has CRLF line ends; the plain text edit gives them back as a single \n, and the copy
  // button below yields the same form.
  EXPECT_EQ(w.memBookingData->toPlainText(), "Αριθμός κράτησης : 5001\nΑρ. Δωματίων : 4");
  // No assertion depends on the picture, so a failed save does not fail the test.
  w.grab().save(QDir::tempPath() + "/lumarin-mydata.png");

  w.btCopy[1]->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "70.80");
  w.btCopy[0]->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "88.50");
  w.btCopyBookingData->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Αριθμός κράτησης : 5001\nΑρ. Δωματίων : 4");
}

TEST_F(MyDataWindow, AChangedPriceEmptiesItsNetAndTheTotalsUntilCalculated) {
  TfrmLogisticsMyData w;
  w.SetData(input(7));
  w.show();
  w.edGrossPrice[1]->setText("791");
  EXPECT_EQ(w.edNetPrice[1]->text(), "");
  EXPECT_EQ(w.edNetPrice[0]->text(), "88.50");
  EXPECT_EQ(w.edGrossTotal->text(), "");
  EXPECT_EQ(w.edNetTotal->text(), "");
  w.btCalc->click();
  EXPECT_EQ(w.edNetPrice[1]->text(), "100.00");  // 791 / 7 = 113
  EXPECT_EQ(w.edGrossTotal->text(), "2891.00");
  EXPECT_EQ(w.edNetTotal->text(), "2558.41");  // 3 x (700 - 80.53) + (791 - 91.00)

  // A price that is no amount: a message, and the figures stay empty.
  w.edGrossPrice[0]->setText("7x0");
  w.btCalc->click();
  ASSERT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_TRUE(ScriptedDialogs::instance().messages[0].contains("γραμμής 1"));
  EXPECT_EQ(w.edNetTotal->text(), "");
}

TEST_F(MyDataWindow, AStayWithoutNightsShowsTotalsAndANote) {
  TfrmLogisticsMyData w;
  w.SetData(input(0));
  w.show();
  EXPECT_EQ(w.edNetPrice[0]->text(), "");
  EXPECT_EQ(w.edNetPrice[1]->text(), "");
  EXPECT_EQ(w.edGrossTotal->text(), "2660.00");
  EXPECT_FALSE(w.lbNote->isHidden());
  // A floating-point division of 700 by 0 nights would print as "inf"; the note must not carry
  // such a figure.
  EXPECT_FALSE(w.lbNote->text().contains("inf", Qt::CaseInsensitive));
}
