/*
 * Builds the SQL for one day's arrivals and departures, reads both lists and turns their rows into
 * grid texts and printout lines. TDayLists holds the day and the two sort orders; its reading
 * methods build the statement from the order and bind the day as report_date, so a new day shows
 * only after the next read. TDayListModel puts a list in a grid and takes its texts from
 * DayCellText, which addresses rows by number. The printout functions walk the query's own cursor
 * instead, so they need a list that is already open, and they put it back on the first row.
 */
#include "app/DayView.h"

#include "common/BookingRecord.h"
#include "data/RecordIO.h"
#include "platform/core/Dates.h"
#include "common/Helpers.h"
#include "common/SqlPeriod.h"
#include "common/Utf8.h"
#include "common/SqlConstants.h"

#include <QColor>
#include <QFont>

// ---------------------------------------------------------------------------------------------
// Statements and sort orders
// ---------------------------------------------------------------------------------------------
QString DayOrderLine(TDayOrder order) {
  // Booking number and departure are followed by finer keys, so bookings that tie on the first key
  // still come in a fixed sequence: two with the same number are told apart by room.
  switch (order) {
    case doRoom: return QString::fromLatin1(SqlRoomOrderBookings.c_str());
    case doBookingNumber: return QStringLiteral("bookings.booking_number, ") + SqlRoomOrderBookings;
    case doDeparture: return QStringLiteral("bookings.departure, bookings.booking_number, ") + SqlRoomOrderBookings;
    case doName: return QStringLiteral("bookings.name_1");
  }
  // Reached only by a value outside the enum, since the four orders have returned above.
  return {};
}

// The inner joins drop a booking without a matching tour operator or room, while a room without a
// matching type keeps its line with NULL type names.
QStringList ArrivalsSqlLines(TDayOrder order) {
  return {
      QStringLiteral("SELECT *,"),
      QStringLiteral("touroper.display_name AS touroper_name,"),
      QStringLiteral("touroper.online_touroper AS touroper_online,"),
      QStringLiteral("room_types.room_type_name,"),
      QStringLiteral("room_types.short_name AS room_type_short_name,"),
      SqlBookingStayNightsOfDates + QStringLiteral(" AS stay_days"),
      // The day's arrivals lead: joined from the rooms the server would read every stay each
      // room ever had.
      QStringLiteral("FROM bookings ") + SqlByDatesIndexes,
      QStringLiteral("INNER JOIN touroper ON bookings.touroper_id = touroper.touroper_id"),
      QStringLiteral("INNER JOIN rooms ON bookings.room_number = rooms.room_number"),
      QStringLiteral("LEFT JOIN room_types ON rooms.room_type_id = room_types.room_type_id"),
      QStringLiteral("WHERE"),
      // arrival holds whole days: compared as it is, the column's index finds the day.
      QStringLiteral("( bookings.arrival = :report_date ) AND ( booking_status <> " SQL_BS_CANCELLED " )"),
      QStringLiteral("ORDER BY"),
      DayOrderLine(order),
  };
}

// The left joins matter here: an unallocated booking may have no room, and an inner join on rooms
// would drop it although its status is accepted below. Its room_number then comes back NULL,
// because it is read from rooms and not from bookings.
QStringList DeparturesSqlLines(TDayOrder order) {
  // Unallocated bookings (status 1) depart too: every order lists the same bookings.
  return {
      QStringLiteral("SELECT"),
      QStringLiteral("rooms.room_number,"),
      QStringLiteral("bookings.booking_id, bookings.touroper_id, bookings.booking_number,"),
      QStringLiteral("bookings.booked_room_type_name, bookings.food, bookings.break_done,"),
      QStringLiteral("bookings.break_date, bookings.break_room_number, bookings.booking_date,"),
      QStringLiteral("bookings.pax, bookings.inf, bookings.arrival, bookings.departure,"),
      SqlBookingStayNightsOfDates + QStringLiteral(" AS days,"),
      QStringLiteral("bookings.name_1, bookings.lead_name, bookings.request,"),
      QStringLiteral("bookings.safe_box, bookings.ac, bookings.note, bookings.booking_status,"),
      QStringLiteral("bookings.invoiced, room_types.room_type_name,"),
      QStringLiteral("room_types.short_name AS room_type_short_name,"),
      QStringLiteral("touroper.display_name AS touroper_name"),
      QStringLiteral("FROM"),
      QStringLiteral("bookings"),
      QStringLiteral("LEFT JOIN touroper ON bookings.touroper_id = touroper.touroper_id"),
      QStringLiteral("LEFT JOIN rooms ON bookings.room_number = rooms.room_number"),
      QStringLiteral("LEFT JOIN room_types ON rooms.room_type_id = room_types.room_type_id"),
      QStringLiteral("WHERE"),
      // departure holds whole days: compared as it is, the column's index finds the day.
      QStringLiteral("( bookings.departure = :report_date ) AND "
                     "(( bookings.booking_status = " SQL_BS_ALLOCATED
                     " ) OR ( bookings.booking_status = " SQL_BS_UNALLOCATED " ) OR "
                     "( bookings.booking_status = " SQL_BS_CHECKED_IN
                     " ) OR ( bookings.booking_status = " SQL_BS_CHECKED_OUT " ))"),
      QStringLiteral("ORDER BY"),
      DayOrderLine(order),
  };
}

bool ArrivalsOrderOfField(const QString& field, TDayOrder& order) {
  // The listed bookings share one arrival day, so ordering by departure is ordering by nights:
  // arrivals of the 10th that leave on the 12th and the 15th stay 2 and 5 nights.
  if (field == QLatin1String("stay_days")) order = doDeparture;
  else if (field == QLatin1String("room_number")) order = doRoom;
  else if (field == QLatin1String("booking_number")) order = doBookingNumber;
  else if (field == QLatin1String("name_1")) order = doName;
  else return false;
  // On false the order was not written, so a caller must not read it then.
  return true;
}

// The mark columns without a field pass an empty text here, which matches neither name and leaves
// the list as it is.
bool DeparturesOrderOfField(const QString& field, TDayOrder& order) {
  if (field == QLatin1String("room_number")) order = doRoom;
  else if (field == QLatin1String("booking_number")) order = doBookingNumber;
  else return false;
  return true;
}

TDayLists::TDayLists(DbConnection& db) : qryTodayArrivals(db), qryTodayDepartures(db) {}

// Sets the statement even when it is unchanged, unlike RereadArrivals, and binds the day after it
// because the parameter belongs to the statement just set.
void TDayLists::OpenArrivals() {
  qryTodayArrivals.setSqlLines(ArrivalsSqlLines(arrivalsOrder_));
  qryTodayArrivals.setDate(QStringLiteral("report_date"), day_);
  qryTodayArrivals.open();
}

void TDayLists::OpenDepartures() {
  qryTodayDepartures.setSqlLines(DeparturesSqlLines(departuresOrder_));
  qryTodayDepartures.setDate(QStringLiteral("report_date"), day_);
  qryTodayDepartures.open();
}

namespace {
// Shared by rereading and by queries read elsewhere. The comparison joins the lines with single
// blanks, which has to be the form sql() returns; otherwise the statement would be set again each
// time and the rows lost early. Going from the 15th to the 16th in the same order changes just the
// bound date.
void SetUp(DbQuery& list, const QStringList& lines, const QDate& day) {
  // The same statement keeps its rows until the new ones are there.
  if (list.sql() != lines.join(u' ')) list.setSqlLines(lines);
  list.setDate(QStringLiteral("report_date"), day);
}
}  // namespace

void TDayLists::SetUpArrivals(DbQuery& list) const { SetUp(list, ArrivalsSqlLines(arrivalsOrder_), day_); }

void TDayLists::SetUpDepartures(DbQuery& list) const { SetUp(list, DeparturesSqlLines(departuresOrder_), day_); }

// Uses reopen() where OpenArrivals uses open(): together with the unchanged statement, this is
// what lets the old rows outlive a failed read.
void TDayLists::RereadArrivals() {
  SetUpArrivals(qryTodayArrivals);
  qryTodayArrivals.reopen();
}

void TDayLists::RereadDepartures() {
  SetUpDepartures(qryTodayDepartures);
  qryTodayDepartures.reopen();
}

void TDayLists::Open() {
  OpenArrivals();
  OpenDepartures();
}

void TDayLists::Close() {
  qryTodayArrivals.close();
  qryTodayDepartures.close();
}

bool TDayLists::SortArrivals(const QString& field) {
  // Has no value until ArrivalsOrderOfField returns true, so the early return must stay ahead of
  // its first use.
  TDayOrder order;
  if (!ArrivalsOrderOfField(field, order)) return false;
  SetArrivalsOrder(order);
  return true;
}

bool TDayLists::SortDepartures(const QString& field) {
  TDayOrder order;
  if (!DeparturesOrderOfField(field, order)) return false;
  SetDeparturesOrder(order);
  return true;
}

// The order is stored before the read because OpenArrivals builds the statement from
// arrivalsOrder_.
void TDayLists::SetArrivalsOrder(TDayOrder order) {
  arrivalsOrder_ = order;
  OpenArrivals();
}

void TDayLists::SetDeparturesOrder(TDayOrder order) {
  departuresOrder_ = order;
  OpenDepartures();
}

// With today the 15th, the 14th gets Χ, the 15th Σ and the 16th Α; other days carry no mark. The
// neighbours are found with addDays, so they are right across month and year ends too.
QString DayCaption(const QDate& shown, const QDate& today) {
  QString text = LongDayName(shown) + u' ' + DateToStr(shown);
  if (shown == today.addDays(-1)) text += QStringLiteral("  ( Χ )");
  else if (shown == today) text += QStringLiteral("  ( Σ )");
  else if (shown == today.addDays(1)) text += QStringLiteral("  ( Α )");
  return text;
}

// ---------------------------------------------------------------------------------------------
// Grid columns
// ---------------------------------------------------------------------------------------------
const QList<TDayColumn> ArrivalColumns = {
    {"Αφ", "status", 30, true, false, TDayMark::Arrived},
    {"Πράκτορας", "display_name", 100, false, false, TDayMark::None},
    {"Αρ.Κράτησης", "booking_number", 90, false, true, TDayMark::None},
    {"Τύπος", "room_type_short_name", 50, true, false, TDayMark::None},
    {"Δωμ", "room_number", 40, true, true, TDayMark::ArrivalRoom},
    {"Ημρ", "stay_days", 40, true, true, TDayMark::None},
    {"Δτρ", "food", 40, true, false, TDayMark::None},
    {"Άτμ", "pax", 40, true, false, TDayMark::None},
    {"Παιδ", "inf", 40, true, false, TDayMark::Children},
    {"Όνομα", "name_1", 150, false, true, TDayMark::None},
    {"Αιτήματα", "request", 120, false, false, TDayMark::None},
    {"Σημείωση", "note", 120, false, false, TDayMark::None},
};

// In both column lists the red titles are exactly the fields that sort, as ArrivalsOrderOfField
// and DeparturesOrderOfField accept them. A change to one side needs the same change on the other.
// The two columns with an empty field get their text from the mark alone.
const QList<TDayColumn> DepartureColumns = {
    {"Αν", "", 30, true, false, TDayMark::Departed},
    {"Τμ", "", 30, true, false, TDayMark::Invoiced},
    {"Πράκτορας", "touroper_name", 100, false, false, TDayMark::None},
    {"Αρ.Κράτησης", "booking_number", 90, false, true, TDayMark::None},
    {"Δωμ", "room_number", 40, true, true, TDayMark::DepartureRoom},
    {"Δτρ", "food", 40, true, false, TDayMark::None},
    {"Όνομα", "lead_name", 150, false, false, TDayMark::None},
    {"Κλμ", "ac", 40, true, false, TDayMark::AirCondition},
    {"Χρμ", "safe_box", 40, true, false, TDayMark::SafeBox},
    {"Σημείωση", "note", 200, false, false, TDayMark::None},
};

namespace {

// Reads by row number and leaves the query's cursor where it is, so painting a grid does not
// disturb code that walks the same list.
QVariant RowValue(const DbQuery& q, int row, const char* field) {
  return q.value(row, q.fieldIndex(QLatin1String(field)));
}
// The null check makes a NULL field an empty cell instead of a converted default value.
QString RowText(const DbQuery& q, int row, const char* field) {
  const QVariant v = RowValue(q, row, field);
  return v.isNull() ? QString() : v.toString();
}
// NULL converts to 0, so the marks that test for non-zero stay blank for a field that was never
// filled.
qint64 RowInt(const DbQuery& q, int row, const char* field) { return RowValue(q, row, field).toLongLong(); }
const QString Tick = QStringLiteral("√");

}  // namespace

// Marked columns read fixed fields of the row and ignore column.field; only unmarked ones use it.
// A new mark therefore needs a case here that names its fields, and the list's statement must
// select them.
QString DayCellText(const DbQuery& list, int row, const TDayColumn& column) {
  switch (column.mark) {
    case TDayMark::None: return RowText(list, row, column.field);
    case TDayMark::Arrived: {
      const qint64 status = RowInt(list, row, "booking_status");
      return StatusGuestsArrived(int(status)) ? Tick : QString();
    }
    case TDayMark::ArrivalRoom: {
      const QString room = RowText(list, row, "room_number");
      // HasRoomMove decides from the planned date and the new room together. For room 12 with a
      // move planned the cell reads "*12", without one "12".
      return HasRoomMove(DateFromVariant(RowValue(list, row, "break_date")), RowText(list, row, "break_room_number"))
                 ? u'*' + room
                 : room;
    }
    case TDayMark::Children: {
      const qint64 children = RowInt(list, row, "inf");
      // Zero and NULL both leave the cell blank, so the bookings with children stand out; two
      // children show as "2".
      return children > 0 ? QString::number(children) : QString();
    }
    case TDayMark::Departed: return RowInt(list, row, "booking_status") == bsCheckedOut ? Tick : QString();
    case TDayMark::Invoiced: return RowInt(list, row, "invoiced") != 0 ? Tick : QString();
    case TDayMark::DepartureRoom:
      // For room 12 with a move to 15 this gives "15" once break_done is set and "12" until then.
      // DeparturesPrintData asks PresentRoom the same way, so grid and printout name the same
      // room.
      return PresentRoom(RowText(list, row, "room_number"), RowText(list, row, "break_room_number"),
                         RowInt(list, row, "break_done") != 0);
    case TDayMark::AirCondition: return RowInt(list, row, "ac") != 0 ? Tick + QStringLiteral("   ") : QString();
    case TDayMark::SafeBox: return RowInt(list, row, "safe_box") != 0 ? Tick + QStringLiteral("   ") : QString();
  }
  return {};
}

// The base class gets its columns in the same sequence as columns_, so a model column number is
// also an index into columns_. cellValue, data and headerData rely on that.
TDayListModel::TDayListModel(DbQuery& list, const QList<TDayColumn>& columns, QObject* parent)
    : DbTableModel(list, parent), columns_(columns) {
  QList<TDbColumn> shown;
  for (const TDayColumn& c : columns)
    shown.append({QString::fromUtf8(c.field), QString::fromUtf8(c.title),
                  c.centred ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)});
  setColumns(shown);
}

// The index is not checked here: column must lie within columns_.
QVariant TDayListModel::cellValue(int row, int column) const { return DayCellText(list(), row, columns_[column]); }

QVariant TDayListModel::data(const QModelIndex& index, int role) const {
  // isValid() has to come first: an invalid index has column -1, which would pass the size
  // comparison and then index columns_ out of range.
  if (role == DrawnRole)
    return index.isValid() && index.column() < columns_.size() && columns_[index.column()].mark != TDayMark::None;
  return DbTableModel::data(index, role);
}

// Answers for horizontal titles alone; row headers and sections out of range get an empty value.
// The field under UserRole is in the form SortArrivals and SortDepartures take.
QVariant TDayListModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
  const TDayColumn& c = columns_[section];
  switch (role) {
    case Qt::DisplayRole: return QString::fromUtf8(c.title);
    case Qt::FontRole: {
      QFont f;
      f.setBold(true);
      return f;
    }
    case Qt::ForegroundRole: return c.redTitle ? QColor(Qt::red) : QColor(0x80, 0, 0);
    case Qt::UserRole: return QString::fromUtf8(c.field);  // the field a title click sorts by
    default: return {};
  }
}

// ---------------------------------------------------------------------------------------------
// Names of the day's arriving guests
// ---------------------------------------------------------------------------------------------
QStringList ArrivalNamesLines(DbConnection& db, const QDate& day) {
  // Reads bookings without joining rooms or touroper, so an arrival that has no room yet appears
  // here although the inner joins keep it out of the arrivals list.
  DbQuery qryNames(
      db, QStringLiteral("SELECT room_number, booking_number, name_1, name_2, name_3, name_4 "
                         "FROM bookings WHERE ( arrival = :arrival ) AND ( booking_status <> " SQL_BS_CANCELLED " ) "
                         "ORDER BY booking_number, ") +
              SqlRoomOrder);
  qryNames.setDate(QStringLiteral("arrival"), day);
  qryNames.open();
  // Returns before the heading is built, so an empty result means no arrivals and never a list
  // with just a heading.
  if (qryNames.isEmpty()) return {};
  // The widths must agree with the rows below: 8 characters up to the first name, four names of 16
  // plus a separator of 3 make 84, and the 11 of the last title bring the dashes to 95.
  QStringList lines{DateToStr(day), QStringLiteral(" "),
                    QStringLiteral("  ΔΩΜ | ΟΝΟΜΑ 1          | ΟΝΟΜΑ 2          | ΟΝΟΜΑ 3          "
                                   "| ΟΝΟΜΑ 4          | ΑΡ.ΚΡΑΤΗΣΗΣ"),
                    QString(95, u'-')};
  static const char* const names[] = {"name_1", "name_2", "name_3", "name_4"};
  for (qryNames.first(); !qryNames.eof(); qryNames.next()) {
    // Padding does not cut: room "12" becomes "  12", while a number longer than 4 characters
    // pushes the rest of its line to the right.
    QString line = u' ' + qryNames.asText(QStringLiteral("room_number")).rightJustified(4) + QStringLiteral(" | ");
    // Names are cut to 16 first and padded to 16 afterwards, so long and missing names alike keep
    // the separators in line.
    for (const char* n : names)
      line += UTF8Left(qryNames.asText(QLatin1String(n)), 16).leftJustified(16) + QStringLiteral(" | ");
    line += qryNames.asText(QStringLiteral("booking_number")) + u' ';
    lines << line;
  }
  return lines;
}

// ---------------------------------------------------------------------------------------------
// Rows of the day printouts
// ---------------------------------------------------------------------------------------------
TArrivalsPrintData ArrivalsPrintData(DbQuery& arrivals) {
  TArrivalsPrintData data;
  // Stops at the limit, while Overflow comes from the record count. With the limit of 100 that the
  // messages name, 100 arrivals fit without overflow, and 101 give 100 bookings and Overflow true.
  for (arrivals.first(); !arrivals.eof() && data.Bookings.size() < MaxDayListRows; arrivals.next()) {
    TBooking b;
    ReadBooking(arrivals, b);
    // Set after ReadBooking has filled the booking, as the name comes from the joined touroper
    // row.
    b.TourOperName = arrivals.asText(QStringLiteral("touroper_name"));
    data.Bookings << b;
    // Flags runs parallel to Bookings: entry i belongs to booking i, so both must grow together.
    data.Flags << (arrivals.asInt(QStringLiteral("voucher_type")) == 0);
  }
  data.Overflow = arrivals.recordCount() > MaxDayListRows;
  arrivals.first();
  return data;
}

// Expects the count from SwitchOffsLeftOut and a value above 0; zero would get the plural
// sentence.
QString SwitchOffsLeftOutMessage(int count) {
  if (count == 1) return QStringLiteral("Η λίστα αναχωρήσεων γέμισε: 1 δωμάτιο με κλείσιμο A/C δεν τυπώθηκε!");
  return QStringLiteral("Η λίστα αναχωρήσεων γέμισε: %1 δωμάτια με κλείσιμο A/C δεν τυπώθηκαν!").arg(count);
}

TDeparturesPrintData DeparturesPrintData(DbConnection& db, DbQuery& departures) {
  TDeparturesPrintData data;
  departures.first();
  // Without departures the result has an invalid Day and the other two queries are not run, so
  // that day's switch-offs are not listed either.
  if (departures.isEmpty()) return data;
  // The statement selects a single departure day, so the first row speaks for the whole list. Both
  // queries below use this day and so follow the rows that were read, even if another day has been
  // set since.
  data.Day = departures.asDate(QStringLiteral("departure"));
  for (; !departures.eof() && data.Lines.size() < MaxDayListRows; departures.next()) {
    TDepartureLine line;
    line.Room = CutToChars(PresentRoom(departures.asText(QStringLiteral("room_number")),
                                       departures.asText(QStringLiteral("break_room_number")),
                                       departures.asBool(QStringLiteral("break_done"))),
                           16);
    line.AC = departures.asBool(QStringLiteral("ac"));
    line.Safe = departures.asBool(QStringLiteral("safe_box"));
    line.Note = CutToChars(departures.asText(QStringLiteral("note")), 160);
    data.Lines << line;
  }
  data.Overflow = departures.recordCount() > MaxDayListRows;
  departures.first();
  // Counted before the marker and switch-off lines are added, so late check-outs can land on
  // departure lines only.
  const qsizetype departing = data.Lines.size();

  // Late check-outs go on the first line of the room the guest leaves.
  DbQuery qryLateCheckout(db, QStringLiteral("SELECT * FROM late_checkout WHERE departure = :departure"));
  qryLateCheckout.setDate(QStringLiteral("departure"), data.Day);
  qryLateCheckout.open();
  for (qryLateCheckout.first(); !qryLateCheckout.eof(); qryLateCheckout.next()) {
    const QString room = qryLateCheckout.asText(QStringLiteral("departure_room"));
    for (qsizetype i = 0; i < departing; ++i) {
      // The room compared is the one printed, so after a completed move departure_room must name
      // the room moved to. If two bookings leave room 12, the first line gets the late check-out;
      // a second late check-out row for that room overwrites the first, and one for a room not
      // listed is passed over.
      if (data.Lines[i].Room != room) continue;
      data.Lines[i].LateCheckoutRoom = CutToChars(qryLateCheckout.asText(QStringLiteral("latecheckout_room")), 16);
      data.Lines[i].LateCheckoutPaid = qryLateCheckout.asBool(QStringLiteral("latecheckout_paid"));
      break;
    }
  }

  // Rooms whose guests keep the room but give the air conditioning back that day.
  DbQuery qrySwitchOffs(db, QStringLiteral("SELECT rooms.room_number, bookings.ac_switch_off FROM rooms "
                                           "INNER JOIN bookings ON bookings.booking_id = rooms.booking_id "
                                           "WHERE ") +
                                SqlOnDay(QStringLiteral("bookings.ac_switch_off"), QStringLiteral("day")) +
                                QStringLiteral(" AND ( bookings.departure <> :day ) "
                                               "ORDER BY ") +
                                SqlRoomOrderRooms);
  // One binding serves both uses of :day in the statement. The departure condition leaves out
  // guests who go that day, as their rooms are already among the departures. ac_switch_off carries
  // a time, so it is matched through SqlOnDay and not by plain equality.
  qrySwitchOffs.setDate(QStringLiteral("day"), data.Day);
  qrySwitchOffs.open();
  // The marker ends the departures; the switch-offs follow it in the lines that are left.
  const bool markerFits = data.Lines.size() < MaxDayListRows;
  if (markerFits) {
    TDepartureLine marker;
    marker.Room = DepartureMarker;
    data.Lines << marker;
  }
  for (qrySwitchOffs.first(); !qrySwitchOffs.eof(); qrySwitchOffs.next()) {
    if (!markerFits || data.Lines.size() >= MaxDayListRows) {
      // The loop goes on after the list is full, so that the message can give the exact number of
      // rooms without a line.
      ++data.SwitchOffsLeftOut;
      continue;
    }
    TDepartureLine line;
    line.Room = CutToChars(qrySwitchOffs.asText(QStringLiteral("room_number")), 16);
    line.SwitchOff = qrySwitchOffs.asDateTime(QStringLiteral("ac_switch_off"));
    data.Lines << line;
  }
  return data;
}

// Changes the table alone: a list already read shows the old note until it is read again. An id
// that matches no booking changes nothing.
void ClearBookingNote(DbConnection& db, int bookingId) {
  DbQuery q(db, QStringLiteral("UPDATE bookings SET note = '' WHERE booking_id = :booking_id"));
  q.setInt(QStringLiteral("booking_id"), bookingId);
  q.execute();
}

// Works on either day list, as both statements return booking_id. Each row gets its own UPDATE and
// no transaction is opened here, so keeping them together is up to the caller. Rows are read by
// number, which leaves the list's cursor alone.
void ClearBookingNotes(DbConnection& db, const DbQuery& list) {
  const int column = list.fieldIndex(QStringLiteral("booking_id"));
  for (int row = 0; row < list.recordCount(); ++row) ClearBookingNote(db, int(list.value(row, column).toLongLong()));
}
