#pragma once
// The code sets that database columns hold. The numeric values are stored in the database and
// shared by every workstation: never renumber an enumerator.
//
// The enums are plain (unscoped) on purpose: the codes are written as bare names such as
// bsCheckedIn throughout the program and are compared with integers read from queries.

#include <array>
#include <cstddef>
#include <string_view>

// ---------------------------------------------------------------------------------------------
// Booking status: bookings.booking_status and bookings.break_status.
// ---------------------------------------------------------------------------------------------
enum TBookingStatus : int {
  bsAllocated = 0,    // has a room
  bsUnallocated = 1,  // no room; room_number is empty
  bsCheckedIn = 2,
  bsCheckedOut = 3,
  bsCancelled = 4,
  bsNoShow = 5,
  bsUnconfirmed = 6,
  // Display values, never stored:
  bsAbsent = 7,        // comparison with a tour operator's export: no such booking on this side
  bsLateCheckout = 8,  // a plan bar that stands for a late check-out
};

// The sets of statuses that statements and code test alike. Statements take them as SQL lists
// from common/SqlConstants.h, built from these arrays, so the two never differ.

// A booking in one of these statuses holds its room on the nights of its stay.
inline constexpr std::array<TBookingStatus, 3> RoomHoldingStatuses = {bsAllocated, bsCheckedIn, bsUnconfirmed};
// "All bookings" in lists: every stored status except cancelled.
inline constexpr std::array<TBookingStatus, 6> AllBookingsStatuses = {bsAllocated,  bsUnallocated, bsCheckedIn,
                                                                      bsCheckedOut, bsNoShow,      bsUnconfirmed};

template <std::size_t N>
constexpr bool StatusIn(const std::array<TBookingStatus, N>& set, int status) {
  for (TBookingStatus s : set)
    if (s == status) return true;
  return false;
}

constexpr bool StatusOccupiesRoom(int status) { return StatusIn(RoomHoldingStatuses, status); }
constexpr bool StatusInAllBookings(int status) { return StatusIn(AllBookingsStatuses, status); }
// The guests came: in house, or left.
constexpr bool StatusGuestsArrived(int status) { return status == bsCheckedIn || status == bsCheckedOut; }
// A status the database stores (the display values excluded).
constexpr bool IsStoredStatus(int status) { return status >= bsAllocated && status <= bsUnconfirmed; }

// ---------------------------------------------------------------------------------------------
// Payment kind: bookings.deposit_type, payoff_1_type, payoff_2_type; payments.payment_type
// (0..2); payment of receipts and invoices (0..3).
// ---------------------------------------------------------------------------------------------
enum TPaymentType : int {
  ptCash = 0,
  ptCard = 1,
  ptBankTransfer = 2,
  ptOnCredit = 3,  // documents only
};

// ---------------------------------------------------------------------------------------------
// Document kind: touroper.voucher_type (0..2) and bookings.voucher_type (0..1).
// ---------------------------------------------------------------------------------------------
enum TVoucherType : int {
  vtReceipt = 0,
  vtInvoice = 1,
  vtAskAtCheckout = 2,  // tour-operator setting only: the document kind is chosen at check-out
};

// ---------------------------------------------------------------------------------------------
// Board (meal plan): stored as its text code in bookings.food, guests_offers.food, the document
// tables' food and board.food_type. The number is the position in the board lists.
// ---------------------------------------------------------------------------------------------
enum TBoardType : int {
  bdRoomOnly = 0,  // stored as the empty code; lists print it and parameter keys name it "RR"
  bdBB = 1,
  bdHB = 2,
  bdFB = 3,
  bdHI = 4,
  bdAI = 5,
  bdHB1 = 6,
  bdHB2 = 7,
  bdFB1 = 8,
  bdFB2 = 9,
};

inline constexpr int BoardTypeCount = 10;
inline constexpr std::size_t BoardCodeMaxChars = 4;

// The stored code of each board number, indexed by TBoardType. Codes compare exactly (case
// matters).
inline constexpr std::array<std::string_view, BoardTypeCount> BoardCodes = {"",   "BB",  "HB",  "FB",  "HI",
                                                                            "AI", "HB1", "HB2", "FB1", "FB2"};

// The name that lists print and the price-split parameter keys use for room only.
inline constexpr std::string_view RoomOnlyName = "RR";

// ---------------------------------------------------------------------------------------------
// Room requests: the bits of bookings.bit_requests. The enumerator is the bit number; the
// stored value is the sum of 1 << bit over the requests made.
// ---------------------------------------------------------------------------------------------
enum TRoomRequest : int {
  rqGroundFloor = 0,
  rqUpperFloor = 1,
  rqPoolView = 2,
  rqSeaView = 3,
  rqDoubleBed = 4,
  rqSingleBeds = 5,
};

inline constexpr int RoomRequestCount = 6;
inline constexpr int RoomRequestsMask = (1 << RoomRequestCount) - 1;  // bits above are ignored

// Room-request flags in the bit order of bookings.bit_requests.
using TRoomRequests = std::array<bool, RoomRequestCount>;

constexpr int RoomRequestBit(TRoomRequest r) { return 1 << static_cast<int>(r); }
constexpr bool HasRoomRequest(int bitRequests, TRoomRequest r) { return (bitRequests & RoomRequestBit(r)) != 0; }

// ---------------------------------------------------------------------------------------------
// Room view: rooms.room_view_1 and room_view_2 hold the letter, or empty for none. The
// enumerator is the item index in the room editors' view list.
// ---------------------------------------------------------------------------------------------
enum TRoomView : int {
  rvSea = 0,
  rvPool = 1,
  rvGardens = 2,
  rvMountains = 3,
  rvCity = 4,
  rvHotel = 5,
};

inline constexpr int RoomViewCount = 6;

struct TRoomViewInfo {
  TRoomView view;
  std::string_view letter;   // stored value
  std::string_view caption;  // item of the room editors' list
};

inline constexpr std::array<TRoomViewInfo, RoomViewCount> RoomViews = {{
    {rvSea, "S", "Sea View"},
    {rvPool, "P", "Pool View"},
    {rvGardens, "G", "Gardens View"},
    {rvMountains, "M", "Mountains View"},
    {rvCity, "C", "City View"},
    {rvHotel, "H", "Hotel View"},
}};

// The view of a stored letter, or -1 for empty or unknown text.
constexpr int RoomViewOfLetter(std::string_view letter) {
  for (const auto& v : RoomViews)
    if (v.letter == letter) return v.view;
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Housekeeping marks: cleaning.cleaning_action and cleaning_archive.cleaning_action.
// ---------------------------------------------------------------------------------------------
enum TCleaningAction : int {
  caClean = 0,
  caTowels = 1,
  caSheets = 2,
  caTowelsAndSheets = 3,
  caRoomMove = 4,
  caClearDay = 5,          // menu action that removes the day's row; never stored
  caArchiveArrival = 6,    // cleaning_archive only: the arrival day of a past stay
  caArchiveDeparture = 7,  // cleaning_archive only: the departure day of a past stay
  // 8 is not used.
  caCleanRefused = 9,  // 9..12: the same four services refused by the guest
  caTowelsRefused = 10,
  caSheetsRefused = 11,
  caTowelsAndSheetsRefused = 12,
  caArrival = 13,    // arrival mark set by hand
  caDeparture = 14,  // departure mark set by hand
  caNoteOnly = 15,   // a row that only carries a note
};

// ---------------------------------------------------------------------------------------------
// Address book of an e-mail contact: emails.book.
// ---------------------------------------------------------------------------------------------
enum TAddressBook : int {
  abPersonal = 0,
  abTourOperators = 1,
  abVip = 2,
  abCustomers = 3,
};

inline constexpr int AddressBookCount = 4;

// ---------------------------------------------------------------------------------------------
// Laundry movement: laundry.direction.
// ---------------------------------------------------------------------------------------------
enum TLaundryDirection : int {
  ldDelivery = 1,  // linen sent to the laundry
  ldReceipt = 2,   // linen received back
};

// ---------------------------------------------------------------------------------------------
// Which tour operators an offer is for: offers.touroper_type. Also the kind of a tour operator
// in pricing (0 classic, 1 online: touroper.online_touroper).
// ---------------------------------------------------------------------------------------------
enum TOfferTourOperType : int {
  otClassic = 0,
  otOnline = 1,
  otOneTourOper = 2,  // only the operator in offers.touroper_id
};

// ---------------------------------------------------------------------------------------------
// Hotels: every hotel_id. Hotel 1's documents live in the a_ tables, hotel 2's in the b_ tables.
// ---------------------------------------------------------------------------------------------
enum THotel : int {
  htHotel1 = 1,
  htHotel2 = 2,
};

inline constexpr int HotelCount = 2;
