// Money text, dates in the short format, UTF-8 limits, capitals and the profile-field cipher.
#include "common/Capitals.h"
#include "common/Cipher.h"
#include "common/NumberInput.h"
#include "platform/core/Dates.h"
#include "platform/core/Money.h"
#include "common/Utf8.h"

#include <gtest/gtest.h>

TEST(Money, ParsesAndPrintsExactly) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"0", "0.0000"},
      {"12.5", "12.5000"},
      {"-0.0001", "-0.0001"},
      {"1234.56785", "1234.5679"},
      {"-1234.56785", "-1234.5679"},
      {"+7.", "7.0000"},
      {"922337203685477.5807", "922337203685477.5807"},
      {"-.5", "-0.5000"},
  };
  for (const Case& c : cases) EXPECT_EQ(Money::fromString(c.in).toString(), c.out) << c.in;
  EXPECT_THROW(Money::fromString("12,5"), std::invalid_argument);
  EXPECT_THROW(Money::fromString("abc"), std::invalid_argument);
  EXPECT_THROW(Money::fromString("922337203685477.5808"), MoneyOverflow);
}

TEST(Money, ArithmeticIsCheckedNotWrapped) {
  const Money big = Money::fromUnits(INT64_MAX);
  EXPECT_THROW(big + Money::fromUnits(1), MoneyOverflow);
  EXPECT_THROW(Money::fromUnits(INT64_MIN) - Money::fromUnits(1), MoneyOverflow);
  EXPECT_THROW(-Money::fromUnits(INT64_MIN), MoneyOverflow);
  EXPECT_THROW(Money::fromInt(1000000) * 1000000000000LL, MoneyOverflow);
  EXPECT_EQ((Money::fromString("10.10") * 3 - Money::fromString("0.30")).toString(), "30.0000");
}

// Whole numbers as typed under the Greek thousands point (and the English ','): the point only
// between thousands, never after a leading 0; a sign of '-', '+' or the typographic minus.
TEST(WholeNumbers, APointOnlySeparatesThousands) {
  struct Case {
    const char* typed;
    std::optional<int> read;
    char16_t group = u'.';  // the locale's thousands point: Greek '.', English ','
  };
  const Case cases[] = {
      {"2026", 2026},
      {"2.026", 2026},
      {" 42 ", 42},
      {"+7", 7},
      {"-1.250.000", -1250000},
      {"−66", -66},  // the typographic minus
      {"−2.026", -2026},
      {"007", 7},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2.147.483.648", -2147483647 - 1},
      {"1.5", std::nullopt},
      {"20.99", std::nullopt},
      {"12.3456", std::nullopt},
      {".123", std::nullopt},
      {"1..000", std::nullopt},
      {"1.000.", std::nullopt},
      {"1234.567", std::nullopt},
      {"0.500", std::nullopt},
      {"0.064", std::nullopt},
      {"-0.500", std::nullopt},
      {"01.500", std::nullopt},
      {"1,5", std::nullopt},
      {"12,50", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"--5", std::nullopt},
      {"+-5", std::nullopt},
      {"5-", std::nullopt},
      {"–5", std::nullopt},  // a dash is no sign
      {"2147483648", std::nullopt},
      {"1 000", std::nullopt},
      {"12,500", 12500, u','},
      {"-1,250,000", -1250000, u','},
      {"12,50", std::nullopt, u','},
      {"0,500", std::nullopt, u','},
      {"2.026", std::nullopt, u','},
      {"12.50", std::nullopt, u','},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " with " + QString(QChar(c.group)).toStdString());
    EXPECT_EQ(ParseWholeNumberInput(QString::fromUtf8(c.typed), QChar(c.group)), c.read);
  }
}

TEST(Dates, ShortFormatAndTwoDigitYears) {
  EXPECT_EQ(DateToStr(QDate(2024, 3, 5)), "05/03/24");
  EXPECT_EQ(StrToDate("05/03/24", 2026), QDate(2024, 3, 5));
  EXPECT_EQ(StrToDate("5/3/2024", 2026), QDate(2024, 3, 5));
  // Both ends of the window around the reference year 2026: 1946 .. 2045.
  EXPECT_EQ(StrToDate("01/01/45", 2026), QDate(2045, 1, 1));
  EXPECT_EQ(StrToDate("01/01/46", 2026), QDate(1946, 1, 1));
  EXPECT_EQ(StrToDate("31/12/99", 2026), QDate(1999, 12, 31));
  EXPECT_EQ(StrToDate("01/01/00", 2026), QDate(2000, 1, 1));
  EXPECT_EQ(ExpandTwoDigitYear(10, 2095), 2110);
  EXPECT_FALSE(StrToDate("31/02/24", 2026).isValid());
  EXPECT_FALSE(StrToDate("2024-03-05", 2026).isValid());
}

TEST(Dates, NullZeroAndDayZeroReadAlike) {
  EXPECT_EQ(DateFromVariant(QVariant()), DayZero());
  EXPECT_EQ(DateFromVariant(QVariant(QDate())), DayZero());
  EXPECT_EQ(DateFromVariant(QVariant(QString("0000-00-00"))), DayZero());
  EXPECT_EQ(DateFromVariant(QVariant(QDate(1899, 12, 30))), DayZero());
  EXPECT_TRUE(IsDayZero(DayZero()));
  EXPECT_EQ(DateFromVariant(QVariant(QDateTime(QDate(2026, 7, 1), QTime(13, 5)))), QDate(2026, 7, 1));
}

TEST(Utf8, CutsAtWholeCharacters) {
  EXPECT_EQ(CutToBytes("Αθήνα", 5), "Αθ");  // 5 bytes: two letters, never half of the third
  EXPECT_EQ(CutToBytes("Αθήνα", 4), "Αθ");
  EXPECT_EQ(CutToBytes("abc", 10), "abc");
  EXPECT_EQ(CutToBytes("€uro", 2), "");  // the euro sign takes three bytes
  EXPECT_EQ(Utf8Length("Ελλάδα"), 12);
  EXPECT_EQ(CutUtf8Bytes(QByteArray("ab\xce"), 10), QByteArray("ab"));
  // Limits of columns count characters: a Greek letter is one, so is a pair of surrogates.
  const QString emoji = QString::fromUtf8("😀");
  EXPECT_EQ(CutToChars("Αθήνα", 4), "Αθήν");
  EXPECT_EQ(CutToChars("Αθήνα", 5), "Αθήνα");
  EXPECT_EQ(CutToChars("abc", 0), "");
  EXPECT_EQ(CutToChars("ab" + emoji + "c", 3), "ab" + emoji);
  EXPECT_EQ(CutToChars("ab" + emoji, 2), "ab");
  EXPECT_EQ(CharCount("Ελλάδα" + emoji), 7);
}

TEST(Capitals, GreekCapitalsLoseTheirAccentsAndEverythingElseIsUpperCasedAsBefore) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"Παπαδόπουλος Γιώργος", "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ"},
      {"καθαρισμός τζαμιών", "ΚΑΘΑΡΙΣΜΟΣ ΤΖΑΜΙΩΝ"},
      {"ά έ ή ί ό ύ ώ", "Α Ε Η Ι Ο Υ Ω"},
      {"Ά Έ Ή Ί Ό Ύ Ώ", "Α Ε Η Ι Ο Υ Ω"},
      {"ϊ ΐ ϋ ΰ", "Ϊ Ϊ Ϋ Ϋ"},  // the dialytika stays, the tonos goes
      {"Ϊ Ϋ", "Ϊ Ϋ"},
      {"ἄλφα ὦ ῥ", "ΑΛΦΑ Ω Ρ"},  // polytonic accents and breathings go too
      {"ΣΩΣΤΟΣ ς", "ΣΩΣΤΟΣ Σ"},
      {"Müller café Ñandú", "MÜLLER CAFÉ ÑANDÚ"},  // other scripts keep their accents
      {"straße", "STRASSE"},
      {"Hôtel Ακτή 12A-β", "HÔTEL ΑΚΤΗ 12A-Β"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UpperCaseText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.typed;
}

namespace {
const QByteArray kKey = "Lm7#key901";
}

TEST(Cipher, BlockSizesFollowTheFraming) {
  struct Case {
    QByteArray clear;
    int size;
  };
  const Case cases[] = {
      {"", 8}, {"abcd", 8}, {"abcde", 16}, {QByteArray(76, 'x'), 80}, {QByteArray(196, 'y'), 200}, {"Ξενοδοχείο", 24}};
  for (const Case& c : cases) {
    const QByteArray cipher = EncryptString(c.clear, kKey);
    EXPECT_EQ(cipher.size(), c.size) << c.clear.toStdString();
    EXPECT_EQ(DecryptString(cipher, kKey), c.clear);
  }
}

TEST(Cipher, PublishedVectorWithLittleEndianHalves) {
  // Blowfish with an all-zero 8-byte key takes the zero block to 4EF99745 6198DD78 (halves as
  // big-endian numbers). An empty text frames as exactly one zero block, and the file keeps
  // each half little-endian, so its bytes are those numbers reversed half by half.
  const QByteArray key(8, '\0');
  const QByteArray expected = QByteArray::fromHex("4597f94e78dd9861");
  EXPECT_EQ(EncryptString("", key), expected);
  EXPECT_EQ(DecryptString(expected, key), QByteArray());
  // Equal framed blocks give equal cipher blocks (each block on its own, no chaining):
  // length + "ABCD" | "EFGHABCD" | "EFGHABCD".
  const QByteArray twice = EncryptString("ABCDEFGHABCDEFGHABCD", kKey);
  EXPECT_EQ(twice.size(), 24);
  EXPECT_EQ(twice.mid(8, 8), twice.mid(16, 8));
  EXPECT_EQ(EncryptString("abc", kKey), EncryptString("abc", kKey));
}

TEST(Cipher, CutOrEmptyCipherFails) {
  const QByteArray cipher = EncryptString(QByteArray(80, 'z'), kKey);
  ASSERT_EQ(cipher.size(), 88);
  try {
    DecryptString(cipher.left(80), kKey);
    FAIL();
  } catch (const StreamReadError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
  EXPECT_THROW(DecryptString(QByteArray(), kKey), StreamReadError);
}
