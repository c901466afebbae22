// Mutated workbooks through the .xls reader: each one must end in cells or in a Greek message
// that names the file, never in a crash, an out-of-bounds read, a hang or a memory blow-up.
// The build also makes this file, with only the reader, into a program of its own under
// AddressSanitizer and UndefinedBehaviorSanitizer (xls_fuzz in tests/CMakeLists.txt), where a bad
// read stops the run at once.

#include "platform/xls/XlsReader.h"
#include "platform/xls/XlsWriter.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

QByteArray Fixture(const char* name) {
  QFile f(QString(LUMARIN_SOURCE_DIR) + "/tests/fixtures/xls/" + name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Our own writer's file: strings split across CONTINUE records, dates, a sum, several sheets.
QByteArray WrittenWorkbook() {
  TXlsWorkbook wb;
  TXlsSheet& a = wb.AddSheet("Κρατήσεις");
  for (int r = 0; r < 40; ++r) {
    a.WriteText(r, 0, QString("Όνομα %1").arg(r));
    a.WriteNumber(r, 1, r * 1.5);
    a.WriteDate(r, 2, QDate(2026, 1, 1).addDays(r));
  }
  a.WriteSum(40, 1, 0, 39);
  a.WriteText(41, 0, QString(9000, QChar(u'λ')));
  wb.AddSheet("Δεύτερο").WriteNumber(3, 3, 7);
  return wb.ToBytes();
}

// Reads everything a user of the reader could ask for; the cells only up to a bound, since a
// mutated file may claim a sheet of 65536 rows.
void ReadAll(TXlsReader& reader) {
  for (int s = 0; s < reader.SheetCount(); ++s) {
    (void)reader.SheetName(s);
    QString error;
    if (!reader.SelectSheet(s, &error)) {
      ASSERT_FALSE(error.isEmpty());
      continue;
    }
    const int rows = std::min(reader.RowCount(), 200);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < reader.ColumnCount(); ++c) (void)XlsCellDate(reader.Cell(r, c), 2026);
  }
}

}  // namespace

TEST(XlsFuzz, MutatedWorkbooksGiveCellsOrAMessage) {
  QVector<QByteArray> seeds = {WrittenWorkbook(), Fixture("libreoffice.xls"), Fixture("libreoffice-1904.xls"),
                               Fixture("xlwt.xls")};
  for (const QByteArray& s : seeds) {
    ASSERT_FALSE(s.isEmpty());
    TXlsReader reader;
    QString error;
    ASSERT_TRUE(reader.OpenData(s, "σπόρος.xls", &error)) << error.toStdString();
  }
  const int cases = qEnvironmentVariableIsSet("LUMARIN_XLS_FUZZ_CASES")
                        ? qEnvironmentVariableIntValue("LUMARIN_XLS_FUZZ_CASES")
                        : 3000;
  std::mt19937 random(20261214);
  auto below = [&](qsizetype n) { return n <= 0 ? 0 : qsizetype(random() % quint64(n)); };
  // Values that sector ids, counts, lengths and offsets are most likely to be tripped up by.
  const quint32 words[] = {0,      1,          0x7F,       0xFF,       0x100,      0x1FF,      0x2020,    0x7FFF,
                           0xFFFF, 0x7FFFFFFF, 0xFFFFFFFA, 0xFFFFFFFC, 0xFFFFFFFD, 0xFFFFFFFE, 0xFFFFFFFF};
  int opened = 0, refused = 0;
  for (int i = 0; i < cases; ++i) {
    QByteArray bytes = seeds[below(seeds.size())];
    const int kind = int(random() % 5);
    if (kind == 0) {  // bit flips
      for (int n = 1 + int(random() % 8); n > 0; --n) bytes[below(bytes.size())] ^= char(1 << (random() % 8));
    } else if (kind == 1) {  // cut short
      bytes.truncate(below(bytes.size()));
    } else if (kind == 2) {  // the start of one file with the end of another
      const QByteArray& other = seeds[below(seeds.size())];
      bytes = bytes.left(below(bytes.size())) + other.mid(below(other.size()));
    } else if (kind == 3) {  // a word of the file replaced by a tricky value
      for (int n = 1 + int(random() % 3); n > 0 && bytes.size() >= 4; --n) {
        const quint32 w = words[random() % std::size(words)];
        const qsizetype at = below(bytes.size() - 3);
        for (int b = 0; b < 4; ++b) bytes[at + b] = char(w >> (8 * b));
      }
    } else {  // a run of bytes repeated or dropped
      const qsizetype at = below(bytes.size()), n = below(std::min<qsizetype>(600, bytes.size() - at));
      if (random() % 2) bytes.insert(at, bytes.mid(at, n));
      else bytes.remove(at, n);
    }
    TXlsReader reader;
    QString error;
    const QString name = QString("μετάλλαξη-%1.xls").arg(i);
    if (reader.OpenData(bytes, name, &error)) {
      ++opened;
      ASSERT_GE(reader.SheetCount(), 1);
      ReadAll(reader);
    } else {
      ++refused;
      ASSERT_TRUE(error.contains(name)) << "case " << i << ": " << error.toStdString();
      ASSERT_EQ(reader.SheetCount(), 0) << "case " << i;
    }
  }
  std::printf("%d mutated workbooks: %d read, %d refused with a message\n", cases, opened, refused);
}
