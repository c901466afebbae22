/*
 * Moves settings between `params` and the globals by handing fixed key lists to the row store, and
 * codes passwords from the arguments alone.
 */
#include "data/Parameters.h"

#include "data/ParamStore.h"
#include "common/ParamsBoard.h"

void ReadParameters(DbConnection& db) {
  ReadParamKeys(db, ReadParameterKeys());
  // Recounted from zero after each read; gaps are skipped, so dates in seasons 1 and 3 only give
  // 2.
  SeasonCount = 0;
  for (int n = 1; n <= MaxSeasons; ++n)
    if (!IsDayZero(Seasons[n].FromDate)) ++SeasonCount;
}

void WriteParameters(DbConnection& db) { WriteParamKeys(db, WriteParameterKeys()); }

QString EncodePassword(const QString& clear, int key) {
  QByteArray bytes = clear.toUtf8();
  // With key 5, "A" (0x41) becomes 0x44, stored as "44"; the same XOR restores it.
  for (char& c : bytes) c = char(quint8(c) ^ quint8(key));
  return QString::fromLatin1(bytes.toHex());
}

QString DecodePassword(const QString& stored, int key) {
  auto digit = [](QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
  };
  QByteArray bytes;
  for (qsizetype i = 0; i + 1 < stored.size(); i += 2) {
    const int hi = digit(stored[i]);
    const int lo = digit(stored[i + 1]);
    // A pair that is not two hexadecimal digits reads as a space; a lone last digit is ignored.
    const int b = (hi < 0 || lo < 0) ? 32 : hi * 16 + lo;
    // The substitute 32 is XORed too: key 5 turns it into 37.
    bytes.append(char(quint8(b) ^ quint8(key)));
  }
  return QString::fromUtf8(bytes);
}
