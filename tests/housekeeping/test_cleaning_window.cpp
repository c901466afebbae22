// The cleaning window driven as a user does, on a real server and Qt's offscreen platform: both
// orientations (grabbed to PNG for a look), the keys and menu entries that set marks, the
// question before all of a room's marks go, notes and the notes page, the layout kept in
// User.ini, the export and the gap check.
#include "CleaningFixture.h"

#include "common/CodeSets.h"
#include "common/UserSettings.h"
#include "data/Startup.h"
#include "housekeeping/CleaningGridModel.h"
#include "housekeeping/frmCleaning.h"
#include "housekeeping/frmCleaningReport.h"
#include "platform/core/Clock.h"
#include "platform/ui/WidgetModal.h"
#include "support/WorkingFolder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace {
void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(w, &release);
}

class CleaningWindow : public CleaningFixture {
protected:
  const QDate T = Today();

  void SetUp() override {
    CleaningFixture::SetUp();
    ASSERT_TRUE(folder_.moved());
    ForgetReadUserSettings();
    ResetColorsToDefaults();
    addInHouse("101", T.addDays(-2), T.addDays(3));
    addInHouse("105", T.addDays(-2), T.addDays(2));
    addInHouse("7", T.addDays(-1), T.addDays(4));
    window_ = std::make_unique<TfrmCleaning>(*db);
  }
  void TearDown() override {
    window_.reset();
    CleaningFixture::TearDown();
  }
  TfrmCleaning& show() {
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QApplication::processEvents();
    return *window_;
  }
  QString cell(int roomLine, int dayLine) { return CleaningCellText(window_->Grid().At(roomLine, dayLine)); }
  int line(const QString& room) { return window_->Grid().RoomLine(room); }
  int dayLine(const QDate& d) { return window_->Grid().DayLine(d); }
  void trigger(const char* name) {
    QAction* a = window_->findChild<QAction*>(name);
    ASSERT_TRUE(a) << name;
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
  }
  void grab(const QString& name) { window_->grab().save(QDir::temp().filePath(name)); }

  QTemporaryDir dir_;
  ScopedWorkingFolder folder_{dir_.path()};
  std::unique_ptr<TfrmCleaning> window_;
};

TEST_F(CleaningWindow, BothOrientationsShowTheRoomsAgainstTheDaysAndAreKept) {
  addRow("101", T.addDays(-1), caClean);
  addRow("105", T.addDays(-1), caCleanRefused);
  addRow("7", T, caTowelsAndSheets, "ΚΟΥΝΙΑ");
  addRow("101", T.addDays(1), caSheets);
  TfrmCleaning& w = show();
  EXPECT_EQ(w.windowTitle(), "Καθαρισμός δωματίων");
  auto* model = qobject_cast<TCleaningGridModel*>(w.sgrdCleaning->model());
  ASSERT_TRUE(model);
  // Sorted by arrival, the default: the latest arrival first.
  EXPECT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), "7");
  EXPECT_EQ(model->columnCount(), 7);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), CleaningDayHeader(T.addDays(-2)));
  EXPECT_TRUE(w.findChild<QAction*>("mnSortByArrival")->isChecked());
  EXPECT_TRUE(w.findChild<QAction*>("mnOrientationHorizontal")->isChecked());
  grab("lumarin-cleaning-horizontal.png");

  trigger("mnOrientationVertical");
  EXPECT_EQ(model->rowCount(), 7);
  EXPECT_EQ(model->columnCount(), 3);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "7");
  EXPECT_EQ(model->data(model->index(0, 2)).toString(), "Αφιξη");  // 101 on its arrival day
  EXPECT_TRUE(w.findChild<QAction*>("mnOrientationVertical")->isChecked());
  EXPECT_FALSE(w.findChild<QAction*>("mnOrientationHorizontal")->isChecked());
  grab("lumarin-cleaning-vertical.png");

  trigger("mnSortByRoom");
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "7");
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "105");
  w.close();
  QFile ini("User.ini");
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(ini.readAll());
  EXPECT_TRUE(text.contains("OrientVertical=1")) << text.toStdString();
  EXPECT_TRUE(text.contains("SortBy=0")) << text.toStdString();

  // A new run reads the layout from User.ini at its first showing.
  CleaningsOrientVertical = false;
  CleaningsSortBy = 1;
  ForgetReadUserSettings();
  window_ = std::make_unique<TfrmCleaning>(*db);
  show();
  EXPECT_TRUE(window_->findChild<QAction*>("mnOrientationVertical")->isChecked());
  EXPECT_TRUE(window_->findChild<QAction*>("mnSortByRoom")->isChecked());
}

TEST_F(CleaningWindow, LetterKeysAndTheRefusalMarkTheCurrentCell) {
  TfrmCleaning& w = show();
  const int k = line("101");
  w.SetCurrentCell(k, dayLine(T.addDays(-1)));
  Key(w.sgrdCleaning, Qt::Key_K);
  EXPECT_EQ(cell(k, dayLine(T.addDays(-1))), "Κ");
  Key(w.sgrdCleaning, Qt::Key_F5);
  EXPECT_EQ(cell(k, dayLine(T.addDays(-1))), "#Κ");
  EXPECT_EQ(rows(), QStringList({"101|" + T.addDays(-1).toString(Qt::ISODate) + "|9|"}));

  // A future day takes a mark but no refusal; the arrival day takes neither.
  w.SetCurrentCell(k, dayLine(T.addDays(1)));
  Key(w.sgrdCleaning, Qt::Key_A);
  Key(w.sgrdCleaning, Qt::Key_F5);
  EXPECT_EQ(cell(k, dayLine(T.addDays(1))), "Π/Σ");
  w.SetCurrentCell(k, dayLine(T.addDays(-2)));
  Key(w.sgrdCleaning, Qt::Key_P);
  EXPECT_EQ(cell(k, dayLine(T.addDays(-2))), "Αφιξη");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning"), 2);

  // The group of the rooms that arrived together (101 and 105), from the pop-up.
  w.SetCurrentCell(line("105"), dayLine(T));
  trigger("popGroupSheets");
  EXPECT_EQ(cell(line("101"), dayLine(T)), "Σ");
  EXPECT_EQ(cell(line("105"), dayLine(T)), "Σ");
  EXPECT_EQ(cell(line("7"), dayLine(T)), "");
  // Clearing the day from the menu key.
  Key(w.sgrdCleaning, Qt::Key_F2);
  EXPECT_EQ(cell(line("105"), dayLine(T)), "");
  EXPECT_EQ(cell(line("101"), dayLine(T)), "Σ");
  // The group keys reach past the grid's own Ctrl+A (select all).
  Key(w.sgrdCleaning, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(cell(line("101"), dayLine(T)), "Π/Σ");
  EXPECT_EQ(cell(line("105"), dayLine(T)), "Π/Σ");
}

TEST_F(CleaningWindow, AllOfARoomsMarksGoOnlyAfterTheQuestion) {
  addRow("101", T.addDays(-1), caClean);
  addRow("101", T.addDays(1), caNoteOnly, "ΚΟΥΝΙΑ");
  addRow("7", T, caTowels);
  TfrmCleaning& w = show();
  w.SetCurrentCell(line("101"), dayLine(T));
  dialogs().answers.enqueue(TMsgButton::No);
  trigger("mnCleaningCancelAllStay");
  EXPECT_EQ(dialogs().messages.last(), "Να διαγραφούν όλα τα καθαρίσματα και οι σημειώσεις του δωματίου 101;");
  EXPECT_EQ(dialogs().titles.last(), "Ακύρωση όλων");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning"), 3);
  dialogs().answers.enqueue(TMsgButton::Yes);
  trigger("mnCleaningCancelAllStay");
  EXPECT_EQ(rows(), QStringList({"7|" + T.toString(Qt::ISODate) + "|1|"}));
  EXPECT_EQ(cell(line("101"), dayLine(T.addDays(-1))), "");
}

TEST_F(CleaningWindow, NotesFromTheGridAndThePage) {
  TfrmCleaning& w = show();
  const int k = line("7");
  w.SetCurrentCell(k, dayLine(T.addDays(-1)));  // a note goes on the arrival day
  dialogs().inputs.enqueue("  ΒΡΕΦΙΚΗ ΚΟΥΝΙΑ  ");
  trigger("mnNoteInsert");
  EXPECT_EQ(cell(k, dayLine(T.addDays(-1))), "*Αφιξη");
  EXPECT_EQ(rows(), QStringList({"7|" + T.addDays(-1).toString(Qt::ISODate) + "|15|ΒΡΕΦΙΚΗ ΚΟΥΝΙΑ"}));
  dialogs().messages.clear();
  w.mnNoteViewClick();
  EXPECT_EQ(dialogs().messages, QStringList({"ΒΡΕΦΙΚΗ ΚΟΥΝΙΑ"}));

  w.PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(w.mnCleaningsNotes->isVisible());
  EXPECT_FALSE(w.mnCleanings->isVisible());
  ASSERT_EQ(w.DBGrid1->model()->rowCount(), 1);
  EXPECT_EQ(w.DBGrid1->model()->index(0, 0).data().toString(), "7");
  EXPECT_EQ(w.DBGrid1->model()->headerData(3, Qt::Horizontal).toString(), "Σημείωση");
  grab("lumarin-cleaning-notes.png");
  // The menu's delete asks; the pop-up's does not.
  dialogs().answers.enqueue(TMsgButton::No);
  trigger("mnNotesDelete");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning"), 1);
  trigger("popNotesDelete");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM cleaning"), 0);
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
  w.PageControl1->setCurrentIndex(0);
  EXPECT_TRUE(w.mnCleanings->isVisible());
  EXPECT_EQ(cell(k, dayLine(T.addDays(-1))), "Αφιξη");
}

TEST_F(CleaningWindow, RoomWithoutItsBookingIsReportedOncePerShowing) {
  addInHouse("204", T, T.addDays(2));
  exec("DELETE FROM bookings WHERE room_number = '204'");
  TfrmCleaning& w = show();
  EXPECT_EQ(w.RoomCount(), 3);
  EXPECT_EQ(dialogs().messages.count(SkippedRoomsMessage({"204"})), 1);
  w.FillCleaningGrid();
  EXPECT_EQ(dialogs().messages.count(SkippedRoomsMessage({"204"})), 1);
  w.close();
  show();
  EXPECT_EQ(dialogs().messages.count(SkippedRoomsMessage({"204"})), 2);
}

TEST_F(CleaningWindow, ExportIntoTheFolderAndGapCheck) {
  QTemporaryDir out;
  TfrmCleaning& w = show();
  BookingsFolder = out.path();  // after the showing, which read User.ini
  dialogs().answers.enqueue(TMsgButton::Yes);
  trigger("mnExport");
  const QString file = QDir(out.path()).filePath("Καθαριότητα.xls");
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(dialogs().titles.last(), "Εξαγωγή καθαρισμάτων");
  EXPECT_EQ(dialogs().opened, QStringList({file}));
  BookingsFolder = ".";

  // Nothing marked yet inside any stay: every room is reported, in line order; then marked.
  dialogs().messages.clear();
  trigger("mnCheckCleanings");
  EXPECT_EQ(dialogs().messages, QStringList({"Κενό καθαρισμάτων στο δωμάτιο : 7", "Κενό καθαρισμάτων στο δωμάτιο : 101",
                                             "Κενό καθαρισμάτων στο δωμάτιο : 105"}));
  // Every second day inside each stay.
  for (int d : {-1, 1}) addRow("101", T.addDays(d), caClean);
  addRow("105", T.addDays(0), caClean);
  for (int d : {0, 2}) addRow("7", T.addDays(d), caTowels);
  w.FillCleaningGrid();
  dialogs().messages.clear();
  trigger("mnCheckCleanings");
  EXPECT_EQ(dialogs().messages, QStringList({"Όλα ενταξει!"}));
}

// A stay runs from its arrival day to its departure day, whatever those cells show: a mark left
// there after the stay's dates changed neither hides a gap nor makes one up.
TEST_F(CleaningWindow, GapCheckFindsTheStayUnderMarksOnItsArrivalAndDepartureDays) {
  addRow("101", T.addDays(-2), caClean);  // arrival day; then two empty days and a cleaning
  addRow("101", T.addDays(1), caClean);
  addRow("105", T, caClean);  // every second day up to its departure, which holds a mark
  addRow("105", T.addDays(2), caClean);
  for (int d : {1, 3}) addRow("7", T.addDays(d), caTowels);
  show();
  trigger("mnCheckCleanings");
  EXPECT_EQ(dialogs().messages, QStringList({"Κενό καθαρισμάτων στο δωμάτιο : 101"}));
}

TEST_F(CleaningWindow, ReportHistoryAndLaundryEntriesOpenTheirWindows) {
  TfrmCleaning& w = show();
  w.SetCurrentCell(line("7"), dayLine(T.addDays(2)));
  QStringList shown;
  SetModalHandler([&](QDialog& d) {
    if (auto* report = dynamic_cast<TfrmCleaningReport*>(&d)) shown << report->ReportDate.toString(Qt::ISODate);
    else shown << d.objectName();
    return int(QDialog::Rejected);
  });
  trigger("mnCleaningReportToday");
  trigger("mnCleaningReportTommorrow");
  trigger("mnCleaningReportSelectedCell");
  trigger("mnArchiveView");
  trigger("mnArchivePercentage");
  trigger("mnLaundrySend");
  trigger("mnLaundryView");
  trigger("mnLaundryReport");
  SetModalHandler({});
  EXPECT_EQ(shown, QStringList({T.toString(Qt::ISODate), T.addDays(1).toString(Qt::ISODate),
                                T.addDays(2).toString(Qt::ISODate), "frmArchive", "frmCleaningPercentage",
                                "frmLaundryDeliveryReceipt", "frmLaundryView", "frmLaundryReport"}));
}

}  // namespace
