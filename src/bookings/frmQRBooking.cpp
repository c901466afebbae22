/*
 * Writes a booking's QR code to a picture file and shows it in a modal window of exactly the
 * picture's size. QRPicture has to be set before the window is shown, since FormShow takes both
 * image and size from it.
 */
#include "bookings/frmQRBooking.h"

#include "bookings/BookingQrCode.h"
#include "bookings/OpenBookingQRCode.h"
#include "platform/ui/WidgetModal.h"

#include <QLabel>
#include <QVBoxLayout>
#include <stdexcept>

TfrmQRBooking::TfrmQRBooking(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmQRBooking"));
  setWindowTitle(QStringLiteral("QR Κράτησης"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  qrImage = new QLabel(this);
  qrImage->setObjectName(QStringLiteral("qrImage"));
  qrImage->setAlignment(Qt::AlignCenter);
  layout->addWidget(qrImage);
}

void TfrmQRBooking::FormShow() {
  qrImage->setPixmap(QRPicture);
  setFixedSize(QRPicture.size());
}

void OpenBookingQRCode(DbConnection& db, int bookingId, QWidget* owner) {
  const QString file = WriteBookingQrCode(db, bookingId);
  QPixmap picture;
  // Loaded before the window is made, so an unreadable file ends in an exception and no empty
  // window appears.
  if (!picture.load(file, "BMP")) throw std::runtime_error("Αδύνατη η ανάγνωση της εικόνας QR.");
  TfrmQRBooking w(owner);
  w.QRPicture = picture;
  ShowModal(w);
}
