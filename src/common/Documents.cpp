#include "common/Documents.h"

#include "common/NumberFormat.h"
#include "common/ParamsGeneral.h"
#include "platform/core/Rounding.h"

#include <QDir>
#include <QVector>
#include <cstdlib>

namespace {
// The range of the VAT parameters (dlgParameters): every rate a document was issued with.
constexpr int MaxVatPercent = 50;

struct TVatPart {
  Money net, vat;
  int lines = 0;    // lines with an amount in the part
  int stored = -2;  // the rate its lines store; -2: none read yet, -1: none or not one
};

void AddLine(TVatPart& part, Money net, Money vat, int stored) {
  part.net += net;
  part.vat += vat;
  if (!net.isZero() || !vat.isZero()) ++part.lines;
  part.stored = part.stored == -2 || part.stored == stored ? stored : -1;
}

int PartRate(const TVatPart& part, int current) {
  if (part.stored >= 0) return part.stored * 10;
  const int64_t net = part.net.units(), vat = part.vat.units();
  if (net == 0) return current * 10;
  // The VAT of gross g at p % is g × p / (100 + p); the stored VAT differs from it by
  // (100 × VAT − p × net) / (100 + p), which rounding to the cent keeps within half a cent a line.
  QVector<int> fits;
  for (int p = 0; p <= MaxVatPercent; ++p)
    if (std::llabs(100 * vat - p * net) <= int64_t(50) * part.lines * (100 + p)) fits.append(p);
  if (fits.size() == 1) return fits[0] * 10;
  if (fits.size() > 1 && fits.contains(current)) return current * 10;
  return int(DivideHalfEven(vat * 1000, net));
}
}  // namespace

TDocumentVatRates DocumentVatRates(const TVoucherDocument& document) {
  TVatPart rooms, food;
  for (int i = 1; i <= document.VoucherLineCount; ++i) {
    const TVoucherLine& l = document.VoucherLines[i];
    AddLine(rooms, l.rooms_net, l.rooms_vat, l.vat_rooms);
    AddLine(food, l.food_net, l.food_vat, l.vat_food);
  }
  return {PartRate(rooms, VATRooms), PartRate(food, VATFood)};
}

QString VatRateText(int tenths) {
  if (tenths % 10 == 0) return QString::number(tenths / 10);
  return QString::number(tenths / 10.0, 'f', 1).replace(u'.', NumberFormatSettings.DecimalSeparator);
}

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
