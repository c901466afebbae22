/*
 * Gathers what the tax e-books window needs for one booking number. PrepareTaxBooksData drives the
 * rest: it reads the rooms from the database, groups them by price, builds the text and copies the
 * groups into the window's input. Nothing is shown from here; the overflow of rooms and of prices
 * travels back in the result beside the data.
 */
#include "plan/TaxBooksGroups.h"

#include "plan/Departure.h"
#include "platform/db/DbQuery.h"

TTaxBooksGroups GroupTaxBooksRooms(const QList<TTaxBooksRoom>& rooms) {
  TTaxBooksGroups out;
  for (const TTaxBooksRoom& room : rooms) {
    // Groups in use are searched by price before a free one is taken. Prices 80, 95, 80 give group
    // 0 with two rooms and group 1 with one.
    TTaxBooksGroup* target = nullptr;
    for (TTaxBooksGroup& g : out.groups)
      if (g.count > 0 && g.price == room.price) {
        target = &g;
        break;
      }
    if (!target)
      for (TTaxBooksGroup& g : out.groups)
        if (g.count == 0) {
          target = &g;
          target->price = room.price;
          break;
        }
    if (!target) {
      out.tooManyPrices = true;
      // The loop goes on, so later rooms whose price already has a group are still counted.
      continue;
    }
    ++target->count;
    target->board = room.board;
  }
  return out;
}

bool TaxBooksStatusAllowed(int status) {
  // The range test depends on the order of the status values: a status inserted between the two
  // ends would be let in as well.
  return (status >= bsAllocated && status <= bsCheckedOut) || status == bsNoShow;
}

TTaxBooksRooms ReadTaxBooksRooms(DbConnection& db, const QString& bookingNumber) {
  TTaxBooksRooms out;
  DbQuery q(db, QString::fromLatin1(DepartureGroupSql));
  q.setText(QStringLiteral("booking_number"), bookingNumber);
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    // The price is the total less the commission plus the commission to pay: 500 - 60 + 10 gives
    // 450.
    const TTaxBooksRoom room{q.asText(QStringLiteral("food")), q.asMoney(QStringLiteral("booking_total")) -
                                                                   q.asMoney(QStringLiteral("commission")) +
                                                                   q.asMoney(QStringLiteral("commission_to_pay"))};
    if (out.rooms.size() < TaxBooksMaxRooms) {
      out.rooms.append(room);
    } else {
      // With 103 rooms the list ends up holding rooms 1 to 99 and room 103, and beyond is 3.
      out.rooms.last() = room;
      ++out.beyond;
    }
  }
  return out;
}

QString TaxBooksText(const QString& bookingNumber, const QDate& arrival, const QDate& departure,
                     const QString& leadName, int rooms) {
  const QString format = QStringLiteral("dd/MM/yyyy");
  return QStringLiteral("Αριθμός κράτησης : ") + bookingNumber + QStringLiteral("\r\n") +
         QStringLiteral("Ο φόρος διαμονής αφορά τις ημερομηνίες\r\n") + QStringLiteral("Άφιξη : ") +
         arrival.toString(format) + QStringLiteral("    Αναχώρηση : ") + departure.toString(format) +
         QStringLiteral("\r\n") + QStringLiteral("Όνομα πελάτη : ") + leadName + QStringLiteral("\r\n") +
         QStringLiteral("Αρ. Δωματίων : ") + QString::number(rooms);
}

QString TaxBooksTooManyRoomsMessage() { return QStringLiteral("Οι αναχωρήσεις είναι περισσότερες απο 100!"); }
QString TaxBooksTooManyPricesMessage() { return QStringLiteral("Υπάρχουν πάνω από 4 διαφορετικές τιμές!"); }

TTaxBooksData PrepareTaxBooksData(DbConnection& db, const QString& bookingNumber, const QDate& arrival,
                                  const QDate& departure, const QString& leadName) {
  const TTaxBooksRooms rooms = ReadTaxBooksRooms(db, bookingNumber);
  const TTaxBooksGroups groups = GroupTaxBooksRooms(rooms.rooms);
  TTaxBooksData out;
  out.beyond = rooms.beyond;
  out.tooManyPrices = groups.tooManyPrices;
  // Nights, not calendar days: arrival on the 10th and departure on the 17th give 7.
  out.input.Days = int(arrival.daysTo(departure));
  out.input.BookingData = TaxBooksText(bookingNumber, arrival, departure, leadName, int(rooms.rooms.size()));
  // Unused groups are copied too, with a count of 0, so the input needs a place for each of the
  // four.
  for (size_t i = 0; i < groups.groups.size(); ++i) {
    out.input.Boards[i] = groups.groups[i].board;
    out.input.RoomCounts[i] = groups.groups[i].count;
    out.input.GrossPrices[i] = groups.groups[i].price;
  }
  return out;
}
