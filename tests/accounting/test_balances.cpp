// Tour-operator balances (bank transfer and card), their payments, the quarterly document totals
// and the monthly guest shares of the two hotels: the computations as tables, the statements on
// a fixture year of the real server, the windows driven offscreen.
#include "accounting/HotelShares.h"
#include "accounting/TourOperBalances.h"
#include "accounting/frmCleaningPercentage.h"
#include "accounting/frmLogisticsOnLineTOBalance.h"
#include "accounting/frmOverbooking.h"
#include "accounting/frmTourOperBalance.h"
#include "accounting/frmTouroperPaymentsDetails.h"
#include "common/NumberFormat.h"
#include "common/ParamsHotel.h"
#include "kit/TextGridModel.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetNavigator.h"
#include "kit/WidgetPrinterButton.h"
#include "platform/core/Clock.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "support/PdfPrinter.h"
#include "support/PointSeparators.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <functional>

namespace {
// Amounts are given as text so that they stay exact decimals: a double cannot hold 0.0015 exactly,
// and the rounding tests depend on values that lie precisely on a half.
Money M(const char* text) { return Money::fromString(QString::fromLatin1(text)); }

// value() yields an empty row for an index outside the grid, so a grid that is too short fails the
// comparison with an empty list instead of reading out of bounds.
QStringList RowTexts(const TGridCells& cells, int row) {
  QStringList texts;
  for (const TGridCell& c : cells.value(row)) texts << c.text;
  return texts;
}
QStringList RowTexts(const TTextGridModel& grid, int row) { return RowTexts(grid.cells(), row); }

// Saves a picture of the window into LUMARIN_GRAB_DIR when that is set (to look at it).
void Grab(QWidget& w, const QString& name) {
  const QString folder = qEnvironmentVariable("LUMARIN_GRAB_DIR");
  if (folder.isEmpty()) return;
  QCoreApplication::processEvents();  // the layout as the user sees it
  w.grab().save(folder + "/" + name + ".png");
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Computations
// ---------------------------------------------------------------------------------------------

TEST(BalanceFigures, CommissionShareRoundsHalvesToTheEvenTenThousandth) {
  // The share is amount x percent / 100, rounded to four decimals. The pair 0.0015 and 0.0025
  // tells halves-to-even from halves-up: both give 0.0002, where rounding up would turn 0.00025
  // into 0.0003. The negative case must mirror its positive one.
  struct Case {
    const char* amount;
    int percent;
    const char* share;
  } cases[] = {
      {"192.10", 10, "19.21"},
      {"425.45", 10, "42.545"},
      {"0.0005", 10, "0.0000"},  // 0.00005 -> even 0
      {"0.0015", 10, "0.0002"},  // 0.00015 -> even 2
      {"0.0025", 10, "0.0002"},  // 0.00025 -> even 2
      {"-0.0015", 10, "-0.0002"},
      {"33.3333", 15, "5.0000"},  // 4.999995 -> 5.0000
      {"100", 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(CommissionShare(M(c.amount), c.percent), M(c.share));
  }
}

TEST(BalanceFigures, CommissionIsTakenOnlyFromOperatorsThatDoNotShowItApart) {
  // After the name, the id, the percent and the detached flag come invoices, bookings and
  // payments, in that order. The grid shows payments before bookings, so the order here differs
  // from the columns. With 10 percent, 192.10 loses 19.21 and 425.45 loses 42.545, which stays
  // unrounded at this stage.
  TTourOperBalance kept{"A", 1, 10, false, M("192.10"), M("425.45"), M("150.25")};
  TTourOperBalance detached{"B", 2, 20, true, M("200"), M("0"), M("80")};
  QList<TTourOperBalance> list{kept, detached};
  RemoveCommissions(list);
  EXPECT_EQ(list[0].InvoicesTotal, M("172.89"));
  EXPECT_EQ(list[0].BookingsTotal, M("382.905"));
  EXPECT_EQ(list[0].PaymentsTotal, M("150.25")) << "payments keep their amount";
  EXPECT_EQ(list[1], detached);
}

TEST(BalanceFigures, RowsRemaindersAndTotals) {
  const PointSeparators points;
  const TGridCells bank = TourOperBalanceCells(
      {{"ALPHA", 1, 10, false, M("192.10"), M("425.45"), M("150.25")}, {"GAMMA", 3, 0, false, {}, {}, {}}});
  // Two operators make five rows: the titles, the operators, a blank row and the totals. The
  // window tests count on the same layout when they address the totals as the number of operators
  // plus 2.
  ASSERT_EQ(bank.size(), 5);
  EXPECT_EQ(RowTexts(bank, 0),
            QStringList({"Πράκτορες", "Τιμολόγια", "Πληρωμές", "Υπόλοιπο Τιμολ.", "Κρατήσεις", "Υπόλοιπο"}));
  // Invoices less payments give 192.10 - 150.25 = 41.85; adding the bookings not yet invoiced
  // gives the last column, 41.85 + 425.45 = 467.30.
  EXPECT_EQ(RowTexts(bank, 1), QStringList({"ALPHA", "192.10", "150.25", "41.85", "425.45", "467.30"}));
  EXPECT_EQ(RowTexts(bank, 2), QStringList({"GAMMA", "0.00", "0.00", "0.00", "0.00", "0.00"}));
  EXPECT_EQ(RowTexts(bank, 3), QStringList({"", "", "", "", "", ""}));
  EXPECT_EQ(RowTexts(bank, 4), QStringList({"ΣΥΝΟΛΑ", "192.10", "150.25", "41.85", "425.45", "467.30"}));
  EXPECT_TRUE(bank[1][1].alignment & Qt::AlignRight);

  // Card: paid in full with the stay tax and no commission leaves nothing; the totals row's
  // remainder is the sum of the rows' remainders.
  const TGridCells card = OnlineTourOperBalanceCells(
      {{"CARDS", 5, M("600"), M("520"), M("50"), M("10"), M("20")}, {"PAID", 6, M("200"), M("208"), {}, {}, M("8")}});
  EXPECT_EQ(RowTexts(card, 0),
            QStringList({"Πράκτορες", "Κρατήσεις", "Πληρωμές", "Υπόλοιπο", "Προμήθεια", "Πληρ. προμήθειας"}));
  // The last input amount is the stay tax, which is taken out of the payments before they are
  // shown: 520 - 20 = 500. The remainder is then 600 - 500 - 50 + 10 = 60, the commission already
  // paid being added back.
  EXPECT_EQ(RowTexts(card, 1), QStringList({"CARDS", "600.00", "500.00", "60.00", "50.00", "10.00"}));
  EXPECT_EQ(RowTexts(card, 2), QStringList({"PAID", "200.00", "200.00", "0.00", "0.00", "0.00"}));
  EXPECT_EQ(RowTexts(card, 4), QStringList({"ΣΥΝΟΛΑ", "800.00", "700.00", "60.00", "50.00", "10.00"}));
}

// Sums with fractions of a cent, as bookings and commissions carry them: every figure shown is
// to the cent, each row's remainders follow from the row as shown, and the totals row is the sum
// of the rows as shown.
TEST(BalanceFigures, TotalsRowIsTheSumOfTheRowsToTheCent) {
  const PointSeparators points;
  // Reads the amount back from the displayed text, so the checks below compare what the user sees
  // and not the unrounded input.
  const auto shown = [](const TGridCells& cells, int row, int column) {
    return Money::fromString(cells[row][column].text);
  };
  // Operators fill rows 1 to totals - 2: row 0 holds the titles, and the row just above the totals
  // is blank and has no amount to add. The row rule is run on the totals as well, where it must
  // still hold because it consists of sums and differences alone.
  const auto check = [&](const TGridCells& cells, const std::function<void(int)>& rowRule) {
    const int totals = int(cells.size()) - 1;
    for (int c = 1; c < int(cells[0].size()); ++c) {
      Money sum;
      for (int r = 1; r < totals - 1; ++r) {
        // Rounding a shown amount to the cent must leave it unchanged, which proves that no
        // fraction of a cent reaches the grid.
        EXPECT_EQ(shown(cells, r, c), Cents(shown(cells, r, c))) << "row " << r << " column " << c;
        sum += shown(cells, r, c);
      }
      EXPECT_EQ(shown(cells, totals, c), sum) << "column " << c;
    }
    for (int r = 1; r < totals - 1; ++r) rowRule(r);
    rowRule(totals);
  };
  const struct {
    const char* what;
    QList<TOnlineTourOperBalance> card;
  } cardCases[] = {
      {"a commission of 65,080.845 beside one of half a cent",
       {{"CARDS", 5, M("99075.345"), M("0"), M("65080.845"), M("0"), M("0")},
        {"PAID", 6, M("0.005"), M("32749.10"), M("0.005"), M("0"), M("0")}}},
      {"payments with the stay tax, paid commissions",
       {{"A", 1, M("1000.0049"), M("500.0051"), M("100.125"), M("20.135"), M("10.005")},
        {"B", 2, M("2000.3350"), M("1999.9950"), M("200.375"), M("0.0050"), M("0.015")},
        {"C", 3, M("-0.0050"), M("0.0150"), M("0"), M("0.025"), M("0")}}},
  };
  for (const auto& c : cardCases) {
    SCOPED_TRACE(c.what);
    const TGridCells cells = OnlineTourOperBalanceCells(c.card);
    check(cells, [&](int r) {
      // Remainder = bookings - payments - commission + commission paid.
      EXPECT_EQ(shown(cells, r, 3), shown(cells, r, 1) - shown(cells, r, 2) - shown(cells, r, 4) + shown(cells, r, 5))
          << "row " << r;
    });
  }
  // The bookings show why the totals must come from the rounded rows: 382.905, 0.005 and 1245.405
  // appear as 382.90, 0.00 and 1245.40, which add up to 1628.30, whereas the unrounded sum
  // 1628.315 would round to 1628.32.
  const QList<TTourOperBalance> bank = {{"ALPHA", 1, 10, false, M("0.005"), M("382.905"), M("150.2551")},
                                        {"BETA", 2, 0, false, M("100.015"), M("0.005"), M("0.0049")},
                                        {"GAMMA", 3, 0, false, M("-0.015"), M("1245.405"), M("0")}};
  const TGridCells cells = TourOperBalanceCells(bank);
  check(cells, [&](int r) {
    EXPECT_EQ(shown(cells, r, 3), shown(cells, r, 1) - shown(cells, r, 2)) << "row " << r;
    // The last column is tested against the shown invoices, bookings and payments, so it may not
    // be rounded on its own from the unrounded amounts.
    EXPECT_EQ(shown(cells, r, 5), shown(cells, r, 1) + shown(cells, r, 4) - shown(cells, r, 2)) << "row " << r;
  });
  // The printout's totals line adds its rows as printed too.
  const QStringList lines = TourOperBalanceLines(bank);
  QList<Money> sums(5);
  for (int l = 2; l < 5; ++l) {
    const QStringList fields = lines[l].mid(22).split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(fields.size(), 5) << lines[l].toStdString();
    for (int c = 0; c < 5; ++c) sums[c] += Money::fromString(fields[c]);
  }
  const QStringList totals = lines.last().mid(22).split(' ', Qt::SkipEmptyParts);
  ASSERT_EQ(totals.size(), 5);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(Money::fromString(totals[c]), sums[c]) << "printed column " << c;
}

TEST(BalanceFigures, PrintoutLines) {
  const PointSeparators points;
  const QString header = "Πράκτορας                Τιμολόγια      Πληρωμές  Υπόλοιπο Τιμ     Κρατήσεις      Υπόλοιπο";
  // Before any computation: the header, the rule, the blank line and a totals line of zeros.
  EXPECT_EQ(
      TourOperBalanceLines({}),
      QStringList({header, QString(90, '-'), " ",
                   "Σ Υ Ν Ο Λ Ο                   0.00          0.00          0.00          0.00          0.00"}));
  const QStringList lines =
      TourOperBalanceLines({{"ΤΟΥΡΙΣΤΙΚΟ ΓΡΑΦΕΙΟ ΑΛΦΑ", 1, 10, false, M("1192.10"), M("425.45"), M("150.25")}});
  ASSERT_EQ(lines.size(), 5);
  // Name cut to 20 characters and two blanks, then five fields of 12 with two blanks between.
  const QString numbers = "     1192.10        150.25       1041.85        425.45       1467.30";
  // The name loses all but the first letter of its last word, which is its twentieth character.
  // The line's full width is 22 + 5 x 12 + 4 x 2 = 90, the length of the rule under the header.
  EXPECT_EQ(lines[2], "ΤΟΥΡΙΣΤΙΚΟ ΓΡΑΦΕΙΟ Α  " + numbers);
  EXPECT_EQ(lines[4], "Σ Υ Ν Ο Λ Ο           " + numbers);
}

TEST(HotelShares, RatioText) {
  // Each share is the amount divided by the sum of both. Halves go to the even number, so 12.5 and
  // 87.5 become 12 and 88 and still add up to 100; rounding up would give 13 and 88. A sum of zero
  // leaves nothing to divide by, even when the amounts themselves are not zero, as with 50 and
  // -50.
  struct Case {
    const char* first;
    const char* second;
    QString text;
  } cases[] = {
      {"62", "38", "62% - 38 %"},
      {"12.5", "87.5", "12% - 88 %"},  // halves to even
      {"37.5", "62.5", "38% - 62 %"},
      {"0", "0", ""},  // no total: no share
      {"50", "-50", ""},
      {"-100", "300", "-50% - 150 %"},  // hotel 2 ahead
      {"210.60", "25", "89% - 11 %"},
      {"0", "56.5", "0% - 100 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(RatioText(M(c.first), M(c.second)), c.text);
  }
}

TEST(HotelShares, GuestSharesOfAMonth) {
  // One guest of eight is 12.5 percent and shows as 12, the seven others as 88. A month without
  // guests gives 0 for both hotels, and it is the one case here in which a note has to explain the
  // figures.
  struct Case {
    TGuestCounts counts;
    int hotel1, hotel2;
    bool note;
  } cases[] = {
      {{1, 7}, 12, 88, false},  // 12.5
      {{3, 5}, 38, 62, false},  // 37.5
      {{0, 8}, 0, 100, false}, {{8, 0}, 100, 0, false}, {{0, 0}, 0, 0, true},
  };
  for (const Case& c : cases) {
    // Packs both counts into one number to name the failing case: {1, 7} is reported as 107.
    SCOPED_TRACE(c.counts.Hotel1 * 100 + c.counts.Hotel2);
    const TGuestShares s = GuestShares(c.counts);
    EXPECT_EQ(s.Hotel1, c.hotel1);
    EXPECT_EQ(s.Hotel2, c.hotel2);
    EXPECT_EQ(GuestSharesNote(c.counts).isEmpty(), !c.note);
  }
}

TEST(HotelShares, MonthsAndQuarters) {
  // The result is a month's position counted from 0, as a combo box needs it: February gives 0 for
  // January, and January wraps round to 11 for December. The day of the month plays no part.
  EXPECT_EQ(PreviousMonthItem(QDate(2026, 1, 15)), 11);
  EXPECT_EQ(PreviousMonthItem(QDate(2026, 2, 1)), 0);
  EXPECT_EQ(PreviousMonthItem(QDate(2026, 12, 31)), 10);
  EXPECT_EQ(MonthLastDay(2028, 2), QDate(2028, 2, 29)) << "a leap year's February has its 29th";
  EXPECT_EQ(MonthLastDay(2027, 2), QDate(2027, 2, 28));
  EXPECT_EQ(MonthLastDay(2026, 4), QDate(2026, 4, 30));
  EXPECT_EQ(MonthLastDay(2026, 12), QDate(2026, 12, 31));
  const QDate bounds[4][2] = {{{2025, 1, 1}, {2025, 3, 31}},
                              {{2025, 4, 1}, {2025, 6, 30}},
                              {{2025, 7, 1}, {2025, 9, 30}},
                              {{2025, 10, 1}, {2025, 12, 31}}};
  // Quarters are numbered from 1 while the table of bounds starts at 0, hence q - 1.
  for (int q = 1; q <= 4; ++q) {
    EXPECT_EQ(QuarterFirstDay(2025, q), bounds[q - 1][0]);
    EXPECT_EQ(QuarterLastDay(2025, q), bounds[q - 1][1]);
  }
}

// ---------------------------------------------------------------------------------------------
// Statements on a fixture year (2025)
// ---------------------------------------------------------------------------------------------

class Balances : public DbTest {
protected:
  // The base set-up runs first because exec() and the connection used below come with the base
  // class. The amounts that must be left out are mostly 999 or 1000, so a wrongly included row
  // stands out at once in a failed total.
  void SetUp() override {
    DbTest::SetUp();
    // The enabled operators are split by invoices_send: 1, 2 and 3 belong to the bank balances, 5
    // and 6 to the card balances. DELTA and CARDS OFF are the disabled one of each kind and may
    // appear in neither list.
    exec(
        "INSERT INTO touroper (touroper_id, enabled, display_name, display_order, commission, commission_detached, "
        "invoices_send) VALUES "
        "(1, 1, 'ALPHA', 1, 10, 0, 1), (2, 1, 'BETA', 2, 20, 1, 1), (3, 1, 'GAMMA', 3, 0, 0, 1), "
        "(4, 0, 'DELTA', 4, 0, 0, 1), (5, 1, 'CARDS', 5, 0, 0, 0), (6, 1, 'PAID', 6, 0, 0, 0), "
        "(7, 0, 'CARDS OFF', 7, 0, 0, 0)");
    // Documents: hotel 1 and hotel 2, on the edges of the year and of its quarters.
    exec(
        "INSERT INTO a_invoices (touroper_id, issue_date, rooms_net, rooms_vat, food_net, food_vat) VALUES "
        "(1, '2025-03-10', 100, 13, 20, 2.6), (1, '2024-12-31', 999, 0, 0, 0), (2, '2025-08-15', 200, 0, 0, 0), "
        "(0, '2025-04-01', 200, 0, 0, 0)");
    exec(
        "INSERT INTO b_invoices (touroper_id, issue_date, rooms_net, rooms_vat, food_net, food_vat) VALUES "
        "(1, '2025-12-31', 50, 6.5, 0, 0), (3, '2025-06-30', 300, 0, 0, 0), (1, '2026-01-01', 77, 0, 0, 0)");
    exec("INSERT INTO a_receipts (touroper_id, issue_date, rooms_net) VALUES (0, '2025-03-31', 100)");
    exec("INSERT INTO b_receipts (touroper_id, issue_date, rooms_net) VALUES (0, '2025-03-31', 25)");
    // Bookings of the bank operator: statuses 0, 1, 2 and 5 not invoiced count.
    exec(
        "INSERT INTO bookings (touroper_id, arrival, booking_status, invoiced, booking_total, commission) VALUES "
        "(1, '2025-05-01', 0, 0, 300, 30), (1, '2025-06-01', 1, 0, 100, 0), (1, '2025-07-01', 2, 0, 50.5, 5.05), "
        "(1, '2025-08-01', 5, 0, 10, 0), (1, '2025-08-01', 3, 0, 1000, 0), (1, '2025-08-01', 4, 0, 1000, 0), "
        "(1, '2025-08-01', 6, 0, 1000, 0), (1, '2025-08-01', 0, 1, 1000, 0), (1, '2026-01-01', 0, 0, 1000, 0)");
    // Bookings of the card operators: statuses 0 to 3 and 5 count.
    exec(
        "INSERT INTO bookings (touroper_id, arrival, booking_status, booking_total, deposit, payoff_1, payoff_2, "
        "overnight_tax, commission, commission_to_pay) VALUES "
        "(5, '2025-09-01', 3, 500, 100, 200, 220, 20, 50, 10), (5, '2025-09-02', 0, 100, 0, 0, 0, 0, 0, 0), "
        "(5, '2025-09-03', 4, 999, 999, 0, 0, 0, 0, 0), (5, '2025-09-04', 6, 999, 999, 0, 0, 0, 0, 0), "
        "(5, '2024-09-04', 3, 999, 0, 0, 0, 0, 0, 0), (6, '2025-10-01', 2, 200, 100, 108, 0, 8, 0, 0)");
    // The saizon column, not the payment date, decides the year a payment belongs to: the 999 was
    // paid in January 2025 but carries 2024, so operator 1 has 100 + 50.25 = 150.25 for 2025.
    exec(
        "INSERT INTO payments (saizon, touroper_id, ammount, payment_date, payment_type) VALUES "
        "(2025, 1, 100, '2025-06-01', 2), (2025, 1, 50.25, '2025-07-01', 0), (2024, 1, 999, '2025-01-05', 2), "
        "(2025, 2, 80, '2025-02-01', 1)");
  }
  // Takes the first column of the first row as a whole number, which suits counts and codes but
  // would lose the cents of an amount.
  qint64 scalar(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(0, 0).toLongLong();
  }
};

TEST_F(Balances, BankTransferOperatorsOfAYear) {
  const QList<TTourOperBalance> b = ReadTourOperBalances(*db, 2025);
  ASSERT_EQ(b.size(), 3) << "the disabled operator and the card operators are left out";
  EXPECT_EQ(b[0], (TTourOperBalance{"ALPHA", 1, 10, false, M("192.10"), M("425.45"), M("150.25")}));
  EXPECT_EQ(b[1], (TTourOperBalance{"BETA", 2, 20, true, M("200"), M("0"), M("80")}));
  EXPECT_EQ(b[2], (TTourOperBalance{"GAMMA", 3, 0, false, M("300"), M("0"), M("0")}));
  // Operators are listed even for a year in which they have no documents, with zero amounts;
  // otherwise there would be no element 0 to look at.
  EXPECT_TRUE(ReadTourOperBalances(*db, 2023)[0].InvoicesTotal.isZero());
}

TEST_F(Balances, CardOperatorsOfAYear) {
  const QList<TOnlineTourOperBalance> b = ReadOnlineTourOperBalances(*db, 2025);
  ASSERT_EQ(b.size(), 2);
  EXPECT_EQ(b[0], (TOnlineTourOperBalance{"CARDS", 5, M("600"), M("520"), M("50"), M("10"), M("20")}));
  EXPECT_EQ(b[1], (TOnlineTourOperBalance{"PAID", 6, M("200"), M("208"), {}, {}, M("8")}));
}

TEST_F(Balances, QuarterlyDocumentsOfBothHotels) {
  const PointSeparators points;
  // Documents and receipts of a hotel are added up with VAT, whichever operator they name. The
  // first quarter of hotel 1 is 135.60 + 100 = 235.60, while the document of 2025-04-01 falls into
  // the second quarter.
  const TYearQuarters q = ReadQuarterDocuments(*db, 2025);
  EXPECT_EQ(q[0].A, M("235.60")) << "a receipt of the quarter's last day counts in it";
  EXPECT_EQ(q[0].B, M("25"));
  EXPECT_EQ(q[1].A, M("200"));
  EXPECT_EQ(q[1].B, M("300"));
  EXPECT_EQ(q[2].A, M("200"));
  EXPECT_EQ(q[3].A, M("0"));
  EXPECT_EQ(q[3].B, M("56.50"));
  const TGridCells cells = QuarterCells(q, "ΗΛΙΟΣ", "ΣΕΛΗΝΗ");
  ASSERT_EQ(cells.size(), 7);
  EXPECT_EQ(RowTexts(cells, 0), QStringList({"", "ΗΛΙΟΣ", "ΣΕΛΗΝΗ", "Διαφορά", "Αναλογία %"}));
  // The first hotel's column is its documents less those of the second: 235.60 - 25 = 210.60. The
  // difference column then subtracts the second hotel once more, 210.60 - 25 = 185.60, and the
  // ratio is 210.60 of 235.60, or 89 percent.
  EXPECT_EQ(RowTexts(cells, 1), QStringList({"Ιανουάριος - Μάρτιος", "210.60", "25.00", "185.60", "89% - 11 %"}));
  EXPECT_EQ(RowTexts(cells, 2), QStringList({"Απρίλιος - Ιούνιος", "-100.00", "300.00", "-400.00", "-50% - 150 %"}));
  EXPECT_EQ(RowTexts(cells, 3), QStringList({"Ιούλιος - Σεπτέμβριος", "200.00", "0.00", "200.00", "100% - 0 %"}));
  // Hotel 1 has no documents here, so its column is 0 - 56.50. The two columns add up to zero,
  // which leaves the ratio empty.
  EXPECT_EQ(RowTexts(cells, 4), QStringList({"Οκτώβριος - Δεκέμβριος", "-56.50", "56.50", "-113.00", ""}));
  EXPECT_EQ(RowTexts(cells, 5), QStringList({" ", "", "", "", ""}));
  // The ratio is worked out from the totals, not from the quarters' ratios: 254.10 of 635.60 is
  // 39.98 percent, shown as 40. The total therefore has a ratio although the fourth quarter has
  // none.
  EXPECT_EQ(RowTexts(cells, 6), QStringList({"ΣΥΝΟΛΑ", "254.10", "381.50", "-127.40", "40% - 60 %"}));
  EXPECT_FALSE(QuarterSharesNote(q).isEmpty()) << "the fourth quarter has no share";

  const TYearQuarters none = ReadQuarterDocuments(*db, 2019);
  EXPECT_EQ(RowTexts(QuarterCells(none, "A", "B"), 6), QStringList({"ΣΥΝΟΛΑ", "0.00", "0.00", "0.00", ""}));
  EXPECT_FALSE(QuarterSharesNote(none).isEmpty());
}

TEST_F(Balances, GuestsOfAMonthPerHotel) {
  exec(
      "INSERT INTO bookings (arrival, booking_status, pax, inf, baby, overbooking) VALUES "
      "('2028-02-01', 2, 2, 1, 4, 0), ('2028-02-28', 3, 2, 0, 0, 1), ('2028-02-10', 2, 3, 0, 0, 1), "
      "('2028-02-29', 2, 10, 0, 0, 0), ('2028-02-15', 0, 10, 0, 0, 0), ('2028-02-15', 5, 10, 0, 0, 0), "
      "('2028-03-01', 3, 10, 0, 0, 1), ('2028-01-31', 3, 10, 0, 0, 1)");
  // The overbooking flag assigns a booking to hotel 2. Hotel 1 gets 2 + 1 on the first day and 10
  // on the 29th, hotel 2 gets 2 + 3. Statuses 0 and 5 do not count, nor do the arrivals one day
  // before and after the month.
  const TGuestCounts feb = ReadMonthGuests(*db, 2028, 2);
  EXPECT_EQ(feb.Hotel1, 13) << "infants count, babies do not; 29 February belongs to February";
  EXPECT_EQ(feb.Hotel2, 5);
  const TGuestShares s = GuestShares(feb);
  EXPECT_EQ(s.Hotel1, 72);
  EXPECT_EQ(s.Hotel2, 28);
  const TGuestCounts july = ReadMonthGuests(*db, 2028, 7);
  EXPECT_EQ(july.Hotel1 + july.Hotel2, 0);
}

// ---------------------------------------------------------------------------------------------
// Windows
// ---------------------------------------------------------------------------------------------

class BalanceWindows : public Balances {
protected:
  // The scripted dialogs are one shared object, so messages and queued answers of an earlier test
  // are dropped here; otherwise a check such as the one for exactly one message would depend on
  // the order of the tests.
  void SetUp() override {
    Balances::SetUp();
    ScriptedDialogs::instance().reset();
  }
  void TearDown() override {
    // The handler set by a test captures that test's local variables by reference, so it must not
    // outlive the test.
    SetModalHandler({});
    Balances::TearDown();
  }
  const PointSeparators points_;
};

TEST_F(BalanceWindows, BankBalancesWithAndWithoutCommission) {
  TfrmTourOperBalance w(*db);
  w.show();
  EXPECT_EQ(w.edYear->value(), Today().year());
  w.edYear->setValue(2025);
  // The one row left is the titles. Old figures may not stay under a new year; they come back when
  // the button is pressed.
  EXPECT_EQ(w.Grid()->rowCount(), 1) << "a change of the year empties the grid";
  EXPECT_EQ(w.BalanceCount, 0);
  w.btRemains->click();
  ASSERT_EQ(w.BalanceCount, 3);
  EXPECT_EQ(RowTexts(*w.Grid(), 1), QStringList({"ALPHA", "192.10", "150.25", "41.85", "425.45", "467.30"}));
  Grab(w, "tour_oper_balance");
  // Toggling the box is enough to change the figures, with no second press of the button.
  w.cbWithCommission->setChecked(false);
  // Bookings less the commission: 382.905, shown and summed as 382.90 (halves to the even cent).
  EXPECT_EQ(RowTexts(*w.Grid(), 1), QStringList({"ALPHA", "172.89", "150.25", "22.64", "382.90", "405.54"}));
  // BETA has a commission of 20 percent but shows it apart, so its 200.00 stays whole.
  EXPECT_EQ(RowTexts(*w.Grid(), 2), QStringList({"BETA", "200.00", "80.00", "120.00", "0.00", "120.00"}));
  EXPECT_EQ(RowTexts(*w.Grid(), 5), QStringList({"ΣΥΝΟΛΑ", "672.89", "230.25", "442.64", "382.90", "825.54"}));
  // Ticking the box again must bring back 425.45 exactly, which fails if the commission were taken
  // from amounts already reduced or rounded.
  w.cbWithCommission->setChecked(true);
  EXPECT_EQ(RowTexts(*w.Grid(), 1), QStringList({"ALPHA", "192.10", "150.25", "41.85", "425.45", "467.30"}));
}

TEST_F(BalanceWindows, OnlyAnOperatorsNameOpensItsPayments) {
  TfrmTourOperBalance w(*db);
  w.show();
  w.edYear->setValue(2025);
  w.btRemains->click();
  QStringList opened;
  // Receives the window that would otherwise be shown modally, so the test can work in it and
  // return its result. The cast to a reference throws if a window of another type is opened.
  SetModalHandler([&](QDialog& d) {
    auto& p = dynamic_cast<TfrmTouroperPaymentsDetails&>(d);
    p.show();
    opened << p.txtTourOper->text();
    EXPECT_EQ(p.Year, 2025);
    // Two of the operator's three payments are listed, as the third carries another saizon.
    EXPECT_EQ(p.DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(p.DBGrid1->model()->index(0, 0).data().toString(), "01/07/25") << "newest first";
    EXPECT_EQ(p.DBGrid1->model()->index(0, 1).data().toString(), "50.25 ");
    EXPECT_EQ(p.DBGrid1->model()->index(0, 2).data().toString(), "Μετρητά ");
    EXPECT_EQ(p.DBGrid1->model()->index(1, 2).data().toString(), "Έμβασμα ");
    Grab(p, "tour_oper_payments");
    p.edPayment->setText("1000");
    p.btInsert->click();
    p.reject();
    return int(QDialog::Rejected);
  });
  const auto click = [&](int row, int column) {
    const QModelIndex i = w.Grid()->index(row, column);
    // The signal is sent directly, so the test does not depend on where the cell is drawn.
    emit w.strlstBalance->clicked(i);
  };
  click(0, 0);  // a column title
  click(0, 2);
  click(5, 0);  // the totals row
  click(4, 0);  // the blank row
  click(1, 3);  // an amount of the operator
  EXPECT_TRUE(opened.isEmpty());
  click(1, 0);
  EXPECT_EQ(opened, QStringList({"ALPHA"}));
  // The 1000 entered in the payments window raises 150.25 to 1150.25, so the remainders become
  // 192.10 - 1150.25 = -958.15 and -958.15 + 425.45 = -532.70. This happens even though the window
  // was closed with a rejection.
  EXPECT_EQ(RowTexts(*w.Grid(), 1), QStringList({"ALPHA", "192.10", "1150.25", "-958.15", "425.45", "-532.70"}))
      << "closing the payments recomputes";
}

// The balances open on the year of today and a payment on today, on either side of the New
// Year's midnight.
TEST_F(BalanceWindows, TheYearAndThePaymentDayTurnAtNewYearsMidnight) {
  for (const QDateTime& now : {QDateTime({2027, 12, 31}, {23, 59, 59}), QDateTime({2028, 1, 1}, {0, 0, 0})}) {
    SCOPED_TRACE(now.toString(Qt::ISODate).toStdString());
    // The clock is fixed before the windows are created, and the pin, declared first, is released
    // after they are gone.
    TClockPin pin(now);
    TfrmTourOperBalance banks(*db);
    banks.show();
    EXPECT_EQ(banks.edYear->value(), now.date().year());
    TfrmOverbooking quarters(*db);
    quarters.show();
    EXPECT_EQ(quarters.edYear->value(), now.date().year());
    TfrmTouroperPaymentsDetails p(*db);
    p.TourOperId = 3;
    // This year differs from both pinned ones, so the payment date checked below can come only
    // from the clock.
    p.Year = 2025;
    p.show();
    EXPECT_EQ(p.dtpPaymentDate->date(), now.date());
  }
}

TEST_F(BalanceWindows, PaymentsEnteredAndDeleted) {
  TfrmTouroperPaymentsDetails p(*db);
  p.TourOperId = 3;
  p.Year = 2025;
  p.DisplayName = "GAMMA";
  p.show();
  EXPECT_TRUE(p.rbDepositBank->isChecked());
  EXPECT_EQ(p.dtpPaymentDate->date(), Today());
  // An amount of 0 is passed over silently: the message count of 1 after the next, unreadable
  // entry shows that this one raised none.
  p.edPayment->setText("0");
  p.btInsert->click();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM payments WHERE touroper_id = 3"), 0) << "a payment of 0 is not stored";
  p.edPayment->setText("12,5x");
  p.btInsert->click();
  EXPECT_EQ(ScriptedDialogs::instance().messages.size(), 1) << "bad input is said, not stored";
  EXPECT_EQ(p.edPayment->text(), "12,5x") << "and kept for correction";
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM payments WHERE touroper_id = 3"), 0);

  p.edPayment->setText("1234.56");
  p.rbDepositCredit->setChecked(true);
  p.dtpPaymentDate->setDate(QDate(2025, 9, 1));
  p.btInsert->click();
  DbQuery q(*db, "SELECT * FROM payments WHERE touroper_id = 3");
  q.open();
  ASSERT_EQ(q.recordCount(), 1);
  EXPECT_EQ(q.asInt("saizon"), 2025);
  EXPECT_EQ(q.asMoney("ammount"), M("1234.56"));
  EXPECT_EQ(q.asDate("payment_date"), QDate(2025, 9, 1));
  EXPECT_EQ(q.asInt("payment_type"), 1);
  EXPECT_TRUE(p.rbDepositBank->isChecked()) << "the entry is reset";
  EXPECT_EQ(p.dtpPaymentDate->date(), Today());
  EXPECT_EQ(p.edPayment->value(), Money());
  EXPECT_EQ(p.DBGrid1->model()->index(0, 1).data().toString(), "1,234.56 ");
  EXPECT_EQ(p.DBGrid1->model()->index(0, 2).data().toString(), "Πιστωτική ");

  p.edPayment->setText("5");
  p.rbDepositCash->setChecked(true);
  p.btInsert->click();
  // The stored codes are 0 for cash and 1 for credit card, as checked above; 2 is the bank
  // transfer, shown as such in the fixture's payment list.
  EXPECT_EQ(scalar("SELECT payment_type FROM payments WHERE touroper_id = 3 AND ammount = 5"), 0);
  ASSERT_EQ(p.DBGrid1->model()->rowCount(), 2);
  // The newest (today's) first; delete it after a "no", then after a "yes".
  TNavigator::SelectRow(p.DBGrid1, 0);
  auto* del = p.dbNavPayments->findChild<QToolButton*>("dbNavPaymentsDelete");
  ASSERT_NE(del, nullptr);
  // The answer is queued before the click because the question is asked and answered while click()
  // is still running.
  ScriptedDialogs::instance().answers.enqueue(TMsgButton::No);
  del->click();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM payments WHERE touroper_id = 3"), 2);
  ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
  del->click();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM payments WHERE touroper_id = 3"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM payments WHERE touroper_id = 3 AND ammount = 5"), 0);
  EXPECT_EQ(p.DBGrid1->model()->rowCount(), 1);
  // The fixture stores four payments, and of the two entered here the one of 1234.56 remains.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM payments"), 5) << "other operators' payments untouched";
}

TEST_F(BalanceWindows, BalancePrintoutIsAPdf) {
  ScopedPdfPrinter printer;
  TfrmTourOperBalance w(*db);
  w.show();
  w.edYear->setValue(2025);
  w.btRemains->click();
  w.cbPaymentsPDF->setChecked(true);
  w.imgPrintArrivals->click();
  QFile pdf(QDir(printer.folder()).filePath("Payments.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << printer.files().join(",").toStdString();
  EXPECT_EQ(pdf.read(5), "%PDF-");
  const QString text = PdfTextSqueezed(pdf.fileName());
  // The expected lines have single blanks where the printed ones are padded to columns, so they
  // are looked up in the squeezed text. The totals cover all three operators: 192.10 + 200 + 300 =
  // 692.10.
  for (const QString& line :
       {QString("Πράκτορας Τιμολόγια Πληρωμές Υπόλοιπο Τιμ Κρατήσεις Υπόλοιπο"),
        QString("ALPHA 192.10 150.25 41.85 425.45 467.30"), QString("GAMMA 300.00 0.00 300.00 0.00 300.00"),
        QString("Σ Υ Ν Ο Λ Ο 692.10 230.25 461.85 425.45 887.30")})
    EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
}

TEST_F(BalanceWindows, CardBalances) {
  TfrmLogisticsOnLineTOBalance w(*db);
  w.show();
  w.edYear->setValue(2025);
  EXPECT_EQ(w.Grid()->rowCount(), 1);
  w.btRemains->click();
  ASSERT_EQ(w.BalanceCount, 2);
  EXPECT_EQ(RowTexts(*w.Grid(), 1), QStringList({"CARDS", "600.00", "500.00", "60.00", "50.00", "10.00"}));
  EXPECT_EQ(RowTexts(*w.Grid(), 2), QStringList({"PAID", "200.00", "200.00", "0.00", "0.00", "0.00"}));
  EXPECT_EQ(RowTexts(*w.Grid(), 4), QStringList({"ΣΥΝΟΛΑ", "800.00", "700.00", "60.00", "50.00", "10.00"}));
  Grab(w, "online_to_balance");
  // The year 2024 has a booking of operator 5, yet the grid goes back to its titles until the
  // button is pressed.
  w.edYear->setValue(2024);
  EXPECT_EQ(w.Grid()->rowCount(), 1);
}

TEST_F(BalanceWindows, QuarterlyTotalsRecomputeWithTheYear) {
  // The hotel names are global data read for the column titles. They are set before the window is
  // created and cleared at the end so that later tests do not find them.
  Hotel1Data[1] = "ΗΛΙΟΣ";
  Hotel2Data[1] = "ΣΕΛΗΝΗ";
  TfrmOverbooking w(*db);
  w.show();
  EXPECT_EQ(w.edYear->value(), Today().year());
  w.edYear->setValue(2025);
  EXPECT_EQ(RowTexts(*w.Grid(), 0), QStringList({"", "ΗΛΙΟΣ", "ΣΕΛΗΝΗ", "Διαφορά", "Αναλογία %"}));
  EXPECT_EQ(RowTexts(*w.Grid(), 6), QStringList({"ΣΥΝΟΛΑ", "254.10", "381.50", "-127.40", "40% - 60 %"}));
  EXPECT_FALSE(w.lblNote->text().isEmpty());
  Grab(w, "overbooking");
  exec("INSERT INTO a_receipts (issue_date, rooms_net) VALUES ('2025-10-01', 56.5)");
  // Setting a spin box to the value it already has emits no signal, so the year goes to 2026 and
  // back to make the window read the new receipt. Hotel 1 then has 56.50 - 56.50 = 0, which gives
  // a ratio of 0 to 100.
  w.edYear->setValue(2026);
  w.edYear->setValue(2025);
  EXPECT_EQ(RowTexts(*w.Grid(), 4), QStringList({"Οκτώβριος - Δεκέμβριος", "0.00", "56.50", "-56.50", "0% - 100 %"}));
  EXPECT_TRUE(w.lblNote->text().isEmpty()) << "every share is a number now";
  Hotel1Data[1].clear();
  Hotel2Data[1].clear();
}

TEST_F(BalanceWindows, GuestSharesOpenOnTheMonthBefore) {
  Hotel1Data[1] = "ΗΛΙΟΣ";
  Hotel2Data[1] = "ΣΕΛΗΝΗ";
  exec(
      "INSERT INTO bookings (arrival, booking_status, pax, inf, overbooking) VALUES "
      "('2027-12-05', 3, 1, 0, 0), ('2027-12-06', 3, 6, 1, 1), ('2027-11-06', 3, 6, 1, 1)");
  TfrmCleaningPercentage w(*db);
  w.Today = QDate(2027, 1, 10);  // opened in January: December of the same year
  w.show();
  EXPECT_EQ(w.cbxMonth->currentText(), "Δεκέμβριος");
  EXPECT_EQ(w.cbxMonth->count(), 12);
  EXPECT_EQ(w.txtHotel1->text(), "ΗΛΙΟΣ");
  // December has one guest in hotel 1 and 6 + 1 in hotel 2, so 12.5 and 87.5 percent round to 12
  // and 88.
  EXPECT_EQ(w.txtResultHotel1->text(), "12%");
  EXPECT_EQ(w.txtResultHotel2->text(), "88%");
  EXPECT_TRUE(w.lblNote->text().isEmpty());
  Grab(w, "cleaning_percentage");
  w.cbxMonth->setCurrentIndex(10);
  // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so the
  // test sends it itself. November has guests in hotel 2 alone.
  emit w.cbxMonth->activated(10);
  EXPECT_EQ(w.txtResultHotel1->text(), "0%");
  EXPECT_EQ(w.txtResultHotel2->text(), "100%");
  w.cbxMonth->setCurrentIndex(0);
  emit w.cbxMonth->activated(0);
  EXPECT_EQ(w.txtResultHotel1->text(), "0%");
  EXPECT_EQ(w.txtResultHotel2->text(), "0%");
  EXPECT_FALSE(w.lblNote->text().isEmpty()) << "a month without guests says why";
  Hotel1Data[1].clear();
  Hotel2Data[1].clear();
}
