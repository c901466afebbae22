#pragma once
// What the plan's booking actions and checks compute and store, without their windows: the
// action palette's entries and summary, reading the booking of a bar, lock and unlock, the count
// of locked bookings, a tour operator's plan colour.

#include "common/Records.h"
#include "plan/PlanData.h"
#include "platform/db/DbConnection.h"

#include <QString>
#include <QStringList>
#include <array>

// The action palette's entries: code (1..18), label name and caption.
struct TPlanAction {
  int code;
  const char* name;
  const char* caption;
};
extern const std::array<TPlanAction, 18> PlanActions;
// A code of the palette (1..18); anything else selects nothing.
bool PlanActionAvailable(int code);
enum TPlanActionCode : int {
  paView = 1,
  paViewGroup = 2,
  paModify = 3,
  paChangeRoom = 4,
  paSwapRooms = 5,
  paSplit = 6,
  paDuplicate = 7,
  paBreak = 8,
  paUnbreak = 9,
  paAllocate = 10,
  paUnallocate = 11,
  paLock = 12,
  paUnlock = 13,
  paCancel = 14,
  paDelete = 15,
  paConfirm = 16,
  paUnconfirm = 17,
  paViewDay = 18,
};

// The palette's summary of a booking, one line each.
QStringList BookingActionsLines(const TBooking& booking);

// The booking of a bar read fresh, with the room types of its room and of the room after its
// move. False when the booking is gone.
struct TPlanSelection {
  TBooking booking;
  bool secondPart = false;
  int roomTypeId = 0;
  int breakRoomTypeId = 0;
  QString touroperName;
};
bool ReadPlanSelection(DbConnection& db, int bookingId, bool secondPart, TPlanSelection& out);

// The plan's refusal of a lock: a booking in house, departed, no-show or with a room move.
inline const QString MsgCannotLock = QStringLiteral("Έχει γίνει ίδη η άφιξη ή κράτηση είναι σπασμένη!");

// "Υπάρχουν N κλειδωμένες κρατήσεις." over every year.
QString LockedBookingsMessage(DbConnection& db);

// A tour operator's name and plan colour; storing a new colour and giving it to its bars.
bool ReadTourOperColor(DbConnection& db, int touroperId, QString& name, int& color);
void StoreTourOperColor(DbConnection& db, int touroperId, int color);
void RecolorTourOperBars(TPlanData& plan, int touroperId, int color);

// The day and row of a double click on the plan as the new booking takes them: the column's day,
// today when that lies in the past.
struct TPlanDayPick {
  QDate arrival;
  int roomTypeId = 0;
  QString room;
};
TPlanDayPick PlanDayPick(const QDate& columnDate, int roomTypeId, const QString& room, const QDate& today);

// "Δωμάτιο αναχώρησης : 204  ** ΑΠΛΗΡΩΤΟ **" for a late check-out bar.
QString LateCheckoutBarMessage(const TPlanBar& bar);
