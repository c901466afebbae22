#pragma once
// The benchmark data set on the server that scripts/bench started: a database of the demo hotel
// at a given size, made once and kept between runs. Two hotels of the same 200 rooms and the same
// 25,000 bookings around the data's day: one with those three years alone, and one that also
// holds the seven years before (about 62,000 bookings), to show what a hotel's history costs.

#include "platform/db/DbConnection.h"

#include <QDate>
#include <QString>

// A size of the benchmark hotel.
struct TBenchHotel {
  int rooms = 200;
  int bookings = 25000;  // around the data's day, over about three years
  int earlierYears = 0;  // seasons of March to September of the years before
  // Its short name in the side-by-side table ("3y", "10y").
  QString name() const;
};
// The three-year hotel and the ten-year one.
TBenchHotel ThreeYearHotel();
TBenchHotel TenYearHotel();
// The hotel that BenchDatabase() measures (the three-year one unless set).
void SetBenchHotel(const TBenchHotel& hotel);
const TBenchHotel& BenchHotel();

// Settings of the bench database of the hotel, creating and filling it on first use. The day
// the data is built around is fixed, so every run measures the same data.
DbSettings BenchDatabase(const TBenchHotel& hotel = BenchHotel());
// The day the bench data is built around.
QDate BenchToday();
