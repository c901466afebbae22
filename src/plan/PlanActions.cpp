/*
 * Backs the plan's booking actions with data and texts, opening no window itself.
 * ReadPlanSelection loads a bar's booking afresh from the database, and BookingActionsLines turns
 * such a booking into the palette's summary without further queries. A tour operator's colour
 * lives in two places, the touroper table and the bars already loaded, so a change takes both
 * StoreTourOperColor and RecolorTourOperBars. The functions keep no state between calls beyond
 * constants.
 */
#include "plan/PlanActions.h"

#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"

#include <QLocale>

// The codes must match TPlanActionCode, which repeats them by hand in the header.
const std::array<TPlanAction, 18> PlanActions = {{
    {1, "actionView", "Προβολή"},
    {2, "actionViewGroup", "Προβολή ομάδας"},
    {3, "actionModify", "Αλλαγή στοιχείων"},
    {4, "actionChangeRoom", "Αλλαγή δωματίου"},
    {5, "actionChangeRoom1", "Ανταλλαγή δωματίων"},
    {6, "actionSplit", "Διαίρεση"},
    {7, "actionDuplicate", "Διπλασιασμός"},
    {8, "actionBreak", "Σπάσιμο"},
    {9, "actionBreakCancel", "Αναίρεση σπασίματος"},
    {10, "actionAllocate", "Allocate"},
    {11, "actionBrakeUnallocate", "Unallocate"},
    {12, "actionLock", "Κλείδωμα"},
    {13, "actionUnlock", "Ξεκλείδωμα"},
    {14, "actionCancel", "Ακύρωση"},
    {15, "actionDelete", "Διαγραφή"},
    {16, "actionDelete1", "Επιβεβαιωμένη"},
    {17, "actionDelete2", "Ανεπιβεβαίωτη"},
    {18, "actionViewDay", "Προβολή ημέρας"},
}};

// A range test suffices because the codes run from 1 to 18 without gaps; a code added after
// paViewDay needs this bound moved too.
bool PlanActionAvailable(int code) { return code >= paView && code <= paViewDay; }

namespace {
// The locale is fixed to Greek, so day names don't follow the system's language.
QString DayDate(const QDate& d) {
  static const QLocale greek(QLocale::Greek, QLocale::Greece);
  return greek.dayName(d.dayOfWeek(), QLocale::ShortFormat) + u' ' + DateToStr(d);
}
}  // namespace

// Labels are padded to equal length so that the colons line up in a fixed-width font; keep the
// padding when changing one.
QStringList BookingActionsLines(const TBooking& b) {
  QStringList l;
  l << QStringLiteral("Αριθμός Κράτησης : ") + b.booking_number;
  l << QStringLiteral("Ημερα κράτησης   : ") + (IsDayZero(b.booking_date) ? QString() : DayDate(b.booking_date));
  l << QStringLiteral("Δωμάτιο          : ") + (b.booking_status == bsCancelled ? QString() : b.room_number);
  if (b.booking_locked) l << QStringLiteral("Κλειδωμένο       : Ναί");
  l << QStringLiteral("Διατροφή         : ") + b.food;
  l << QStringLiteral("Άφιξη            : ") + DayDate(b.arrival);
  if (HasRoomMove(b)) {
    l << QStringLiteral("Ημερ. μετακόμισης: ") + DayDate(b.break_date);
    l << QStringLiteral("Νέο δωμάτιο      : ") + b.break_room_number;
  }
  l << QStringLiteral("Αναχώρηση        : ") + DayDate(b.departure);
  // Counts nights, not calendar days: arrival on the 10th and departure on the 13th give 3.
  l << QStringLiteral("Ημέρες           : ") + QString::number(b.arrival.daysTo(b.departure));
  l << QStringLiteral("Άτομα            : ") + QString::number(b.pax);
  if (b.inf != 0) l << QStringLiteral("Παιδιά           : ") + QString::number(b.inf);
  if (b.baby != 0) l << QStringLiteral("Μωρά             : ") + QString::number(b.baby);
  l << QStringLiteral("Όνομα            : ") + b.name_1;
  l << QString();
  // Any type other than 0 or 1 leaves the label with no value.
  l << QStringLiteral("Παραστατικό      : ") + (b.voucher_type == 0   ? QStringLiteral("Απόδειξη")
                                                : b.voucher_type == 1 ? QStringLiteral("Τιμολόγιο")
                                                                      : QString());
  return l;
}

namespace {
// Gives 0 when no room has this number.
int RoomTypeOf(DbConnection& db, const QString& room) {
  DbQuery q(db, QStringLiteral("SELECT room_type_id FROM rooms WHERE room_number = :search_room_number"));
  q.setText(QStringLiteral("search_room_number"), room);
  q.open();
  return q.isEmpty() ? 0 : int(q.asInt(QStringLiteral("room_type_id")));
}
}  // namespace

// When the booking can't be read, the fields of out after booking keep their former values.
bool ReadPlanSelection(DbConnection& db, int bookingId, bool secondPart, TPlanSelection& out) {
  if (!ReadRecordByKey(db, BookingTable(), bookingId, out.booking)) return false;
  out.secondPart = secondPart;
  out.roomTypeId = RoomTypeOf(db, out.booking.room_number);
  // Without a room move both types are equal, which also spares a second query.
  out.breakRoomTypeId = !HasRoomMove(out.booking) ? out.roomTypeId : RoomTypeOf(db, out.booking.break_room_number);
  DbQuery t(db, QStringLiteral("SELECT display_name FROM touroper WHERE touroper_id = :id"));
  t.setInt(QStringLiteral("id"), out.booking.touroper_id);
  t.open();
  out.touroperName = t.asText(QStringLiteral("display_name"));
  return true;
}

QString LockedBookingsMessage(DbConnection& db) {
  DbQuery q(db, QStringLiteral("SELECT COUNT(*) AS n FROM bookings WHERE booking_locked = TRUE"));
  // COUNT yields a row even when nothing is locked, so no empty check is needed.
  q.open();
  return QStringLiteral("Υπάρχουν %1 κλειδωμένες κρατήσεις.").arg(q.asInt(QStringLiteral("n")));
}

// For an unknown operator, name and color stay as the caller set them.
bool ReadTourOperColor(DbConnection& db, int touroperId, QString& name, int& color) {
  DbQuery q(db, QStringLiteral("SELECT name, plan_color FROM touroper WHERE touroper_id = :touroper_id"));
  q.setInt(QStringLiteral("touroper_id"), touroperId);
  q.open();
  if (q.isEmpty()) return false;
  name = q.asText(QStringLiteral("name"));
  color = int(q.asInt(QStringLiteral("plan_color")));
  return true;
}

void StoreTourOperColor(DbConnection& db, int touroperId, int color) {
  DbQuery q(db, QStringLiteral("UPDATE touroper SET plan_color = :plan_color WHERE touroper_id = :touroper_id"));
  q.setInt(QStringLiteral("plan_color"), color);
  q.setInt(QStringLiteral("touroper_id"), touroperId);
  q.execute();
}

// Each bar carries its own copy of the colour, so loaded bars would keep the old one after the
// table is updated. This changes the data only and repaints nothing.
void RecolorTourOperBars(TPlanData& plan, int touroperId, int color) {
  for (TPlanBar& b : plan.bars)
    if (b.touroper_id == touroperId) b.plan_color = color;
}

// With today the 10th, a click on the 7th gives the 10th, while one on the 12th stays the 12th.
TPlanDayPick PlanDayPick(const QDate& columnDate, int roomTypeId, const QString& room, const QDate& today) {
  return {columnDate < today ? today : columnDate, roomTypeId, room};
}

// A late check-out bar reuses the room-move fields: break_room_number holds the departure room and
// break_done tells whether it is paid.
QString LateCheckoutBarMessage(const TPlanBar& bar) {
  return QStringLiteral("Δωμάτιο αναχώρησης : ") + bar.break_room_number +
         (bar.break_done ? QStringLiteral("  ** ΠΛΗΡΩΜΕΝΟ **") : QStringLiteral("  ** ΑΠΛΗΡΩΤΟ **"));
}
