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
  QVector<std::pair<int64_t, int64_t>> lines;  // net and VAT of each line with an amount in the part
  int stored = -2;                             // the rate its lines store; -2: none read yet, -1: none or not one
};

void AddLine(TVatPart& part, Money net, Money vat, int stored) {
  part.net += net;
  part.vat += vat;
  if (!net.isZero() || !vat.isZero()) part.lines.append({net.units(), vat.units()});
  part.stored = part.stored == -2 || part.stored == stored ? stored : -1;
}

// The VAT of gross g at p % is g x p / (100 + p); a line's stored VAT, rounded to the cent,
// differs from it by (100 x VAT - p x net) / (100 + p), at most half a cent (50 units).
bool FitsEveryLine(const TVatPart& part, int p) {
  for (const auto& [net, vat] : part.lines)
    if (std::llabs(100 * vat - p * net) > int64_t(50) * (100 + p)) return false;
  return true;
}

int PartRate(const TVatPart& part, int current) {
  if (part.stored >= 0) return part.stored * 10;
  const int64_t net = part.net.units(), vat = part.vat.units();
  if (net == 0) return current * 10;
  const int64_t worked = DivideHalfEven(vat * 1000, net);  // tenths of a percent
  // A whole percent that gives back every line's VAT: today's when it is one of several, else the
  // one nearest the part's VAT to its net.
  int best = -1;
  for (int p = 0; p <= MaxVatPercent; ++p) {
    if (!FitsEveryLine(part, p)) continue;
    if (p == current) return current * 10;
    if (best < 0 || std::llabs(p * 10 - worked) < std::llabs(best * 10 - worked)) best = p;
  }
  return best >= 0 ? best * 10 : int(worked);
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
