/*
 * Cuts the text when asked, then measures what is left and pads the shortfall.
 */
#include "common/TextField.h"

#include "common/Utf8.h"

QString FixedField(const QString& text, int width, TWidthUnit unit, TAlign align, TOverflow overflow) {
  const bool bytes = unit == TWidthUnit::Utf8Bytes;
  QString field = text;
  if (overflow == TOverflow::Cut) field = bytes ? CutToBytes(field, width) : UTF8Part(field, 1, width);
  // Measured after the cut: Greek letters cut to 5 bytes keep two (4 bytes), so one space is still
  // added.
  const int used = bytes ? Utf8Length(field) : UTF8Len(field);
  if (used >= width) return field;
  const QString pad(width - used, QLatin1Char(' '));
  return align == TAlign::Left ? field + pad : pad + field;
}
