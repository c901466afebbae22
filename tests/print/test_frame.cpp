// The printing frame: metrics, paging of text lines, printer choice and its messages, the
// built-in PDF printer, and failures that must be reported instead of passing for success.
#include "PrintTestSupport.h"
#include "common/Printouts.h"
#include "common/UserSettings.h"
#include "platform/core/Rounding.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Tests that go through the printers use this fixture, because they count dialog messages and the
// record is shared by the whole process. Tests of pure metrics and layouts use plain TEST.
class PrintFrame : public ::testing::Test {
protected:
  void SetUp() override { ScriptedDialogs::instance().reset(); }
  QStringList& messages() { return ScriptedDialogs::instance().messages; }
};

// A tie goes to the even neighbour: 5/2 = 2.5 gives 2, 7/2 = 3.5 gives 4, and -5/2 gives -2.
// Anything else goes to the nearest number, so 26/10 gives 3 and 924/10 gives 92.
TEST(PrintMetrics, HalfEvenDivision) {
  struct Case {
    qint64 n, d;
    int want;
  } cases[] = {{5, 2, 2}, {7, 2, 4}, {12, 10, 1}, {15, 10, 2}, {25, 10, 2}, {26, 10, 3}, {-5, 2, -2}, {924, 10, 92}};
  for (const Case& c : cases) EXPECT_EQ(DivideHalfEven(c.n, c.d), c.want) << c.n << "/" << c.d;
}

TEST(PrintMetrics, FixedResolutionA4AndCourierLineHeight) {
  const TPrintMetrics portrait = TPrintMetrics::a4(false, 10);
  // The expected positions in layout tests are built from these sizes, so a change here shifts
  // page breaks and rules everywhere. Landscape swaps the two numbers.
  EXPECT_EQ(portrait.paperWidth(), 4958);
  EXPECT_EQ(portrait.paperHeight(), 7017);
  const TPrintMetrics landscape = TPrintMetrics::a4(true, 10);
  EXPECT_EQ(landscape.paperWidth(), 7017);
  EXPECT_EQ(landscape.paperHeight(), 4958);
  // Liberation Mono stands in for Courier New: every character has the same advance.
  EXPECT_EQ(QFontInfo(portrait.font()).family(), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(portrait.textWidth(QStringLiteral("Π")), portrait.textWidth(QStringLiteral("i")));
  // The tolerance of 1 allows for rounding to whole units: four times a rounded width can differ
  // from the rounded width of four characters.
  EXPECT_NEAR(portrait.textWidth(QStringLiteral("ΑΒΓΔ")), 4 * portrait.textWidth(QStringLiteral("x")), 1);
  const int h = portrait.textHeight();
  EXPECT_GT(h, 80);
  // A line is 1.2 times the text height, rounded half to even: a height of 94 would give 1128/10
  // and so 113.
  EXPECT_EQ(portrait.lineHeight(), DivideHalfEven(qint64(h) * 12, 10));
}

TEST(PrintLinesLayout, PagesBreakWhereTheNextCellWouldPassTheLimit) {
  const TPrintMetrics m = TPrintMetrics::a4(false, 10);
  const int lh = m.lineHeight();
  const int limit = m.paperHeight() - 100;
  int perPage = 0;
  // Counts the lines of a page independently of LayoutLines. A line fits while its lower edge, y +
  // lh, stays within the limit. With a line height of 113, for example, the limit of 6917 leaves
  // room for 59 lines.
  for (int y = 50 + lh; y + lh <= limit; y += lh) ++perPage;
  QStringList lines;
  // Two full pages and one line more: a page that took one line too many or too few would change
  // the first text of page 2 or the single text of page 3.
  for (int i = 1; i <= 2 * perPage + 1; ++i) lines << QStringLiteral("Γραμμή %1").arg(i);
  const TPrintLayout layout = LayoutLines(m, QStringLiteral("Names"), false, true, lines);
  ASSERT_EQ(layout.pages.size(), 3);
  for (int p = 0; p < 3; ++p) {
    const auto& ops = layout.pages[p].ops;
    ASSERT_FALSE(ops.isEmpty());
    EXPECT_EQ(ops.first().y, 50 + lh);
    EXPECT_EQ(ops.first().x, 50);
    EXPECT_LE(ops.last().y + lh, limit);
    // Bold comes from the fourth argument of LayoutLines; the third one asks for landscape.
    EXPECT_EQ(ops.first().style, TFontStyle::Bold);
  }
  EXPECT_EQ(layout.pages[0].ops.size(), perPage);
  EXPECT_EQ(layout.texts(1).first(), QStringLiteral("Γραμμή %1").arg(perPage + 1));
  EXPECT_EQ(layout.texts(2), QStringList{QStringLiteral("Γραμμή %1").arg(2 * perPage + 1)});
}

TEST(PrintLinesLayout, EmptyListIsOneEmptyPageAndLongLinesAreNotWrapped) {
  const TPrintMetrics m = TPrintMetrics::a4(true, 10);
  // An empty list still gives a page, so a caller may read pages[0] without checking.
  EXPECT_EQ(LayoutLines(m, "x", true, false, {}).pages.size(), 1);
  EXPECT_TRUE(LayoutLines(m, "x", true, false, {}).pages[0].ops.isEmpty());
  const QString longLine(400, QChar(u'Ω'));
  const TPrintLayout one = LayoutLines(m, "x", true, false, {longLine});
  // The line stays a single text with all its 400 characters, although it is wider than the paper.
  // Keeping it on the paper is up to the font size, which FittingPointSize chooses.
  EXPECT_EQ(one.texts(0), QStringList{longLine});
  EXPECT_TRUE(one.landscape);
}

TEST_F(PrintFrame, EmptyPrinterNamesAreReportedAndNothingIsPrinted) {
  PdfPrinterScope scope(QString(), QStringLiteral("Laser"));
  // SelectPrinter returns true when it could not select a printer, and false on success.
  EXPECT_TRUE(SelectPrinter(true));  // the paper printer does not stand in for the PDF one
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Δέν υπάρχει PDF εκτυπωτής εγκαταστημένος!")});
  // Default settings leave both printer names empty, so now the paper printer is missing as well.
  SetPrinterSettings(TPrinterSettings{});
  messages().clear();
  EXPECT_TRUE(SelectPrinter(false));
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Δέν υπάρχει εκτυπωτής εγκαταστημένος!")});
  // The callback records whether it ran: without a printer PrintDrawn must return before it asks
  // for a layout.
  bool built = false;
  EXPECT_FALSE(PrintDrawn(false, false, 8, [&](const TPrintMetrics&) {
    built = true;
    return TPrintLayout();
  }));
  EXPECT_FALSE(built);
}

TEST_F(PrintFrame, UnknownPaperPrinterIsRefusedBeforeAnyJob) {
  PdfPrinterScope scope(QStringLiteral("PDF"), QStringLiteral("No such queue 42"));
  EXPECT_TRUE(SelectPrinter(false));
  ASSERT_EQ(messages().size(), 1);
  // The message has to name the queue, so that the user can see which setting is wrong.
  EXPECT_TRUE(messages()[0].contains(QStringLiteral("No such queue 42")));
  messages().clear();
  // PrintLines makes its own attempt to select the printer and reports it once; a second message
  // for the same failure would be noise.
  EXPECT_FALSE(PrintLines(false, QStringLiteral("Names"), false, false, {QStringLiteral("a")}));
  EXPECT_EQ(messages().size(), 1);
}

TEST_F(PrintFrame, BuiltInPdfPrinterWritesTheJobUnderItsTitle) {
  PdfPrinterScope scope;
  const QStringList lines = {QStringLiteral("03/05/26"), QStringLiteral(" "),
                             QStringLiteral("  ΔΩΜ | ΟΝΟΜΑ 1          | ΑΡ.ΚΡΑΤΗΣΗΣ"),
                             QStringLiteral("  101 | Παπαδόπουλος Γιώργος | 030526090503")};
  ASSERT_TRUE(PrintLines(true, QStringLiteral("Names"), false, false, lines));
  const QString file = scope.file(QStringLiteral("Names"));
  EXPECT_EQ(TPrinterObject::instance().lastPdfFile(), file);
  // The user is told where the file went.
  EXPECT_EQ(messages(), QStringList{PdfWrittenMessage(file)});
  EXPECT_TRUE(PdfWrittenMessage(file).contains(QFileInfo(file).absoluteFilePath()));
  const QStringList pages = PdfPages(file);
  ASSERT_EQ(pages.size(), 1);
  // Starts at the table heading: the blank line before it squeezes to an empty text, which every
  // line contains, so searching for it would prove nothing.
  for (const QString& line : lines.mid(2))
    EXPECT_TRUE(HasLine(pages[0], line)) << line.toStdString() << "\n" << pages[0].toStdString();

  // Many lines: as many pages in the file as in the layout.
  QStringList many;
  for (int i = 0; i < 150; ++i) many << QStringLiteral("Σειρά %1").arg(i);
  ASSERT_TRUE(PrintLines(true, QStringLiteral("Many"), true, false, many));
  // The expected page count comes from the layout and not from a fixed number, so it stays right
  // if the line height changes. It holds as long as these short lines print at 10 points.
  const int laidOut = LayoutLines(TPrintMetrics::a4(true, 10), "Many", true, false, many).pages.size();
  EXPECT_GT(laidOut, 1);
  EXPECT_EQ(PdfPages(scope.file(QStringLiteral("Many"))).size(), laidOut);
}

TEST(PrintLinesLayout, AWideLineGetsASmallerFontSoNothingFallsOffThePage) {
  // FittingPointSize gets a function and not finished metrics, because it has to measure the lines
  // at several font sizes.
  auto a4 = [](int size) { return TPrintMetrics::a4(true, size); };
  // The rates view of nine seasons: a line of 150 characters does not fit at 10 points.
  const QString wide = QString(148, QChar(u'9')) + QStringLiteral("Ω9");
  const int size = FittingPointSize(a4, {QStringLiteral("short"), wide}, false, 10);
  EXPECT_LT(size, 10);
  // Fitting means 50 units free on both sides. The size found must fit and the next larger one
  // must not, which together show that it is the largest that fits.
  EXPECT_LE(50 + a4(size).textWidth(wide), a4(size).paperWidth() - 50);
  EXPECT_GT(50 + a4(size + 1).textWidth(wide), a4(size + 1).paperWidth() - 50);
  // Lines that fit keep the usual size; nothing shrinks below the minimum.
  EXPECT_EQ(FittingPointSize(a4, {QStringLiteral("Αφίξεις")}, false, 10), 10);
  EXPECT_EQ(FittingPointSize(a4, {QString(2000, QChar(u'x'))}, false, 10), MinimumFittedPointSize);
}

TEST_F(PrintFrame, APrintoutNeverOverwritesAnEarlierFileOfItsTitle) {
  PdfPrinterScope scope;
  ASSERT_TRUE(PrintLines(true, QStringLiteral("Names"), false, false, {QStringLiteral("πρώτη")}));
  ASSERT_TRUE(PrintLines(true, QStringLiteral("Names"), false, false, {QStringLiteral("δεύτερη")}));
  ASSERT_TRUE(PrintLines(true, QStringLiteral("Names"), false, false, {QStringLiteral("τρίτη")}));
  const QString first = scope.file(QStringLiteral("Names"));
  // scope.file() gives the plain name of a title and so finds just the first file. The number that
  // later files get before the extension is written out here.
  const QString second = scope.folder() + QStringLiteral("/Names (2).pdf");
  const QString third = scope.folder() + QStringLiteral("/Names (3).pdf");
  EXPECT_EQ(TPrinterObject::instance().lastPdfFile(), third);
  const struct { QString file, text; } kept[] = {{first, "πρώτη"}, {second, "δεύτερη"}, {third, "τρίτη"}};
  // Reading each file back shows that the earlier printouts kept their own text; the mere
  // existence of three files would not prove that.
  for (const auto& k : kept) {
    const QStringList pages = PdfPages(k.file);
    ASSERT_EQ(pages.size(), 1) << k.file.toStdString();
    EXPECT_TRUE(HasLine(pages[0], k.text)) << pages[0].toStdString();
  }
  EXPECT_EQ(messages(), QStringList({PdfWrittenMessage(first), PdfWrittenMessage(second), PdfWrittenMessage(third)}));
}

TEST_F(PrintFrame, TheBuiltInPdfPrinterCanStandInForThePaperPrinter) {
  // A machine without any printer queue: both printers of the workstation may name the
  // built-in one, which every printer list offers.
  PdfPrinterScope scope(BuiltinPdfPrinterName(), BuiltinPdfPrinterName());
  EXPECT_TRUE(PrinterChoices().contains(BuiltinPdfPrinterName()));
  // Both settings name the same printer, yet the list must offer it once.
  EXPECT_EQ(PrinterChoices().count(BuiltinPdfPrinterName()), 1);
  EXPECT_FALSE(SelectPrinter(false));
  EXPECT_TRUE(TPrinterObject::instance().builtinPdfSelected());
  // The first argument asks for the paper printer, but the job still ends as a PDF in the folder
  // of the scope.
  ASSERT_TRUE(PrintLines(false, QStringLiteral("Balance"), false, false, {QStringLiteral("Υπόλοιπο")}));
  EXPECT_TRUE(QFile::exists(scope.file(QStringLiteral("Balance"))));
}

// A desk whose last printout went to its paper printer (the built-in writer stands in for it
// under the paper printer's name, so what reaches it can be seen): a PDF asked for without a PDF
// printer is refused with the message and nothing is printed; with a PDF printer the PDF printer
// takes the job.
TEST_F(PrintFrame, APdfRequestNeverGoesToThePaperPrinterUsedLast) {
  const struct {
    const char* what;
    QString pdfPrinter;
    bool printed;
    QStringList files;
  } cases[] = {
      {"no PDF printer", QString(), false, {QStringLiteral("Paper.pdf")}},
      {"a PDF printer", QStringLiteral("PDF"), true, {QStringLiteral("Paper.pdf"), QStringLiteral("Voucher.pdf")}},
  };
  for (const auto& c : cases) {
    PdfPrinterScope scope(QString(), BuiltinPdfPrinterName());
    // This job leaves the paper printer selected, the state that the PDF request below must not
    // reuse.
    ASSERT_TRUE(PrintLines(false, QStringLiteral("Paper"), false, false, {QStringLiteral("χαρτί")})) << c.what;
    ASSERT_EQ(TPrinterObject::instance().selectedName(), BuiltinPdfPrinterName());
    // Drops the message about Paper.pdf, so that the check below sees what the second job reports.
    messages().clear();
    // Just the PDF printer's name changes, and the selection is deliberately not cleared. If the
    // old selection were reused, Voucher.pdf would appear in the first case too, where the folder
    // must hold nothing but Paper.pdf.
    TPrinterSettings s = PrinterSettings();
    s.pdfPrinterName = c.pdfPrinter;
    SetPrinterSettings(s);
    EXPECT_EQ(PrintLines(true, QStringLiteral("Voucher"), false, false, {QStringLiteral("ΤΙΜΟΛΟΓΙΟ")}), c.printed)
        << c.what;
    EXPECT_EQ(QDir(scope.folder()).entryList(QDir::Files, QDir::Name), c.files) << c.what;
    EXPECT_EQ(messages(), c.printed ? QStringList{PdfWrittenMessage(scope.file(QStringLiteral("Voucher")))}
                                    : QStringList{QStringLiteral("Δέν υπάρχει PDF εκτυπωτής εγκαταστημένος!")})
        << c.what;
    if (c.printed) EXPECT_EQ(TPrinterObject::instance().selectedName(), c.pdfPrinter);
  }
}

TEST_F(PrintFrame, FileNameOfAJobKeepsOutCharactersThatNameFolders) {
  // The slash and the colon become underscores, while the space, the hyphens and the Greek letter
  // stay. A slash left in place would make 45-03-05-A a folder.
  EXPECT_EQ(TPrinterObject::pdfFileFor(QStringLiteral("/tmp/x"), QStringLiteral("45-03-05-A/B: Γ")),
            QStringLiteral("/tmp/x/45-03-05-A_B_ Γ.pdf"));
}

TEST_F(PrintFrame, AJobThatCannotBeWrittenIsReportedNotShownAsSuccess) {
  PdfPrinterScope scope;
  TPrinterSettings s = PrinterSettings();
  // The folder does not exist, so the file cannot be opened for writing. The test expects a
  // failure and not a folder made on the way.
  s.pdfFolder = scope.folder() + QStringLiteral("/missing/folder");
  SetPrinterSettings(s);
  EXPECT_FALSE(PrintLines(true, QStringLiteral("Names"), false, false, {QStringLiteral("a")}));
  // Exactly one message, the failure: a second one saying where the file was written would
  // contradict it.
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Η εκτύπωση «Names» απέτυχε")));
  EXPECT_FALSE(QFile::exists(TPrinterObject::pdfFileFor(s.pdfFolder, QStringLiteral("Names"))));
}

TEST_F(PrintFrame, APdfCutShortByAFullDiskIsReportedNotShownAsPrinted) {
  PdfPrinterScope scope;
  QStringList many;
  for (int i = 0; i < 150; ++i) many << QStringLiteral("Σειρά %1 με αρκετό κείμενο για να γεμίσει η σελίδα").arg(i);
  // The disk fills after a few kilobytes: writes past the limit fail as on a full disk.
  struct rlimit kept {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &kept), 0);
  // Copies the old limits and lowers just the soft one. The hard limit must stay, since an
  // ordinary process could not raise it again afterwards.
  struct rlimit full = kept;
  full.rlim_cur = 8192;
  // By default SIGXFSZ ends the process when a file passes the limit. When it is ignored, the
  // write fails with an error instead, which the printing code can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
  // The limit holds for the whole process, including the test's own output files. The result is
  // therefore kept and checked after the limit and the signal handler are back.
  const bool printed = PrintLines(true, QStringLiteral("Full"), false, false, many);
  ::setrlimit(RLIMIT_FSIZE, &kept);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(printed);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Η εκτύπωση «Full» απέτυχε"))) << messages()[0].toStdString();
  EXPECT_TRUE(messages()[0].contains(QStringLiteral("ελλιπές"))) << messages()[0].toStdString();
  // The incomplete file must be removed, so that nobody takes it for the finished printout.
  EXPECT_FALSE(QFile::exists(scope.file(QStringLiteral("Full"))));
}

TEST_F(PrintFrame, AFailingLayoutPrintsNothingAndIsReported) {
  PdfPrinterScope scope;
  // The scope supplies a working PDF printer, so the job gets as far as calling the layout.
  // PrintDrawn must catch the exception, return false and put its text into the message.
  EXPECT_FALSE(PrintDrawn(true, false, 8,
                          [](const TPrintMetrics&) -> TPrintLayout { throw std::runtime_error("Υπερχείλιση ποσού"); }));
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].contains(QStringLiteral("Υπερχείλιση ποσού")));
}

TEST_F(PrintFrame, WorkstationSettingsNameThePrintersAndTheFolder) {
  PdfPrinterScope scope;  // restores the settings afterwards
  PrinterName = QStringLiteral("Laser");
  PdfPrinterName = QStringLiteral("PDF");
  BookingsFolder = scope.folder();
  // Copies the three workstation globals into the printer settings; setting the globals alone does
  // not change where a job goes.
  UseWorkstationPrinters();
  EXPECT_EQ(PrinterSettings().printerName, QStringLiteral("Laser"));
  EXPECT_EQ(PrinterSettings().pdfPrinterName, QStringLiteral("PDF"));
  EXPECT_EQ(PrinterSettings().pdfFolder, scope.folder());
  // The scope restores the printer settings but not these globals, so they are reset by hand. The
  // checks above are EXPECT and not ASSERT, so this part runs even when one of them fails.
  PrinterName.clear();
  PdfPrinterName.clear();
  BookingsFolder = QStringLiteral(".");
}

}  // namespace
