/*
 * Supplies the bookings grid with its columns, cell texts, colours and header style, on top of a
 * table model that reads from a query. One column table drives all of it: its position is the
 * model's column number and its cell kind selects how a value is shown. reloadRows finds the field
 * positions in the query, collects the room types of moved bookings and then reloads the base
 * model; cellValue and foreground depend on those positions and find them themselves if no reload
 * has run yet. Any later change of the query's fields needs another reloadRows.
 */
#include "plan/BookingsGrid.h"

#include "common/BookingRecord.h"
#include "common/ColorCodes.h"
#include "common/Helpers.h"
#include "common/NumberFormat.h"
#include "common/ParamsColors.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QSet>
#include <array>

namespace {
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
using C = TBookingsCell;
}  // namespace

// The constructor, findColumns, cellValue, foreground and headerData all index this list by column
// number, so reordering it moves title, value and colour together. An empty field name marks a
// column whose text is worked out from other fields.
const QList<TBookingsColumn> BookingsColumns = {
    {"Αρ. Κράτησης", "booking_number", 100, Left, C::Plain, true},
    {"Κράτηση", "booking_date", 80, Centre, C::DateOrBlank, true},
    {"Πράκτορας", "display_name", 120, Left, C::Plain, true},
    {"Δτρ", "food", 40, Centre, C::Plain, false},
    {"Τύπος Δωμ.", "", 70, Centre, C::RoomType, false},
    {"Δωμ", "room_number", 60, Centre, C::Room, true},
    {"Saf", "safe_box", 30, Left, C::Tick, false},
    {"A/C", "ac", 30, Left, C::Tick, false},
    {"Αφιξη", "arrival", 80, Centre, C::DayAndDate, true},
    {"Αναχώρηση", "departure", 80, Centre, C::DayAndDate, true},
    {"Ημρ", "stay_days", 40, Centre, C::Plain, false},
    {"Ενλ", "pax", 40, Centre, C::Plain, false},
    {"Πδ", "inf", 40, Centre, C::CountOrBlank, false},
    {"Μω", "baby", 40, Centre, C::CountOrBlank, false},
    {"Όνομα", "name_1", 160, Left, C::Plain, true},
    {"Χρέωση", "booking_total", 60, Right, C::Amount, false},
    {"Προμήθ.", "commission", 60, Right, C::Amount, false},
    {"Καθαρό", "net_total", 60, Right, C::Amount, false},
    {"Π.Τέλος", "overnight_tax", 60, Right, C::Amount, false},
    {"Προκατ.", "deposit", 60, Right, C::Amount, false},
    {"Εξόφληση", "payoff", 60, Right, C::Amount, false},
    {"Υπόλοιπο", "remain", 62, Right, C::Amount, false},
    {"Αιτήματα", "request", 120, Left, C::Plain, false},
    {"Σημείωση", "note", 120, Left, C::Plain, false},
    {"Κατάστ", "", 60, Centre, C::State, false},
    {"Τιμολ", "invoiced", 60, Centre, C::Invoiced, false},
    {"Ξεν", "hotel_id", 30, Left, C::Hotel, false},
};

// The texts stand in the order of the status codes, and their trailing spaces are part of what is
// displayed. A code outside the stored ones gives an empty text instead of reading past the array.
QString BookingStateText(int status) {
  static const std::array<const char*, 7> texts = {"Alloc  ",    "Unalloc  ", "ChkIn  ",   "ChkOut  ",
                                                   "Canceled  ", "NoShow  ",  "Unconfirm "};
  return IsStoredStatus(status) ? QString::fromLatin1(texts[status]) : QString();
}

// On false the code is left untouched and the caller must not use it.
bool StateColorCode(int status, bool stateColumn, std::uint32_t& code) {
  switch (status) {
    case bsAllocated: code = Allocated; return true;
    case bsUnallocated: code = Unallocated; return true;
    case bsCheckedIn: code = CheckedIn; return true;
    case bsCheckedOut: code = CheckedOut; return true;
    case bsCancelled: code = Canceled; return true;
    case bsNoShow: code = NoShow; return true;
    case bsUnconfirmed:
      // An unconfirmed booking is coloured in the state column only; its room number keeps the
      // default colour.
      if (!stateColumn) return false;
      code = Unconfirmed;
      return true;
    default: return false;
  }
}

TBookingsGridModel::TBookingsGridModel(DbQuery& list, QObject* parent) : DbTableModel(list, parent) {
  QList<TDbColumn> columns;
  // Hands the columns to the base model in table order, so a column number means the same in both.
  for (const TBookingsColumn& c : BookingsColumns)
    columns.append({QString::fromUtf8(c.field), QString::fromUtf8(c.title), c.alignment});
  setColumns(columns);
}

// Positions belong to the query's current set of fields, so they are looked up afresh on each
// reload.
void TBookingsGridModel::findColumns() {
  fieldOf_.clear();
  // Computed columns get -1 as a placeholder, which keeps fieldOf_ the same length as the column
  // table and indexable by column number.
  for (const TBookingsColumn& c : BookingsColumns) fieldOf_.append(c.field[0] ? col(c.field) : -1);
  status_ = col("booking_status");
  breakDone_ = col("break_done");
  breakRoom_ = col("break_room_number");
  roomTypeShort_ = col("room_type_short_name");
  hotel_ = col("hotel_id");
}

void TBookingsGridModel::reloadRows() {
  // Cleared first, so that a room from the previous rows does not keep an outdated type.
  secondRoomTypes_.clear();
  findColumns();
  DbQuery& q = list();
  // A closed query sets both positions to -1, which skips the scan of the rows and the read of the
  // room types.
  const int done = q.isOpen() ? breakDone_ : -1;
  const int second = q.isOpen() ? breakRoom_ : -1;
  if (done >= 0 && second >= 0) {
    // Collects the rooms that bookings have already moved into. If there are none, the rooms query
    // below is not run.
    QSet<QString> rooms;
    for (int r = 0; r < q.recordCount(); ++r)
      if (InMovedRoom(q.value(r, second).toString(), q.value(r, done).toInt() != 0))
        rooms.insert(q.value(r, second).toString());
    if (!rooms.isEmpty()) {
      // One read of every room's type short name instead of one per moved row and repaint.
      DbQuery types(q.connection(),
                    QStringLiteral("SELECT rooms.room_number, room_types.short_name AS room_type_short_name "
                                   "FROM rooms LEFT JOIN room_types ON rooms.room_type_id = room_types.room_type_id"));
      types.open();
      for (types.first(); !types.eof(); types.next()) {
        const QString room = types.asText(QStringLiteral("room_number"));
        // Keeps only the rooms needed by the grid; a room without a type goes in with whatever
        // text the empty join gives.
        if (rooms.contains(room)) secondRoomTypes_.insert(room, types.asText(QStringLiteral("room_type_short_name")));
      }
    }
  }
  // Comes last, so that cells read after the reload find the new positions and room types in
  // place.
  reload();
}

QString TBookingsGridModel::columnField(int column) const {
  // Returns the same empty text for a column out of range as for a computed column, so a caller
  // cannot tell the two apart.
  if (column < 0 || column >= BookingsColumns.size()) return {};
  return QString::fromUtf8(BookingsColumns[column].field);
}

QVariant TBookingsGridModel::cellValue(int row, int column) const {
  // A model used before its first reload finds its columns now.
  if (fieldOf_.isEmpty()) const_cast<TBookingsGridModel*>(this)->findColumns();
  const TBookingsColumn& c = BookingsColumns[column];
  const DbQuery& q = list();
  // v has no use for the room type and state columns, which have no field of their own and read
  // other positions below.
  const QVariant v = q.value(row, fieldOf_[column]);
  const QString movedTo = q.value(row, breakRoom_).toString();
  // Evaluated only by the cell kinds that need it, the room and its type, so both switch to the
  // second room under the same condition.
  auto moved = [&] { return InMovedRoom(movedTo, q.value(row, breakDone_).toInt() != 0); };
  switch (c.cell) {
    // A null becomes an empty text; other values keep their type.
    case C::Plain: return v.isNull() ? QVariant(QString()) : v;
    case C::DateOrBlank: {
      const QDate d = DateFromVariant(v);
      return IsDayZero(d) ? QString() : DateToStr(d);
    }
    case C::DayAndDate: {
      const QDate d = DateFromVariant(v);
      if (IsDayZero(d)) return QString();
      // dayOfWeek counts from 1 for Monday while DayNames counts from 0, so a Wednesday (3) takes
      // entry 2. The test for day zero has to come before this.
      return DayNames[d.dayOfWeek() - 1] + QStringLiteral("  ") + d.toString(QStringLiteral("dd/MM"));
    }
    case C::RoomType:
      // A room not found in the map gives an empty text rather than the type of the first room.
      if (moved()) return secondRoomTypes_.value(movedTo);
      return q.value(row, roomTypeShort_).toString();
    case C::Room:
      // Status 4 is the cancelled one. It is tested before the move, so a cancelled booking shows
      // no room even if its guests had been moved.
      if (q.value(row, status_).toInt() == 4) return QString();
      // The star tells the room after a move from the one originally booked.
      if (moved()) return QStringLiteral("* ") + movedTo;
      return v.toString();
    case C::Tick: return v.toInt() != 0 ? QStringLiteral("√") : QString();
    case C::CountOrBlank: return v.toInt() > 0 ? v.toString() : QString();
    case C::Amount: return FormatFloat(QStringLiteral("#,##0.00"), Money::fromVariant(v)) + QStringLiteral(" ");
    case C::State: return BookingStateText(q.value(row, status_).toInt());
    case C::Invoiced: return v.toInt() != 0 ? QStringLiteral("Τιμολ  ") : QString();
    case C::Hotel: {
      const int hotel = v.toInt();
      // Both hotels show the same square; only the colour from foreground tells them apart.
      return hotel == 1 || hotel == 2 ? QStringLiteral("■   ") : QString();
    }
  }
  return v;
}

// Answers for the room, state and hotel columns only. An invalid colour means that the default
// text colour applies.
QColor TBookingsGridModel::foreground(int row, int column) const {
  const TBookingsCell cell = BookingsColumns[column].cell;
  if (cell != C::Room && cell != C::State && cell != C::Hotel) return {};
  if (fieldOf_.isEmpty()) const_cast<TBookingsGridModel*>(this)->findColumns();
  const DbQuery& q = list();
  const QPalette palette = QGuiApplication::palette();
  std::uint32_t code = 0;
  if (cell == C::Room || cell == C::State) {
    if (!StateColorCode(q.value(row, status_).toInt(), cell == C::State, code)) return {};
    return ColorFromCode(code, palette);
  }
  const int hotel = q.value(row, hotel_).toInt();
  if (hotel == 1) return ColorFromCode(Hotel1Color, palette);
  if (hotel == 2) return ColorFromCode(Hotel2Color, palette);
  return {};
}

QVariant TBookingsGridModel::data(const QModelIndex& index, int role) const {
  // The validity and row tests come first because foreground indexes the column table and the
  // query without checking.
  if (role == Qt::ForegroundRole && index.isValid() && index.row() < rowCount()) {
    const QColor c = foreground(index.row(), index.column());
    // An empty variant, rather than an invalid colour, leaves the view to use its own text colour.
    return c.isValid() ? QVariant(c) : QVariant();
  }
  return DbTableModel::data(index, role);
}

QVariant TBookingsGridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && section >= 0 && section < BookingsColumns.size()) {
    // Columns without the maroon mark fall through to the base model, so only marked titles get
    // this colour, while the bold font below applies to all the columns.
    if (role == Qt::ForegroundRole && BookingsColumns[section].maroonTitle) return QColor(0x80, 0, 0);
    if (role == Qt::FontRole) {
      QFont f;
      f.setBold(true);
      return f;
    }
  }
  return DbTableModel::headerData(section, o, role);
}
