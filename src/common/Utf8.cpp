#include "common/Utf8.h"

#include <algorithm>
#include <utility>

int Utf8CharLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

QByteArray CutUtf8Bytes(const QByteArray& utf8, int maxBytes) {
  if (maxBytes <= 0) return {};
  if (utf8.size() <= maxBytes) {
    // Still drop a character that was already cut at the end.
    int end = int(utf8.size());
    int i = end - 1;
    while (i >= 0 && (uchar(utf8[i]) & 0xC0) == 0x80) --i;
    if (i < 0) return {};
    const int need = Utf8CharLength(uchar(utf8[i]));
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

int CharCount(const QString& text) {
  int count = 0;
  for (qsizetype i = 0; i < text.size(); ++i, ++count)
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  return count;
}

QString CutToChars(const QString& text, int maxChars) {
  if (maxChars < 1) return {};
  // A text of no more UTF-16 units than the limit has no more characters either.
  if (text.size() <= maxChars) return text;
  qsizetype i = 0;
  for (int taken = 0; i < text.size() && taken < maxChars; ++taken)
    i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
  return text.left(i);
}

namespace {
// Byte offset where character number first (1-based) begins and the bytes of up to count
// characters from there; {-1, 0} when the text has fewer than first characters.
std::pair<qsizetype, qsizetype> CharacterSpan(const QByteArray& b, qint64 first, qint64 count) {
  qsizetype p = 0;
  qint64 n = 1;
  while (p < b.size() && n < first) {
    p += Utf8CharLength(uchar(b[p]));
    ++n;
  }
  if (p >= b.size()) return {-1, 0};
  const qsizetype start = p;
  for (qint64 taken = 0; p < b.size() && taken < count; ++taken) p += Utf8CharLength(uchar(b[p]));
  return {start, std::min(p, b.size()) - start};
}
}  // namespace

int UTF8Len(const QString& s) {
  const QByteArray b = s.toUtf8();
  int c = 0;
  for (qsizetype p = 0; p < b.size(); p += Utf8CharLength(uchar(b[p]))) ++c;
  return c;
}

QString UTF8Part(const QString& s, int start, int count) {
  if (start < 1 || count < 1 || s.isEmpty()) return {};
  const QByteArray b = s.toUtf8();
  const auto [from, length] = CharacterSpan(b, start, count);
  if (from < 0) return {};
  return QString::fromUtf8(b.mid(from, length));
}

QString UTF8Left(const QString& s, int n) { return UTF8Part(s, 1, n); }
