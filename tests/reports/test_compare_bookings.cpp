// The comparison of bookings between two years: the default windows, the figures and their texts
// as tables, the statements on a fixture of the real server, the window driven offscreen.
#include "reports/CompareBookings.h"
#include "reports/frmStatCompareBookingsDate.h"
#include "support/PointSeparators.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {
Money M(const char* text) { return Money::fromString(QString::fromLatin1(text)); }

// Saves a picture of the window into LUMARIN_GRAB_DIR when that is set (to look at it).
void Grab(QWidget& w, const QString& name) {
  const QString folder = qEnvironmentVariable("LUMARIN_GRAB_DIR");
  if (folder.isEmpty()) return;
  QCoreApplication::processEvents();
  w.grab().save(folder + "/" + name + ".png");
}
}  // namespace

TEST(CompareBookingsFigures, DefaultWindows) {
  struct Case {
    QDate today;
    int a, b;
    bool byBookingDate;
    QDate fromA, toA, fromB, toB;
  } cases[] = {
      // By arrival both windows run from 1 January to today's day of their year.
      {{2026, 6, 15}, 2024, 2023, false, {2024, 1, 1}, {2024, 6, 15}, {2023, 1, 1}, {2023, 6, 15}},
      // By booking date they start a year earlier.
      {{2026, 6, 15}, 2024, 2023, true, {2023, 1, 1}, {2024, 6, 15}, {2022, 1, 1}, {2023, 6, 15}},
      // 29 February becomes the 28th in a year without it, in either season.
      {{2024, 2, 29}, 2025, 2023, false, {2025, 1, 1}, {2025, 2, 28}, {2023, 1, 1}, {2023, 2, 28}},
      {{2024, 2, 29}, 2024, 2020, false, {2024, 1, 1}, {2024, 2, 29}, {2020, 1, 1}, {2020, 2, 29}},
      {{2024, 12, 31}, 2025, 2024, true, {2024, 1, 1}, {2025, 12, 31}, {2023, 1, 1}, {2024, 12, 31}},
  };
  for (const Case& c : cases) {
    const TCompareWindows w = DefaultCompareWindows(c.a, c.b, c.byBookingDate, c.today);
    SCOPED_TRACE(
        (c.today.toString(Qt::ISODate) + " " + QString::number(c.a) + "/" + QString::number(c.b)).toStdString());
    EXPECT_EQ(w.FromA, c.fromA);
    EXPECT_EQ(w.ToA, c.toA);
    EXPECT_EQ(w.FromB, c.fromB);
    EXPECT_EQ(w.ToB, c.toB);
  }
}

TEST(CompareBookingsFigures, TextsOfTheTwoSeasons) {
  const PointSeparators points;
  struct Case {
    TSeasonBookings a, b;
    QStringList texts;  // A, B, change, percent: bookings, days, money in each
  } cases[] = {
      {{120, 600, M("12345.60")},
       {100, 500, M("10000")},
       {"120", "600", "12,345.60", "100", "500", "10,000.00", "20", "100", "2,345.60", "20.00", "20.00", "23.46"}},
      {{80, 400, M("8000")},
       {100, 500, M("10000")},
       {"80", "400", "8,000.00", "100", "500", "10,000.00", "-20", "-100", "-2,000.00", "-20.00", "-20.00", "-20.00"}},
      // A zero base leaves its percentage empty (no division by zero); a negative money base too.
      {{3, 7, M("50")}, {2, 0, M("0")}, {"3", "7", "50.00", "2", "0", "0.00", "1", "7", "50.00", "50.00", "", ""}},
      {{1, 1, M("10")},
       {1, 1, M("-10")},
       {"1", "1", "10.00", "1", "1", "-10.00", "0", "0", "20.00", "0.00", "0.00", ""}},
      // Only one season with bookings: its column alone.
      {{0, 0, M("0")}, {4, 9, M("1.5")}, {"", "", "", "4", "9", "1.50", "", "", "", "", "", ""}},
      {{2, 5, M("99.99")}, {}, {"2", "5", "99.99", "", "", "", "", "", "", "", "", ""}},
      // Three against three thirds: 100 x 1/3 exact before the division.
      {{3, 1, M("100")},
       {3, 3, M("300")},
       {"3", "1", "100.00", "3", "3", "300.00", "0", "-2", "-200.00", "0.00", "-66.67", "-66.67"}},
  };
  for (const Case& c : cases) {
    const TCompareTexts t = CompareTexts(c.a, c.b);
    EXPECT_EQ(QStringList({t.BookingsA, t.DaysA, t.MoneyA, t.BookingsB, t.DaysB, t.MoneyB, t.BookingsChange,
                           t.DaysChange, t.MoneyChange, t.BookingsPerCent, t.DaysPerCent, t.MoneyPerCent}),
              c.texts);
  }
}

class CompareBookings : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    // 2025: one booking of every status (4, cancelled, never counts), the window's edges, a stay
    // booked the year before. 2024: two bookings and one booked in 2024 for 2025.
    exec(
        "INSERT INTO bookings (booking_status, booking_date, arrival, departure, booking_total, commission) VALUES "
        "(0, '2025-01-10', '2025-01-01', '2025-01-08', 700, 70), "
        "(1, '2025-02-01', '2025-03-01', '2025-03-03', 200, 0), "
        "(2, '2025-02-01', '2025-04-01', '2025-04-02', 100.3, 0), "
        "(3, '2025-02-01', '2025-05-01', '2025-05-04', 300, 30), "
        "(5, '2025-02-01', '2025-06-15', '2025-06-20', 500, 0), "
        "(6, '2025-02-01', '2025-06-01', '2025-06-02', 100, 0), "
        "(4, '2025-02-01', '2025-06-01', '2025-06-30', 9999, 0), "
        "(0, '2025-02-01', '2025-06-16', '2025-06-20', 9999, 0), "
        "(0, '2024-11-20', '2025-02-01', '2025-02-11', 1000, 100), "
        "(0, '2024-03-01', '2024-05-01', '2024-05-08', 700, 0), "
        "(3, '2024-04-01', '2024-06-15', '2024-06-17', 300, 0), "
        "(4, '2024-04-01', '2024-06-01', '2024-06-17', 9999, 0), "
        "(0, '2024-06-10', '2025-07-01', '2025-07-02', 9999, 0)");
  }
  void TearDown() override {
    ScriptedDialogs::instance().reset();
    DbTest::TearDown();
  }
};

TEST_F(CompareBookings, WindowsByArrivalAndByBookingDate) {
  struct Case {
    bool byBookingDate;
    int year;
    QDate from, to;
    int count;
    qint64 days;
    const char* net;
  } cases[] = {
      // By arrival, 1 January to 15 June 2025: both edges in, the cancelled and 16 June out.
      {false, 2025, {2025, 1, 1}, {2025, 6, 15}, 7, 7 + 2 + 1 + 3 + 5 + 1 + 10, "2700.30"},
      {false, 2024, {2024, 1, 1}, {2024, 6, 15}, 2, 9, "1000"},
      // By booking date from 1 January of the year before, only stays arriving in the year: the
      // 2025 stay booked in 2024 counts for 2025, not for 2024.
      {true, 2025, {2024, 1, 1}, {2025, 6, 15}, 9, 7 + 2 + 1 + 3 + 5 + 1 + 4 + 10 + 1, "22698.30"},
      {true, 2024, {2023, 1, 1}, {2024, 6, 15}, 2, 9, "1000"},
      // A "to" day before the "from" day is an empty window.
      {false, 2025, {2025, 6, 15}, {2025, 1, 1}, 0, 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.from.toString(Qt::ISODate) + " " + QString::number(c.byBookingDate)).toStdString());
    const TSeasonBookings s = ReadSeasonBookings(*db, c.byBookingDate, c.year, c.from, c.to);
    EXPECT_EQ(s.Count, c.count);
    EXPECT_EQ(s.Days, c.days);
    EXPECT_EQ(s.Net, M(c.net));
  }
}

TEST_F(CompareBookings, WindowShowsTheComparisonAndRefusesBadYears) {
  const PointSeparators points;
  TfrmStatCompareBookingsDate w(*db);
  w.Today = QDate(2025, 6, 15);
  w.show();
  EXPECT_EQ(w.edSaizonA->value(), 2025);
  EXPECT_EQ(w.edSaizonB->value(), 2024);
  EXPECT_EQ(w.edSaizonA->maximum(), 2026);
  EXPECT_EQ(w.edSaizonB->maximum(), 2025);
  EXPECT_EQ(w.lbNewBookings->text(), "2025");
  EXPECT_EQ(w.lbOldBookings->text(), "2024");
  EXPECT_EQ(w.dtpFromBookingB->date(), QDate(2024, 1, 1));
  EXPECT_EQ(w.dtpToBookingA->date(), QDate(2025, 6, 15));

  w.btCalc->click();
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
  EXPECT_EQ(w.edBookingsA->text(), "7");
  EXPECT_EQ(w.edBookingsB->text(), "2");
  EXPECT_EQ(w.edSumDaysA->text(), "29");
  EXPECT_EQ(w.edSumMoneyA->text(), "2,700.30");
  EXPECT_EQ(w.edSumMoneyB->text(), "1,000.00");
  EXPECT_EQ(w.edBookingsChange->text(), "5");
  EXPECT_EQ(w.edSumDaysChange->text(), "20");
  EXPECT_EQ(w.edSumMoneChange->text(), "1,700.30");
  EXPECT_EQ(w.edBookingsChangePerCent->text(), "250.00");
  EXPECT_EQ(w.edSumDaysChangePerCent->text(), "222.22");
  EXPECT_EQ(w.edSumMoneyChangePerCent->text(), "170.03");
  Grab(w, "compare_bookings");

  // A new "from" day keeps the figures, a new "to" day clears them.
  w.dtpFromBookingA->setDate(QDate(2025, 2, 1));
  EXPECT_EQ(w.edBookingsA->text(), "7");
  w.dtpToBookingB->setDate(QDate(2024, 5, 31));
  EXPECT_TRUE(w.edBookingsA->text().isEmpty());

  // By booking date: the windows start a year earlier.
  w.rbBookingDate->click();
  EXPECT_EQ(w.dtpFromBookingA->date(), QDate(2024, 1, 1));
  EXPECT_EQ(w.dtpFromBookingB->date(), QDate(2023, 1, 1));
  w.btCalc->click();
  EXPECT_EQ(w.edBookingsA->text(), "9");

  // Year B not older than year A is refused and shows nothing.
  w.edSaizonB->setValue(2025);
  w.btCalc->click();
  EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList({"Άκυρες ημερομηνίες!"}));
  EXPECT_TRUE(w.edBookingsA->text().isEmpty());

  // Two years without bookings.
  w.edSaizonA->setValue(2021);
  w.edSaizonB->setValue(2020);
  w.btCalc->click();
  EXPECT_EQ(ScriptedDialogs::instance().messages.value(1), "Ημερομηνίες χωρίς αποτελέσματα!");
  EXPECT_TRUE(w.edBookingsB->text().isEmpty());
}
