/*
 * Carries one tour operator's row: identity, contact details, commission and pricing settings, and
 * three sets of nine season discounts. Each discount is a member of its own, and three static
 * tables of member pointers let code choose one by its period number. Equality covers the row's
 * values; the static tables take no part in it.
 */
#pragma once
// A row of touroper.

#include "common/SeasonPeriods.h"

#include <QString>
#include <array>

struct TTourOper {
  int touroper_id = 0;
  bool enabled = false;  // stored as an integer: enabled exactly when 1
  QString display_name;  // ≤ 80
  int display_order = 0;
  QString name;        // ≤ 80
  QString profession;  // ≤ 80
  QString address_1;   // ≤ 80
  QString address_2;   // ≤ 80
  QString country;     // ≤ 80
  QString afm;         // ≤ 30
  QString doy;         // ≤ 80
  QString email;       // ≤ 80
  QString phone_1;     // ≤ 30
  QString phone_2;     // ≤ 30
  QString web;         // ≤ 160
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
  int saizon_1_ebk = 0, saizon_2_ebk = 0, saizon_3_ebk = 0, saizon_4_ebk = 0, saizon_5_ebk = 0, saizon_6_ebk = 0,
      saizon_7_ebk = 0, saizon_8_ebk = 0, saizon_9_ebk = 0;
  int saizon_1_nrf = 0, saizon_2_nrf = 0, saizon_3_nrf = 0, saizon_4_nrf = 0, saizon_5_nrf = 0, saizon_6_nrf = 0,
      saizon_7_nrf = 0, saizon_8_nrf = 0, saizon_9_nrf = 0;
  int saizon_1_opq = 0, saizon_2_opq = 0, saizon_3_opq = 0, saizon_4_opq = 0, saizon_5_opq = 0, saizon_6_opq = 0,
      saizon_7_opq = 0, saizon_8_opq = 0, saizon_9_opq = 0;
  int rates_set_id = 0;

  // Season period 1..9 by number (index 0 is period 1).
  static constexpr std::array<int TTourOper::*, SeasonPeriodCount> EarlyBookFields = {
      &TTourOper::saizon_1_ebk, &TTourOper::saizon_2_ebk, &TTourOper::saizon_3_ebk,
      &TTourOper::saizon_4_ebk, &TTourOper::saizon_5_ebk, &TTourOper::saizon_6_ebk,
      &TTourOper::saizon_7_ebk, &TTourOper::saizon_8_ebk, &TTourOper::saizon_9_ebk};
  // The period number less one is the index: period 4 is NonRefundableFields[3], which is
  // saizon_4_nrf. The entries of all three tables have the same type, so a swapped pair, or an
  // entry from another set, compiles and quietly gives the wrong discount.
  static constexpr std::array<int TTourOper::*, SeasonPeriodCount> NonRefundableFields = {
      &TTourOper::saizon_1_nrf, &TTourOper::saizon_2_nrf, &TTourOper::saizon_3_nrf,
      &TTourOper::saizon_4_nrf, &TTourOper::saizon_5_nrf, &TTourOper::saizon_6_nrf,
      &TTourOper::saizon_7_nrf, &TTourOper::saizon_8_nrf, &TTourOper::saizon_9_nrf};
  // SeasonPeriodCount fixes the size of each table. If it grows without new entries here, the last
  // slots become null member pointers, which must not be applied to a row.
  static constexpr std::array<int TTourOper::*, SeasonPeriodCount> OpaqueFields = {
      &TTourOper::saizon_1_opq, &TTourOper::saizon_2_opq, &TTourOper::saizon_3_opq,
      &TTourOper::saizon_4_opq, &TTourOper::saizon_5_opq, &TTourOper::saizon_6_opq,
      &TTourOper::saizon_7_opq, &TTourOper::saizon_8_opq, &TTourOper::saizon_9_opq};

  bool operator==(const TTourOper&) const = default;
};
