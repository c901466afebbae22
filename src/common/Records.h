#pragma once
// Row records: one table row as one plain value. Field names are the column names (derived
// fields excepted), so a statement and the record read alike. Texts keep the byte limit of
// their column (noted beside each field); the readers cut longer stored values at whole
// characters and the writers cut before writing. Dates are day zero (30/12/1899) when there is
// none, never an invalid QDate once a record has been read.
//
// Season-numbered fields keep their column names; the static tables of pointers to members
// (TTourOper::EarlyBookFields, TRates::SeasonFields, …) give them by number for loops.
//
// The readers and writers live in app/RecordIO.h.

#include "platform/core/Dates.h"
#include "platform/core/Money.h"

#include "common/CodeSets.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>

// Room-request flags in the bit order of bookings.bit_requests (TRoomRequest, CodeSets.h).
using TRoomRequests = std::array<bool, RoomRequestCount>;

// ---------------------------------------------------------------------------------------------
// bookings
// ---------------------------------------------------------------------------------------------
struct TBooking {
  int booking_id = 0;
  int hotel_id = 0;
  bool booking_locked = false;
  int booking_status = 0;            // TBookingStatus
  QString booking_number;            // ≤ 60
  QDate booking_date = DayZero();
  QDate cancel_date = DayZero();
  QString room_number;               // ≤ 16
  int booked_room_type_rank = 0;
  QString booked_room_type_name;     // ≤ 80
  int touroper_id = 0;
  QString TourOperName;              // ≤ 80, no column: filled by printing callers
  QDate arrival = DayZero();
  QDate departure = DayZero();
  QDate break_date = DayZero();
  QString break_room_number;         // ≤ 16
  bool break_done = false;
  int break_status = 0;
  QString food;                      // ≤ 4, board code
  int pax = 0;
  int inf = 0;
  int baby = 0;
  QString lead_name;                 // ≤ 80
  QString name_1;                    // ≤ 80
  QString name_2;                    // ≤ 80
  QString name_3;                    // ≤ 80
  QString name_4;                    // ≤ 80
  QString note;                      // ≤ 160
  QString request;                   // ≤ 160
  QString email;                     // ≤ 80
  QString phone;                     // ≤ 40
  bool ac = false;
  QDate ac_switch_off = DayZero();
  bool safe_box = false;
  int days_1 = 0;
  int days_2 = 0;
  int days_3 = 0;
  Money rate_1;
  Money rate_2;
  Money rate_3;
  Money pax_reduct;
  Money early_booking;
  Money non_refundable;
  Money opaque;
  QString discount_1_name;           // unbounded
  int discount_1_days = 0;
  Money discount_1_ammount;
  QString discount_2_name;           // unbounded
  int discount_2_days = 0;
  Money discount_2_ammount;
  QString discount_3_name;           // unbounded
  int discount_3_days = 0;
  Money discount_3_ammount;
  int food_days = 0;
  Money food_rate;
  Money food_early_booking;
  Money food_non_refundable;
  Money food_opaque;
  Money food_disc_1_ammount;
  Money food_disc_2_ammount;
  Money food_disc_3_ammount;
  Money error_correction;
  QString error_note;                // ≤ 20
  Money booking_total;
  Money overnight_tax;
  Money commission;
  Money commission_to_pay;
  Money deposit;
  int deposit_type = 0;              // TPaymentType
  QDate deposit_date = DayZero();
  Money payoff_1;
  QDate payoff_1_date = DayZero();
  int payoff_1_type = 0;
  Money payoff_2;
  QDate payoff_2_date = DayZero();
  int payoff_2_type = 0;
  int tax_payment_type = 0;
  bool overbooking = false;
  bool invoiced = false;
  int voucher_type = 0;
  QString voucher_series;            // ≤ 4
  int voucher_number = 0;
  int old_guests_id = 0;
  TRoomRequests RequestFlags{};      // bit_requests, indexed by TRoomRequest
  // Derived by ReadBooking (or ComputeBookingTotals); never written.
  int TotalDays = 0;
  Money FoodCharge;
  Money RoomsCharge;
  Money NetAfterCommission;
  Money BalanceDue;

  bool operator==(const TBooking&) const = default;
};

// TotalDays, RoomsCharge, FoodCharge, NetAfterCommission and BalanceDue from the stored fields.
void ComputeBookingTotals(TBooking& b);

// ---------------------------------------------------------------------------------------------
// rooms
// ---------------------------------------------------------------------------------------------
inline constexpr int RoomPersonCount = 5;

struct TRoom {
  QString room_number;               // ≤ 16, the key
  int room_type_id = 0;
  int booking_id = -1;               // -1 = empty room
  int hotel_id = 0;
  int floor = 0;
  QString room_view_1;               // ≤ 2, TRoomView letter
  QString room_view_2;               // ≤ 2
  QString room_note;                 // ≤ 160
  int beds_officialy = 0;
  int single_beds = 0;
  int double_beds = 0;
  bool available = false;
  QDateTime wake_up = DayZeroTime();
  QString name_1;                    // ≤ 80
  QDate birthday_1 = DayZero();
  QString passport_1;                // ≤ 30
  QString nationality_1;             // ≤ 60
  QString name_2;
  QDate birthday_2 = DayZero();
  QString passport_2;
  QString nationality_2;
  QString name_3;
  QDate birthday_3 = DayZero();
  QString passport_3;
  QString nationality_3;
  QString name_4;
  QDate birthday_4 = DayZero();
  QString passport_4;
  QString nationality_4;
  QString name_5;
  QDate birthday_5 = DayZero();
  QString passport_5;
  QString nationality_5;
  TBooking CurrentBooking;           // the booking in house while booking_id is not -1

  // Person slots 1..5 by number (index 0 is person 1).
  static constexpr std::array<QString TRoom::*, RoomPersonCount> NameFields = {
      &TRoom::name_1, &TRoom::name_2, &TRoom::name_3, &TRoom::name_4, &TRoom::name_5};
  static constexpr std::array<QDate TRoom::*, RoomPersonCount> BirthdayFields = {
      &TRoom::birthday_1, &TRoom::birthday_2, &TRoom::birthday_3, &TRoom::birthday_4,
      &TRoom::birthday_5};
  static constexpr std::array<QString TRoom::*, RoomPersonCount> PassportFields = {
      &TRoom::passport_1, &TRoom::passport_2, &TRoom::passport_3, &TRoom::passport_4,
      &TRoom::passport_5};
  static constexpr std::array<QString TRoom::*, RoomPersonCount> NationalityFields = {
      &TRoom::nationality_1, &TRoom::nationality_2, &TRoom::nationality_3,
      &TRoom::nationality_4, &TRoom::nationality_5};

  bool operator==(const TRoom&) const = default;
};

// ---------------------------------------------------------------------------------------------
// touroper
// ---------------------------------------------------------------------------------------------
inline constexpr int SeasonPeriodCount = 9;

struct TTourOper {
  int touroper_id = 0;
  bool enabled = false;              // stored as an integer: enabled exactly when 1
  QString display_name;              // ≤ 80
  int display_order = 0;
  QString name;                      // ≤ 80
  QString profession;                // ≤ 80
  QString address_1;                 // ≤ 80
  QString address_2;                 // ≤ 80
  QString country;                   // ≤ 80
  QString afm;                       // ≤ 30
  QString doy;                       // ≤ 80
  QString email;                     // ≤ 80
  QString phone_1;                   // ≤ 30
  QString phone_2;                   // ≤ 30
  QString web;                       // ≤ 160
  bool online_touroper = false;
  int commission = 0;
  bool commission_detached = false;
  int voucher_type = 0;
  bool invoices_send = false;
  bool air_cond = false;
  bool safe_box = false;
  int food_set_prices = 0;
  int plan_color = 0;
  bool cumulative_disc = false;
  int early_book_payment = 0;
  bool disc_on_food = false;
  // Season discounts: positive = percent, negative = amount per night, 0 = none.
  int saizon_1_ebk = 0, saizon_2_ebk = 0, saizon_3_ebk = 0, saizon_4_ebk = 0, saizon_5_ebk = 0,
      saizon_6_ebk = 0, saizon_7_ebk = 0, saizon_8_ebk = 0, saizon_9_ebk = 0;
  int saizon_1_nrf = 0, saizon_2_nrf = 0, saizon_3_nrf = 0, saizon_4_nrf = 0, saizon_5_nrf = 0,
      saizon_6_nrf = 0, saizon_7_nrf = 0, saizon_8_nrf = 0, saizon_9_nrf = 0;
  int saizon_1_opq = 0, saizon_2_opq = 0, saizon_3_opq = 0, saizon_4_opq = 0, saizon_5_opq = 0,
      saizon_6_opq = 0, saizon_7_opq = 0, saizon_8_opq = 0, saizon_9_opq = 0;
  int rates_set_id = 0;

  // Season period 1..9 by number (index 0 is period 1).
  static constexpr std::array<int TTourOper::*, SeasonPeriodCount> EarlyBookFields = {
      &TTourOper::saizon_1_ebk, &TTourOper::saizon_2_ebk, &TTourOper::saizon_3_ebk,
      &TTourOper::saizon_4_ebk, &TTourOper::saizon_5_ebk, &TTourOper::saizon_6_ebk,
      &TTourOper::saizon_7_ebk, &TTourOper::saizon_8_ebk, &TTourOper::saizon_9_ebk};
  static constexpr std::array<int TTourOper::*, SeasonPeriodCount> NonRefundableFields = {
      &TTourOper::saizon_1_nrf, &TTourOper::saizon_2_nrf, &TTourOper::saizon_3_nrf,
      &TTourOper::saizon_4_nrf, &TTourOper::saizon_5_nrf, &TTourOper::saizon_6_nrf,
      &TTourOper::saizon_7_nrf, &TTourOper::saizon_8_nrf, &TTourOper::saizon_9_nrf};
  static constexpr std::array<int TTourOper::*, SeasonPeriodCount> OpaqueFields = {
      &TTourOper::saizon_1_opq, &TTourOper::saizon_2_opq, &TTourOper::saizon_3_opq,
      &TTourOper::saizon_4_opq, &TTourOper::saizon_5_opq, &TTourOper::saizon_6_opq,
      &TTourOper::saizon_7_opq, &TTourOper::saizon_8_opq, &TTourOper::saizon_9_opq};

  bool operator==(const TTourOper&) const = default;
};

// ---------------------------------------------------------------------------------------------
// room_types, rates, offers
// ---------------------------------------------------------------------------------------------
struct TRoomType {
  int room_type_id = 0;
  int rank = 0;
  bool double_ac = false;
  QString room_type_name;            // ≤ 80
  QString short_name;                // ≤ 12
  int pax = 0;
  int inf = 0;
  int num_of_rooms = 0;
  int color_font = 0;
  int color_background = 0;

  bool operator==(const TRoomType&) const = default;
};

struct TRates {
  int rates_id = 0;
  int year = 0;
  int room_type_id = 0;
  int rates_set_id = 0;
  QString rates_set_name;            // ≤ 40
  Money saizon_1, saizon_2, saizon_3, saizon_4, saizon_5, saizon_6, saizon_7, saizon_8, saizon_9;

  // Nightly price of season period 1..9 by number (index 0 is period 1).
  static constexpr std::array<Money TRates::*, SeasonPeriodCount> SeasonFields = {
      &TRates::saizon_1, &TRates::saizon_2, &TRates::saizon_3, &TRates::saizon_4,
      &TRates::saizon_5, &TRates::saizon_6, &TRates::saizon_7, &TRates::saizon_8,
      &TRates::saizon_9};

  bool operator==(const TRates&) const = default;
};

struct TOffer {
  int offer_id = 0;
  bool offer_active = false;
  bool disc_incl_food = false;
  int touroper_type = 0;
  int touroper_id = 0;
  QString offer_name;                // ≤ 80
  QDate from_booking_date = DayZero();
  QDate to_booking_date = DayZero();
  int last_minute_days = 0;
  int over_days = 0;
  QDate stay_from_date = DayZero();
  QDate stay_to_date = DayZero();
  int room_type_id = 0;
  Money discount;                    // positive = percent, negative = amount per night

  bool operator==(const TOffer&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Guest services
// ---------------------------------------------------------------------------------------------
struct TCharge {
  int charge_id = 0;
  QString room_number;               // ≤ 16
  QString guest_name;                // ≤ 80
  QDate charge_date = DayZero();
  QString charge_name;               // ≤ 80
  Money ammount;
  QString user_name;                 // ≤ 40

  bool operator==(const TCharge&) const = default;
};

struct TBoard {
  int booking_id = 0;
  QDate from_date = DayZero();
  QDate to_date = DayZero();
  QString food_type;                 // ≤ 4
  int pax = 0;
  int inf = 0;
  Money day_charge;

  bool operator==(const TBoard&) const = default;
};

struct TLateCheckout {
  QDate departure = DayZero();
  QString departure_room;            // ≤ 16
  QString latecheckout_room;         // ≤ 16
  bool latecheckout_paid = false;
  int ammount = 0;                   // a whole amount

  bool operator==(const TLateCheckout&) const = default;
};

struct TOldGuest {
  int old_guest_id = 0;
  int booking_id = 0;
  int hotel_id = 0;
  QString room_number;               // ≤ 16
  int touroper_id = 0;
  QDate arrival = DayZero();
  QDate departure = DayZero();
  QString name_1;                    // ≤ 80
  QDate birthday_1 = DayZero();
  QString passport_1;                // ≤ 30
  QString nationality_1;             // ≤ 60
  QString name_2;
  QDate birthday_2 = DayZero();
  QString passport_2;
  QString nationality_2;
  QString name_3;
  QDate birthday_3 = DayZero();
  QString passport_3;
  QString nationality_3;
  QString name_4;
  QDate birthday_4 = DayZero();
  QString passport_4;
  QString nationality_4;
  QString name_5;
  QDate birthday_5 = DayZero();
  QString passport_5;
  QString nationality_5;

  bool operator==(const TOldGuest&) const = default;
};

struct TGuestOffer {
  int guest_offer_id = 0;
  QDate offer_date = DayZero();
  QString guest_name;                // ≤ 80
  QDate arrival = DayZero();
  QDate departure = DayZero();
  int touroper_id = 0;
  QString touroper_name;             // ≤ 80
  int room_type_id = 0;
  QString room_number;               // ≤ 16
  QString food;                      // ≤ 4
  int period_1_days = 0;
  int period_2_days = 0;
  int period_3_days = 0;
  Money period_1_rate;
  Money period_2_rate;
  Money period_3_rate;
  int food_days = 0;
  Money food_rate;
  bool incl_ac = false;
  bool incl_safe = false;
  QString email;                     // ≤ 80
  QString phone;                     // ≤ 40
  QString note;                      // ≤ 160
  // Derived by ReadGuestOffer (or ComputeGuestOfferTotals).
  int Days = 0;
  Money RoomsTotal;
  Money FoodTotal;
  Money Total;

  bool operator==(const TGuestOffer&) const = default;
};

void ComputeGuestOfferTotals(TGuestOffer& o);

// ---------------------------------------------------------------------------------------------
// Documents
// ---------------------------------------------------------------------------------------------
// One line of a receipt (kind 0) or an invoice (kind 1).
struct TVoucherLine {
  int id = 0;                        // receipt_id or invoice_id
  int hotel_id = 0;                  // set by the code that builds the document
  int kind = 0;                      // 0 receipt, 1 invoice; set by that code too
  QString series;                    // ≤ 4: receipt_series or invoice_series
  int number = 0;                    // receipt_number or invoice_number
  QDate issue_date = DayZero();
  int payment = 0;                   // TPaymentType
  int touroper_id = 0;
  QString booking_number;            // ≤ 60
  QString food;                      // ≤ 4
  QString room_type;                 // ≤ 80
  QString room_number;               // ≤ 16
  QString guest_name;                // ≤ 80
  QDate arrival = DayZero();
  QDate departure = DayZero();
  int pax = 0;
  Money rooms_net;
  Money rooms_vat;
  Money food_net;
  Money food_vat;
  QDate sent_date = DayZero();       // invoices only
  QString touroper_name;             // ≤ 80, filled by callers from their lists
  QString display_name;              // ≤ 80, likewise
  // Derived by the readers (or ComputeVoucherLineTotals).
  int Days = 0;
  Money NetTotal;
  Money VatTotal;

  bool operator==(const TVoucherLine&) const = default;
};

void ComputeVoucherLineTotals(TVoucherLine& l);

struct TOvernightVoucher {
  int overnight_id = 0;
  int hotel_id = 0;                  // 1 or 2: set by the code that builds the document
  QString overnight_series;          // ≤ 4
  int overnight_number = 0;
  QDate issue_date = DayZero();
  QString voucher_name;              // ≤ 10
  QString voucher_series;            // ≤ 4
  int voucher_number = 0;
  QString booking_number;            // ≤ 60
  int num_of_rooms = 0;
  QString guest_name;                // ≤ 80
  QDate arrival = DayZero();
  QDate departure = DayZero();
  Money tax_per_night;
  // Derived by ReadOvernightVoucher (or ComputeOvernightTotals).
  int Nights = 0;
  Money Total;

  bool operator==(const TOvernightVoucher&) const = default;
};

void ComputeOvernightTotals(TOvernightVoucher& v);

struct TTourOperPayment {
  int saizon = 0;
  int touroper_id = 0;
  Money ammount;
  QDate payment_date = DayZero();
  int payment_type = 0;

  bool operator==(const TTourOperPayment&) const = default;
};

inline constexpr int LinenKindCount = 9;

struct TLaundry {
  int laundry_id = 0;
  QDate trans_date = DayZero();
  int direction = 0;
  int linen_1 = 0, linen_2 = 0, linen_3 = 0, linen_4 = 0, linen_5 = 0, linen_6 = 0, linen_7 = 0,
      linen_8 = 0, linen_9 = 0;

  static constexpr std::array<int TLaundry::*, LinenKindCount> LinenFields = {
      &TLaundry::linen_1, &TLaundry::linen_2, &TLaundry::linen_3, &TLaundry::linen_4,
      &TLaundry::linen_5, &TLaundry::linen_6, &TLaundry::linen_7, &TLaundry::linen_8,
      &TLaundry::linen_9};

  bool operator==(const TLaundry&) const = default;
};

// One SMTP account (a row of email_smtp). password is the clear text in memory only; the table
// keeps it enciphered with the installation's SMTP key.
struct TEMailSettings {
  QString sender_alias;
  QString username;
  QString password;
  QString smtp_server;
  QString port;
  bool ssl_tls = false;

  bool operator==(const TEMailSettings&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Global tables of records (entry n of the 1-based tables is index n - 1 here).
// ---------------------------------------------------------------------------------------------
inline constexpr int MaxOffers = 50;
inline constexpr int MaxEMailAccounts = 20;

// Every offer, active or not, as last loaded by LoadOffers; read by the pricing engine.
extern std::array<TOffer, MaxOffers> OfferCache;
extern int OfferCount;

// The SMTP accounts, as read by ReadSmtpSettings and saved whole by WriteSmtpSettings.
extern std::array<TEMailSettings, MaxEMailAccounts> EMailAccounts;
extern int EMailAccountCount;
