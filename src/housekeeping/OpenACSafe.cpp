/*
 * Runs the rental dialog and stores its result. EditBookingACSafe reads the booking and hands its
 * values to EditACSafe, which writes only after the dialog is accepted.
 */
#include "housekeeping/OpenACSafe.h"

#include "housekeeping/ACSafe.h"
#include "housekeeping/frmBookingACSafe.h"
#include "housekeeping/frmBookingsACSafe.h"
#include "common/CodeSets.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/ui/WidgetModal.h"

bool EditACSafe(QWidget* owner, DbConnection& db, int bookingId, const QString& roomNumber, const QDateTime& arrival,
                const QDateTime& departure, const QDateTime& acSwitchOff, bool ac, bool safeBox, bool doubleAC) {
  QDateTime switchOff;
  bool newAC = false, newSafe = false;
  {
    TfrmBookingACSafe w(owner);
    w.SetData(roomNumber, arrival, departure, acSwitchOff, ac, safeBox, doubleAC);
    if (ShowModal(w) != QDialog::Accepted) return false;
    // The values are taken out while the dialog still exists; the write follows once its scope has
    // ended.
    w.GetData(switchOff, newAC, newSafe);
  }
  WriteACSafe(db, bookingId, switchOff, newAC, newSafe);
  return true;
}

bool EditBookingACSafe(QWidget* owner, DbConnection& db, int bookingId) {
  const auto b = ReadACSafeBooking(db, bookingId);
  // The status comes from the row just read, not from the caller's list, which may be older.
  if (!b || b->booking_status != bsCheckedIn) return false;
  // An empty QTime with a valid date gives midnight.
  return EditACSafe(owner, db, bookingId, b->room_number, QDateTime(b->arrival, QTime()),
                    QDateTime(b->departure, QTime()), b->ac_switch_off, b->ac, b->safe_box, b->double_ac);
}

void ShowBookingsACSafe(QWidget* owner, DbConnection& db) { ShowKept<TfrmBookingsACSafe>(owner, db); }
