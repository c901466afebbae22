/*
 * Works out what a booking pays for air-conditioning and a safe box, and lists, prints and stores
 * those rentals. For the dialog, the caller runs SetData, then FormShow, then one handler per
 * change; each handler ends in CalcACSafeTotal, so days, end day and charges stay in step, and OK
 * fixes the switch-off before WriteACSafe stores it. For the list, a view's condition and a sort
 * order go into ACSafeListSql, ACSafeRowsOf turns the fetched records into rows, and ACSafeSheet
 * lays them out with the day uses from ReadDayUses. The dialog model itself never touches the
 * database.
 */
#include "housekeeping/ACSafe.h"

#include "common/BookingRecord.h"
#include "common/Helpers.h"
#include "common/NumberFormat.h"
#include "common/ParamsGeneral.h"
#include "common/Utf8.h"
#include "common/SqlConstants.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

#include <algorithm>

namespace {
constexpr int RoomMaxChars = 16;
constexpr int MaxSheetEntries = 200;

// An invalid date counts as too early and becomes low. FormShow's ranges keep low on or before
// high, since its end lies at least one day after the arrival.
QDate Clamp(const QDate& d, const QDate& low, const QDate& high) {
  if (!d.isValid() || d < low) return low;
  return d > high ? high : d;
}
}  // namespace

QString HalfHourText(int index) {
  // Index 29 gives 14 and remainder 1, so "14:30"; both parts are padded to two digits.
  return QStringLiteral("%1:%2")
      .arg(index / 2, 2, 10, QLatin1Char('0'))
      .arg(index % 2 ? 30 : 0, 2, 10, QLatin1Char('0'));
}

int NearestHalfHour(const QTime& now, int current) {
  const int m = now.minute();
  // 14:50 gives 28 + 2 = 30, which is "15:00"; 23:50 gives 46 + 2 = 48, one past the last entry.
  const int index = 2 * now.hour() + (m >= 45 ? 2 : m >= 15 ? 1 : 0);
  return index < HalfHourCount ? index : current;
}

// ---- the dialog ------------------------------------------------------------------------------

void TACSafeModel::SetData(const QString& roomNumber, const QDateTime& arrival, const QDateTime& departure,
                           const QDateTime& acSwitchOff, bool ac, bool safeBox, bool doubleAC) {
  RoomNumber = CutToChars(roomNumber, RoomMaxChars);
  Arrival = arrival.date();
  Departure = departure.date();
  ACSwitchOff = acSwitchOff;
  AC = ac;
  SafeBox = safeBox;
  // The room type settles the day price here; the handlers only multiply it by the days.
  ACDayPrice = doubleAC ? ACApt : ACStd;
}

// The ranges must be set before the two handlers at the end, which clamp against them, and cbAC
// before acDays, which branches on it. With arrival on 1 August, departure on 10 August and today
// 5 August, start days run from 1 to 9, end days from 2 to 10, and at most 5 days are accepted.
void TACSafeModel::FormShow(const QDate& today, const QTime& now) {
  Now = now;
  cbAC = AC;
  cbSafe = SafeBox;
  Nights = int(Arrival.daysTo(Departure));
  // A rental lasts at least one night inside the stay, also on the departure day itself: a
  // start day never lies before the arrival or on the departure, and the end day never after it.
  const QDate end = std::max(Departure, Arrival.addDays(1));
  StartMin = Arrival;
  StartMax = end.addDays(-1);
  EndMin = Arrival.addDays(1);
  EndMax = end;
  // Counted from today, so nights already spent don't raise the limit. On the departure day the
  // difference is 0, and the floor of 1 keeps the later clamps to 1 .. DaysMax valid.
  DaysMax = std::max<qint64>(1, today.daysTo(end));
  if (AC) {
    // A running rental is proposed onward from its stored switch-off: if that is 7 August in the
    // example above, acDays cuts the 5 days to the 3 left before 10 August.
    ACFrom = Clamp(ACSwitchOff.date(), StartMin, StartMax);
    ACTo = end;
    ACDays = int(std::clamp<qint64>(today.daysTo(end), 1, DaysMax));
    // Shows the switch-off as it was handed in; the handlers don't refresh this text.
    ClosingText = QStringLiteral("Το A/C κλείνει στις : ") + ACSwitchOff.toString(QStringLiteral("dd/MM  HH:mm"));
  } else {
    ACFrom = Clamp(today, StartMin, StartMax);
    ACTo = end;
    ACDays = DaysMax;
    ClosingText.clear();
  }
  SafeFrom = Clamp(today, StartMin, StartMax);
  SafeTo = end;
  SafeDays = DaysMax;
  // Run for unticked services too, so that both charges are filled from the start. With A/C
  // unticked, the first call also sets ACSwitchOff to day zero.
  ACFromChange();
  SafeFromChange();
}

void TACSafeModel::ACFromChange() { acDays(ACDays); }
void TACSafeModel::SafeFromChange() { safeDays(SafeDays); }
void TACSafeModel::ACDaysChange(int typed) { acDays(typed); }
void TACSafeModel::SafeDaysChange(int typed) { safeDays(typed); }

// Moves from in place as well as returning the days. Start 8 August with 5 days would end on 13
// August, past the 10th, so 2 is returned. As from is at the latest the day before EndMax, the
// result is never below 1.
int TACSafeModel::periodDays(QDate& from, int typed) const {
  from = Clamp(from, StartMin, StartMax);
  const int days = std::clamp(typed, 1, DaysMax);
  return from.addDays(days) > EndMax ? int(from.daysTo(EndMax)) : days;
}

// The end day is always derived from the start day and the days, never set on its own, so the
// three can't disagree.
void TACSafeModel::acDays(int typed) {
  ACDays = periodDays(ACFrom, typed);
  ACTo = ACFrom.addDays(ACDays);
  if (cbAC) {
    // A rental that ends before the departure is switched off at an hour of its last day.
    if (ACTo != EndMax) {
      LoseTimeVisible = true;
      // Now is the time given to FormShow, not the moment of this change; from 23:45 the index
      // already held stays.
      LoseTimeIndex = NearestHalfHour(Now, LoseTimeIndex);
    } else {
      // Index 0 makes OK store midnight at the start of the departure day, which ACSwitchOffText
      // shows as a blank.
      LoseTimeIndex = 0;
      LoseTimeVisible = false;
    }
  } else {
    // Unticking drops the switch-off handed in; ticking again doesn't bring it back, and only OK
    // sets a new one.
    ACSwitchOff = DayZeroTime();
  }
  CalcACSafeTotal();
}

void TACSafeModel::safeDays(int typed) {
  SafeDays = periodDays(SafeFrom, typed);
  SafeTo = SafeFrom.addDays(SafeDays);
  CalcACSafeTotal();
}

void TACSafeModel::ACChange(bool checked) {
  cbAC = checked;
  // Sending the current days through acDays again settles the switch-off hour for the new tick as
  // well as the total.
  acDays(ACDays);
}

void TACSafeModel::SafeChange(bool checked) {
  // The safe has no switch-off, so its period stands and only the total changes.
  cbSafe = checked;
  CalcACSafeTotal();
}

void TACSafeModel::CalcACSafeTotal() {
  // Both charges are always computed (a group's charge shows again as soon as its box is
  // ticked); the total counts only the services ticked, which are what is stored.
  ACCharge = ACDayPrice * ACDays;
  SafeCharge = Safe * SafeDays;
  // An unticked service adds zero. With 15 for A/C and 10 for the safe, the total is 25 with both
  // ticked and 10 with the safe alone.
  Total = (cbAC ? ACCharge : Money()) + (cbSafe ? SafeCharge : Money());
}

void TACSafeModel::OK() {
  // The clamp turns an index of -1 into 0 and keeps the hour below 24, so QTime stays valid. Index
  // 29 gives 870 minutes, 14:30.
  const int minutes = std::clamp(LoseTimeIndex, 0, HalfHourCount - 1) * 30;
  // Set whether or not A/C is ticked; WriteACSafe puts day zero in its place when ac is false.
  ACSwitchOff = QDateTime(ACTo, QTime(minutes / 60, minutes % 60));
}

// ---- rows of the list ------------------------------------------------------------------------

QString ACSafeRoomText(const TACSafeRow& row) {
  return ACSafeRoomText(row.room_number, row.break_room_number, row.break_done);
}

QString ACSafeRoomText(const QString& roomNumber, const QString& breakRoomNumber, bool breakDone) {
  const QString room = PresentRoom(roomNumber, breakRoomNumber, breakDone);
  return InMovedRoom(breakRoomNumber, breakDone) ? QStringLiteral("*") + room : room;
}

QString ACSafeDialogRoom(const TACSafeRow& row) {
  return PresentRoom(row.room_number, row.break_room_number, row.break_done);
}

QString ACSwitchOffText(const QDateTime& switchOff, const QDate& departure) {
  // A switch-off on the departure day is simply the end of the stay, so only an earlier or
  // otherwise different day is worth showing.
  if (IsDayZero(switchOff) || switchOff.date() == departure) return QStringLiteral(" ");
  return switchOff.toString(QStringLiteral("dd/MM   HH:mm"));
}

// Reads by record number and so leaves the query's current row alone. The query must supply all
// the columns named here, as ACSafeListSql does.
QVector<TACSafeRow> ACSafeRowsOf(const DbQuery& q) {
  QVector<TACSafeRow> rows;
  rows.reserve(q.recordCount());
  const int id = q.fieldIndex(QStringLiteral("booking_id")), room = q.fieldIndex(QStringLiteral("room_number")),
            breakRoom = q.fieldIndex(QStringLiteral("break_room_number")),
            breakDone = q.fieldIndex(QStringLiteral("break_done")), arrival = q.fieldIndex(QStringLiteral("arrival")),
            departure = q.fieldIndex(QStringLiteral("departure")), ac = q.fieldIndex(QStringLiteral("ac")),
            safe = q.fieldIndex(QStringLiteral("safe_box")), doubleAc = q.fieldIndex(QStringLiteral("double_ac")),
            off = q.fieldIndex(QStringLiteral("ac_switch_off"));
  for (int r = 0; r < q.recordCount(); ++r) {
    TACSafeRow row;
    row.booking_id = int(q.value(r, id).toLongLong());
    row.room_number = q.value(r, room).toString();
    row.break_room_number = q.value(r, breakRoom).toString();
    row.break_done = q.value(r, breakDone).toLongLong() != 0;
    row.arrival = DateFromVariant(q.value(r, arrival));
    row.departure = DateFromVariant(q.value(r, departure));
    row.ac = q.value(r, ac).toLongLong() != 0;
    row.safe_box = q.value(r, safe).toLongLong() != 0;
    // NULL where the booking's room has no match in the joined tables; toLongLong turns that into
    // 0, so the standard price applies.
    row.double_ac = q.value(r, doubleAc).toLongLong() != 0;
    row.ac_switch_off = DateTimeFromVariant(q.value(r, off));
    rows << row;
  }
  return rows;
}

// ---- views and orders ------------------------------------------------------------------------

std::optional<TACSafeView> ACSafeViewOf(int tag) {
  static const TACSafeView views[] = {
      {QStringLiteral("booking_status = " SQL_BS_CHECKED_IN), QStringLiteral("Όλα τα δωμάτια")},
      {QStringLiteral("( booking_status = " SQL_BS_CHECKED_IN " ) AND ( ac <> 0 )"), QStringLiteral("A/C Ανοικτά")},
      {QStringLiteral("( booking_status = " SQL_BS_CHECKED_IN " ) AND ( ac = 0 )"), QStringLiteral("A/C Κλειστά")},
      {QStringLiteral("( booking_status = " SQL_BS_CHECKED_IN " ) AND ( safe_box <> 0 )"),
       QStringLiteral("Δωμάτια με Safe")},
      {QStringLiteral("( booking_status = " SQL_BS_CHECKED_IN " ) AND ( safe_box = 0 )"),
       QStringLiteral("Δωμάτια χωρίς Safe")},
      {QStringLiteral("( booking_status = " SQL_BS_CHECKED_IN " ) AND ( safe_box <> 0 ) AND ( ac <> 0 )"),
       QStringLiteral("Δωμάτια με A/C και Safe")},
      {QStringLiteral("( booking_status = " SQL_BS_CHECKED_IN " ) AND ( safe_box = 0 ) AND ( ac = 0 )"),
       QStringLiteral("Δωμάτια χωρίς A/C και Safe")},
  };
  // Tags count from 1 and the table from 0; the check keeps the index inside its seven entries.
  if (tag < 1 || tag > 7) return std::nullopt;
  return views[tag - 1];
}

QString ACSafeSortOrder(int key, bool ascending) {
  // Room numbers are text, so length is compared first: "9" comes before "10". For the other keys
  // the room only breaks ties and stays ascending even when the key descends.
  static const char* const orders[4][2] = {
      {"LENGTH( bookings.room_number ), bookings.room_number",
       "LENGTH( bookings.room_number ) DESC, bookings.room_number DESC"},
      {"arrival, LENGTH( bookings.room_number ), bookings.room_number",
       "arrival DESC, LENGTH( bookings.room_number ), bookings.room_number"},
      {"departure, LENGTH( bookings.room_number ), bookings.room_number",
       "departure DESC, LENGTH( bookings.room_number ), bookings.room_number"},
      {"ac_switch_off, LENGTH( bookings.room_number ), bookings.room_number",
       "ac_switch_off DESC, LENGTH( bookings.room_number ), bookings.room_number"},
  };
  if (key < 1 || key > 4) return {};
  return QString::fromLatin1(orders[key - 1][ascending ? 0 : 1]);
}

QString ACSafeListSql(const QString& condition, const QString& order) {
  // A booking whose room is missing from the rooms keeps its line (no double A/C price then).
  QString sql = QStringLiteral(
      "SELECT bookings.booking_status, bookings.booking_id, bookings.room_number, bookings.arrival, "
      "bookings.departure, bookings.ac, bookings.ac_switch_off, bookings.safe_box, room_types.double_ac, "
      "bookings.break_room_number, bookings.break_done, "
      "DATEDIFF( DATE( bookings.departure ), DATE( bookings.arrival  )) AS stay_days "
      "FROM bookings LEFT JOIN rooms ON rooms.room_number = bookings.room_number "
      "LEFT JOIN room_types ON room_types.room_type_id = rooms.room_type_id");
  // The checked-in filter lives in the views' conditions: without a condition, bookings of every
  // status are listed. Both arguments enter the statement as they stand, so they must be SQL text
  // from the program, not typed input.
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order;
  return sql;
}

// ---- the day sheet ---------------------------------------------------------------------------

QVector<TDayUseRow> ReadDayUses(DbConnection& db, const QDate& today) {
  QVector<TDayUseRow> uses;
  DbQuery qrySearchLateCheckout(db, QStringLiteral("SELECT * FROM late_checkout WHERE departure >= :departure"));
  qrySearchLateCheckout.setDate(QStringLiteral("departure"), today);
  qrySearchLateCheckout.open();
  // One query serves all the rows: it is bound, opened and closed again for each.
  DbQuery qryBookingGet(
      db, QStringLiteral("SELECT bookings.ac, bookings.safe_box FROM bookings WHERE "
                         "( bookings.booking_status = " SQL_BS_CHECKED_OUT " ) AND ( bookings.departure = :departure ) "
                         "AND ( bookings.room_number = :room_number )"));
  for (qrySearchLateCheckout.first(); !qrySearchLateCheckout.eof(); qrySearchLateCheckout.next()) {
    TDayUseRow use;
    use.departure_room = qrySearchLateCheckout.asText(QStringLiteral("departure_room"));
    use.latecheckout_room = qrySearchLateCheckout.asText(QStringLiteral("latecheckout_room"));
    qryBookingGet.setDate(QStringLiteral("departure"), today);
    qryBookingGet.setText(QStringLiteral("room_number"), use.departure_room);
    qryBookingGet.open();
    // Without a matching checked-out booking, both flags stay false and the day use is still
    // listed.
    if (!qryBookingGet.isEmpty()) {
      use.safe_box = qryBookingGet.asBool(QStringLiteral("safe_box"));
      use.ac = qryBookingGet.asBool(QStringLiteral("ac"));
    }
    qryBookingGet.close();
    uses << use;
  }
  return uses;
}

TACSafeSheet ACSafeSheet(const QVector<TACSafeRow>& rows, const QVector<TDayUseRow>& dayUses, const QDate& today,
                         bool printMarks, const QString& viewTitle, Money acStd, Money acApt) {
  TACSafeSheet sheet;
  // Checked before anything is built, so a refused sheet has no lines at all.
  for (const TACSafeRow& r : rows)
    if (r.departure == today) {
      sheet.refusal = QStringLiteral("Δεν έχουν γίνει όλες οι αναχωρήσεις!");
      return sheet;
    }
  QStringList notices, entries;
  for (const TACSafeRow& r : rows) {
    const QString room = ACSafeRoomText(r);
    // Day zero becomes an invalid date, so the test below passes over rows without a switch-off.
    const QDate off = IsDayZero(r.ac_switch_off) ? QDate() : r.ac_switch_off.date();
    if (off.isValid() && off < r.departure && off == today && notices.size() < MaxSheetEntries)
      notices << QStringLiteral("  Δωμ : ") + room + QStringLiteral(" κλείνει ") +
                     r.ac_switch_off.time().toString(QStringLiteral("HH:mm"));
    // Skips rather than ends the loop, so that rooms beyond the limit can still add a switch-off
    // notice.
    if (entries.size() >= MaxSheetEntries) continue;
    const qint64 days = today.daysTo(r.departure);
    // The A/C price for the days left, worked out for each row whether or not A/C is rented, and
    // rounded to whole units: 3 days at 2.50 make 7.50, printed as 8.
    const Money amount = RoundMoney((r.double_ac ? acApt : acStd) * days, 0, rnHalfUp);
    entries << room.rightJustified(5) + (r.ac && printMarks ? QStringLiteral("   √ |") : QStringLiteral("     |")) +
                   (r.safe_box && printMarks ? QStringLiteral(" √ |") : QStringLiteral("   |")) +
                   QString::asprintf("%4d  %4d", int(amount.units() / 10000), int(days)) + QStringLiteral("   ") +
                   r.departure.toString(QStringLiteral("dd/MM"));
  }
  QStringList& lines = sheet.lines;
  lines << QStringLiteral(" ") << QStringLiteral(" ");
  lines << LongDayName(today) + QStringLiteral("  ") + DateToStr(today) + QStringLiteral("    ") + viewTitle;
  lines << QStringLiteral(" ");
  lines << QStringLiteral(
      "ΔΩΜΑΤ  SAF A/C  ΤΙΜ   ΗΜΡ  ΑΝΑΧΩΡ     ΚΛΕΙΝΕΙ     ΔΩΜΑΤ  SAF A/C  ΤΙΜ   ΗΜΡ  ΑΝΑΧΩΡ     ΚΛΕΙΝΕΙ");
  lines << QString(45, u'-') + QString(5, u' ') + QString(45, u'-');
  // Entries read down the left half, then down the right: with 5, h is 2, the pairs are 0 with 2
  // and 1 with 3, and entry 4 stands alone on the right. An entry is normally 33 characters wide,
  // so 17 blanks start the right half at column 50, under its dashes.
  const qsizetype n = entries.size(), h = n / 2;
  for (qsizetype i = 0; i < h; ++i) lines << entries[i] + QString(17, u' ') + entries[h + i];
  if (n % 2) lines << QString(50, u' ') + entries[n - 1];
  lines << QStringLiteral(" ");
  if (!notices.isEmpty()) lines << notices << QStringLiteral(" ");
  if (!dayUses.isEmpty()) {
    lines << QStringLiteral("  KΡΑΤΗΣΕΙΣ") << QStringLiteral("  ΔΩΜΑΤΙΟ   ΔΩΜ.ΚΡΑΤ  A/C  SAFE")
          << QStringLiteral("  -----------------------------");
    for (const TDayUseRow& u : dayUses)
      lines << u.departure_room.rightJustified(9) + QStringLiteral(" ") + u.latecheckout_room.rightJustified(10) +
                   (u.safe_box ? QStringLiteral("   √ ") : QStringLiteral("     ")) +
                   (u.ac ? QStringLiteral("    √") : QString());
  }
  return sheet;
}

// ---- one booking -----------------------------------------------------------------------------

std::optional<TACSafeBooking> ReadACSafeBooking(DbConnection& db, int bookingId) {
  DbQuery q(db, QStringLiteral("SELECT bookings.booking_status, bookings.room_number, bookings.arrival, "
                               "bookings.departure, bookings.ac, bookings.ac_switch_off, bookings.safe_box, "
                               "room_types.double_ac FROM bookings "
                               "LEFT JOIN rooms ON rooms.room_number = bookings.room_number "
                               "LEFT JOIN room_types ON room_types.room_type_id = rooms.room_type_id "
                               "WHERE bookings.booking_id = :booking_id"));
  q.setInt(QStringLiteral("booking_id"), bookingId);
  q.open();
  // An unknown id gives nothing; a booking of any status is returned, with its status for the
  // caller to judge.
  if (q.isEmpty()) return std::nullopt;
  TACSafeBooking b;
  b.booking_status = int(q.asInt(QStringLiteral("booking_status")));
  b.room_number = q.asText(QStringLiteral("room_number"));
  b.arrival = q.asDate(QStringLiteral("arrival"));
  b.departure = q.asDate(QStringLiteral("departure"));
  b.ac = q.asBool(QStringLiteral("ac"));
  b.ac_switch_off = q.asDateTime(QStringLiteral("ac_switch_off"));
  b.safe_box = q.asBool(QStringLiteral("safe_box"));
  b.double_ac = q.asBool(QStringLiteral("double_ac"));
  return b;
}

void WriteACSafe(DbConnection& db, int bookingId, QDateTime acSwitchOff, bool ac, bool safeBox) {
  // Done before the transaction, because the lambda takes acSwitchOff by reference and binds
  // whatever it holds then.
  if (!ac) acSwitchOff = DayZeroTime();
  // Both flags or neither: a booking never keeps the A/C of one save with the safe of another.
  RunInTransaction(db, [&] {
    DbQuery q(db, QStringLiteral("UPDATE bookings SET ac = :ac, ac_switch_off = :ac_switch_off "
                                 "WHERE booking_id = :booking_id"));
    q.setBool(QStringLiteral("ac"), ac);
    q.setDateTime(QStringLiteral("ac_switch_off"), acSwitchOff);
    q.setInt(QStringLiteral("booking_id"), bookingId);
    q.execute();
    DbQuery s(db, QStringLiteral("UPDATE bookings SET safe_box = :safe_box WHERE booking_id = :booking_id"));
    s.setBool(QStringLiteral("safe_box"), safeBox);
    s.setInt(QStringLiteral("booking_id"), bookingId);
    s.execute();
  });
}
