#include "common/Cipher.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>

#include <cstring>

namespace {
struct Schedule {
  BF_KEY key;
  explicit Schedule(const QByteArray& phrase) {
    BF_set_key(&key, int(phrase.size()), reinterpret_cast<const unsigned char*>(phrase.constData()));
  }
};

uint32_t readLE(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void writeLE(unsigned char* p, uint32_t v) {
  p[0] = v & 0xff;
  p[1] = (v >> 8) & 0xff;
  p[2] = (v >> 16) & 0xff;
  p[3] = (v >> 24) & 0xff;
}

// BF_encrypt works on two host-order 32-bit halves; we fill them little-endian.
void cryptBlock(unsigned char* block, const BF_KEY& key, int direction) {
  BF_LONG data[2] = {readLE(block), readLE(block + 4)};
  if (direction == BF_ENCRYPT) BF_encrypt(data, &key);
  else BF_decrypt(data, &key);
  writeLE(block, data[0]);
  writeLE(block + 4, data[1]);
}
}  // namespace

QByteArray EncryptString(const QByteArray& clear, const QByteArray& key) {
  const Schedule s(key);
  const int n = int(clear.size());
  const int total = ((n + 4 + 7) / 8) * 8;
  QByteArray buf(total, '\0');
  auto* p = reinterpret_cast<unsigned char*>(buf.data());
  writeLE(p, uint32_t(n));
  std::memcpy(p + 4, clear.constData(), size_t(n));
  for (int i = 0; i < total; i += 8) cryptBlock(p + i, s.key, BF_ENCRYPT);
  return buf;
}

QByteArray DecryptString(const QByteArray& cipher, const QByteArray& key) {
  if (cipher.isEmpty()) throw StreamReadError();
  const Schedule s(key);
  QByteArray buf = cipher;
  if (buf.size() % 8) buf.append(8 - buf.size() % 8, '\0');
  auto* p = reinterpret_cast<unsigned char*>(buf.data());
  for (int i = 0; i < buf.size(); i += 8) cryptBlock(p + i, s.key, BF_DECRYPT);
  const int32_t n = int32_t(readLE(p));
  if (n <= 0) return QByteArray();
  // Bytes that follow the length in the cipher text as given (the zero fill of a short last
  // block is not part of the stream).
  if (qsizetype(n) > cipher.size() - 4) throw StreamReadError();
  return buf.mid(4, n);
}
