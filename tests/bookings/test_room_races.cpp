// Two workstations giving the same room for the same nights at the same instant, each on its
// own connection in its own thread, round after round: the room goes to one booking only and
// the other workstation is told which room and nights it lost. Also the booking numbers of two
// workstations inserting at once: never one number for two strangers. The exchange of two
// occupied rooms, the move of guests in house and the undo of a room move race a new booking of
// the same room and nights the same way.
#include "BookingFixture.h"

#include "bookings/BookingInsert.h"
#include "bookings/BookingModify.h"
#include "bookings/RoomSwaps.h"
#include "data/FreeRooms.h"
#include "guests/GuestOffers.h"
#include "housekeeping/LateCheckouts.h"
#include "plan/BookingOperations.h"
#include "platform/core/Clock.h"
#include "platform/db/DbQuery.h"
#include "support/Race.h"

#include <functional>

namespace {

constexpr int Rounds = 60;

TBooking Stay(const QString& room, const QDate& arrival, int nights, const QString& name) {
  TBooking b;
  b.hotel_id = 1;
  b.old_guests_id = -1;
  b.booking_status = bsAllocated;
  b.booking_number = name;
  b.booking_date = QDate(2025, 1, 10);
  b.room_number = room;
  b.arrival = arrival;
  b.departure = arrival.addDays(nights);
  b.lead_name = b.name_1 = name;
  b.pax = 2;
  b.days_1 = nights;
  return b;
}

// Each round has nights of its own, three days apart.
QDate RoundArrival(int round) { return QDate(2025, 5, 1).addDays(3 * round); }

class RoomRaces : public BookingFixture {
protected:
  // Pairs of bookings that hold one room on a common night: a booking with a room move holds its
  // first room up to the move and the second from then on.
  int doubleBookedPairs() {
    DbQuery q(*db, QStringLiteral("WITH held AS ( "
                                  "SELECT booking_id, room_number AS room, arrival AS a, "
                                  "IF( break_date > DATE( '1899-12-30' ), break_date, departure ) AS d FROM bookings "
                                  "WHERE booking_status IN ( 0, 2, 6 ) AND room_number <> '' "
                                  "UNION ALL SELECT booking_id, break_room_number, break_date, departure FROM bookings "
                                  "WHERE booking_status IN ( 0, 2, 6 ) AND break_date > DATE( '1899-12-30' ) "
                                  "AND break_room_number <> '' ) "
                                  "SELECT COUNT(*) AS n FROM held x JOIN held y ON x.booking_id < y.booking_id "
                                  "AND x.room = y.room AND x.a < y.d AND y.a < x.d"));
    q.open();
    return int(q.asInt(QStringLiteral("n")));
  }
  // A room of type 1 per round and use (rooms hold one stay in house at a time): "<prefix><round>".
  void addRooms(const QString& prefix) {
    QStringList values;
    for (int round = 0; round < Rounds; ++round) values << QStringLiteral("('%1%2', 1, 1, 1)").arg(prefix).arg(round);
    exec(QStringLiteral("INSERT INTO rooms (room_number, room_type_id, hotel_id, available) VALUES ") +
         values.join(QStringLiteral(", ")));
  }
  // A booking in house: status 2 and its room's row holding it.
  int checkIn(const QString& room, const QDate& arrival, int nights, const QString& name) {
    TBooking b = Stay(room, arrival, nights, name);
    b.booking_status = bsCheckedIn;
    const int id = InsertBookings(*db, {b}).value(0);
    exec(QStringLiteral("UPDATE rooms SET booking_id = %1, name_1 = '%2' WHERE room_number = '%3'")
             .arg(id)
             .arg(name, room));
    return id;
  }
  // Each round: exactly one station stored, the other got the message naming the room and nights.
  // firstRefusal, when given, is the first station's own message for a lost round.
  void expectOneWinnerPerRound(const TRaceResult& r, const std::function<TRoomNights(int)>& lost,
                               const QString& firstRefusal = {}) {
    ASSERT_EQ(r.first.size(), Rounds);
    ASSERT_EQ(r.second.size(), Rounds);
    // Which station wins a round is the machine's timing, not the code's: on a slow machine one
    // station can win them all, so only each round's outcome is checked.
    for (int round = 0; round < Rounds; ++round) {
      const QString& a = r.first[round];
      const QString& b = r.second[round];
      ASSERT_TRUE(a.isEmpty() != b.isEmpty())
          << "round " << round << ": [" << a.toStdString() << "] [" << b.toStdString() << "]";
      if (firstRefusal.isEmpty() || a.isEmpty())
        EXPECT_EQ(a.isEmpty() ? b : a, RoomTakenMessage(lost(round))) << "round " << round;
      else EXPECT_EQ(a, firstRefusal) << "round " << round;
    }
  }
  // The first station's operation raced against a new booking, at the other station, of
  // room(round) for the one night that starts `night` days after the round's arrival: never two
  // bookings of one room on a night, one winner a round, the first station's loss its refusal.
  void raceAgainstANewBooking(const TStation& first, const std::function<QString(int)>& room, int night,
                              const QString& firstRefusal) {
    const auto lost = [room, night](int round) {
      return TRoomNights{room(round), RoundArrival(round).addDays(night), RoundArrival(round).addDays(night + 1)};
    };
    const auto book = [lost](DbConnection& c, int round) {
      const TRoomNights n = lost(round);
      InsertNewBookings(c, {Stay(n.Room, n.From, 1, "ΝΕΟΣ")});
      return QString();
    };
    const TRaceResult r = Race(settings(), Rounds, first, book);
    EXPECT_EQ(doubleBookedPairs(), 0);
    expectOneWinnerPerRound(r, lost, firstRefusal);
  }
};

TEST_F(RoomRaces, TwoNewBookingsOfOneRoomAndNights) {
  const auto insert = [](const QString& who) {
    return [who](DbConnection& c, int round) {
      InsertNewBookings(c, {Stay("101", RoundArrival(round), 2, who)});
      return QString();
    };
  };
  const TRaceResult r = Race(settings(), Rounds, insert("ΑΛΦΑ"), insert("ΒΗΤΑ"));
  EXPECT_EQ(doubleBookedPairs(), 0);
  expectOneWinnerPerRound(r, [](int round) {
    return TRoomNights{"101", RoundArrival(round), RoundArrival(round).addDays(2)};
  });
  EXPECT_EQ(bookingCount(), Rounds);
}

TEST_F(RoomRaces, TwoGroupsSharingARoomListedInOppositeOrder) {
  // The groups meet in 102 only; each lists its rooms in another order, so a lock taken in the
  // order given would deadlock. The loser is told about 102 and stores none of its rooms.
  const auto group = [](const QString& who, const QStringList& rooms) {
    return [who, rooms](DbConnection& c, int round) {
      InsertGroup(c, Stay(QString(), RoundArrival(round), 2, who), rooms);
      return QString();
    };
  };
  const TRaceResult r = Race(settings(), Rounds, group("ΑΛΦΑ", {"103", "102"}), group("ΒΗΤΑ", {"102", "101"}));
  EXPECT_EQ(doubleBookedPairs(), 0);
  expectOneWinnerPerRound(r, [](int round) {
    return TRoomNights{"102", RoundArrival(round), RoundArrival(round).addDays(2)};
  });
  EXPECT_EQ(bookingCount(), 2 * Rounds);
}

TEST_F(RoomRaces, AStayExtendedWhileAnotherWorkstationBooksTheAddedNight) {
  // Each round a stay of two nights in 101; one station extends it by a night, the other books
  // that night for a new guest.
  QList<TBooking> stored;
  for (int round = 0; round < Rounds; ++round) {
    TBooking b = Stay("101", RoundArrival(round), 2, QStringLiteral("ΜΕΝΕΙ %1").arg(round));
    b.booking_id = InsertBookings(*db, {b}).value(0);
    stored << b;
  }
  const auto extend = [&stored](DbConnection& c, int round) {
    const TBooking& asRead = stored[round];
    TBooking longer = asRead;
    longer.departure = asRead.departure.addDays(1);
    longer.days_1 = 3;
    SaveModifiedBooking(c, asRead, longer);
    return QString();
  };
  const auto book = [](DbConnection& c, int round) {
    InsertNewBookings(c, {Stay("101", RoundArrival(round).addDays(2), 1, "ΝΕΟΣ")});
    return QString();
  };
  const TRaceResult r = Race(settings(), Rounds, extend, book);
  EXPECT_EQ(doubleBookedPairs(), 0);
  const auto night = [](int round) {
    return TRoomNights{"101", RoundArrival(round).addDays(2), RoundArrival(round).addDays(3)};
  };
  expectOneWinnerPerRound(r, night);
}

TEST_F(RoomRaces, ANewBookingWhileAnotherWorkstationLendsTheRoomForTheAfternoon) {
  // Late check-outs keep their room for the whole day. Each round one station lends 103 for the
  // afternoon to the guest leaving 101, the other books 103 from that day: one of them only.
  struct TFullDay {
    bool kept = LateCheckOutFullDay;
    TFullDay() { LateCheckOutFullDay = true; }
    ~TFullDay() { LateCheckOutFullDay = kept; }
  } fullDay;
  // From tomorrow on: late check-outs count from today.
  const auto day = [](int round) { return Today().addDays(1 + 3 * round); };
  const auto lend = [day](DbConnection& c, int round) {
    TLateCheckout r;
    r.departure = day(round);
    r.departure_room = QStringLiteral("101");
    r.latecheckout_room = QStringLiteral("103");
    SaveLateCheckout(c, r);
    return QString();
  };
  const auto book = [day](DbConnection& c, int round) {
    InsertNewBookings(c, {Stay("103", day(round), 1, "ΝΕΟΣ")});
    return QString();
  };
  const TRaceResult r = Race(settings(), Rounds, lend, book);
  ASSERT_EQ(r.first.size(), Rounds);
  ASSERT_EQ(r.second.size(), Rounds);
  for (int round = 0; round < Rounds; ++round) {
    const QString& a = r.first[round];
    const QString& b = r.second[round];
    ASSERT_TRUE(a.isEmpty() != b.isEmpty())
        << "round " << round << ": [" << a.toStdString() << "] [" << b.toStdString() << "]";
    const QDate d = day(round);
    EXPECT_EQ(a + b, a.isEmpty() ? RoomKeptMessage({"103", d, d.addDays(1)}, d)
                                 : LateCheckoutRefusedMessage(TLateCheckoutRefusal::RoomNotFree, "103", d))
        << "round " << round;
  }
  DbQuery q(*db,
            "SELECT ( SELECT COUNT(*) FROM late_checkout ) + ( SELECT COUNT(*) FROM bookings ) AS n, "
            "( SELECT COUNT(*) FROM late_checkout l JOIN bookings b ON b.room_number = l.latecheckout_room "
            "AND b.arrival <= l.departure AND l.departure < b.departure ) AS sold_over");
  q.open();
  EXPECT_EQ(q.asInt("n"), Rounds);
  EXPECT_EQ(q.asInt("sold_over"), 0);
}

TEST_F(RoomRaces, BookingNumbersOfTwoWorkstationsInsertingAtOnce) {
  // The one workstation enters new bookings, the other converts guest offers, all in the same
  // seconds; every insert is a stranger to every other.
  TGuestOffer offer;
  offer.guest_name = QStringLiteral("ΠΕΛΑΤΗΣ");
  offer.room_type_id = 1;
  offer.arrival = QDate(2025, 6, 10);
  offer.departure = QDate(2025, 6, 12);
  offer.offer_date = QDate(2025, 2, 1);
  constexpr int PerStation = 250;
  const QDateTime now = Now();
  const auto enter = [now](DbConnection& c, int round) {
    InsertNewBookings(c, {Stay(QString(), RoundArrival(round), 2, "")}, now);
    return QString();
  };
  const auto convert = [now, offer](DbConnection& c, int) {
    ConvertGuestOffer(c, offer, now);
    return QString();
  };
  const TRaceResult r = Race(settings(), PerStation, enter, convert);
  EXPECT_EQ(r.first.join(""), "");
  EXPECT_EQ(r.second.join(""), "");
  DbQuery q(*db,
            "SELECT COUNT(*) AS n, COUNT(DISTINCT booking_number) AS numbers, "
            "MIN(LENGTH(booking_number)) AS shortest, MAX(LENGTH(booking_number)) AS longest FROM bookings");
  q.open();
  EXPECT_EQ(q.asInt("n"), 2 * PerStation);
  EXPECT_EQ(q.asInt("numbers"), 2 * PerStation);
  EXPECT_EQ(q.asInt("shortest"), 12);
  EXPECT_EQ(q.asInt("longest"), 12);
}

TEST_F(RoomRaces, AnOccupiedRoomsExchangeWhileAnotherWorkstationBooksANightItNeeds) {
  // Each round: guests in A<n> for three nights, in B<n> for two. The exchange needs B<n> for the
  // third night too, which the other station books for a new guest.
  addRooms("A");
  addRooms("B");
  for (int round = 0; round < Rounds; ++round) {
    checkIn(QStringLiteral("A%1").arg(round), RoundArrival(round), 3, QStringLiteral("ΜΑΚΡΥΣ %1").arg(round));
    checkIn(QStringLiteral("B%1").arg(round), RoundArrival(round), 2, QStringLiteral("ΚΟΝΤΟΣ %1").arg(round));
  }
  const auto exchange = [](DbConnection& c, int round) {
    const TSwapOutcome outcome =
        SwapCheckedInRooms(c, 1, QStringLiteral("A%1").arg(round), QStringLiteral("B%1").arg(round));
    return outcome == TSwapOutcome::Swapped ? QString() : MsgSwapRefused;
  };
  raceAgainstANewBooking(
      exchange, [](int round) { return QStringLiteral("B%1").arg(round); }, 2, MsgSwapRefused);
}

TEST_F(RoomRaces, GuestsMovedInHouseWhileAnotherWorkstationBooksTheNewRoom) {
  // Each round: guests in A<n> for two nights move to the empty C<n>, whose second night the
  // other station books for a new guest.
  addRooms("A");
  addRooms("C");
  QList<int> ids;
  for (int round = 0; round < Rounds; ++round)
    ids << checkIn(QStringLiteral("A%1").arg(round), RoundArrival(round), 2, QStringLiteral("ΜΕΝΕΙ %1").arg(round));
  const auto move = [&ids](DbConnection& c, int round) {
    TGuestsMove m;
    m.fromRoom = QStringLiteral("A%1").arg(round);
    m.bookingId = ids[round];
    m.toRoom = QStringLiteral("C%1").arg(round);
    m.roomTypeId = 1;
    return MoveGuestsInHouse(c, m, RoundArrival(round)).message;
  };
  raceAgainstANewBooking(
      move, [](int round) { return QStringLiteral("C%1").arg(round); }, 1, MsgSwapRefused);
}

TEST_F(RoomRaces, ARoomMoveUndoneWhileAnotherWorkstationBooksTheFirstRoom) {
  // Each round a stay of two nights that moved from 101 to 102 for its second night; the undo
  // needs 101 for that night, which the other station books for a new guest.
  QList<int> ids;
  for (int round = 0; round < Rounds; ++round) {
    TBooking b = Stay("101", RoundArrival(round), 2, QStringLiteral("ΑΛΛΑΞΕ %1").arg(round));
    b.break_date = RoundArrival(round).addDays(1);
    b.break_room_number = QStringLiteral("102");
    ids << InsertBookings(*db, {b}).value(0);
  }
  const auto undo = [&ids](DbConnection& c, int round) { return UndoRoomMove(c, ids[round], 1); };
  raceAgainstANewBooking(
      undo, [](int) { return QStringLiteral("101"); }, 1, MsgUndoRoomMoveRefused);
}

}  // namespace
