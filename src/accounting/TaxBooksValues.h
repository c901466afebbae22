#pragma once
// The net values of a booking for the tax e-books: each gross price of a room for the whole
// stay becomes a net price per night without VAT, and the gross total of all rooms a net total
// for the whole stay. The stay fee is not part of the prices; only the rooms' VAT comes off.

#include "platform/core/Money.h"

#include <QString>
#include <array>
#include <optional>

inline constexpr int TaxBooksLines = 4;

// The net of a gross amount as a document's line has it: the gross to the cent, less its VAT to
// the cent (gross × vat / (100 + vat), halves to the even cent), so the e-books carry the
// figures of the documents.
Money NetFromGross(Money gross, int vatRooms);

struct TTaxBooksNet {
  // Per line: the net of one room's price per night (the gross / nights to the cent); none for a
  // line that is not used (lines 2 to 4 with no rooms) and for every line of a stay without
  // nights.
  std::array<std::optional<Money>, TaxBooksLines> netPerNight;
  Money grossTotal;  // Σ rooms × gross to the cent
  Money netTotal;    // Σ rooms × NetFromGross(gross): the sum of the rooms' lines
  bool noNights = false;
};

// rooms[n] and gross[n] of line n; days the nights of the stay.
TTaxBooksNet CalcTaxBooksNet(int days, const std::array<int, TaxBooksLines>& rooms,
                             const std::array<Money, TaxBooksLines>& gross, int vatRooms);

// What the bookings list hands to the net values window: the nights, the booking's text and up
// to four price lines (board, rooms, gross price of one room for the whole stay); a line with
// no rooms is not used.
struct TTaxBooksInput {
  int Days = 0;
  QString BookingData;
  std::array<QString, TaxBooksLines> Boards;
  std::array<int, TaxBooksLines> RoomCounts{};
  std::array<Money, TaxBooksLines> GrossPrices;
};

// An amount as the window shows it: two decimals, no grouping.
QString TaxBooksAmountText(Money amount);

// The one-line note of a stay without nights.
QString TaxBooksNoNightsNote();
