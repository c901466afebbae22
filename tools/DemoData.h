#pragma once
// A believable hotel for the local run and the benchmarks: rooms of several types, tour
// operators with contracts, rate sets with the nine seasons, offers, and bookings in every
// status over the months around a given day (past stays checked out, current ones checked in
// with their guests in the rooms, future ones allocated, unallocated or unconfirmed, some
// cancelled or no-show), and the summers of a few years before. The same size and seed always
// give the same data.

#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"

#include <QDate>

struct TDemoSize {
  int rooms = 60;
  int bookings = 4000;
  QDate today = Today();
  quint32 seed = 2026;
  // Summers of the years before those of the bookings around today, every stay checked out:
  // the former guests, documents and balances of several years. Not counted in bookings.
  int earlierSeasons = 3;
  // The months of each earlier season, ending with September: 4 is June to September, 7 March
  // to September.
  int earlierSeasonMonths = 4;
};

struct TDemoResult {
  int rooms = 0;
  int roomTypes = 0;
  int tourOperators = 0;
  int bookings = 0;         // around today
  int earlierBookings = 0;  // in the earlier summers
  QDate firstArrival;
  QDate lastDeparture;
};

// Fills an empty database made from db/schema.sql. Runs in one transaction.
TDemoResult CreateDemoData(DbConnection& db, const TDemoSize& size);
