// The rates discount sheet: the discounted prices (one after another or cumulative, then the
// commission), the sheet beside its room types, the "Rates Discount" printout (lines, and once as
// a PDF read back), and the window's boxes and groups.
#include "RatesFixture.h"
#include "data/Caches.h"
#include "common/NumberFormat.h"
#include "masterdata/RatesDiscount.h"
#include "masterdata/frmRatesDiscount.h"
#include "masterdata/frmRatesShow.h"
#include "platform/print/PrintFrame.h"
#include "kit/WidgetLookupCombo.h"
#include "platform/ui/WidgetModal.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "kit/WidgetPrinterButton.h"
#include "platform/core/Clock.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
// Prices are kept as text so that Money reads them as exact decimals, without a detour through
// floating point. The season is not part of a case because each case is tried for several.
struct TDiscountCase {
  const char* price;
  int nonRef, opaque, earlyBooking, discount, commission;
  bool cumulative;
  const char* expected;
};

// The early booking and the discount are stored under the given season alone, while the other
// three values count for the whole year. Seasons not named here keep no percentage, which the last
// check of the price test depends on.
TRatesDiscounts discountsOf(const TDiscountCase& c, int season) {
  TRatesDiscounts d;
  d.NonRefPercent = c.nonRef;
  d.OpaquePercent = c.opaque;
  d.CommissionPercent = c.commission;
  d.CumulativeDiscounts = c.cumulative;
  d.EarlyBookingPercent[season] = c.earlyBooking;
  d.DiscountPercent[season] = c.discount;
  return d;
}

// The "-" sends the text to standard output, and simplified() turns each run of blanks and line
// ends into one blank, so the tests compare words and prices without the column widths. If the
// tool is absent or fails to start, the text is empty and the checks on it fail.
QString pdfText(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}
}  // namespace

TEST(RatesDiscountPrice, StepsAndCommission) {
  // The commission stays outside the cumulated step: 10 + 5 + 10 takes 25 % off 100 and leaves 75,
  // then 20 % of 75 is 15 and leaves 60. Adding all four would have given 55.
  const TDiscountCase cases[] = {
      {"100", 10, 5, 10, 0, 0, false, "76.95"},   // 100 - 10 = 90, - 4.50 = 85.50, - 8.55
      {"100", 10, 5, 10, 0, 20, false, "61.56"},  // 76.95 - 15.39
      {"100", 10, 5, 10, 0, 0, true, "75"},       // one step of 25 %
      {"100", 10, 5, 10, 0, 20, true, "60"},       {"80", 0, 0, 0, 0, 0, false, "80"},
      {"80", 0, 0, 10, 10, 0, false, "64.8"},       // 72, then 10 % of 72
      {"80", 0, 0, 10, 10, 0, true, "64"},          // 20 % of 80
      {"33.33", 0, 0, 0, 0, 15, false, "28.3305"},  // the part taken off keeps four decimals
  };
  for (const TDiscountCase& c : cases) {
    // Two seasons far apart show that the percentages are looked up by season number and not taken
    // from the first place.
    for (int season : {1, 7}) {
      EXPECT_EQ(DiscountedPrice(Money::fromString(c.price), season, discountsOf(c, season)),
                Money::fromString(c.expected))
          << c.price << " season " << season << " expected " << c.expected;
    }
  }
  // Another season's percentages leave this one alone.
  EXPECT_EQ(DiscountedPrice(Money::fromInt(100), 2, discountsOf(cases[0], 1)), Money::fromString("85.5"));
}

class RatesDiscount : public RatesFixture {
protected:
  // The number format is set here because the tests compare finished texts such as "1,080.00 €".
  // Zero prices are stored on purpose, to show as empty cells, and season 9 has a price although
  // four seasons are set.
  void SetUp() override {
    RatesFixture::SetUp();
    NumberFormatSettings = TNumberFormatSettings{u'.', u',', QStringLiteral("€"), 3};
    setHalfMonthSeasons(4);
    // Numbered against their rank: the cache lists Δίκλινο first; Σουίτα has no rates.
    exec(
        "INSERT INTO room_types (room_type_id, room_type_name, short_name, `rank`) VALUES "
        "(1, 'Τρίκλινο', 'TRP', 2), (2, 'Δίκλινο', 'DBL', 1), (3, 'Σουίτα', 'STE', 3)");
    exec(QStringLiteral("INSERT INTO rates (year, room_type_id, rates_set_id, rates_set_name, saizon_1, saizon_2, "
                        "saizon_3, saizon_9) VALUES (%1, 1, 1, 'ΚΥΡΙΟ', 1200, 0, 100, 50), "
                        "(%1, 2, 1, 'ΚΥΡΙΟ', 100, 80, 90, 0), (%2, 2, 1, 'ΚΥΡΙΟ', 81, 0, 0, 0)")
             .arg(year)
             .arg(year + 1));
    // The room types are read after the inserts, so the cache holds the three types of this test
    // in rank order. The rows of the sheet and of the window follow that order.
    DbQuery q(*db, RoomTypesSql);
    LoadRoomTypes(q);
  }
  // The modal handler and the opener outlive a test. The handler set in the last test holds a
  // reference to a local list, so leaving it in place would let a later dialog reach a variable
  // that is gone.
  void TearDown() override {
    SetModalHandler({});
    TfrmRatesShow::DiscountsOpener() = nullptr;
    RatesFixture::TearDown();
  }
  // Gives the first column and the first four seasons. A cell without an item counts as empty
  // text, so the tests need not tell a missing item from a blank one.
  static QStringList gridRow(TfrmRatesDiscount& w, int row) {
    QStringList out;
    for (int c = 0; c <= 4; ++c) {
      auto* item = w.grdRates->item(row, c);
      out << (item ? item->text() : QString());
    }
    return out;
  }
  // One year for the seasons, the stored rates and the year the window is expected to open with,
  // so the tests hold in whatever year they run.
  const int year = Today().year();
};

TEST_F(RatesDiscount, SheetStandsBesideItsRoomTypes) {
  TRatesDiscounts d;
  d.NonRefPercent = 10;
  d.EarlyBookingPercent[3] = 50;
  const auto sheet = RatesDiscountSheet(ReadRatesView(*db, 1, year), d);
  ASSERT_EQ(sheet.size(), 3);
  EXPECT_EQ(sheet[0].room_type_name, "Δίκλινο");
  // Season 3 has both steps: 90 less 10 % is 81, and half of that is 40.50. Season 4 has no stored
  // price and stays empty.
  EXPECT_EQ(sheet[0].cells.mid(0, 4), QStringList({"90.00 €", "72.00 €", "40.50 €", ""}));
  EXPECT_EQ(sheet[1].room_type_name, "Τρίκλινο");
  EXPECT_EQ(sheet[1].cells.mid(0, 3), QStringList({"1,080.00 €", "", "45.00 €"}));
  EXPECT_EQ(sheet[1].cells[8], "45.00 €");  // season 9 is computed even while unused
  // A room type without rates still has its line, with nine empty cells, so the sheet always
  // matches the list of room types row for row.
  EXPECT_EQ(sheet[2].cells, QStringList(9, QString()));
  // Cumulative percentages that take the whole price leave 0.00, not an empty cell.
  d.CumulativeDiscounts = true;
  d.EarlyBookingPercent[1] = 50;
  d.DiscountPercent[1] = 40;
  // 10 + 50 + 40 makes 100 %, and the result is written as 0.00. A cell is left empty because its
  // stored price is zero, not because the discounted price is.
  EXPECT_EQ(RatesDiscountSheet(ReadRatesView(*db, 1, year), d)[0].cells[0], "0.00 €");
}

TEST_F(RatesDiscount, PrintoutLines) {
  // Season 1 adds 10 + 5 + 10 = 25 %, season 2 adds 10 + 5 + 5 = 20 %, and the others 15 %. The
  // commission then takes 20 % of what is left: 100 becomes 75 and 60.00, 80 becomes 64 and 51.20,
  // 90 becomes 76.50 and 61.20.
  TRatesDiscounts d;
  d.NonRefPercent = 10;
  d.OpaquePercent = 5;
  d.CommissionPercent = 20;
  d.CumulativeDiscounts = true;
  d.EarlyBookingPercent[1] = 10;
  d.DiscountPercent[2] = 5;
  const QStringList lines = RatesDiscountLines("ΚΥΡΙΟ", year, "  Για το καλοκαίρι ", d, ReadRatesView(*db, 1, year));
  const QStringList expected = {
      QStringLiteral("ΣΕΤ ΤΙΜΩΝ    : ΚΥΡΙΟ    ΕΤΟΣ : %1").arg(year),
      " ",
      "ΠΑΡΑΤΗΡΗΣΕΙΣ :   Για το καλοκαίρι ",
      "Συσωρευτικές εκπτώσεις  : ΝΑΙ",
      "Έκπτωση Non Refundable  : 10 %",
      "Έκπτωση Opaque          : 5 %",
      "Προμήθεια πράκτορα      : 20%",
      " ",
      "ΤΥΠΟΣ ΔΩΜΑΤΙΩΝ" + QString(26, u' ') + "01/01-15/01 01/02-15/02 01/03-15/03 01/04-15/04 ",
      "EARLY BOOKING" + QString(27, u' ') + "        10%          0%          0%          0%",
      "ΕΚΠΤΩΣΕΙΣ" + QString(31, u' ') + "         0%          5%          0%          0%",
      QString(138, u'-'),
      // Names padded to 40 characters and every cell, empty or not, 11 characters and a blank:
      // each price stands under its season's heading.
      "Δίκλινο" + QString(33, u' ') + "    60.00 €     51.20 €     61.20 € " + QString(6 * 12, u' '),
      "Τρίκλινο" + QString(32, u' ') + "   720.00 € " + QString(12, u' ') + "    68.00 € " + QString(5 * 12, u' ') +
          "    34.00 € ",
      "Σουίτα" + QString(34, u' ') + QString(9 * 12, u' '),
  };
  // The sizes must agree before the loop, since it reads both lists by the same index.
  ASSERT_EQ(lines.size(), expected.size());
  for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i;

  // Without remarks, cumulation and main percentages only the set, a blank and the table remain.
  const QStringList plain = RatesDiscountLines("ΚΥΡΙΟ", year, "   ", TRatesDiscounts{}, ReadRatesView(*db, 1, year));
  // One line for the set, one blank, four for the head of the table and three for the room types
  // make nine. Remarks of blanks alone count as none, although real remarks are printed with their
  // blanks.
  ASSERT_EQ(plain.size(), 9);
  EXPECT_EQ(plain[1], " ");
  EXPECT_TRUE(plain[2].startsWith("ΤΥΠΟΣ ΔΩΜΑΤΙΩΝ"));
  // A year without rates gives no lines at all, even with remarks and percentages. The window test
  // below counts on this when it prints such a year.
  EXPECT_TRUE(RatesDiscountLines("ΚΥΡΙΟ", year + 5, "x", d, ReadRatesView(*db, 1, year + 5)).isEmpty());
}

TEST_F(RatesDiscount, WindowFollowsTheBoxesAndGroups) {
  TfrmRatesDiscount w(*db);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Εκπτώσεις τιμών");
  EXPECT_EQ(w.edYear->value(), year);
  EXPECT_EQ(w.dblcbRatesSetNames->currentText(), "ΚΥΡΙΟ");
  // The first row of the grid carries the headings, so the three room types start at row 1.
  ASSERT_EQ(w.grdRates->rowCount(), 4);
  EXPECT_EQ(gridRow(w, 0), QStringList({"Τύποι Δωματίων", "01/01-15/01", "01/02-15/02", "01/03-15/03", "01/04-15/04"}));
  EXPECT_EQ(w.grdRates->item(0, 5)->text(), "");
  // The boxes are numbered from 1 like the seasons. Those past the fourth season stay hidden
  // because no season stands behind them.
  for (int n = 1; n <= 9; ++n) {
    EXPECT_EQ(w.edEarlyBooking[n]->isHidden(), n > 4) << n;
    EXPECT_EQ(w.edDiscount[n]->isHidden(), n > 4) << n;
  }
  EXPECT_EQ(gridRow(w, 1), QStringList({"Δίκλινο", "100.00 €", "80.00 €", "90.00 €", ""}));

  w.edNonRef->setValue(10);
  w.edOpaque->setValue(5);
  w.edEarlyBooking[1]->setValue(10);
  // The sheet follows each box at once, without a button: 100 - 10 = 90, less 4.50 is 85.50, less
  // 8.55 is 76.95.
  EXPECT_EQ(gridRow(w, 1)[1], "76.95 €");
  w.edCommission->setValue(20);
  EXPECT_EQ(gridRow(w, 1)[1], "61.56 €");
  w.cbCumulative->setChecked(true);
  EXPECT_EQ(gridRow(w, 1)[1], "60.00 €");
  w.cbCumulative->setChecked(false);

  // Switching early booking off leaves its boxes' values out and brings them back when on again.
  w.cbEarlyBooking->setChecked(false);
  EXPECT_FALSE(w.edEarlyBooking[1]->isEnabled());
  EXPECT_FALSE(w.txtEarlyBooking->isEnabled());
  EXPECT_EQ(gridRow(w, 1)[1], "68.40 €");  // 100 - 10 - 4.50, then 20 %
  w.cbEarlyBooking->setChecked(true);
  EXPECT_EQ(w.edEarlyBooking[1]->value(), 10);
  EXPECT_EQ(gridRow(w, 1)[1], "61.56 €");

  w.edDiscount[2]->setValue(50);
  w.edDiscount[3]->setValue(10);
  EXPECT_EQ(gridRow(w, 1)[2], "27.36 €");  // 80 - 8 - 3.60 = 68.40, halved, then 20 %
  // The group titles are buttons that set the boxes of their group back to zero. With the halving
  // gone, season 2 returns to 68.40 less 20 %, which is 54.72.
  w.txtDiscounts->click();
  EXPECT_EQ(w.edDiscount[2]->value(), 0);
  EXPECT_EQ(w.edDiscount[3]->value(), 0);
  EXPECT_EQ(gridRow(w, 1)[2], "54.72 €");
  w.txtEarlyBooking->click();
  EXPECT_EQ(w.edEarlyBooking[1]->value(), 0);
  w.txtMainDiscounts->click();
  EXPECT_EQ(w.edNonRef->value() + w.edOpaque->value() + w.edCommission->value(), 0);
  // All percentages are zero again by now, so the row shows the stored prices and an empty cell
  // for the stored zero.
  EXPECT_EQ(gridRow(w, 2), QStringList({"Τρίκλινο", "1,200.00 €", "", "100.00 €", ""}));

  // A year without rates for the set clears the sheet; printing it does nothing.
  w.edYear->setValue(year + 3);
  EXPECT_EQ(gridRow(w, 1), QStringList({"Δίκλινο", "", "", "", ""}));
  EXPECT_EQ(gridRow(w, 2), QStringList({"Τρίκλινο", "", "", "", ""}));
  QTemporaryDir dir;
  // The printer settings are shared by the whole program. They are kept and put back around the
  // click, so that later tests do not print into a folder that is already removed.
  const TPrinterSettings saved = PrinterSettings();
  SetPrinterSettings({QString(), QStringLiteral("LumarinTestPdf"), dir.path()});
  w.cbPDF->setChecked(true);
  w.imgPrinter->click();
  SetPrinterSettings(saved);
  EXPECT_FALSE(QFile::exists(TPrinterObject::pdfFileFor(dir.path(), QStringLiteral("Rates Discount"))));
  w.edYear->setValue(year + 1);
  EXPECT_EQ(gridRow(w, 1)[1], "81.00 €");
  // The window refuses to become narrower than 600, whatever width is asked for.
  w.resize(500, 300);
  EXPECT_EQ(w.width(), 600);
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
}

TEST_F(RatesDiscount, PrintsRatesDiscountAsAPdfFile) {
  QTemporaryDir dir;
  const TPrinterSettings saved = PrinterSettings();
  SetPrinterSettings({QString(), QStringLiteral("LumarinTestPdf"), dir.path()});
  TfrmRatesDiscount w(*db);
  w.show();
  w.edCommission->setValue(20);
  w.edRemarks->setText("Προσφορά Μαΐου");
  w.cbPDF->setChecked(true);
  w.imgPrinter->click();
  // Put back right after the click, before the checks. The file name is built from the folder
  // itself, so nothing below needs the changed settings.
  SetPrinterSettings(saved);
  const QString file = TPrinterObject::pdfFileFor(dir.path(), QStringLiteral("Rates Discount"));
  EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList{PdfWrittenMessage(file)});
  const QString text = pdfText(file);
  EXPECT_TRUE(text.contains(QStringLiteral("ΣΕΤ ΤΙΜΩΝ : ΚΥΡΙΟ ΕΤΟΣ : %1").arg(year))) << text.toStdString();
  EXPECT_TRUE(text.contains("ΠΑΡΑΤΗΡΗΣΕΙΣ : Προσφορά Μαΐου")) << text.toStdString();
  EXPECT_TRUE(text.contains("Προμήθεια πράκτορα : 20%")) << text.toStdString();
  // A commission of 20 % alone turns 100, 80 and 90 into 80, 64 and 72. In the next line the empty
  // cell of season 2 disappears with the blanks, so 960.00 is followed directly by the 80.00 of
  // season 3.
  EXPECT_TRUE(text.contains("Δίκλινο 80.00 € 64.00 € 72.00 €")) << text.toStdString();
  EXPECT_TRUE(text.contains("Τρίκλινο 960.00 € 80.00 €")) << text.toStdString();
}

TEST_F(RatesDiscount, RatesViewOpensTheSheet) {
  RegisterRatesDiscountOpener(*db);
  QStringList shown;
  // Takes the place of the dialog's own loop: it notes which dialog was to open and answers
  // Rejected, so the click returns without waiting for a user.
  SetModalHandler([&](QDialog& d) {
    shown << d.objectName() + "|" + d.windowTitle();
    return int(QDialog::Rejected);
  });
  TfrmRatesShow view(*db);
  view.show();
  // A click on a disabled button does nothing, so without this check a failure would look like a
  // missing opener.
  ASSERT_TRUE(view.btDiscounts->isEnabled());
  view.btDiscounts->click();
  EXPECT_EQ(shown, QStringList({"frmRatesDiscount|Εκπτώσεις τιμών"}));
}
