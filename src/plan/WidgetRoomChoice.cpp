/*
 * Returns false both when the dialog yields no choice, which is silent, and when StoreRoomChoice
 * refuses, which shows its text; an empty text from it means the room was stored.
 */
#include "plan/WidgetRoomChoice.h"

#include "bookings/OpenBookingRooms.h"
#include "plan/BookingOperations.h"
#include "platform/ui/Dialogs.h"

bool ChooseAndStoreRoom(QWidget* owner, DbConnection& db, const TBooking& booking, bool secondPart, bool allocate) {
  TRoomChoice choice;
  if (!ChooseBookingRoom(owner, db, booking, secondPart, choice)) return false;
  const QString refusal = StoreRoomChoice(db, booking, choice.roomNumber, choice.bookedTypeName, choice.bookedTypeRank,
                                          secondPart, allocate);
  if (!refusal.isEmpty()) {
    ShowMessage(refusal);
    return false;
  }
  return true;
}
