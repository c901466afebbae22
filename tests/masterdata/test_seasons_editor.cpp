// The seasons editor: the rows it shows and proposes, the checks before storing (each season in
// one year, in the order of the year, none overlapping the one before), and what OK stores.
#include "data/ParamStore.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "platform/core/Dates.h"
#include "common/ParamsBoard.h"
#include "masterdata/Seasons.h"
#include "masterdata/frmSaizons.h"
#include "support/ScriptedDialogs.h"
#include "support/TypeKeys.h"
#include "support/TestDb.h"

#include <QDateEdit>
#include <QPushButton>

namespace {

QDate D(int y, int m, int d) { return QDate(y, m, d); }

struct CheckCase {
  const char* name;
  QList<TSeason> rows;
  QString message;  // empty: the rows can be stored
};

}  // namespace

TEST(SeasonChecks, RefuseWhatTheBookingWindowsCannotPrice) {
  const TSeason april{D(2025, 4, 1), D(2025, 5, 31)};
  const TSeason june{D(2025, 6, 1), D(2025, 6, 30)};
  const CheckCase cases[] = {
      {"one season", {april}, ""},
      {"days between seasons are a closed period", {april, {D(2025, 6, 10), D(2025, 9, 30)}}, ""},
      {"seasons of different years follow by day and month", {april, {D(2026, 6, 1), D(2026, 10, 31)}}, ""},
      {"a season of one day", {{D(2025, 4, 1), D(2025, 4, 1)}}, ""},
      {"a season without dates",
       {april, {DayZero(), DayZero()}, june},
       "Η περίοδος 2 χρειάζεται ημερομηνία έναρξης και λήξης."},
      {"a season without its last day",
       {{D(2025, 4, 1), DayZero()}},
       "Η περίοδος 1 χρειάζεται ημερομηνία έναρξης και λήξης."},
      {"ends before it starts",
       {april, {D(2025, 7, 10), D(2025, 7, 1)}},
       "Στην περίοδο 2 η ημερομηνία λήξης (01/07/25) είναι πριν από την ημερομηνία έναρξης (10/07/25)."},
      {"runs into the next year",
       {{D(2025, 11, 1), D(2026, 2, 28)}},
       "Η περίοδος 1 περνά στο επόμενο έτος: κάθε περίοδος αρχίζει και τελειώνει μέσα στο ίδιο έτος (οι "
       "περίοδοι ισχύουν με ημέρα και μήνα για κάθε έτος)."},
      {"out of order",
       {june, april},
       "Η περίοδος 2 (01/04/25) αρχίζει πριν από την περίοδο 1 (01/06/25): οι περίοδοι μπαίνουν με τη σειρά των "
       "ημερών τους μέσα στο έτος."},
      {"out of order by day and month although a later year",
       {june, {D(2026, 4, 1), D(2026, 4, 30)}},
       "Η περίοδος 2 (01/04/26) αρχίζει πριν από την περίοδο 1 (01/06/25): οι περίοδοι μπαίνουν με τη σειρά των "
       "ημερών τους μέσα στο έτος."},
      {"starts on the last day of the one before",
       {april, june, {D(2025, 6, 30), D(2025, 8, 31)}},
       "Η περίοδος 3 επικαλύπτει την περίοδο 2: αρχίζει στις 30/06/25, ενώ η περίοδος 2 τελειώνει στις 30/06/25."},
  };
  for (const CheckCase& c : cases) EXPECT_EQ(CheckSeasons(c.rows), c.message) << c.name;
}

TEST(SeasonChecks, RowsInUseReachTheLastSeasonSet) {
  TSeasonTable t;
  EXPECT_EQ(SeasonRowsInUse(t), 1);
  t[1] = {D(2025, 4, 1), D(2025, 5, 31)};
  t[3] = {D(2025, 7, 1), D(2025, 8, 31)};
  EXPECT_EQ(SeasonRowsInUse(t), 3);  // season 2 is empty, season 3 must not be dropped
  EXPECT_EQ(NextSeasonRow({D(2025, 6, 1), D(2025, 6, 30)}), (TSeason{D(2025, 7, 1), D(2025, 7, 2)}));
}

class SeasonsEditor : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    readAll();
  }
  // The parameters as the program reads them at start.
  void readAll() {
    ForgetReadParams();
    ReadParameters(*db);
    ReadSeries(*db);
  }
  // Stores seasons as another workstation would have, and reads the parameters again.
  void storeSeasons(const QList<std::pair<int, TSeason>>& seasons) {
    for (const auto& [k, s] : seasons) {
      SetParam(*db, QStringLiteral("FromDate%1").arg(k), qint32(DayZero().daysTo(s.FromDate)), {});
      SetParam(*db, QStringLiteral("ToDate%1").arg(k), qint32(DayZero().daysTo(s.ToDate)), {});
    }
    readAll();
  }
  // The seasons as the next start of the program reads them.
  std::pair<TSeasonTable, int> stored() {
    const TSeasonTable kept = Seasons;
    const int keptCount = SeasonCount;
    readAll();
    std::pair<TSeasonTable, int> r{Seasons, SeasonCount};
    Seasons = kept;
    SeasonCount = keptCount;
    return r;
  }
  static TSeason row(TfrmSaizons& w, int k) { return {w.dtpFromDate[k]->date(), w.dtpToDate[k]->date()}; }
};

TEST_F(SeasonsEditor, ShowsInsertsAndDeletesRows) {
  storeSeasons({{1, {D(2025, 4, 1), D(2025, 6, 30)}}});
  TfrmSaizons w(*db);
  w.show();
  EXPECT_EQ(w.findChild<QDateEdit*>("dtpToDate9"), w.dtpToDate[9]);
  EXPECT_EQ(w.RowsInUse(), 1);
  EXPECT_TRUE(w.dtpFromDate[1]->isEnabled());
  EXPECT_FALSE(w.dtpFromDate[2]->isEnabled());

  w.btDelete->click();  // row 1 is never deleted
  EXPECT_EQ(w.RowsInUse(), 1);
  EXPECT_EQ(row(w, 1), (TSeason{D(2025, 4, 1), D(2025, 6, 30)}));

  w.btInsert->click();
  EXPECT_EQ(w.RowsInUse(), 2);
  EXPECT_TRUE(w.dtpToDate[2]->isEnabled());
  EXPECT_EQ(row(w, 2), (TSeason{D(2025, 7, 1), D(2025, 7, 2)}));

  w.btDelete->click();
  EXPECT_EQ(w.RowsInUse(), 1);
  EXPECT_FALSE(w.dtpFromDate[2]->isEnabled());
  EXPECT_EQ(row(w, 2), (TSeason{DayZero(), DayZero()}));

  for (int i = 0; i < 10; ++i) w.btInsert->click();
  EXPECT_EQ(w.RowsInUse(), 9);
  EXPECT_TRUE(w.dtpFromDate[9]->isEnabled());
  EXPECT_EQ(row(w, 9), (TSeason{D(2025, 7, 15), D(2025, 7, 16)}));
}

TEST_F(SeasonsEditor, OkStoresTheRowsInUseAndClearsTheRest) {
  storeSeasons({{1, {D(2025, 4, 1), D(2025, 5, 31)}},
                {2, {D(2025, 6, 1), D(2025, 6, 30)}},
                {3, {D(2025, 7, 1), D(2025, 8, 31)}}});
  TfrmSaizons w(*db);
  w.show();
  EXPECT_EQ(w.RowsInUse(), 3);
  w.btDelete->click();
  w.dtpToDate[2]->setDate(D(2025, 9, 30));
  w.btOK->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
  EXPECT_EQ(SeasonCount, 2);
  const auto [seasons, count] = stored();
  EXPECT_EQ(count, 2);
  EXPECT_EQ(seasons[1], (TSeason{D(2025, 4, 1), D(2025, 5, 31)}));
  EXPECT_EQ(seasons[2], (TSeason{D(2025, 6, 1), D(2025, 9, 30)}));
  EXPECT_EQ(seasons[3], TSeason{});
  EXPECT_EQ(seasons, Seasons);
}

// A season's dates typed at the keyboard over the whole text, with and without their slashes,
// and OK pressed with the space bar: the season stored runs between the days typed.
TEST_F(SeasonsEditor, DatesTypedAtTheKeyboard) {
  storeSeasons({{1, {D(2025, 4, 1), D(2025, 5, 31)}}});
  TfrmSaizons w(*db);
  w.show();
  w.btInsert->click();
  EnterByTab(w.dtpFromDate[2]);
  TypeKeys(w.dtpFromDate[2], "{Ctrl+A}150625{Tab}");
  EnterByTab(w.dtpToDate[2]);
  TypeKeys(w.dtpToDate[2], "{Ctrl+A}17/12/25{Tab}");
  EnterByTab(w.btOK);
  TypeKeys(w.btOK, " ");
  EXPECT_EQ(ScriptedDialogs::instance().messages.join(u',').toStdString(), "");
  const auto [seasons, count] = stored();
  EXPECT_EQ(count, 2);
  EXPECT_EQ(seasons[2], (TSeason{D(2025, 6, 15), D(2025, 12, 17)}));
}

// A season's end typed whole over a shorter month: "31/10/26" over 30/09/26 is the 31st of
// October, not cut to the 30th against the September held, so no day falls between the season
// and the next one.
TEST_F(SeasonsEditor, TheLastDayOfALongerMonthTypedOverAShorterOne) {
  storeSeasons({{1, {D(2026, 4, 1), D(2026, 9, 30)}}, {2, {D(2026, 11, 1), D(2026, 12, 31)}}});
  TfrmSaizons w(*db);
  w.show();
  EnterByTab(w.dtpToDate[1]);
  TypeKeys(w.dtpToDate[1], "{Ctrl+A}31/10/26{Enter}");
  EXPECT_EQ(w.dtpToDate[1]->text(), "31/10/26");
  EnterByTab(w.btOK);
  TypeKeys(w.btOK, " ");
  EXPECT_EQ(ScriptedDialogs::instance().messages.join(u',').toStdString(), "");
  const auto [seasons, count] = stored();
  EXPECT_EQ(count, 2);
  EXPECT_EQ(seasons[1], (TSeason{D(2026, 4, 1), D(2026, 10, 31)}));
  EXPECT_EQ(seasons[1].ToDate.addDays(1), seasons[2].FromDate);
}

// A slip of one key over a season's end: "0" alone, then Enter, is no date. The field says so,
// quoting what was typed, keeps the 31st of December, and the Enter presses no OK: nothing new
// is stored, and December stays in its season.
TEST_F(SeasonsEditor, ADayZeroTypedOverASeasonsEndIsToldAndStoresNothing) {
  storeSeasons({{1, {D(2026, 4, 1), D(2026, 12, 31)}}});
  TfrmSaizons w(*db);
  w.show();
  EnterByTab(w.dtpToDate[1]);
  TypeKeys(w.dtpToDate[1], "{Ctrl+A}0{Enter}");
  EXPECT_EQ(ScriptedDialogs::instance().messages.join(u'|').toStdString(),
            "Το «0» που γράφτηκε στο πεδίο ημερομηνίας δεν είναι ημερομηνία: γράψτε ημέρα, μήνα και έτος, "
            "όπως 31/10/26 ή 31/10/2026.\nΤο πεδίο έμεινε με την ημερομηνία που είχε, 31/12/26.");
  EXPECT_EQ(w.dtpToDate[1]->date(), D(2026, 12, 31));
  EXPECT_EQ(w.dtpToDate[1]->text(), "31/12/26");
  EXPECT_TRUE(w.isVisible()) << "the Enter that was told pressed OK";
  EXPECT_NE(w.result(), QDialog::Accepted);
  const auto [seasons, count] = stored();
  EXPECT_EQ(count, 1);
  EXPECT_EQ(seasons[1], (TSeason{D(2026, 4, 1), D(2026, 12, 31)}));
}

TEST_F(SeasonsEditor, FaultyRowsAreReportedAndNothingIsStored) {
  storeSeasons({{1, {D(2025, 4, 1), D(2025, 5, 31)}}});
  TfrmSaizons w(*db);
  w.show();
  w.btInsert->click();
  w.dtpFromDate[2]->setDate(D(2025, 5, 20));
  w.btOK->click();
  EXPECT_NE(w.result(), QDialog::Accepted);
  EXPECT_EQ(ScriptedDialogs::instance().messages,
            QStringList({"Η περίοδος 2 επικαλύπτει την περίοδο 1: αρχίζει στις 20/05/25, ενώ η περίοδος 1 "
                         "τελειώνει στις 31/05/25."}));
  EXPECT_EQ(SeasonCount, 1);
  EXPECT_EQ(stored().second, 1);
  EXPECT_EQ(row(w, 2).FromDate, D(2025, 5, 20));  // the typed rows stay for the user to mend
}

// A season left empty between two used ones: the later season is shown and kept, and OK waits
// until the empty one has dates.
TEST_F(SeasonsEditor, AnEmptySeasonBetweenUsedOnesLosesNothing) {
  storeSeasons({{1, {D(2025, 4, 1), D(2025, 5, 31)}}, {3, {D(2025, 8, 1), D(2025, 9, 30)}}});
  EXPECT_EQ(SeasonCount, 2);
  TfrmSaizons w(*db);
  w.show();
  EXPECT_EQ(w.RowsInUse(), 3);
  EXPECT_TRUE(w.dtpFromDate[2]->isEnabled());
  EXPECT_TRUE(w.dtpFromDate[3]->isEnabled());
  EXPECT_EQ(row(w, 3), (TSeason{D(2025, 8, 1), D(2025, 9, 30)}));
  w.btOK->click();
  EXPECT_EQ(ScriptedDialogs::instance().messages,
            QStringList({"Η περίοδος 2 χρειάζεται ημερομηνία έναρξης και λήξης."}));
  EXPECT_EQ(stored().first[3], (TSeason{D(2025, 8, 1), D(2025, 9, 30)}));

  w.dtpFromDate[2]->setDate(D(2025, 6, 1));
  w.dtpToDate[2]->setDate(D(2025, 7, 31));
  w.btOK->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  const auto [seasons, count] = stored();
  EXPECT_EQ(count, 3);
  EXPECT_EQ(seasons[2], (TSeason{D(2025, 6, 1), D(2025, 7, 31)}));
  EXPECT_EQ(seasons[3], (TSeason{D(2025, 8, 1), D(2025, 9, 30)}));
}

TEST_F(SeasonsEditor, AFailedSaveKeepsTheGlobalsAndTheWindow) {
  storeSeasons({{1, {D(2025, 4, 1), D(2025, 5, 31)}}});
  ForgetReadParams();  // as after a start-up that could not read the parameters
  TfrmSaizons w(*db);
  w.show();
  w.btInsert->click();
  w.btOK->click();
  EXPECT_NE(w.result(), QDialog::Accepted);
  ASSERT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_EQ(ScriptedDialogs::instance().messages[0],
            "Η αποθήκευση απέτυχε:\nΟι παράμετροι δεν διαβάστηκαν από τη βάση δεδομένων: οι αλλαγές δεν "
            "αποθηκεύτηκαν.");
  EXPECT_EQ(SeasonCount, 1);
  EXPECT_EQ(Seasons[2], TSeason{});
  EXPECT_EQ(w.RowsInUse(), 2);
}
