// The connection-profile file: its byte layout, round trips and damaged files.
#include "data/ConnectionProfiles.h"
#include "common/Cipher.h"
#include "common/Installation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QByteArray kKey = "Ab3$efGh9k";

TConnectionProfiles sample() {
  TConnectionProfiles p;
  p[0] = {"Ξενοδοχείο Ακρογιάλι", "lumarin", "reception", "p@ss:wörd", "db.hotel.lan"};
  p[3] = {QString(38, QChar(0x03A9)), "b", "c", "d", QString(196, 'h')};  // 76 bytes of Greek
  p[9] = {"Δεύτερο", "lumarin2", "owner", "", "10.0.0.7"};
  return p;
}
}  // namespace

TEST(ConnectionProfiles, TenEmptyEntriesMakeTheDocumentedFile) {
  const QByteArray image = EncodeConnectionProfiles({}, kKey);
  ASSERT_EQ(image.size(), 5250);
  const QByteArray emptyBlock = EncryptString("", kKey);
  for (int r = 0; r < 10; ++r)
    for (int offset : {0, 81, 162, 243, 324}) {
      const int at = r * 525 + offset;
      EXPECT_EQ(uchar(image[at]), 8);
      EXPECT_EQ(image.mid(at + 1, 8), emptyBlock);
      const int capacity = offset == 324 ? 200 : 80;
      EXPECT_EQ(image.mid(at + 9, capacity - 8), QByteArray(capacity - 8, '\0'));
    }
}

TEST(ConnectionProfiles, RoundTripByteForByte) {
  const TConnectionProfiles p = sample();
  const QByteArray image = EncodeConnectionProfiles(p, kKey);
  EXPECT_EQ(image.size(), 5250);
  EXPECT_EQ(uchar(image[3 * 525]), 80);        // a 76-byte name fills its field
  EXPECT_EQ(uchar(image[3 * 525 + 324]), 200);  // a 196-byte server fills its field
  EXPECT_EQ(DecodeConnectionProfiles(image, kKey), p);
  EXPECT_EQ(EncodeConnectionProfiles(DecodeConnectionProfiles(image, kKey), kKey), image);
}

TEST(ConnectionProfiles, TooLongTextsAreCutAtAWholeCharacter) {
  TConnectionProfiles p;
  p[0].ProfileName = QString(39, QChar(0x03A3));  // 78 bytes: one letter too many
  p[0].Server = QString(250, 's');
  const TConnectionProfiles back = DecodeConnectionProfiles(EncodeConnectionProfiles(p, kKey), kKey);
  EXPECT_EQ(back[0].ProfileName, QString(38, QChar(0x03A3)));
  EXPECT_EQ(back[0].Server, QString(196, 's'));
}

TEST(ConnectionProfiles, ShortDamagedOrMissingFilesReadAsEmptyEntries) {
  const QByteArray image = EncodeConnectionProfiles(sample(), kKey);
  // A file cut inside record 1: record 0 survives, the rest are empty.
  TConnectionProfiles cut = DecodeConnectionProfiles(image.left(600), kKey);
  EXPECT_EQ(cut[0], sample()[0]);
  EXPECT_EQ(cut[9], TConnectionProfile{});
  // Another key: lengths decipher to nonsense, which never crashes.
  EXPECT_NO_THROW(DecodeConnectionProfiles(image, "otherkey12"));
  EXPECT_EQ(DecodeConnectionProfiles(QByteArray(), kKey), TConnectionProfiles{});

  QTemporaryDir dir;
  Installation.profileKey = kKey;
  LoadConnectionProfiles(dir.filePath("missing.ini"));
  EXPECT_EQ(ConnectionProfiles, TConnectionProfiles{});
  ConnectionProfiles = sample();
  SaveConnectionProfiles(dir.filePath("Lumarin.ini"));
  ConnectionProfiles = {};
  LoadConnectionProfiles(dir.filePath("Lumarin.ini"));
  EXPECT_EQ(ConnectionProfiles, sample());
  EXPECT_EQ(QFile(dir.filePath("Lumarin.ini")).size(), 5250);
}
