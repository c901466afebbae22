// The plan's printout: pages, header, labels and bars as laid out, the black-and-white variant,
// and one real PDF read back.
#include "common/ParamsColors.h"
#include "plan/PlanPrint.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A Thursday six days before 1 July 2026, so the first page holds a change of month and a weekend;
// the day positions expected below are counted from it as day 0.
const QDate F(2026, 6, 25);

// Builds rooms 101 upwards, with types repeating after four rooms, and two bars on 101 and 102, so
// rooms must be at least 2 for both bars to have a row.
TPlanData Fixture(int rooms) {
  TPlanData plan;
  const char* types[] = {"DBL", "DBL", "TRP", "DBL"};
  for (int i = 0; i < rooms; ++i) {
    TPlanRoom r;
    r.room_number = QString::number(101 + i);
    r.short_name = QString::fromLatin1(types[i % 4]);
    plan.rooms.push_back(r);
  }
  TPlanBar a;
  a.room_number = "101";
  a.booking_id = 1;
  a.arrival = QDate(2026, 6, 1);     // before the first day
  a.departure = QDate(2026, 12, 1);  // after the last day of the page
  a.name_1 = "LONG STAY";
  a.booking_status = 6;
  a.booking_locked = true;
  TPlanBar b = a;
  b.room_number = "102";
  b.arrival = QDate(2026, 6, 27);
  b.departure = QDate(2026, 6, 30);
  b.name_1 = "SHORT";
  b.booking_status = 0;
  b.booking_locked = false;
  plan.bars = {a, b};
  return plan;
}

// Returns the first matching operation in drawing order, or nullptr. The pointer leads into the
// layout's own list, so it is good only while that layout lives unchanged.
const TPrintOp* FindOp(const TPrintLayout& l, int page, TPrintOp::Kind kind,
                       const std::function<bool(const TPrintOp&)>& match) {
  for (const TPrintOp& op : l.pages[page].ops)
    if (op.kind == kind && match(op)) return &op;
  return nullptr;
}
}  // namespace

TEST(PlanPrint, PagesHeaderLabelsAndBars) {
  // Colour codes hold red in the lowest byte: 0x00C0C0 is red C0, green C0, blue 00, as expected
  // of the long bar below.
  PlanUnconfirmed = 0x00C0C0;
  PlanAllocated = 0x00FF00;
  const TPrintMetrics m = TPrintMetrics::a4(true, 8);
  const TPlanPrintMeasures me = PlanPrintMeasures(m);
  ASSERT_GT(me.N, 30);
  const TPlanData plan = Fixture(3 * me.M);
  const TPrintLayout l = LayoutPlanPrint(m, plan, F, {true, true, false});
  EXPECT_TRUE(l.landscape);
  EXPECT_GE(l.pages.size(), 3);
  EXPECT_LE(l.pages.size(), 4);
  EXPECT_FALSE(l.pages.last().ops.isEmpty()) << "no empty page after the last room";

  // July's label, white on maroon; its line red; the weekend in red.
  const TPrintOp* july = l.findText(0, QStringLiteral("ΙΟΥΛΙΟΣ"));
  ASSERT_TRUE(july) << l.texts(0).join('|').toStdString();
  // 1 July is six days after F, hence the factor 6.
  EXPECT_EQ(july->x, me.L + 6 * me.CW + 4 * me.cw);
  EXPECT_EQ(july->background, QColor(128, 0, 0));
  // 28 June 2026 is a Sunday. The y condition ties the match to one header row, as the text 28
  // alone could be found elsewhere on the page.
  const TPrintOp* sunday = FindOp(
      l, 0, TPrintOp::Text, [&](const TPrintOp& op) { return op.text == "28" && op.y == 100 + 2 * me.RH + me.rh; });
  ASSERT_TRUE(sunday);
  EXPECT_EQ(sunday->color, QColor(255, 0, 0));

  // Room labels red, red, blue, red for DBL, DBL, TRP, DBL.
  QList<QColor> labels;
  for (const char* room : {"101", "102", "103", "104"}) {
    const TPrintOp* op = l.findText(0, QStringLiteral(" ") + QString::fromLatin1(room));
    ASSERT_TRUE(op) << room;
    labels << op->color;
  }
  EXPECT_EQ(labels, (QList<QColor>{Qt::red, Qt::red, Qt::blue, Qt::red}));

  // The long stay across the whole day area, in the screen's unconfirmed colour; the short one
  // from its arrival.
  const TPrintOp* longBar = FindOp(l, 0, TPrintOp::Fill, [](const TPrintOp&) { return true; });
  ASSERT_TRUE(longBar);
  // The match accepts whichever fill comes first, so this relies on room 101's bar being filled
  // before the other. Its arrival on 1 June lies before F, so it starts at day 0.
  EXPECT_EQ(longBar->x, me.L + 2 * me.cw);
  EXPECT_EQ(longBar->x2, me.L + me.N * me.CW);
  EXPECT_EQ(longBar->color, QColor(0xC0, 0xC0, 0x00));
  EXPECT_TRUE(l.findText(0, QStringLiteral("# LONG STAY")));
  const TPrintOp* shortText = l.findText(0, QStringLiteral("SHORT"));
  ASSERT_TRUE(shortText);
  EXPECT_EQ(shortText->x, me.L + 2 * me.CW + 2 * me.cw);
  EXPECT_EQ(shortText->pointSize, 6);
}

TEST(PlanPrint, BlackAndWhiteAndWithoutBookings) {
  const TPrintMetrics m = TPrintMetrics::a4(true, 8);
  const TPlanData plan = Fixture(5);
  const TPrintLayout bw = LayoutPlanPrint(m, plan, F, {true, false, false});
  // No plan colour is set in this test: the fills are expected in one fixed grey whatever the
  // booking's status, and the lines with no colour given.
  for (const TPrintOp& op : bw.pages[0].ops) {
    if (op.kind == TPrintOp::Fill) {
      EXPECT_EQ(op.color, QColor(192, 192, 192));
    }
    if (op.kind == TPrintOp::Line) {
      EXPECT_FALSE(op.color.isValid());
    }
  }
  const TPrintOp* july = bw.findText(0, QStringLiteral("ΙΟΥΛΙΟΣ"));
  const TPrintOp* label = bw.findText(0, QStringLiteral(" 101"));
  ASSERT_TRUE(july && label);
  EXPECT_EQ(july->style, TFontStyle::Bold);
  EXPECT_EQ(label->style, TFontStyle::Bold);

  // With the first flag off the bars and their names go, while the rooms stay, down to 105, the
  // last of five.
  const TPrintLayout bare = LayoutPlanPrint(m, plan, F, {false, true, false});
  EXPECT_EQ(bare.count(0, TPrintOp::Fill), 0);
  EXPECT_FALSE(bare.findText(0, QStringLiteral("SHORT")));
  EXPECT_TRUE(bare.findText(0, QStringLiteral(" 105")));
}

TEST(PlanPrint, WritesAPdf) {
  QTemporaryDir dir;
  // Printer settings are shared by the process, so the old ones are put back before the print's
  // result is asserted; a failed print then does not leave the temporary folder set.
  TPrinterSettings saved = PrinterSettings();
  TPrinterSettings s;
  s.pdfFolder = dir.path();
  SetPrinterSettings(s);
  QString error;
  ASSERT_TRUE(TPrinterObject::instance().select(BuiltinPdfPrinterName(), true, &error)) << error.toStdString();
  const bool printed = PrintPlan(Fixture(60), F, {true, true, false});
  const QString file = TPrinterObject::instance().lastPdfFile();
  TPrinterObject::instance().clearSelection();
  SetPrinterSettings(saved);
  ASSERT_TRUE(printed);
  QProcess p;
  // The final dash sends the text to standard output. pdftotext has to be installed; without it
  // the output is empty and the checks below fail.
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", file, "-"});
  p.waitForFinished(60000);
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QRegularExpression("ΙΟΥΛΙΟΣ\\s+2026"))) << text.left(2000).toStdString();
  EXPECT_TRUE(text.contains("LONG STAY"));
  // Fixture(60) ends with room 101 + 59 = 160, so the end of the room list has reached the PDF
  // too.
  EXPECT_TRUE(text.contains("160"));
}
