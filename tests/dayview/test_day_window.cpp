// The day-view panel offscreen: the date bar moves the day, the counts follow the lists, a
// title click sorts, the names list opens in its window, and the day printouts reach the PDF
// printer.
#include "DayFixture.h"

#include "app/AppDayView.h"
#include "app/DayView.h"
#include "data/Locks.h"
#include "common/UserSettings.h"
#include "platform/db/DbQuery.h"
#include "common/ParamsColors.h"
#include "app/frmArrivalsNames.h"
#include "common/Helpers.h"
#include "guests/frmOldGuestsPassports.h"
#include "guests/frmOldGuestsPassportsAll.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/WidgetModal.h"
#include "support/QuietReading.h"
#include "support/ScriptedDialogs.h"
#include "support/TypeKeys.h"
#include "kit/WidgetTextEdit.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWindow>
#include <QMouseEvent>
#include <QToolButton>

namespace {

// The text of a PDF file, page after page.
QString PdfText(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

void ClickTitle(QTableView* grid, const QString& title) {
  for (int s = 0; s < grid->model()->columnCount(); ++s) {
    if (grid->model()->headerData(s, Qt::Horizontal).toString() != title) continue;
    QHeaderView* h = grid->horizontalHeader();
    const QPointF at(h->sectionViewportPosition(s) + 5, h->height() / 2);
    const QPointF global = h->viewport()->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, at, global, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(h->viewport(), &e);
    }
    return;
  }
  ADD_FAILURE() << "no column " << title.toStdString();
}

QStringList ColumnTexts(QTableView* grid, int column) {
  QStringList out;
  for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, column).data().toString();
  return out;
}

}  // namespace

class DayWindow : public DayFixture {
protected:
  void SetUp() override {
    DayFixture::SetUp();
    ScriptedDialogs::instance().reset();
    add({.number = "B2", .room = "102", .arrival = 10, .departure = 12, .name = "Άννα"});
    add({.number = "B1", .room = "105", .arrival = 10, .departure = 14, .name = "Ζωή"});
    add({.number = "B3", .room = "99", .arrival = 10, .departure = 13, .name = "Μάρκος"});
    add({.number = "C1", .status = 2, .room = "101", .arrival = 5, .departure = 10, .ac = true});
    add({.number = "B4", .room = "201", .arrival = 11, .departure = 13});
    view.resize(1600, 600);
    view.SetConnection(db.get());
    view.SetShownDate(Day(10));
  }
  void TearDown() override {
    SetModalHandler({});
    view.SetConnection(nullptr);
    DayFixture::TearDown();
  }
  QString text(const char* label) { return view.findChild<QLabel*>(label)->text(); }
  void click(const char* button) { view.findChild<QAbstractButton*>(button)->click(); }
  QTableView* grid(const char* name) { return view.findChild<QTableView*>(name); }

  TAppDayView view;
};

TEST_F(DayWindow, DateBarMovesTheDayAndTheCountsFollow) {
  EXPECT_EQ(text("lbTodaysArivalsNum"), "3");
  EXPECT_EQ(text("lbTodaysDeparturesNum"), "1");
  EXPECT_TRUE(text("lbDate").contains("11/07/26"));

  click("btPlus1");
  EXPECT_EQ(view.ShownDate(), Day(11));
  EXPECT_EQ(view.findChild<QDateEdit*>("edGotoDate")->date(), Day(11));
  EXPECT_EQ(text("lbTodaysArivalsNum"), "1");
  EXPECT_EQ(text("lbTodaysDeparturesNum"), "0");
  click("btMinus7");
  EXPECT_EQ(view.ShownDate(), Day(4));
  click("btPlus7");
  click("btMinus1");
  EXPECT_EQ(view.ShownDate(), Day(10));
  click("btToday");
  EXPECT_EQ(view.ShownDate(), Today());
  EXPECT_TRUE(text("lbDate").endsWith("  ( Σ )"));
  view.findChild<QDateEdit*>("edGotoDate")->setDate(Day(11));
  EXPECT_EQ(view.ShownDate(), Day(11));
  EXPECT_EQ(text("lbTodaysArivalsNum"), "1");
}

// A day typed into the date bar shows that day: a day or month typed into its section at once,
// the day's first digit alone nowhere, and a whole date typed over the text only once finished,
// never the day typed into the month shown on the way.
TEST_F(DayWindow, DayTypedIntoTheDateBar) {
  struct Case {
    const char* keys;   // typed after Tab from "+7 Ημέρες" (the day selected)
    QStringList shown;  // the days the view showed, in turn
  };
  const Case cases[] = {
      {"20", {"20/07/26"}},
      {"25", {"25/07/26"}},
      {"{Tab}08", {"11/08/26"}},
      {"{Ctrl+A}250826{Enter}", {"25/08/26"}},
      {"{Ctrl+A}25/08/26{Enter}", {"25/08/26"}},
      {"2008", {"20/07/26", "20/08/26"}},
      {"3{Enter}", {"03/07/26"}},
  };
  view.show();
  QApplication::setActiveWindow(&view);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    view.SetShownDate(Day(10));
    QStringList shown;
    const QMetaObject::Connection seen =
        QObject::connect(&view, &TAppDayView::shownDateChanged, [&](const QDate& d) { shown << DateToStr(d); });
    view.findChild<QWidget*>("btPlus7")->setFocus();
    TypeKeys(&view, QStringLiteral("{Tab}") + QString::fromUtf8(c.keys));
    QObject::disconnect(seen);
    EXPECT_EQ(shown.join(u' ').toStdString(), c.shown.join(u' ').toStdString());
    EXPECT_EQ(DateToStr(view.ShownDate()).toStdString(), c.shown.last().toStdString());
    EXPECT_TRUE(text("lbDate").contains(c.shown.last()));
  }
}

// A date typed into the date bar that is none -- a day that the month lacks, a day 0 alone -- is
// told quoting the keys as typed, and the view stays on its day: never the month's last day, nor
// the day before the 1st.
TEST_F(DayWindow, ADateThatIsNoneIsToldAsTypedAndTheDayKept) {
  struct Case {
    const char* keys;  // typed after Tab from "+7 Ημέρες"
    const char* told;
  };
  const Case cases[] = {
      {"{Ctrl+A}31/04/27{Enter}",
       "Το «31/04/27» που γράφτηκε στο πεδίο ημερομηνίας δεν υπάρχει: ο μήνας 4 του 2027 "
       "έχει 30 ημέρες.\nΤο πεδίο έμεινε με την ημερομηνία που είχε, 29/02/28."},
      {"{Ctrl+A}0{Enter}",
       "Το «0» που γράφτηκε στο πεδίο ημερομηνίας δεν είναι ημερομηνία: γράψτε ημέρα, μήνα και "
       "έτος, όπως 31/10/26 ή 31/10/2026.\nΤο πεδίο έμεινε με την ημερομηνία που είχε, 29/02/28."},
      {"00{Enter}",
       "Το «00/02/28» που γράφτηκε στο πεδίο ημερομηνίας δεν είναι ημερομηνία: γράψτε ημέρα, μήνα και "
       "έτος, όπως 31/10/26 ή 31/10/2026.\nΤο πεδίο έμεινε με την ημερομηνία που είχε, 29/02/28."},
  };
  view.show();
  QApplication::setActiveWindow(&view);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    view.SetShownDate(QDate(2028, 2, 29));
    ScriptedDialogs::instance().messages.clear();
    QStringList shown;
    const QMetaObject::Connection seen =
        QObject::connect(&view, &TAppDayView::shownDateChanged, [&](const QDate& d) { shown << DateToStr(d); });
    view.findChild<QWidget*>("btPlus7")->setFocus();
    TypeKeys(&view, QStringLiteral("{Tab}") + QString::fromUtf8(c.keys));
    QObject::disconnect(seen);
    EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList({QString::fromUtf8(c.told)}));
    EXPECT_EQ(shown.join(u' ').toStdString(), "");
    EXPECT_EQ(view.ShownDate(), QDate(2028, 2, 29));
    EXPECT_EQ(view.findChild<QDateEdit*>("edGotoDate")->text(), "29/02/28");
  }
}

// The date bar as a front desk uses it: a click on it and a date typed, whichever section the
// click fell on; a month typed after a click on the month, and one taken back by Backspace (read
// as the bar then shows it: "3/", Backspace, "1/1" is the 1st of January, never the 31st); a date
// ended with a separator; an input method's text; PageUp on the year at the last year two digits
// show, which leaves the bar on a date its text means.
TEST_F(DayWindow, DatesClickedAndTypedIntoTheDateBar) {
  TClockPin pinned(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  enum { None = -1, DaySection = 1, MonthSection = 4, YearSection = 7 };  // places in "16/12/26"
  struct Case {
    const char* what;
    QDate shown;
    int click;  // None: the bar entered by Tab from "+7 Ημέρες"
    const char* keys;
    bool inputMethod;  // the keys committed by an input method
    QDate after;
  };
  const Case cases[] = {
      {"a click on the day", QDate(2026, 12, 16), DaySection, "17/01/27{Enter}", false, QDate(2027, 1, 17)},
      {"a click on the month", QDate(2026, 12, 16), MonthSection, "17/01/27{Enter}", false, QDate(2027, 1, 17)},
      {"a month after a click on it", QDate(2026, 12, 16), MonthSection, "03{Enter}", false, QDate(2026, 3, 16)},
      {"a month taken back by Backspace after a click on it", QDate(2026, 12, 16), MonthSection,
       "3/{Backspace}1/1{Enter}", false, QDate(2026, 1, 1)},
      {"a separator after the year", QDate(2026, 12, 16), None, "{Ctrl+A}15/03/27/{Enter}", false, QDate(2027, 3, 15)},
      {"an input method's date", QDate(2026, 12, 16), None, "{Ctrl+A}17/01/27", true, QDate(2027, 1, 17)},
      {"PageUp on the year of 2045", QDate(2045, 12, 16), YearSection, "{PageUp}", false, QDate(2045, 12, 16)},
  };
  view.show();
  view.windowHandle()->requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.windowHandle()));
  QApplication::setActiveWindow(&view);
  auto* bar = view.findChild<QDateEdit*>("edGotoDate");
  auto* line = bar->findChild<QLineEdit*>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDialogs::instance().messages.clear();
    view.findChild<QWidget*>("btPlus7")->setFocus();
    view.SetShownDate(c.shown);
    if (c.click == None) {
      TypeKeys(&view, QStringLiteral("{Tab}"));
    } else {
      ClickAtPosition(line, c.click);
    }
    ASSERT_TRUE(bar->hasFocus());
    QString keys = QString::fromUtf8(c.keys);
    if (c.inputMethod) {
      TypeKeys(bar, QStringLiteral("{Ctrl+A}"));
      QInputMethodEvent commit;
      commit.setCommitString(keys.mid(QStringLiteral("{Ctrl+A}").size()));
      QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
      keys = QStringLiteral("{Enter}");
    }
    TypeKeys(bar, keys);
    EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList());
    EXPECT_EQ(view.ShownDate(), c.after);
    EXPECT_EQ(bar->date(), c.after);
    EXPECT_EQ(bar->text(), DateToStr(c.after));
    EXPECT_TRUE(text("lbDate").contains(DateToStr(c.after)));
  }
}

// A day view left open over midnight: the shown day keeps its place and takes the mark of its
// new distance from today; "today" goes to the new day, over month and year ends.
TEST_F(DayWindow, MarksAndTheTodayButtonFollowTheClockOverMidnight) {
  struct Case {
    QDateTime now;
    QDate shown;
    const char* mark;
  };
  const Case cases[] = {
      {{{2027, 12, 31}, {23, 59, 59}}, {2027, 12, 31}, "  ( Σ )"},
      {{{2027, 12, 31}, {23, 59, 59}}, {2028, 1, 1}, "  ( Α )"},
      {{{2028, 1, 1}, {0, 0, 0}}, {2027, 12, 31}, "  ( Χ )"},
      {{{2028, 2, 28}, {23, 59, 59}}, {2028, 2, 29}, "  ( Α )"},
      {{{2028, 3, 1}, {0, 0, 0}}, {2028, 2, 29}, "  ( Χ )"},
      {{{2027, 3, 1}, {0, 0, 0}}, {2027, 2, 28}, "  ( Χ )"},
      {{{2027, 3, 1}, {0, 0, 0}}, {2027, 3, 3}, "/27"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
    TClockPin pin(c.now);
    view.SetShownDate(c.shown);
    EXPECT_TRUE(text("lbDate").endsWith(c.mark)) << text("lbDate").toStdString();
    click("btToday");
    EXPECT_EQ(view.ShownDate(), c.now.date());
    EXPECT_TRUE(text("lbDate").endsWith(DateToStr(c.now.date()) + "  ( Σ )")) << text("lbDate").toStdString();
  }
}

TEST_F(DayWindow, TitleClickSortsAndTheNavigatorRefreshReadsNewBookings) {
  QTableView* arrivals = grid("grdTodayArrivals");
  EXPECT_EQ(ColumnTexts(arrivals, 2), QStringList({"B1", "B2", "B3"}));
  ClickTitle(arrivals, "Δωμ");
  EXPECT_EQ(ColumnTexts(arrivals, 2), QStringList({"B3", "B2", "B1"}));
  ClickTitle(arrivals, "Πράκτορας");
  EXPECT_EQ(ColumnTexts(arrivals, 2), QStringList({"B3", "B2", "B1"}));
  ClickTitle(arrivals, "Όνομα");
  EXPECT_EQ(ColumnTexts(arrivals, 2), QStringList({"B2", "B1", "B3"}));
  EXPECT_EQ(ColumnTexts(grid("grdTodayDepartures"), 7), QStringList({"√   "}));

  add({.number = "B0", .room = "103", .arrival = 10, .departure = 11, .name = "Βαγγέλης"});
  view.RefreshGrids();
  ASSERT_TRUE(QuietReadingsShown(view));  // the reader's rows, however late it answers
  EXPECT_EQ(text("lbTodaysArivalsNum"), "4");
  EXPECT_EQ(ColumnTexts(arrivals, 2), QStringList({"B2", "B0", "B1", "B3"}));
}

TEST_F(DayWindow, NamesListOpensInItsWindowOrSaysThereAreNoArrivals) {
  QStringList shown;
  SetModalHandler([&](QDialog& d) {
    auto* w = qobject_cast<TfrmArrivalsNames*>(&d);
    EXPECT_NE(w, nullptr);
    EXPECT_EQ(d.windowTitle(), "Ονόματα πελατών αφίξεων");
    shown = d.findChild<QPlainTextEdit*>("memLines")->toPlainText().split('\n');
    return int(QDialog::Accepted);
  });
  click("btViewNames");
  ASSERT_EQ(shown.size(), 7);
  EXPECT_EQ(shown[0], "11/07/26");
  EXPECT_TRUE(shown[4].startsWith("  105 | Ζωή "));

  view.SetShownDate(Day(20));
  shown.clear();
  click("btViewNames");
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList({"Δεν υπάρχουν αφίξεις!"}));
}

TEST_F(DayWindow, DayPrintoutsReachThePdfPrinter) {
  QTemporaryDir dir;
  const TPrinterSettings saved = PrinterSettings();
  TPrinterSettings s;
  s.pdfPrinterName = QStringLiteral("PDF");
  s.pdfFolder = dir.path();
  SetPrinterSettings(s);
  TPrinterObject::instance().clearSelection();

  ClickTitle(grid("grdTodayArrivals"), "Δωμ");
  view.findChild<QCheckBox*>("cbArrPDF")->setChecked(true);
  view.findChild<QCheckBox*>("cbDepPDF")->setChecked(true);
  click("imgPrintArrivals");
  click("imgPrintDepartures");
  click("btPrintNames");

  // Printing the arrivals puts the grid back in booking-number order.
  EXPECT_EQ(ColumnTexts(grid("grdTodayArrivals"), 2), QStringList({"B1", "B2", "B3"}));
  // No failure: only the three files are named.
  const QStringList written = {TPrinterObject::pdfFileFor(dir.path(), "ARRIVALS"),
                               TPrinterObject::pdfFileFor(dir.path(), "Departures"),
                               TPrinterObject::pdfFileFor(dir.path(), "Names")};
  EXPECT_EQ(ScriptedDialogs::instance().messages,
            QStringList({PdfWrittenMessage(written[0]), PdfWrittenMessage(written[1]), PdfWrittenMessage(written[2])}));
  const QString arrivals = PdfText(TPrinterObject::pdfFileFor(dir.path(), "ARRIVALS"));
  EXPECT_TRUE(arrivals.contains("Ζωή")) << arrivals.toStdString();
  EXPECT_TRUE(arrivals.contains("Ήλιος Travel"));
  const QString departures = PdfText(TPrinterObject::pdfFileFor(dir.path(), "Departures"));
  EXPECT_TRUE(departures.contains("ΗΜΕΡΟΜΗΝΙΑ : 11/07/26")) << departures.toStdString();
  EXPECT_TRUE(departures.contains("101")) << departures.toStdString();
  const QString names = PdfText(TPrinterObject::pdfFileFor(dir.path(), "Names"));
  EXPECT_TRUE(names.contains("ΑΡ.ΚΡΑΤΗΣΗΣ")) << names.toStdString();
  EXPECT_TRUE(names.contains("Μάρκος"));

  SetPrinterSettings(saved);
  TPrinterObject::instance().clearSelection();
}

TEST(DayViewColors, TheDefaultCodeGivesBackTheControlsOwnColour) {
  TAppDayView view;
  auto* dates = view.findChild<QWidget*>("pnlDates");
  auto* grid = view.findChild<QTableView*>("grdTodayArrivals");
  ASSERT_TRUE(dates && grid);
  const TColor keptDates = MainAppDates, keptArrivals = MainAppArrivals;
  // Colours applied before the parameters were read (all zero: black), then the stored ones.
  MainAppDates = 0;
  MainAppArrivals = 0;
  view.ApplyColors();
  EXPECT_EQ(dates->palette().color(QPalette::Window), QColor(Qt::black));
  MainAppDates = ClDefault;
  MainAppArrivals = 0xBFFFFF;  // 0x00BBGGRR: red FF, green FF, blue BF
  view.ApplyColors();
  EXPECT_EQ(dates->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
  EXPECT_FALSE(dates->autoFillBackground());
  EXPECT_EQ(grid->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xBF));
  MainAppDates = keptDates;
  MainAppArrivals = keptArrivals;
}

namespace {
QString noteOf(DbConnection& db, const QString& number) {
  DbQuery q(db, "SELECT note, request FROM bookings WHERE booking_number = :n");
  q.setText("n", number);
  q.open();
  return q.asText("note") + "|" + q.asText("request");
}
// The lock rows once the desk's program ran on (a closed window's release is its keeper's).
int lockRows(DbConnection& db) {
  EXPECT_TRUE(KeeperSettled(db));
  DbQuery q(db, "SELECT COUNT(*) AS n FROM lock_status");
  q.open();
  return int(q.asInt("n"));
}
}  // namespace

TEST_F(DayWindow, ChangingANoteLocksTheBookingWritesItAndReleasesTheLock) {
  CurrentUserName = "reception";
  grid("grdTodayArrivals")->selectRow(0);  // B1
  SetModalHandler([&](QDialog& d) {
    EXPECT_EQ(d.objectName(), "frmBookingModifyReqNote");
    EXPECT_EQ(lockRows(*db), 1);  // held while the dialog is open
    d.findChild<QLineEdit*>("edNote")->setText("  ΚΑΘΥΣΤΕΡΗΜΕΝΗ ΑΦΙΞΗ ");
    d.findChild<QLineEdit*>("edRequest")->setText("ΗΣΥΧΟ ΔΩΜΑΤΙΟ");
    d.findChild<QPushButton*>("btnOK")->click();
    return d.result();
  });
  view.popArrivalsChangeNote->trigger();
  EXPECT_EQ(noteOf(*db, "B1"), "ΚΑΘΥΣΤΕΡΗΜΕΝΗ ΑΦΙΞΗ|ΗΣΥΧΟ ΔΩΜΑΤΙΟ");
  EXPECT_EQ(lockRows(*db), 0);

  // Cancel: nothing stored, the lock released.
  SetModalHandler([&](QDialog& d) {
    d.findChild<QLineEdit*>("edNote")->setText("ΑΛΛΟ");
    return int(QDialog::Rejected);
  });
  view.popArrivalsChangeNote->trigger();
  EXPECT_EQ(noteOf(*db, "B1"), "ΚΑΘΥΣΤΕΡΗΜΕΝΗ ΑΦΙΞΗ|ΗΣΥΧΟ ΔΩΜΑΤΙΟ");
  EXPECT_EQ(lockRows(*db), 0);
}

TEST_F(DayWindow, ANoteUnderAnotherWorkstationsLockIsNotOpened) {
  CurrentUserName = "reception";
  DbQuery id(*db, "SELECT booking_id FROM bookings WHERE booking_number = 'B1'");
  id.open();
  DbConnection other("other workstation");
  other.open(settings());
  TRecordLocks theirs(other, "Μαρία");
  ASSERT_TRUE(theirs.LockRecord("bookings", int(id.asInt("booking_id")), ""));
  bool opened = false;
  SetModalHandler([&](QDialog&) {
    opened = true;
    return int(QDialog::Rejected);
  });
  grid("grdTodayArrivals")->selectRow(0);
  view.popArrivalsChangeNote->trigger();
  EXPECT_FALSE(opened);
  EXPECT_EQ(ScriptedDialogs::instance().messages.last(), "Αυτή η κράτηση είναι υπό επεξεργασία από τον χρήστη Μαρία.");
}

TEST_F(DayWindow, DeletingDepartureNotesAsksAndTouchesOnlyTheShownDepartures) {
  add({.number = "D1", .room = "103", .arrival = 7, .departure = 10, .note = "ΤΑΞΙ 06:00"});
  add({.number = "D2", .room = "104", .arrival = 8, .departure = 10, .note = "ΠΡΩΙΝΟ ΣΑΚΟΥΛΑΚΙ"});
  add({.number = "A9", .room = "202", .arrival = 10, .departure = 15, .note = "ΜΕΝΕΙ"});
  view.RefreshGrids();
  ASSERT_TRUE(QuietReadingsShown(view));
  ASSERT_EQ(text("lbTodaysDeparturesNum"), "3");  // C1, D1, D2

  auto& d = ScriptedDialogs::instance();
  grid("grdTodayDepartures")->selectRow(1);  // D1
  d.answers.enqueue(TMsgButton::No);
  view.popDepNoteDelete->trigger();
  EXPECT_EQ(noteOf(*db, "D1"), "ΤΑΞΙ 06:00|");
  d.answers.enqueue(TMsgButton::Yes);
  view.popDepNoteDelete->trigger();
  EXPECT_EQ(noteOf(*db, "D1"), "|");
  EXPECT_EQ(noteOf(*db, "D2"), "ΠΡΩΙΝΟ ΣΑΚΟΥΛΑΚΙ|");
  EXPECT_EQ(d.titles.last(), "Διαγραφή σημείώσης");

  d.answers.enqueue(TMsgButton::Yes);
  view.popDepNoteDeleteAll->trigger();
  EXPECT_EQ(noteOf(*db, "D2"), "|");
  EXPECT_EQ(noteOf(*db, "A9"), "ΜΕΝΕΙ|");  // an arrival, not a departure of the day
  EXPECT_EQ(d.titles.last(), "Διαγραφή σημειώσεων");
}

TEST_F(DayWindow, ArrivalFromThePopUpChecksTheBookingInAndIsOffForOneCheckedIn) {
  QAction* arrival = view.findChild<QAction*>("popArrivalsRoomArrival");
  grid("grdTodayArrivals")->selectRow(0);
  view.popArrivalsPopup();
  ASSERT_TRUE(arrival->isEnabled());
  const QString number = grid("grdTodayArrivals")->model()->index(0, 2).data().toString();
  arrival->trigger();
  // The arrivals read again after the check-in, by nobody's action.
  ASSERT_TRUE(QuietReadingsShown(view));
  DbQuery q(*db,
            "SELECT booking_status, rooms.booking_id = bookings.booking_id AS moved_in FROM bookings "
            "JOIN rooms ON rooms.room_number = bookings.room_number WHERE bookings.booking_number = :n");
  q.setText("n", number);
  q.open();
  EXPECT_EQ(q.asInt("booking_status"), 2);
  EXPECT_EQ(q.asInt("moved_in"), 1);
  EXPECT_EQ(grid("grdTodayArrivals")->currentIndex().row(), 0);
  view.popArrivalsPopup();
  EXPECT_FALSE(arrival->isEnabled());
}

namespace {
// A double click on a row of a grid with the keys given held, as the mouse delivers it.
void DoubleClickRow(QTableView* grid, int row, Qt::KeyboardModifiers keys) {
  const QPointF at = grid->visualRect(grid->model()->index(row, 2)).center();
  const QPointF global = grid->viewport()->mapToGlobal(at);
  const std::pair<QEvent::Type, Qt::MouseButtons> steps[] = {{QEvent::MouseButtonPress, Qt::LeftButton},
                                                             {QEvent::MouseButtonRelease, Qt::NoButton},
                                                             {QEvent::MouseButtonDblClick, Qt::LeftButton},
                                                             {QEvent::MouseButtonRelease, Qt::NoButton}};
  for (const auto& [type, buttons] : steps) {
    QMouseEvent e(type, at, global, Qt::LeftButton, buttons, keys);
    QApplication::sendEvent(grid->viewport(), &e);
  }
}
}  // namespace

TEST_F(DayWindow, DoubleClicksAndPassportEntriesOpenTheSheetOrThePicturesOfTheDepartingRoom) {
  // M1 departs with C1 on day 10 and moved from 103 to 104 on the way: its pictures are 104's.
  add({.number = "M1",
       .status = 2,
       .room = "103",
       .arrival = 6,
       .departure = 10,
       .moveDay = 8,
       .moveRoom = "104",
       .moveDone = true});
  view.show();
  view.RefreshGrids();
  ASSERT_TRUE(QuietReadingsShown(view));
  QTemporaryDir passports;
  const QString keptFolder = PassportsFolder;
  PassportsFolder = passports.path();
  QStringList opened;  // the window, and for a viewer its folder, day and room
  SetModalHandler([&](QDialog& d) {
    QString what = d.objectName();
    if (auto* one = qobject_cast<TfrmOldGuestsPassports*>(&d))
      what += " " + one->PassportFolder + " " + one->ArrivalDay + " " + one->RoomNumber;
    if (auto* all = qobject_cast<TfrmOldGuestsPassportsAll*>(&d))
      what += " " + all->PassportFolder + " " + all->ArrivalDay + " " + all->RoomNumber;
    opened << what;
    return int(QDialog::Rejected);
  });
  const QString c1 = PassportsPath(Day(5), PassportsFolder).Folder + " 06 101";
  const QString m1 = PassportsPath(Day(6), PassportsFolder).Folder + " 07 104";
  QTableView* departures = grid("grdTodayDepartures");
  ASSERT_EQ(ColumnTexts(departures, 3), QStringList({"C1", "M1"}));
  struct Case {
    int row;
    Qt::KeyboardModifiers keys;
    QString expected;
  };
  const QList<Case> cases{{0, Qt::NoModifier, "frmBookingView"},
                          {1, Qt::ShiftModifier, "frmOldGuestsPassports " + m1},
                          {0, Qt::ControlModifier, "frmOldGuestsPassportsAll " + c1},
                          {1, Qt::ControlModifier | Qt::ShiftModifier, "frmOldGuestsPassportsAll " + m1},
                          {0, Qt::AltModifier, "frmOldGuestsPassportsAll " + c1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    opened.clear();
    DoubleClickRow(departures, c.row, c.keys);
    EXPECT_EQ(departures->currentIndex().row(), c.row);
    EXPECT_EQ(opened, QStringList{c.expected});
  }
  // The pop-up entries, on the row under the mouse.
  departures->selectRow(1);
  opened.clear();
  view.findChild<QAction*>("popDepPassport")->trigger();
  view.findChild<QAction*>("popDepPassports")->trigger();
  view.findChild<QAction*>("popDepBooking")->trigger();
  EXPECT_EQ(opened, QStringList({"frmOldGuestsPassports " + m1, "frmOldGuestsPassportsAll " + m1, "frmBookingView"}));
  // An arrival's double click opens its booking sheet, whatever keys are held.
  opened.clear();
  DoubleClickRow(grid("grdTodayArrivals"), 1, Qt::ControlModifier);
  EXPECT_EQ(opened, QStringList{"frmBookingView"});
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
  EXPECT_EQ(lockRows(*db), 0);
  PassportsFolder = keptFolder;
}
