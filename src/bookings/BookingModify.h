#pragma once
// The change of one stored booking: what the change window shows, its recalculation from the
// typed amounts (no pricing engine: reductions and offers are typed as amounts), the room checks
// when a stay grows, and the save in one transaction.
//
// The window holds a TBookingModifyModel and shows its Fields; every handler of the window is a
// method here, so tests drive the whole cascade without widgets.

#include "common/BookingRecord.h"
#include "platform/core/Money.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

// Messages of the change window.
inline const QString MsgChargeDaysDiffer = QStringLiteral("Οι μέρες χρέωσης διαφέρουν!");
inline const QString MsgBoardDaysExceed = QStringLiteral("Οι μέρες διατροφής είναι περισσότερες απο της διαμονής!");
inline const QString MsgBoardKindMissing = QStringLiteral("Προσδιορήστε το είδος της διατροφης!");
inline const QString MsgNoRoomBeforeArrival = QStringLiteral("Δέν υπάρχει αρκετός χώρος πρίν την άφιξη!");
inline const QString MsgNoRoomAfterDeparture = QStringLiteral("Δέν υπάρχει αρκετός χώρος μετά την αναχώρηση!");
inline const QString MsgCheckVoucherKind = QStringLiteral("Αλλάξτε και τον τύπο του παραστατικού αν χρειάζεται!");
inline const QString MsgModifySaveFailed = QStringLiteral("Η αλλαγή της κράτησης ΔΕΝ αποθηκεύτηκε!");

// What the opener hands over besides the booking.
struct TModifyInputs {
  TBooking Booking;
  QString RoomTypeName;
  int RoomTypeId = 0;
  int FoodSetPrices = 0;  // the operator's board price set 1..4
  int Commission = 0;     // the operator's commission in percent; 0 = none
  bool OnlineTourOper = false;
};

// The values of the window's fields. Amounts are exact money; a reduction is negative.
struct TModifyFields {
  int HotelItem = 0;  // hotel_id - 1
  int TourOperId = 0;
  QString BookingNumber;
  QDate BookingDate = DayZero();
  int BoardItem = 0;  // index into the board codes; 0 = none
  QDate Arrival = DayZero();
  QDate Departure = DayZero();
  int Days = 0;  // edDays
  QString Room;
  int Pax = 0, Inf = 0, Baby = 0;
  QString LeadName;
  std::array<QString, 4> Names;
  QString Request, Note, Email, Phone;
  bool AC = false, SafeBox = false;
  TRoomRequests Requests{};
  std::array<int, 3> PeriodDays{};
  std::array<Money, 3> PeriodRates{};
  Money PaxReduct, NonRefund, EarlyBook, Opaque;
  std::array<QString, 3> OfferNames;
  std::array<Money, 3> AccomOffers, FoodOffers;
  int FoodDays = 0;
  Money FoodRate;
  Money FoodNonRefund, FoodEarlyBook, FoodOpaque;
  Money ErrorCorrection;  // the user's own
  // What the booking charges beyond its parts and the correction (TBooking::RoundingRest): shown,
  // not typed, and kept, so that neither a save nor a change of the correction moves it.
  Money RoundingRest;
  QString ErrorNote;
  bool OvernightTaxCharged = false;
  Money OvernightTax;
  int VoucherType = 0;  // 0 receipt, 1 invoice, -1 none chosen
  bool DetachCommission = false;
  // The discount calculator (not stored).
  Money CalcAmount, CalcPercent;

  int PeriodNights() const { return PeriodDays[0] + PeriodDays[1] + PeriodDays[2]; }
  bool operator==(const TModifyFields&) const = default;
};

// The results the window shows.
struct TModifyTotals {
  // AccomFinal holds the rounding rest; Discounts does not.
  Money AccomStart, AccomFinal, FoodStart, FoodFinal;
  bool FoodShown = false;  // board results are shown only when the board final is not 0
  Money StartPrice, Discounts;
  Money BookingTotal, CommissionAmount, CommissionToPay, NetAmount, GrandTotal;
  bool operator==(const TModifyTotals&) const = default;
};

// The recalculation. f.OvernightTax is set from the period nights and the hotel when the tax is
// charged, else 0. commission is the operator's percent; with 0 the commission, its part to pay
// and the net amount keep the values of previous. warnings receives the messages to show
// (none of them stops the calculation); nights is the stay's nights of the date pickers.
TModifyTotals RecalcModify(TModifyFields& f, int nights, int commission, const TModifyTotals& previous,
                           QStringList* warnings = nullptr);

// The discount calculator: -(amount - discount) and -discount, discount = amount x percent / 100
// cut towards zero at the ten-thousandth.
std::pair<Money, Money> DiscountCalculator(Money amount, Money percent);

// The fields of a booking as the window is filled with them.
TModifyFields FieldsOfBooking(const TModifyInputs& in);

// The booking to store: the booking as read with the fields and totals copied in; every other
// field (status, room, room move, payments, document fields, offer day counts) as read.
TBooking BookingOfFields(const TBooking& asRead, const TModifyFields& f, const TModifyTotals& t, bool initialAC);

// The room a booking holds on the nights from..to when its stay is extended: the room after the
// move for nights from the move on, the first room before it.
QString RoomHeldFrom(const TBooking& b, const QDate& day);

// True when the booking's stay can grow from its stored dates to arrival..departure: the room it
// holds on each added night is free of every other booking (room moves honoured). A booking
// without a room needs no check.
struct TStayCheck {
  bool BeforeOk = true;
  bool AfterOk = true;
};
TStayCheck CheckStayExtension(DbConnection& db, const TBooking& stored, const QDate& arrival, const QDate& departure);

// Stores the change in one transaction: the changed columns of the booking, and for a checked-in
// stay brought forward the cleaning rows of the room the guests are in, from the new departure
// on. Throws on any error with everything rolled back (a booking gone meanwhile is an error).
// Refused before anything is written: a changed value outside its box's limits (nights 1..999,
// persons, amounts). The nights a stay gains are claimed in its room (ClaimRooms) inside the
// transaction: a room another workstation gave away since the dates were changed refuses the save.
void SaveModifiedBooking(DbConnection& db, const TBooking& asRead, const TBooking& edited);

class TBookingModifyModel {
public:
  void SetData(const TModifyInputs& in) { In = in; }
  // Fills the fields from the booking and recalculates.
  void FormShow();

  // Handlers, each with its whole cascade; messages go to the dialogs.
  void dtpArrivalChange(DbConnection& db, const QDate& arrival);
  void dtpBookingDateChange(DbConnection& db, const QDate& date);
  void dtpDepartureChange(DbConnection& db, const QDate& departure);
  void edDaysChange(DbConnection& db, int days);
  void cbxFoodChange(int item);
  void cbOvernightTaxChange(bool checked);
  void cbxHotelNameSelect(int item);
  void btCalcClick();
  // Leaving an amount box: a positive amount becomes its negative.
  static Money ReductionExit(Money typed) { return typed > Money() ? -typed : typed; }
  // Leaving the persons: with no adult and no child, one adult.
  bool edPaxExit();
  // Exclusive pairs of the requests: checking one unchecks its twin.
  void SetRequest(int flag, bool checked);

  // The booking as "Αλλαγή" stores it (after a recalculation, with its warnings).
  TBooking Edited();
  // Recalculates, stores (one transaction) and keeps the stored booking as the new starting
  // point. Throws when the save failed: nothing changed, the fields stay as typed.
  void btChangeClick(DbConnection& db);

  TModifyInputs In;
  TModifyFields Fields;
  TModifyTotals Totals;
  int Nights = 0;
  bool InitialAC = false;
  bool ArrivalEnabled = true;
  bool DepartureEnabled = true;

private:
  void RoomCheck(DbConnection& db);
  void Recalc();
};
