/*
 * Builds the text lines of the booking sheets and the queries that feed them. ReadSheetBooking
 * fetches one booking with the names of its operator and room type, which BookingSheetLines lays
 * out; ReadSheetGuests and GuestsSheetLines do the same for the guests. ReadGroupBookings collects
 * the bookings under one number for GroupSheetLines, which also adds up persons and charges. The
 * functions that make lines work only on the records handed to them, without the database. Labels
 * are padded to a common width, and a line holding one blank is a spacer.
 */
#include "bookings/BookingSheet.h"

#include "common/BookingRecord.h"
#include "common/GuestRecords.h"
#include "common/Helpers.h"
#include "common/NumberFormat.h"
#include "common/RoomRecord.h"
#include "common/SqlConstants.h"
#include "data/RecordIO.h"
#include "platform/db/DbQuery.h"

namespace {

const QString Dashes = QString(26, u'-');

// The width of 8 right-aligns the amounts under each other: 150 becomes "  150.00", 1150 becomes "
// 1150.00".
QString money(const QString& label, Money m) { return label + FormatAmount(QStringLiteral("%8.2f"), m); }

// A kind other than 0, 1 or 2 leaves the date and the dash with no word after them.
QString paymentText(const QDate& date, int kind) {
  QString text = DateToStr(date) + QStringLiteral(" - ");
  switch (kind) {
    case 0: return text + QStringLiteral("Μετρητά");
    case 1: return text + QStringLiteral("Πιστωτική");
    case 2: return text + QStringLiteral("Έμβασμα");
    default: return text;
  }
}

// Day zero stands for "no date", so the label is printed alone instead of a meaningless day.
QString labelledDate(const QString& label, const QDate& day) { return IsDayZero(day) ? label : label + DateToStr(day); }

}  // namespace

// The guard also protects the index: dayOfWeek() is 0 for an invalid date, which would read before
// the start of DayNames. Qt counts Monday as 1, so DayNames has to begin with Monday.
QString SheetDayDate(const QDate& day) {
  if (!day.isValid() || IsDayZero(day)) return {};
  return DayNames[size_t(day.dayOfWeek() - 1)] + u' ' + day.toString(QStringLiteral("dd/MM/yy"));
}

// Joins the typed request and the words of the ticked flags. The words stand in the order of
// RequestFlags, so a new flag needs its word at the same position. Each word ends in a blank that
// separates it from the next.
QString SheetRequestText(const TBooking& b) {
  static const std::array<QString, RoomRequestCount> words = {
      QStringLiteral("ΙΣΟΓΕΙΟ "),     QStringLiteral("ΟΡΟΦΟΣ "),         QStringLiteral("ΘΕΑ ΠΙΣΙΝΑ "),
      QStringLiteral("ΘΕΑ ΘΑΛΑΣΣΑ "), QStringLiteral("ΔΙΠΛΟ ΚΡΕΒΒΑΤΙ "), QStringLiteral("ΜΟΝΑ ΚΡΕΒΒΑΤΙΑ ")};
  QString flags;
  for (int i = 0; i < RoomRequestCount; ++i)
    if (b.RequestFlags[size_t(i)]) flags += words[size_t(i)];
  // The cut to 160 comes before the trim, so a long request can lose its last flag words or part
  // of one. With neither text nor flags only a blank is left, which trims to empty, and the caller
  // then omits the line.
  return (b.request + u' ' + flags).left(160).trimmed();
}

QStringList BookingSheetLines(const TBooking& stored, const QString& tourOperName, const QString& bookedRoomTypeName,
                              const QString& roomTypeName) {
  // The sheet shows what the booking is charged, booking_total, as its documents bill it and the
  // change window opens it.
  TBooking b = stored;
  // Works on the copy, so the caller's record stays as read. It has to run before the charges and
  // the rounding rest are used further down.
  SettleToBookingTotal(b);
  QStringList l;
  const bool cancelled = b.booking_status == bsCancelled;
  if (cancelled) {
    l << QStringLiteral("***  ΑΚΥΡΩΜΕΝΗ ΚΡΑΤΗΣΗ  ***")
      << labelledDate(QStringLiteral("Ημερομ. ακύρωσης : "), b.cancel_date) << QStringLiteral(" ");
  }
  l << QStringLiteral("Πράκτορας        : ") + tourOperName;
  l << QStringLiteral("Αριθμός Κράτησης : ") + b.booking_number;
  l << QStringLiteral("Ημερα κράτησης   : ") + SheetDayDate(b.booking_date);
  // The booked type is worth a line only when the guests are placed in a room of another type.
  if (bookedRoomTypeName != roomTypeName) l << QStringLiteral("Τύπος Δωμ Κράτησ : ") + bookedRoomTypeName;
  l << QStringLiteral("Τύπος Δωματίου   : ") + roomTypeName;
  // A cancelled booking shows no room, whatever number its record still carries.
  l << QStringLiteral("Δωμάτιο          : ") + (cancelled ? QString() : b.room_number);
  if (b.booking_locked) l << QStringLiteral("Κλειδωμένο       : Ναί");
  if (!b.food.isEmpty()) l << QStringLiteral("Διατροφή         : ") + b.food;
  l << QStringLiteral("Άφιξη            : ") + SheetDayDate(b.arrival);
  // The room line above names the first room; these lines add the day of the move and the second
  // room.
  if (HasRoomMove(b)) {
    l << QStringLiteral(" ") << QStringLiteral("Ημερ. μετακόμισης: ") + SheetDayDate(b.break_date)
      << QStringLiteral("Νέο δωμάτιο      : ") + b.break_room_number << QStringLiteral(" ");
  }
  l << QStringLiteral("Αναχώρηση        : ") + SheetDayDate(b.departure);
  // The sum of the three charge periods, the same counts that multiply the rates below, and not
  // the span between the two dates.
  const int stayDays = b.days_1 + b.days_2 + b.days_3;
  l << QStringLiteral("Ημέρες           : ") + QString::number(stayDays);
  l << QStringLiteral("Άτομα            : ") + QString::number(b.pax);
  if (b.inf != 0) l << QStringLiteral("Παιδιά           : ") + QString::number(b.inf);
  if (b.baby != 0) l << QStringLiteral("Μωρά             : ") + QString::number(b.baby);
  l << QStringLiteral("Όνομα τιμολογίου : ") + b.lead_name;
  QString voucher = QStringLiteral("Παραστατικό      : ");
  // Any other value, such as -1 for none chosen, leaves the label without a word.
  if (b.voucher_type == 0) voucher += QStringLiteral("Απόδειξη");
  else if (b.voucher_type == 1) voucher += QStringLiteral("Τιμολόγιο");
  l << voucher << QStringLiteral(" ");
  l << QStringLiteral("Όνομα-1          : ") + b.name_1;
  if (!b.name_2.isEmpty()) l << QStringLiteral("Όνομα-2          : ") + b.name_2;
  if (!b.name_3.isEmpty()) l << QStringLiteral("Όνομα-3          : ") + b.name_3;
  if (!b.name_4.isEmpty()) l << QStringLiteral("Όνομα-4          : ") + b.name_4;
  const QString request = SheetRequestText(b);
  if (!b.email.isEmpty()) l << QStringLiteral("e-mail           : ") + b.email;
  if (!b.phone.isEmpty()) l << QStringLiteral("Τηλέφωνο         : ") + b.phone;
  if (!request.isEmpty()) l << QStringLiteral("Αιτήματα         : ") + request;
  if (!b.note.isEmpty()) l << QStringLiteral("Σημείωση         : ") + b.note;
  if (b.ac) l << QStringLiteral("A/C              : Ναι");
  if (b.safe_box) l << QStringLiteral("Safe Box         : Ναι");
  l << QStringLiteral(" ");

  // Reductions are held as negative amounts, so they are summed here and later added to the start
  // cost, never subtracted.
  const Money roomDiscounts = b.pax_reduct + b.non_refundable + b.early_booking + b.opaque + b.discount_1_ammount +
                              b.discount_2_ammount + b.discount_3_ammount;
  const Money boardDiscounts = b.food_non_refundable + b.food_early_booking + b.food_opaque + b.food_disc_1_ammount +
                               b.food_disc_2_ammount + b.food_disc_3_ammount;
  const QString stay = QStringLiteral("Διαμονή          :");
  const QString board = QStringLiteral("Διατροφή         :");
  const QString total = QStringLiteral("Σύνολο           :");
  if (!b.rate_1.isZero()) {
    // The heading speaks of an initial cost only when room discounts follow it.
    l << (roomDiscounts.isZero() ? QStringLiteral("Κόστος κράτησης") : QStringLiteral("Αρχικό κόστος")) << Dashes;
    // Each period has its own rate: 3 nights at 50 and 2 at 60 give 150 + 120 = 270. An unused
    // period has 0 days and adds nothing.
    const Money stayCost = b.rate_1 * b.days_1 + b.rate_2 * b.days_2 + b.rate_3 * b.days_3;
    l << money(stay, stayCost);
    if (!b.food.isEmpty()) {
      // The board is charged for its own days (a stay may take board on fewer nights).
      const Money boardCost = b.food_rate * b.food_days;
      // With board at 10 for 4 days the board line is 40 and the total 270 + 40 = 310.
      l << money(board, boardCost) << money(total, stayCost + boardCost);
    }
  }
  if (!roomDiscounts.isZero()) {
    l << QStringLiteral(" ") << QStringLiteral("Εκπτώσεις") << Dashes << money(stay, roomDiscounts);
    if (!boardDiscounts.isZero()) l << money(board, boardDiscounts) << money(total, roomDiscounts + boardDiscounts);
  }
  // Taken from the settled charges and not from the start cost plus discounts, since the
  // correction and the rounding rest are part of what is charged. The net amount and the balance
  // below both start from it.
  const Money finalCharge = b.RoomsCharge + b.FoodCharge;
  // A stay with board ends at the money the booking charges whatever the sign of the board's
  // charge: a board that an offer took more from than it cost charges less than nothing.
  const bool food = !b.FoodCharge.isZero() || !(b.food_rate * b.food_days).isZero();
  // The final cost shows whatever moves the charge off the start cost: discounts, the user's
  // correction, the rounding rest.
  if (!roomDiscounts.isZero() || !boardDiscounts.isZero() || !b.error_correction.isZero() || !b.RoundingRest.isZero()) {
    l << QStringLiteral(" ") << QStringLiteral("Τελικό κόστος") << Dashes << money(stay, b.RoomsCharge);
    if (food) l << money(board, b.FoodCharge);
  }
  if (food) l << money(total, finalCharge);
  // The net is what remains of the final charge: 310 with a commission of 31 leaves 279. Without a
  // commission both lines are left out.
  if (b.commission > Money()) {
    l << QStringLiteral(" ") << money(QStringLiteral("Προμήθεια        :"), b.commission)
      << money(QStringLiteral("Καθαρό           :"), finalCharge - b.commission);
  }
  l << QStringLiteral(" ");
  // The + binds tighter than <<, so the amount and its payment text form one line of the list. The
  // two payoffs below work the same way.
  if (b.deposit > Money())
    l << money(QStringLiteral("Προκαταβολή      :"), b.deposit) + QStringLiteral("  ") +
             paymentText(b.deposit_date, b.deposit_type);
  if (b.payoff_1 > Money())
    l << money(QStringLiteral("Εξόφληση #1      :"), b.payoff_1) + QStringLiteral("  ") +
             paymentText(b.payoff_1_date, b.payoff_1_type);
  if (b.payoff_2 > Money())
    l << money(QStringLiteral("Εξόφληση #2      :"), b.payoff_2) + QStringLiteral("  ") +
             paymentText(b.payoff_2_date, b.payoff_2_type);
  const Money paid = b.deposit + b.payoff_1 + b.payoff_2;
  // The test is on the money paid, not on the balance: a booking of 310 with 100 and 50 paid shows
  // 160, a fully paid one still shows 0.00, and one without payments shows no balance line.
  if (paid > Money()) l << money(QStringLiteral("Υπόλοιπο         :"), finalCharge - paid) << QStringLiteral(" ");
  return l;
}

// The first guest is printed even without a name, so the sheet always has one block of labels.
// Later guests need a name to appear.
QStringList GuestsSheetLines(const TSheetGuests& guests) {
  QStringList l;
  for (size_t i = 0; i < guests.size(); ++i) {
    const TSheetGuest& g = guests[i];
    // Skips the slot and goes on, because a gap may be followed by a named guest: names in slots 1
    // and 3 give two blocks.
    if (i > 0 && g.name.isEmpty()) continue;
    if (i > 0) l << QStringLiteral(" ");
    l << QStringLiteral("Όνομα            : ") + g.name
      << labelledDate(QStringLiteral("Γέννηση          : "), g.birthday)
      << QStringLiteral("Διαβατήριο       : ") + g.passport << QStringLiteral("Εθνικότητα       : ") + g.nationality;
  }
  return l;
}

// Looks only at the status and reads nothing. ReadSheetGuests makes its own choice by status, so a
// change to the statuses concerns both.
bool SheetHasPassports(const TBooking& b) { return StatusGuestsArrived(b.booking_status); }

// Where the guests are found depends on the status: a checked-in stay has them in the row of its
// room, a checked-out one in old_guests under old_guests_id. For any other status, or when the row
// is not there, the result keeps its empty entries and no error is raised.
TSheetGuests ReadSheetGuests(DbConnection& db, const TBooking& b) {
  TSheetGuests guests;
  if (b.booking_status == bsCheckedIn) {
    DbQuery q(db, QStringLiteral("SELECT * FROM rooms LEFT JOIN bookings ON bookings.booking_id = "
                                 "rooms.booking_id WHERE rooms.room_number = :get_room_number"));
    // Bound as text because room numbers may hold letters; compared as a number, '12A' could match
    // room 12.
    q.setText(QStringLiteral("get_room_number"), b.room_number);
    q.open();
    if (q.isEmpty()) return guests;
    TRoom room;
    // ReadRoom takes a second query of its own, separate from q, which stands on the room's row.
    DbQuery qryBookings(db);
    ReadRoom(q, room, qryBookings);
    // The four field tables of TRoom run in parallel: index i has to mean the same guest in each,
    // and each needs an entry for every slot of guests.
    for (size_t i = 0; i < guests.size(); ++i)
      guests[i] = {room.*TRoom::NameFields[i], room.*TRoom::BirthdayFields[i], room.*TRoom::PassportFields[i],
                   room.*TRoom::NationalityFields[i]};
  } else if (b.booking_status == bsCheckedOut) {
    DbQuery q(db, QStringLiteral("SELECT * FROM old_guests WHERE old_guest_id = :old_guest_id"));
    q.setInt(QStringLiteral("old_guest_id"), b.old_guests_id);
    q.open();
    if (q.isEmpty()) return guests;
    TOldGuest o;
    ReadOldGuest(q, o);
    guests = {TSheetGuest{o.name_1, o.birthday_1, o.passport_1, o.nationality_1},
              TSheetGuest{o.name_2, o.birthday_2, o.passport_2, o.nationality_2},
              TSheetGuest{o.name_3, o.birthday_3, o.passport_3, o.nationality_3},
              TSheetGuest{o.name_4, o.birthday_4, o.passport_4, o.nationality_4},
              TSheetGuest{o.name_5, o.birthday_5, o.passport_5, o.nationality_5}};
  }
  return guests;
}

// Reads what BookingSheetLines needs in one query. The left joins keep a booking that has no room
// or no matching operator; its names then come back without a value instead of the booking going
// missing.
TSheetBooking ReadSheetBooking(DbConnection& db, int bookingId) {
  TSheetBooking r;
  DbQuery q(db, QStringLiteral("SELECT bookings.*, room_types.room_type_name AS sheet_room_type_name, "
                               "touroper.display_name AS sheet_display_name FROM bookings "
                               "LEFT JOIN rooms ON rooms.room_number = bookings.room_number "
                               "LEFT JOIN room_types ON room_types.room_type_id = rooms.room_type_id "
                               "LEFT JOIN touroper ON touroper.touroper_id = bookings.touroper_id "
                               "WHERE bookings.booking_id = :booking_id"));
  q.setInt(QStringLiteral("booking_id"), bookingId);
  q.open();
  // An unknown id returns before found is set, so the caller has to look at found before using the
  // booking.
  if (q.isEmpty()) return r;
  r.found = true;
  ReadBooking(q, r.booking);
  r.tourOperName = q.asText(QStringLiteral("sheet_display_name"));
  r.roomTypeName = q.asText(QStringLiteral("sheet_room_type_name"));
  return r;
}

namespace {
// The columns and joins of the group sheet's and the day's arrivals' lists.
const QString SheetListSelect =
    QStringLiteral("SELECT bookings.*, ") + SqlBookingStayNights +
    QStringLiteral(
        " AS days, "
        "room_types.short_name, room_types.room_type_name, touroper.display_name FROM bookings "
        "LEFT JOIN rooms ON rooms.room_number = bookings.room_number "
        "LEFT JOIN room_types ON room_types.room_type_id = rooms.room_type_id "
        "LEFT JOIN touroper ON touroper.touroper_id = bookings.touroper_id ");
}  // namespace

// Built from SheetListSelect, which must stay above it: objects at namespace scope in one file are
// initialised from top to bottom, and the other order would join an empty text. Cancelled bookings
// are left out, so they count in neither the rooms nor the totals of the group.
const QString GroupBookingsSql = SheetListSelect +
                                 QStringLiteral("WHERE bookings.booking_status <> " SQL_BS_CANCELLED
                                                " AND bookings.booking_number = :booking_number "
                                                "ORDER BY days, ") +
                                 SqlRoomOrderBookings;

// Returns the bookings in the order of the query, shorter stays first and then by room. A number
// without bookings gives an empty list.
QList<TBooking> ReadGroupBookings(DbConnection& db, const QString& bookingNumber) {
  QList<TBooking> rows;
  DbQuery q(db, GroupBookingsSql);
  q.setText(QStringLiteral("booking_number"), bookingNumber);
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    // A new record for each row, so no value of the previous booking can remain in it.
    TBooking b;
    ReadBooking(q, b);
    rows << b;
  }
  return rows;
}

// Prints a head, one block per booking and the totals. An empty list gives no head, only the
// closing lines with zeros.
QStringList GroupSheetLines(const QString& tourOperName, const QList<TBooking>& rows) {
  const QString dashes(35, u'-');
  QStringList l;
  int persons = 0;
  Money charge;
  for (int i = 0; i < rows.size(); ++i) {
    const TBooking& b = rows[i];
    // The head comes from the first row alone; board, e-mail and phone of the later bookings are
    // not shown.
    if (i == 0) {
      l << QStringLiteral("Πράκτορας        : ") + tourOperName
        << QStringLiteral("Αριθμός Κράτησης : ") + b.booking_number
        << QStringLiteral("Ημερομ κράτησης  : ") + SheetDayDate(b.booking_date);
      if (!b.food.isEmpty()) l << QStringLiteral("Διατροφή         : ") + b.food;
      l << QStringLiteral("e-mail           : ") + b.email << QStringLiteral("Τηλέφωνο         : ") + b.phone;
    }
    QString room = PresentRoom(b);
    // Room 12 without a charge reads "12 - ΧΩΡΙΣ ΧΡΕΩΣΗ"; the cut to 80 is applied after the words
    // are added.
    if (b.booking_total.isZero()) room = (room + QStringLiteral(" - ΧΩΡΙΣ ΧΡΕΩΣΗ")).left(80);
    l << dashes << QStringLiteral("Άφιξη            : ") + SheetDayDate(b.arrival)
      << QStringLiteral("Αναχώρηση        : ") + SheetDayDate(b.departure)
      << QStringLiteral("Ημέρες           : ") + QString::number(b.arrival.daysTo(b.departure))
      << QStringLiteral("Δωμάτιο          : ") + room;
    if (HasRoomMove(b))
      l << QStringLiteral(" ") << QStringLiteral("Ημερ. μετακόμισης: ") + SheetDayDate(b.break_date)
        << QStringLiteral("Νέο δωμάτιο      : ") + b.break_room_number << QStringLiteral(" ");
    // A room without a charge keeps its dates and room lines, but its guests, notes and cost are
    // left out.
    if (b.booking_total > Money()) {
      l << QStringLiteral("Άτομα            : ") + QString::number(b.pax + b.inf)
        << QStringLiteral("Όνομα 1          : ") + b.name_1;
      if (!b.name_2.isEmpty()) l << QStringLiteral("Όνομα 2          : ") + b.name_2;
      if (!b.name_3.isEmpty()) l << QStringLiteral("Όνομα 3          : ") + b.name_3;
      if (!b.name_4.isEmpty()) l << QStringLiteral("Όνομα 4          : ") + b.name_4;
      if (!b.request.isEmpty()) l << QStringLiteral("Αιτήματα         : ") + b.request;
      if (!b.note.isEmpty()) l << QStringLiteral("Σημείωση         : ") + b.note;
      l << QStringLiteral("Κόστος           : ") + FormatAmount(QStringLiteral("%-8.2f"), b.booking_total);
    }
    // Stands outside the condition above, so the people in rooms without a charge are counted too.
    persons += b.pax + b.inf + b.baby;
    // Uses booking_total as stored, so the group's sum needs no settling of the single charges.
    charge = charge + b.booking_total;
  }
  l << dashes << QStringLiteral("Δωμάτια          : ") + QString::number(rows.size())
    << QStringLiteral("Άτομα            : ") + QString::number(persons)
    << QStringLiteral("Σύνολο κράτησης  : ") + FormatAmount(QStringLiteral("%-8.2f"), charge);
  return l;
}

// Sorting by booking number first keeps the rooms of one group together in the day's list; within
// a group shorter stays come first. It depends on SheetListSelect being initialised earlier, as
// GroupBookingsSql does.
const QString DayArrivalsSql = SheetListSelect +
                               QStringLiteral("WHERE bookings.booking_status <> " SQL_BS_CANCELLED
                                              " AND bookings.arrival = :arrival "
                                              "ORDER BY bookings.booking_number, days, ") +
                               SqlRoomOrderBookings;

// The star marks a stay that changes rooms: room 12 with a move reads "*12". It takes the single
// values, so a caller holding only these columns needs no TBooking.
QString ArrivalRoomText(const QString& roomNumber, const QDate& breakDate, const QString& breakRoomNumber) {
  return HasRoomMove(breakDate, breakRoomNumber) ? u'*' + roomNumber : roomNumber;
}
