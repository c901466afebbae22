/*
 * Wraps one stream of bytes in a compound file, the container of .xls workbooks, and takes a named
 * stream out of such a container. The writer settles the sector counts first, then builds header,
 * stream, directory, FAT and DIFAT from those numbers and joins them. The reader checks the
 * header, loads the FAT, looks the name up in the directory and follows the stream's chain of
 * sectors. Damage found on the way is thrown as TCompoundDamage, which ReadCompoundFileStream
 * turns into a false result with a reason.
 */
#include "platform/xls/CompoundFile.h"

#include <QtEndian>

#include <cstring>

namespace {
constexpr int kSector = 512;
constexpr int kEntriesPerSector = kSector / 4;
// The FAT sector numbers kept in the header run from byte 76 exactly to its end: 76 + 109 * 4 =
// 512.
constexpr int kHeaderDifat = 109;
constexpr int kMiniStreamCutoff = 4096;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
// The same bits as kFree, but used for a directory entry's links to other entries.
constexpr quint32 kNoStream = 0xFFFFFFFF;

void Put16(QByteArray& a, int at, quint16 v) { qToLittleEndian(v, a.data() + at); }
void Put32(QByteArray& a, int at, quint32 v) { qToLittleEndian(v, a.data() + at); }

// One directory entry of 128 bytes. Type 5 is the root, 2 a stream and 0 an unused entry, which
// gets only its empty links.
QByteArray DirectoryEntry(const QString& name, int type, quint32 child, quint32 start, quint32 size) {
  QByteArray e(128, '\0');
  Put32(e, 68, kNoStream);
  Put32(e, 72, kNoStream);
  Put32(e, 76, kNoStream);
  if (type == 0) return e;
  // Cut at 31 characters, so the 64-byte name field keeps its closing zero.
  for (int i = 0; i < name.size() && i < 31; ++i) Put16(e, i * 2, name[i].unicode());
  // The length is in bytes and counts the closing zero: "Workbook" gives (8 + 1) * 2 = 18.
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
  // A stream below the cutoff would belong in the mini stream, which is not built here, so it is
  // filled up with zeros: an empty stream and one of 1000 bytes both take 8 sectors.
  if (stream.size() < kMiniStreamCutoff) stream.append(kMiniStreamCutoff - stream.size(), '\0');
  const int dataSectors = int((stream.size() + kSector - 1) / kSector);
  stream.append(dataSectors * kSector - stream.size(), '\0');
  // Taken after the filling, so the directory's size counts the added zeros too.
  const quint32 streamSize = quint32(stream.size());

  // Sectors: the stream, one directory sector, the FAT, the DIFAT beyond the header's 109 entries.
  int fat = 1, difat = 0;
  // The FAT also describes its own sectors and the DIFAT's, so the counts are worked out again
  // until they settle. 200 data sectors give 202 in the first round, which need 2 FAT sectors; the
  // second round gives 203, still 2, and stops.
  for (;;) {
    const int total = dataSectors + 1 + fat + difat;
    const int needFat = (total + kEntriesPerSector - 1) / kEntriesPerSector;
    // A DIFAT sector holds 127 numbers and a link to the next one: 110 FAT sectors need one, 237
    // need two.
    const int needDifat = needFat > kHeaderDifat ? (needFat - kHeaderDifat + 126) / 127 : 0;
    if (needFat == fat && needDifat == difat) break;
    fat = needFat, difat = needDifat;
  }
  const int dirSector = dataSectors;
  const int firstFat = dirSector + 1;
  const int firstDifat = firstFat + fat;

  // All bits set reads as kFree, so the entries past the last sector need no writing.
  QByteArray fatBytes(fat * kSector, '\xFF');
  // Each entry names the sector that follows: with 8 data sectors, entries 0 to 6 hold 1 to 7 and
  // entry 7 ends the chain.
  for (int i = 0; i < dataSectors; ++i) Put32(fatBytes, i * 4, i + 1 < dataSectors ? quint32(i + 1) : kEndOfChain);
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
  for (int i = 0; i < kHeaderDifat; ++i) Put32(header, 76 + i * 4, i < fat ? quint32(firstFat + i) : kFree);

  QByteArray difatBytes(difat * kSector, '\xFF');
  for (int d = 0; d < difat; ++d) {
    for (int k = 0; k < 127; ++k) {
      // The header has numbers 0 to 108, so the first DIFAT sector starts at 109 and the second at
      // 236.
      const int f = kHeaderDifat + d * 127 + k;
      if (f < fat) Put32(difatBytes, d * kSector + k * 4, quint32(firstFat + f));
    }
    Put32(difatBytes, d * kSector + 127 * 4, d + 1 < difat ? quint32(firstDifat + d + 1) : kEndOfChain);
  }

  QByteArray directory;
  // The root's child is entry 1, the stream added next; its own chain is empty, as there is no
  // mini stream.
  directory += DirectoryEntry("Root Entry", 5, 1, kEndOfChain, 0);
  directory += DirectoryEntry(streamName, 2, kNoStream, 0, streamSize);
  // Two unused entries fill the directory's sector: 4 * 128 = 512.
  directory += DirectoryEntry({}, 0, 0, 0, 0);
  directory += DirectoryEntry({}, 0, 0, 0, 0);

  QByteArray file;
  file.reserve(header.size() + stream.size() + directory.size() + fatBytes.size() + difatBytes.size());
  // This order must match the sector numbers given out above; sector 0 is the one right after the
  // header.
  file += header;
  file += stream;
  file += directory;
  file += fatBytes;
  file += difatBytes;
  return file;
}

namespace {

// A damaged container: the reason goes to the user.
struct TCompoundDamage {
  QString reason;
};

[[noreturn]] void Damaged(const char* reason) { throw TCompoundDamage{QString::fromUtf8(reason)}; }

// Offsets may come from the file's own fields, so one out of range is reported as damage instead
// of being read.
quint16 Get16(const QByteArray& a, qsizetype at) {
  if (at < 0 || at + 2 > a.size()) Damaged("δεδομένα πέρα από το τέλος του αρχείου");
  return qFromLittleEndian<quint16>(a.constData() + at);
}
quint32 Get32(const QByteArray& a, qsizetype at) {
  if (at < 0 || at + 4 > a.size()) Damaged("δεδομένα πέρα από το τέλος του αρχείου");
  return qFromLittleEndian<quint32>(a.constData() + at);
}

class TCompoundReader {
public:
  // The sector size and count must be set before ReadFat, which reads sectors by them.
  explicit TCompoundReader(const QByteArray& file) : file_(file) {
    static const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (file.size() < kSector || std::memcmp(file.constData(), signature, 8) != 0)
      Damaged("δεν είναι σύνθετο αρχείο του Office");
    const quint16 shift = Get16(file, 30);
    if (shift != 9 && shift != 12) Damaged("άγνωστο μέγεθος τομέα");
    sector_ = 1 << shift;
    const quint16 miniShift = Get16(file, 32);
    if (miniShift != 6) Damaged("άγνωστο μέγεθος μικρού τομέα");
    miniSector_ = 1 << miniShift;
    miniCutoff_ = Get32(file, 56);
    // Sectors that lie, at least in part, in the file (a last sector cut short is read padded).
    sectorCount_ = quint32((file.size() - sector_ + sector_ - 1) / sector_);
    if (file.size() <= sector_) sectorCount_ = 0;
    ReadFat();
  }

  // Gives the first match in the order of `names`: an earlier name wins over a later one wherever
  // they stand in the directory. Entries are gone through as stored, without following their
  // links.
  QByteArray Stream(const QStringList& names) {
    const QByteArray directory = Chain(Get32(file_, 48), -1);
    const int entries = int(directory.size() / 128);
    if (entries == 0) Damaged("κενός κατάλογος");
    // Entry 0 is the root: its chain is the mini stream that holds the small streams.
    if (quint8(directory[66]) != 5) Damaged("λείπει η ρίζα του καταλόγου");
    for (const QString& wanted : names) {
      for (int e = 1; e < entries; ++e) {
        const qsizetype at = qsizetype(e) * 128;
        if (quint8(directory[at + 66]) != 2) continue;  // streams only
        const int nameBytes = Get16(directory, at + 64);
        if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2) continue;
        QString name;
        for (int i = 0; i < nameBytes / 2 - 1; ++i) name += QChar(Get16(directory, at + i * 2));
        if (name.compare(wanted, Qt::CaseInsensitive) != 0) continue;
        const quint32 start = Get32(directory, at + 116);
        // Version 3 files keep garbage in the size's high half; 4 GB streams are no workbook.
        const quint32 size = Get32(directory, at + 120);
        // Checked before the chain is followed, because Follow reserves this many bytes at once.
        if (size > quint32(file_.size())) Damaged("μέγεθος ροής μεγαλύτερο από το αρχείο");
        if (size < miniCutoff_) {
          // Loaded only for a small stream, so damage in the mini tables does not stop a large one
          // from being read.
          ReadMini(directory);
          return MiniChain(start, size);
        }
        return Chain(start, size);
      }
    }
    Damaged("δεν περιέχει βιβλίο εργασίας του Excel");
  }

private:
  // Values above this are marks such as kEndOfChain, not sector numbers.
  static constexpr quint32 kMaxRegular = 0xFFFFFFFA;

  // The sector's bytes; a sector cut short by the end of the file is padded with zeros.
  QByteArray Sector(quint32 id) const {
    if (id >= sectorCount_) Damaged("αριθμός τομέα έξω από το αρχείο");
    // The header takes the first sector's place, so sector 0 starts at byte 512 or 4096.
    const qsizetype at = qsizetype(id + 1) * sector_;
    QByteArray s = file_.mid(at, sector_);
    if (s.size() < sector_) s.append(QByteArray(sector_ - s.size(), '\0'));
    return s;
  }

  void ReadFat() {
    const quint32 fatSectors = Get32(file_, 44);
    // This also bounds the lists built below by the file's real length.
    if (fatSectors > sectorCount_) Damaged("πίνακας τομέων μεγαλύτερος από το αρχείο");
    QVector<quint32> fatIds;
    for (int i = 0; i < kHeaderDifat && quint32(fatIds.size()) < fatSectors; ++i)
      fatIds.append(Get32(file_, 76 + i * 4));
    // The rest of the FAT's sector ids in the DIFAT chain, each sector's last entry naming the next.
    quint32 next = Get32(file_, 68);
    QVector<bool> seen(sectorCount_, false);
    while (quint32(fatIds.size()) < fatSectors) {
      if (next > kMaxRegular) Damaged("ο πίνακας τομέων τελειώνει πρόωρα");
      if (next >= sectorCount_) Damaged("αριθμός τομέα έξω από το αρχείο");
      if (seen[next]) Damaged("κυκλική αλυσίδα τομέων");
      seen[next] = true;
      const QByteArray d = Sector(next);
      const int perSector = sector_ / 4 - 1;
      for (int i = 0; i < perSector && quint32(fatIds.size()) < fatSectors; ++i) fatIds.append(Get32(d, i * 4));
      next = Get32(d, perSector * 4);
    }
    fat_.reserve(fatIds.size() * (sector_ / 4));
    for (quint32 id : fatIds) {
      const QByteArray s = Sector(id);
      for (int i = 0; i < sector_ / 4; ++i) fat_.append(Get32(s, i * 4));
    }
  }

  // The chain from `start` through `table` over `units` sectors, every id checked and each
  // visited once: `want` bytes (the whole chain when negative) of the sectors `read` gives.
  template <typename Read>
  static QByteArray Follow(quint32 start, qint64 want, const QVector<quint32>& table, quint32 units, Read read) {
    QByteArray out;
    if (want >= 0) out.reserve(want);
    QVector<bool> seen(units, false);
    quint32 id = start;
    // With `want` 0 the result is empty and `start` is not looked at.
    while (want < 0 || out.size() < want) {
      if (id == kEndOfChain) {
        if (want < 0) break;
        Damaged("η ροή τελειώνει πριν από το μέγεθός της");
      }
      // Both limits are needed: the table comes in whole sectors, so it may have more entries than
      // there are units, or fewer.
      if (id >= units || id >= quint32(table.size())) Damaged("αριθμός τομέα έξω από το αρχείο");
      // Without this, a chain that returns to itself would never end when the whole of it is
      // wanted.
      if (seen[id]) Damaged("κυκλική αλυσίδα τομέων");
      seen[id] = true;
      out += read(id);
      id = table[id];
    }
    // Whole sectors were added: 1300 bytes in sectors of 512 come as 1536 and are cut here.
    if (want >= 0) out.truncate(want);
    return out;
  }

  QByteArray Chain(quint32 start, qint64 size) const {
    return Follow(start, size, fat_, sectorCount_, [this](quint32 id) { return Sector(id); });
  }

  // The mini stream is itself a chain in the normal FAT; the mini FAT then links the 64-byte
  // pieces inside it. MiniChain needs both loaded.
  void ReadMini(const QByteArray& directory) {
    const quint32 rootStart = Get32(directory, 116);
    const quint32 rootSize = Get32(directory, 120);
    if (rootSize > quint32(file_.size())) Damaged("μέγεθος ροής μεγαλύτερο από το αρχείο");
    miniStream_ = Chain(rootStart, rootSize);
    const QByteArray miniFat = Chain(Get32(file_, 60), -1);
    for (int i = 0; i + 4 <= miniFat.size(); i += 4) miniFat_.append(Get32(miniFat, i));
  }

  QByteArray MiniChain(quint32 start, qint64 size) const {
    const quint32 units = quint32(miniStream_.size() / miniSector_);
    return Follow(start, size, miniFat_, units,
                  [this](quint32 id) { return miniStream_.mid(qsizetype(id) * miniSector_, miniSector_); });
  }

  // Only a reference: the file's bytes must outlive the reader.
  const QByteArray& file_;
  int sector_ = kSector;
  int miniSector_ = 64;
  quint32 miniCutoff_ = kMiniStreamCutoff;
  quint32 sectorCount_ = 0;
  QVector<quint32> fat_;
  QByteArray miniStream_;
  QVector<quint32> miniFat_;
};

}  // namespace

// `stream` must not be null and is left empty on failure; `reason` may be null and is set only on
// failure.
bool ReadCompoundFileStream(const QByteArray& file, const QStringList& names, QByteArray* stream, QString* reason) {
  try {
    TCompoundReader reader(file);
    *stream = reader.Stream(names);
    return true;
  } catch (const TCompoundDamage& d) {
    if (reason) *reason = d.reason;
    stream->clear();
    return false;
  }
}
