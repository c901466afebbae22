#pragma once
// "QR Κράτησης": the picture of a booking's QR code, the window sized to it.

#include "kit/WidgetForm.h"

#include <QPixmap>

class QLabel;

class TfrmQRBooking : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmQRBooking(QWidget* parent = nullptr);
  // Set by the opener before the window is shown.
  QPixmap QRPicture;

protected:
  void FormShow() override;

private:
  QLabel* qrImage;
};
