#include "platform/qr/QrCode.h"

#include <qrcodegen/qrcodegen.hpp>

#include <stdexcept>

QImage QrCodeImage(const QString& text, int scale, int border) {
  const QByteArray utf8 = text.toUtf8();
  // A text with a NUL byte cannot pass as a C string: bytes mode carries it whole.
  const std::vector<qrcodegen::QrSegment> segments =
      utf8.contains('\0') ? std::vector<qrcodegen::QrSegment>{qrcodegen::QrSegment::makeBytes(
                                std::vector<std::uint8_t>(utf8.begin(), utf8.end()))}
                          : qrcodegen::QrSegment::makeSegments(utf8.constData());
  try {
    // Level M exactly: no raising of the level where the symbol would have room for it.
    const qrcodegen::QrCode qr =
        qrcodegen::QrCode::encodeSegments(segments, qrcodegen::QrCode::Ecc::MEDIUM, qrcodegen::QrCode::MIN_VERSION,
                                          qrcodegen::QrCode::MAX_VERSION, -1, false);
    const int size = qr.getSize();
    const int side = (size + 2 * border) * scale;
    QImage image(side, side, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        if (!qr.getModule(x, y)) continue;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) image.setPixel((x + border) * scale + dx, (y + border) * scale + dy, 1);
      }
    return image;
  } catch (const qrcodegen::data_too_long&) {
    throw std::runtime_error("Το κείμενο δεν χωράει σε κωδικό QR.");
  }
}

void SaveQRCodeBitmap(const QString& fileName, const QString& text) {
  const QImage image = QrCodeImage(text);
  if (!image.save(fileName, "BMP"))
    throw std::runtime_error(QStringLiteral("Αδύνατη η εγγραφή του αρχείου %1.").arg(fileName).toStdString());
}
