#pragma once
// Price offers to guests (table guests_offers): the list, the costing taken over from the
// costing dialog and split into at most three periods, the amounts, the save and the delete,
// the offer's text and its two printouts, and its conversion into an unallocated booking.

#include "common/BookingRecord.h"
#include "common/GuestRecords.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbStoreInDoubt.h"
#include "platform/db/DbQuery.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// Every column of guests_offers with the amounts (accom_price, food_price, total_price), the
// nights (days) and the room type's room_type_name, short_name and room_type_rank, by arrival.
// An offer whose room type is gone is not listed.
extern const QString GuestOffersListSql;

// What the editor hands the costing dialog: the stay, the board (0 room only .. 9) and the room
// type by its room_type_id.
struct TGuestOfferCostingInput {
  QDate Arrival, Departure;
  int Board = 0;
  int RoomTypeId = 0;
  bool operator==(const TGuestOfferCostingInput&) const = default;
};

// What the editor takes back from a costing ended with OK: the charge of each night after every
// reduction, the priced nights, the board's final total and the operator whose prices were used.
struct TGuestOfferCosting {
  std::vector<Money> RoomDayCharges;
  int StayDays = 0;
  Money FoodFinalTotal;
  int PriceTourOperId = 0;
};

inline constexpr int GuestOfferPeriods = 3;
inline const QString TooManyPeriodsMessage = QStringLiteral("Οι περίοδοι είναι πάνω από 3!");

// The rows the editor fills from a costing. Runs of consecutive nights with one charge make the
// periods, in the order of the stay (a night charged 0 is a period of price 0 like any other).
// More than three runs: TooMany and every row empty. A board (board > 0) gets StayDays days at
// the average day price FoodFinalTotal / StayDays, rounded to the cent; with no priced night
// the board row stays empty.
struct TGuestOfferPeriods {
  bool TooMany = false;
  std::array<int, GuestOfferPeriods> Days{};
  std::array<Money, GuestOfferPeriods> Rates{};
  int FoodDays = 0;
  Money FoodRate;
};
TGuestOfferPeriods GuestOfferPeriodsOf(const TGuestOfferCosting& costing, int board);

// Accommodation (Σ days × price), board (days × price) and their total.
struct TGuestOfferAmounts {
  Money Accommodation, Board, Total;
};
TGuestOfferAmounts GuestOfferAmounts(const std::array<int, GuestOfferPeriods>& days,
                                     const std::array<Money, GuestOfferPeriods>& rates, int foodDays,
                                     const Money& foodRate);

// Inserts the offer (guest_offer_id 0; the new key is stored in it) or updates its row.
void SaveGuestOffer(DbConnection& db, TGuestOffer& offer);
void DeleteGuestOffer(DbConnection& db, int guestOfferId);

// The offer as the text window shows it, one line per entry.
QStringList GuestOfferTextLines(const TGuestOffer& offer, const QString& roomTypeName);
// The printout for the guest, in English or in Greek, with lines 1 and 6 of the hotel's
// document header; amounts exact with thousands separators and two decimals.
QStringList GuestOfferPrintLines(const TGuestOffer& offer, const QString& roomTypeName, bool english);
inline const QString GuestOfferPrintTitle = QStringLiteral("BOOKING OFFER");
// Prints on the workstation's paper printer; true when printed.
bool PrintGuestOffer(const TGuestOffer& offer, const QString& roomTypeName, bool english);

// The unallocated booking of hotel 1 for two adults that an accepted offer becomes, priced with
// the offer's periods and board; the promised room only in its request.
TBooking BookingOfGuestOffer(const TGuestOffer& offer, int roomTypeRank, const QString& roomTypeName,
                             const QString& bookingNumber);
// Writes the booking of the offer under a new booking number (InsertNewBookings: the number of
// now, stepped past stored ones); its booking_id. The offer stays in guests_offers.
// doubt: a conversion told in doubt is kept there (with its offer and booking), and settled
// before the next one (TStoreInDoubt::StoreOnce, told hears what was found); the same offer found
// made a booking already is not made one again (found set, that booking's id returned), unless
// that booking was deleted since (thrown as gone).
int ConvertGuestOffer(DbConnection& db, const TGuestOffer& offer, const QDateTime& now = Now(),
                      TStoreInDoubt* doubt = nullptr, bool* found = nullptr,
                      const std::function<void(const QString&)>& told = {});
inline const QString ConvertQuestion = QStringLiteral("Θέλετε να κάνετε κράτηση την προσφορά;");
