// The former guests' e-mail export: the workbook read back by FreeXL and by xlrd (titles,
// widths, bold on yellow, centred, Calibri 11, the rows of guests with an address), no guests,
// a file that cannot be written.
#include "guests/GuestEmailsExport.h"
#include "guests/frmOldGuestsView.h"
#include "support/XlsReadBack.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QTemporaryDir>

// Drives the e-mail export through the window's own menu handler and reads the finished workbook
// back with two independent libraries. A test fills old_guests, queues a file name in the scripted
// dialogs, clicks, then looks at the messages and the file. The dialogs object is a shared
// singleton, so it is reset before use and the file name must be queued before the click.
class GuestEmailsExport : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    dialogs.reset();
  }
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
};

TEST_F(GuestEmailsExport, WorkbookReadsBackTheSameInTwoReaders) {
  // Four guests but three data rows: the one with an empty address gets no row, so SMITH JOHN
  // lands in row 2.
  exec(
      "INSERT INTO old_guests (guest_name, email) VALUES ('ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ', 'gp@example.gr'), "
      "('NO ADDRESS', ''), ('SMITH JOHN', 'js@example.com'), ('" +
      QString(90, 'X') + "', 'long@example.com')");
  QTemporaryDir dir;
  dialogs.files.enqueue(dir.filePath("emails"));  // the extension is added
  TfrmOldGuestsView w(*db);
  w.mnExportEmailsClick();
  EXPECT_TRUE(dialogs.messages.isEmpty());
  const QString path = dir.filePath("emails.xls");

  TSheetReading expected;
  expected.name = "e-mails";
  expected.cells[{0, 0}] = "t:Όνομα πελάτη";
  expected.cells[{0, 1}] = "t:e-mail";
  expected.cells[{1, 0}] = "t:ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ";
  expected.cells[{1, 1}] = "t:gp@example.gr";
  expected.cells[{2, 0}] = "t:SMITH JOHN";
  expected.cells[{2, 1}] = "t:js@example.com";
  // The stored name has 90 letters; the export cuts it to 80.
  expected.cells[{3, 0}] = "t:" + QString(80, 'X');
  expected.cells[{3, 1}] = "t:long@example.com";
  QString error;
  const auto freexl = ReadWithFreeXl(path, &error);
  // Stops here on failure, because the next lines index the first sheet.
  ASSERT_EQ(freexl.size(), 1) << error.toStdString();
  EXPECT_EQ(freexl[0].name, expected.name);
  EXPECT_EQ(freexl[0].cells, expected.cells);
  const auto xlrd = ReadWithXlrd(path);
  ASSERT_EQ(xlrd.sheets.size(), 1) << xlrd.error.toStdString();
  EXPECT_EQ(xlrd.sheets[0].cells, expected.cells);

  const QJsonObject sheet = xlrd.raw[0].toObject();
  EXPECT_DOUBLE_EQ(sheet["widths"].toObject()["0"].toDouble(), 40);
  EXPECT_DOUBLE_EQ(sheet["widths"].toObject()["1"].toDouble(), 60);
  const QJsonObject formats = sheet["formats"].toObject();
  // Formats are keyed by "row,column" counted from 0, so these are the two title cells.
  for (const char* title : {"0,0", "0,1"}) {
    const QJsonObject f = formats[title].toObject();
    EXPECT_TRUE(f["bold"].toBool()) << title;
    EXPECT_EQ(f["fill"].toString(), "FFFF00") << title;
    EXPECT_EQ(f["align"].toInt(), 2) << title;
  }
  const QJsonObject cell = formats["1,0"].toObject();
  EXPECT_FALSE(cell["bold"].toBool());
  EXPECT_EQ(cell["fontname"].toString(), "Calibri");
  // The height is in twentieths of a point: 11 points read back as 220.
  EXPECT_EQ(cell["height"].toInt(), 11 * 20);
}

TEST_F(GuestEmailsExport, NoGuestsAndAFileThatCannotBeWritten) {
  TfrmOldGuestsView w(*db);
  w.mnExportEmailsClick();
  EXPECT_EQ(dialogs.messages, QStringList{"Δέν υπάρχουν πελάτες με email!"});
  EXPECT_TRUE(dialogs.files.isEmpty());

  exec("INSERT INTO old_guests (guest_name, email) VALUES ('SMITH JOHN', 'js@example.com')");
  dialogs.reset();
  QTemporaryDir dir;
  // The folder "missing" is not created, so opening the file for writing fails.
  dialogs.files.enqueue(dir.filePath("missing/emails.xls"));
  w.mnExportEmailsClick();
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].startsWith("Αδύνατη η δημιουργία του αρχείου!"));
  EXPECT_FALSE(QFile::exists(dir.filePath("missing/emails.xls")));
  // Cancelling the save dialog writes nothing and says nothing.
  dialogs.reset();
  // The reset left no file name queued, which the scripted dialog treats as a cancel.
  w.mnExportEmailsClick();
  EXPECT_TRUE(dialogs.messages.isEmpty());
}
