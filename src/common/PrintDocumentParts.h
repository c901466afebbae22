#pragma once
// Pieces that the drawn document printouts share: the column grid of the receipt, invoice and
// stay-tax receipt, the letterhead beside the logo, and the foot of a document (amount in words,
// issuer, payment, signature, the hotel's footer line).

#include "common/ParamsHotel.h"
#include "platform/core/Money.h"
#include "platform/print/PrintFrame.h"

#include <QImage>
#include <QString>
#include <array>

// Column edges and rows of a document page in dots: C0 = 100, C1 = C0 + CW, C2 = C1 + 4 x CW,
// then one CW apart; the right edge R = W - 140; Rows lines of LH fit above the foot margin.
struct TDocumentGrid {
  explicit TDocumentGrid(const TPrintMetrics& m, const QImage& logo);
  int W = 0, H = 0, LH = 0, Rows = 0, CW = 0, R = 0, HX = 0;
  std::array<int, 10> C{};
  int Foot(int n) const { return (Rows - n) * LH; }
};

using THotelData = OneBased<QString, HotelDataLines>;
const THotelData& HotelDataOf(int hotelId);

// Letterhead lines 1 to 6 at x from y = 50, one LH apart; lines 1 and 6 bold. Returns the y
// below line 6.
int DrawLetterhead(TPrintLayout& layout, const THotelData& data, int x, int lh);

// The foot of a document, rows counted from the page's foot: a rule from ruleX at Foot(7), the
// amount in words and "Εκδοση" at Foot(6), the payment line at Foot(4) (none when empty), the
// signature at (C8, Foot(6)), a rule above Foot(2) and the footer (data lines 7 and 8).
void DrawDocumentFoot(TPrintLayout& layout, const TDocumentGrid& g, int ruleX, Money amountInWords,
                      const QString& payment, const THotelData& data);

// Integers right-aligned in a field, as "%Nd" writes them.
QString IntField(int value, int width);
