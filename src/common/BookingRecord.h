#pragma once
// A row of bookings as one plain value (see common/Records.h for the conventions of records).

#include "platform/core/Dates.h"
#include "platform/core/Money.h"

#include "common/CodeSets.h"

#include <QDate>
#include <QDateTime>
#include <QString>

struct TBooking {
  int booking_id = 0;
  int hotel_id = 0;
  bool booking_locked = false;
  int booking_status = bsAllocated;  // TBookingStatus
  QString booking_number;            // ≤ 60
  QDate booking_date = DayZero();
  QDate cancel_date = DayZero();
  QString room_number;  // ≤ 16
  int booked_room_type_rank = 0;
  QString booked_room_type_name;  // ≤ 80
  int touroper_id = 0;
  QString TourOperName;  // ≤ 80, no column: filled by printing callers
  QDate arrival = DayZero();
  QDate departure = DayZero();
  QDate break_date = DayZero();
  QString break_room_number;  // ≤ 16
  bool break_done = false;
  int break_status = bsAllocated;
  QString food;  // ≤ 4, board code
  int pax = 0;
  int inf = 0;
  int baby = 0;
  QString lead_name;  // ≤ 80
  QString name_1;     // ≤ 80
  QString name_2;     // ≤ 80
  QString name_3;     // ≤ 80
  QString name_4;     // ≤ 80
  QString note;       // ≤ 160
  QString request;    // ≤ 160
  QString email;      // ≤ 80
  QString phone;      // ≤ 40
  bool ac = false;
  QDateTime ac_switch_off = DayZeroTime();  // the moment the A/C goes off, with its hour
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
  QString discount_1_name;  // unbounded
  int discount_1_days = 0;
  Money discount_1_ammount;
  QString discount_2_name;  // unbounded
  int discount_2_days = 0;
  Money discount_2_ammount;
  QString discount_3_name;  // unbounded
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
  QString error_note;  // ≤ 20
  Money booking_total;
  Money overnight_tax;
  Money commission;
  Money commission_to_pay;
  Money deposit;
  int deposit_type = 0;  // TPaymentType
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
  QString voucher_series;  // ≤ 4
  int voucher_number = 0;
  int old_guests_id = 0;
  TRoomRequests RequestFlags{};  // bit_requests, indexed by TRoomRequest
  // Derived by ReadBooking (or ComputeBookingTotals); never written.
  int TotalDays = 0;
  Money FoodCharge;
  Money RoomsCharge;  // the accommodation's parts, error_correction and RoundingRest
  // What booking_total charges beyond the stored parts and the user's correction: what the
  // pricing's roundings left that no part could take (whole euros on a rate in cents), or what the
  // parts of a booking stored before they were settled miss. It is the accommodation's, and never
  // the user's correction. Set by SettleToBookingTotal, 0 until then.
  Money RoundingRest;
  Money NetAfterCommission;
  Money BalanceDue;

  bool operator==(const TBooking&) const = default;
};

// TotalDays, RoomsCharge, FoodCharge, NetAfterCommission and BalanceDue from the stored fields.
void ComputeBookingTotals(TBooking& b);

// A booking as it is charged: booking_total. The stored parts of a booking may miss its
// booking_total by what the roundings of its pricing left, or, stored before its parts were
// settled to the cent (discount lines as plain sums, -39.375), by a few cents; the difference is
// placed as the pricing places its rest (PlaceRest, common/Pricing.h), on the accommodation's
// reductions and discount lines, none turned positive, and what they cannot take is the
// booking's RoundingRest; error_correction, the user's own, is left as it is. The derived totals
// are computed again: RoomsCharge + FoodCharge is then booking_total.
void SettleToBookingTotal(TBooking& b);

// A room move is planned: a break date and a room to move to. A move whose room is empty counts
// as no move, as below. Over the two columns for the places that read rows.
bool HasRoomMove(const QDate& breakDate, const QString& breakRoomNumber);
bool HasRoomMove(const TBooking& booking);

// The room a booking's guests are in now: the room after the move once the move is done, else
// room_number. A done move without a room counts as no move: cancelling, a no-show and a split
// empty the room of a move but keep break_done, so such a booking is where room_number says.
// Over the three columns for the places that read rows rather than whole bookings.
bool InMovedRoom(const QString& breakRoomNumber, bool breakDone);
QString PresentRoom(const QString& roomNumber, const QString& breakRoomNumber, bool breakDone);
QString PresentRoom(const TBooking& booking);
// The room the booking will be in after its planned move: the room after the move when a move
// is planned (a break date and a room), else room_number.
QString RoomAfterMove(const TBooking& booking);

// The nights of one part of a stay: from the first day up to, not including, the day of leaving.
struct TStayPart {
  QDate from;
  QDate to;
  bool operator==(const TStayPart&) const = default;
};

// The nights to place: [break_date, departure) for the second part; [arrival, break_date) for
// the first part of a booking with a room move; otherwise the whole stay.
TStayPart RoomChoicePeriod(const TBooking& booking, bool secondPart);
