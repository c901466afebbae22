// Mutated CSV files through the address-book import's reader: each one must end in addresses
// that keep the reader's promises (e-mail addresses, one per address, sorted, within the column,
// at most the line limit) or in a Greek message, never in a crash, an out-of-bounds read or a hang. The build
// also makes this file, with only the reader, into a program of its own under AddressSanitizer
// and UndefinedBehaviorSanitizer (csv_fuzz in tests/CMakeLists.txt), where a bad read stops the
// run at once.

#include "common/Utf8.h"
#include "mail/EMailsCsv.h"

#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray Seed(int kind) {
  QByteArray b = "Title,First,Name,Company,E-mail Address,Phone\r\n";
  switch (kind) {
    case 0:
      for (int i = 0; i < 60; ++i) b += QStringLiteral("κ,Ν,Όνομα %1,ΑΕ,a%2@x.gr,210\r\n").arg(i).arg(i % 17).toUtf8();
      break;
    case 1:
      b += "\"Mr\",\"John\",\"Smith, John\",\"The \"\"Firm\"\"\",\"john@firm.com\",\"\"\n"
           "\"Ms\",\"Άννα\",\"Άννα Παπά\",\"\",\"anna@x.gr\",\"\"\n"
           "a,b,c,d,e\n,,,,,\n\"unclosed,quote,x,y,z@q.gr,\n";
      break;
    default:
      for (int i = 0; i < 30; ++i) b += "x,y," + QByteArray(i * 9, 'n') + ",c," + QByteArray(i * 9, 'm') + "@z.gr,\n";
      break;
  }
  return b;
}

void CheckPromises(const TEMailsCsv& csv) {
  if (!csv.error.isEmpty()) {
    ASSERT_TRUE(csv.error.startsWith(MsgImportProblem));
    ASSERT_TRUE(csv.entries.isEmpty());
    return;
  }
  ASSERT_LE(csv.entries.size(), MaxImportEntries);
  // Every line read is an entry or counted as left out, within the line limit.
  ASSERT_LE(csv.entries.size() + csv.withoutAddress + csv.notAnAddress + csv.repeated, MaxImportEntries);
  for (qsizetype i = 0; i < csv.entries.size(); ++i) {
    const TEMail& e = csv.entries[i];
    ASSERT_TRUE(IsEmailAddress(e.Email));
    ASSERT_LE(CharCount(e.Email), ContactTextChars);
    ASSERT_LE(CharCount(e.Name), ContactTextChars);
    if (i > 0) {
      ASSERT_LT(csv.entries[i - 1].Email.toUtf8(), e.Email.toUtf8());
    }
  }
}

}  // namespace

TEST(CsvFuzz, MutatedFilesGiveAddressesOrAMessage) {
  const int cases = qEnvironmentVariableIsSet("LUMARIN_CSV_FUZZ_CASES")
                        ? qEnvironmentVariableIntValue("LUMARIN_CSV_FUZZ_CASES")
                        : 3000;
  std::mt19937 random(20261215);
  auto below = [&](qsizetype n) { return n <= 0 ? 0 : qsizetype(random() % quint64(n)); };
  // What the reader is most likely to be tripped up by: separators, quotes, line ends, NUL,
  // broken and overlong UTF-8 sequences, a lone lead byte.
  const QByteArray pieces[] = {
      ",",        "\"",   "\"\"",  "\n",     "\r", "\r\n", QByteArray(1, '\0'), "\xC3", "\xE2\x82", "\xF0\x9F\x98\x80",
      "\xC0\xAF", "\xFF", ",,,,,", "\"a,b\""};
  int refused = 0, read = 0;
  for (int i = 0; i < cases; ++i) {
    QByteArray bytes = Seed(int(random() % 3));
    const int kind = int(random() % 5);
    if (kind == 0) {  // bit flips
      for (int n = 1 + int(random() % 8); n > 0; --n) bytes[below(bytes.size())] ^= char(1 << (random() % 8));
    } else if (kind == 1) {  // cut short
      bytes.truncate(below(bytes.size()));
    } else if (kind == 2) {  // pieces put in
      for (int n = 1 + int(random() % 6); n > 0; --n) {
        const QByteArray& p = pieces[random() % std::size(pieces)];
        bytes.insert(below(bytes.size()), p);
      }
    } else if (kind == 3) {  // a stretch repeated
      const qsizetype at = below(bytes.size()), len = below(200);
      const QByteArray part = bytes.mid(at, len);
      for (int n = int(random() % 40); n > 0; --n) bytes.insert(at, part);
    } else {  // bytes dropped
      const qsizetype at = below(bytes.size());
      bytes.remove(at, below(40));
    }
    const TEMailsCsv csv = ParseEMailsCsv(bytes);
    ASSERT_NO_FATAL_FAILURE(CheckPromises(csv)) << "case " << i;
    (csv.error.isEmpty() ? read : refused)++;
    const QStringList fields = SplitCsvLine(QString::fromUtf8(bytes.left(300)));
    ASSERT_GE(fields.size(), 1);
  }
  // Both ways out were taken: the mutations reach the checks, not only the refusal.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

TEST(CsvFuzz, MoreLinesThanTheLimitStopAtTheLimit) {
  QByteArray b = "header\n";
  for (int i = 0; i < MaxImportEntries + 500; ++i) b += "a,b,c,d," + QByteArray::number(i) + "@x,\n";
  CheckPromises(ParseEMailsCsv(b));
  EXPECT_EQ(ParseEMailsCsv(b).entries.size(), MaxImportEntries);
}
