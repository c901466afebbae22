#pragma once
// The rooms of a booking number grouped by price for the tax e-books data: up to four price
// groups, each with its number of rooms and the board of the room read last. A group is free
// while it holds no room, so a room priced 0 is a price like any other and never shares a group
// with a different price.

#include "platform/core/Money.h"

#include <QList>
#include <QString>
#include <array>

struct TTaxBooksRoom {
  QString board;
  Money price;  // booking_total - commission + commission_to_pay
};

struct TTaxBooksGroup {
  Money price;
  int count = 0;
  QString board;
};

struct TTaxBooksGroups {
  std::array<TTaxBooksGroup, 4> groups;
  bool tooManyPrices = false;  // a fifth price was met: its rooms are in no group
};

TTaxBooksGroups GroupTaxBooksRooms(const QList<TTaxBooksRoom>& rooms);
