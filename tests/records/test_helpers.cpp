// Text, flag, date and file helpers, and the totals the record readers derive.
#include "common/Helpers.h"
#include "common/BookingRecord.h"
#include "common/DocumentRecords.h"
#include "common/GuestRecords.h"
#include "common/Utf8.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Five letters but ten bytes in UTF-8, so a function that counts bytes gives a different answer.
const QString Athens = QStringLiteral("Αθήνα");

TEST(Utf8Characters, CountAndCutByCharacters) {
  EXPECT_EQ(UTF8Len(Athens), 5);
  EXPECT_EQ(UTF8Len("abc"), 3);
  EXPECT_EQ(UTF8Len(""), 0);
  EXPECT_EQ(UTF8Len(QStringLiteral("€")), 1);
  // The emoji also takes two QChars, so QString's own size() would be 4 here.
  EXPECT_EQ(UTF8Len(QStringLiteral("a😀b")), 3);  // a four-byte character counts once

  struct Case {
    QString s;
    int start, count;
    QString expected;
  };
  // Positions start at 1. A count that runs past the end gives what is there; a start of 0 or
  // beyond the end, or a count of 0, gives an empty string.
  const Case cases[] = {
      {Athens, 2, 3, QStringLiteral("θήν")},
      {"abc", 2, 5, "bc"},
      {"abc", 4, 1, ""},
      {"abc", 0, 2, ""},
      {"abc", 1, 0, ""},
      {"", 1, 1, ""},
      {QStringLiteral("a😀b"), 2, 1, QStringLiteral("😀")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UTF8Part(c.s, c.start, c.count), c.expected) << c.s.toStdString() << " " << c.start << " " << c.count;

  EXPECT_EQ(UTF8Left(Athens, 2), QStringLiteral("Αθ"));
  EXPECT_EQ(UTF8Left("abc", 10), "abc");
  EXPECT_EQ(UTF8Left("abc", 0), "");
}

TEST(RequestFlags, PackAndUnpackInBitOrder) {
  TRoomRequests f{};
  f[rqGroundFloor] = f[rqDoubleBed] = true;
  // The two flags are bits 0 and 4: 1 + 16 = 17. Below, 81 is 64 + 16 + 1, and its 64 lies outside
  // the six flags, whose highest sum is 63. Reordering the flags would change the meaning of
  // packed numbers.
  EXPECT_EQ(PackFlags(f), 17);
  EXPECT_EQ(UnpackFlags(81), f);  // bit 6 ignored
  EXPECT_EQ(PackFlags(UnpackFlags(0x7FFFFFFF)), 63);
  EXPECT_EQ(UnpackFlags(0), TRoomRequests{});
}

TEST(Helpers, DatesViewsNumbersAndNames) {
  EXPECT_EQ(DateToSQL(QDateTime(QDate(2026, 3, 5), QTime(14, 30))), "2026-03-05");
  EXPECT_EQ(RoomViewIndex("S"), 0);
  EXPECT_EQ(RoomViewIndex("H"), 5);
  // The code must match exactly: one capital letter from the known set. Anything else gives -1,
  // which callers must check before using it as an index.
  for (const char* bad : {"", "X", "s", "SS"}) EXPECT_EQ(RoomViewIndex(bad), -1) << bad;

  // Day, month, two-digit year, hour, minute and second, two digits each. Leading zeros are kept,
  // so the number has 12 characters and must be handled as text.
  EXPECT_EQ(NewBookingNumber(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))), "311225235959");
  EXPECT_EQ(NewBookingNumber(QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0))), "010126000000");
  EXPECT_EQ(NewBookingNumber(QDateTime(QDate(2026, 5, 3), QTime(9, 5, 3))), "030526090503");

  // The function works on characters, not on the value. Texts of four to six characters get a dot
  // before the last three, a minus sign counting as a character; shorter ones and the seven-digit
  // one stay as they are. A text that already has its dot gets another, so format a number once.
  const std::pair<const char*, const char*> thousands[] = {
      {"1234", "1.234"},      {"12345", "12.345"}, {"123456", "123.456"}, {"999", "999"},
      {"1234567", "1234567"}, {"-1234", "-1.234"}, {"1.234", "1..234"}};
  for (auto [in, out] : thousands) EXPECT_EQ(FormatThousands(in), out) << in;

  // The first word moves to the end and the rest keeps its order. With one word the separating
  // blank remains at the end; an empty name stays empty.
  EXPECT_EQ(SwapNameOrder(QStringLiteral("Παπαδόπουλος Γιώργος")), QStringLiteral("Γιώργος Παπαδόπουλος"));
  EXPECT_EQ(SwapNameOrder("w1 w2 w3"), "w2 w3 w1");
  EXPECT_EQ(SwapNameOrder("single"), "single ");
  EXPECT_EQ(SwapNameOrder(" rest"), "rest ");
  EXPECT_EQ(SwapNameOrder(""), "");

  // Takes the year of the first date and the month and day of the second. 29 February does not
  // exist in 2027, so that pair throws instead of moving to a neighbouring day.
  EXPECT_EQ(ComposeDate(QDate(2027, 2, 3), QDate(2025, 6, 15)), QDate(2027, 6, 15));
  EXPECT_THROW(ComposeDate(QDate(2027, 1, 1), QDate(2024, 2, 29)), std::invalid_argument);
}

TEST(Helpers, PassportFoldersUseSlashAndFindPicturesWhateverTheCaseOfTheExtension) {
  const TPassportsPath p = PassportsPath(QDate(2025, 8, 7), "/srv/Passports/");
  EXPECT_EQ(p.Folder, "/srv/Passports/2025/08/");
  EXPECT_EQ(p.Day, "07");
  // A missing slash at the end of the root is added, and one already there is not doubled.
  EXPECT_EQ(PassportsPath(QDate(2025, 8, 7), ".").Folder, "./2025/08/");

  QTemporaryDir root;
  const TPassportsPath stay = PassportsPath(QDate(2025, 8, 7), root.path());
  ASSERT_TRUE(QDir().mkpath(stay.Folder));
  // Three pictures should be found. The .txt file has the right prefix but is no picture, and the
  // last file belongs to day 08. The temporary QFile closes at once, leaving an empty file.
  for (const char* name : {"07_101_1.JPG", "07_101_2.jpeg", "07_101_3.Png", "07_101_x.txt", "08_101_1.jpg"})
    QFile(stay.Folder + name).open(QIODevice::WriteOnly);
  const QStringList found = FindPictureFiles(stay.Folder, stay.Day + "_101");
  ASSERT_EQ(found.size(), 3);
  EXPECT_TRUE(found[0].endsWith("07_101_1.JPG"));
  EXPECT_TRUE(QFile::exists(found[0]));
}

TEST(Helpers, DeleteFilesByMaskTakesMatchesOnlyAndIgnoresMissingFolders) {
  QTemporaryDir dir;
  for (const char* name : {"a.sql", "B.SQL", "keep.txt"}) QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
  // A folder whose name fits the mask, which must survive because only files are deleted.
  QDir(dir.path()).mkdir("sub.sql");
  DeleteFilesByMask(dir.path(), "*.sql");
  EXPECT_FALSE(QFile::exists(dir.filePath("a.sql")));
  EXPECT_FALSE(QFile::exists(dir.filePath("B.SQL")));
  EXPECT_TRUE(QFile::exists(dir.filePath("keep.txt")));
  EXPECT_TRUE(QDir(dir.filePath("sub.sql")).exists());
  DeleteFilesByMask(dir.filePath("missing"), "*.sql");  // says nothing
}

TEST(DerivedTotals, BookingGuestOfferAndDocuments) {
  TBooking b;
  b.days_1 = 3;
  b.days_2 = 2;
  b.days_3 = 0;
  b.rate_1 = Money::fromInt(50);
  b.rate_2 = Money::fromInt(60);
  b.rate_3 = Money::fromInt(70);
  b.booking_total = Money::fromInt(500);
  b.overnight_tax = Money::fromInt(10);
  b.deposit = Money::fromInt(100);
  b.commission = Money::fromInt(50);
  b.food_days = 4;
  b.food_rate = Money::fromString("12.3456");
  b.food_disc_1_ammount = Money::fromString("-0.0001");
  // Rooms: 3 x 50 + 2 x 60 + 0 x 70 = 270. Food: 4 x 12.3456 = 49.3824, and the negative discount
  // is added, giving 49.3823, so four decimals are kept. Balance: 500 + 10 tax - 100 deposit =
  // 410. Net: 500 - 50 = 450, without the tax. The 500 is the stored total, not the sum of the
  // charges.
  ComputeBookingTotals(b);
  EXPECT_EQ(b.TotalDays, 5);
  EXPECT_EQ(b.RoomsCharge, Money::fromInt(270));
  EXPECT_EQ(b.FoodCharge, Money::fromString("49.3823"));
  EXPECT_EQ(b.BalanceDue, Money::fromInt(410));
  EXPECT_EQ(b.NetAfterCommission, Money::fromInt(450));

  TGuestOffer o;
  o.arrival = QDate(2026, 7, 1);
  o.departure = QDate(2026, 7, 6);
  o.period_1_days = 3;
  o.period_2_days = 2;
  o.period_1_rate = Money::fromInt(40);
  o.period_2_rate = Money::fromInt(50);
  o.period_3_rate = Money::fromInt(60);
  o.food_days = 5;
  o.food_rate = Money::fromInt(10);
  // 3 x 40 + 2 x 50 = 220 for the rooms; the third rate adds nothing, as no days are set for it.
  // With 5 x 10 for food the total is 270.
  ComputeGuestOfferTotals(o);
  EXPECT_EQ(o.Days, 5);
  EXPECT_EQ(o.RoomsTotal, Money::fromInt(220));
  EXPECT_EQ(o.FoodTotal, Money::fromInt(50));
  EXPECT_EQ(o.Total, Money::fromInt(270));

  TOvernightVoucher v;
  v.arrival = QDate(2026, 7, 1);
  v.departure = QDate(2026, 7, 6);
  v.num_of_rooms = 2;
  v.tax_per_night = Money::fromString("1.50");
  // 5 nights x 2 rooms x 1.50 = 15.
  ComputeOvernightTotals(v);
  EXPECT_EQ(v.Nights, 5);
  EXPECT_EQ(v.Total, Money::fromInt(15));
}
}  // namespace
