// The rates view: prices beside their own room types, season titles, reloads on set and year,
// and the "Room Rates" printout (lines, and once as a PDF file).
#include "RatesFixture.h"
#include "data/Caches.h"
#include "common/NumberFormat.h"
#include "common/ParamsBoard.h"
#include "masterdata/Rates.h"
#include "masterdata/frmRatesShow.h"
#include "masterdata/WidgetRatesGrid.h"
#include "platform/print/PrintFrame.h"
#include "kit/WidgetLookupCombo.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "kit/WidgetPrinterButton.h"
#include "platform/core/Clock.h"

#include <QApplication>
#include <QScrollBar>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
// Prices fill the seasons in order through the member pointers in SeasonFields, so the first text
// goes to season 1. Seasons without a text keep what a fresh row holds.
TRatesViewRow viewRow(const QString& name, std::initializer_list<const char*> prices) {
  TRatesViewRow row{name, {}};
  int s = 0;
  for (const char* p : prices) row.rates.*TRates::SeasonFields[s++] = Money::fromString(QString::fromLatin1(p));
  return row;
}
}  // namespace

// Type 3 has no rates row at all, and set 2 has prices only in the current year. The tests use
// these gaps to see blank cells.
class RatesView : public RatesFixture {
protected:
  void SetUp() override {
    RatesFixture::SetUp();
    // The expected price texts depend on this format: 1200 must come out as "1,200.00 €".
    NumberFormatSettings = TNumberFormatSettings{u'.', u',', QStringLiteral("€"), 3};
    setSeasons(3);
    // Ranked the other way round from their numbers: the cache lists Δίκλινο first.
    exec(
        "INSERT INTO room_types (room_type_id, room_type_name, short_name, `rank`) VALUES "
        "(1, 'Τρίκλινο', 'TRP', 2), (2, 'Δίκλινο', 'DBL', 1), (3, 'Σουίτα', 'STE', 3)");
    // QString::arg replaces each %1 at once, so three rows fall in the current year and the %2 row
    // in the next.
    exec(QStringLiteral("INSERT INTO rates (year, room_type_id, rates_set_id, rates_set_name, saizon_1, saizon_2, "
                        "saizon_3) VALUES (%1, 1, 1, 'ΚΥΡΙΟ', 1200, 0, 95.5), (%1, 2, 1, 'ΚΥΡΙΟ', 80, 85, 90), "
                        "(%2, 2, 1, 'ΚΥΡΙΟ', 81, 0, 0), (%1, 2, 2, 'ΑΛΛΟ', 70, 0, 0)")
             .arg(year)
             .arg(year + 1));
  }
  static void setSeasons(int count) { setHalfMonthSeasons(count); }
  // A missing item and an empty one both read as "", so a blank cell passes whichever way the grid
  // leaves it.
  static QString cell(TfrmRatesShow& w, int column, int row) {
    auto* item = w.grdRates->item(row, column);
    return item ? item->text() : QString();
  }
  // Columns 0 to 4 are the name, the three seasons and one column past them, which must stay
  // blank.
  static QStringList gridRow(TfrmRatesShow& w, int row) {
    QStringList out;
    for (int c = 0; c <= 4; ++c) out << cell(w, c, row);
    return out;
  }
  // Initialised before SetUp runs, which needs it for the rates rows.
  const int year = Today().year();
};

TEST_F(RatesView, PricesStandBesideTheirOwnRoomTypes) {
  TfrmRatesShow w(*db);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Προβολή τιμών");
  EXPECT_EQ(w.edYear->value(), year);
  // Row 0 holds the titles, so three room types make four rows. They follow the rank: type 2 comes
  // first, and type 3 keeps its row although it has no prices.
  ASSERT_EQ(w.grdRates->rowCount(), 4);
  EXPECT_EQ(gridRow(w, 0), QStringList({"Τύποι Δωματίων", "01/01-15/01", "01/02-15/02", "01/03-15/03", ""}));
  EXPECT_EQ(cell(w, 9, 0), "");
  EXPECT_EQ(gridRow(w, 1), QStringList({"Δίκλινο", "80.00 €", "85.00 €", "90.00 €", ""}));
  EXPECT_EQ(gridRow(w, 2), QStringList({"Τρίκλινο", "1,200.00 €", "", "95.50 €", ""}));
  EXPECT_EQ(gridRow(w, 3), QStringList({"Σουίτα", "", "", "", ""}));
  // The grid stands on the client panel under the top panel.
  auto* pnlRates = w.findChild<QFrame*>("pnlRates");
  ASSERT_NE(pnlRates, nullptr);
  EXPECT_EQ(w.grdRates->parentWidget(), pnlRates);
  EXPECT_NE(w.findChild<QFrame*>("pnlTouroper"), nullptr);
}

TEST_F(RatesView, EveryRoomTypeAndWholeSeasonTitlesShowWithoutScrolling) {
  TfrmRatesShow w(*db);
  w.show();
  // Every row shows on a wide screen and on a narrow one; the grid scrolls across only on the
  // screen narrower than its window (at least 1100 wide), and never downwards.
  struct Screen {
    QSize free;
    bool scrollsAcross;
  } screens[] = {{{1920, 1040}, false}, {{800, 560}, true}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.free.width());
    // The free area is passed in, so the result does not hang on the screen the test runs on.
    FitRatesWindow(&w, w.grdRates, 1100, s.free);
    QApplication::processEvents();
    // Together with the next check this fixes the narrow case at exactly 800: min(1100, 800) is
    // the lower bound and the free width the upper one.
    EXPECT_GE(w.width(), std::min(1100, s.free.width()));
    EXPECT_LE(w.width(), s.free.width());
    EXPECT_LE(w.height(), s.free.height());
    EXPECT_FALSE(w.grdRates->verticalScrollBar()->isVisible());
    EXPECT_EQ(w.grdRates->horizontalScrollBar()->isVisible(), s.scrollsAcross);
  }
  for (int c = 0; c <= 3; ++c) {
    const QTableWidgetItem* title = w.grdRates->item(0, c);
    ASSERT_NE(title, nullptr);
    // Measured in the title's own font, since a different font would give another width.
    EXPECT_GT(w.grdRates->columnWidth(c), QFontMetrics(title->font()).horizontalAdvance(title->text())) << c;
  }
}

TEST_F(RatesView, YearAndSetChangeOneAtATime) {
  TfrmRatesShow w(*db);
  w.show();
  w.edYear->setValue(year + 1);
  EXPECT_EQ(w.dblcbRatesSetNames->currentText(), "ΚΥΡΙΟ");
  EXPECT_EQ(gridRow(w, 1), QStringList({"Δίκλινο", "81.00 €", "", "", ""}));
  EXPECT_EQ(cell(w, 1, 2), "");
  // This set has no prices next year, so the cell goes blank while the year must stay as chosen.
  w.dblcbRatesSetNames->setCurrentIndex(w.dblcbRatesSetNames->findText("ΑΛΛΟ"));
  EXPECT_EQ(w.edYear->value(), year + 1);
  EXPECT_EQ(cell(w, 1, 1), "");
  w.edYear->setValue(year);
  // 70 belongs to the second set; 80 here would mean that changing the year had put the set back
  // to the first.
  EXPECT_EQ(cell(w, 1, 1), "70.00 €");
  w.resize(500, 300);
  // The window does not go below 600 wide, so asking for 500 gives 600.
  EXPECT_EQ(w.width(), 600);
}

TEST(RoomRatesPrintout, LinesLeaveOutZeroPricesAndPadNamesInCharacters) {
  // The seasons are globals that the printout reads, so they are kept here and put back at the
  // end.
  const auto saved = Seasons;
  const int savedCount = SeasonCount;
  for (int n = 1; n <= 9; ++n) Seasons[n] = {QDate(2024, n, 1), QDate(2024, n, 15)};
  SeasonCount = 3;
  const QList<TRatesViewRow> rows = {
      viewRow("ΟΙΚΟΓΕΝΕΙΑΚΟ", {"80", "0", "90.5"}),                       // 12 Greek letters
      viewRow("Double room with a very long name of forty-two", {"70"}),  // longer than 40
  };
  const QStringList lines = RoomRatesLines("ΚΥΡΙΟ", 2025, rows);
  // Four heading lines and one line for each of the two rows.
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[0], "ΣΕΤ ΤΙΜΩΝ : ΚΥΡΙΟ    ΕΤΟΣ : 2025");
  EXPECT_EQ(lines[1], " ");
  // The name column is 40 characters: 14 letters and 26 blanks. Each season then takes 11
  // characters and a blank.
  EXPECT_EQ(lines[2], "ΤΥΠΟΣ ΔΩΜΑΤΙΩΝ" + QString(26, u' ') + "01/01-15/01 01/02-15/02 01/03-15/03 ");
  EXPECT_EQ(lines[3], QString(138, u'-'));
  // 12 Greek letters get 28 spaces, as the heading's 14 get 26: the first price stands under
  // its season. The zero price of season 2 leaves no gap.
  EXPECT_EQ(lines[4], "ΟΙΚΟΓΕΝΕΙΑΚΟ" + QString(28, u' ') + "      80.00       90.50 ");
  // Both sides are the end of a five-character text: 40 + 6 + 5 = 51, so price and season title
  // end in the same column.
  EXPECT_EQ(lines[4].indexOf("80.00") + 5, lines[2].indexOf("15/01") + 5);
  // The name has 46 characters and is neither cut nor padded; its price follows in the usual 11
  // places.
  EXPECT_EQ(lines[5], "Double room with a very long name of forty-two      70.00 ");
  // With all nine seasons the heading ends right after the last title, without the trailing blank
  // it has with three.
  SeasonCount = 9;
  const QString heading = RoomRatesLines("Χ", 2025, rows)[2];
  EXPECT_TRUE(heading.endsWith("01/08-15/08 01/09-15/09")) << heading.toStdString();
  // Without rows there is no heading either, so the result is an empty list.
  EXPECT_TRUE(RoomRatesLines("Χ", 2025, {}).isEmpty());
  Seasons = saved;
  SeasonCount = savedCount;
}

TEST_F(RatesView, PrintsRoomRatesAsAPdfFile) {
  QTemporaryDir dir;
  const TPrinterSettings saved = PrinterSettings();
  SetPrinterSettings({QString(), QStringLiteral("LumarinTestPdf"), dir.path()});
  TfrmRatesShow w(*db);
  w.show();
  w.cbPDF->setChecked(true);
  w.imgPrinter->click();
  // Put back before the checks, because a failing ASSERT leaves the test at once.
  SetPrinterSettings(saved);
  QFile pdf(TPrinterObject::pdfFileFor(dir.path(), QStringLiteral("Room Rates")));
  EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList{PdfWrittenMessage(pdf.fileName())});
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}
