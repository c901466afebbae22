#pragma once
// SQL fragments that many statements share, kept in one place so that every list orders rooms,
// picks statuses, counts nights and computes totals the same way. They are fixed text: nothing
// typed by a user ever becomes part of them.

#include "common/CodeSets.h"

#include <array>
#include <cstddef>
#include <string_view>

// ---------------------------------------------------------------------------------------------
// Day zero (1899-12-30), the stored value of "no date", as statements write it.
// ---------------------------------------------------------------------------------------------
// A macro too, so that a statement written as one literal names it: "sent_date = " SQL_DAY_ZERO.
#define SQL_DAY_ZERO "DATE( '1899-12-30' )"
inline constexpr const char* SqlDayZero = SQL_DAY_ZERO;

// ---------------------------------------------------------------------------------------------
// Room order. Room numbers are text but list as numbers: shorter first, then by text, so that
// 9, 10 and 100 come in that order.
// ---------------------------------------------------------------------------------------------

// A statement fragment built at compile time; usable wherever a const char* is.
template <std::size_t N>
struct SqlText {
  char text[N] = {};
  constexpr const char* c_str() const { return text; }
  constexpr operator const char*() const { return text; }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

// "LENGTH( <table>.room_number ), <table>.room_number" for a query that joins several tables
// with a room_number column.
template <std::size_t N>
consteval auto RoomOrderOf(const char (&table)[N]) {
  constexpr std::string_view head = "LENGTH( ";
  constexpr std::string_view middle = ".room_number ), ";
  constexpr std::string_view tail = ".room_number";
  constexpr std::size_t tableLen = N - 1;
  SqlText<head.size() + tableLen + middle.size() + tableLen + tail.size() + 1> out;
  std::size_t at = 0;
  for (char c : head) out.text[at++] = c;
  for (std::size_t i = 0; i < tableLen; ++i) out.text[at++] = table[i];
  for (char c : middle) out.text[at++] = c;
  for (std::size_t i = 0; i < tableLen; ++i) out.text[at++] = table[i];
  for (char c : tail) out.text[at++] = c;
  out.text[at] = '\0';
  return out;
}

inline constexpr const char* SqlRoomOrder = "LENGTH( room_number ), room_number";
inline constexpr auto SqlRoomOrderRooms = RoomOrderOf("rooms");
inline constexpr auto SqlRoomOrderBookings = RoomOrderOf("bookings");
inline constexpr auto SqlRoomOrderOldGuests = RoomOrderOf("old_guests");

static_assert(SqlRoomOrderRooms.view() == "LENGTH( rooms.room_number ), rooms.room_number");
static_assert(SqlRoomOrderBookings.view() == "LENGTH( bookings.room_number ), bookings.room_number");

// ---------------------------------------------------------------------------------------------
// Status sets (common/CodeSets.h) as lists for IN: "( 0, 2, 6 )".
// ---------------------------------------------------------------------------------------------
template <std::size_t N>
consteval auto SqlStatusList(const std::array<TBookingStatus, N>& statuses) {
  static_assert(N > 0);
  SqlText<3 * N + 3> out;  // "( " + N digits + (N - 1) ", " + " )"
  std::size_t at = 0;
  out.text[at++] = '(';
  out.text[at++] = ' ';
  for (std::size_t i = 0; i < N; ++i) {
    if (statuses[i] < 0 || statuses[i] > 9) throw "a status list holds one-digit codes only";
    if (i > 0) {
      out.text[at++] = ',';
      out.text[at++] = ' ';
    }
    out.text[at++] = char('0' + statuses[i]);
  }
  out.text[at++] = ' ';
  out.text[at++] = ')';
  out.text[at] = '\0';
  return out;
}

inline constexpr auto SqlRoomHoldingStatuses = SqlStatusList(RoomHoldingStatuses);

static_assert(SqlRoomHoldingStatuses.view() == "( 0, 2, 6 )");

// ---------------------------------------------------------------------------------------------
// Each status code as SQL text, for statements written as one literal: "booking_status = "
// SQL_BS_CHECKED_IN " AND ...". Statements name their statuses only through these (a house rule
// test refuses a status number in a statement). They are macros so that a statement stays one
// literal joined at compile time; each is checked against its enumerator here.
// ---------------------------------------------------------------------------------------------
#define SQL_BS_ALLOCATED "0"
#define SQL_BS_UNALLOCATED "1"
#define SQL_BS_CHECKED_IN "2"
#define SQL_BS_CHECKED_OUT "3"
#define SQL_BS_CANCELLED "4"
#define SQL_BS_NO_SHOW "5"
#define SQL_BS_UNCONFIRMED "6"

consteval bool SqlStatusTextIs(const char (&text)[2], TBookingStatus status) { return text[0] == char('0' + status); }
static_assert(SqlStatusTextIs(SQL_BS_ALLOCATED, bsAllocated));
static_assert(SqlStatusTextIs(SQL_BS_UNALLOCATED, bsUnallocated));
static_assert(SqlStatusTextIs(SQL_BS_CHECKED_IN, bsCheckedIn));
static_assert(SqlStatusTextIs(SQL_BS_CHECKED_OUT, bsCheckedOut));
static_assert(SqlStatusTextIs(SQL_BS_CANCELLED, bsCancelled));
static_assert(SqlStatusTextIs(SQL_BS_NO_SHOW, bsNoShow));
static_assert(SqlStatusTextIs(SQL_BS_UNCONFIRMED, bsUnconfirmed));

// ---------------------------------------------------------------------------------------------
// The room a booking's guests are in now, as PresentRoom (common/BookingRecord.h) gives it: the
// room after the move once the move is done and has a room, else room_number.
// ---------------------------------------------------------------------------------------------
inline constexpr const char* SqlPresentRoom =
    "IF( bookings.break_done <> 0 AND bookings.break_room_number <> '', bookings.break_room_number, "
    "bookings.room_number )";

// ---------------------------------------------------------------------------------------------
// Nights of a stay (named days or stay_days in the lists).
// ---------------------------------------------------------------------------------------------
inline constexpr const char* SqlStayNights = "DATEDIFF( departure, arrival )";
inline constexpr const char* SqlStayNightsOfDates = "DATEDIFF( DATE( departure ), DATE( arrival ))";
inline constexpr const char* SqlBookingStayNights = "DATEDIFF( bookings.departure, bookings.arrival )";
inline constexpr const char* SqlBookingStayNightsOfDates =
    "DATEDIFF( DATE( bookings.departure ), DATE( bookings.arrival ))";

// ---------------------------------------------------------------------------------------------
// Booking totals, as the lists that join touroper write them: touroper has a commission column of
// its own, so these name bookings.commission.
// ---------------------------------------------------------------------------------------------
inline constexpr const char* SqlPayoff = "payoff_1 + payoff_2";
inline constexpr const char* SqlNetTotalJoined = "booking_total - bookings.commission";
inline constexpr const char* SqlBookingGrandTotalJoined =
    "booking_total + overnight_tax - bookings.commission + commission_to_pay";
inline constexpr const char* SqlRemainJoined =
    "booking_total + overnight_tax - bookings.commission + commission_to_pay - deposit - payoff_1 - "
    "payoff_2";

// ---------------------------------------------------------------------------------------------
// A document line's amounts as the documents show them, the rule of LineInCents
// (common/DocumentRecords.h) for a statement: the line's gross to the cent, accommodation's gross
// to the cent and board's the rest, each VAT to the cent, net = gross − VAT. To the cent is halves
// to the even cent as Cents() rounds (MariaDB's ROUND takes halves away from zero, so a tie whose
// lower cent is even, ...x50 in the four stored decimals, is taken back one cent towards zero).
// Lines issued in cents are unchanged; a line stored earlier with four decimals then adds up in
// the lists, sums and balances exactly as its printout does, to the total it was stored with.
// ---------------------------------------------------------------------------------------------
#define LUMARIN_SQL_CENTS(amount) \
  "( ROUND( " amount ", 2 ) - SIGN( " amount " ) * 0.01 * ( ABS( MOD( " amount " * 10000, 200 )) = 50 ))"
#define LUMARIN_SQL_GROSS LUMARIN_SQL_CENTS("( rooms_net + rooms_vat + food_net + food_vat )")
#define LUMARIN_SQL_ROOMS_GROSS LUMARIN_SQL_CENTS("( rooms_net + rooms_vat )")
#define LUMARIN_SQL_ROOMS_VAT LUMARIN_SQL_CENTS("rooms_vat")
#define LUMARIN_SQL_FOOD_VAT LUMARIN_SQL_CENTS("food_vat")
inline constexpr const char* SqlLineGrossCents = LUMARIN_SQL_GROSS;
inline constexpr const char* SqlLineVatCents = "( " LUMARIN_SQL_ROOMS_VAT " + " LUMARIN_SQL_FOOD_VAT " )";
inline constexpr const char* SqlLineNetCents =
    "( " LUMARIN_SQL_GROSS " - " LUMARIN_SQL_ROOMS_VAT " - " LUMARIN_SQL_FOOD_VAT " )";
inline constexpr const char* SqlLineRoomsNetCents = "( " LUMARIN_SQL_ROOMS_GROSS " - " LUMARIN_SQL_ROOMS_VAT " )";
inline constexpr const char* SqlLineFoodNetCents =
    "( " LUMARIN_SQL_GROSS " - " LUMARIN_SQL_ROOMS_GROSS " - " LUMARIN_SQL_FOOD_VAT " )";
#undef LUMARIN_SQL_FOOD_VAT
#undef LUMARIN_SQL_ROOMS_VAT
#undef LUMARIN_SQL_ROOMS_GROSS
#undef LUMARIN_SQL_GROSS
#undef LUMARIN_SQL_CENTS

// ---------------------------------------------------------------------------------------------
// Deleting a booking that is in house clears its room's rows by running one statement with this
// macro (written &delete_table) set to each of these tables in turn; the database layer allows
// exactly these values.
// ---------------------------------------------------------------------------------------------
inline constexpr const char* SqlDeleteTableMacro = "delete_table";
inline constexpr std::array<const char*, 2> SqlDeleteTableValues = {"cleaning", "charges"};
