#include "common/Documents.h"

#include <QDir>

TTourOper VoucherTourOper;
OneBased<TVoucherLine, MaxVoucherLines> VoucherLines;
int VoucherLineCount = 0;
TOvernightVoucher OvernightVoucher;
TTourOper OverbookTourOper;
OneBased<TVoucherLine, MaxVoucherLines> OverbookVoucherLines;
TOvernightVoucher OverbookOvernightVoucher;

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
