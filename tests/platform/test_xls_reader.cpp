#include "support/XlsReadBack.h"

#include "platform/xls/CompoundFile.h"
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

// Writes `bytes` as "<what>.xls" (no file at all when null) and expects the reader to refuse
// it with a message that contains `message` and names the file.
void ExpectRefused(const QTemporaryDir& dir, const char* what, const QByteArray& bytes, const QString& message) {
  const QString path = dir.filePath(QString("%1.xls").arg(what));
  if (!bytes.isNull()) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  TXlsReader reader;
  QString error;
  EXPECT_FALSE(reader.Open(path, &error)) << what;
  EXPECT_TRUE(error.contains(message)) << what << ": " << error.toStdString();
  EXPECT_TRUE(error.contains(QString("%1.xls").arg(what))) << what << ": " << error.toStdString();
  EXPECT_EQ(reader.SheetCount(), 0) << what;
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
      {"date cell", [](TXlsSheet& s, int r) { s.WriteDate(r, 0, QDate(2026, 7, 1)); }, "date 2026-07-01",
       QDate(2026, 7, 1)},
      {"date cell with time of day",
       [](TXlsSheet& s, int r) { s.WriteNumber(r, 0, 46204.75, TXlsStyle().Format("dd/mm/yyyy hh:mm")); },
       "date 2026-07-01", QDate(2026, 7, 1)},
      {"date cell, other format",
       [](TXlsSheet& s, int r) { s.WriteDate(r, 0, QDate(2025, 12, 31), TXlsStyle().Format("d-mmm-yyyy")); },
       "date 2025-12-31", QDate(2025, 12, 31)},
      {"serial number without date format", [](TXlsSheet& s, int r) { s.WriteNumber(r, 0, 46204); }, "number 46204",
       QDate(2026, 7, 1)},
      {"any number is a serial day", [](TXlsSheet& s, int r) { s.WriteNumber(r, 0, 12.5); }, "number 12.5",
       QDate(1900, 1, 12)},
      {"short date text", [](TXlsSheet& s, int r) { s.WriteText(r, 0, "01/07/26"); }, "text 01/07/26",
       QDate(2026, 7, 1)},
      {"date text with four-digit year", [](TXlsSheet& s, int r) { s.WriteText(r, 0, " 1/7/2026 "); },
       "text  1/7/2026 ", QDate(2026, 7, 1)},
      {"two-digit year 45 is 2045", [](TXlsSheet& s, int r) { s.WriteText(r, 0, "31/12/45"); }, "text 31/12/45",
       QDate(2045, 12, 31)},
      {"two-digit year 46 is 1946", [](TXlsSheet& s, int r) { s.WriteText(r, 0, "01/01/46"); }, "text 01/01/46",
       QDate(1946, 1, 1)},
      {"text that is no date", [](TXlsSheet& s, int r) { s.WriteText(r, 0, "31/02/26"); }, "text 31/02/26", {}},
      {"month-first text is no date", [](TXlsSheet& s, int r) { s.WriteText(r, 0, "12/31/26"); }, "text 12/31/26", {}},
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
  for (const Case& c : cases) ExpectRefused(dir, c.what, c.bytes, c.message);
}

namespace {

QByteArray FixtureFile(const QString& name) {
  QFile f(QString(LUMARIN_SOURCE_DIR) + "/tests/fixtures/xls/" + name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Little-endian bytes for hand-made records.
struct Bytes {
  QByteArray d;
  Bytes& u8(int v) {
    d.append(char(v));
    return *this;
  }
  Bytes& u16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  Bytes& u32(quint32 v) { return u16(int(v & 0xFFFF)).u16(int(v >> 16)); }
  Bytes& f64(double v) {
    char b[8];
    qToLittleEndian(v, b);
    d.append(b, 8);
    return *this;
  }
  Bytes& latin1(const QByteArray& s) {
    d += s;
    return *this;
  }
  Bytes& utf16(const QString& s) {
    for (QChar c : s) u16(c.unicode());
    return *this;
  }
};

QByteArray Record(int type, const QByteArray& body) { return Bytes().u16(type).u16(int(body.size())).d + body; }

// A workbook stream: the globals (BOF, `globals`, one BOUNDSHEET per sheet, EOF), then each
// sheet's BOF, records and EOF.
QByteArray WorkbookStream(const QByteArray& globals, const QVector<QByteArray>& sheets) {
  const QByteArray bof = Record(0x0809, Bytes().u16(0x0600).u16(0x0005).u16(0).u16(0).u32(0).u32(0).d);
  const QByteArray sheetBof = Record(0x0809, Bytes().u16(0x0600).u16(0x0010).u16(0).u16(0).u32(0).u32(0).d);
  const QByteArray eof = Record(0x000A, {});
  auto boundSheet = [](quint32 offset, int i) {
    const QByteArray name = QByteArray("S") + QByteArray::number(i);
    return Record(0x0085, Bytes().u32(offset).u8(0).u8(0).u8(int(name.size())).u8(0).latin1(name).d);
  };
  int size = int(bof.size() + globals.size() + eof.size());
  for (int i = 0; i < sheets.size(); ++i) size += int(boundSheet(0, i).size());
  QByteArray out = bof + globals;
  QByteArray body;
  for (int i = 0; i < sheets.size(); ++i) {
    out += boundSheet(quint32(size + body.size()), i);
    body += sheetBof + sheets[i] + eof;
  }
  return out + eof + body;
}

QByteArray Workbook(const QByteArray& globals, const QVector<QByteArray>& sheets) {
  return CompoundFileWithStream("Workbook", WorkbookStream(globals, sheets));
}

QByteArray CellHead(int row, int col, int xf = 0) { return Bytes().u16(row).u16(col).u16(xf).d; }

QString ShowAt(TXlsReader& reader, int row, int col) { return Show(reader.Cell(row, col)); }

// A compound file written here rather than by our writer: `sector` bytes to a sector, and a
// stream under 4096 bytes kept in the mini stream, as other programs store it.
QByteArray CompoundFile(const QByteArray& stream, int sector) {
  const quint32 kEnd = 0xFFFFFFFE;
  const bool mini = stream.size() < 4096;
  auto padded = [](QByteArray b, int unit) {
    b.append(QByteArray((unit - b.size() % unit) % unit, '\0'));
    return b;
  };
  // Sectors: 0 FAT, 1 directory, 2 mini FAT, then the data (the mini stream or the stream).
  const QByteArray data = padded(stream, mini ? 64 : sector);
  const int dataSectors = int(padded(data, sector).size() / sector);
  Bytes fat;
  fat.u32(0xFFFFFFFD).u32(kEnd).u32(kEnd);
  for (int i = 0; i < dataSectors; ++i) fat.u32(i + 1 < dataSectors ? quint32(3 + i + 1) : kEnd);
  Bytes miniFat;
  const int miniSectors = mini ? int(data.size() / 64) : 0;
  for (int i = 0; i < miniSectors; ++i) miniFat.u32(i + 1 < miniSectors ? quint32(i + 1) : kEnd);
  auto entry = [](const QString& name, int type, quint32 child, quint32 start, quint32 size) {
    Bytes e;
    e.utf16(name).u16(0);
    e.d.append(QByteArray(64 - e.d.size(), '\0'));
    e.u16(int((name.size() + 1) * 2)).u8(type).u8(1).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u32(child);
    e.d.append(QByteArray(116 - e.d.size(), '\0'));
    e.u32(start).u32(size).u32(0);
    return e.d;
  };
  QByteArray directory = entry("Root Entry", 5, 1, mini ? 3 : kEnd, mini ? quint32(data.size()) : 0) +
                         entry("Workbook", 2, 0xFFFFFFFF, mini ? 0 : 3, quint32(stream.size()));
  Bytes header;
  header.latin1(QByteArray::fromHex("D0CF11E0A1B11AE1")).latin1(QByteArray(16, '\0'));
  header.u16(0x3E).u16(sector == 512 ? 3 : 4).u16(0xFFFE).u16(sector == 512 ? 9 : 12).u16(6);
  header.latin1(QByteArray(10, '\0')).u32(1).u32(1).u32(0).u32(4096).u32(2).u32(1).u32(kEnd).u32(0);
  header.u32(0);
  for (int i = 1; i < 109; ++i) header.u32(0xFFFFFFFF);
  return padded(header.d, sector) + padded(fat.d + QByteArray(sector, '\xFF'), sector).left(sector) +
         padded(directory, sector) + padded(miniFat.d.isEmpty() ? QByteArray(4, '\xFF') : miniFat.d, sector) +
         padded(data, sector);
}

}  // namespace

// Files that other programs wrote: LibreOffice's "Excel 97" filter and python's xlwt (made
// once and kept in tests/fixtures/xls), each as a table of the cells it holds.
TEST(XlsReader, FilesOfOtherProgramsRead) {
  const QString greek4500 = [] {
    QString s;
    for (int i = 0; i < 4500; ++i) s += (i / 10) % 2 == 0 ? QString("ΑΒΓΔΕΖΗΘΙΚ")[i % 10] : QChar('a' + i % 10);
    return s;
  }();
  QString latin9000;
  for (int i = 0; i < 9000; ++i) latin9000 += QChar('a' + i % 26);
  struct Case {
    const char* file;
    int sheet, row, col;
    QString cell;
  };
  const Case cases[] = {
      {"libreoffice.xls", 0, 0, 5, "text ΑΝΑΧΩΡΗΣΗ"},
      {"libreoffice.xls", 0, 1, 1, "date 2026-01-15"},
      {"libreoffice.xls", 0, 1, 2, "text Παπαδόπουλος Γιώργος"},
      {"libreoffice.xls", 0, 2, 2, "text Müller Jürgen"},
      {"libreoffice.xls", 0, 2, 3, "number 1002"},
      {"libreoffice.xls", 0, 2, 4, "date 2026-07-02"},  // with a time of day
      {"libreoffice.xls", 0, 2, 5, "text 09/07/26"},
      {"libreoffice.xls", 0, 3, 5, "date 2026-08-15"},
      {"libreoffice.xls", 1, 0, 1, "number -3.25"},
      {"libreoffice.xls", 1, 0, 2, "number 1234567.89"},
      {"libreoffice.xls", 1, 1, 0, "number 1e+100"},
      {"libreoffice.xls", 1, 1, 2, "number 40"},          // formula, number result
      {"libreoffice.xls", 1, 1, 3, "text Γειά σου"},      // formula, text result
      {"libreoffice.xls", 1, 2, 0, "number 1"},           // formula, logical result
      {"libreoffice.xls", 2, 0, 0, "text " + greek4500},  // split across records
      {"libreoffice.xls", 2, 1, 0, "text " + latin9000},
      {"libreoffice.xls", 2, 2, 0, "text μετά"},
      {"libreoffice-1904.xls", 0, 0, 0, "date 2026-07-01"},
      {"libreoffice-1904.xls", 0, 1, 0, "date 1904-01-02"},
      {"libreoffice-1904.xls", 0, 0, 1, "number 5"},
      {"xlwt.xls", 0, 0, 0, "text Ελληνικά κείμενα"},
      {"xlwt.xls", 0, 0, 1, "number 7"},
      {"xlwt.xls", 0, 0, 2, "number -1234.5"},
      {"xlwt.xls", 0, 0, 3, "number 1000000"},
      {"xlwt.xls", 0, 1, 0, "date 2026-07-01"},
      {"xlwt.xls", 0, 1, 1, "date 2026-12-31"},
      {"xlwt.xls", 0, 1, 2, "number 0.520833333333333"},  // a time of day only: no date
      {"xlwt.xls", 0, 1, 3, "number 12.5"},               // "€" in quotes is no date format
      {"xlwt.xls", 0, 2, 0, "number 1"},
      {"xlwt.xls", 0, 2, 1, "text " + QString(9000, 'x')},
      {"xlwt.xls", 0, 2, 2, "text " + QString(5000, QChar(u'Ω'))},
      {"xlwt.xls", 0, 3, 5, "text τέλος"},
      {"xlwt.xls", 0, 3, 4, "empty"},
      {"xlwt.xls", 1, 2, 3, "number 23"},
  };
  const QStringList sheetNames[] = {{"Κρατήσεις", "Αριθμοί", "Μακρύ"}, {"Φύλλο1"}, {"Πρώτο", "Δεύτερο"}};
  const char* files[] = {"libreoffice.xls", "libreoffice-1904.xls", "xlwt.xls"};
  for (int f = 0; f < 3; ++f) {
    TXlsReader reader;
    QString error;
    ASSERT_TRUE(reader.OpenData(FixtureFile(files[f]), files[f], &error)) << files[f] << ": " << error.toStdString();
    QStringList names;
    for (int s = 0; s < reader.SheetCount(); ++s) names << reader.SheetName(s);
    EXPECT_EQ(names, sheetNames[f]) << files[f];
    for (const Case& c : cases) {
      if (qstrcmp(c.file, files[f]) != 0) continue;
      ASSERT_TRUE(reader.SelectSheet(c.sheet));
      EXPECT_EQ(ShowAt(reader, c.row, c.col), c.cell) << c.file << " " << c.sheet << ":" << c.row << "," << c.col;
    }
  }
}

// The longest text a cell holds, in every kind of character width, from our own writer.
TEST(XlsReader, CellOf32767CharactersReads) {
  QString mixed;
  for (int i = 0; i < TXlsSheet::MaxTextLength; ++i) mixed += i % 3 ? QChar('a' + i % 26) : QChar(u'α' + i % 24);
  TXlsWorkbook wb;
  TXlsSheet& s = wb.AddSheet("Α");
  s.WriteText(0, 0, mixed);
  s.WriteText(1, 0, QString(TXlsSheet::MaxTextLength, 'z'));
  s.WriteText(2, 0, "μετά");
  TXlsReader reader;
  QString error;
  ASSERT_TRUE(reader.OpenData(wb.ToBytes(), "μακρύ.xls", &error)) << error.toStdString();
  EXPECT_EQ(reader.Cell(0, 0).text, mixed);
  EXPECT_EQ(reader.Cell(1, 0).text, QString(TXlsSheet::MaxTextLength, 'z'));
  EXPECT_EQ(reader.Cell(2, 0).text, "μετά");
}

// Records as other writers may store them, each kind of cell in one hand-made workbook.
TEST(XlsReader, EveryKindOfCellRecord) {
  // The shared strings: "ab" + "γδ" split across a CONTINUE, one byte per character before and
  // two after (the option byte re-read); a rich string whose runs and extension run on into
  // the next CONTINUE without an option byte; a plain string after them.
  Bytes sst;
  sst.u32(3).u32(3);
  sst.u16(4).u8(0x00).latin1("ab");
  Bytes cont1;
  cont1.u8(0x01).utf16("γδ");
  cont1.u16(3).u8(0x0C).u16(1).u32(6).latin1("xyz").u32(0x00010000).u16(0xBBBB);  // 1 run; 2 of 6 extension bytes
  Bytes cont2;
  cont2.u32(0xAAAAAAAA).u16(2).u8(0x01).utf16("ωψ");
  const QByteArray globals = Record(0x041E, Bytes().u16(164).u16(10).u8(0).latin1("d.m.yyyy;@").d) +
                             Record(0x041E, Bytes().u16(165).u16(5).u8(0).latin1("[h]mm").d) +
                             Record(0x041E, Bytes().u16(166).u16(8).u8(0).latin1("0\"d y m\"").d) +
                             Record(0x00E0, Bytes().u16(0).u16(0).d) +    // XF 0: General
                             Record(0x00E0, Bytes().u16(0).u16(164).d) +  // XF 1: custom date
                             Record(0x00E0, Bytes().u16(0).u16(14).d) +   // XF 2: built-in date
                             Record(0x00E0, Bytes().u16(0).u16(165).d) +  // XF 3: elapsed hours
                             Record(0x00E0, Bytes().u16(0).u16(166).d) +  // XF 4: letters quoted
                             Record(0x00FC, sst.d) + Record(0x003C, cont1.d) + Record(0x003C, cont2.d);
  QByteArray cells;
  cells += Record(0x00FD, CellHead(0, 0) + Bytes().u32(0).d);
  cells += Record(0x00FD, CellHead(0, 1) + Bytes().u32(1).d);
  cells += Record(0x00FD, CellHead(0, 2) + Bytes().u32(2).d);
  cells += Record(0x0204, CellHead(1, 0) + Bytes().u16(5).u8(1).utf16("Λέξη!").d);
  cells += Record(0x0203, CellHead(1, 1) + Bytes().f64(-0.5).d);
  cells += Record(0x0203, CellHead(1, 2, 1) + Bytes().f64(46204.25).d);
  cells += Record(0x0203, CellHead(1, 3, 2) + Bytes().f64(46205).d);
  cells += Record(0x0203, CellHead(1, 4, 3) + Bytes().f64(1.5).d);
  cells += Record(0x0203, CellHead(1, 5, 4) + Bytes().f64(46205).d);
  cells += Record(0x0203, CellHead(1, 6, 1) + Bytes().f64(-1).d);                   // no date: stays a number
  cells += Record(0x027E, CellHead(2, 0) + Bytes().u32((quint32(-7) << 2) | 2).d);  // integer
  cells += Record(0x027E, CellHead(2, 1) + Bytes().u32((12345u << 2) | 3).d);       // integer / 100
  cells += Record(0x027E, CellHead(2, 2) + Bytes().u32(0x3FF80000u).d);             // 1.5 as a double
  cells += Record(0x027E, CellHead(2, 3, 2) + Bytes().u32((46206u << 2) | 2).d);    // a date
  cells += Record(0x00BD, Bytes()
                              .u16(3)
                              .u16(1)
                              .u16(0)
                              .u32((1u << 2) | 2)
                              .u16(2)
                              .u32((46207u << 2) | 2)
                              .u16(0)
                              .u32((250u << 2) | 3)
                              .u16(3)
                              .d);
  cells += Record(0x0205, CellHead(4, 0) + Bytes().u8(1).u8(0).d);
  cells += Record(0x0205, CellHead(4, 1) + Bytes().u8(0x07).u8(1).d);
  // Formulas: a number, a text in the STRING record after a shared formula record, a logical,
  // an error and an empty text.
  const QByteArray formula = Bytes().u16(0).u32(0).u16(3).u8(0x1E).u16(1).d;  // flags, chn, =1
  cells += Record(0x0006, CellHead(5, 0) + Bytes().f64(2.5).d + formula);
  cells += Record(0x0006, CellHead(5, 1) + Bytes().u8(0).u8(0).u16(0).u16(0).u16(0xFFFF).d + formula);
  cells += Record(0x04BC, QByteArray(10, '\0'));
  cells += Record(0x0207, Bytes().u16(6).u8(0).latin1("result").d);
  cells += Record(0x0006, CellHead(5, 2) + Bytes().u8(1).u8(0).u16(1).u16(0).u16(0xFFFF).d + formula);
  cells += Record(0x0006, CellHead(5, 3) + Bytes().u8(2).u8(0).u16(0x2A).u16(0).u16(0xFFFF).d + formula);
  cells += Record(0x0006, CellHead(5, 4) + Bytes().u8(3).u8(0).u16(0).u16(0).u16(0xFFFF).d + formula);
  cells += Record(0x0203, CellHead(5, 5) + Bytes().f64(1).d);
  cells += Record(0x0203, CellHead(5, 5) + Bytes().f64(2).d);  // written twice: the last counts
  // A chart inside the sheet: its cells are not the sheet's.
  cells += Record(0x0809, Bytes().u16(0x0600).u16(0x0020).u32(0).u32(0).u32(0).d) +
           Record(0x0203, CellHead(9, 9) + Bytes().f64(99).d) + Record(0x000A, {});

  struct Case {
    int row, col;
    QString cell;
  };
  const Case cases[] = {
      {0, 0, "text abγδ"},    {0, 1, "text xyz"},        {0, 2, "text ωψ"},         {1, 0, "text Λέξη!"},
      {1, 1, "number -0.5"},  {1, 2, "date 2026-07-01"}, {1, 3, "date 2026-07-02"}, {1, 4, "number 1.5"},
      {1, 5, "number 46205"}, {1, 6, "number -1"},       {2, 0, "number -7"},       {2, 1, "number 123.45"},
      {2, 2, "number 1.5"},   {2, 3, "date 2026-07-03"}, {3, 1, "number 1"},        {3, 2, "date 2026-07-04"},
      {3, 3, "number 2.5"},   {4, 0, "number 1"},        {4, 1, "text #DIV/0!"},    {5, 0, "number 2.5"},
      {5, 1, "text result"},  {5, 2, "number 1"},        {5, 3, "text #N/A"},       {5, 4, "empty"},
      {5, 5, "number 2"},
  };
  // In our writer's container (ordinary sectors) and in hand-made ones: the stream in the mini
  // stream, and in 4096-byte sectors.
  const QByteArray stream = WorkbookStream(globals, {cells});
  ASSERT_LT(stream.size(), 4096);
  const QByteArray containers[] = {CompoundFileWithStream("Workbook", stream), CompoundFile(stream, 512),
                                   CompoundFile(stream + QByteArray(5000, '\0'), 4096)};
  for (const QByteArray& file : containers) {
    TXlsReader reader;
    QString error;
    ASSERT_TRUE(reader.OpenData(file, "χειροποίητο.xls", &error)) << error.toStdString();
    EXPECT_EQ(reader.RowCount(), 6);
    EXPECT_EQ(reader.ColumnCount(), 7);
    for (const Case& c : cases) EXPECT_EQ(ShowAt(reader, c.row, c.col), c.cell) << c.row << "," << c.col;
  }
}

// Damaged files and files the reader cannot take: a Greek message naming the file and why.
TEST(XlsReader, DamageIsCaughtWithAMessage) {
  const QByteArray sheet = Record(0x0203, CellHead(0, 0) + Bytes().f64(1).d);
  const QByteArray good = Workbook({}, {sheet});
  const quint32 fatSector = qFromLittleEndian<quint32>(good.constData() + 76);
  const quint32 directorySector = qFromLittleEndian<quint32>(good.constData() + 48);
  auto patch32 = [](QByteArray b, qsizetype at, quint32 v) {
    qToLittleEndian(v, b.data() + at);
    return b;
  };
  // A stream of over 7 MB needs more FAT sectors than the header names: the rest are in the
  // DIFAT chain, here turned to point at itself.
  const QByteArray big = CompoundFileWithStream("Workbook", WorkbookStream({}, {sheet}) + QByteArray(7'500'000, '\0'));
  const quint32 difat = qFromLittleEndian<quint32>(big.constData() + 68);
  QByteArray difatCycle = patch32(big, 44, 400);
  difatCycle = patch32(difatCycle, 512 + qsizetype(difat) * 512 + 127 * 4, difat);
  struct Case {
    const char* what;
    QByteArray bytes;
    QString message;
  };
  const QString damaged = "δεν είναι αρχείο Excel 97-2003 (.xls) ή είναι κατεστραμμένο";
  const Case cases[] = {
      {"cut inside the header", good.left(300), damaged},
      {"cut inside the stream", good.left(1500), damaged + " (αριθμός τομέα έξω από το αρχείο)"},
      {"directory sector out of the file", patch32(good, 48, 0x00100000), "αριθμός τομέα έξω από το αρχείο"},
      {"FAT chain in a circle", patch32(good, 512 + qsizetype(fatSector) * 512 + 3 * 4, 1), "κυκλική αλυσίδα τομέων"},
      {"DIFAT chain in a circle", difatCycle, "κυκλική αλυσίδα τομέων"},
      {"huge FAT count", patch32(good, 44, 0xFFFFFFF0), "πίνακας τομέων μεγαλύτερος από το αρχείο"},
      {"stream larger than the file", patch32(good, 512 + qsizetype(directorySector) * 512 + 128 + 120, 0x7FFFFFF0),
       "μέγεθος ροής μεγαλύτερο από το αρχείο"},
      {"no workbook stream", CompoundFileWithStream("Other", WorkbookStream({}, {sheet})),
       "δεν περιέχει βιβλίο εργασίας"},
      {"huge string length", Workbook(Record(0x00FC, Bytes().u32(1).u32(1).u16(0xFFFF).u8(1).utf16("ab").d), {sheet}),
       "κείμενο κομμένο"},
      {"string index past the table",
       Workbook(Record(0x00FC, Bytes().u32(1).u32(0xFFFFFFFF).u16(1).u8(0).latin1("a").d),
                {Record(0x00FD, CellHead(0, 0) + Bytes().u32(5).d)}),
       "κείμενο που λείπει"},
      {"record longer than the stream", Workbook({}, {sheet + Bytes().u16(0x0203).u16(0x2000).d}), "κομμένη εγγραφή"},
      // The sheet's offset in its BOUNDSHEET record, the globals' second record.
      {"sheet beyond the stream", patch32(good, 512 + 20 + 4, 0x00FFFFFF), "φύλλο έξω από το βιβλίο εργασίας"},
      {"column beyond 255", Workbook({}, {Record(0x0203, CellHead(0, 256) + Bytes().f64(1).d)}),
       "κελί έξω από τα όρια"},
      {"password", Workbook(Record(0x002F, QByteArray(54, '\0')), {sheet}), "προστατεύεται με κωδικό"},
      {"Excel 5.0", CompoundFileWithStream("Book", Record(0x0809, Bytes().u16(0x0500).u16(5).u32(0).d)),
       "παλαιότερη μορφή του Excel"},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) ExpectRefused(dir, c.what, c.bytes, c.message);
  // The big file itself reads: its FAT goes on in a DIFAT sector.
  TXlsReader reader;
  QString error;
  ASSERT_TRUE(reader.OpenData(big, "μεγάλο.xls", &error)) << error.toStdString();
  EXPECT_EQ(Show(reader.Cell(0, 0)), "number 1");
  // A file past the size limit is refused before it is read (a sparse file: nothing written).
  const QString huge = dir.filePath("τεράστιο.xls");
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(65 * 1024 * 1024));
  }
  EXPECT_FALSE(reader.Open(huge, &error));
  EXPECT_TRUE(error.contains("\"τεράστιο.xls\" είναι πολύ μεγάλο")) << error.toStdString();
  EXPECT_EQ(reader.SheetCount(), 0);
}
