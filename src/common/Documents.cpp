#include "common/Documents.h"

#include <QDir>

QImage LogoPicture;
QImage SignPicture;

void LoadDocumentPictures(const QString& folder) {
  const QDir dir(folder);
  LogoPicture = QImage(dir.filePath(QStringLiteral("logo.png")));
  SignPicture = QImage(dir.filePath(QStringLiteral("sign.png")));
}

void FreeDocumentPictures() {
  LogoPicture = QImage();
  SignPicture = QImage();
}
