#pragma once
// Rooms of every type still free on each of 28 days, counting only the bookings made up to a
// chosen booking date: a booking allocated, checked in or checked out takes one room of its
// room's type on each night from its arrival to the day before its departure. Unallocated,
// cancelled, no-show and unconfirmed bookings take none, nor does a booking without a room.
// An overbooked type shows a negative number.

#include "common/Records.h"
#include "platform/db/DbConnection.h"
#include "kit/TextGridModel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

inline constexpr int AvailabilityDays = 28;
using TDayCounts = std::array<int, AvailabilityDays>;

struct TAvailabilityRow {
  int RoomTypeId = 0;
  QString Name;
  int Rooms = 0;  // num_of_rooms of the type
  TDayCounts Free{};
};

struct TAvailability {
  QDate StartDate;
  std::array<QString, AvailabilityDays> DayNames;  // "Δευ" .. "Κυρ"
  std::array<QString, AvailabilityDays> DayTexts;  // "dd/MM"
  int TodayColumn = -1;                            // 1..28: the column of the base date; -1 when it is not shown
  QList<TAvailabilityRow> Types;                   // in the order given
  TDayCounts FreeTotal{};
  TDayCounts Occupied{};  // rooms of every type minus the free ones
};

// The 28 days from start for the room types given (the program passes the RoomTypes cache).
TAvailability CountAvailability(DbConnection& db, const QList<TRoomType>& types, const QDate& start,
                                const QDate& bookingTill, const QDate& baseDate);

// The room-type cache entries 1..RoomTypeCount, in cache order.
QList<TRoomType> CachedRoomTypes();

// A count as the grid writes it: right-aligned in nine characters.
QString AvailabilityCell(int n);

// The grid as the window shows it: 29 columns (the labels, then the days) and one row per type
// between two heading rows (day names, "dd/mm") and two total rows (free rooms of every type in
// blue, occupied rooms in red, both bold). The base date's headings stand out in red.
TGridCells AvailabilityCells(const TAvailability& a);

// The navigation of the availability grid: the days shown, the booking date that counts and the
// base date whose column is marked.
class TAvailabilityGrid {
public:
  void FormShow(const QDate& today);  // base, start and booking date := today
  void setYear(int year);             // moves all three to that year, month and day kept
  void move(int days);                // -28, -7, -1, +1, +7, +28
  void btTodayClick(const QDate& today);
  void setBookingTill(const QDate& d) { bookingTill_ = d; }
  const QDate& baseDate() const { return base_; }
  const QDate& startDate() const { return start_; }
  const QDate& bookingTill() const { return bookingTill_; }
  int year() const { return base_.year(); }
  TAvailability Fill(DbConnection& db, const QList<TRoomType>& types) const;

private:
  QDate base_, start_, bookingTill_;
};
