#pragma once
// The new booking window without its widgets: every value the window shows, the handlers of its
// controls as methods, the price lookup, the recalculation and the insert. The window binds its
// controls to this class and shows what it holds; tests drive it directly.
//
// A method named after a handler (FormShow, ResetForm, dblcbTourOperSelect, btInsertClick, ...)
// runs that handler's whole cascade; a set... method is the user changing that control, and runs
// what the control's change runs. Values put in place by a handler itself never start another
// handler unless the cascade names it.
//
// Two marks guard the insert. LookupStale (the bold caption of "Εύρεση τιμών - Κόστος") is set
// by a change of arrival, nights, room type, board (and persons while a board prices them) and
// cleared by a lookup that reaches the recalculation, or by periods typed by hand (a stay in a
// year without rates is priced that way). PricingCurrent is cleared by any change of what prices
// the stay and set by each recalculation that priced it. The insert is refused while the lookup
// is stale or the pricing not current, so a booking is never stored with the prices of another
// entry.

#include "bookings/BookingCalculation.h"
#include "bookings/BookingInsert.h"
#include "bookings/RateLookup.h"
#include "bookings/StayDates.h"
#include "common/Records.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbStoreInDoubt.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// What an opener hands over before the window is shown. Every opener (main menu, bookings list,
// plan, extend stay, guest offer, tour-operator offer) fills only what it has.
struct TNewBookingPresets {
  QDate Arrival;          // invalid: none (the window starts on today)
  int RoomTypeId = 0;     // with Arrival
  QString RoomNumber;     // chosen when it is among the free rooms
  QStringList Names;      // lead name and names 1..4 from the first; at most four used
  bool FromPlan = false;  // hotel 1's operator, receipt, a fresh booking number, no plan button
};

// The plan's double click on an empty day of a room.
TNewBookingPresets PresetsFromPlanDay(const QDate& day, int roomTypeId, const QString& room);
// The plan's "extend stay": the stay's guests, from its last day in the same room.
TNewBookingPresets PresetsExtendStay(const QStringList& names, const QDate& day, int roomTypeId, const QString& room);

// Discount columns of the entry.
enum TDiscountColumn : int { dcNonRefundable = 0, dcEarlyBooking = 1, dcOpaque = 2 };

// Messages of the entry.
inline const QString MsgNoRatesForType = QStringLiteral("Δεν υπάρχουν τιμές για αυτόν το τύπο δωματίων!");
inline const QString MsgNoVoucherType = QStringLiteral("Προσδιορήστε τύπο παραστατικού!");
inline const QString MsgInserted = QStringLiteral("Επιτυχής εισαγωγή!");
inline const QString MsgInsertFoundStored = QStringLiteral(
    "Η προηγούμενη εισαγωγή αυτής της κράτησης είχε αποθηκευτεί (αριθμός κράτησης %1): δεν αποθηκεύτηκε δεύτερη "
    "φορά. Οι αλλαγές που κάνατε μετά αποθηκεύτηκαν σε αυτήν.");
inline const QString MsgReductionOverAdults =
    QStringLiteral("Η έκπτωση ατόμου δεν μπορεί να αφαιρέσει περισσότερα άτομα από τους ενήλικες της κράτησης.");
inline const QString MsgLookupStale =
    QStringLiteral("Οι τιμές δεν αντιστοιχούν στα στοιχεία της κράτησης: πατήστε «Εύρεση τιμών - Κόστος».");
inline const QString MsgNotRecalculated =
    QStringLiteral("Άλλαξαν στοιχεία που επηρεάζουν την τιμή: πατήστε «Επανυπολογισμός» πριν την εισαγωγή.");

class TNewBookingModel {
public:
  explicit TNewBookingModel(DbConnection& db);

  // ---- opening ------------------------------------------------------------------------------
  // The openers' one way in (SetData and SetNames of the window); read when it is shown.
  void SetPresets(const TNewBookingPresets& presets);
  void FormShow();
  void ResetForm();

  // ---- lists ------------------------------------------------------------------------------
  const QList<TTourOper>& tourOpers() const { return tourOpers_; }  // enabled, display order
  struct TRatesSetItem {
    int Id = 0;
    QString Name;
  };
  const QList<TRatesSetItem>& ratesSets() const { return ratesSets_; }
  const QList<TRoomType>& roomTypes() const { return roomTypes_; }  // by rank, short name
  const QStringList& rooms() const { return rooms_; }               // the free rooms found
  const std::array<QString, 2>& hotelNames() const { return hotelNames_; }
  // Re-reads the three lists (the window's queries are opened when it is created).
  void LoadLists();

  // ---- the user's changes -----------------------------------------------------------------
  void dblcbTourOperSelect(int tourOperId);
  void dblcbRatesSetNameSelect(int ratesSetId);
  void setBookingDate(const QDate& d);
  void setBookingNumber(const QString& s) { bookingNumber_ = s; }
  void btNewBookingNumberClick();
  void setLeadName(const QString& s);     // copied into name 1
  void setName(int n, const QString& s);  // n = 1..4
  void setArrival(const QDate& d);
  void setNights(int n);
  void setDeparture(const QDate& d);
  void setAC(bool on) { ac_ = on; }
  void setSafeBox(bool on) { safeBox_ = on; }
  void setGroup(bool on);
  void dblcbRoomTypeSelect(int roomTypeId);
  void btGetFreeRoomsClick();
  void cbxRoomNumberSelect(const QString& room);
  void cbxFoodSelect(int board);
  void setPax(int n);
  void setInf(int n);
  void setBaby(int n) { baby_ = n; }
  // Leaving the adults or children box: with both 0 the adults become 1.
  void leavePersons();
  void setUnallocated(bool on);
  void setUnconfirmed(bool on);
  void setLocked(bool on) { locked_ = on; }
  void setRequest(const QString& s) { request_ = s; }
  void setNote(const QString& s) { note_ = s; }
  void setEmail(const QString& s) { email_ = s; }
  void setPhone(const QString& s) { phone_ = s; }
  void setRequestFlag(int flag, bool on);  // TRoomRequest
  void setPeriodDays(int period, int days);
  void setPeriodRate(int period, const Money& rate);
  void setDiscount(TDiscountColumn column, int period, int value);
  void setDiscSeparate(bool on);
  void setDiscCumulative(bool on);
  void setDiscNumericFirst(bool on);
  void setReduct1(bool on);
  void setReduct2(bool on);
  void setReductBegin(bool on);
  void setReductEnd(bool on);
  void setFoodRate(const Money& rate);
  void setFoodDiscount(TDiscountColumn column, bool on);
  void setCommissionPercent(int percent);
  void setCommissionDetached(bool on);
  void setErrorCorrection(const Money& amount);
  void setErrorNote(const QString& s) { errorNote_ = s; }
  void setOvernightTax(bool on);  // cbOvernightTaxChange
  // The stay-tax box typed by hand; the insert stores what it holds.
  void setOvernightTaxAmount(const Money& tax) { overnightTax_ = tax; }
  void setVoucherType(int kind);  // 0 receipt, 1 invoice
  void cbxHotelNameSelect(int item);
  void setOffersDisabled(bool on);

  // ---- buttons ------------------------------------------------------------------------------
  void btRecallDiscountsClick();
  void btReCalcClick();
  // btNREFClick, btEBDClick, btOPQClick; the lookup fills its columns without a recalculation
  // each, as it recalculates once at its end.
  void btFillDiscountClick(TDiscountColumn column, bool recalculate = true);
  void txtDiscountClearClick(TDiscountColumn column);
  void txtCorrErrorClearClick();
  // True when a booking was written.
  bool btInsertClick();

  // ---- what the window shows ---------------------------------------------------------------
  bool Loading() const { return loading_; }
  bool LookupStale() const { return lookupStale_; }
  bool PricingCurrent() const { return pricingCurrent_; }
  bool ReCalcEnabled() const { return reCalcEnabled_; }
  bool ShowPlanButton() const { return !openedFromPlan_; }
  bool RoomChoiceEnabled() const { return !unallocated_; }
  bool BoardControlsEnabled() const { return board_ > 0; }
  bool TotalsShown() const { return totalsShown_; }  // false: the total boxes are empty
  int GroupSerial() const { return groupSerial_; }
  bool Group() const { return group_; }
  int FirstSeason() const { return firstSeason_; }

  int tourOperId() const { return tourOperId_; }
  const TTourOper& tourOper() const { return tourOper_; }
  int ratesSetId() const { return ratesSetId_; }
  const QDate& bookingDate() const { return bookingDate_; }
  const QString& bookingNumber() const { return bookingNumber_; }
  const QString& leadName() const { return leadName_; }
  const QString& name(int n) const { return names_.at(size_t(n - 1)); }
  const TStayDates& stay() const { return stay_; }
  bool ac() const { return ac_; }
  bool safeBox() const { return safeBox_; }
  int roomTypeId() const { return roomTypeId_; }
  const QString& roomNumber() const { return roomNumber_; }
  int board() const { return board_; }
  int pax() const { return pax_; }
  int inf() const { return inf_; }
  int baby() const { return baby_; }
  bool unallocated() const { return unallocated_; }
  bool unconfirmed() const { return unconfirmed_; }
  bool locked() const { return locked_; }
  const QString& request() const { return request_; }
  const QString& note() const { return note_; }
  const QString& email() const { return email_; }
  const QString& phone() const { return phone_; }
  const TRoomRequests& requestFlags() const { return requests_; }
  int periodDays(int p) const { return periodDays_[p]; }
  const Money& periodRate(int p) const { return periodRates_[p]; }
  int discount(TDiscountColumn c, int p) const { return discounts_[size_t(c)][p]; }
  bool discSeparate() const { return discSeparate_; }
  bool discCumulative() const { return discCumulative_; }
  bool discNumericFirst() const { return discNumericFirst_; }
  bool reduct1() const { return reduct1_; }
  bool reduct2() const { return reduct2_; }
  bool reductBegin() const { return reductBegin_; }
  bool reductEnd() const { return reductEnd_; }
  const Money& foodRate() const { return foodRate_; }
  bool foodDiscount(TDiscountColumn c) const { return foodDiscounts_[size_t(c)]; }
  int commissionPercent() const { return commissionPercent_; }
  bool commissionDetached() const { return commissionDetached_; }
  const Money& errorCorrection() const { return errorCorrection_; }
  const QString& errorNote() const { return errorNote_; }
  bool overnightTaxOn() const { return overnightTaxOn_; }
  const Money& overnightTax() const { return overnightTax_; }
  int voucherType() const { return voucherType_; }  // -1: none chosen
  int hotelItem() const { return hotelItem_; }      // -1: none shown
  int roomHotelId() const { return roomHotelId_; }
  bool offersDisabled() const { return offersDisabled_; }
  // The last recalculation and the last lookup.
  const TBookingCalculation& calculation() const { return calc_; }
  const TRateLookup& lookup() const { return lookup_; }

  // The total boxes as shown ("#,##0.00"): all empty while TotalsShown is false; the board's
  // only when not 0; the commission only for an operator that works on commission.
  struct TTotalsText {
    QString AccomStart, AccomFinal, FoodStart, FoodFinal, BookStart, BookFinal;
    QString Commission, Net, Grand;
  };
  TTotalsText TotalsText() const;
  // The text of a to-do note about this booking (the note icon): lead name - note.
  QString ToDoText() const { return leadName_ + QStringLiteral(" - ") + note_; }

  // The booking the insert writes, from the entry and the last recalculation.
  TBooking MakeBooking() const;
  // The message for the first value of the entry outside its box's limits, or empty.
  QString RangeError() const;

  // An insert of this entry told in doubt, until it is settled: the next insert settles it first,
  // and so does the window's way out (kit/WidgetDoubtWayOut.h).
  TStoreInDoubt& InsertDoubt() { return insertDoubt_; }

  // The arrival and room of the last booking inserted (read by the plan's extend stay).
  QDate LastArrival;
  QString LastRoomNumber;

  // Today for this window (tests fix it).
  QDate Today = ::Today();

private:
  void BlankZeroValues();
  bool SplitStayIntoSeasons();
  void setPersonReduction(int persons, bool on);
  void applyVoucherTypeOfOperator();
  void pricesChanged() { pricingCurrent_ = false; }
  void markLookup() {
    lookupStale_ = true;
    pricesChanged();
  }
  void edDaysChange();
  bool period1HasDays() const { return periodDays_[1] != 0; }
  void recalcWhenPriced() {
    pricesChanged();
    if (period1HasDays()) btReCalcClick();
  }
  const TRoomType* roomType() const;
  // The insert of booking, settling one in doubt first: true when it found the first one stored
  // and brought it to booking (number: the one it was stored with).
  bool StoreOnce(TBooking& booking);
  void Inserted(const TBooking& booking);

  DbConnection& db_;
  QList<TTourOper> tourOpers_;
  QList<TRatesSetItem> ratesSets_;
  QList<TRoomType> roomTypes_;
  QStringList rooms_;
  std::array<QString, 2> hotelNames_;

  TNewBookingPresets presets_;
  bool opening_ = false;    // FormShow is running: the preset room may be chosen
  bool justOpened_ = true;  // no insert yet in this window
  bool openedFromPlan_ = false;
  bool loading_ = false;
  bool lookupStale_ = true;
  bool pricingCurrent_ = false;
  bool reCalcEnabled_ = false;
  bool totalsShown_ = false;
  int lastTourOperId_ = -1;
  int firstSeason_ = -1;
  int groupSerial_ = 0;
  bool group_ = false;

  int tourOperId_ = 0;
  TTourOper tourOper_;
  int ratesSetId_ = 0;
  QDate bookingDate_;
  QString bookingNumber_;
  QString madeNumber_;   // the last number the window made itself (not typed)
  QString groupNumber_;  // the number the group entry's rooms were stored with
  QString leadName_;
  std::array<QString, 4> names_;
  TStayDates stay_;
  bool ac_ = false, safeBox_ = false;
  int roomTypeId_ = 0;
  QString roomNumber_;
  int board_ = 0;
  int pax_ = 2, inf_ = 0, baby_ = 0;
  bool unallocated_ = false, unconfirmed_ = false, locked_ = false;
  QString request_, note_, email_, phone_;
  TRoomRequests requests_{};
  OneBased<int, PricingPeriods> periodDays_{};
  OneBased<Money, PricingPeriods> periodRates_{};
  std::array<OneBased<int, PricingPeriods>, 3> discounts_{};
  bool discSeparate_ = true, discCumulative_ = false, discNumericFirst_ = false;
  bool reduct1_ = false, reduct2_ = false, reductBegin_ = true, reductEnd_ = false;
  Money foodRate_;
  std::array<bool, 3> foodDiscounts_{};
  int commissionPercent_ = 0;
  bool commissionDetached_ = false;
  Money errorCorrection_;
  QString errorNote_;
  bool overnightTaxOn_ = false;
  Money overnightTax_;
  int voucherType_ = 0;
  int hotelItem_ = 0;
  int roomHotelId_ = 1;
  bool offersDisabled_ = false;

  TRateLookup lookup_;
  TBookingCalculation calc_;

  // An insert of this entry told in doubt, kept with what it sent (with the number it was stored
  // under) and made, and the number box as it was then; found stored, the next insert is an edit
  // of that row.
  struct TFirstInsert {
    TInsertedBookings Made;
    TBooking Sent;
    QString NumberShown;
  };
  TStoreInDoubt insertDoubt_;
};
