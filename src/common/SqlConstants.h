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
inline constexpr const char* SqlDayZero = "DATE( '1899-12-30' )";
inline constexpr const char* SqlDayZeroMakeDate = "MAKEDATE( 1899, 364 )";  // day 364 of 1899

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
static_assert(SqlRoomOrderBookings.view() ==
              "LENGTH( bookings.room_number ), bookings.room_number");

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
inline constexpr auto SqlAllBookingsStatuses = SqlStatusList(AllBookingsStatuses);

static_assert(SqlRoomHoldingStatuses.view() == "( 0, 2, 6 )");
static_assert(SqlAllBookingsStatuses.view() == "( 0, 1, 2, 3, 5, 6 )");

// ---------------------------------------------------------------------------------------------
// Nights of a stay (named days or stay_days in the lists).
// ---------------------------------------------------------------------------------------------
inline constexpr const char* SqlStayNights = "DATEDIFF( departure, arrival )";
inline constexpr const char* SqlStayNightsOfDates = "DATEDIFF( DATE( departure ), DATE( arrival ))";
inline constexpr const char* SqlBookingStayNights = "DATEDIFF( bookings.departure, bookings.arrival )";
inline constexpr const char* SqlBookingStayNightsOfDates =
    "DATEDIFF( DATE( bookings.departure ), DATE( bookings.arrival ))";

// ---------------------------------------------------------------------------------------------
// Booking totals. touroper has a commission column of its own, so statements that join it use
// the forms that name bookings.commission.
// ---------------------------------------------------------------------------------------------
inline constexpr const char* SqlPayoff = "payoff_1 + payoff_2";

inline constexpr const char* SqlNetTotal = "booking_total - commission";
inline constexpr const char* SqlNetTotalJoined = "booking_total - bookings.commission";

inline constexpr const char* SqlBookingGrandTotal =
    "booking_total + overnight_tax - commission + commission_to_pay";
inline constexpr const char* SqlBookingGrandTotalJoined =
    "booking_total + overnight_tax - bookings.commission + commission_to_pay";
// The one list that leaves the stay tax out of the grand total.
inline constexpr const char* SqlBookingGrandTotalNoTaxJoined =
    "booking_total - bookings.commission + commission_to_pay";

inline constexpr const char* SqlRemain =
    "booking_total + overnight_tax - commission + commission_to_pay - deposit - payoff_1 - payoff_2";
inline constexpr const char* SqlRemainJoined =
    "booking_total + overnight_tax - bookings.commission + commission_to_pay - deposit - payoff_1 - "
    "payoff_2";

// ---------------------------------------------------------------------------------------------
// Document totals.
// ---------------------------------------------------------------------------------------------
// A receipt or invoice line.
inline constexpr const char* SqlVoucherGrandTotal = "rooms_net + food_net + rooms_vat + food_vat";
// A stay-tax receipt: nights x tax of one room and night x rooms.
inline constexpr const char* SqlOvernightTaxTotal =
    "( DATEDIFF( departure, arrival ) * tax_per_night ) * num_of_rooms";

// ---------------------------------------------------------------------------------------------
// Table macros. A statement shared by both hotels names its table through a macro; the value is
// always one of the fixed names below, never input.
// ---------------------------------------------------------------------------------------------
struct TSqlHotelTableMacro {
  std::string_view macro;   // as written in statements, with the leading '&'
  std::string_view hotel1;  // table of hotel 1
  std::string_view hotel2;  // table of hotel 2
};

inline constexpr std::array<TSqlHotelTableMacro, 3> SqlHotelTableMacros = {{
    {"&receipts", "a_receipts", "b_receipts"},
    {"&invoices", "a_invoices", "b_invoices"},
    {"&overnight_tax", "a_overnight_tax", "b_overnight_tax"},
}};

// The table of a hotel (1 or 2) for a per-hotel macro, or empty when the macro is not one of
// them or the hotel is neither.
constexpr std::string_view HotelTableOfMacro(std::string_view macro, int hotelId) {
  for (const auto& m : SqlHotelTableMacros)
    if (m.macro == macro) return hotelId == 1 ? m.hotel1 : hotelId == 2 ? m.hotel2 : std::string_view{};
  return {};
}

// Deleting a booking clears its room's rows by running one statement with this macro set to
// each of these tables in turn.
inline constexpr std::string_view SqlDeleteTableMacro = "&delete_table";
inline constexpr std::array<std::string_view, 2> SqlDeleteTableValues = {"cleaning", "charges"};

static_assert(HotelTableOfMacro("&invoices", 2) == "b_invoices");
static_assert(HotelTableOfMacro("&receipts", 3).empty());
