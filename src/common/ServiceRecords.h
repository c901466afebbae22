/*
 * Plain value records for the guest services, which start at zero, empty or day zero and compare
 * member by member. TLaundry also offers its linen numbers through a table of member pointers, so
 * that code can loop over them instead of naming each one.
 */
#pragma once
// Rows of the guest services: charges, board, late check-outs and laundry.

#include "platform/core/Dates.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <array>

struct TCharge {
  int charge_id = 0;
  QString room_number;  // ≤ 16
  QString guest_name;   // ≤ 80
  QDate charge_date = DayZero();
  QString charge_name;  // ≤ 80
  Money ammount;
  QString user_name;  // ≤ 40

  bool operator==(const TCharge&) const = default;
};

struct TBoard {
  int booking_id = 0;
  QDate from_date = DayZero();
  QDate to_date = DayZero();
  QString food_type;  // ≤ 4
  int pax = 0;
  int inf = 0;
  Money day_charge;

  bool operator==(const TBoard&) const = default;
};

struct TLateCheckout {
  QDate departure = DayZero();
  QString departure_room;     // ≤ 16
  QString latecheckout_room;  // ≤ 16
  bool latecheckout_paid = false;
  int ammount = 0;  // a whole amount

  bool operator==(const TLateCheckout&) const = default;
};

// Raising this alone still compiles but leaves null member pointers at the end of LinenFields; add
// the member and its entry too.
inline constexpr int LinenKindCount = 9;

struct TLaundry {
  int laundry_id = 0;
  QDate trans_date = DayZero();
  int direction = 0;
  int linen_1 = 0, linen_2 = 0, linen_3 = 0, linen_4 = 0, linen_5 = 0, linen_6 = 0, linen_7 = 0, linen_8 = 0,
      linen_9 = 0;

  // Index 0 stands for linen_1, so row.*LinenFields[3] reads linen_4.
  static constexpr std::array<int TLaundry::*, LinenKindCount> LinenFields = {
      &TLaundry::linen_1, &TLaundry::linen_2, &TLaundry::linen_3, &TLaundry::linen_4, &TLaundry::linen_5,
      &TLaundry::linen_6, &TLaundry::linen_7, &TLaundry::linen_8, &TLaundry::linen_9};

  bool operator==(const TLaundry&) const = default;
};
