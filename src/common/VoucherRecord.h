#pragma once
// The check-out document of a booking group being prepared: a receipt or an invoice of services
// of up to 20 bookings, with their room-type names and the numbers it is to take.

#include "common/BookingRecord.h"
#include "common/Documents.h"

#include <array>

struct TVoucher {
  bool Overbooking = false;
  int DocumentKind = 0;  // 0 receipt of services, 1 invoice of services; any other: no document
  QString Series;        // ≤ 4
  int Number = 0;
  QString StayTaxSeries;  // ≤ 4
  int StayTaxNumber = 0;
  int PaymentCode = 0;
  QString CustomerName;  // ≤ 80
  bool CommissionDetached = false;
  int BookingCount = 0;  // 0..20
  std::array<QString, MaxVoucherLines> RoomTypeNames{};
  std::array<TBooking, MaxVoucherLines> Bookings{};
};
