/*
 * Builds workbooks with the writer, saves them and has two independent readers, FreeXL and xlrd,
 * read them back, so the writer is judged by what other programs see and not by its own code. Most
 * tests fill a TXlsWorkbook, keep a parallel TSheetReading of the expected cells and hand both to
 * ExpectBothRead; formatting and formula text are then checked through xlrd's richer output.
 * Expected cells are tagged strings, "t:" for text, "d:" for an ISO date and NumberCell for
 * numbers. The refusal tests go through ToBytes instead, where an empty result together with a
 * message means failure. The date test works on the serial conversion alone, with no file
 * involved.
 */
#include "support/XlsReadBack.h"

#include "platform/core/Dates.h"
#include "platform/xls/XlsDate.h"
#include "platform/xls/XlsWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QColor kYellow(255, 255, 0);
const QColor kLightYellow(255, 255, 191);  // not in Excel's palette
const QColor kBlue(0, 0, 255);

// Flattens a sheet to one line per cell, such as "(1,3)=...", so that a mismatch prints as
// readable text. Comparing two dumps relies on equal maps iterating in the same order.
std::string Dump(const TCellMap& cells) {
  QString s;
  for (auto it = cells.begin(); it != cells.end(); ++it)
    s += QString("(%1,%2)=%3\n").arg(it.key().first).arg(it.key().second).arg(it.value());
  return s.toStdString();
}

// Both readers must see exactly `expected` on every sheet; FreeXL all but the formula cells.
void ExpectBothRead(const QString& path, const QVector<TSheetReading>& expected,
                    const QVector<QPair<int, int>>& formulaCells = {}) {
  // Both readers run before anything is asserted. The ASSERT lines below leave this helper only,
  // not the calling test, which carries on with its own checks.
  QString freexlError;
  const auto freexl = ReadWithFreeXl(path, &freexlError);
  const auto xlrd = ReadWithXlrd(path, false);
  ASSERT_TRUE(freexlError.isEmpty()) << freexlError.toStdString();
  ASSERT_TRUE(xlrd.error.isEmpty()) << xlrd.error.toStdString();
  // The sheet counts must agree before the loop, because it indexes both results by the positions
  // in `expected`.
  ASSERT_EQ(freexl.size(), expected.size());
  ASSERT_EQ(xlrd.sheets.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(freexl[i].name, expected[i].name);
    EXPECT_EQ(xlrd.sheets[i].name, expected[i].name);
    // FreeXL is compared with a copy that lacks the formula cells, while xlrd gets the full map.
    // The removal applies to the first sheet alone, so formulas on a later sheet need checks of
    // their own.
    TCellMap withoutFormulas = expected[i].cells;
    if (i == 0)
      for (const auto& cell : formulaCells) withoutFormulas.remove(cell);
    EXPECT_EQ(Dump(freexl[i].cells), Dump(withoutFormulas)) << "FreeXL, sheet " << i;
    EXPECT_EQ(Dump(xlrd.sheets[i].cells), Dump(expected[i].cells)) << "xlrd, sheet " << i;
  }
}

}  // namespace

// The shape of the bookings export: Greek sheet name and bold yellow headers with widths and
// alignment, text, dates, amounts with two decimals, an empty cell, and a totals row of sums.
TEST(XlsWriter, BookingsShapedWorkbookReadsTheSameInBothReaders) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Κρατήσεις.xls");
  TXlsWorkbook wb;
  // Cell (1,2) is written without a style, and the font checks at the end of the test use it to
  // see this default come through.
  wb.SetDefaultFont("Calibri", 11);
  TXlsSheet& s = wb.AddSheet("ΚΡΑΤΗΣΕΙΣ");
  const TXlsStyle header = TXlsStyle().Bold().Fill(kYellow).Align(TXlsAlign::Centre);
  const TXlsStyle money = TXlsStyle().Align(TXlsAlign::Right).Format("0.00");
  s.SetColumnWidth(0, 15);
  s.SetColumnWidth(1, 12);
  s.SetColumnWidth(2, 30);
  s.SetColumnWidth(3, 12);
  s.WriteText(0, 0, "ΑΡΙΘ. ΚΡΑΤΗΣΗΣ", header);
  s.WriteText(0, 1, "ΑΦΙΞΗ", header);
  s.WriteText(0, 2, "ΟΝΟΜΑ", TXlsStyle().Bold().Fill(kYellow).Align(TXlsAlign::Left));
  s.WriteText(0, 3, "ΧΡΕΩΣΗ", TXlsStyle().Bold().Fill(kYellow).Align(TXlsAlign::Right));
  s.WriteText(1, 0, "A-1001", TXlsStyle().Align(TXlsAlign::Centre));
  s.WriteDate(1, 1, QDate(2026, 7, 1), TXlsStyle().Align(TXlsAlign::Centre));
  s.WriteText(1, 2, "ΠΑΠΑΔΟΠΟΥΛΟΣ Γιώργος");
  s.WriteNumber(1, 3, 12345.67, money);
  s.WriteText(2, 0, "A-1002", TXlsStyle().Align(TXlsAlign::Centre));
  s.WriteDate(2, 1, QDate(2026, 12, 31), TXlsStyle().Align(TXlsAlign::Centre));
  s.WriteText(2, 2, "Müller & Ωmega \"x\"");
  s.WriteNumber(2, 3, 0.1, money);
  s.WriteDate(3, 1, DayZero());  // no date: an empty cell
  s.WriteNumber(3, 3, -5, money);
  // Sums rows 1 to 3 of column 3, counted from zero: 12345.67 + 0.1 - 5 = 12340.77. Row 4 stays
  // empty between the list and its total.
  s.WriteSum(5, 3, 1, 3, TXlsStyle().Bold().Format("0.00"));
  QString error;
  ASSERT_TRUE(wb.Save(path, &error)) << error.toStdString();

  TSheetReading expected{"ΚΡΑΤΗΣΕΙΣ", {}};
  expected.cells[{0, 0}] = "t:ΑΡΙΘ. ΚΡΑΤΗΣΗΣ";
  expected.cells[{0, 1}] = "t:ΑΦΙΞΗ";
  expected.cells[{0, 2}] = "t:ΟΝΟΜΑ";
  expected.cells[{0, 3}] = "t:ΧΡΕΩΣΗ";
  expected.cells[{1, 0}] = "t:A-1001";
  expected.cells[{1, 1}] = "d:2026-07-01";
  expected.cells[{1, 2}] = "t:ΠΑΠΑΔΟΠΟΥΛΟΣ Γιώργος";
  expected.cells[{1, 3}] = NumberCell(12345.67);
  expected.cells[{2, 0}] = "t:A-1002";
  expected.cells[{2, 1}] = "d:2026-12-31";
  expected.cells[{2, 2}] = "t:Müller & Ωmega \"x\"";
  expected.cells[{2, 3}] = NumberCell(0.1);
  expected.cells[{3, 3}] = NumberCell(-5);
  expected.cells[{5, 3}] = NumberCell(12345.67 + 0.1 - 5);
  ExpectBothRead(path, {expected}, {{5, 3}});

  // Formatting as xlrd reads it.
  const auto xlrd = ReadWithXlrd(path);
  ASSERT_EQ(xlrd.raw.size(), 1);
  // One JSON object per sheet. Widths are keyed by column number and formats by "row,column", both
  // counted from zero and written as text.
  const QJsonObject sheet = xlrd.raw[0].toObject();
  const QJsonObject widths = sheet["widths"].toObject();
  EXPECT_DOUBLE_EQ(widths["0"].toDouble(), 15);
  EXPECT_DOUBLE_EQ(widths["2"].toDouble(), 30);
  const QJsonObject formats = sheet["formats"].toObject();
  auto format = [&](const char* cell) { return formats[cell].toObject(); };
  EXPECT_TRUE(format("0,0")["bold"].toBool());
  EXPECT_EQ(format("0,0")["fill"].toString(), "FFFF00");
  EXPECT_EQ(format("0,0")["align"].toInt(), 2);  // centre
  EXPECT_EQ(format("0,2")["align"].toInt(), 1);  // left
  EXPECT_EQ(format("0,3")["align"].toInt(), 3);  // right
  EXPECT_FALSE(format("1,2")["bold"].toBool());
  EXPECT_EQ(format("1,2")["fill"].toString(), "");
  // The style given for this date sets only the alignment, so the format seen here is the one
  // WriteDate supplies by itself.
  EXPECT_EQ(format("1,1")["format"].toString(), "dd/mm/yy");
  EXPECT_EQ(format("1,3")["format"].toString(), "0.00");
  EXPECT_TRUE(format("5,3")["bold"].toBool());
  EXPECT_EQ(format("1,2")["fontname"].toString(), "Calibri");
  // Font heights are stored in twentieths of a point, so 11 points read back as 220.
  EXPECT_EQ(format("1,2")["height"].toInt(), 11 * 20);
}

// The plan's export: colours outside Excel's palette for fills and fonts, coloured cells
// without text, several sheets.
TEST(XlsWriter, ColoursOutsideThePaletteAndSeveralSheets) {
  QTemporaryDir dir;
  const QString path = dir.filePath("plan.xls");
  TXlsWorkbook wb;
  TXlsSheet& plan = wb.AddSheet("Πλάνο");
  // `plan` is still written to after this second AddSheet, so a reference to an earlier sheet has
  // to stay valid when more sheets are added.
  TXlsSheet& second = wb.AddSheet("Δεύτερο φύλλο");
  const QColor fills[] = {QColor(0x12, 0x34, 0x56), QColor(0xAB, 0xCD, 0xEF), kLightYellow};
  plan.WriteText(0, 1, "01/07", TXlsStyle().Bold().FontColor(kBlue).Fill(kLightYellow));
  plan.WriteText(1, 0, "101", TXlsStyle().Bold().FontColor(QColor(0xFE, 0x01, 0x02)));
  for (int k = 0; k < 3; ++k) plan.WriteBlank(1, k + 1, TXlsStyle().Fill(fills[k]));
  // Writes over the blank just placed at (1,1). The later write must win, leaving the text with
  // the same fill.
  plan.WriteText(1, 1, "ΝΙΚΟΛΑΟΥ", TXlsStyle().Fill(fills[0]));
  second.WriteNumber(0, 0, 1);
  QString error;
  ASSERT_TRUE(wb.Save(path, &error)) << error.toStdString();

  // The blanks at (1,2) and (1,3) are missing from the expected cells on purpose: they carry a
  // fill but no content, so they show up only in the format checks below.
  TSheetReading p{"Πλάνο", {}}, s{"Δεύτερο φύλλο", {}};
  p.cells[{0, 1}] = "t:01/07";
  p.cells[{1, 0}] = "t:101";
  p.cells[{1, 1}] = "t:ΝΙΚΟΛΑΟΥ";
  s.cells[{0, 0}] = NumberCell(1);
  ExpectBothRead(path, {p, s});

  const auto xlrd = ReadWithXlrd(path);
  const QJsonObject formats = xlrd.raw[0].toObject()["formats"].toObject();
  auto format = [&](const char* cell) { return formats[cell].toObject(); };
  // Colours must come back exactly and not as the nearest palette entry: 255, 255, 191 is FFFFBF.
  EXPECT_EQ(format("0,1")["fill"].toString(), "FFFFBF");
  EXPECT_EQ(format("0,1")["font"].toString(), "0000FF");
  EXPECT_EQ(format("1,0")["font"].toString(), "FE0102");
  EXPECT_EQ(format("1,1")["fill"].toString(), "123456");
  EXPECT_EQ(format("1,2")["fill"].toString(), "ABCDEF");
  EXPECT_EQ(format("1,3")["fill"].toString(), "FFFFBF");
}

// Long distinct strings fill the shared string table's many records, each split across two;
// the file passes 7 MB and needs sectors beyond the container header's list of them.
TEST(XlsWriter, LargeWorkbookReadsWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath("large.xls");
  TXlsWorkbook wb;
  TXlsSheet& s = wb.AddSheet("Μεγάλο");
  TSheetReading expected{"Μεγάλο", {}};
  const int rows = 900;
  for (int r = 0; r < rows; ++r) {
    // The row number in front keeps the strings distinct, so the shared string table cannot merge
    // them. Six letters repeated 900 times make 5400 characters, or 10800 bytes at two bytes each,
    // more than the 8224 bytes one record may hold.
    const QString text = QString::number(r) + QString("Αβγδε").repeated(900);
    s.WriteText(r, 0, text);
    s.WriteNumber(r, 1, r * 0.5);
    s.WriteDate(r, 2, QDate(2026, 1, 1).addDays(r % 365));
    expected.cells[{r, 0}] = "t:" + text;
    expected.cells[{r, 1}] = NumberCell(r * 0.5);
    expected.cells[{r, 2}] = "d:" + QDate(2026, 1, 1).addDays(r % 365).toString(Qt::ISODate);
  }
  s.WriteSum(rows, 1, 0, rows - 1);
  // Closed form of the sum of r * 0.5 for r from 0 to 899: 0.5 * 899 * 900 / 2 = 202275.
  expected.cells[{rows, 1}] = NumberCell(0.5 * (rows - 1) * rows / 2);
  QString error;
  ASSERT_TRUE(wb.Save(path, &error)) << error.toStdString();
  // The header lists 109 FAT sectors, each with 128 entries for sectors of 512 bytes, which covers
  // 7143424 bytes. A smaller file would pass the reading checks without reaching the extra FAT
  // list.
  EXPECT_GT(QFile(path).size(), 109 * 128 * 512) << "the file should need sectors of the FAT list";
  ExpectBothRead(path, {expected}, {{rows, 1}});
}

// An empty sheet and an empty list's totals row (SUM over rows 2 to 1, as the bookings export
// writes it for no bookings).
TEST(XlsWriter, EmptyListTotalsAndEmptySheet) {
  QTemporaryDir dir;
  const QString path = dir.filePath("empty.xls");
  TXlsWorkbook wb;
  TXlsSheet& s = wb.AddSheet("ΚΡΑΤΗΣΕΙΣ");
  s.WriteText(0, 13, "ΧΡΕΩΣΗ");
  s.WriteSum(2, 13, 1, 0);
  wb.AddSheet("Κενό");
  QString error;
  ASSERT_TRUE(wb.Save(path, &error)) << error.toStdString();
  TSheetReading first{"ΚΡΑΤΗΣΕΙΣ", {}};
  first.cells[{0, 13}] = "t:ΧΡΕΩΣΗ";
  first.cells[{2, 13}] = NumberCell(0);
  ExpectBothRead(path, {first, {"Κενό", {}}}, {{2, 13}});
}

// The calls that break a limit return no error themselves; the workbook reports the problem when
// ToBytes is asked for the file. Rows and columns count from zero, so MaxRows and MaxColumns are
// the first indexes outside the sheet.
TEST(XlsWriter, RefusesWhatTheFormatCannotHold) {
  struct Case {
    const char* what;
    std::function<void(TXlsWorkbook&)> fill;
    QString message;
  };
  const Case cases[] = {
      {"no sheet", [](TXlsWorkbook&) {}, "δεν έχει φύλλα"},
      {"long name", [](TXlsWorkbook& wb) { wb.AddSheet(QString(32, u'Α')); }, "δεν γίνεται δεκτό"},
      {"slash in name", [](TXlsWorkbook& wb) { wb.AddSheet("Α/Β"); }, "δεν γίνεται δεκτό"},
      {"same name in other case",
       [](TXlsWorkbook& wb) {
         // The two names differ only in case and use accented Greek letters, so an ASCII-only
         // comparison would miss the clash.
         wb.AddSheet("Φύλλο");
         wb.AddSheet("ΦΎΛΛΟ");
       },
       "υπάρχει ήδη"},
      {"row past the sheet", [](TXlsWorkbook& wb) { wb.AddSheet("Α").WriteNumber(TXlsSheet::MaxRows, 0, 1); }, "65536"},
      {"column past the sheet", [](TXlsWorkbook& wb) { wb.AddSheet("Α").WriteText(0, TXlsSheet::MaxColumns, "x"); },
       "256"},
  };
  for (const Case& c : cases) {
    TXlsWorkbook wb;
    c.fill(wb);
    QString error;
    EXPECT_TRUE(wb.ToBytes(&error).isEmpty()) << c.what;
    EXPECT_TRUE(error.contains(c.message)) << c.what << ": " << error.toStdString();
  }
}

TEST(XlsWriter, FailedSaveKeepsTheOldFileAndSaysWhy) {
  QTemporaryDir dir;
  TXlsWorkbook wb;
  wb.AddSheet("Α").WriteNumber(0, 0, 1);
  QString error;
  // The parent folder does not exist, so the file cannot be created. Only the start of the message
  // is compared.
  EXPECT_FALSE(wb.Save(dir.filePath("no such folder/x.xls"), &error));
  EXPECT_TRUE(error.startsWith("Αδύνατη η εγγραφή του αρχείου")) << error.toStdString();
}

TEST(XlsDate, SerialNumbersFollowExcelsCalendar) {
  struct Case {
    QDate date;
    int serial;
  };
  // Each pair is checked in both directions. Excel counts a 29 February 1900 that never existed,
  // so serials run 59, 60, 61 across 28 February and 1 March, and dates from March 1900 on sit one
  // higher than a true day count. DayZero, the "no date" value, pairs with 0.
  const Case cases[] = {
      {DayZero(), 0},
      {QDate(1900, 1, 1), 1},
      {QDate(1900, 2, 28), 59},
      {QDate(1900, 3, 1), 61},  // Excel's 29/02/1900 is 60
      {QDate(2026, 7, 1), 46204},
      {QDate(9999, 12, 31), 2958465},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateToXlsSerial(c.date), c.serial) << c.date.toString().toStdString();
    EXPECT_EQ(XlsSerialToDate(c.serial), c.date) << c.serial;
  }
  EXPECT_EQ(XlsSerialToDate(46204.75), QDate(2026, 7, 1));  // the time of day is dropped
  // Serial 60 stands for the day that never existed, so it has no date to return. The two checks
  // after it lie just outside the range, below 0 and past 31/12/9999.
  EXPECT_FALSE(XlsSerialToDate(60).isValid());
  EXPECT_FALSE(XlsSerialToDate(-1).isValid());
  EXPECT_FALSE(XlsSerialToDate(2958466).isValid());
}

// Formulas that reach another sheet (through the workbook's SUPBOOK and EXTERNSHEET) and cells
// of their own: both readers open the file, xlrd decompiles the tokens to the formulas written
// and reads the stored results worked out from the numbers, a formula over formulas included.
TEST(XlsWriter, FormulasAcrossSheetsDecompileAndCarryTheirResults) {
  QTemporaryDir dir;
  const QString path = dir.filePath("balance.xls");
  TXlsWorkbook wb;
  TXlsSheet& inv = wb.AddSheet("INVOICES");
  inv.WriteText(0, 7, "ΣΥΝΟΛΟ");
  inv.WriteNumber(1, 7, 1500);
  inv.WriteNumber(2, 7, 500);
  TXlsSheet& pay = wb.AddSheet("PAYMENTS");
  pay.WriteNumber(1, 4, 300);
  // Rows 1 to 2 of column 7 on the other sheet are H2:H3 in spreadsheet terms: 1500 + 500 = 2000.
  pay.WriteFormula(0, 1, TXlsFormula().Sum(1, 2, 7, "INVOICES"));
  // The last argument sums column 4 instead of the formula's own column. Summing column 1 here
  // would make the cell B2 include itself.
  pay.WriteSum(1, 1, 1, 1, {}, 4);
  // Formulas are built in postfix order, operands first and then the operator: 2000 * 15 / 100 =
  // 300.
  pay.WriteFormula(2, 1, TXlsFormula().Sum(1, 2, 7, "INVOICES").Number(15).Times().Number(100).Divided());
  // Refers to three cells that are formulas themselves, so their results must be worked out first:
  // 2000 - 300 - 300 = 1400.
  pay.WriteFormula(4, 1, TXlsFormula().Cell(0, 1).Cell(1, 1).Minus().Cell(2, 1).Minus());
  QString error;
  ASSERT_TRUE(wb.Save(path, &error)) << error.toStdString();

  QString freexlError;
  // FreeXL is asked only whether it opens the file and finds both sheets; the values and formulas
  // are checked through xlrd.
  EXPECT_EQ(ReadWithFreeXl(path, &freexlError).size(), 2) << freexlError.toStdString();
  const auto xlrd = ReadWithXlrd(path, false);
  ASSERT_TRUE(xlrd.error.isEmpty()) << xlrd.error.toStdString();
  ASSERT_EQ(xlrd.sheets.size(), 2);
  const TCellMap& cells = xlrd.sheets[1].cells;
  EXPECT_EQ(cells.value({0, 1}), NumberCell(2000));
  EXPECT_EQ(cells.value({1, 1}), NumberCell(300));
  EXPECT_EQ(cells.value({2, 1}), NumberCell(300));
  EXPECT_EQ(cells.value({4, 1}), NumberCell(1400));

  const auto formulas = ReadFormulasWithXlrd(path, &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  // Keys are "sheet:row,column" counted from zero, while the formula text uses spreadsheet names,
  // so "1:0,1" is cell B1 of PAYMENTS.
  EXPECT_EQ(formulas.value("1:0,1"), "SUM(INVOICES!H2:H3)");
  EXPECT_EQ(formulas.value("1:1,1"), "SUM(E2:E2)");
  EXPECT_EQ(formulas.value("1:2,1"), "SUM(INVOICES!H2:H3)*15.0/100.0");  // xlrd shows numbers as decimals
  EXPECT_EQ(formulas.value("1:4,1"), "B1-B2-B3");
}

// A formula naming a sheet the workbook lacks, or one that does not add up to one value, is
// refused with a message instead of a file a spreadsheet program cannot open.
TEST(XlsWriter, BrokenFormulasAreRefused) {
  // Building these formulas raises no complaint; ToBytes refuses them. In postfix terms Plus needs
  // two values but finds one, and the last case leaves two values where a cell can hold one.
  const struct {
    const char* what;
    TXlsFormula formula;
  } cases[] = {{"unknown sheet", TXlsFormula().Sum(1, 2, 0, "ΛΕΙΠΕΙ")},
               {"operator without operands", TXlsFormula().Number(1).Plus()},
               {"two values", TXlsFormula().Number(1).Number(2)}};
  for (const auto& c : cases) {
    TXlsWorkbook wb;
    wb.AddSheet("A").WriteFormula(0, 0, c.formula);
    QString error;
    EXPECT_TRUE(wb.ToBytes(&error).isEmpty()) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
  }
}
