#pragma once
// Rows of the documents (receipts, invoices, stay-tax receipts) and of tour-operator payments.

#include "platform/core/Dates.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <array>

// One line of a receipt (kind 0) or an invoice (kind 1).
struct TVoucherLine {
  int id = 0;        // receipt_id or invoice_id
  int hotel_id = 0;  // set by the code that builds the document
  int kind = 0;      // 0 receipt, 1 invoice; set by that code too
  QString series;    // ≤ 4: receipt_series or invoice_series
  int number = 0;    // receipt_number or invoice_number
  QDate issue_date = DayZero();
  int payment = 0;  // TPaymentType
  int touroper_id = 0;
  QString booking_number;  // ≤ 60
  QString food;            // ≤ 4
  QString room_type;       // ≤ 80
  QString room_number;     // ≤ 16
  QString guest_name;      // ≤ 80
  QDate arrival = DayZero();
  QDate departure = DayZero();
  int pax = 0;
  Money rooms_net;
  Money rooms_vat;
  Money food_net;
  Money food_vat;
  // The VAT rates the line was issued with, in percent; -1: issued before the rates were stored
  // with the lines (the reprint works them out from the amounts: DocumentVatRates).
  int vat_rooms = -1;
  int vat_food = -1;
  QDate sent_date = DayZero();  // invoices only
  QString touroper_name;        // ≤ 80, filled by callers from their lists
  QString display_name;         // ≤ 80, likewise
  // Derived by the readers (or ComputeVoucherLineTotals).
  int Days = 0;
  Money NetTotal;
  Money VatTotal;

  bool operator==(const TVoucherLine&) const = default;
};

void ComputeVoucherLineTotals(TVoucherLine& l);

// The gross amounts of a line's two parts in cents, as a line is issued: the whole line to the
// cent, accommodation to the cent, board the rest (so the two add up to the line's cent total).
struct TLineGross {
  Money rooms, food;
};
TLineGross LineGrossInCents(Money roomsGross, Money foodGross);

// The line as a document shows it, by the rule a line is issued with: gross to the cent
// (LineGrossInCents), each VAT to the cent, net = gross − VAT; its totals from those. Lines
// issued in cents are unchanged; a line stored earlier with four decimals keeps the total it was
// stored with, to the cent. Printouts, texts, lists, exports and sums all show lines this way,
// and the SqlLine… fragments (common/SqlConstants.h) are the same rule for a statement, so every
// total is the sum of the lines as shown.
TVoucherLine LineInCents(TVoucherLine l);

struct TOvernightVoucher {
  int overnight_id = 0;
  int hotel_id = 0;          // 1 or 2: set by the code that builds the document
  QString overnight_series;  // ≤ 4
  int overnight_number = 0;
  QDate issue_date = DayZero();
  QString voucher_name;    // ≤ 10
  QString voucher_series;  // ≤ 4
  int voucher_number = 0;
  QString booking_number;  // ≤ 60
  int num_of_rooms = 0;
  QString guest_name;  // ≤ 80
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
