#pragma once
// The program-wide parameters: one global per row of table `params`, named after its key.
// They are loaded once at start (ReadParameters, ReadSeries in src/app) and stored back by the
// settings dialogs (WriteParameters, WriteSeries, WriteColors). Every global starts at the value
// a missing row reads as: zero, false, empty text or day zero.
//
// Tables of entries are numbered from 1 as the users and the keys number them (season 1 is
// `FromDate1`, board 1 is BB): `Seasons[1]` .. `Seasons[9]`, `FoodPriceAdult[board][set]`.
// An index outside the range throws std::out_of_range instead of touching other memory.

#include "platform/core/Dates.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <stdexcept>

// A fixed table whose entries are numbered First .. First + N - 1 (First is 1 for the tables
// of this header).
template <typename T, int N, int First = 1>
class OneBased {
public:
  static constexpr int first() { return First; }
  static constexpr int last() { return First + N - 1; }
  static constexpr int size() { return N; }
  T& operator[](int i) { return items_.at(checked(i)); }
  const T& operator[](int i) const { return items_.at(checked(i)); }
  void fill(const T& v) { items_.fill(v); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool operator==(const OneBased&) const = default;

private:
  static std::size_t checked(int i) {
    if (i < First || i > last()) throw std::out_of_range("index outside the table");
    return std::size_t(i - First);
  }
  std::array<T, N> items_{};
};

// A colour code as stored: 0x00BBGGRR for red, green and blue (red in the low byte),
// ClDefault for the control's own colour, ClSystemBase + n for system colour n.
using TColor = std::uint32_t;
inline constexpr TColor ClDefault = 0x20000000u;
inline constexpr TColor ClSystemBase = 0x80000000u;

// ---------------------------------------------------------------------------------------------
// General parameters
// ---------------------------------------------------------------------------------------------
extern QString FoodHB1;  // display names of the custom boards HB1, HB2, FB1, FB2
extern QString FoodHB2;
extern QString FoodFB1;
extern QString FoodFB2;

extern QString UserPassword;  // clear text; stored enciphered
extern bool UserPasswordEnabled;
extern QString SuperUserPassword;  // the owner's password
extern bool SuperUserPasswordEnabled;

extern int VATRooms;  // percent
extern int VATFood;   // percent
extern Money OvernightTax1;  // stay tax per room and night, hotel 1
extern Money OvernightTax2;  // hotel 2
extern Money ACStd;  // air-conditioning per day, standard rooms
extern Money ACApt;  // air-conditioning per day, apartments
extern Money Safe;   // safe box per day
extern QDate EarlyBooking;  // early-booking deadline; day zero = none
extern Money PersonReduction;
extern int DecimalDigits;  // 0..3, decimals of the pricing engine's rounding
extern int RoundMode;      // 0 half up, 1 down, 2 up
extern bool MenuAC;
extern bool LateCheckOutFullDay;
extern int LateCheckOutRatesId;
extern int DummyRooms;

// ---------------------------------------------------------------------------------------------
// Seasons, board prices, hotel data, plan date, price split, year and linen
// ---------------------------------------------------------------------------------------------
struct TSeason {
  QDate FromDate = DayZero();  // day zero = no season
  QDate ToDate = DayZero();
  bool operator==(const TSeason&) const = default;
};
inline constexpr int MaxSeasons = 9;
extern OneBased<TSeason, MaxSeasons> Seasons;  // keys FromDate1/ToDate1 .. FromDate9/ToDate9
// Number of the seasons 1..9 whose start is not day zero (an empty season in the middle is
// skipped in the count, it does not end the list).
extern int SeasonCount;

// Boards 1..9 in board-code order BB, HB, FB, HI, AI, HB1, HB2, FB1, FB2 (TBoardType 1..9);
// sets 1..4. Day price per person: FoodPriceAdult[board][set].
inline constexpr int FoodBoardCount = 9;
inline constexpr int FoodSetCount = 4;
using TFoodPrices = OneBased<OneBased<Money, FoodSetCount>, FoodBoardCount>;
extern TFoodPrices FoodPriceAdult;
extern TFoodPrices FoodPriceChild;

inline constexpr int HotelDataLines = 8;
inline constexpr int HotelDataMaxBytes = 100;
extern OneBased<QString, HotelDataLines> Hotel1Data;  // HotelData1A .. HotelData8A
extern OneBased<QString, HotelDataLines> Hotel2Data;  // HotelData1B .. HotelData8B

extern QDate PlanFromDate;

inline constexpr int OverbookHotelLines = 7;
// HotelOverBook1..7: display name, business name, address 1, address 2, tax number, tax office,
// hotel type.
extern OneBased<QString, OverbookHotelLines> OverbookHotelData;

// Percent of a stay's charge that counts as accommodation, per board: entry 1 room only (RR),
// then BB, HB, FB, HI, AI, HB1, HB2, FB1, FB2 (entry = TBoardType + 1).
extern OneBased<int, 10> ChargeSplitAccomm;

extern int CompareBookingsYear;

inline constexpr int LinenCount = 9;
inline constexpr int LinenMaxBytes = 40;
extern OneBased<QString, LinenCount> LinenNames;  // Linen1 .. Linen9

// ---------------------------------------------------------------------------------------------
// Board-set names and hotel tour operators (read with the series, written with the parameters)
// ---------------------------------------------------------------------------------------------
inline constexpr int FoodSetNameMaxBytes = 40;
extern OneBased<QString, FoodSetCount> FoodSetNames;  // FoodSetName1 .. FoodSetName4
extern int DefaultFoodSet;  // 1..4 (0 when never set)
extern int Hotel1TourOperId;
extern int Hotel2TourOperId;

// ---------------------------------------------------------------------------------------------
// Document series: letters and the number the next document of each kind takes.
// Documents take their numbers with TakeNextNumber (src/app/Series.h), never from these
// in-memory copies.
// ---------------------------------------------------------------------------------------------
inline constexpr int SeriesLetterMaxBytes = 4;
extern QString APYLetter1;  // receipts of services, hotel 1
extern QString TPYLetter1;  // invoices of services, hotel 1
extern QString TDLetter1;   // stay-tax receipts, hotel 1
extern QString APYLetter2;
extern QString TPYLetter2;
extern QString TDLetter2;
extern int APYNumber1;
extern int TPYNumber1;
extern int TDNumber1;
extern int APYNumber2;
extern int TPYNumber2;
// Stored under the key "TDΝumber2", whose fourth character is the Greek capital Nu (U+039D);
// the global is spelled with a Latin N.
extern int TDNumber2;

// ---------------------------------------------------------------------------------------------
// Colours (TColor codes) and grid-line flags
// ---------------------------------------------------------------------------------------------
extern TColor PlanUnavailable;
extern TColor PlanAllocated;
extern TColor PlanBreakBookings;
extern TColor PlanUnallocated;
extern TColor PlanCheckedIn;
extern TColor PlanCheckedOut;
extern TColor PlanLateCheckedOut;
extern TColor PlanUnconfirmed;
extern TColor PlanCross;
extern TColor MainAppDates;
extern TColor MainAppArrStatus;
extern TColor MainAppDepStatus;
extern TColor MainAppArrivals;
extern TColor MainAppArrivalsAlt;
extern TColor MainAppDepartures;
extern TColor MainAppDeparturesAlt;
extern TColor BookingsStatus;
extern TColor BookingsMain;
extern TColor BookingsMainAlt;
extern TColor GuestsStatus;
extern TColor GuestsMain;
extern TColor GuestsMainAlt;
extern TColor OldGuestsStatus;
extern TColor OldGuestsMain;
extern TColor OldGuestsMainAlt;
extern TColor Hotel1Color;  // 0 = the colours were never set
extern TColor Hotel2Color;
extern TColor Allocated;
extern TColor Unallocated;
extern TColor CheckedIn;
extern TColor CheckedOut;
extern TColor NoShow;
extern TColor Canceled;
extern TColor Unconfirmed;
extern bool MainAppArrRows;
extern bool MainAppArrColumns;
extern bool MainAppDepRows;
extern bool MainAppDepColumns;
extern bool BookingsMainRows;
extern bool BookingsMainColumns;
extern bool GuestsMainRows;
extern bool GuestsMainColumns;
extern bool OldGuestsMainRows;
extern bool OldGuestsMainColumns;
extern TColor CleanRoomsBackgr;
extern TColor CleanRoomsColor;
extern TColor CleanDatesBackgr;
extern TColor CleanDatesColor;
extern TColor CleanTodayColor;
extern TColor ArrDepartBackgr;
extern TColor CleanArrivalColor;
extern TColor CleanDepartureColor;
extern TColor CleanCellSelect;
extern TColor CleanOldActions;
extern TColor CleanFutureActions;
