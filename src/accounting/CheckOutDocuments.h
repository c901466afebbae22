#pragma once
// What the check-out documents dialog computes: the accommodation and board split of each
// booking, their VAT, the lines of the receipt or invoice (and of the partner hotel's invoice
// of an overbooked stay), the stay-tax receipt, and the totals shown. Nothing is written here.

#include "common/DocumentRecords.h"
#include "common/Documents.h"
#include "common/VoucherRecord.h"
#include "platform/core/Clock.h"

#include <QStringList>
#include <array>

// VAT of an amount g that includes it: g × rate / (100 + rate) to the nearest 0.0001, halves to
// the even digit (cents = true: to the whole cent, halves to the even cent).
Money VatIncluded(Money gross, int rate, bool cents = false);
// The amounts of a line of a document being issued, in cents: the line's gross to the cent and
// its accommodation part to the cent (board takes the rest of the line), the VAT of each part in
// cents (halves to the even cent) and net = gross − VAT, so net + VAT = gross on the line and
// every total of the document is the sum of its lines. Sets the line's totals too, and the rates
// it took (VATRooms, VATFood), which are stored with the line for its reprints.
void SetLineAmounts(TVoucherLine& line, Money roomsGross, Money foodGross);
// The split of a booking's charge: accommodation takes percent % of the whole, board the rest
// to the last 0.0001.
void SplitRoomAndBoard(TBooking& booking, int percent);
int NightsOf(const TBooking& booking);

// The dialog's payment choices "Πιστωτική", "Μετρητά", "Έμβασμα", "Επί πιστώση" and the codes
// stored in the documents' payment column (0 cash, 1 card, 2 bank transfer, 3 on credit).
const QStringList& PaymentChoices();
int PaymentCodeOfChoice(int index);
QString DocumentKindName(int kind);  // "ΑΠΥ" or "ΤΠΥ"

// The series letter and the next number of a kind of document (0 receipt, 1 invoice, 2 stay-tax
// receipt) of hotel 1 or 2 as the series globals hold them: what a document about to be issued
// shows. The number it really takes is taken when it is stored.
QString SeriesLetterOf(int kind, int hotel);
int NextNumberOf(int kind, int hotel);
// Fills the voucher's shown numbers from the series globals: the receipt or invoice of the
// voucher's hotel and the stay-tax receipt (hotel 1 without overbooking, and hotel 2).
void ShowNextNumbers(TVoucher& voucher);

class TCheckOutDocuments {
public:
  // As SetData: the group's document and the partner hotel's invoice (used for an overbooked
  // stay), the bookings of the group checked in and checked out, and whether the rooms leave too.
  void SetData(const TVoucher& document, const TVoucher& partner, int checkedIn, int checkedOut, bool departure);

  // The first showing: the percentage of the first booking's board, the stay-tax rooms, the
  // commission deduction from the operator, the issue date = the first booking's departure, or
  // today when the guests leave before it (a document is not dated ahead of its day of issue).
  void Start(const QDate& today = Today());
  void SetRoomPercent(int percent);
  void SetDeductCommission(bool deduct);
  // The stay-tax rooms, kept between the checked-in plus checked-out count and the bookings.
  void SetStayTaxRooms(int rooms);
  void SetPaymentChoice(int index);
  void SetIssueDate(const QDate& day);
  // For an operator who asks at check-out: 0 receipt, 1 invoice.
  void SetDocumentKind(int kind);
  // The numbers the documents took when they were stored: every line and the stay-tax receipt.
  void SetNumbers(int number, int partnerNumber, int stayTaxNumber);
  void SetProceedToCheckout(bool on) { ProceedToCheckout = on; }

  // The documents as they stand, every line dated with the issue date and carrying the chosen
  // payment: the group's receipt or invoice for Customer with the group's stay-tax receipt, and
  // the partner hotel's invoice of an overbooked stay for PartnerCustomer with its own.
  TVoucherDocument VoucherDocument() const;
  TVoucherDocument PartnerDocument() const;

  bool IssueStayTax() const { return CheckedInCount + CheckedOutCount > 0; }
  bool AskKind() const { return askKind_; }
  int MinStayTaxRooms() const { return CheckedInCount + CheckedOutCount; }
  int MaxStayTaxRooms() const { return std::min(RoomCount, CheckedInCount + CheckedOutCount + 1); }

  TVoucher Document, PartnerInvoice;
  TTourOper Customer, PartnerCustomer;
  bool IsOverbooking = false;
  int CheckedInCount = 0, CheckedOutCount = 0;
  bool DepartureRequested = false, ProceedToCheckout = false;
  int RoomPercent = 100;
  bool DeductCommission = false;
  int StayTaxRooms = 0;
  int PaymentChoice = 0;
  QDate IssueDate;
  int RoomCount = 0, RoomNights = 0, PersonCount = 0;
  Money RoomsNet, RoomsVat, FoodNet, FoodVat, TotalNet, TotalVat, GrandTotal, TaxPerNight, StayTaxTotal;
  std::array<TVoucherLine, MaxVoucherLines> Lines{}, PartnerLines{};
  TOvernightVoucher StayTax, PartnerStayTax;

private:
  void Calc();
  TVoucher asGiven_;
  bool askKind_ = false;
};
