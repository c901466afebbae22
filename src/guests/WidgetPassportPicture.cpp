/*
 * Loads a passport picture from disk, with a message and a null image on failure, and scales a
 * loaded picture to a given width.
 */
#include "guests/WidgetPassportPicture.h"

#include "guests/PassportPictures.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QImageReader>

QImage ReadPassportPicture(const QString& file) {
  QImageReader reader(file);
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
    ShowMessage(QStringLiteral("Η εικόνα διαβατηρίου %1 δεν μπορεί να διαβαστεί (%2).")
                    .arg(QDir::toNativeSeparators(file), reader.errorString()));
    return {};
  }
  return image;
}

QPixmap StretchedPicture(const QImage& image, int width) {
  const int height = StretchedHeight(image.width(), image.height(), width);
  if (height <= 0 || width <= 0) return {};
  // The height already follows from the picture's proportions, so the scaling takes both sizes as
  // given.
  return QPixmap::fromImage(image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
