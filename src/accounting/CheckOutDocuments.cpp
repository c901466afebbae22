/*
 * Turns a group's bookings and the user's choices into document lines, a stay-tax receipt and
 * totals. SetData stores the input, Start derives the first choices from it, and each later setter
 * that affects the documents changes its field and runs Calc, which rebuilds the results from the
 * current state. VoucherDocument and PartnerDocument then pack what the last Calc left. Series
 * letters and next numbers are read from the globals and not advanced here.
 */
#include "accounting/CheckOutDocuments.h"

#include "common/Board.h"
#include "common/ParamsBoard.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "common/ParamsSeries.h"
#include "data/Series.h"
#include "platform/core/Rounding.h"

#include <algorithm>

// Cents are reached by widening the divisor, so the amount is rounded once and not first to
// 0.0001. At 13 %, 100.00 is 1,000,000 units: 13,000,000 / 11,300 rounds to 1,150 cents, or 11.50;
// without cents the result is 11.5044.
Money VatIncluded(Money gross, int rate, bool cents) {
  const int64_t unit = cents ? 100 : 1;
  return Money::fromUnits(DivideHalfEven(gross.units() * rate, int64_t(100 + rate) * unit) * unit);
}

void SetLineAmounts(TVoucherLine& l, Money roomsGross, Money foodGross) {
  const TLineGross gross = LineGrossInCents(roomsGross, foodGross);
  l.vat_rooms = VATRooms;
  l.vat_food = VATFood;
  l.rooms_vat = VatIncluded(gross.rooms, l.vat_rooms, true);
  l.rooms_net = gross.rooms - l.rooms_vat;
  l.food_vat = VatIncluded(gross.food, l.vat_food, true);
  l.food_net = gross.food - l.food_vat;
  ComputeVoucherLineTotals(l);
}

// Only the sum of the two charges counts, not how it was split before. The board's share is
// rounded and accommodation takes the remainder, so nothing is lost: 0.0005 at 50 % gives board
// 0.0002 (2.5 units, half to even) and accommodation 0.0003.
void SplitRoomAndBoard(TBooking& b, int percent) {
  const Money t = b.RoomsCharge + b.FoodCharge;
  b.RoomsCharge = t - Money::fromUnits(DivideHalfEven(t.units() * (100 - percent), 100));
  b.FoodCharge = t - b.RoomsCharge;
}

int NightsOf(const TBooking& b) { return int(b.arrival.daysTo(b.departure)); }

const QStringList& PaymentChoices() {
  static const QStringList choices = {QStringLiteral("Πιστωτική"), QStringLiteral("Μετρητά"), QStringLiteral("Έμβασμα"),
                                      QStringLiteral("Επί πιστώση")};
  return choices;
}

// The positions must match the order of PaymentChoices: choice 0 gives code 1 and choice 1 gives
// code 0. An index outside the list, such as -1, counts as card.
int PaymentCodeOfChoice(int index) {
  static const int codes[] = {1, 0, 2, 3};
  return index >= 0 && index < 4 ? codes[index] : 1;
}

QString DocumentKindName(int kind) { return kind == 0 ? QStringLiteral("ΑΠΥ") : QStringLiteral("ΤΠΥ"); }

// Any kind but 0 and 1 falls through to the stay-tax series, and any hotel but 2 reads as hotel 1;
// NextNumberOf does the same.
QString SeriesLetterOf(int kind, int hotel) {
  if (kind == 0) return hotel == 2 ? APYLetter2 : APYLetter1;
  if (kind == 1) return hotel == 2 ? TPYLetter2 : TPYLetter1;
  return hotel == 2 ? TDLetter2 : TDLetter1;
}

int NextNumberOf(int kind, int hotel) {
  if (kind == 0) return hotel == 2 ? APYNumber2 : APYNumber1;
  if (kind == 1) return hotel == 2 ? TPYNumber2 : TPYNumber1;
  return hotel == 2 ? TDNumber2 : TDNumber1;
}

void ShowNextNumbers(TVoucher& v) {
  const int hotel = DocumentHotel(v.Bookings[0].hotel_id);
  if (hotel == 2 || !v.Overbooking) {
    v.StayTaxSeries = SeriesLetterOf(2, hotel);
    v.StayTaxNumber = NextNumberOf(2, hotel);
  }
  // Without this test a kind still to be asked for would take the stay-tax series as its own.
  if (v.DocumentKind == 0 || v.DocumentKind == 1) {
    v.Series = SeriesLetterOf(v.DocumentKind, hotel);
    v.Number = NextNumberOf(v.DocumentKind, hotel);
  }
}

// Computes nothing yet, so Start must follow. asGiven_ keeps the charges that SetRoomPercent
// splits from.
void TCheckOutDocuments::SetData(const TVoucher& document, const TVoucher& partner, int checkedIn, int checkedOut,
                                 bool departure) {
  asGiven_ = document;
  Document = document;
  PartnerInvoice = partner;
  CheckedInCount = checkedIn;
  CheckedOutCount = checkedOut;
  DepartureRequested = departure;
  StayTaxRooms = checkedIn + checkedOut;
}

void TCheckOutDocuments::Start(const QDate& today) {
  const TBooking& first = Document.Bookings[0];
  RoomCount = Document.BookingCount;
  IsOverbooking = Document.Overbooking;
  ProceedToCheckout = DepartureRequested;
  // A kind other than 0 or 1 means the user chooses. It starts as a receipt, and the kind is set
  // before ShowNextNumbers, which would otherwise leave the document's series and number unfilled.
  askKind_ = Document.DocumentKind != 0 && Document.DocumentKind != 1;
  if (askKind_) {
    Document.DocumentKind = 0;
    ShowNextNumbers(Document);
  }
  PaymentChoice = Document.DocumentKind == 1 ? 3 : 0;
  DeductCommission = Document.CommissionDetached;
  IssueDate = std::min(first.departure, today);
  RoomPercent = ChargeSplitAccomm[BoardIndex(first.food) + 1];
  // Comes last because it runs Calc, which needs the room count, payment, commission and date set
  // above.
  SetRoomPercent(RoomPercent);
}

void TCheckOutDocuments::SetRoomPercent(int percent) {
  RoomPercent = std::clamp(percent, 0, 100);
  // Split from the charges as given, so that going back to a percentage gives the same amounts.
  for (int i = 0; i < RoomCount; ++i) {
    Document.Bookings[i].RoomsCharge = asGiven_.Bookings[i].RoomsCharge;
    Document.Bookings[i].FoodCharge = asGiven_.Bookings[i].FoodCharge;
    SplitRoomAndBoard(Document.Bookings[i], RoomPercent);
  }
  Calc();
}

void TCheckOutDocuments::SetDeductCommission(bool deduct) {
  DeductCommission = deduct;
  Calc();
}

void TCheckOutDocuments::SetStayTaxRooms(int rooms) {
  // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
  // allow. With 2 rooms checked in and 5 bookings the range is 2 to 3; with 1 booking the maximum
  // would be 1, so the result is 2.
  StayTaxRooms = std::clamp(rooms, MinStayTaxRooms(), std::max(MinStayTaxRooms(), MaxStayTaxRooms()));
  Calc();
}

void TCheckOutDocuments::SetPaymentChoice(int index) {
  PaymentChoice = index;
  Calc();
}

void TCheckOutDocuments::SetIssueDate(const QDate& day) {
  IssueDate = day;
  Calc();
}

// Ignored when the document came with its kind. A change also resets the payment choice and
// reloads the shown numbers, so numbers given to SetNumbers earlier are replaced.
void TCheckOutDocuments::SetDocumentKind(int kind) {
  if (!askKind_) return;
  Document.DocumentKind = kind == 1 ? 1 : 0;
  ShowNextNumbers(Document);
  PaymentChoice = Document.DocumentKind == 1 ? 3 : 0;
  Calc();
}

void TCheckOutDocuments::SetNumbers(int number, int partnerNumber, int stayTaxNumber) {
  Document.Number = number;
  PartnerInvoice.Number = partnerNumber;
  (IsOverbooking ? PartnerInvoice : Document).StayTaxNumber = stayTaxNumber;
  Calc();
}

// Rebuilds the first RoomCount lines and all totals, so it can run any number of times.
// Bookings[0] supplies the nights, board and hotel for the whole group.
void TCheckOutDocuments::Calc() {
  RoomsNet = RoomsVat = FoodNet = FoodVat = TotalNet = TotalVat = GrandTotal = Money();
  PersonCount = 0;
  const TBooking& first = Document.Bookings[0];
  RoomNights = NightsOf(first) * RoomCount;
  const int payment = PaymentCodeOfChoice(PaymentChoice);
  for (int i = 0; i < RoomCount; ++i) {
    const TBooking& b = Document.Bookings[i];
    PersonCount += b.pax + b.inf + b.baby;
    // The commission comes off accommodation only: a charge of 500.00 with commission 50.00, of
    // which 10.00 is to pay, gives 460.00. Board stays whole.
    const Money g = DeductCommission ? b.RoomsCharge - b.commission + b.commission_to_pay : b.RoomsCharge;

    TVoucherLine& l = Lines[i];
    l = TVoucherLine();
    l.hotel_id = first.hotel_id;
    l.kind = Document.DocumentKind;
    l.series = Document.Series;
    l.number = Document.Number;
    l.issue_date = IssueDate;
    l.payment = payment;
    l.touroper_id = b.touroper_id;
    l.touroper_name = Document.CustomerName;
    l.booking_number = b.booking_number;
    l.food = first.food;
    l.room_type = Document.RoomTypeNames[i];
    l.room_number = b.room_number;
    l.guest_name = b.lead_name;
    l.arrival = b.arrival;
    l.departure = b.departure;
    l.pax = b.pax + b.inf + b.baby;
    l.sent_date = DayZero();
    SetLineAmounts(l, g, b.FoodCharge);
    RoomsNet += l.rooms_net;
    RoomsVat += l.rooms_vat;
    FoodNet += l.food_net;
    FoodVat += l.food_vat;
    GrandTotal += l.NetTotal + l.VatTotal;

    TVoucherLine& p = PartnerLines[i];
    // Copied only after SetLineAmounts, so both hotels' lines carry the same amounts; the fields
    // below replace what differs.
    p = l;
    p.hotel_id = 2;
    p.kind = 1;
    p.series = PartnerInvoice.Series;
    p.number = PartnerInvoice.Number;
    p.payment = 3;  // the partner hotel's invoice to hotel 1 is on credit
    p.touroper_id = Hotel2TourOperId;
    p.touroper_name = Hotel1Data[2];
    p.display_name = Hotel1Data[1];
    p.food = PartnerInvoice.Bookings[0].food;
  }
  TotalNet = RoomsNet + FoodNet;
  TotalVat = RoomsVat + FoodVat;
  TaxPerNight = first.hotel_id == 2 || IsOverbooking ? OvernightTax2 : OvernightTax1;
  // Counts the stay-tax rooms and not all bookings: 3 nights for 2 rooms at 1.50 make 9.00.
  StayTaxTotal = TaxPerNight * (int64_t(NightsOf(first)) * StayTaxRooms);

  // Both receipts are cleared and only one is filled, so the other stays blank.
  StayTax = TOvernightVoucher();
  PartnerStayTax = TOvernightVoucher();
  TOvernightVoucher& v = IsOverbooking ? PartnerStayTax : StayTax;
  const TVoucher& from = IsOverbooking ? PartnerInvoice : Document;
  const TBooking& lead = from.Bookings[0];
  v.hotel_id = IsOverbooking ? 2 : first.hotel_id;
  v.num_of_rooms = StayTaxRooms;
  v.overnight_series = from.StayTaxSeries;
  v.overnight_number = from.StayTaxNumber;
  v.issue_date = IssueDate;
  // The partner hotel's stay-tax receipt names its invoice "ΤΠY" (a Latin Y), as its issued
  // receipts always have.
  v.voucher_name = IsOverbooking ? QStringLiteral("ΤΠY") : DocumentKindName(Document.DocumentKind);
  v.voucher_series = from.Series;
  v.voucher_number = from.Number;
  v.booking_number = lead.booking_number;
  v.guest_name = lead.lead_name;
  v.arrival = lead.arrival;
  v.departure = lead.departure;
  v.tax_per_night = IsOverbooking ? OvernightTax2 : TaxPerNight;
  ComputeOvernightTotals(v);
}

namespace {
TVoucherDocument DocumentOf(const TTourOper& customer, const std::array<TVoucherLine, MaxVoucherLines>& lines,
                            int count, const TOvernightVoucher& stayTax) {
  TVoucherDocument d;
  d.VoucherTourOper = customer;
  d.VoucherLineCount = count;
  // VoucherLines counts from 1: lines[0] goes to VoucherLines[1], and entry 0 is left as
  // constructed.
  for (int i = 0; i < count; ++i) d.VoucherLines[i + 1] = lines[i];
  d.OvernightVoucher = stayTax;
  return d;
}
}  // namespace

TVoucherDocument TCheckOutDocuments::VoucherDocument() const { return DocumentOf(Customer, Lines, RoomCount, StayTax); }

TVoucherDocument TCheckOutDocuments::PartnerDocument() const {
  return DocumentOf(PartnerCustomer, PartnerLines, RoomCount, PartnerStayTax);
}
