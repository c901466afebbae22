#pragma once
// The tax e-books data of a booking number: its rooms read (at most 100), the text the desk
// pastes, and the rooms grouped by price for the net values window.
//
// The rooms of a booking number grouped by price for the tax e-books data: up to four price
// groups, each with its number of rooms and the board of the room read last. A group is free
// while it holds no room, so a room priced 0 is a price like any other and never shares a group
// with a different price.

#include "accounting/OpenLogisticsMyData.h"
#include "platform/core/Money.h"

#include <QDate>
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

class DbConnection;

inline constexpr int TaxBooksMaxRooms = 100;

// The statuses whose booking numbers have tax e-books data: 0 to 3 and 5 (no show).
bool TaxBooksStatusAllowed(int status);

struct TTaxBooksRooms {
  QList<TTaxBooksRoom> rooms;  // at most TaxBooksMaxRooms: each further room takes the last place
  int beyond = 0;              // rooms read past the limit, one message each
};

// Every room of the booking number that a departure would concern, in room order.
TTaxBooksRooms ReadTaxBooksRooms(DbConnection& db, const QString& bookingNumber);

// The text for the clipboard, lines ended by CR LF, the last one without:
//   Αριθμός κράτησης : <number>
//   Ο φόρος διαμονής αφορά τις ημερομηνίες
//   Άφιξη : <dd/mm/yyyy>    Αναχώρηση : <dd/mm/yyyy>
//   Όνομα πελάτη : <lead name>
//   Αρ. Δωματίων : <rooms>
QString TaxBooksText(const QString& bookingNumber, const QDate& arrival, const QDate& departure,
                     const QString& leadName, int rooms);

QString TaxBooksTooManyRoomsMessage();
QString TaxBooksTooManyPricesMessage();

// Everything the list's "Στοιχεία myDATA" needs of a booking number: the window's input (the
// nights, the text, the four groups), the rooms read past the limit and whether a fifth price
// was left out.
struct TTaxBooksData {
  TTaxBooksInput input;
  int beyond = 0;
  bool tooManyPrices = false;
};
TTaxBooksData PrepareTaxBooksData(DbConnection& db, const QString& bookingNumber, const QDate& arrival,
                                  const QDate& departure, const QString& leadName);
