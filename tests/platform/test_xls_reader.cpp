#include "XlsReadBack.h"

#include "platform/xls/XlsReader.h"
#include "platform/xls/XlsWriter.h"

#include <QFile>
#include <QtEndian>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString Show(const TXlsCell& c) {
  switch (c.type) {
    case TXlsCellType::Empty: return "empty";
    case TXlsCellType::Text: return "text " + c.text;
    case TXlsCellType::Number: return "number " + QString::number(c.number, 'g', 15);
    case TXlsCellType::Date: return "date " + c.date.toString(Qt::ISODate);
  }
  return {};
}

}  // namespace

// Each kind of cell an export holds, as the reader gives it and as the date reading takes it.
TEST(XlsReader, CellsAsTextNumberOrDate) {
  QTemporaryDir dir;
  const QString path = dir.filePath("cells.xls");
  struct Case {
    const char* what;
    std::function<void(TXlsSheet&, int row)> write;
    QString cell;
    QDate date;  // XlsCellDate with 2026 as the reference year
  };
  const Case cases[] = {
      {"text", [](TXlsSheet& s, int r) { s.WriteText(r, 0, "Καλημέρα"); }, "text Καλημέρα", {}},
      {"date cell", [](TXlsSheet& s, int r) { s.WriteDate(r, 0, QDate(2026, 7, 1)); },
       "date 2026-07-01", QDate(2026, 7, 1)},
      {"date cell with time of day",
       [](TXlsSheet& s, int r) { s.WriteNumber(r, 0, 46204.75, TXlsStyle().Format("dd/mm/yyyy hh:mm")); },
       "date 2026-07-01", QDate(2026, 7, 1)},
      {"date cell, other format",
       [](TXlsSheet& s, int r) { s.WriteDate(r, 0, QDate(2025, 12, 31), TXlsStyle().Format("d-mmm-yyyy")); },
       "date 2025-12-31", QDate(2025, 12, 31)},
      {"serial number without date format", [](TXlsSheet& s, int r) { s.WriteNumber(r, 0, 46204); },
       "number 46204", QDate(2026, 7, 1)},
      {"any number is a serial day", [](TXlsSheet& s, int r) { s.WriteNumber(r, 0, 12.5); },
       "number 12.5", QDate(1900, 1, 12)},
      {"short date text", [](TXlsSheet& s, int r) { s.WriteText(r, 0, "01/07/26"); }, "text 01/07/26",
       QDate(2026, 7, 1)},
      {"date text with four-digit year", [](TXlsSheet& s, int r) { s.WriteText(r, 0, " 1/7/2026 "); },
       "text  1/7/2026 ", QDate(2026, 7, 1)},
      {"two-digit year 45 is 2045", [](TXlsSheet& s, int r) { s.WriteText(r, 0, "31/12/45"); },
       "text 31/12/45", QDate(2045, 12, 31)},
      {"two-digit year 46 is 1946", [](TXlsSheet& s, int r) { s.WriteText(r, 0, "01/01/46"); },
       "text 01/01/46", QDate(1946, 1, 1)},
      {"text that is no date", [](TXlsSheet& s, int r) { s.WriteText(r, 0, "31/02/26"); },
       "text 31/02/26", {}},
      {"month-first text is no date", [](TXlsSheet& s, int r) { s.WriteText(r, 0, "12/31/26"); },
       "text 12/31/26", {}},
      {"empty", [](TXlsSheet&, int) {}, "empty", {}},
  };
  TXlsWorkbook wb;
  TXlsSheet& s = wb.AddSheet("Κελιά");
  int row = 0;
  for (const Case& c : cases) c.write(s, row++);
  s.WriteText(row, 1, "last");  // keeps the empty case inside the sheet
  ASSERT_TRUE(wb.Save(path));

  TXlsReader reader;
  QString error;
  ASSERT_TRUE(reader.Open(path, &error)) << error.toStdString();
  EXPECT_EQ(reader.SheetCount(), 1);
  EXPECT_EQ(reader.SheetName(0), "Κελιά");
  EXPECT_EQ(reader.RowCount(), row + 1);
  EXPECT_EQ(reader.ColumnCount(), 2);
  row = 0;
  for (const Case& c : cases) {
    const TXlsCell cell = reader.Cell(row++, 0);
    EXPECT_EQ(Show(cell), c.cell) << c.what;
    EXPECT_EQ(XlsCellDate(cell, 2026), c.date) << c.what;
  }
  EXPECT_EQ(Show(reader.Cell(-1, 0)), "empty");
  EXPECT_EQ(Show(reader.Cell(0, 99)), "empty");
  EXPECT_EQ(Show(reader.Cell(row + 5, 0)), "empty");
}

TEST(XlsReader, SheetsAndAnEmptySheet) {
  QTemporaryDir dir;
  const QString path = dir.filePath("sheets.xls");
  TXlsWorkbook wb;
  wb.AddSheet("Κενό");
  wb.AddSheet("Δεύτερο").WriteNumber(2, 3, 7);
  ASSERT_TRUE(wb.Save(path));
  TXlsReader reader;
  ASSERT_TRUE(reader.Open(path));
  EXPECT_EQ(reader.SheetCount(), 2);
  EXPECT_EQ(reader.RowCount(), 0);
  EXPECT_EQ(reader.ColumnCount(), 0);
  EXPECT_EQ(reader.SheetName(1), "Δεύτερο");
  ASSERT_TRUE(reader.SelectSheet(1));
  EXPECT_EQ(reader.RowCount(), 3);
  EXPECT_EQ(reader.ColumnCount(), 4);
  EXPECT_EQ(Show(reader.Cell(2, 3)), "number 7");
  QString error;
  EXPECT_FALSE(reader.SelectSheet(2, &error));
  EXPECT_TRUE(error.contains("δεν διαβάζεται")) << error.toStdString();
}

// Files that are no workbook give a message that names the file and reading stops there.
TEST(XlsReader, DamagedOrForeignFilesSayWhy) {
  QTemporaryDir dir;
  TXlsWorkbook wb;
  wb.AddSheet("Α").WriteText(0, 0, "κείμενο");
  const QByteArray good = wb.ToBytes();
  ASSERT_FALSE(good.isEmpty());
  QByteArray badFat = good;
  // The first sector of the FAT (named in the header) filled with nonsense.
  const quint32 fatSector = qFromLittleEndian<quint32>(good.constData() + 76);
  badFat.replace(512 + int(fatSector) * 512, 512, QByteArray(512, '\x07'));
  QByteArray badRecords = good;
  badRecords.replace(512, 64, QByteArray(64, '\x55'));  // the workbook's first records

  struct Case {
    const char* what;
    QByteArray bytes;  // empty: no file at all
    QString message;
  };
  const Case cases[] = {
      {"missing file", {}, "δεν βρέθηκε"},
      {"empty file", QByteArray(""), "δεν είναι αρχείο Excel 97-2003"},
      {"text file", QByteArray("ΑΡΙΘΜΟΣ;ΟΝΟΜΑ\n1;Α\n"), "δεν είναι αρχείο Excel 97-2003"},
      {"cut short", good.left(700), "δεν είναι αρχείο Excel 97-2003"},
      {"damaged sector table", badFat, "δεν είναι αρχείο Excel 97-2003"},
      {"damaged records", badRecords, "δεν είναι αρχείο Excel 97-2003"},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(QString("%1.xls").arg(c.what));
    if (!c.bytes.isNull()) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.bytes);
    }
    TXlsReader reader;
    QString error;
    EXPECT_FALSE(reader.Open(path, &error)) << c.what;
    EXPECT_TRUE(error.contains(c.message)) << c.what << ": " << error.toStdString();
    EXPECT_TRUE(error.contains(QString("%1.xls").arg(c.what))) << c.what << ": " << error.toStdString();
    EXPECT_EQ(reader.SheetCount(), 0) << c.what;
  }
}
