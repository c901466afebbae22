/*
 * Draws the letterhead and foot that document printouts share, and computes the grid their
 * coordinates come from. A layout builds the grid from the printer's metrics, draws downward from
 * the y that the letterhead returns, and closes with the foot, whose rows are counted up from the
 * page's end.
 */
#include "common/PrintDocumentParts.h"

#include "common/AmountInWords.h"
#include "common/Documents.h"

TDocumentGrid::TDocumentGrid(const TPrintMetrics& m, const QImage& logo) {
  W = m.paperWidth();
  H = m.paperHeight();
  LH = m.lineHeight();
  Rows = (H - 100) / LH;
  // Thirteen column widths share W - 300, rounded down: with W = 2900, CW is 200 and C[9] is 2500,
  // so the last column, up to R = 2760, is 260 dots wide.
  CW = (W - 300) / 13;
  C[0] = 100;
  C[1] = C[0] + CW;
  C[2] = C[1] + 4 * CW;
  for (int i = 3; i < 10; ++i) C[i] = C[i - 1] + CW;
  R = W - 140;
  HX = (logo.isNull() ? 0 : logo.width()) + 150;
}

// Every id other than 1 gets the second hotel's data.
const THotelData& HotelDataOf(int hotelId) { return hotelId == 1 ? Hotel1Data : Hotel2Data; }

int DrawLetterhead(TPrintLayout& layout, const THotelData& data, int x, int lh) {
  int y = 50;
  for (int n = 1; n <= 6; ++n, y += lh)
    layout.text(x, y, data[n], n == 1 || n == 6 ? TFontStyle::Bold : TFontStyle::Regular);
  return y;
}

void DrawDocumentFoot(TPrintLayout& layout, const TDocumentGrid& g, int ruleX, Money amountInWords,
                      const QString& payment, const THotelData& data) {
  layout.line(ruleX, g.Foot(7), g.R, g.Foot(7));
  layout.text(g.C[0], g.Foot(6), QStringLiteral("Ποσό ολογράφως  : ") + AmountInWords(amountInWords), TFontStyle::Bold);
  layout.text(g.C[7], g.Foot(6), QStringLiteral("Εκδοση"), TFontStyle::Bold);
  if (!payment.isEmpty())
    layout.text(g.C[0], g.Foot(4), QStringLiteral("Τρόπος πληρωμής : ") + payment, TFontStyle::Bold);
  layout.picture(g.C[8], g.Foot(6), SignPicture);
  layout.line(g.C[0], g.Foot(2) - 20, g.R, g.Foot(2) - 20);
  layout.text(g.C[0], g.Foot(2), data[7] + data[8], TFontStyle::Bold);
}

QString IntField(int value, int width) { return QStringLiteral("%1").arg(value, width); }
