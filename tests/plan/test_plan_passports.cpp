// The passport entries of the plan and the bookings list, and the plan's extension of a stay that
// copies the stay's pictures to the new booking, driven through the windows' menus.
#include "ListFixture.h"
#include "PlanFixture.h"

#include "common/Helpers.h"
#include "common/UserSettings.h"
#include "guests/PassportPictures.h"
#include "guests/frmOldGuestsPassports.h"
#include "plan/BookingsList.h"
#include "plan/WidgetPlanView.h"
#include "plan/frmBookingsPlan.h"
#include "plan/frmBookingsView.h"
#include "platform/core/Clock.h"
#include "platform/ui/WidgetModal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

namespace {
// The count tells a viewer that never opened from one that opened with empty values.
struct TViewerShown {
  int times = 0;
  QString folder, day, room;
};
// Plays the one-at-a-time viewer: records its inputs and closes it unseen.
void RecordViewer(TViewerShown& shown) {
  // The handler keeps a reference to shown and stays installed after this function returns, so
  // shown must outlive any dialog opened before the handler is replaced or cleared. Other dialogs
  // are answered with Rejected too, but not counted.
  SetModalHandler([&shown](QDialog& d) {
    if (auto* v = qobject_cast<TfrmOldGuestsPassports*>(&d)) {
      ++shown.times;
      // The braces replace the whole struct, so the count just raised has to be passed back in.
      shown = {shown.times, v->PassportFolder, v->ArrivalDay, v->RoomNumber};
    }
    return int(QDialog::Rejected);
  });
}
// The folder is made first because opening a QFile does not create missing directories. The
// content is no real picture; the tests only look at which files exist.
void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write("jpeg");
}
}  // namespace

class PlanPassports : public PlanFixture {
protected:
  // Starting the plan five days back fixes the column numbers used below: column 5 is today and
  // column 3 the arrival two days ago.
  void SetUp() override {
    PlanFixture::SetUp();
    PassportsFolder = pictures.path();
    PlanFromDate = today.addDays(-5);
  }
  void TearDown() override {
    // The handler refers to a variable of the finished test, so it must not stay installed.
    SetModalHandler({});
    PassportsFolder = ".";
    PlanFixture::TearDown();
  }
  // A right click on the bar of room on day d opens the pop-up menu with the booking selected.
  QMenu* popUpAt(TfrmBookingsPlan& w, const QString& room, int d) {
    const TPlanCanvas& c = w.Canvas();
    int row = -1;
    for (size_t i = 0; i < c.Rows().size(); ++i)
      if (c.Rows()[i].room_number == room) row = int(i);
    // Aims at the middle of the cell, away from the edges that neighbouring bars share.
    const QPoint p(c.DayX(d) + c.ColumnWidth() / 2, c.Rows()[size_t(row)].top + c.RowHeight() / 2);
    // Both halves of the click are sent, with the right button held on the press and no button
    // held on the release, as a real mouse reports it.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, QPointF(p), w.View()->mapToGlobal(QPointF(p)), Qt::RightButton,
                    type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(w.View(), &e);
    }
    // The menu's actions can still be triggered while it is hidden, and no open pop-up is left to
    // disturb the next step.
    w.PopupMenu()->hide();
    return w.PopupMenu();
  }
  // Acts on the booking selected by the last popUpAt, so that has to be called first.
  void trigger(TfrmBookingsPlan& w, const char* name) { w.PopupMenu()->findChild<QAction*>(name)->trigger(); }

  QTemporaryDir pictures;
  // Read once, so all dates of a test are counted from the same day.
  const QDate today = Today();
};

TEST_F(PlanPassports, PicturesOfGuestsInHouseOnly) {
  struct Case {
    int status;
    bool moveDone;
    int times;
    QString room;
  };
  // Only status 2 opens the viewer. Once a move is done the pictures are looked up under the new
  // room, 101, even though the click falls on the bar left behind in 105.
  const QList<Case> cases{{2, false, 1, "105"}, {2, true, 1, "101"}, {0, false, 0, ""}, {6, false, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    exec("DELETE FROM bookings");
    addStay({.room = "105",
             .arrival = today.addDays(-2),
             .departure = today.addDays(4),
             .status = c.status,
             .breakDate = c.moveDone ? today.addDays(-1) : QDate(),
             .breakRoom = c.moveDone ? "101" : "",
             .breakDone = c.moveDone});
    TfrmBookingsPlan w(*db);
    w.show();
    TViewerShown shown;
    RecordViewer(shown);
    popUpAt(w, "105", 3);
    trigger(w, "mnBookingsPlanViewPassports");
    EXPECT_EQ(shown.times, c.times);
    if (!c.times) continue;
    // The arrival's folder, whatever the date of the move: the move renamed the pictures there.
    const TPassportsPath path = PassportsPath(today.addDays(-2), PassportsFolder);
    EXPECT_EQ(shown.folder, path.Folder);
    EXPECT_EQ(shown.day, path.Day);
    EXPECT_EQ(shown.room, c.room);
  }
}

TEST_F(PlanPassports, AnExtendedStayIsBookedFromTheDepartureAndGetsThePictures) {
  struct Case {
    const char* what;
    bool moved;
    bool saved;
    QString room;  // where the new booking is offered and the pictures come from
    int roomType;
  };
  // After a finished move the extension starts from the room the guest is in now, so both the room
  // and its type change, from 105 of type 1 to 301 of type 2.
  const QList<Case> cases{{"a plain stay", false, true, "105", 1},
                          {"a stay whose room move is done", true, true, "301", 2},
                          {"nothing saved", false, false, "105", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM bookings");
    // Copies made by the previous case would otherwise be counted again, above all in the case
    // where nothing is saved.
    QDir(pictures.path()).removeRecursively();
    const QDate arrival = today.addDays(-2), departure = today.addDays(4);
    addStay({.room = "105",
             .arrival = arrival,
             .departure = departure,
             .status = 2,
             .name = "ΚΩΣΤΑΣ",
             .breakDate = c.moved ? today.addDays(-1) : QDate(),
             .breakRoom = c.moved ? "301" : "",
             .breakDone = c.moved});
    // Three files are made, numbered 1, 2 and 4, but only two are expected with the new booking.
    for (int n : {1, 2, 4}) Touch(PassportPicturePath(PassportsFolder, arrival, c.room, n));
    TfrmBookingsPlan w(*db);
    w.show();
    TNewBookingPresets given;
    // Takes the place of the new booking window: it keeps the presets offered and returns what was
    // saved. An outcome left at its defaults means nothing was saved. Room 204 differs from the
    // room offered, so the copies must follow the booking as saved.
    w.openExtendStay = [&](const TNewBookingPresets& p) {
      given = p;
      TNewBookingOutcome out;
      if (c.saved) out = {departure, "204"};
      return out;
    };
    // Column 6 is tomorrow, within the part of the stay after the move, which began yesterday in
    // column 4.
    popUpAt(w, c.moved ? "301" : "105", c.moved ? 6 : 4);
    trigger(w, "mnBookingsPlanAddDays");
    EXPECT_EQ(given.Arrival, departure);
    EXPECT_EQ(given.RoomNumber, c.room);
    EXPECT_EQ(given.RoomTypeId, c.roomType);
    EXPECT_EQ(given.Names.value(0), "ΚΩΣΤΑΣ 1");
    // The new booking arrives on the old departure day, so its pictures belong in that day's
    // folder and not in the one they were copied from.
    const TPassportsPath next = PassportsPath(departure, PassportsFolder);
    const QStringList copied = StayPassportFiles(next.Folder, next.Day, "204", 10);
    EXPECT_EQ(copied.size(), c.saved ? 2 : 0);
  }
}

class ListPassports : public ListFixture {
protected:
  void TearDown() override {
    SetModalHandler({});
    ListFixture::TearDown();
  }
};

TEST_F(ListPassports, TheEntryThePopUpAndCtrlDoubleClickOpenTheViewer) {
  const QDate today = Today();
  add({.number = "IN", .status = 2, .room = "201", .arrival = today, .departure = today.addDays(3), .name = "ΜΕΣΑ"});
  TfrmBookingsView w(*db);
  w.show();
  // The guests in house of this year (the list may open on the next one late in the year).
  w.findChild<QSpinBox*>("edViewYear")->setValue(today.year());
  w.findChild<QPushButton*>("btCheckedIn")->click();
  auto* grid = w.findChild<QTableView*>("dbgrdBookings");
  ASSERT_GE(grid->model()->rowCount(), 1);
  // The menu entries work on the current row, so one has to be chosen before they are triggered.
  grid->setCurrentIndex(grid->model()->index(0, 0));
  TViewerShown shown;
  RecordViewer(shown);
  w.findChild<QAction*>("mnViewPassports")->trigger();
  w.findChild<QAction*>("popViewPassports")->trigger();
  // One opening from each of the two actions; both go through the same handler.
  EXPECT_EQ(shown.times, 2);
  EXPECT_EQ(shown.room, "201");
  EXPECT_EQ(shown.day, PassportsPath(today, PassportsFolder).Day);
  // A plain double click does not open it.
  emit grid->doubleClicked(grid->model()->index(0, 0));
  EXPECT_EQ(shown.times, 2);
}
