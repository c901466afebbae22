/*
 * Runs the new booking window once with the given presets.
 */
#include "bookings/OpenBookingNew.h"

#include "bookings/frmBookingNew.h"
#include "platform/ui/WidgetModal.h"

TNewBookingOutcome OpenBookingNew(DbConnection& db, QWidget* parent, const TNewBookingPresets& presets) {
  TfrmBookingNew w(db, parent);
  w.SetPresets(presets);
  ShowModal(w);
  // Read while the window object still exists; the dialog's own result is not used.
  return {w.LastArrival(), w.LastRoomNumber()};
}
