/*
 * Converts between a booking's flat payment fields and an indexed array, and works out the balance
 * and where to put it.
 */
#include "bookings/BookingsRemain.h"

TPayments PaymentsOf(const TBooking& b) {
  return {TPayment{b.deposit, b.deposit_date, b.deposit_type}, TPayment{b.payoff_1, b.payoff_1_date, b.payoff_1_type},
          TPayment{b.payoff_2, b.payoff_2_date, b.payoff_2_type}};
}

void PutPayments(TBooking& b, const TPayments& p) {
  auto date = [](const TPayment& x) { return x.amount.isZero() ? DayZero() : x.date; };
  b.deposit = p[0].amount;
  b.deposit_date = date(p[0]);
  b.deposit_type = p[0].type;
  b.payoff_1 = p[1].amount;
  b.payoff_1_date = date(p[1]);
  b.payoff_1_type = p[1].type;
  b.payoff_2 = p[2].amount;
  b.payoff_2_date = date(p[2]);
  b.payoff_2_type = p[2].type;
}

Money RemainOf(Money total, const TPayments& p) { return total - p[0].amount - p[1].amount - p[2].amount; }

int PayOffSlot(Money total, const TPayments& p) {
  // A zero or overpaid balance gives -1. With 100 due, 30 deposit and 20 in pay-off 1, 50 remains
  // and goes to slot 2.
  if (RemainOf(total, p) <= Money()) return -1;
  return p[1].amount.isZero() ? 1 : 2;
}
