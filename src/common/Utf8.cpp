#include "common/Utf8.h"

QByteArray CutUtf8Bytes(const QByteArray& utf8, int maxBytes) {
  if (maxBytes <= 0) return {};
  if (utf8.size() <= maxBytes) {
    // Still drop a character that was already cut at the end.
    int end = int(utf8.size());
    int i = end - 1;
    while (i >= 0 && (uchar(utf8[i]) & 0xC0) == 0x80) --i;
    if (i < 0) return {};
    const uchar lead = uchar(utf8[i]);
    const int need = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return end - i >= need ? utf8 : utf8.left(i);
  }
  int cut = maxBytes;
  // Step back over continuation bytes to the start of the character that does not fit.
  while (cut > 0 && (uchar(utf8[cut]) & 0xC0) == 0x80) --cut;
  return utf8.left(cut);
}

QString CutToBytes(const QString& text, int maxBytes) {
  const QByteArray b = text.toUtf8();
  if (b.size() <= maxBytes) return text;
  return QString::fromUtf8(CutUtf8Bytes(b, maxBytes));
}

int Utf8Length(const QString& text) { return int(text.toUtf8().size()); }
