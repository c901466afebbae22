// Average age of former guests: the minimum age and the cut to one decimal as a table, the
// window's stays on a small archive (a stay around the window included), its ten rows.
#include "common/GuestAges.h"
#include "platform/core/Dates.h"
#include "reports/OldGuestsAverageAge.h"
#include "reports/frmOldGuestsAverageAge.h"
#include "platform/core/Clock.h"
#include "support/AnotherWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {
const QDate TheDay(2026, 6, 10);
// A birthday that makes the age given today (whole periods of 365 days).
QDate Born(int age) { return TheDay.addDays(-(qint64(age) * 365 + 10)); }
}  // namespace

TEST(OldGuestsAverageAge, MinimumAgeLeavesYoungerGuestsOutAndTheAverageIsCut) {
  struct Case {
    const char* what;
    QList<int> ages;
    std::optional<int> minAge;
    double expected;
  } cases[] = {
      {"two adults and a child, from 12", {40, 42, 8}, 12, 41.0},
      {"the same without a minimum", {40, 42, 8}, std::nullopt, 30.0},
      {"30 and 31", {30, 31}, std::nullopt, 30.5},
      {"30, 31 and 31 cut, not rounded", {30, 31, 31}, std::nullopt, 30.6},
      {"nobody old enough", {8, 9}, 12, 0.0},
      {"the minimum itself counts", {12}, 12, 12.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QList<QDate> birthdays{DayZero()};
    for (int age : c.ages) birthdays << Born(age);
    EXPECT_DOUBLE_EQ(AverageAge(birthdays, TheDay, c.minAge), c.expected);
  }
}

class OldGuestsAverageAgeDb : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    auto d = [](int age) { return QStringLiteral("'%1'").arg(Born(age).toString(Qt::ISODate)); };
    // In May: 1 inside, 2 around the whole month, 3 arriving on its last day, 4 leaving on its
    // first. Not in May: 5 and 6.
    exec(QStringLiteral("INSERT INTO old_guests (old_guest_id, room_number, arrival, departure, birthday_1, "
                        "birthday_2, birthday_3) VALUES "
                        "(1, '101', '2026-05-10', '2026-05-15', %1, %2, %3),"
                        "(2, '102', '2026-04-25', '2026-06-05', %4, '1899-12-30', '1899-12-30'),"
                        "(3, '103', '2026-05-31', '2026-06-02', %5, '1899-12-30', '1899-12-30'),"
                        "(4, '104', '2026-04-20', '2026-05-01', %6, '1899-12-30', '1899-12-30'),"
                        "(5, '105', '2026-06-01', '2026-06-03', %7, '1899-12-30', '1899-12-30'),"
                        "(6, '106', '2026-04-01', '2026-04-30', %8, '1899-12-30', '1899-12-30')")
             .arg(d(40), d(42), d(8), d(30), d(31), d(60), d(99), d(77)));
  }
};

TEST_F(OldGuestsAverageAgeDb, WindowFillsTenRowsOfStaysTouchingTheDates) {
  TfrmOldGuestsAverageAge w(*db);
  w.Today = TheDay;
  w.show();
  w.dtpFromDate->setDate(QDate(2026, 5, 1));
  w.dtpFromDateExit();
  EXPECT_EQ(w.dtpToDate->date(), QDate(2026, 5, 31));
  w.btStart->click();  // 40, 42, 8, 30, 31, 60: 211 / 6 = 35.17
  w.cbxFromAge->setChecked(true);
  EXPECT_TRUE(w.edFromAge->isEnabled());
  w.btStart->click();  // without the child: 203 / 5 = 40.6
  w.dtpFromDate->setDate(QDate(2028, 2, 10));
  w.dtpFromDateExit();
  EXPECT_EQ(w.dtpToDate->date(), QDate(2028, 2, 29));
  w.btStart->click();  // nobody
  const QRegularExpression figure(QStringLiteral("^(\\d+)[.,](\\d)$"));
  const auto average = [&](int row) {
    const auto m = figure.match(w.Cell(row, 2).trimmed());
    return m.hasMatch() ? m.captured(1) + "." + m.captured(2) : w.Cell(row, 2);
  };
  EXPECT_EQ(w.Cell(1, 0), QStringLiteral("01/05/26"));
  EXPECT_EQ(w.Cell(1, 1), QStringLiteral("31/05/26"));
  EXPECT_EQ(average(1), QStringLiteral("35.1"));
  EXPECT_EQ(average(2), QStringLiteral("40.6"));
  EXPECT_EQ(average(3), QStringLiteral("0.0"));

  for (int i = 0; i < 7; ++i) w.btStart->click();
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
  w.btStart->click();
  EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList{QStringLiteral("Μέγιστος αριθμός στατιστικών!")});
  EXPECT_EQ(w.StatCount, 10);
  const QString shots = qEnvironmentVariable("LUMARIN_STATISTICS_SHOT");
  if (!shots.isEmpty()) w.grab().save(shots + "/old_guests_average_age.png");

  w.btClearClick();
  EXPECT_EQ(w.Cell(1, 2), QString());
  EXPECT_EQ(w.Cell(10, 0), QString());
  w.btStart->click();
  EXPECT_EQ(w.Cell(1, 0), QStringLiteral("10/02/28"));
}

TEST_F(OldGuestsAverageAgeDb, AGuestStayingTwiceCountsTwiceAndToBeforeFromGivesNothing) {
  exec(
      "INSERT INTO old_guests (old_guest_id, room_number, arrival, departure, birthday_1) "
      "SELECT 7, '107', '2026-05-20', '2026-05-22', birthday_1 FROM old_guests WHERE old_guest_id = 3");
  QList<QDate> may = OldGuestBirthdaysBetween(*db, QDate(2026, 5, 1), QDate(2026, 5, 31));
  EXPECT_EQ(std::count(may.begin(), may.end(), Born(31)), 2);
  EXPECT_TRUE(OldGuestBirthdaysBetween(*db, QDate(2026, 5, 31), QDate(2026, 5, 1)).isEmpty());
}

// The «from» date typed with another program's window between its keys: the «to» date she set
// keeps its own while she is away, and becomes the end of the month typed once she leaves the
// box, as without the other window (a click that leaves her in the box leaves it its own).
TEST_F(OldGuestsAverageAgeDb, TheToDateFollowsTheFromDateTypedThoughAnotherWindowCameBetweenItsKeys) {
  TClockPin pinned(QDateTime(TheDay, QTime(10, 0)));
  for (const TFinishWay finish : FinishWays) {
    for (const bool away : {true, false}) {
      SCOPED_TRACE(std::string(FinishWayName(finish)) + (away ? ", another window between 10/0 and 5" : ""));
      ScriptedDialogs::instance().messages.clear();
      TfrmOldGuestsAverageAge w(*db);
      w.Today = TheDay;
      w.show();
      w.dtpToDate->setDate(QDate(2026, 7, 15));  // a «to» date she set before
      QLabel* caption = nullptr;
      for (QLabel* l : w.findChildren<QLabel*>())
        if (l->buddy() == w.dtpFromDate) caption = l;
      ASSERT_NE(caption, nullptr);
      ClickInto(w.dtpFromDate);
      TypeWithAnotherWindowBetween(w.dtpFromDate, "{Ctrl+A}10/0", "5/26", away,
                                   [&] { EXPECT_EQ(w.dtpToDate->text().toStdString(), "15/07/26"); });
      FinishTyping(w.dtpFromDate, finish, caption, w.btStart);
      EXPECT_EQ(w.dtpFromDate->text().toStdString(), "10/05/26");
      EXPECT_EQ(w.dtpToDate->text().toStdString(), finish == TFinishWay::ClickElsewhere ? "15/07/26" : "31/05/26");
      EXPECT_EQ(ScriptedDialogs::instance().messages.join(u'|').toStdString(), "");
    }
  }
}
