/*
 * Translates between a board's stored code, its number and its printed name, and looks up its day
 * prices. Codes are matched in BoardIndex alone; BoardLongName and foodPrices go through it, so
 * its result decides how they treat an unknown text.
 */
#include "common/Board.h"

#include "common/ParamsBoard.h"
#include "common/ParamsGeneral.h"
#include "common/Utf8.h"

int BoardIndex(const QString& code) {
  // The cut cannot turn a longer text into a code, since the longest code has three characters:
  // "HB1X5" becomes "HB1X" and still fails. The bytes need a named variable because text only
  // points into them.
  const QByteArray bytes = CutToChars(code, int(BoardCodeMaxChars)).toUtf8();
  const std::string_view text(bytes.constData(), size_t(bytes.size()));
  for (int b = bdRoomOnly; b < BoardTypeCount; ++b)
    if (BoardCodes[size_t(b)] == text) return b;
  return -1;
}

QString BoardCode(int board) {
  if (board < bdRoomOnly || board >= BoardTypeCount) return QString();
  const std::string_view code = BoardCodes[size_t(board)];
  return QString::fromLatin1(code.data(), qsizetype(code.size()));
}

QString BoardLongName(const QString& code) {
  switch (BoardIndex(code)) {
    case bdBB: return QStringLiteral("BED AND BREAKFAST");
    case bdHB: return QStringLiteral("HALF BOARD");
    case bdFB: return QStringLiteral("FULL BOARD");
    case bdHI: return QStringLiteral("HALF INCLUSIVE");
    case bdAI: return QStringLiteral("ALL INCLUSIVE");
    case bdHB1: return FoodHB1;
    case bdHB2: return FoodHB2;
    case bdFB1: return FoodFB1;
    case bdFB2: return FoodFB2;
    default: return QString();  // room only, and a text that is no code
  }
}

namespace {
// An index of -1 meets neither branch, so a plain else here would read the tables at -1. For "HB1"
// in set 2 the adult price is FoodPriceAdult[6][2].
void foodPrices(int set, const QString& code, Money& adult, Money& child) {
  const int board = BoardIndex(code);
  if (board == bdRoomOnly) {
    adult = Money();
    child = Money();
  } else if (board > bdRoomOnly) {
    adult = FoodPriceAdult[board][set];
    child = FoodPriceChild[board][set];
  }
}
}  // namespace

void FoodPricesSet1(const QString& code, Money& adult, Money& child) { foodPrices(1, code, adult, child); }
void FoodPricesSet2(const QString& code, Money& adult, Money& child) { foodPrices(2, code, adult, child); }
void FoodPricesSet3(const QString& code, Money& adult, Money& child) { foodPrices(3, code, adult, child); }
void FoodPricesSet4(const QString& code, Money& adult, Money& child) { foodPrices(4, code, adult, child); }
