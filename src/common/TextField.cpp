#include "common/TextField.h"

#include "common/Utf8.h"

int CharCount(const QString& text) {
  int n = 0;
  for (qsizetype i = 0; i < text.size(); ++i, ++n)
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
      ++i;
  return n;
}

QString FirstChars(const QString& text, int n) {
  if (n < 1)
    return {};
  qsizetype i = 0;
  for (int taken = 0; i < text.size() && taken < n; ++i, ++taken)
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
      ++i;
  return text.left(i);
}

QString FixedField(const QString& text, int width, TWidthUnit unit, TAlign align, TOverflow overflow) {
  const bool bytes = unit == TWidthUnit::Utf8Bytes;
  QString field = text;
  if (overflow == TOverflow::Cut)
    field = bytes ? CutToBytes(field, width) : FirstChars(field, width);
  const int used = bytes ? Utf8Length(field) : CharCount(field);
  if (used >= width)
    return field;
  const QString pad(width - used, QLatin1Char(' '));
  return align == TAlign::Left ? field + pad : pad + field;
}
