#pragma once
// What has been paid on one booking: a deposit and two pay-offs, each an amount, a date and a
// payment kind (0 cash, 1 card, 2 bank transfer), and the balance left of the amount due.

#include "common/BookingRecord.h"
#include "platform/core/Money.h"

#include <QDate>
#include <array>

struct TPayment {
  Money amount;
  QDate date = DayZero();
  int type = 0;
  bool operator==(const TPayment&) const = default;
};

// The largest payment the dialog takes: above any total a booking (or a group paid at once) can
// reach, within what the amount columns hold.
inline constexpr Money MaxPaymentAmount = Money::fromUnits(999'999'999'99LL * 100);

// Deposit, pay-off 1, pay-off 2.
using TPayments = std::array<TPayment, 3>;

TPayments PaymentsOf(const TBooking& booking);
// Writes the three payments back; an amount of 0 gets day zero as its date.
void PutPayments(TBooking& booking, const TPayments& payments);
Money RemainOf(Money total, const TPayments& payments);
// The slot "Εξόφληση" fills with the balance: pay-off 1 while it is empty, else pay-off 2, which
// then holds its own amount plus the balance (so that the balance always ends at 0). -1 when
// there is no balance to pay.
int PayOffSlot(Money total, const TPayments& payments);
