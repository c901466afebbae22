// Revenues per tour operator and per month: the computations as tables against worked numbers,
// the statements on a small fixture of the real server, the windows driven offscreen.
#include "common/NumberFormat.h"
#include "kit/TextGridModel.h"
#include "common/ParamsGeneral.h"
#include "kit/WidgetLookupCombo.h"
#include "reports/EarlyBookingDeposits.h"
#include "reports/RevenueReports.h"
#include "reports/frmLogisticsEarlyBookingsRevenues.h"
#include "reports/frmBookingsRevenues.h"
#include "reports/frmBookingsRevenuesPerMonth.h"
#include "support/MouseOver.h"
#include "support/TestDb.h"
#include "platform/core/Clock.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {
// Amounts are given as decimal text, so a figure such as 1234.5678 reaches Money without passing
// through a double.
Money M(const char* text) { return Money::fromString(QString::fromLatin1(text)); }

// Sets the program-wide number format for the life of one object and puts the former one back at
// the end, even when an ASSERT leaves the test early. The old settings are copied in the
// initialiser list, before the body overwrites them. Declare it before the window or cells whose
// texts are compared, since those are formatted with whatever the global holds at that moment.
class PointSeparators {
public:
  PointSeparators() : saved_(NumberFormatSettings) {
    NumberFormatSettings.DecimalSeparator = u'.';
    NumberFormatSettings.ThousandSeparator = u',';
    NumberFormatSettings.CurrencyString = QStringLiteral("€");
    // With this format the sign follows the amount after a space, as in "1,234.50 €".
    NumberFormatSettings.CurrencyFormat = 3;
  }
  ~PointSeparators() { NumberFormatSettings = saved_; }

private:
  TNumberFormatSettings saved_;
};

// Texts are trimmed, so padding inside a cell is not compared. A row past the end gives an empty
// list, which fails the comparison instead of reading out of range.
QStringList RowTexts(const TGridCells& cells, int row) {
  QStringList texts;
  for (const TGridCell& c : cells.value(row)) texts << c.text.trimmed();
  return texts;
}

// Saves a picture only when LUMARIN_GRAB_DIR is set, so ordinary runs write nothing. Pending
// events are processed first so that layout and painting catch up with the last change. The folder
// must exist already, because saving does not create it.
void Grab(QWidget& w, const QString& name) {
  const QString folder = qEnvironmentVariable("LUMARIN_GRAB_DIR");
  if (folder.isEmpty()) return;
  QCoreApplication::processEvents();
  w.grab().save(folder + "/" + name + ".png");
}

QStringList Names(const QList<TRevenue>& list) {
  QStringList names;
  for (const TRevenue& r : list) names << r.Name;
  return names;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Computations
// ---------------------------------------------------------------------------------------------

TEST(RevenueFigures, CommissionIsCutTowardZeroAtTheFourthDecimal) {
  // The row with 99 percent separates cutting from rounding: 0.0001 gives 0.000099, which rounds
  // to 0.0001 but is cut to zero.
  struct Case {
    const char* bookings;
    int percent;
    const char* commission;
  } cases[] = {
      {"1234.5678", 15, "185.1851"},    // 185.18517 cut
      {"-1234.5678", 15, "-185.1851"},  // toward zero, not down
      {"0.0001", 99, "0.0000"},        {"1000", 0, "0"}, {"1000", 100, "1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bookings);
    EXPECT_EQ(CommissionOf(M(c.bookings), c.percent), M(c.commission));
  }
}

TEST(RevenueFigures, OnlyPositiveSumsAreListedButAllCountInTheTotals) {
  TRevenues r;
  // 1234.5678 is shown as 1234.57 and its commission of 185.1851 as 185.19, leaving 1049.38. NEG
  // then brings -100, -10 and -90 into the totals: 1234.57 - 100 = 1134.57, 185.19 - 10 = 175.19
  // and 1049.38 - 90 = 959.38.
  AddRevenue(r, "A", M("1234.5678"), 15);
  AddRevenue(r, "ZERO", M("0"), 10);
  AddRevenue(r, "NEG", M("-100"), 10);
  ASSERT_EQ(r.Listed.size(), 1);
  // Each operator's figures to the cent, as its row shows them; the totals add the rows up.
  EXPECT_EQ(r.Listed[0], (TRevenue{"A", M("1234.57"), M("185.19"), M("1049.38")}));
  EXPECT_EQ(r.Bookings, M("1134.57"));
  EXPECT_EQ(r.CommissionAmount, M("175.19"));
  EXPECT_EQ(r.Net, M("959.38"));

  TRevenues full;
  // Two operators more than the list holds, at 1 each without commission: the list stops at its
  // limit while the sum goes on to 102, so the expected figure relies on a limit of 100.
  for (int i = 0; i < MaxListedRevenues + 2; ++i) AddRevenue(full, QString::number(i), M("1"), 0);
  EXPECT_EQ(full.Listed.size(), MaxListedRevenues);
  EXPECT_EQ(full.Bookings, M("102")) << "operators past the list still count";
}

TEST(RevenueFigures, SortsAreStableAndNamesCompareByBytes) {
  QList<TRevenue> list{
      {"beta", M("5"), {}, {}}, {"Beta", M("1"), {}, {}}, {"alpha", M("5"), {}, {}}, {"Alpha", M("3"), {}, {}}};
  // Each sort works on the order the one before it left. beta and alpha tie at 5 and stand in that
  // order from the start, so both sorts by amount must keep beta first. Moving the Alpha sort
  // ahead of them would turn the tie round and change the expected lists.
  SortRevenues(list, TRevenueSort::Descending);
  EXPECT_EQ(Names(list), QStringList({"beta", "alpha", "Alpha", "Beta"}));
  SortRevenues(list, TRevenueSort::Ascending);
  EXPECT_EQ(Names(list), QStringList({"Beta", "Alpha", "beta", "alpha"}));
  SortRevenues(list, TRevenueSort::Alpha);
  EXPECT_EQ(Names(list), QStringList({"Alpha", "Beta", "alpha", "beta"})) << "upper case first";
}

TEST(RevenueFigures, NightsSpreadOverTheMonthsOfTheYear) {
  // A night belongs to the date it begins on and the departure day has none. 29 July to 5 August
  // is seven nights of 100, three in July and four in August. The share per night is rounded
  // before it is multiplied: 100 over three nights is 33.3333 each, so March gets 99.9999 and the
  // last 0.0001 is not handed out.
  struct Case {
    const char* what;
    QDate arrival, departure;
    const char* net;
    std::map<int, const char*> months;  // month -> its share; others 0
  } cases[] = {
      {"two months", {2025, 7, 29}, {2025, 8, 5}, "700", {{7, "300"}, {8, "400"}}},
      {"a third per night, halves to even", {2025, 3, 1}, {2025, 3, 4}, "100", {{3, "99.9999"}}},
      {"over three months, each gets its nights",
       {2025, 1, 31},
       {2025, 3, 2},
       "300",
       {{1, "10"}, {2, "280"}, {3, "10"}}},
      {"next January stays out of this January", {2025, 12, 30}, {2026, 1, 3}, "400", {{12, "200"}}},
      {"no night: nothing", {2025, 5, 1}, {2025, 5, 1}, "100", {}},
      {"departure before arrival: nothing", {2025, 5, 2}, {2025, 5, 1}, "100", {}},
      {"29 February counts", {2024, 2, 28}, {2024, 3, 1}, "50", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMonthTotals t{};
    SpreadOverMonths(t, c.arrival.year(), c.arrival, c.departure, M(c.net));
    for (int m = 1; m <= 12; ++m) {
      SCOPED_TRACE(m);
      const auto it = c.months.find(m);
      // A case arriving in 2024 does not use its months map: it expects 50 in February and nothing
      // elsewhere, from two nights of 25 on the 28th and 29th. Another leap year case with other
      // figures needs this branch changed too.
      if (c.arrival.year() == 2024) EXPECT_EQ(t[m - 1], m == 2 ? M("50") : Money());
      else EXPECT_EQ(t[m - 1], it == c.months.end() ? Money() : M(it->second));
    }
  }
}

TEST(RevenueFigures, MonthRowsListPositiveMonthsAndTheYearTotalHasThemAll) {
  const PointSeparators points;
  TMonthTotals t{};
  // Index 0 is January. February's -34.5 gets no row but lowers the total: 1234.5 - 34.5 + 100 =
  // 1300.
  t[0] = M("1234.5");
  t[1] = M("-34.5");
  t[6] = M("100");
  const TGridCells cells = MonthRevenueCells(t);
  ASSERT_EQ(cells.size(), 3);
  EXPECT_EQ(RowTexts(cells, 0), QStringList({"ΙΑΝΟΥΑΡΙΟΣ", "1,234.50 €"}));
  EXPECT_EQ(RowTexts(cells, 1), QStringList({"ΙΟΥΛΙΟΣ", "100.00 €"}));
  EXPECT_EQ(RowTexts(cells, 2), QStringList({"ΣΥΝΟΛΟ", "1,300.00 €"}));
  EXPECT_EQ(RowTexts(MonthRevenueCells({}), 0), QStringList({"ΣΥΝΟΛΟ", "0.00 €"}));
}

// Deposits round where commissions are cut. 0.0025 at 10 percent would become 0.0003 if halves
// went up, and 0.0035 would become 0.0003 if the rest were cut, so the two rows together pin
// halves to even.
TEST(RevenueFigures, EarlyBookingDepositRoundsHalvesToEven) {
  struct Case {
    const char* net;
    int percent;
    const char* deposit;
  } cases[] = {
      {"1000", 30, "300"},        {"0.0025", 10, "0.0002"},  // 0.00025 -> even 2
      {"0.0035", 10, "0.0004"},                              // 0.00035 -> even 4
      {"-0.0035", 10, "-0.0004"}, {"123.4567", 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.net);
    EXPECT_EQ(EarlyBookingDeposit(M(c.net), c.percent), M(c.deposit));
  }
}

// ---------------------------------------------------------------------------------------------
// Statements and windows on a fixture year
// ---------------------------------------------------------------------------------------------

class RevenueReports : public DbTest {
protected:
  // The two reports take commission from different columns. Operator sums apply the percentage in
  // touroper, so the 300 stored with ZETA's first booking plays no part there, while the monthly
  // figures subtract that 300 from the 1000.
  void SetUp() override {
    DbTest::SetUp();
    exec(
        "INSERT INTO touroper (touroper_id, display_name, commission) VALUES "
        "(1, 'ZETA', 15), (2, 'ALPHA', 10), (3, 'EMPTY', 20), (4, 'MINUS', 0)");
    // status: 0 unallocated, 3 checked out, 4 cancelled, 5 no-show, 6 unconfirmed
    exec(
        "INSERT INTO bookings (touroper_id, booking_status, arrival, departure, booking_total, error_correction, "
        "commission) VALUES "
        "(1, 3, '2025-07-29', '2025-08-05', 1000, 0, 300), "    // 700 net: 300 July, 400 August
        "(1, 0, '2025-12-31', '2026-01-02', 234.5678, 0, 0), "  // one night in December
        "(1, 4, '2025-06-01', '2025-06-03', 5000, 0, 0), "      // cancelled: nowhere
        "(2, 5, '2025-03-01', '2025-03-04', 100, 0, 0), "       // no-show: operator sum only
        "(2, 2, '2024-12-30', '2025-01-02', 999, 0, 0), "       // arrived the year before
        "(4, 1, '2025-02-01', '2025-02-02', -50, 10, 0), "      // negative: February -50
        "(1, 6, '2025-01-10', '2025-01-11', 77, 0, 0)");        // unconfirmed: operator sum only
  }
};

TEST_F(RevenueReports, OperatorSumsOfTheArrivalYear) {
  const TRevenues r = ReadRevenues(*db, 2025);
  ASSERT_EQ(r.Listed.size(), 2);
  // ZETA has 1000 + 234.5678 + 77 = 1311.5678, shown as 1311.57, and 15 percent of it is 196.74.
  // The rows are not yet sorted by name here: ZETA, with id 1, precedes ALPHA, with id 2.
  EXPECT_EQ(r.Listed[0], (TRevenue{"ZETA", M("1311.57"), M("196.74"), M("1114.83")}));
  EXPECT_EQ(r.Listed[1], (TRevenue{"ALPHA", M("100"), M("10"), M("90")}));
  EXPECT_EQ(r.Bookings, M("1361.57")) << "the negative operator counts in the totals";
  // Only ALPHA's booking arriving on 30 December 2024 belongs to that year, although its stay runs
  // into 2025.
  EXPECT_EQ(ReadRevenues(*db, 2024).Listed.size(), 1);
}

TEST_F(RevenueReports, OperatorWindowSortsAndFollowsTheYear) {
  const PointSeparators points;
  TfrmBookingsRevenues w(*db);
  w.show();
  EXPECT_EQ(w.edYear->value(), TfrmBookingsRevenues::OpeningYear(Today()));
  w.edYear->setValue(2025);
  // The reference is taken once and read after every later change, so the window has to refill
  // this same model and not replace it.
  const TTextGridModel& g = *w.Grid();
  // Titles, two operators, a blank row and the totals. Setting the year is enough to fill the
  // grid; no button is pressed.
  ASSERT_EQ(g.rowCount(), 5);
  EXPECT_EQ(RowTexts(g.cells(), 0), QStringList({"Πράκτορες", "Κρατήσεις", "Προμήθεια", "Καθαρό ποσό"}));
  EXPECT_EQ(RowTexts(g.cells(), 1), QStringList({"ALPHA", "100.00", "10.00", "90.00"}));
  EXPECT_EQ(RowTexts(g.cells(), 2), QStringList({"ZETA", "1,311.57", "196.74", "1,114.83"}));
  EXPECT_EQ(RowTexts(g.cells(), 4), QStringList({"ΓΕΝΙΚΑ ΣΥΝΟΛΑ", "1,361.57", "206.74", "1,154.83"}));
  w.rbSortDesc->setChecked(true);
  EXPECT_EQ(g.text(1, 0), "ZETA");
  EXPECT_EQ(g.text(4, 0), "ΓΕΝΙΚΑ ΣΥΝΟΛΑ") << "the totals row stays last";
  Grab(w, "revenues");
  w.edYear->setValue(2024);
  // A change of year also drops the descending order chosen above and returns to sorting by name.
  EXPECT_TRUE(w.rbSortAlpha->isChecked());
  EXPECT_EQ(g.rowCount(), 4);
  EXPECT_EQ(g.text(1, 0), "ALPHA");
  w.edYear->setValue(2030);
  EXPECT_EQ(g.rowCount(), 3) << "titles, blank row, totals";

  // From 1 November the window opens on the following year.
  EXPECT_EQ(TfrmBookingsRevenues::OpeningYear(QDate(2025, 10, 31)), 2025);
  EXPECT_EQ(TfrmBookingsRevenues::OpeningYear(QDate(2025, 11, 1)), 2026);
}

TEST_F(RevenueReports, SortCaptionUnderTheMouseReadsBold) {
  TfrmBookingsRevenues w(*db);
  w.show();
  EXPECT_EQ(BoldWhileMovingOver({w.rbSortAlpha, w.rbSortAsc, w.rbSortDesc}),
            "rbSortAlpha, -, rbSortAsc, -, rbSortDesc, -");
}

// Bookings are chosen by arrival year, so the stay from 30 December 2024 adds nothing to January
// 2025 despite its night of 1 January. December gets one of two nights, 234.5678 / 2 = 117.2839.
// The no-show in March and the unconfirmed booking in January, both part of the operator sums, are
// absent here.
TEST_F(RevenueReports, MonthWindowSpreadsTheNightsOfTheYear) {
  const PointSeparators points;
  TfrmBookingsRevenuesPerMonth w(*db);
  w.edYear->setValue(2025);
  w.show();
  const TTextGridModel& g = *w.Grid();
  ASSERT_EQ(g.rowCount(), 4);
  EXPECT_EQ(RowTexts(g.cells(), 0), QStringList({"ΙΟΥΛΙΟΣ", "300.00 €"}));
  EXPECT_EQ(RowTexts(g.cells(), 1), QStringList({"ΑΥΓΟΥΣΤΟΣ", "400.00 €"}));
  EXPECT_EQ(RowTexts(g.cells(), 2), QStringList({"ΔΕΚΕΜΒΡΙΟΣ", "117.28 €"}));
  // 700 + 117.2839 - 50 (February, not listed: its total already holds its correction of 10)
  EXPECT_EQ(RowTexts(g.cells(), 3), QStringList({"ΣΥΝΟΛΟ", "767.28 €"}));
  Grab(w, "revenues_per_month");
  w.edYear->setValue(2031);
  EXPECT_EQ(g.rowCount(), 1);
  EXPECT_EQ(RowTexts(g.cells(), 0), QStringList({"ΣΥΝΟΛΟ", "0.00 €"}));
}

// Operators 3 and 4 each hold a booking that would count by its status and dates, so only their
// online and enabled flags can keep them out. QUIET has no bookings and stands for a sum of zero.
class EarlyBookingDeposits : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    exec(
        "INSERT INTO touroper (touroper_id, name, enabled, online_touroper, early_book_payment) VALUES "
        "(1, 'CLASSIC', 1, 0, 30), (2, 'QUIET', 1, 0, 50), (3, 'ONLINE', 1, 1, 40), (4, 'OFF', 0, 0, 40)");
    // The period ends on 31 January 2026: bookings made by then, arriving in 2026.
    exec(
        "INSERT INTO bookings (touroper_id, booking_status, booking_date, arrival, booking_total, commission) VALUES "
        "(1, 0, '2026-01-31', '2026-06-01', 1000, 100), "    // counts: 900 net
        "(1, 2, '2025-11-02', '2026-12-31', 200.0005, 0), "  // counts
        "(1, 0, '2026-02-01', '2026-06-01', 5000, 0), "      // booked a day late
        "(1, 0, '2026-01-10', '2027-01-02', 5000, 0), "      // arrives the next year
        "(1, 1, '2026-01-10', '2026-06-01', 5000, 0), (1, 3, '2026-01-10', '2026-06-01', 5000, 0), "
        "(1, 4, '2026-01-10', '2026-06-01', 5000, 0), (1, 5, '2026-01-10', '2026-06-01', 5000, 0), "
        "(1, 6, '2026-01-10', '2026-06-01', 5000, 0), "
        "(3, 0, '2026-01-10', '2026-06-01', 5000, 0), (4, 0, '2026-01-10', '2026-06-01', 5000, 0)");
    // EarlyBooking is a global that outlives the test. TearDown runs even after a failed ASSERT,
    // so later tests get the former date back.
    saved_ = EarlyBooking;
    EarlyBooking = QDate(2026, 1, 31);
  }
  void TearDown() override {
    EarlyBooking = saved_;
    DbTest::TearDown();
  }
  QDate saved_;
};

TEST_F(EarlyBookingDeposits, OnlyBookingsMadeInTimeForThePeriodsYearCount) {
  const TEarlyBookingSums s = ReadEarlyBookingSums(*db, 1, EarlyBooking);
  EXPECT_EQ(s.Bookings, M("1200.0005"));
  EXPECT_EQ(s.Net(), M("1100.0005"));
  EXPECT_EQ(ReadEarlyBookingSums(*db, 2, EarlyBooking).Net(), Money());
  const TEarlyBookingTotal t = ReadEarlyBookingTotal(*db, EarlyBooking);
  EXPECT_EQ(t.Net, M("1100.0005")) << "online and disabled operators stay out";
  // 30 percent of 1100.0005 lies halfway between 330.0001 and 330.0002. QUIET adds nothing to
  // either figure.
  EXPECT_EQ(t.Deposits, M("330.0002"));  // 330.00015 -> even
}

TEST_F(EarlyBookingDeposits, WindowShowsOneOperatorOrTheTotal) {
  const PointSeparators points;
  TfrmLogisticsEarlyBookingsRevenues w(*db);
  w.show();
  // Only CLASSIC and QUIET are offered, being enabled and not online, and the first of them is
  // selected and calculated on opening.
  ASSERT_EQ(w.dblcbTourOper->count(), 2);
  EXPECT_EQ(w.dblcbTourOper->currentText(), "CLASSIC");
  EXPECT_EQ(w.edBookingsAmmount->text(), "1,100.00");
  EXPECT_EQ(w.edEarlyBookingsPercentage->text(), "30");
  EXPECT_EQ(w.edEarlyBookingsAmmount->text(), "330.00");
  EXPECT_TRUE(w.edTotal->text().isEmpty());
  // The total and a single operator exclude each other: the sum clears the selection and the
  // operator's deposit, and picking an operator later empties the total.
  w.btSum->click();
  EXPECT_EQ(w.dblcbTourOper->currentIndex(), -1);
  EXPECT_TRUE(w.edEarlyBookingsAmmount->text().isEmpty());
  EXPECT_EQ(w.edTotal->text(), "330.00");
  EXPECT_EQ(w.edBookingsAmmount->text(), "1,100.00");
  Grab(w, "early_bookings");
  w.dblcbTourOper->setCurrentIndex(1);
  // Qt emits activated only for a choice made by the user, so the test sends it by hand, after the
  // index is set so that the window finds QUIET as the current entry.
  emit w.dblcbTourOper->activated(1);
  EXPECT_EQ(w.edBookingsAmmount->text(), "0.00");
  EXPECT_EQ(w.edEarlyBookingsPercentage->text(), "50");
  EXPECT_TRUE(w.edTotal->text().isEmpty());
}
