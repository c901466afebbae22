#pragma once
// The rates windows' tests change the season and number-format globals: this base keeps them
// and puts them back after each test, and starts each test with fresh dialog answers.

#include "common/NumberFormat.h"
#include "common/ParamsBoard.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

class RatesFixture : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    savedSeasons_ = Seasons;
    savedCount_ = SeasonCount;
    savedFormats_ = NumberFormatSettings;
  }
  void TearDown() override {
    Seasons = savedSeasons_;
    SeasonCount = savedCount_;
    NumberFormatSettings = savedFormats_;
    DbTest::TearDown();
  }
  // Seasons 1..count in use, each the first half of its month of 2024; the others empty.
  static void setHalfMonthSeasons(int count) {
    for (int n = 1; n <= MaxSeasons; ++n)
      Seasons[n] = n <= count ? TSeason{QDate(2024, n, 1), QDate(2024, n, 15)} : TSeason{};
    SeasonCount = count;
  }

private:
  OneBased<TSeason, MaxSeasons> savedSeasons_;
  int savedCount_ = 0;
  TNumberFormatSettings savedFormats_;
};
