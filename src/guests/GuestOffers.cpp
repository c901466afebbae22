/*
 * Turns a costing into the rows of a guest offer, stores and deletes offers, renders them as text
 * and turns an accepted one into an unallocated booking. The renderers and the booking builder
 * first copy the offer through WithTotals, so they show freshly computed totals and leave the
 * caller's offer untouched. Conversion looks up the offer's room type, builds the booking in
 * memory and inserts it under a number chosen at insert time. When a TStoreInDoubt is given, it
 * carries the offer and booking ids from a failed attempt to the next one, so a repeated
 * conversion can find the booking already made.
 */
#include "guests/GuestOffers.h"

#include "bookings/OpenBookingInsert.h"
#include "common/Helpers.h"
#include "common/NumberFormat.h"
#include "common/ParamsHotel.h"
#include "common/SqlConstants.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "platform/db/DbError.h"
#include "platform/print/PrintFrame.h"

// The sums are written out again in total_price because SQL does not let one column of a select
// list use the alias of another. The guest_offer_id in the order keeps offers with the same
// arrival in a stable sequence.
const QString GuestOffersListSql =
    QStringLiteral(
        "SELECT guests_offers.*, "
        "( period_1_days * period_1_rate ) + ( period_2_days * period_2_rate ) + "
        "( period_3_days * period_3_rate ) AS accom_price, "
        "( food_days * food_rate ) AS food_price, "
        "( period_1_days * period_1_rate ) + ( period_2_days * period_2_rate ) + "
        "( period_3_days * period_3_rate ) + ( food_days * food_rate ) AS total_price, ") +
    SqlStayNightsOfDates +
    QStringLiteral(
        " AS days, "
        "room_types.room_type_name AS room_type_name, room_types.short_name AS short_name, "
        "room_types.rank AS room_type_rank "
        "FROM guests_offers "
        "INNER JOIN room_types ON guests_offers.room_type_id = room_types.room_type_id "
        "ORDER BY arrival, guest_offer_id;");

// Walks the nights once and opens a new period whenever the charge differs from that of the
// current period. Charges of 50, 50, 60 give Days {2, 1, 0} and Rates {50, 60, 0}. Only
// neighbouring nights are joined: 50, 60, 50 takes all three periods although two of them have the
// same price.
TGuestOfferPeriods GuestOfferPeriodsOf(const TGuestOfferCosting& costing, int board) {
  TGuestOfferPeriods p;
  // Bounded by both numbers, so a stay longer than the list of charges never reads past its end.
  const int nights = std::min<int>(costing.StayDays, int(costing.RoomDayCharges.size()));
  // No period is open yet. The test for a negative period must come first in the condition below,
  // both to avoid indexing with -1 and to let a first night charged 0 open a period of its own.
  int period = -1;
  for (int n = 0; n < nights; ++n) {
    const Money charge = costing.RoomDayCharges[size_t(n)];
    if (period < 0 || charge != p.Rates[size_t(period)]) {
      // The index is raised before it is used, so the fourth run is caught before anything is
      // written past the arrays. 50, 60, 50, 60 ends here.
      if (++period == GuestOfferPeriods) {
        // A fresh result is returned instead of p, which already holds three filled periods that
        // must not reach the editor.
        TGuestOfferPeriods tooMany;
        tooMany.TooMany = true;
        return tooMany;
      }
      p.Rates[size_t(period)] = charge;
    }
    ++p.Days[size_t(period)];
  }
  // The test on StayDays also guards the division below against zero.
  if (board > 0 && costing.StayDays > 0) {
    p.FoodDays = costing.StayDays;
    // The average day price, to the cent, half away from zero.
    const int64_t units = costing.FoodFinalTotal.units();
    // Works on the absolute value because integer division cuts toward zero; the sign is put back
    // on the next line. A cent is 100 units, so the first division gives whole half cents, and
    // adding 1 before halving rounds them. A total of 100.00 over 3 days is 1000000 units: 2000000
    // / 300 = 6666, then 6667 / 2 = 3333, a rate of 33.33. A total of 0.05 over 2 days gives 5
    // half cents and rounds up to 0.03.
    const int64_t cents = (std::abs(units) * 2 / (100 * int64_t(costing.StayDays)) + 1) / 2;
    p.FoodRate = Money::fromUnits((units < 0 ? -cents : cents) * 100);
  }
  return p;
}

// Days {2, 1, 0} at {50, 60, 0} with 3 board days at 10 give 160, 30 and 190. Unused periods are
// zero and add nothing, so they need no test.
TGuestOfferAmounts GuestOfferAmounts(const std::array<int, GuestOfferPeriods>& days,
                                     const std::array<Money, GuestOfferPeriods>& rates, int foodDays,
                                     const Money& foodRate) {
  TGuestOfferAmounts a;
  for (size_t k = 0; k < days.size(); ++k) a.Accommodation += rates[k] * days[k];
  a.Board = foodRate * foodDays;
  a.Total = a.Accommodation + a.Board;
  return a;
}

void SaveGuestOffer(DbConnection& db, TGuestOffer& offer) {
  DbQuery q(db);
  StoreStatements(q, GuestOfferTable());
  // Decided before the write, since the key is changed afterwards; the same flag picks the insert
  // statement (0) or the update statement (1).
  const bool insert = offer.guest_offer_id == 0;
  WriteGuestOffer(q, insert ? 0 : 1, offer);
  // Storing the new key makes a second save of the same object an update instead of another row.
  if (insert) offer.guest_offer_id = int(q.lastInsertId());
}

void DeleteGuestOffer(DbConnection& db, int guestOfferId) {
  DbQuery q(db, QStringLiteral("DELETE FROM guests_offers WHERE guest_offer_id = :guest_offer_id;"));
  q.setInt(QStringLiteral("guest_offer_id"), guestOfferId);
  q.execute();
}

namespace {
QString Amount(const Money& m) { return FormatAmount(QStringLiteral("%10.2f"), m); }
// Shows the product before its factors: 3 days at 50 print the amount 150, then "=", the 3 and "x"
// with the 50. Amount and days have fixed widths so that the lines stand under each other.
QString PeriodLine(const QString& label, int days, const Money& rate) {
  return label + Amount(rate * days) + QStringLiteral(" = ") + QStringLiteral("%1").arg(days, 3) +
         QStringLiteral(" x ") + FormatAmount(QStringLiteral("%4.2f"), rate);
}
// Takes the offer by value: the totals are computed on the copy, which lets callers pass a const
// offer.
TGuestOffer WithTotals(TGuestOffer o) {
  ComputeGuestOfferTotals(o);
  return o;
}
}  // namespace

QStringList GuestOfferTextLines(const TGuestOffer& offer, const QString& roomTypeName) {
  const TGuestOffer o = WithTotals(offer);
  const QString blank = QStringLiteral(" ");
  const QString yes = QStringLiteral("NAI"), no = QStringLiteral("OXI");  // Latin capitals
  QStringList l;
  l << QStringLiteral("Όνομα πελάτη     : ") + o.guest_name << blank << blank;
  l << QStringLiteral("Ημερ. προσφoράς  : ") + DateToStr(o.offer_date) << blank;
  l << QStringLiteral("Άφιξη            : ") + DateToStr(o.arrival)
    << QStringLiteral("Αναχώρηση        : ") + DateToStr(o.departure)
    << QStringLiteral("Ημέρες           : ") + QString::number(o.Days) << blank;
  l << QStringLiteral("Τύπος δωματίου   : ") + roomTypeName;
  if (!o.room_number.isEmpty()) l << QStringLiteral("Αριθμός δωματίου : ") + o.room_number;
  l << QStringLiteral("Τύπος διατροφή   : ") + o.food << blank;
  l << QStringLiteral("Κλιματισμός      : ") + (o.incl_ac ? yes : no)
    << QStringLiteral("Χρηματοκιβώτιο   : ") + (o.incl_safe ? yes : no) << blank;
  l << QStringLiteral("Αναλυτικό κόστος προσφοράς") << QString(42, u'-');
  // Printed even when it is empty, unlike periods 2 and 3, so the cost section has at least one
  // period line.
  l << PeriodLine(QStringLiteral("Περίοδος 1       :"), o.period_1_days, o.period_1_rate);
  // A period of nights charged 0 is still a period of the stay.
  if (o.period_2_days || !o.period_2_rate.isZero())
    l << PeriodLine(QStringLiteral("Περίοδος 2       :"), o.period_2_days, o.period_2_rate);
  if (o.period_3_days || !o.period_3_rate.isZero())
    l << PeriodLine(QStringLiteral("Περίοδος 3       :"), o.period_3_days, o.period_3_rate);
  l << QStringLiteral("Σύνολο διαμονής  :") + Amount(o.RoomsTotal);
  // Depends on the board's text, not on its amount, so a board that costs nothing still gets its
  // line here. The printout goes by the amount instead.
  if (!o.food.isEmpty()) l << blank << PeriodLine(QStringLiteral("Σύνολο διατροφής :"), o.food_days, o.food_rate);
  l << blank << blank << QStringLiteral("Σύνολο κράτησης  :") + Amount(o.Total) << blank << blank;
  l << QStringLiteral("e-mail           : ") + o.email << QStringLiteral("Τηλέφωνο         : ") + o.phone
    << QStringLiteral("Σημείωση         : ") + o.note;
  return l;
}

QStringList GuestOfferPrintLines(const TGuestOffer& offer, const QString& roomTypeName, bool english) {
  const TGuestOffer o = WithTotals(offer);
  const auto amount = [](const Money& m) { return FormatFloat(QStringLiteral("#,##0.00"), m); };
  // Picks the label by language; the literals are UTF-8 bytes, so the Greek ones need fromUtf8 to
  // become readable text.
  const auto t = [english](const char* en, const char* el) { return QString::fromUtf8(english ? en : el); };
  const QString b;
  QStringList l;
  l << b << QStringLiteral("  ") + Hotel1Data[1] << b << QStringLiteral("  ") + Hotel1Data[6] << b << b;
  l << t("  Booking offer to mr/mrs : ", "  Προσφορά στον/στην κυρ. : ") + o.guest_name << b << b;
  l << t("  Offer date     : ", "  Ημερ. προσφοράς: ") + DateToStr(o.offer_date) << b;
  l << t("  Arrival        : ", "  Άφιξη          : ") + DateToStr(o.arrival)
    << t("  Departure      : ", "  Αναχώρηση      : ") + DateToStr(o.departure)
    << t("  Days           : ", "  Ημέρες         : ") + QString::number(o.Days) << b;
  l << t("  Room type      : ", "  Τύπος δωματίου : ") + roomTypeName
    << t("  Board type     : ", "  Διατροφή       : ") + o.food << b;
  l << (o.incl_ac ? t("  A/C            : YES", "  Κλιματισμός    : ΝΑΙ")
                  : t("  A/C            : NO", "  Κλιματισμός    : ΟΧΙ"))
    << (o.incl_safe ? t("  Safe           : YES", "  Χρηματοκιβώτιο : ΝΑΙ")
                    : t("  Safe           : NO", "  Χρηματοκιβώτιο : ΟΧΙ"))
    << b;
  l << t("  Accommodation  : ", "  Διαμονή        : ") + amount(o.RoomsTotal);
  // Without a board amount the total would only repeat the accommodation, so both lines are left
  // out together.
  if (o.FoodTotal > Money())
    l << t("  Board          : ", "  Διατροφή       : ") + amount(o.FoodTotal)
      << t("  Total booking  : ", "  Σύνολο προσφορ.: ") + amount(o.Total);
  l << b << b;
  if (english)
    l << QStringLiteral("  Thank you very much.") << b << QStringLiteral("  I am looking forward to see you!.");
  else l << QStringLiteral("  Σάς ευχαριστούμε πάρα πολύ.");
  return l;
}

bool PrintGuestOffer(const TGuestOffer& offer, const QString& roomTypeName, bool english) {
  return PrintLines(false, GuestOfferPrintTitle, false, false, GuestOfferPrintLines(offer, roomTypeName, english));
}

// Only builds the record and touches no database, so the caller must supply the room type's rank
// and name. The guest's name becomes both the lead name and the first person.
TBooking BookingOfGuestOffer(const TGuestOffer& offer, int roomTypeRank, const QString& roomTypeName,
                             const QString& bookingNumber) {
  const TGuestOffer o = WithTotals(offer);
  TBooking b;
  b.hotel_id = 1;
  b.booking_status = bsUnallocated;
  b.booking_number = bookingNumber;
  b.booking_date = o.offer_date;
  b.booked_room_type_rank = roomTypeRank;
  b.booked_room_type_name = roomTypeName;
  b.touroper_id = o.touroper_id;
  b.arrival = o.arrival;
  b.departure = o.departure;
  b.break_status = bsUnallocated;
  b.food = o.food;
  b.pax = 2;
  b.lead_name = o.guest_name;
  b.name_1 = o.guest_name;
  // Kept as a wish in words, since an unallocated booking holds no room.
  b.request = o.room_number.isEmpty() ? QString() : QStringLiteral("Δωμάτιο : ") + o.room_number;
  b.note = o.note;
  b.email = o.email;
  b.phone = o.phone;
  b.ac = o.incl_ac;
  b.safe_box = o.incl_safe;
  b.days_1 = o.period_1_days;
  b.days_2 = o.period_2_days;
  b.days_3 = o.period_3_days;
  b.rate_1 = o.period_1_rate;
  b.rate_2 = o.period_2_rate;
  b.rate_3 = o.period_3_rate;
  b.food_days = o.food_days;
  b.food_rate = o.food_rate;
  b.booking_total = o.RoomsTotal + o.FoodTotal;
  b.old_guests_id = -1;
  return b;
}

namespace {
// The booking of the offer inserted; doubtKey (when given) is what settles it, set as soon as known.
int InsertGuestOfferBooking(DbConnection& db, const TGuestOffer& offer, const QDateTime& now, QVariant* doubtKey);
}  // namespace

int ConvertGuestOffer(DbConnection& db, const TGuestOffer& offer, const QDateTime& now, TStoreInDoubt* doubt,
                      bool* found, const std::function<void(const QString&)>& told) {
  if (found) *found = false;
  if (!doubt) return InsertGuestOfferBooking(db, offer, now, nullptr);
  // A doubt of another offer is settled and let go: this offer is made a booking anew.
  if (doubt->key().toList().value(0).toInt() != offer.guest_offer_id) {
    doubt->Settle(db);
    doubt->Forget();
  }
  int id = 0;
  // The offer and the booking it became.
  const auto bookingOf = [](const QVariant& key) { return key.toList().value(1); };
  const TStoreInDoubt::TLook there = RowLook(QStringLiteral("bookings"), QStringLiteral("booking_id"), bookingOf);
  const bool over = doubt->StoreOnce(
      db, there,
      [&](const QVariant& key) {
        // The id is taken from the key before the look, so a booking found from the earlier
        // attempt is returned without an insert. When the insert does run, it overwrites this id.
        id = bookingOf(key).toInt();
        return there(db, key);
      },
      [&](QVariant& made) { id = InsertGuestOfferBooking(db, offer, now, &made); }, told, QString());
  if (found) *found = over;
  return id;
}

namespace {
// Reads the room type as it is now, so the booking gets its current name and rank.
int InsertGuestOfferBooking(DbConnection& db, const TGuestOffer& offer, const QDateTime& now, QVariant* doubtKey) {
  DbQuery type(db, QStringLiteral("SELECT * FROM room_types WHERE room_type_id = :room_type_id"));
  type.setInt(QStringLiteral("room_type_id"), offer.room_type_id);
  type.open();
  // Thrown before the insert is tried and outside the try block, so doubtKey stays unset: nothing
  // was written that could be in doubt.
  if (type.isEmpty()) throw DbError(QStringLiteral("Ο τύπος δωματίου της προσφοράς δεν υπάρχει πια."));
  // The booking is unallocated: it holds no room, so no room is claimed; its number is chosen
  // with the insert, as every new booking's is.
  const TBooking b = BookingOfGuestOffer(offer, int(type.asInt(QStringLiteral("rank"))),
                                         type.asText(QStringLiteral("room_type_name")), QString());
  // Lives outside the try block so that the ids filled in before a failure can still be read in
  // the handler.
  TInsertedBookings made;
  try {
    return InsertNewBookings(db, {b}, now, &made).Ids.value(0);
  } catch (const DbError&) {
    // The order, offer first and booking second, is what ConvertGuestOffer reads back from the
    // key. If no id was reached, value(0) gives 0.
    if (doubtKey) *doubtKey = QVariantList{offer.guest_offer_id, made.Ids.value(0)};
    throw;
  }
}
}  // namespace
