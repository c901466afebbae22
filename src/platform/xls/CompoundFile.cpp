#include "platform/xls/CompoundFile.h"

#include <QtEndian>

#include <cstring>

namespace {
constexpr int kSector = 512;
constexpr int kEntriesPerSector = kSector / 4;
constexpr int kHeaderDifat = 109;
constexpr int kMiniStreamCutoff = 4096;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;

void Put16(QByteArray& a, int at, quint16 v) { qToLittleEndian(v, a.data() + at); }
void Put32(QByteArray& a, int at, quint32 v) { qToLittleEndian(v, a.data() + at); }

QByteArray DirectoryEntry(const QString& name, int type, quint32 child, quint32 start, quint32 size) {
  QByteArray e(128, '\0');
  Put32(e, 68, kNoStream);
  Put32(e, 72, kNoStream);
  Put32(e, 76, kNoStream);
  if (type == 0) return e;
  for (int i = 0; i < name.size() && i < 31; ++i) Put16(e, i * 2, name[i].unicode());
  Put16(e, 64, quint16((std::min<int>(int(name.size()), 31) + 1) * 2));
  e[66] = char(type);
  e[67] = 1;  // black
  Put32(e, 76, child);
  Put32(e, 116, start);
  Put32(e, 120, size);
  return e;
}
}  // namespace

QByteArray CompoundFileWithStream(const QString& streamName, QByteArray stream) {
  if (stream.size() < kMiniStreamCutoff) stream.append(QByteArray(kMiniStreamCutoff - stream.size(), '\0'));
  const int dataSectors = int((stream.size() + kSector - 1) / kSector);
  stream.append(QByteArray(dataSectors * kSector - stream.size(), '\0'));
  const quint32 streamSize = quint32(stream.size());

  // Sectors: the stream, one directory sector, the FAT, the DIFAT beyond the header's 109 entries.
  int fat = 1, difat = 0;
  for (;;) {
    const int total = dataSectors + 1 + fat + difat;
    const int needFat = (total + kEntriesPerSector - 1) / kEntriesPerSector;
    const int needDifat = needFat > kHeaderDifat ? (needFat - kHeaderDifat + 126) / 127 : 0;
    if (needFat == fat && needDifat == difat) break;
    fat = needFat, difat = needDifat;
  }
  const int dirSector = dataSectors;
  const int firstFat = dirSector + 1;
  const int firstDifat = firstFat + fat;

  QByteArray fatBytes(fat * kSector, '\xFF');
  for (int i = 0; i < dataSectors; ++i)
    Put32(fatBytes, i * 4, i + 1 < dataSectors ? quint32(i + 1) : kEndOfChain);
  Put32(fatBytes, dirSector * 4, kEndOfChain);
  for (int i = 0; i < fat; ++i) Put32(fatBytes, (firstFat + i) * 4, kFatSector);
  for (int i = 0; i < difat; ++i) Put32(fatBytes, (firstDifat + i) * 4, kDifatSector);

  QByteArray header(kSector, '\0');
  const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(header.data(), signature, 8);
  Put16(header, 24, 0x003E);  // minor version
  Put16(header, 26, 0x0003);  // major version 3: 512-byte sectors
  Put16(header, 28, 0xFFFE);  // little endian
  Put16(header, 30, 9);       // sector size 2^9
  Put16(header, 32, 6);       // mini sector size 2^6
  Put32(header, 44, quint32(fat));
  Put32(header, 48, quint32(dirSector));
  Put32(header, 56, kMiniStreamCutoff);
  Put32(header, 60, kEndOfChain);  // no mini FAT
  Put32(header, 68, difat ? quint32(firstDifat) : kEndOfChain);
  Put32(header, 72, quint32(difat));
  for (int i = 0; i < kHeaderDifat; ++i)
    Put32(header, 76 + i * 4, i < fat ? quint32(firstFat + i) : kFree);

  QByteArray difatBytes(difat * kSector, '\xFF');
  for (int d = 0; d < difat; ++d) {
    for (int k = 0; k < 127; ++k) {
      const int f = kHeaderDifat + d * 127 + k;
      if (f < fat) Put32(difatBytes, d * kSector + k * 4, quint32(firstFat + f));
    }
    Put32(difatBytes, d * kSector + 127 * 4, d + 1 < difat ? quint32(firstDifat + d + 1) : kEndOfChain);
  }

  QByteArray directory;
  directory += DirectoryEntry("Root Entry", 5, 1, kEndOfChain, 0);
  directory += DirectoryEntry(streamName, 2, kNoStream, 0, streamSize);
  directory += DirectoryEntry({}, 0, 0, 0, 0);
  directory += DirectoryEntry({}, 0, 0, 0, 0);

  QByteArray file;
  file.reserve(header.size() + stream.size() + directory.size() + fatBytes.size() + difatBytes.size());
  file += header;
  file += stream;
  file += directory;
  file += fatBytes;
  file += difatBytes;
  return file;
}
