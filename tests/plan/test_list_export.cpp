// The bookings workbook: sheet name, header, widths, cell types and values and the totals row,
// read back by two independent readers (FreeXL and xlrd); the file name from the export setting
// or the save dialog; a failed write offers nothing to open.
#include "ListFixture.h"

#include "plan/BookingsExport.h"
#include "plan/BookingsList.h"
#include "support/XlsReadBack.h"
#include "platform/xls/XlsWriter.h"
#include "support/ScreenUser.h"
#include "support/ScriptedDialogs.h"
#include "support/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

class ListExport : public ListFixture {
protected:
  void SetUp() override {
    ListFixture::SetUp();
    ScriptedDialogs::instance().reset();
    list_ = std::make_unique<TBookingsList>(*db);
    list_->ViewYear = 2026;
  }
  void TearDown() override {
    list_.reset();
    ListFixture::TearDown();
  }
  std::unique_ptr<TBookingsList> list_;
  QTemporaryDir dir_;
};

TEST_F(ListExport, WorkbookOfThreeBookingsReadByTwoReaders) {
  add({.number = "E1",
       .status = 0,
       .room = "101",
       .arrival = {2026, 7, 10},
       .departure = {2026, 7, 14},
       .bookingDate = {2026, 1, 5},
       .name = "ΠΑΠΑΔΟΠΟΥΛΟΣ",
       .pax = 2,
       .inf = 1,
       .food = "HB",
       .total = "1234.56",
       .commission = "100",
       .toPay = "20",
       .tax = "6",
       .deposit = "50",
       .payoff1 = "10"});
  add({.number = "E2",
       .status = 1,
       .arrival = {2026, 7, 11},
       .departure = {2026, 7, 12},
       .bookingDate = {2026, 1, 4},
       .name = "SMITH",
       .pax = 1,
       .baby = 1,
       .total = "80"});
  add({.number = "E3",
       .status = 2,
       .room = "201",
       .arrival = {2026, 7, 12},
       .departure = {2026, 7, 15},
       .bookingDate = {2026, 1, 3},
       .name = "ZOE",
       .pax = 3,
       .total = "300",
       .tax = "9"});
  list_->ApplyView(bvAll);
  const QString file = ExportBookings(list_->qryBookings, dir_.path() + "/");
  ASSERT_EQ(file, dir_.path() + "/Κρατήσεις.xls");
  ASSERT_TRUE(QFile::exists(file));
  // The question follows; No opens nothing.
  ASSERT_EQ(ScriptedDialogs::instance().titles, QStringList{"Εξαγωγή κρατήσεων"});
  EXPECT_EQ(ScriptedDialogs::instance().messages.last(), "Να ανοίξω το αρχείο " + file + ";");
  EXPECT_TRUE(ScriptedDialogs::instance().opened.isEmpty());

  QString error;
  const QVector<TSheetReading> freexl = ReadWithFreeXl(file, &error);
  ASSERT_EQ(freexl.size(), 1) << error.toStdString();
  const TXlrdReading xlrd = ReadWithXlrd(file);
  ASSERT_TRUE(xlrd.error.isEmpty()) << xlrd.error.toStdString();
  ASSERT_EQ(xlrd.sheets.size(), 1);
  EXPECT_EQ(freexl[0].name, "ΚΡΑΤΗΣΕΙΣ");
  EXPECT_EQ(xlrd.sheets[0].name, "ΚΡΑΤΗΣΕΙΣ");
  const TCellMap& x = xlrd.sheets[0].cells;
  const TCellMap& f = freexl[0].cells;
  const QStringList headers = {"ΑΡΙΘ. ΚΡΑΤΗΣΗΣ", "ΗΜΡ. ΚΡΑΤΗΣΗΣ", "ΠΡΑΚΤΟΡΑΣ", "ΔΤΡ",    "ΤΥΠΟΣ ΔΩΜΑΤΙΟΥ", "ΔΩΜ",
                               "ΑΦΙΞΗ",          "ΑΝΑΧΩΡΗΣΗ",     "ΗΜΡ",       "ΕΝΛ",    "ΠΑΙΔ",           "ΜΩΡ",
                               "ΟΝΟΜΑ",          "ΧΡΕΩΣΗ",        "ΠΡΟΜΗΘ",    "ΚΑΘΑΡΟ", "ΠΛΗΡ.ΠΡΟΜ",      "ΠΕΡ. ΤΕΛΟΣ",
                               "ΕΞΟΦΛΗΣΗ"};
  const QList<int> widths = {15, 15, 25, 5, 25, 6, 12, 12, 5, 5, 5, 5, 30, 12, 12, 12, 12, 12, 12};
  const QJsonObject formats = xlrd.raw[0].toObject()["formats"].toObject();
  const QJsonObject w = xlrd.raw[0].toObject()["widths"].toObject();
  for (int c = 0; c < 19; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(x.value({0, c}), "t:" + headers[c]);
    EXPECT_EQ(f.value({0, c}), "t:" + headers[c]);
    EXPECT_NEAR(w[QString::number(c)].toDouble(), widths[c], 0.5);
    const QJsonObject h = formats[QString("0,%1").arg(c)].toObject();
    EXPECT_TRUE(h["bold"].toBool());
    EXPECT_EQ(h["fill"].toString(), "FFFF00");
  }
  EXPECT_EQ(formats["0,0"].toObject()["fontname"].toString(), "Calibri");
  // Row 1: E1 (the list's order: newest booking date first).
  const QList<QPair<int, QString>> e1 = {
      {0, "t:E1"},       {1, "d:2026-01-05"}, {2, "t:Ήλιος Travel"}, {3, "t:HB"},
      {4, "t:Δίκλινο"},  {5, "t:101"},        {6, "d:2026-07-10"},   {7, "d:2026-07-14"},
      {8, "n:4"},        {9, "n:2"},          {10, "n:1"},           {12, "t:ΠΑΠΑΔΟΠΟΥΛΟΣ"},
      {13, "n:1234.56"}, {14, "n:100"},       {15, "n:1054.56"},  // 1234.56 - 100 + 20, less the commission once more: it is also paid
      {16, "n:20"},      {17, "n:6"},         {18, "n:54"},  // 50 + 10 paid, less the stay tax
  };
  for (const auto& [c, v] : e1) {
    SCOPED_TRACE(c);
    EXPECT_EQ(x.value({1, c}), v);
    EXPECT_EQ(f.value({1, c}), v);
  }
  EXPECT_FALSE(x.contains({1, 11}));  // no babies: empty
  EXPECT_EQ(formats["1,13"].toObject()["format"].toString(), "0.00");
  EXPECT_EQ(formats["1,13"].toObject()["align"].toInt(), 3);  // right
  // E2: no children (empty), a baby, no room type, nothing paid: no deduction of the tax.
  EXPECT_FALSE(x.contains({2, 10}));
  EXPECT_EQ(x.value({2, 11}), "n:1");
  EXPECT_EQ(x.value({2, 4}), "");
  EXPECT_EQ(x.value({2, 18}), "n:0");
  EXPECT_FALSE(x.contains({2, 14}));  // no commission: empty
  // Row 4 empty, row 5 the sums over sheet rows 2 to 4 (xlrd reads the stored results).
  for (int c = 0; c < 19; ++c) EXPECT_FALSE(x.contains({4, c})) << c;
  EXPECT_EQ(x.value({5, 13}), "n:1614.56");
  EXPECT_EQ(x.value({5, 17}), "n:15");
  EXPECT_TRUE(formats["5,13"].toObject()["bold"].toBool());
  EXPECT_FALSE(x.contains({5, 0}));
}

TEST_F(ListExport, EmptyListHasTheHeaderAndZeroSums) {
  list_->ApplyView(bvCanceled);
  const QString file = ExportBookings(list_->qryBookings, dir_.path() + "/");
  const TXlrdReading xlrd = ReadWithXlrd(file, false);
  ASSERT_EQ(xlrd.sheets.size(), 1) << xlrd.error.toStdString();
  const TCellMap& x = xlrd.sheets[0].cells;
  EXPECT_EQ(x.value({0, 0}), "t:ΑΡΙΘ. ΚΡΑΤΗΣΗΣ");
  for (int c = 0; c < 19; ++c) EXPECT_FALSE(x.contains({1, c}));
  for (int c = 13; c < 19; ++c) EXPECT_EQ(x.value({2, c}), "n:0") << c;
}

TEST_F(ListExport, FileNameFromTheSettingOrTheDialogAndAFailedWrite) {
  add({.number = "F1", .room = "101"});
  list_->ApplyView(bvAll);
  auto& dialogs = ScriptedDialogs::instance();
  // No setting: the save dialog; cancelled, nothing is written.
  dialogs.files.enqueue("");
  EXPECT_EQ(ExportBookings(list_->qryBookings, ""), "");
  EXPECT_TRUE(dialogs.messages.isEmpty());
  // A name without extension gets ".xls"; Yes opens the file.
  dialogs.files.enqueue(dir_.path() + "/list");
  dialogs.answers.enqueue(TMsgButton::Yes);
  EXPECT_EQ(ExportBookings(list_->qryBookings, ""), dir_.path() + "/list.xls");
  EXPECT_EQ(dialogs.opened, QStringList{dir_.path() + "/list.xls"});
  // The default "." is the working folder: "Κρατήσεις.xls" there, not a hidden ".Κρατήσεις.xls";
  // a folder set without its trailing separator still gets one.
  const QString dotted = [&] {
    const ScopedWorkingFolder folder(dir_.path());
    return ExportBookings(list_->qryBookings, ".");
  }();
  EXPECT_EQ(dotted, "./Κρατήσεις.xls");
  EXPECT_TRUE(QFile::exists(dir_.path() + "/Κρατήσεις.xls"));
  EXPECT_FALSE(QFile::exists(dir_.path() + "/.Κρατήσεις.xls"));
  QDir(dir_.path()).mkdir("out");
  EXPECT_EQ(ExportBookings(list_->qryBookings, dir_.path() + "/out"), dir_.path() + "/out/Κρατήσεις.xls");
  // A folder that is not there: the message, and no offer to open an older file.
  dialogs.reset();
  EXPECT_EQ(ExportBookings(list_->qryBookings, dir_.path() + "/missing/"), "");
  EXPECT_EQ(dialogs.messages, QStringList{"Αδύνατη η δημιουργία του αρχείου!"});
  EXPECT_TRUE(dialogs.titles.isEmpty());
}

// The save dialog's name is the file written: a chosen name with a point in it still ends in
// ".xls", and the dialog asks before it replaces the older workbook its proposal names.
TEST_F(ListExport, TheDialogsNameEndsInXlsAndAnOlderWorkbookIsNotReplacedUnasked) {
  add({.number = "F1", .room = "101"});
  list_->ApplyView(bvAll);
  ScriptedDialogs::instance().files.enqueue(dir_.path() + "/Κρατήσεις 15.12");
  EXPECT_EQ(ExportBookings(list_->qryBookings, ""), dir_.path() + "/Κρατήσεις 15.12.xls");
  EXPECT_TRUE(QFile::exists(dir_.path() + "/Κρατήσεις 15.12.xls"));

  const QString d = QDir(dir_.path()).canonicalPath();
  const ScopedWorkingFolder here(d);
  {
    QFile older(d + "/Κρατήσεις.xls");
    ASSERT_TRUE(older.open(QIODevice::WriteOnly) && older.write("older") == 5);
  }
  ScreenWithoutDesktop screen;
  ScreenUser user({"", "Όχι", "Άκυρο"});  // the proposal accepted; not replaced; cancelled
  EXPECT_EQ(ExportBookings(list_->qryBookings, ""), "");
  ASSERT_EQ(user.seen.size(), 3) << user.seen.join('|').toStdString();
  EXPECT_EQ(user.seen[0], "<file dialog> Κρατήσεις.xls");
  EXPECT_EQ(user.seen[1], "Το Κρατήσεις.xls υπάρχει ήδη.\nΘέλετε να το αντικαταστήσετε;");
  QFile older(d + "/Κρατήσεις.xls");
  ASSERT_TRUE(older.open(QIODevice::ReadOnly));
  EXPECT_EQ(older.readAll(), "older");
}
