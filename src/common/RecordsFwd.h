#pragma once
// The record types by name only, for headers that pass them by reference.

struct TBooking;
struct TRoom;
struct TTourOper;
struct TRoomType;
struct TRates;
struct TOffer;
struct TCharge;
struct TBoard;
struct TLateCheckout;
struct TOldGuest;
struct TGuestOffer;
struct TVoucherLine;
struct TOvernightVoucher;
struct TTourOperPayment;
struct TLaundry;
struct TEMailSettings;
