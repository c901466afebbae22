// Printing through a real printer queue. scripts/test starts a private CUPS daemon with a queue
// whose backend writes every job as a PDF file into a folder; a printout sent to that queue by
// its name must come out there. Where no such daemon could run, the test says why and is skipped.
#include "PrintTestSupport.h"
#include "support/ScriptedDialogs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// The PDF file in the folder whose name holds the mark, once it has the pages expected (the
// backend writes it after the filters have run).
QString WaitForPdf(const QDir& folder, const QString& mark, int pages, int seconds) {
  QDeadlineTimer deadline(seconds * 1000);
  do {
    for (const QString& name : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files))
      if (name.contains(mark) && PdfPages(folder.filePath(name)).size() == pages) return folder.filePath(name);
    QThread::msleep(250);
  } while (!deadline.hasExpired());
  return {};
}

// The private daemon's queue; the test is skipped where no daemon runs.
class PrinterQueue : public ::testing::Test {
protected:
  void SetUp() override {
    const QString server = qEnvironmentVariable("LUMARIN_TEST_CUPS_SERVER");
    if (server.isEmpty())
      GTEST_SKIP()
          << "no private CUPS daemon: "
          << qEnvironmentVariable("LUMARIN_TEST_CUPS_SKIP", QStringLiteral("run through scripts/test")).toStdString();
    // Before the first look at the printers: the print system reads the server once per process.
    qputenv("CUPS_SERVER", server.toLocal8Bit());
    queue = qEnvironmentVariable("LUMARIN_TEST_CUPS_QUEUE");
    ASSERT_TRUE(InstalledPrinters().contains(queue)) << InstalledPrinters().join(", ").toStdString();
    ScriptedDialogs::instance().reset();
  }
  QString queue;
};

}  // namespace

TEST_F(PrinterQueue, APrintoutSentToAQueueByItsNameComesOutOfIt) {
  const QDir out(qEnvironmentVariable("LUMARIN_TEST_CUPS_OUT"));
  EXPECT_TRUE(PrinterChoices().contains(queue));

  PdfPrinterScope scope(BuiltinPdfPrinterName(), queue);  // the paper printer is the queue
  // The job's title names the file the backend writes (its text does not survive the
  // PostScript the queue turns the job into, so the title and the pages identify it).
  const QString mark = QUuid::createUuid().toString(QUuid::Id128).left(12);
  QStringList lines;
  for (int i = 1; i <= 120; ++i) lines << QStringLiteral("ΑΦΙΞΕΙΣ %1").arg(i);
  ASSERT_FALSE(SelectPrinter(false));  // the queue, chosen by its name
  const TPrintMetrics metrics = TPrinterObject::instance().metrics(false, 10);
  const int pages = int(LayoutLines(metrics, mark, false, false, lines).pages.size());
  ASSERT_GT(pages, 1);
  ASSERT_TRUE(PrintLines(false, QStringLiteral("Arrivals ") + mark, false, false, lines));
  EXPECT_EQ(TPrinterObject::instance().selectedName(), queue);
  EXPECT_FALSE(TPrinterObject::instance().builtinPdfSelected());
  // A queue is not the built-in PDF printer: nothing is written into its folder, no message.
  EXPECT_TRUE(QDir(scope.folder()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty())
      << ScriptedDialogs::instance().messages.join('\n').toStdString();

  const QString written = WaitForPdf(out, mark, pages, 120);
  EXPECT_FALSE(written.isEmpty()) << "no PDF of " << pages << " pages named after the job in "
                                  << out.path().toStdString() << ": "
                                  << out.entryList(QDir::Files).join(", ").toStdString();
}

// The desk's last printout went to the paper queue; a PDF asked for on a desk without a PDF
// printer must not go there too: it is refused with the message and nothing is printed.
TEST_F(PrinterQueue, APdfRequestAfterAPaperPrintoutIsNotSentToThePaperQueue) {
  PdfPrinterScope scope(QString(), queue);  // a paper queue and no PDF printer
  ASSERT_TRUE(PrintLines(false, QStringLiteral("Paper"), false, false, {QStringLiteral("ΑΦΙΞΕΙΣ")}));
  ASSERT_EQ(TPrinterObject::instance().selectedName(), queue);
  EXPECT_FALSE(PrintLines(true, QStringLiteral("Voucher"), false, false, {QStringLiteral("ΤΙΜΟΛΟΓΙΟ")}));
  EXPECT_EQ(ScriptedDialogs::instance().messages,
            QStringList{QStringLiteral("Δέν υπάρχει PDF εκτυπωτής εγκαταστημένος!")});
}
