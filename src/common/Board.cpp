#include "common/Board.h"

#include "common/Utf8.h"

int BoardIndex(const QString& code) {
  const QByteArray bytes = CutUtf8Bytes(code.toUtf8(), int(BoardCodeMaxBytes));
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
