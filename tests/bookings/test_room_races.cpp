// Two workstations giving the same room for the same nights at the same instant, each on its
// own connection in its own thread, round after round: the room goes to one booking only and
// the other workstation is told which room and nights it lost. Also the booking numbers of two
// workstations inserting at once: never one number for two strangers.
#include "BookingFixture.h"

#include "bookings/BookingInsert.h"
#include "bookings/BookingModify.h"
#include "data/FreeRooms.h"
#include "guests/GuestOffers.h"
#include "platform/db/DbQuery.h"

#include <barrier>
#include <functional>
#include <thread>

namespace {

constexpr int Rounds = 60;

// What one workstation's operation ended with in one round: empty when it stored, else the
// message it got.
using TStation = std::function<QString(DbConnection&, int round)>;

struct TRaceResult {
  QStringList first, second;  // per round
};

// Runs the two stations round by round, both starting each round together.
TRaceResult Race(const DbSettings& settings, int rounds, const TStation& a, const TStation& b) {
  TRaceResult r;
  std::barrier start(2);
  auto run = [&](const TStation& op, QStringList& out, const QString& name) {
    DbConnection c(name);
    c.open(settings);
    for (int round = 0; round < rounds; ++round) {
      start.arrive_and_wait();
      try {
        out << op(c, round);
      } catch (const std::exception& e) {
        out << QString::fromUtf8(e.what());
      }
    }
  };
  std::thread one([&] { run(a, r.first, QStringLiteral("race_station_1")); });
  std::thread two([&] { run(b, r.second, QStringLiteral("race_station_2")); });
  one.join();
  two.join();
  return r;
}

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

}  // namespace

class RoomRaces : public BookingFixture {
protected:
  // Pairs of bookings that hold one room on a common night (room moves aside: none here).
  int doubleBookedPairs() {
    DbQuery q(*db, QStringLiteral(
                       "SELECT COUNT(*) AS n FROM bookings a JOIN bookings b ON a.booking_id < b.booking_id "
                       "AND a.room_number = b.room_number AND a.room_number <> '' "
                       "AND a.arrival < b.departure AND b.arrival < a.departure "
                       "AND a.booking_status IN ( 0, 2, 6 ) AND b.booking_status IN ( 0, 2, 6 )"));
    q.open();
    return int(q.asInt(QStringLiteral("n")));
  }
  // Each round: exactly one station stored, the other got the message naming the room and nights.
  void expectOneWinnerPerRound(const TRaceResult& r, const std::function<TRoomNights(int)>& lost) {
    ASSERT_EQ(r.first.size(), Rounds);
    ASSERT_EQ(r.second.size(), Rounds);
    int firstWon = 0;
    for (int round = 0; round < Rounds; ++round) {
      const QString& a = r.first[round];
      const QString& b = r.second[round];
      ASSERT_TRUE(a.isEmpty() != b.isEmpty())
          << "round " << round << ": [" << a.toStdString() << "] [" << b.toStdString() << "]";
      EXPECT_EQ(a.isEmpty() ? b : a, RoomTakenMessage(lost(round))) << "round " << round;
      if (a.isEmpty()) ++firstWon;
    }
    // Both stations really raced: each won some rounds (a check of the test, not of the code).
    EXPECT_GT(firstWon, 0);
    EXPECT_LT(firstWon, Rounds);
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
  expectOneWinnerPerRound(r, [](int round) { return TRoomNights{"101", RoundArrival(round), RoundArrival(round).addDays(2)}; });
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
  const TRaceResult r =
      Race(settings(), Rounds, group("ΑΛΦΑ", {"103", "102"}), group("ΒΗΤΑ", {"102", "101"}));
  EXPECT_EQ(doubleBookedPairs(), 0);
  expectOneWinnerPerRound(r, [](int round) { return TRoomNights{"102", RoundArrival(round), RoundArrival(round).addDays(2)}; });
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
  const QDateTime now = QDateTime::currentDateTime();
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
  DbQuery q(*db, "SELECT COUNT(*) AS n, COUNT(DISTINCT booking_number) AS numbers, "
                 "MIN(LENGTH(booking_number)) AS shortest, MAX(LENGTH(booking_number)) AS longest FROM bookings");
  q.open();
  EXPECT_EQ(q.asInt("n"), 2 * PerStation);
  EXPECT_EQ(q.asInt("numbers"), 2 * PerStation);
  EXPECT_EQ(q.asInt("shortest"), 12);
  EXPECT_EQ(q.asInt("longest"), 12);
}
