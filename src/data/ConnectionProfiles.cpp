/*
 * Turns the ten connection profiles into a fixed-size enciphered image and back, and moves that
 * image between disk and the global ConnectionProfiles. Encoding and decoding both walk one field
 * table, so the layout is stated once. Loading and saving use the key held in Installation, which
 * must therefore be filled in before either is called.
 */
#include "data/ConnectionProfiles.h"

#include "common/Cipher.h"
#include "common/Installation.h"
#include "common/Utf8.h"
#include "platform/core/OwnerOnlyFiles.h"

#include <QFile>
#include <stdexcept>

TConnectionProfiles ConnectionProfiles;

QString ProfileFileName() { return QStringLiteral("Lumarin.ini"); }

namespace {
struct FieldSpec {
  QString TConnectionProfile::*member;
  int offset;
  int capacity;
  int textLimit;
};
// Each offset is the previous one plus a length byte and the capacity: 0 + 1 + 80 = 81, and the
// last field ends at 324 + 1 + 200 = 525, the record size. Changing an offset or capacity makes
// existing files unreadable.
const FieldSpec kFields[] = {
    {&TConnectionProfile::ProfileName, 0, ProfileFieldCapacity, ProfileTextLimit},
    {&TConnectionProfile::Database, 81, ProfileFieldCapacity, ProfileTextLimit},
    {&TConnectionProfile::UserName, 162, ProfileFieldCapacity, ProfileTextLimit},
    {&TConnectionProfile::Password, 243, ProfileFieldCapacity, ProfileTextLimit},
    {&TConnectionProfile::Server, 324, ProfileServerCapacity, ProfileServerTextLimit},
};
}  // namespace

QByteArray EncodeConnectionProfiles(const TConnectionProfiles& profiles, const QByteArray& key) {
  QByteArray image(ProfileCount * ProfileRecordSize, '\0');
  for (int i = 0; i < ProfileCount; ++i) {
    char* record = image.data() + i * ProfileRecordSize;
    for (const FieldSpec& f : kFields) {
      const QByteArray clear = CutUtf8Bytes(((profiles[i]).*(f.member)).toUtf8(), f.textLimit);
      const QByteArray cipher = EncryptString(clear, key);
      // The cut to textLimit keeps the cipher within the capacity; the copy below does not check
      // it. Lengths above 127 may turn negative as char, so decoding reads the byte back through
      // uchar.
      record[f.offset] = char(cipher.size());
      std::copy(cipher.begin(), cipher.end(), record + f.offset + 1);
    }
  }
  return image;
}

TConnectionProfiles DecodeConnectionProfiles(const QByteArray& image, const QByteArray& key) {
  TConnectionProfiles profiles;
  for (int i = 0; i < ProfileCount; ++i) {
    // Only whole records count: 1100 bytes fill slots 0 and 1, since slot 2 needs 1575.
    if (image.size() < qsizetype(i + 1) * ProfileRecordSize) break;
    const char* record = image.constData() + i * ProfileRecordSize;
    for (const FieldSpec& f : kFields) {
      // A damaged length byte, say 255 in an 80-byte field, must not pull in the next field.
      const int len = std::min<int>(uchar(record[f.offset]), f.capacity);
      QString text;
      if (len > 0) {
        try {
          const QByteArray clear = DecryptString(QByteArray(record + f.offset + 1, len), key);
          text = QString::fromUtf8(CutUtf8Bytes(clear, f.capacity));
        } catch (const StreamReadError&) {
          // Written under another key or damaged: the field reads as empty.
        }
      }
      profiles[i].*(f.member) = text;
    }
  }
  return profiles;
}

void LoadConnectionProfiles(const QString& fileName) {
  QFile file(fileName);
  QByteArray image;
  // A file that cannot be opened leaves the image empty, which clears all ten slots.
  if (file.open(QIODevice::ReadOnly)) image = file.readAll();
  ConnectionProfiles = DecodeConnectionProfiles(image, Installation.profileKey);
}

void SaveConnectionProfiles(const QString& fileName) {
  // An empty key would encipher the passwords under a key anyone has.
  if (Installation.profileKey.isEmpty())
    throw std::runtime_error(
        (QStringLiteral("Τα προφίλ σύνδεσης δεν αποθηκεύτηκαν: δεν υπάρχει κλειδί για το αρχείο %1.\n").arg(fileName) +
         (Installation.problem.isEmpty()
              ? QStringLiteral("Λείπει το κλειδί ProfileKey του αρχείου εγκατάστασης %1.").arg(InstallationFileName())
              : Installation.problem))
            .toStdString());
  // It holds the database passwords: readable by its owner only from its first moment.
  const QString why =
      WriteOwnerOnlyFile(fileName, EncodeConnectionProfiles(ConnectionProfiles, Installation.profileKey));
  if (!why.isEmpty())
    throw std::runtime_error(
        QStringLiteral("Τα προφίλ σύνδεσης δεν αποθηκεύτηκαν στο αρχείο %1: %2.").arg(fileName, why).toStdString());
}
