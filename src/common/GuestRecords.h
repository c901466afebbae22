/*
 * Plain value rows for former guests and for offers made to guests. They hold no logic beyond
 * comparison; an offer's totals are filled by a separate computing step. Unset dates are DayZero()
 * rather than a null QDate, so code that reads them must test for that day.
 */
#pragma once
// Rows of old_guests and guests_offers.

#include "platform/core/Dates.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <array>

// One stay with up to five guests in fixed slots. An unfilled slot keeps empty texts and a
// day-zero birthday, which AverageAge skips.
struct TOldGuest {
  int old_guest_id = 0;
  int booking_id = 0;
  int hotel_id = 0;
  QString room_number;  // ≤ 16
  int touroper_id = 0;
  QDate arrival = DayZero();
  QDate departure = DayZero();
  QString name_1;  // ≤ 80
  QDate birthday_1 = DayZero();
  QString passport_1;     // ≤ 30
  QString nationality_1;  // ≤ 60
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
  QString guest_name;  // ≤ 80
  QDate arrival = DayZero();
  QDate departure = DayZero();
  int touroper_id = 0;
  QString touroper_name;  // ≤ 80
  int room_type_id = 0;
  QString room_number;  // ≤ 16
  QString food;         // ≤ 4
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
  QString email;  // ≤ 80
  QString phone;  // ≤ 40
  QString note;   // ≤ 160
  // Derived by ReadGuestOffer (or ComputeGuestOfferTotals).
  int Days = 0;
  Money RoomsTotal;
  Money FoodTotal;
  Money Total;

  // Derived fields are compared too: two offers with equal inputs can differ when only one has had
  // its totals computed.
  bool operator==(const TGuestOffer&) const = default;
};

void ComputeGuestOfferTotals(TGuestOffer& o);
