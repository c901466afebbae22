/*
 * Shows a stay's passport pictures in one window, one at a time. On showing, the inputs set by the
 * opener become a file list, and CurrentPassport, counted from 1, says which file LoadPicture
 * reads into PassportPicture. DrawPicture stretches that image to the window's width, and it runs
 * again on each resize while an image is held.
 */
#include "guests/frmOldGuestsPassports.h"

#include "guests/PassportPictures.h"
#include "guests/WidgetPassportPicture.h"
#include "kit/WidgetControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Caption = QStringLiteral("Διαβατήρια πελατών");
}  // namespace

TfrmOldGuestsPassports::TfrmOldGuestsPassports(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmOldGuestsPassports"));
  setWindowTitle(Caption);
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  imgPassport = new QLabel(this);
  imgPassport->setObjectName(QStringLiteral("imgPassport"));
  imgPassport->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A label holding a pixmap otherwise takes the pixmap's size as its minimum, and the window
  // could not be made smaller again.
  imgPassport->setMinimumSize(1, 1);
  layout->addWidget(imgPassport, 1);
  pnBottom = new QWidget(this);
  pnBottom->setObjectName(QStringLiteral("pnBottom"));
  pnBottom->setFixedHeight(50);
  layout->addWidget(pnBottom);
  btNextPassport = MakeButton(pnBottom, QStringLiteral("btNextPassport"), QStringLiteral("Next"));
  btNextPassport->setDefault(true);
  btNextPassport->resize(75, 25);
  resize(521, 361);
  Connect(btNextPassport, &QPushButton::clicked, this, [this] { btNextPassportClick(); });
}

void TfrmOldGuestsPassports::FormShow() {
  setWindowTitle(Caption + QStringLiteral(" δωματίου ") + RoomNumber);
  PassportFiles = StayPassportFiles(PassportFolder, ArrivalDay, RoomNumber, 10);
  PassportCount = int(PassportFiles.size());
  if (PassportCount == 0) {
    ShowMessage(MsgNoPassports);
    CloseAfterShowing();
    return;
  }
  CurrentPassport = 1;
  LoadPicture();
}

void TfrmOldGuestsPassports::FormClose() { PassportPicture = QImage(); }

void TfrmOldGuestsPassports::btNextPassportClick() {
  if (PassportCount == 0) return;
  // Steps round the list: with three files, 1 gives 2, 2 gives 3, and 3 gives 3 % 3 + 1 = 1. The
  // check above keeps the divisor from being zero.
  CurrentPassport = CurrentPassport % PassportCount + 1;
  LoadPicture();
}

void TfrmOldGuestsPassports::LoadPicture() {
  PassportPicture = ReadPassportPicture(PassportFiles[CurrentPassport - 1]);
  DrawPicture();
}

void TfrmOldGuestsPassports::DrawPicture() { imgPassport->setPixmap(StretchedPicture(PassportPicture, width())); }

void TfrmOldGuestsPassports::resizeEvent(QResizeEvent* event) {
  TFormDialog::resizeEvent(event);
  // pnBottom has no layout, so the button is centred by hand at each new size.
  btNextPassport->move((width() - btNextPassport->width()) / 2, (pnBottom->height() - btNextPassport->height()) / 2);
  if (!PassportPicture.isNull()) DrawPicture();
}
