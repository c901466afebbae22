/*
 * Checks the comparison of a portal's .xls booking export with the hotel's bookings table, along
 * with the exclusion list, the windows and the menu entries built around it. Three pieces form one
 * fixture and must change together: FixtureRows is the portal side, addFixtureBookings the hotel
 * side, and FixtureReport the text expected from comparing them. WriteExport turns rows into a
 * real workbook, so the reading code runs on an actual file. Tests that use the database derive
 * from BookingsCompareTest; those that need just a file or plain functions stand under
 * BookingsCompareFile, because googletest does not let TEST and TEST_F share a suite name.
 */
#include "support/XlsReadBack.h"

#include "common/ParamsHotel.h"
#include "common/UserSettings.h"
#include "data/dmLumarin.h"
#include "kit/WidgetMenuEntries.h"
#include "plan/AppMenuPlan.h"
#include "plan/BookingsCompare.h"
#include "plan/dlgExcludeBookInsert.h"
#include "plan/frmBookingsCompare.h"
#include "plan/frmExcludeBookings.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "platform/xls/XlsReader.h"
#include "platform/xls/XlsWriter.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "kit/WidgetTextEdit.h"

namespace {

// One row of a portal export; a null QVariant leaves the cell out. Dates go in as date cells
// (QDate), serial day numbers (double) or text.
using TRow = QVector<QVariant>;

void WriteExport(const QString& path, const QVector<TRow>& rows) {
  TXlsWorkbook wb;
  TXlsSheet& s = wb.AddSheet("Reservations");
  const QStringList titles = {"Status", "Booked", "Guest", "Reservation", "Arrival", "Departure"};
  for (int c = 0; c < titles.size(); ++c) s.WriteText(0, c, titles[c]);
  // Data starts on sheet row 1, below the titles, so rows[7] lands on zero-based sheet row 8,
  // which an error message counting from one calls row 9.
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) {
      const QVariant& v = rows[r][c];
      // The QVariant's own type picks the cell type. A serial day must therefore be written as a
      // double (46187.0): an int would fall through to the last branch and become a text cell.
      if (v.typeId() == QMetaType::QDate) s.WriteDate(r + 1, c, v.toDate());
      else if (v.typeId() == QMetaType::Double) s.WriteNumber(r + 1, c, v.toDouble());
      else if (!v.isNull()) s.WriteText(r + 1, c, v.toString());
    }
  QString error;
  // ASSERT_TRUE compiles only in a function returning void, and a failure leaves just this helper,
  // not the calling test.
  ASSERT_TRUE(wb.Save(path, &error)) << error.toStdString();
}

// The export of the fixture: matches, a status difference, rows on one side only, a date
// difference, a number in small letters, two rows of one number and dates, an unknown status
// word, missing cells that keep the last value read, and a row without departure.
QVector<TRow> FixtureRows() {
  const QVariant none;
  // Row order matters, because a missing status or booking date is taken from the row above. B302
  // inherits NOSHOW and 01/02/26 from B300. B304 inherits CANCELLED and 03/03/26 from B303,
  // although B303 itself has no departure and yields no report line. A row put between such a pair
  // changes the expected report.
  return {
      {"ALLOCATED", "10/01/26", "ALPHA", "A100", QDate(2026, 6, 1), QDate(2026, 6, 8)},
      {"Automatic", "10/01/26", "BETA", "A101", QDate(2026, 6, 2), QDate(2026, 6, 9)},
      {"UNALLOCATED", "10/01/26", "GAMMA", "A102", QDate(2026, 6, 3), QDate(2026, 6, 10)},
      {"CHECKEDIN", "10/01/26", "DELTA", "A103", QDate(2026, 6, 4), QDate(2026, 6, 11)},
      {"ALLOCATED", "10/01/26", "epsilon", "a104", QDate(2026, 6, 5), QDate(2026, 6, 12)},
      {"ALLOCATED", "10/01/26", "ZETA", "A105", QDate(2026, 6, 7), QDate(2026, 6, 13)},
      {"CHECKEDIN", "10/01/26", "ETA", "A106", "07/06/2026", QDate(2026, 6, 14)},
      {"CHECKEDIN", "10/01/26", "ETA", "A106", QDate(2026, 6, 7), 46187.0},  // 14/06/2026
      {"NOSHOW", QDate(2026, 2, 1), "THETA", "B300", QDate(2026, 7, 1), QDate(2026, 7, 3)},
      {none, none, "IOTA", "B302", "01/07/26", QDate(2026, 7, 4)},
      {"Pending-Confirmation", "10/01/26", "KAPPA", "B301", QDate(2026, 7, 2), QDate(2026, 7, 5)},
      {"CANCELLED", "03/03/26", "LAMBDA", "B303", QDate(2026, 7, 3)},
      {none, none, "MU", "B304", QDate(2026, 7, 4), QDate(2026, 7, 6)},
  };
}

const QString kTitle = "ZQ          ALTINO      ΚΡΑΤΗΣΗ     ΑΦΙΞΗ       ΑΡΙΘ ΚΡΑΤΗΣΗΣ       ΟΝΟΜΑ";
const QString kRule = QString(88, '-');

// The report of the fixture: portal rows in file order, then the hotel's own in its order.
QStringList FixtureReport(bool withFilter) {
  // Columns are hotel status (12), portal status (12), booking date (12), arrival (12), number
  // (20) and name. A status seen on one side only leaves the other column blank.
  // "Pending-Confirmation" is cut to 12 characters and so touches the date. A105 appears twice,
  // once per side, because its arrivals differ (7 June in the export, 6 June in the hotel). The
  // export's a104 is reported as A104 and does not match the hotel's a104, so that booking also
  // takes two lines.
  QStringList lines = {
      kTitle,
      kRule,
      "CHECKEDOUT  CHECKEDIN   10/01/26    04/06/26    A103                DELTA",
      "            ALLOCATED   10/01/26    05/06/26    A104                EPSILON",
      "            ALLOCATED   10/01/26    07/06/26    A105                ZETA",
      "            NOSHOW      01/02/26    01/07/26    B300                THETA",
      "            NOSHOW      01/02/26    01/07/26    B302                IOTA",
      "            Pending-Conf10/01/26    02/07/26    B301                KAPPA",
      "            CANCEL      03/03/26    04/07/26    B304                MU",
      "UNALLOCATED             05/01/26    05/06/26    a104                Epsilon",
      "ALLOCATED               06/01/26    06/06/26    A105                Zeta",
      "CANCEL                  09/01/26    20/06/26    A107                Kappa",
  };
  // X200 is on the exclusion list, so it shows up only when the filter is off. It comes last
  // because the hotel's own rows close the report.
  if (!withFilter) lines << "ALLOCATED               10/01/26    21/06/26    X200                Lambda";
  return lines;
}

class BookingsCompareTest : public DbTest {
protected:
  // The base class goes first, as it prepares the database. The path only names a file at this
  // point; nothing exists there until a test calls WriteExport.
  void SetUp() override {
    DbTest::SetUp();
    path = dir.filePath("export.xls");
  }
  void addBooking(int status, const QString& number, const QString& booked, const QString& arrival,
                  const QString& departure, const QString& name) {
    // The status is filled in first, which leaves %2 to %6 for the five strings. Those go in
    // through one arg call, so a percent sign inside a value is not taken for a placeholder.
    exec(QString("INSERT INTO bookings (booking_status, booking_number, booking_date, arrival, departure, "
                 "lead_name) VALUES (%1, '%2', '%3', '%4', '%5', '%6')")
             .arg(status)
             .arg(number, booked, arrival, departure, name));
  }
  // A100 to A102 and both A106 bookings have partners in the export and give no line; A102 matches
  // even though the hotel has status 3 and the portal says UNALLOCATED. A103 has status 3 as well,
  // but against CHECKEDIN that counts as a difference. A999 arrives on 31/12/2025 and stays out of
  // the 2026 report, although its departure falls in 2026. The spaces around X200 and the empty
  // entry exercise the cleaning of the exclusion list.
  void addFixtureBookings() {
    addBooking(0, "A100", "2026-01-01", "2026-06-01", "2026-06-08", "Alpha");
    addBooking(0, "A101", "2026-01-02", "2026-06-02", "2026-06-09", "Beta");
    addBooking(3, "A102", "2026-01-03", "2026-06-03", "2026-06-10", "Gamma");
    addBooking(3, "A103", "2026-01-04", "2026-06-04", "2026-06-11", "Delta");
    addBooking(1, "a104", "2026-01-05", "2026-06-05", "2026-06-12", "Epsilon");
    addBooking(0, "A105", "2026-01-06", "2026-06-06", "2026-06-13", "Zeta");
    addBooking(2, "A106", "2026-01-07", "2026-06-07", "2026-06-14", "Eta");
    addBooking(2, "A106", "2026-01-08", "2026-06-07", "2026-06-14", "Eta");
    addBooking(4, "A107", "2026-01-09", "2026-06-20", "2026-06-27", "Kappa");
    addBooking(0, "X200", "2026-01-10", "2026-06-21", "2026-06-28", "Lambda");
    addBooking(0, "A999", "2025-01-10", "2025-12-31", "2026-01-03", "Last year");
    exec("INSERT INTO exclude_sync VALUES ('  X200 '), (''), ('B999')");
  }
  // Returns the stored text untrimmed, unlike ReadExcludedNumbers, so tests can see exactly what
  // was written. Sorting makes the result independent of the order in which the server returns
  // rows; an empty string comes first and a leading space sorts before letters.
  QStringList tableNumbers() {
    DbQuery q(*db, "SELECT booking_number FROM exclude_sync");
    q.open();
    QStringList n;
    for (q.first(); !q.eof(); q.next()) n << q.asText("booking_number");
    n.sort();
    return n;
  }

  QTemporaryDir dir;
  QString path;
};

TEST_F(BookingsCompareTest, ReportOfTheFixtureExportLineByLine) {
  addFixtureBookings();
  WriteExport(path, FixtureRows());
  for (bool withFilter : {true, false}) {
    const TCompareResult r = CompareBookings(*db, path, 2026, withFilter, 2026);
    EXPECT_EQ(r.lines.join('\n').toStdString(), FixtureReport(withFilter).join('\n').toStdString())
        << "with filter: " << withFilter;
    EXPECT_TRUE(r.messages.isEmpty());
  }
}

// The fixture file reads the same in xlrd as in our reader: the report rests on what the file
// holds, not on one library's view of it.
TEST(BookingsCompareFile, FixtureExportReadsTheSameInXlrd) {
  QTemporaryDir dir;
  const QString path = dir.filePath("export.xls");
  WriteExport(path, FixtureRows());
  const TXlrdReading xlrd = ReadWithXlrd(path, false);
  ASSERT_TRUE(xlrd.error.isEmpty()) << xlrd.error.toStdString();
  TXlsReader reader;
  ASSERT_TRUE(reader.Open(path));
  TCellMap ours;
  for (int r = 0; r < reader.RowCount(); ++r)
    for (int c = 0; c < reader.ColumnCount(); ++c) {
      const TXlsCell cell = reader.Cell(r, c);
      // The prefix keeps the cell type in the comparison, so a text that looks like a date cannot
      // pass for a date cell. Empty cells are left out of the map, which is how the rows with
      // missing cells can equal xlrd's reading.
      switch (cell.type) {
        case TXlsCellType::Text: ours[{r, c}] = "t:" + cell.text; break;
        case TXlsCellType::Number: ours[{r, c}] = NumberCell(cell.number); break;
        case TXlsCellType::Date: ours[{r, c}] = "d:" + cell.date.toString(Qt::ISODate); break;
        case TXlsCellType::Empty: break;
      }
    }
  ASSERT_EQ(xlrd.sheets.size(), 1);
  EXPECT_EQ(xlrd.sheets[0].cells, ours);
  // Sheet row 8 is the second A106 row, and column 5 its departure. It has to stay a plain number
  // here, because only then does the fixture exercise the conversion of a serial day to a date.
  EXPECT_EQ(ours.value({8, 5}), NumberCell(46187));  // the departure given as a serial number
}

// The booking dates differ between the two sides (1 and 3 January against 10 January) and so does
// the case of the names, yet neither counts as a difference. With nothing to report, the title and
// rule are absent too.
TEST_F(BookingsCompareTest, NoDifferenceSaysAllIsWell) {
  addBooking(0, "A100", "2026-01-01", "2026-06-01", "2026-06-08", "Alpha");
  addBooking(3, "A102", "2026-01-03", "2026-06-03", "2026-06-10", "Gamma");
  WriteExport(path, {{"ALLOCATED", "10/01/26", "ALPHA", "A100", QDate(2026, 6, 1), QDate(2026, 6, 8)},
                     {"UNALLOCATED", "10/01/26", "GAMMA", "A102", QDate(2026, 6, 3), QDate(2026, 6, 10)}});
  EXPECT_EQ(CompareBookings(*db, path, 2026, false, 2026).lines, QStringList({" ", "Όλα υπό έλεγχο!!!"}));
}

// Files the comparison cannot use stop it with a message that says why.
TEST(BookingsCompareFile, FilesThatCannotBeComparedSayWhy) {
  QTemporaryDir dir;
  struct Case {
    const char* what;
    QVector<TRow> rows;  // empty with damaged: a file that is no workbook
    bool damaged;
    QString message;
  };
  // Positions in the messages count from one and include the title row: the bad date in the second
  // data row, second column, is row 3, column 2. "06/30/26" fails because the day is read first,
  // which would make the month 30. The "empty sheet" case still has its title row.
  const Case cases[] = {
      {"damaged", {}, true, "δεν είναι αρχείο Excel 97-2003"},
      {"empty sheet", {}, false, "δεν έχει κρατήσεις"},
      {"date text that is no date",
       {{"ALLOCATED", "10/01/26", "A", "1", QDate(2026, 6, 1), QDate(2026, 6, 8)},
        {"ALLOCATED", "31/02/26", "B", "2", QDate(2026, 6, 1), QDate(2026, 6, 8)}},
       false,
       "Η τιμή \"31/02/26\" στη γραμμή 3, στήλη 2 του αρχείου δεν είναι ημερομηνία."},
      {"month first",
       {{"ALLOCATED", "10/01/26", "A", "1", "06/30/26", QDate(2026, 6, 8)}},
       false,
       "στη γραμμή 2, στήλη 5"},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(QString("%1.xls").arg(c.what));
    if (c.damaged) {
      // The file object is local to this branch, so it is closed and its bytes are on disk before
      // ReadPortalXls opens the same path.
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("Status;Booked\nALLOCATED;10/01/26\n");
    } else {
      WriteExport(path, c.rows);
    }
    try {
      ReadPortalXls(path, 2026);
      // A non-fatal failure, so the remaining cases still run when one of them does not throw.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(QString::fromStdString(e.what()).contains(c.message)) << c.what << ": " << e.what();
    }
  }
}

TEST(BookingsCompareFile, MoreThanTheCapOfRowsReadsTheFirstAndSaysSo) {
  QTemporaryDir dir;
  const QString path = dir.filePath("big.xls");
  QVector<TRow> rows;
  // The loop runs to the cap inclusive and so writes one row too many: R0 up to R(cap). The reader
  // must drop that last one, leaving R(cap - 1) at the end.
  for (int i = 0; i <= kMaxPortalBookings; ++i)
    rows.append({"ALLOCATED", "10/01/26", "N", QString("R%1").arg(i), QDate(2026, 6, 1), QDate(2026, 6, 2)});
  WriteExport(path, rows);
  const TPortalExport e = ReadPortalXls(path, 2026);
  EXPECT_EQ(e.rows.size(), kMaxPortalBookings);
  EXPECT_EQ(e.rows.last().bookingNumber, QString("R%1").arg(kMaxPortalBookings - 1));
  EXPECT_EQ(e.messages, QStringList({"Υπερχείληση κρατήσεων!"}));
}

TEST(BookingsCompareFile, StatusWordsAndTheirColumn) {
  struct Case {
    QString word;
    int code;
    QString text;
  };
  // Words are matched without regard to case. An unknown word gives -1, and the column then shows
  // the word itself, padded or cut to 12 characters: the Greek one keeps its first nine letters,
  // the space and two more. The width counts characters, not bytes.
  const Case cases[] = {
      {"ALLOCATED", 0, "ALLOCATED   "}, {"automatic", 0, "ALLOCATED   "},  {"Unallocated", 1, "UNALLOCATED "},
      {"CHECKEDIN", 2, "CHECKEDIN   "}, {"CHECKEDOUT", 3, "CHECKEDOUT  "}, {"CANCELLED", 4, "CANCEL      "},
      {"NOSHOW", 5, "NOSHOW      "},    {"NO SHOW", -1, "NO SHOW     "},   {"ΑΚΥΡΩΜΕΝΗ ΚΡΑΤΗΣΗ", -1, "ΑΚΥΡΩΜΕΝΗ ΚΡ"},
      {"", -1, "            "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PortalStatusCode(c.word), c.code) << c.word.toStdString();
    EXPECT_EQ(CompareStatusText(PortalStatusCode(c.word), c.word), c.text) << c.word.toStdString();
  }
  EXPECT_EQ(CompareStatusText(6), "UNCONFIRMED ");
  EXPECT_EQ(CompareStatusText(kCompareAbsent), QString(12, ' '));
}

TEST_F(BookingsCompareTest, ExclusionListIsTrimmedAndCapped) {
  exec("INSERT INTO exclude_sync VALUES ('  X1 '), (''), ('   '), ('X2')");
  EXPECT_EQ(ReadExcludedNumbers(*db), QStringList({"X1", "X2"}));
  // The table now holds four rows more than the cap allows. With a cap of 100, say, reading stops
  // after 100 rows, two of them blank, and 98 numbers remain.
  for (int i = 0; i < kMaxExcludedNumbers; ++i) exec(QString("INSERT INTO exclude_sync VALUES ('Y%1')").arg(i));
  QStringList messages;
  const QStringList numbers = ReadExcludedNumbers(*db, &messages);
  EXPECT_EQ(numbers.size(), kMaxExcludedNumbers - 2);  // the two blank rows count towards the cap
  EXPECT_EQ(messages.size(), 1);
}

// The list's memo writes the table back only when its text changed, all in one transaction.
TEST_F(BookingsCompareTest, ExclusionListWindowWritesBackOnlyAChange) {
  exec("INSERT INTO exclude_sync VALUES ('X1'), ('X2')");
  {
    TfrmExcludeBookings w(*db);
    w.show();
    EXPECT_EQ(w.Memo1->toPlainText(), "X1\nX2\n");
    // Another workstation adds a number while this one looks without changing anything.
    exec("INSERT INTO exclude_sync VALUES ('X3')");
    // Closing is what triggers the write. Had the unchanged text been written back, X3 would be
    // lost, since a write replaces the whole table rather than merging into it.
    w.close();
    EXPECT_EQ(tableNumbers(), QStringList({"X1", "X2", "X3"}));

    w.show();
    w.Memo1->setPlainText(" X1 \n\nX4");
    // Pictures are saved only when the environment variable names a folder; an ordinary run skips
    // this.
    if (qEnvironmentVariableIsSet("LUMARIN_SCREENSHOTS"))
      w.grab().save(qEnvironmentVariable("LUMARIN_SCREENSHOTS") + "/frmExcludeBookings.png");
    w.close();
    EXPECT_EQ(tableNumbers(), QStringList({"", " X1 ", "X4"}));  // as typed, the blank line too

    w.show();
    w.Memo1->clear();
    // A cleared memo must leave no rows at all, not one row with an empty number.
    w.close();
    EXPECT_TRUE(tableNumbers().isEmpty());
  }
}

TEST_F(BookingsCompareTest, ExclusionListFailedWriteKeepsTheOldList) {
  exec("INSERT INTO exclude_sync VALUES ('X1'), ('X2')");
  // The server refuses the third insert (a subquery of two rows where one value is wanted).
  exec(
      "CREATE TRIGGER refuse_boom BEFORE INSERT ON exclude_sync FOR EACH ROW SET NEW.booking_number = "
      "CASE WHEN NEW.booking_number = 'BOOM' THEN (SELECT 'a' UNION SELECT 'b') ELSE NEW.booking_number END");
  // Y1 and Y2 are already inserted when BOOM fails, and the old rows have been replaced. Only a
  // rollback of the whole transaction brings X1 and X2 back, which the next check relies on.
  EXPECT_THROW(StoreExcludedNumbersText(*db, "X1\nX2\n", "Y1\nY2\nBOOM\n"), DbError);
  EXPECT_EQ(tableNumbers(), QStringList({"X1", "X2"}));
  // False means nothing was written. Line endings and a final newline do not count as a change, so
  // merely passing text through an edit control does not rewrite the table.
  EXPECT_FALSE(StoreExcludedNumbersText(*db, "X1\nX2\n", "X1\r\nX2"));  // the same lines
}

TEST_F(BookingsCompareTest, InsertDialogAddsTheTrimmedNumber) {
  // The dialog is shown rather than executed, so the test is not blocked in a modal loop; the
  // click runs the handler at once and result() can be read straight after.
  TdlgExcludeBookInsert d(*db);
  d.show();
  d.edExclBookingNumber->setText("  AB-12 ");
  if (qEnvironmentVariableIsSet("LUMARIN_SCREENSHOTS"))
    d.grab().save(qEnvironmentVariable("LUMARIN_SCREENSHOTS") + "/dlgExcludeBookInsert.png");
  d.Button1->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(tableNumbers(), QStringList({"AB-12"}));
}

TEST_F(BookingsCompareTest, CompareWindowShowsTheReportAndCopiesIt) {
  addFixtureBookings();
  WriteExport(path, FixtureRows());
  // The year, file name and filter are all set before show(), because the report is expected to be
  // in the memo as soon as the window is shown.
  CompareBookingsYear = 2026;
  TfrmBookingsCompare w(*db);
  w.XlsFileName = path;
  w.WithFilter = true;
  w.show();
  // Two-digit years read around the current year; the fixture's "26" is 2026 until 2106.
  EXPECT_EQ(w.memLines->toPlainText().toStdString(), FixtureReport(true).join('\n').toStdString());
  w.mnCopyAll->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), w.memLines->toPlainText());
  if (qEnvironmentVariableIsSet("LUMARIN_SCREENSHOTS"))
    w.grab().save(qEnvironmentVariable("LUMARIN_SCREENSHOTS") + "/frmBookingsCompare.png");
}

// The menu's entries: the file chooser first (cancelled: nothing opens), the filter by entry;
// the portal's pages only under an http(s) base address.
TEST_F(BookingsCompareTest, MenuEntries) {
  TdmLumarin dm;
  dm.UniLumarin.open(settings());
  TMenuEntries entries;
  RegisterPlanMenu(entries);
  for (const char* item :
       {"mnBookingsCompare", "MenuItem11", "mnBookingsDownload", "mnBookingsExclude", "mnBookingsExcludeInsert"})
    EXPECT_NE(entries.find(item), nullptr) << item;

  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  QStringList shown;
  QVector<bool> filters;
  // Stands in for running the dialog: it notes the name and, for the compare window, the filter,
  // then answers Rejected. No export is written at path in this test.
  SetModalHandler([&](QDialog& d) {
    shown << d.objectName();
    if (auto* w = qobject_cast<TfrmBookingsCompare*>(&d)) filters << w->WithFilter;
    return int(QDialog::Rejected);
  });
  dialogs.files.enqueue("");  // cancelled
  (*entries.find("mnBookingsCompare"))(nullptr);
  EXPECT_TRUE(shown.isEmpty());
  dialogs.files.enqueue(path);
  (*entries.find("mnBookingsCompare"))(nullptr);
  dialogs.files.enqueue(path);
  (*entries.find("MenuItem11"))(nullptr);
  EXPECT_EQ(filters, QVector<bool>({true, false}));
  // The handler holds references to the local lists above, so it has to be removed before they go
  // out of scope.
  SetModalHandler({});

  struct Case {
    QString base;
    QStringList pages;
  };
  // The page paths are appended to a base that ends in a slash. A base that is empty or has
  // another scheme must open no page and give exactly one message instead.
  const Case cases[] = {
      {"https://portal.example/",
       {"https://portal.example/ReservationsView/ViewReservation",
        "https://portal.example/ReservationsView/ExportToExcel"}},
      {"", {}},
      {"file:///etc", {}},
      {"javascript:alert(1)", {}},
  };
  for (const Case& c : cases) {
    // The scripted dialogs are one shared instance that keeps collecting, so each case starts from
    // empty lists.
    dialogs.opened.clear();
    dialogs.messages.clear();
    PortalBaseAddress = c.base;
    (*entries.find("mnBookingsDownload"))(nullptr);
    EXPECT_EQ(dialogs.opened, c.pages) << c.base.toStdString();
    EXPECT_EQ(dialogs.messages.size(), c.pages.isEmpty() ? 1 : 0) << c.base.toStdString();
  }
  // This address is global and would otherwise carry over into later tests in the same process.
  PortalBaseAddress.clear();
}

}  // namespace
