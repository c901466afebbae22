/*
 * Shows up to four passport pictures of a stay at once, in a fixed two by two arrangement. Each
 * showing looks the files up again from the inputs set by the opener, and closing empties the
 * labels.
 */
#include "guests/frmOldGuestsPassportsAll.h"

#include "guests/PassportPictures.h"
#include "guests/WidgetPassportPicture.h"
#include "platform/ui/Dialogs.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

TfrmOldGuestsPassportsAll::TfrmOldGuestsPassportsAll(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmOldGuestsPassportsAll"));
  setWindowTitle(QStringLiteral("Διαβατήρια πελατών"));
  setFixedSize(933, 534);
  const QPoint at[] = {{8, 8}, {474, 8}, {8, 274}, {474, 274}};
  for (int i = 0; i < 4; ++i) {
    Images[size_t(i)] = new QLabel(this);
    Images[size_t(i)]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
    Images[size_t(i)]->setGeometry(at[i].x(), at[i].y(), 450, 250);
    Images[size_t(i)]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
}

void TfrmOldGuestsPassportsAll::FormShow() {
  setWindowTitle(QStringLiteral("Διαβατήρια πελατών δωματίου ") + RoomNumber);
  // The limit of 4 matches the size of Images, which the loop below indexes by file number;
  // raising it needs more labels.
  PassportFiles = StayPassportFiles(PassportFolder, ArrivalDay, RoomNumber, 4);
  PassportCount = int(PassportFiles.size());
  if (PassportCount == 0) {
    ShowMessage(MsgNoPassports);
    CloseAfterShowing();
    return;
  }
  for (int n = 0; n < PassportCount; ++n)
    Images[size_t(n)]->setPixmap(StretchedPicture(ReadPassportPicture(PassportFiles[n]), 450));
}

void TfrmOldGuestsPassportsAll::FormClose() {
  // Without this, a later stay with fewer files would still show the earlier stay's pictures in
  // the unused labels.
  for (QLabel* image : Images) image->clear();
}
