#pragma once
// The benchmark data set on the server that scripts/bench started: a database of the demo hotel
// at a given size (200 rooms and 25,000 bookings by default), made once and kept between runs.

#include "platform/db/DbConnection.h"

#include <QDate>

// Settings of the bench database, creating and filling it on first use. The day the data is
// built around is fixed, so every run measures the same data.
DbSettings BenchDatabase(int rooms = 200, int bookings = 25000);
// The day the bench data is built around.
QDate BenchToday();
