/*
 * Builds the statement for the rooms in house and presents its rows as a table with a coloured
 * hotel mark. TGuestsSort supplies the last line of the statement, and the model reads the
 * resulting columns by name. Rooms without a booking stay in the list through left joins, and
 * RowHasBooking decides for each row which cells are filled and which hotel colours the mark.
 */
#include "guests/GuestsView.h"

#include "common/ColorCodes.h"
#include "common/Helpers.h"
#include "common/NumberFormat.h"
#include "common/ParamsColors.h"
#include "common/SqlConstants.h"
#include "platform/core/Dates.h"

#include <QGuiApplication>
#include <QPalette>

const QString RoomChargesSql =
    QStringLiteral("SELECT * FROM charges WHERE room_number = :room_number ORDER BY charge_date DESC, charge_id DESC;");

// The columns named after the star get their own aliases where several tables share a name, such
// as the hotel of the room and that of the booking. The left joins keep a room whose booking is
// absent, with nulls in the booking's columns. A null name_1 fails the length test just like an
// empty one, so such rooms are not listed.
QStringList GuestsViewSqlLines(const QString& sortLine) {
  return {QStringLiteral("SELECT *, ") + SqlBookingStayNights + QStringLiteral(" AS days,"),
          QStringLiteral("bookings.food, bookings.booking_id,"),
          QStringLiteral("rooms.hotel_id AS hotel_id_room,"),
          QStringLiteral("room_types.room_type_name, room_types.short_name AS room_type_short_name,"),
          QStringLiteral("touroper.voucher_type, touroper.display_name AS touroper_name,"),
          QStringLiteral("bookings.hotel_id AS hotel_id_invoice,"),
          QStringLiteral("bookings.arrival, bookings.departure, rooms.room_number,"),
          QStringLiteral("bookings.booked_room_type_rank, bookings.booked_room_type_name,"),
          QStringLiteral("( ") + SqlRemainJoined + QStringLiteral(" ) AS remain"),
          QStringLiteral("FROM rooms"),
          QStringLiteral("LEFT JOIN bookings ON rooms.booking_id = bookings.booking_id"),
          QStringLiteral("LEFT JOIN touroper ON bookings.touroper_id = touroper.touroper_id"),
          QStringLiteral("LEFT JOIN room_types ON rooms.room_type_id = room_types.room_type_id"),
          QStringLiteral("WHERE LENGTH( rooms.name_1 ) <> 0"),
          sortLine};
}

void TGuestsSort::choose(int tag) {
  if (tag == column) {
    ascending = !ascending;
  } else {
    column = tag;
    ascending = true;
  }
}

// For the dates only the date follows the direction; rooms of the same day keep their fixed order.
QString TGuestsSort::line() const {
  const QString dir = ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
  switch (column) {
    case 1: return QStringLiteral("ORDER BY arrival %1, %2").arg(dir, QString::fromLatin1(SqlRoomOrderRooms.c_str()));
    case 2: return QStringLiteral("ORDER BY departure %1, %2").arg(dir, QString::fromLatin1(SqlRoomOrderRooms.c_str()));
    // Room numbers are text, so the length comes first: 9 sorts before 10, which plain text order
    // would reverse. Any tag other than 1 and 2 ends here.
    default: return QStringLiteral("ORDER BY LENGTH( rooms.room_number ) %1, rooms.room_number %1").arg(dir);
  }
}

// Resolves the five columns once, then scans row by row. Passing the row after the last hit
// continues the search; a negative start counts as 0.
int FindGuestRow(const DbQuery& list, int from, const QString& name) {
  if (name.isEmpty()) return -1;
  QList<int> columns;
  for (const char* f : {"name_1", "name_2", "name_3", "name_4", "name_5"})
    columns << list.fieldIndex(QString::fromLatin1(f));
  for (int row = std::max(0, from); row < list.recordCount(); ++row)
    for (int c : columns) {
      // A list without one of the name columns is still searched by the others.
      if (c < 0) continue;
      const QString guest = list.value(row, c).toString();
      if (!guest.isEmpty() && guest.startsWith(name, Qt::CaseSensitive)) return row;
    }
  return -1;
}

QString ChargeAmountText(Money amount) { return FormatFloat(QStringLiteral("#,##0.00"), amount); }

QString ChargesTotalText(const std::optional<Money>& total) { return total ? ChargeAmountText(*total) : QString(); }

// The order of these columns matters: cellValue and data address the mark (0), the first booking
// column (3) and the two dates (5 and 6) by position.
TGuestsViewModel::TGuestsViewModel(DbQuery& query, QObject* parent) : DbTableModel(query, parent) {
  setColumns({{QStringLiteral("hotel_id"), QStringLiteral("Ξεν")},
              {QStringLiteral("room_type_short_name"), QStringLiteral("Τύπος")},
              {QStringLiteral("room_number"), QStringLiteral("Δωμ")},
              {QStringLiteral("touroper_name"), QStringLiteral("Πράκτορας")},
              {QStringLiteral("booking_number"), QStringLiteral("Αριθμός κράτησης")},
              {QStringLiteral("arrival"), QStringLiteral("Άφιξη"), Qt::AlignCenter},
              {QStringLiteral("departure"), QStringLiteral("Αναχώρηση"), Qt::AlignCenter},
              {QStringLiteral("days"), QStringLiteral("Ημρ"), Qt::AlignCenter},
              {QStringLiteral("food"), QStringLiteral("Δτρ"), Qt::AlignCenter},
              {QStringLiteral("name_1"), QStringLiteral("Όνομα")}});
}

// Goes by the arrival, which the left join leaves null when there is no booking; day zero counts
// as no date too.
bool TGuestsViewModel::RowHasBooking(int row) const {
  const DbQuery& q = query();
  const QVariant a = q.value(row, q.fieldIndex(QStringLiteral("arrival")));
  return !a.isNull() && a.toDate().isValid() && a.toDate() != DayZero();
}

int TGuestsViewModel::HotelOfRow(int row) const {
  const DbQuery& q = query();
  const QString field = RowHasBooking(row) ? QStringLiteral("hotel_id_invoice") : QStringLiteral("hotel_id_room");
  return int(q.value(row, q.fieldIndex(field)).toLongLong());
}

// The mark replaces the hotel number, whose meaning is carried by the colour from data. The
// booking test comes before the date formatting, so the dates of a room without a booking are
// never formatted.
QVariant TGuestsViewModel::cellValue(int row, int column) const {
  if (column == 0) return QStringLiteral("■");
  if (column >= 3 && !RowHasBooking(row)) return {};
  if (column == 5 || column == 6) {
    const QDate d = query().value(row, fieldColumn(column)).toDate();
    // Must precede the name lookup: an invalid date has weekday 0, which would index DayNames with
    // -1. Qt counts Monday as 1, hence the subtraction.
    if (!d.isValid() || d == DayZero()) return {};
    return DayNames[d.dayOfWeek() - 1] + QStringLiteral("  ") + d.toString(QStringLiteral("dd/MM"));
  }
  return DbTableModel::cellValue(row, column);
}

QVariant TGuestsViewModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::ForegroundRole && index.column() == 0) {
    // Hotel 1 has its own colour and every other number takes that of hotel 2. A code that gives
    // no valid colour falls through to the base model.
    const QColor c =
        ColorFromCode(HotelOfRow(index.row()) == 1 ? Hotel1Color : Hotel2Color, QGuiApplication::palette());
    if (c.isValid()) return c;
  }
  return DbTableModel::data(index, role);
}
