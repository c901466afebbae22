// The rates editor: the prices of a set, room type and year are shown and stored exactly, a
// second save updates the row it inserted, and a wrong price stores nothing.
#include "RatesFixture.h"
#include "common/MoneyInput.h"
#include "common/NumberFormat.h"
#include "common/ParamsBoard.h"
#include "masterdata/Rates.h"
#include "masterdata/frmRates.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetMoneyEdit.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "platform/core/Clock.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>

// A refused text yields no value at all; it is not rounded or cut to the nearest allowed price.
TEST(RatePriceInput, ReadsTypedTextExactlyWithinItsRange) {
  struct Case {
    const char* text;
    const char* expected;  // nullptr: refused
  };
  // Point and comma both serve as the decimal sign, blanks around the number are dropped, and an
  // empty text means zero. Both ends of the range are allowed, so 500.00 passes and 500.01 does
  // not. A third decimal or a second separator is refused, which also rules out grouped thousands
  // such as 1.234,50.
  const Case cases[] = {
      {"85.50", "85.5000"}, {"85,5", "85.5000"},    {" 85 ", "85.0000"},
      {"85.", "85.0000"},   {"", "0.0000"},         {"0", "0.0000"},
      {"500", "500.0000"},  {"500.00", "500.0000"}, {"500.01", nullptr},
      {"-1", nullptr},      {"85.555", nullptr},    {"1.234,50", nullptr},
      {"12a", nullptr},     {",", nullptr},         {"99999999999999999999", nullptr},
  };
  for (const Case& c : cases) {
    // The value is compared as text with four decimals, so an inexact reading would show. A text
    // that is wrongly refused appears as "refused" in the failure.
    const auto v = ParseMoneyInRange(QString::fromUtf8(c.text), RatePriceDecimals, MinRatePrice, MaxRatePrice);
    if (c.expected) EXPECT_EQ(v ? v->toString() : QStringLiteral("refused"), QString::fromLatin1(c.expected)) << c.text;
    else EXPECT_FALSE(v) << c.text;
  }
}

class RatesEditor : public RatesFixture {
protected:
  // The stored prices are chosen to be awkward: 90.1234 has more decimals than a box shows, and
  // season 5 has a price although three seasons are defined. The second room type has no row, so
  // the tests can also meet an insert.
  void SetUp() override {
    RatesFixture::SetUp();
    NumberFormatSettings.DecimalSeparator = u'.';
    exec(
        "INSERT INTO room_types (room_type_id, room_type_name, short_name, `rank`) VALUES "
        "(1, 'Δίκλινο', 'DBL', 1), (2, 'Τρίκλινο', 'TRP', 2)");
    exec(QStringLiteral("INSERT INTO rates (year, room_type_id, rates_set_id, rates_set_name, saizon_1, "
                        "saizon_2, saizon_3, saizon_5) VALUES (%1, 1, 1, 'ΚΑΛΟΚΑΙΡΙ', 85.5, 90.1234, "
                        "100, 123.4567)")
             .arg(year));
    setSeasons(3);
  }
  void setSeasons(int count) {
    // Season n runs from day n + 1 of month n to day n + 2 of the next month, so season 1 is 02/01
    // - 03/02. No two seasons share a date, and a label that took its neighbour's dates would
    // show. The places after count are cleared, so nothing remains from an earlier test.
    for (int n = 1; n <= 9; ++n)
      Seasons[n] = n <= count ? TSeason{QDate(year, n, n + 1), QDate(year, n + 1, n + 2)} : TSeason{};
    SeasonCount = count;
  }
  // Prices are written with all four decimals, which makes a rounding on the way through the
  // window visible. Ordering by rates_id puts an inserted row after the one from SetUp.
  QStringList rows() {
    DbQuery q(*db, "SELECT * FROM rates ORDER BY rates_id");
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) {
      QString line = QStringLiteral("%1/%2/%3 %4:")
                         .arg(q.asInt("rates_set_id"))
                         .arg(q.asInt("room_type_id"))
                         .arg(q.asInt("year"))
                         .arg(q.asText("rates_set_name"));
      for (int n = 1; n <= 9; ++n) line += u' ' + q.asMoney(QStringLiteral("saizon_%1").arg(n)).toString();
      out << line;
    }
    return out;
  }
  QStringList& messages() { return ScriptedDialogs::instance().messages; }

  const int year = Today().year();
};

TEST_F(RatesEditor, ShowsTheStoredRowAndOnlyTheDefinedSeasons) {
  TfrmRates w(*db);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Τιμές ημέρας δωματίων");
  EXPECT_EQ(w.dblcbRatesSetName->currentText(), "ΚΑΛΟΚΑΙΡΙ");
  EXPECT_EQ(w.dblcbRoomType->currentText(), "Δίκλινο");
  EXPECT_EQ(w.edYear->value(), year);
  EXPECT_EQ(w.btUpdate->text(), "Διόρθωση Τιμών");
  // The boxes have names counted from 1 but stand in the list from 0, so edSaizon1 is edSaizon[0]
  // and the next line looks at season 2.
  EXPECT_EQ(w.findChild<TMoneyEdit*>("edSaizon1")->text(), "85.50");
  EXPECT_EQ(w.edSaizon[1]->text(), "90.12");
  EXPECT_EQ(w.lbSaizon[0]->text(), QStringLiteral("02/01 - 03/02"));
  EXPECT_EQ(w.lbSaizon[2]->text(), QStringLiteral("04/03 - 05/04"));
  // Season 5 has a stored price and still stays hidden, because the number of defined seasons
  // decides and not the row.
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(!w.edSaizon[n - 1]->isHidden(), n <= 3) << n;
  EXPECT_EQ(w.lbSaizon[3]->text(), "");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(RatesEditor, SeasonEightShowsItsOwnDates) {
  setSeasons(9);
  TfrmRates w(*db);
  w.show();
  // By the rule of setSeasons, season 8 starts on day 9 of month 8 and ends on day 10 of month 9.
  EXPECT_EQ(w.findChild<QLabel*>("lbSaizon8")->text(), QStringLiteral("09/08 - 10/09"));
  EXPECT_FALSE(w.edSaizon[8]->isHidden());
}

TEST_F(RatesEditor, InsertsOnceThenUpdatesTheSameRow) {
  TfrmRates w(*db);
  w.show();
  // The change of room type makes the window look for a row. Finding none, it empties the boxes
  // and offers an insert in place of a correction.
  w.dblcbRoomType->setCurrentIndex(1);  // Τρίκλινο: no row yet
  EXPECT_EQ(w.btUpdate->text(), "Εισαγωγή Τιμών");
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(w.edSaizon[n - 1]->value(), Money()) << n;
  // Typed with a comma although the format is set to a point; both are read, and the price is
  // stored as 70.2500.
  w.edSaizon[0]->setText("70,25");
  w.edSaizon[2]->setText("500");
  w.btUpdate->click();
  EXPECT_EQ(messages(), QStringList{"Έγινε εισαγωγή τιμών"});
  // The window has to know that its row now exists. If it still offered an insert, the second
  // click would add another row for the same set, room type and year.
  EXPECT_EQ(w.btUpdate->text(), "Διόρθωση Τιμών");
  w.edSaizon[1]->setText("60");
  w.btUpdate->click();
  EXPECT_EQ(messages(), QStringList({"Έγινε εισαγωγή τιμών", "Οι τιμές ανανεώθηκαν"}));
  const QStringList r = rows();
  // Two rows after two clicks: the one from SetUp and the new one. This also guards the reading of
  // r[1] below.
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r[1], QStringLiteral("1/2/%1 ΚΑΛΟΚΑΙΡΙ: 70.2500 60.0000 500.0000 0.0000 0.0000 0.0000 0.0000 "
                                 "0.0000 0.0000")
                      .arg(year));
}

TEST_F(RatesEditor, UpdateKeepsWhatTheUserDidNotTouchToTheLastDecimal) {
  TfrmRates w(*db);
  w.show();
  // Just one box is touched. Writing back the shown text of the others would turn 90.1234 into
  // 90.12.
  w.edSaizon[0]->setText("85.60");
  w.btUpdate->click();
  EXPECT_EQ(messages(), QStringList{"Οι τιμές ανανεώθηκαν"});
  // 90.1234 showed as 90.12 and the hidden season 5 held 123.4567: both stay as stored.
  EXPECT_EQ(rows(), QStringList{QStringLiteral("1/1/%1 ΚΑΛΟΚΑΙΡΙ: 85.6000 90.1234 100.0000 0.0000 123.4567 "
                                               "0.0000 0.0000 0.0000 0.0000")
                                    .arg(year)});
}

TEST_F(RatesEditor, AWrongPriceStoresNothing) {
  const QStringList before = rows();
  TfrmRates w(*db);
  w.show();
  // One text for each kind of refusal: above the range, below it, too many decimals, and two
  // separators.
  for (const char* typed : {"500.01", "-5", "85.555", "8,5,0"}) {
    messages().clear();
    // Season 1 gets a correct new price beside the wrong one in season 3. It must not be stored
    // either, so all boxes have to be read before anything is written.
    w.edSaizon[0]->setText("99");
    w.edSaizon[2]->setText(QString::fromLatin1(typed));
    w.btUpdate->click();
    ASSERT_EQ(messages().size(), 1) << typed;
    // The message repeats the text exactly as typed and names the field, so the user can find the
    // wrong box among the nine.
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("«%1» που γράφτηκε στο πεδίο «Τιμή περιόδου 3»").arg(typed)))
        << messages()[0].toStdString();
    EXPECT_EQ(rows(), before) << typed;
  }
}

TEST_F(RatesEditor, ChangingTheYearReloadsTheSameSetAndRoomType) {
  exec(QStringLiteral("INSERT INTO rates (year, room_type_id, rates_set_id, rates_set_name, saizon_1) "
                      "VALUES (%1, 1, 1, 'ΚΑΛΟΚΑΙΡΙ', 77)")
           .arg(year + 1));
  TfrmRates w(*db);
  w.show();
  // The reload comes from the change of the year alone, with no button pressed.
  w.edYear->setValue(year + 1);
  EXPECT_EQ(w.edSaizon[0]->text(), "77.00");
  w.edYear->setValue(year + 2);
  // Neither the set nor the room type has a row for this year, so the window turns to an insert
  // with zero prices, while the chosen room type stays.
  EXPECT_EQ(w.btUpdate->text(), "Εισαγωγή Τιμών");
  EXPECT_EQ(w.edSaizon[0]->text(), "0.00");
  EXPECT_EQ(w.dblcbRoomType->currentText(), "Δίκλινο");
}

TEST_F(RatesEditor, WithoutAnySetNothingIsReadOrStored) {
  // The list of sets comes from the rates themselves, so deleting the rows leaves the window
  // without a set to choose.
  exec("DELETE FROM rates");
  TfrmRates w(*db);
  w.show();
  EXPECT_EQ(w.btUpdate->text(), "Εισαγωγή Τιμών");
  // With no set there is no key to store under. The click must say so and leave the table empty,
  // not insert a row with a made-up number.
  w.btUpdate->click();
  EXPECT_EQ(messages(), QStringList{NoRateSetOrRoomTypeMessage()});
  EXPECT_TRUE(rows().isEmpty());
}

// The lists are filled only as the window shows, after it took its size: every name in them is
// still read whole, not cut by the arrow.
TEST_F(RatesEditor, ListsShowTheirLongestNamesWhole) {
  exec(
      "INSERT INTO room_types (room_type_id, room_type_name, short_name, `rank`) VALUES "
      "(3, 'Δίκλινο θέα θάλασσα', 'DSV', 3)");
  exec(QStringLiteral("INSERT INTO rates (year, room_type_id, rates_set_id, rates_set_name) VALUES "
                      "(%1, 3, 2, 'Τιμοκατάλογος Α')")
           .arg(year));
  TfrmRates w(*db);
  w.show();
  // Lets the waiting layout work finish, so the widths measured below are those the user sees
  // after the lists were filled.
  QCoreApplication::processEvents();
  for (QComboBox* combo : {static_cast<QComboBox*>(w.dblcbRatesSetName), static_cast<QComboBox*>(w.dblcbRoomType)}) {
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    // This is the part of the box that holds the text, without the arrow and the frame. Measuring
    // the whole widget would let a name that runs under the arrow pass.
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    // With an empty list the loop below would check nothing and the test would pass for no reason.
    ASSERT_GT(combo->count(), 1) << combo->objectName().toStdString();
    for (int i = 0; i < combo->count(); ++i)
      EXPECT_GE(field.width(), combo->fontMetrics().horizontalAdvance(combo->itemText(i)))
          << combo->objectName().toStdString() << ": " << combo->itemText(i).toStdString();
  }
}
