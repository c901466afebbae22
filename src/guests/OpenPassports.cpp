/*
 * Shows passport pictures modally and copies them between stays, supplying the PassportsFolder
 * setting where the caller gives no folder. OpenPassports lets StayPicturesOf work out folder, day
 * and room, then passes them to OpenPassportsViewer, which picks the form.
 */
#include "guests/OpenPassports.h"

#include "common/UserSettings.h"
#include "guests/PassportPictures.h"
#include "guests/frmOldGuestsPassports.h"
#include "guests/frmOldGuestsPassportsAll.h"
#include "platform/ui/WidgetModal.h"

namespace {
// Viewer needs a constructor taking the owner and these three fields, which are filled before
// ShowModal; the form is destroyed on return.
template <class Viewer>
void ShowViewer(QWidget* owner, const QString& folder, const QString& day, const QString& room) {
  Viewer w(owner);
  w.PassportFolder = folder;
  w.ArrivalDay = day;
  w.RoomNumber = room;
  ShowModal(w);
}
}  // namespace

void OpenPassportsViewer(QWidget* owner, const QString& folder, const QString& day, const QString& room, bool all) {
  if (all) ShowViewer<TfrmOldGuestsPassportsAll>(owner, folder, day, room);
  else ShowViewer<TfrmOldGuestsPassports>(owner, folder, day, room);
}

void OpenPassports(QWidget* owner, const TBooking& booking, bool all) {
  TStayPictures stay;
  if (StayPicturesOf(booking, PassportsFolder, stay)) OpenPassportsViewer(owner, stay.folder, stay.day, stay.room, all);
}

QStringList CopyPassportsToStay(const QDate& fromArrival, const QString& fromRoom, const QDate& toArrival,
                                const QString& toRoom) {
  return CopyPassportPictures(PassportsFolder, fromArrival, fromRoom, toArrival, toRoom);
}
