// The plan window driven as a user does: real key, wheel and mouse events on the offscreen
// platform, the palette and the pop-up menu, the menus' checks, on a real server.
#include "PlanFixture.h"

#include "DemoData.h"
#include "plan/PlanPrint.h"

#include "common/ParamsColors.h"
#include "common/ParamsHotel.h"
#include "common/UserSettings.h"
#include "bookings/frmBookingNew.h"
#include "bookings/frmBookingsChangeRoom.h"
#include "bookings/frmBookingsSwapRooms.h"
#include "bookings/frmFreeRooms.h"
#include "kit/TextGridModel.h"
#include "plan/PlanRequests.h"
#include "plan/WidgetPlanView.h"
#include "plan/frmBookingActions.h"
#include "plan/dlgPlanPrint.h"
#include "plan/frmBookingsFaults.h"
#include "plan/frmBookingsPlanShortcuts.h"
#include "plan/frmBookingsPlan.h"
#include "plan/frmTouroperColor.h"
#include "housekeeping/frmBookingLateCheckout.h"
#include "housekeeping/frmLateCheckoutsView.h"
#include "kit/WidgetColorButton.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "platform/core/Clock.h"
#include "support/QuietReading.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <optional>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QThread>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>

namespace {
// Real events as the window system delivers them.
void Key(QWidget* w, int key) {
  // sendEvent runs the handlers before it returns and does not take the event over, so the event
  // can live on the stack and a test can check the result on its next line. The event goes to w
  // itself, whichever widget has the focus.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}
// button is the one that caused the event, held the buttons down once it has happened. A press
// therefore names the button in both, a release has held empty, and a move has button empty even
// while dragging.
void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, const QPoint& p) {
  QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void Click(QWidget* w, Qt::MouseButton button, const QPoint& p) {
  Mouse(w, QEvent::MouseButtonPress, button, button, p);
  Mouse(w, QEvent::MouseButtonRelease, button, Qt::NoButton, p);
}
// Written out rather than built on Mouse, which sends its events without keyboard modifiers.
void ClickWith(QWidget* w, Qt::KeyboardModifiers modifiers, const QPoint& p) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::LeftButton,
                    modifiers);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::NoButton,
                      modifiers);
  QApplication::sendEvent(w, &release);
}
// Qt reports a double click as press, release, double click, release. The first pair matters: the
// window also handles the single click that comes before, just as with a real mouse.
void DoubleClick(QWidget* w, const QPoint& p) {
  Click(w, Qt::LeftButton, p);
  Mouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, p);
  Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, p);
}

class PlanWindow : public PlanFixture {
protected:
  // The base comes first because the rooms are inserted through its database. The clock is settled
  // before today is read, since the tests count their dates from today.
  void SetUp() override {
    PlanFixture::SetUp();
    // Enough rooms to scroll: 40 more of type DBL.
    for (int i = 1; i <= 40; ++i)
      exec(QStringLiteral("INSERT INTO rooms (room_number, room_type_id, floor, available) VALUES ('%1', 1, 1, 1)")
               .arg(400 + i));
    // The plan holds the year of its first day: the stays these tests place around today lie in
    // one year, so near the turn of a year they stand a few days inside it.
    const QDate day = Today();
    // For example 3 January becomes 10 January and 28 December becomes 15 December; a day between
    // the two limits stays as it is and no pin is made.
    const QDate inYear = std::clamp(day, QDate(day.year(), 1, 10), QDate(day.year(), 12, 15));
    // The pinned clock keeps the time of day and goes on running, so waits and timeouts based on
    // it still end.
    if (inYear != day) pin_.emplace(QDateTime(inYear, Now().time()), TClockMotion::Runs);
    today = Today();
    // Fixes the numbering the tests use for cell(): day 0 is today - 5, so day 5 is today and day
    // 10 is today + 5.
    PlanFromDate = today.addDays(-5);
    // A setting shared by the process: ScrollsByKeysWheelAndSliders turns it on, so TearDown puts
    // the old value back.
    savedScroll = PlanScrollRooms;
    PlanScrollRooms = false;
    PlanCross = 0x0000FF;
  }
  void TearDown() override {
    // The handlers capture locals of the test body by reference, and these are gone by now; a
    // dialog opened during the rest of the teardown must not reach them.
    SetModalHandler({});
    PlanScrollRooms = savedScroll;
    PlanFixture::TearDown();
  }
  // What the plan shows once a reading by nobody's action (the plan read again after an action)
  // is in, as a person looks at it.
  const TPlanData& planShown(TfrmBookingsPlan& w) {
    // Bars have to be read through this after an action that changes the database, because the new
    // reading arrives later than the action returns. The reference is to the window's own data, so
    // it must not outlive w.
    EXPECT_TRUE(QuietReadingsShown(w)) << "the plan's reading was not answered";
    return w.Data();
  }
  // The canvas point in the middle of day d of the shown row r, on the plan as shown once a
  // reading by nobody's action is in.
  QPoint cell(TfrmBookingsPlan& w, int d, int r) {
    // The wait comes before the point is worked out, so that the geometry and rows are those the
    // click will meet.
    EXPECT_TRUE(QuietReadingsShown(w)) << "the plan's reading was not answered";
    const TPlanCanvas& c = w.Canvas();
    // r counts the rows now on screen, not the rooms of the hotel, and is not checked against
    // their number; rowOf gives a fitting value.
    return {c.DayX(d) + c.ColumnWidth() / 2, c.Rows()[size_t(r)].top + c.RowHeight() / 2};
  }
  // Finds only rooms scrolled into view. A missing room is recorded as a failure and row 0
  // returned, so that the caller can still index the rows.
  int rowOf(TfrmBookingsPlan& w, const QString& room) {
    for (size_t i = 0; i < w.Canvas().Rows().size(); ++i)
      if (w.Canvas().Rows()[i].room_number == room) return int(i);
    ADD_FAILURE() << "room " << room.toStdString() << " is not shown";
    return 0;
  }
  // delta is the angle delta: 120 is one notch of a common wheel, and a negative value turns it
  // towards the user.
  void wheel(QWidget* target, const QPoint& at, int delta) {
    QWheelEvent e(at, target->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(target, &e);
  }
  // Holds a value only when SetUp had to move the date; the pin then lasts as long as the fixture
  // object, past TearDown.
  std::optional<TClockPin> pin_;
  QDate today;
  bool savedScroll = false;
};

TEST_F(PlanWindow, ScrollsByKeysWheelAndSliders) {
  TfrmBookingsPlan w(*db);
  w.show();
  TPlanView* view = w.View();
  EXPECT_EQ(w.Canvas().FirstDate(), today.addDays(-5));
  EXPECT_EQ(w.FirstRoom(), 1);

  Key(view, Qt::Key_Right);
  EXPECT_EQ(w.Canvas().FirstDate(), today.addDays(-4));
  Key(view, Qt::Key_Left);
  Key(view, Qt::Key_Left);
  // From today - 4 two steps left give today - 6.
  EXPECT_EQ(w.Canvas().FirstDate(), today.addDays(-6));
  Key(view, Qt::Key_Down);
  Key(view, Qt::Key_Down);
  EXPECT_EQ(w.FirstRoom(), 3);
  Key(view, Qt::Key_Up);
  EXPECT_EQ(w.FirstRoom(), 2);
  // The keys reach the plan also when a slider has the focus.
  auto* trkDate = w.findChild<QSlider*>("trkDate");
  // The key is sent to the slider itself, which would otherwise use the arrow for its own value;
  // the plan's first day has to move from today - 6 to today - 5 instead.
  trkDate->setFocus();
  Key(trkDate, Qt::Key_Right);
  EXPECT_EQ(w.Canvas().FirstDate(), today.addDays(-5));

  // The wheel: a notch towards the user over the days moves a day on, over the room labels a room.
  const QPoint overDays = w.Canvas().DatesArea().center();
  wheel(view, overDays, -120);
  EXPECT_EQ(w.Canvas().FirstDate(), today.addDays(-4));
  wheel(view, overDays, 120);
  EXPECT_EQ(w.Canvas().FirstDate(), today.addDays(-5));
  wheel(view, w.Canvas().RoomsArea().center(), -120);
  EXPECT_EQ(w.FirstRoom(), 3);
  // With this setting the wheel over the days scrolls rooms as well: the room goes on from 3 to 4
  // while the first day stays.
  PlanScrollRooms = true;
  wheel(view, overDays, -120);
  EXPECT_EQ(w.FirstRoom(), 4);
  EXPECT_EQ(w.Canvas().FirstDate(), today.addDays(-5));
  wheel(w.findChild<QSlider*>("trkRooms"), {5, 5}, -120);
  EXPECT_EQ(w.FirstRoom(), 5);

  // The keypad's centre key: today first.
  Key(view, Qt::Key_Clear);
  EXPECT_EQ(w.Canvas().FirstDate(), today);

  w.findChild<QPushButton*>("btRoomsEnd")->click();
  // FirstRoom counts from 1, hence the + 1: with 50 rooms and 27 shown, the last full screen would
  // start at room 24.
  EXPECT_EQ(w.FirstRoom(), w.Canvas().RoomCount() - w.Canvas().RoomsShown() + 1);
  EXPECT_EQ(w.Canvas().Rows().back().room_number, "301") << "by type: DBL rooms, then TRP";
  w.findChild<QPushButton*>("btRoomsStart")->click();
  EXPECT_EQ(w.FirstRoom(), 1);
  // Closing stores the first day shown in PlanFromDate, where the next plan window starts. It was
  // today - 5 at the start and is today after the centre key.
  w.close();
  EXPECT_EQ(PlanFromDate, today);
}

TEST_F(PlanWindow, DoubleClickOnAFreeDayPicksTheDayAndRoom) {
  // Dated today - 3, which is day 2 of the plan. The bar lies in the row of 101 while the message
  // names 204, so the two rooms cannot be mixed up unnoticed; false makes it unpaid.
  addLateCheckout(today.addDays(-3), "204", "101", false);
  TfrmBookingsPlan w(*db);
  std::vector<TPlanDayPick> picks;
  // With this callback set the pick is handed over here instead of to the booking window, which
  // DoubleClickOpensTheNewBookingWindowOnThatDay tests without it.
  w.openNewBooking = [&](const TPlanDayPick& p) { picks.push_back(p); };
  w.show();
  const int r = rowOf(w, "105");
  ASSERT_GE(r, 0);
  DoubleClick(w.View(), cell(w, 10, r));
  // Day 1 is today - 4, a day gone by.
  DoubleClick(w.View(), cell(w, 1, r));
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[0].arrival, today.addDays(5)) << "a day to come is taken as it is";
  EXPECT_EQ(picks[0].room, "105");
  EXPECT_EQ(picks[0].roomTypeId, 1);
  EXPECT_EQ(picks[1].arrival, today) << "a day gone by becomes today";

  // A late check-out bar tells the room the guests left, and makes no booking.
  messages().clear();
  DoubleClick(w.View(), cell(w, 2, rowOf(w, "101")));
  EXPECT_EQ(messages(), QStringList{"Δωμάτιο αναχώρησης : 204  ** ΑΠΛΗΡΩΤΟ **"});
  // Still the two picks from before: the double click on the late check-out added none.
  EXPECT_EQ(picks.size(), 2u);
}

TEST_F(PlanWindow, MiddleButtonShowsThePaletteAndRunsItsChoice) {
  const int id = addStay({.room = "105",
                          .arrival = today.addDays(-2),
                          .departure = today.addDays(4),
                          .status = 6,
                          .name = "PAPADOPOULOS"});
  TfrmBookingsPlan w(*db);
  w.show();
  // Day 5 is today, inside the stay, which covers days 3 to 8 and ends on day 9.
  const QPoint bar = cell(w, 5, rowOf(w, "105"));
  QStringList shown;
  bool lockEnabled = false, moveEnabled = true;
  // The handler stands in for the dialog's modal loop, and its return value is the dialog's
  // result. Dialogs other than the palette are turned down, so an unexpected one cannot stall the
  // test.
  SetModalHandler([&](QDialog& d) {
    auto* palette = qobject_cast<TfrmBookingActions*>(&d);
    if (!palette) return int(QDialog::Rejected);
    palette->show();
    // Text and button states are read before the click, because the choice closes the palette.
    shown = palette->findChild<QPlainTextEdit*>("memData")->toPlainText().split('\n');
    lockEnabled = palette->ActionButton(paLock)->isEnabled();
    moveEnabled = palette->ActionButton(4)->isEnabled();
    palette->ActionButton(paLock)->click();
    return d.result();
  });
  Click(w.View(), Qt::MiddleButton, bar);
  EXPECT_EQ(w.Selection().booking.booking_id, id);
  EXPECT_TRUE(shown.contains("Όνομα            : PAPADOPOULOS 1")) << shown.join('|').toStdString();
  EXPECT_TRUE(lockEnabled);
  EXPECT_TRUE(moveEnabled);
  // The lock is checked in the database itself, apart from what the window holds; the same query
  // is opened again further down to read the value after the unlock.
  DbQuery q(*db, "SELECT booking_locked FROM bookings WHERE booking_id = :id");
  q.setInt("id", id);
  q.open();
  EXPECT_EQ(q.asInt("booking_locked"), 1);
  EXPECT_TRUE(planShown(w).bars[0].booking_locked) << "the plan was reloaded";

  // Closing the palette without a choice does nothing; unlocking from it works.
  SetModalHandler([](QDialog&) { return int(QDialog::Rejected); });
  // Rejected without touching a button, so the booking is still locked when the next click opens
  // the palette to unlock it.
  Click(w.View(), Qt::MiddleButton, bar);
  SetModalHandler([](QDialog& d) {
    d.show();
    qobject_cast<TfrmBookingActions*>(&d)->ActionButton(paUnlock)->click();
    return d.result();
  });
  Click(w.View(), Qt::MiddleButton, bar);
  q.open();
  EXPECT_EQ(q.asInt("booking_locked"), 0);
}

TEST_F(PlanWindow, RightButtonOpensThePopUpOnlyOverABar) {
  addStay({.room = "105", .arrival = today.addDays(-2), .departure = today.addDays(4)});
  TfrmBookingsPlan w(*db);
  w.show();
  // Day 20 is today + 15, well past the departure on day 9, so this spot in the same row is free.
  Click(w.View(), Qt::RightButton, cell(w, 20, rowOf(w, "105")));
  EXPECT_FALSE(w.PopupMenu()->isVisible());
  Click(w.View(), Qt::RightButton, cell(w, 5, rowOf(w, "105")));
  EXPECT_TRUE(w.PopupMenu()->isVisible());
  // The pop-up is shown without blocking, so it has to be hidden by hand; its actions can still be
  // examined afterwards.
  w.PopupMenu()->hide();
  EXPECT_TRUE(w.PopupMenu()->findChild<QAction*>("mnBookingsPlanDelete")->isEnabled());
  EXPECT_TRUE(w.PopupMenu()->findChild<QAction*>("mnBookingsPlanChangeRoom")->isEnabled());
  EXPECT_TRUE(w.PopupMenu()->findChild<QAction*>("mnBookingsPlanLateCheckout")->isEnabled());
}

TEST_F(PlanWindow, LateCheckOutOfABarAndAltF12ShowsTheList) {
  addStay({.room = "105", .arrival = today.addDays(-2), .departure = today.addDays(4), .status = 2});
  TfrmBookingsPlan w(*db);
  w.show();
  QString shownRoom;
  SetModalHandler([&](QDialog& d) {
    // The cast to a reference throws if another dialog turns up, which fails the test rather than
    // leaving shownRoom empty.
    auto& late = dynamic_cast<TfrmBookingLateCheckout&>(d);
    late.show();
    shownRoom = late.lbRoomNumber->text();
    late.btOK->click();
    return late.result();
  });
  // The right click selects the booking under the pointer, and the entry triggered below works on
  // that selection. The menu is only hidden, as no entry is clicked in it.
  Click(w.View(), Qt::RightButton, cell(w, 5, rowOf(w, "105")));
  w.PopupMenu()->hide();
  w.PopupMenu()->findChild<QAction*>("mnBookingsPlanLateCheckout")->trigger();
  // Taken away before Alt+F12: the handler expects the late check-out dialog and would throw on
  // another one.
  SetModalHandler({});
  EXPECT_EQ(shownRoom, "105");
  // The row carries the stay's planned departure, today + 4, and the room being left.
  EXPECT_EQ(QueryRows(*db, "SELECT departure, departure_room FROM late_checkout"),
            QStringList{today.addDays(4).toString(Qt::ISODate) + "|105"});
  // Alt+F12, with another modifier held too, shows the list without a modal loop.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F12, Qt::AltModifier | Qt::ShiftModifier);
  QApplication::sendEvent(w.View(), &press);
  auto* list = w.findChild<TfrmLateCheckoutsView*>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
}

TEST_F(PlanWindow, CrosshairFollowsADragAndLeavesAfterIt) {
  TfrmBookingsPlan w(*db);
  w.show();
  const QPoint p = cell(w, 8, 6);
  // The left button goes down first, so the move that follows is a drag: the cross is expected at
  // the moved point, not at the press.
  Mouse(w.View(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, p);
  Mouse(w.View(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, p + QPoint(30, 10));
  EXPECT_TRUE(w.CrossDrawn());
  EXPECT_EQ(w.View()->CrossAt(), p + QPoint(30, 10));
  Mouse(w.View(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, p + QPoint(30, 10));
  // A move after the release, with no button held, must not bring the cross back.
  Mouse(w.View(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, p + QPoint(40, 10));
  EXPECT_FALSE(w.CrossDrawn());
  EXPECT_FALSE(w.View()->CrossOn());
}

TEST_F(PlanWindow, MenuActionsOnce) {
  // This one booking feeds several checks below: its request gives the single fault line, its lock
  // the count of locked bookings, its tour operator the colour.
  const int id = addStay({.room = "7",
                          .arrival = today.addDays(-1),
                          .departure = today.addDays(6),
                          .name = "SMITH",
                          .requests = 1 << rqUpperFloor,
                          .locked = true});
  // Lies wholly within the first stay in the same room, so the two make exactly one overlap.
  addStay({.room = "7", .arrival = today.addDays(2), .departure = today.addDays(3)});
  TfrmBookingsPlan w(*db);
  // Cleared before show(), since the overlap check runs when the window opens and its message is
  // the one counted.
  messages().clear();
  w.show();
  EXPECT_EQ(messages().size(), 1) << "the overlap is shown when the plan opens";
  messages().clear();

  w.findChild<QAction*>("MenuItem1")->trigger();
  EXPECT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages().value(0).startsWith("Επικάλυψη, Δωμάτιο : 7 "));

  w.findChild<QAction*>("MenuItem9")->trigger();
  auto* faults = w.findChild<TfrmBookingsFaults*>();
  ASSERT_TRUE(faults);
  EXPECT_TRUE(faults->isVisible());
  ASSERT_EQ(faults->Lines().size(), RequestsHeaderLines + 1);
  EXPECT_TRUE(faults->Lines().back().startsWith("SMITH"));

  // By number, room 7 is the first row. A press on the bar selects the booking for the pop-up's
  // entries.
  w.findChild<QPushButton*>("btRoomsSort")->click();
  // The button changes the order of rows, so the row is looked up again rather than taken from
  // before.
  ASSERT_EQ(rowOf(w, "7"), 0);
  // The button names the order it would change to, so once sorted by number it offers the room
  // type.
  EXPECT_EQ(w.findChild<QPushButton*>("btRoomsSort")->text(), "Τυπ.Δωμ");
  // Day 6 is today + 1: inside the first stay, which starts on day 4, but before the overlapping
  // one on day 7, so the click can meet only one booking.
  const QPoint bar = cell(w, 6, rowOf(w, "7"));
  Click(w.View(), Qt::LeftButton, bar);
  EXPECT_EQ(w.Selection().booking.booking_id, id);
  messages().clear();
  w.PopupMenu()->findChild<QAction*>("mnBookingsPlanViewLocked")->trigger();
  EXPECT_EQ(messages(), QStringList{"Υπάρχουν 1 κλειδωμένες κρατήσεις."});

  // The two name entries exclude each other: choosing the booking name unticks the lead name, and
  // the lead name turns it back on.
  w.PopupMenu()->findChild<QAction*>("mnBookingsPlanViewBookingName")->trigger();
  EXPECT_FALSE(w.Canvas().ShowLeadNames);
  EXPECT_FALSE(w.PopupMenu()->findChild<QAction*>("mnBookingsPlanViewLeadName")->isChecked());
  w.PopupMenu()->findChild<QAction*>("mnBookingsPlanViewLeadName")->trigger();
  EXPECT_TRUE(w.Canvas().ShowLeadNames);

  // The tour operator's colour: Cancel stores nothing, OK stores it and every bar takes it.
  SetModalHandler([](QDialog&) { return int(QDialog::Rejected); });
  // Cancelled first. The colour read after the second dialog can then be told apart from one
  // stored without OK.
  w.PopupMenu()->findChild<QAction*>("popTouroperChangeColor")->trigger();
  SetModalHandler([](QDialog& d) {
    auto* c = qobject_cast<TfrmTouroperColor*>(&d);
    c->show();
    c->findChild<TColorButton*>("cbtnTouroperNewColor")->setColorCode(0x112233);
    c->findChild<QPushButton*>("btOk")->click();
    return d.result();
  });
  w.PopupMenu()->findChild<QAction*>("popTouroperChangeColor")->trigger();
  DbQuery q(*db, "SELECT plan_color FROM touroper WHERE touroper_id = 3");
  q.open();
  EXPECT_EQ(q.asInt("plan_color"), 0x112233);
  // The bars in the window must have the new colour too, not just the database row.
  for (const TPlanBar& b : w.Data().bars) {
    if (b.touroper_id == 3) {
      EXPECT_EQ(b.plan_color, 0x112233);
    }
  }

  // Lock is refused for a checked-in booking; unlock works.
  messages().clear();
  w.PopupMenu()->findChild<QAction*>("mnBookingsPlanUnlock")->trigger();
  DbQuery locked(*db, "SELECT booking_locked FROM bookings WHERE booking_id = :id");
  locked.setInt("id", id);
  locked.open();
  EXPECT_EQ(locked.asInt("booking_locked"), 0);
  // Changed behind the window's back, directly in the database. The bar is clicked again so that
  // the selection is made after the change and Lock meets the checked-in status.
  exec(QStringLiteral("UPDATE bookings SET booking_status = 2 WHERE booking_id = %1").arg(id));
  Click(w.View(), Qt::LeftButton, bar);
  w.PopupMenu()->findChild<QAction*>("mnBookingsPlanLock")->trigger();
  EXPECT_EQ(messages(), QStringList{MsgCannotLock});

  bool helpShown = false;
  SetModalHandler([&](QDialog& d) {
    helpShown = d.objectName() == "frmBookingsPlanShortcuts";
    return int(QDialog::Rejected);
  });
  w.findChild<QAction*>("mnShortcuts")->trigger();
  EXPECT_TRUE(helpShown);
}

// The demo hotel on the plan: the opening check finds no overlap, the shown rows carry bars, and
// the picture of the plan can be kept to look at (LUMARIN_PLAN_SHOT names a folder).
class PlanDemo : public DbTest {};

TEST_F(PlanDemo, DemoHotelIsDrawnWithoutOverlaps) {
  TDemoSize size;
  size.rooms = 60;
  size.bookings = 2500;
  size.today = Today();
  CreateDemoData(*db, size);
  PlanFromDate = size.today.addDays(-10);
  // Emptied before the window is made, so that what is found below comes from opening the plan.
  ScriptedDialogs::instance().messages.clear();
  TfrmBookingsPlan w(*db);
  w.show();
  w.ChangePlanSize(1);
  EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList()) << "the demo hotel has no overlaps";
  EXPECT_GT(w.Canvas().VisibleBars().size(), 20u);
  const QString folder = qEnvironmentVariable("LUMARIN_PLAN_SHOT");
  // The pictures are made only when the variable names a folder; an ordinary run ends here.
  if (!folder.isEmpty()) {
    w.grab().save(folder + "/plan.png");
    TPrinterSettings s;
    s.pdfFolder = folder;
    SetPrinterSettings(s);
    QString error;
    ASSERT_TRUE(TPrinterObject::instance().select(BuiltinPdfPrinterName(), true, &error));
    PrintPlan(w.Data(), w.Canvas().FirstDate(), {true, true, false});
    TPrinterObject::instance().clearSelection();
    // The plan's dialogs as the user sees them.
    TfrmBookingActions palette;
    // Looks for a booking with a real break date, so that the palette is pictured with one if the
    // demo data has it. If the selection cannot be read, the palette is shown without a booking.
    DbQuery any(*db, "SELECT booking_id FROM bookings WHERE break_date > '1900-01-01' LIMIT 1");
    any.open();
    TPlanSelection selection;
    if (ReadPlanSelection(*db, int(any.asInt("booking_id")), false, selection)) palette.Booking = selection.booking;
    // Shown and grabbed without a modal loop, so no handler or answer is needed here or for the
    // dialogs below.
    palette.show();
    palette.grab().save(folder + "/palette.png");
    TfrmTouroperColor color;
    color.SetData("Sun Travel", 0x00A0FF);
    color.show();
    color.grab().save(folder + "/touropercolor.png");
    TdlgPlanPrint print;
    print.show();
    print.grab().save(folder + "/print.png");
    TfrmBookingsFaults faults;
    faults.SetLines(CheckGuestRequests(w.Data()));
    faults.show();
    faults.grab().save(folder + "/faults.png");
    TfrmBookingsPlanShortcuts help;
    help.show();
    help.grab().save(folder + "/help.png");
  }
}

TEST_F(PlanWindow, OpensOnAnotherYearsBookingAndChangesSize) {
  addStay({.room = "105", .arrival = {2025, 8, 10}, .departure = {2025, 8, 14}});
  TfrmBookingsPlan w(*db);
  // Set before show(), where it takes precedence over PlanFromDate and also decides which year is
  // read.
  w.GotoDate = QDate(2025, 8, 10);
  w.show();
  EXPECT_EQ(w.Canvas().FirstDate(), QDate(2025, 8, 10));
  EXPECT_EQ(w.PlanYear(), 2025);
  EXPECT_EQ(w.Data().year, 2025);
  EXPECT_EQ(w.findChild<QSpinBox*>("edYear")->value(), 2025);
  // The slider counts days from 1 January as 0: 10 August 2025 gives 212 + 9 = 221.
  EXPECT_EQ(w.findChild<QSlider*>("trkDate")->value(), QDate(2025, 1, 1).daysTo(QDate(2025, 8, 10)));
  EXPECT_EQ(w.Canvas().BarRects().size(), 1u);

  w.ChangePlanSize(2);
  // The days and rows are fixed by the plan size, so a change to the measures of size 2 has to be
  // followed here.
  EXPECT_EQ(w.Canvas().DaysShown(), 55);
  EXPECT_EQ(w.Canvas().Rows().size(), 27u);
  EXPECT_GE(w.View()->width(), w.Canvas().DayAreaRight());
  // The size button goes round up to the screen's largest size (size 3 on the desk's 1080 lines),
  // then back to 1.
  w.findChild<QPushButton*>("btChangePlanSize1")->click();
  EXPECT_EQ(w.Canvas().PlanSize(), 3);
  w.findChild<QPushButton*>("btChangePlanSize1")->click();
  EXPECT_EQ(w.Canvas().PlanSize(), 1);

  // Another year typed in: its first day, its data.
  w.findChild<QSpinBox*>("edYear")->setValue(2026);
  EXPECT_EQ(w.Canvas().FirstDate(), QDate(2026, 1, 1));
  EXPECT_EQ(w.Data().year, 2026);
  // The only stay lies in 2025, so the plan of 2026 has no bars; one left over here would mean
  // that the old year's data is still drawn.
  EXPECT_TRUE(w.Canvas().BarRects().empty());
}

TEST_F(PlanWindow, DoubleClickOpensTheNewBookingWindowOnThatDay) {
  TfrmBookingsPlan w(*db);
  w.show();
  QString opened;
  QDate arrival;
  // openNewBooking is left unset here, so the double click goes on to the real window, which is
  // shown just long enough to read its arrival and then cancelled.
  SetModalHandler([&](QDialog& d) {
    opened = d.objectName();
    if (auto* booking = qobject_cast<TfrmBookingNew*>(&d)) {
      booking->show();
      arrival = booking->model().stay().arrival();
    }
    return int(QDialog::Rejected);
  });
  DoubleClick(w.View(), cell(w, 10, rowOf(w, "105")));
  EXPECT_EQ(opened, "frmBookingNew");
  EXPECT_EQ(arrival, today.addDays(5));
}

TEST_F(PlanWindow, TheWindowsOfOtherSubsystemsOpenFromItsBarAndButtons) {
  TfrmBookingsPlan w(*db);
  w.show();
  // These entries are only checked for being present and enabled; triggering them is not part of
  // this test.
  for (const char* name : {"mnPlanGuests", "mnPlanOldGuests", "mnPlanGuestsOffers"}) {
    QAction* a = w.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    EXPECT_TRUE(a->isEnabled()) << name;
  }
  // The free rooms search opens on the plan's own connection: no data module exists here.
  QStringList shown;
  // Starts at -1, so a search window that never opened differs from one that opened with no room
  // types.
  int roomTypeRows = -1;
  SetModalHandler([&](QDialog& d) {
    shown << d.objectName();
    if (auto* f = dynamic_cast<TfrmFreeRooms*>(&d)) {
      f->show();  // reads the room types
      roomTypeRows = f->Grid()->rowCount();
      f->hide();
    }
    return int(QDialog::Rejected);
  });
  w.findChild<QPushButton*>("btSearch")->click();
  SetModalHandler({});
  EXPECT_EQ(shown, QStringList({"frmFreeRooms"}));
  EXPECT_GT(roomTypeRows, 0);
}

TEST_F(PlanWindow, DeletingACheckedInBarEmptiesItsRoomAndReloads) {
  const int id = addStay({.room = "105", .arrival = today.addDays(-2), .departure = today.addDays(4), .status = 2});
  // Puts the guest into the room as a check-in would, with a charge on it. The second charge has
  // an empty room number and shows that the deletion is limited to the room's own charges.
  exec(
      QStringLiteral("UPDATE rooms SET booking_id = %1, name_1 = 'GUEST' WHERE room_number = '105';"
                     "INSERT INTO charges (room_number, charge_name, ammount) VALUES ('105', 'Bar', 4), ('', 'Bar', 1)")
          .arg(id));
  TfrmBookingsPlan w(*db);
  w.show();
  Click(w.View(), Qt::RightButton, cell(w, 5, rowOf(w, "105")));
  w.PopupMenu()->hide();
  ScriptedDialogs& d = ScriptedDialogs::instance();
  d.titles.clear();
  // Queued before the trigger: the deletion asks two questions, whose titles are checked below in
  // the order asked.
  d.answers << TMsgButton::Yes << TMsgButton::Yes;
  w.PopupMenu()->findChild<QAction*>("mnBookingsPlanDelete")->trigger();
  EXPECT_EQ(d.titles, (QStringList{"Διαγραφή", "Διαγραφή κράτησης"}));
  DbQuery q(*db, QStringLiteral("SELECT (SELECT COUNT(*) FROM bookings) AS b, (SELECT booking_id FROM rooms WHERE "
                                "room_number = '105') AS r, (SELECT COUNT(*) FROM charges) AS c"));
  q.open();
  EXPECT_EQ(q.asInt("b"), 0);
  // -1 is how the room's row says that it has no booking.
  EXPECT_EQ(q.asInt("r"), -1);
  EXPECT_EQ(q.asInt("c"), 1);  // the charge without a room stays
  EXPECT_TRUE(planShown(w).bars.empty()) << "the plan was reloaded";
}

TEST_F(PlanWindow, CtrlClickChangesTheRoomAndShiftClickExchangesTwoRooms) {
  // Both stays have the same dates and room type, which makes 101 unavailable as a new room for
  // the first and the pair fit for an exchange later.
  const int a = addStay({.room = "105", .arrival = today.addDays(1), .departure = today.addDays(4)});
  const int b = addStay({.room = "101", .arrival = today.addDays(1), .departure = today.addDays(4)});
  TfrmBookingsPlan w(*db);
  w.show();
  // Reads the room from the database, so the checks do not depend on whether the plan has been
  // reloaded yet.
  auto roomOf = [&](int id) {
    DbQuery q(*db, "SELECT room_number FROM bookings WHERE booking_id = :id");
    q.setInt("id", id);
    q.open();
    return q.asText("room_number");
  };

  // Ctrl: the room choice offers the free rooms of the type; the choice is stored, the plan reloaded.
  QStringList offered;
  SetModalHandler([&](QDialog& d) {
    auto* choice = qobject_cast<TfrmBookingsChangeRoom*>(&d);
    if (!choice) return int(QDialog::Rejected);
    choice->show();
    for (int i = 0; i < choice->cbxToRoomNumber->count(); ++i) offered << choice->cbxToRoomNumber->itemText(i);
    // If 401 were not offered, indexOf would give -1 and nothing would be chosen; the ASSERT after
    // the click then names what was offered.
    choice->cbxToRoomNumber->setCurrentIndex(offered.indexOf("401"));
    choice->btOk->click();
    return d.result();
  });
  ClickWith(w.View(), Qt::ControlModifier, cell(w, 7, rowOf(w, "105")));
  EXPECT_FALSE(offered.contains("101")) << offered.join(',').toStdString();
  ASSERT_TRUE(offered.contains("401")) << offered.join(',').toStdString();
  EXPECT_EQ(roomOf(a), "401");
  // planShown also waits for the reload, which the Shift click needs: the bar has to be drawn in
  // row 401 before it is clicked there.
  EXPECT_EQ(planShown(w).bars.size(), 2u);

  // Shift: the exchange with the other booking of the type.
  bool exchangeShown = false;
  SetModalHandler([&](QDialog& d) {
    auto* swap = qobject_cast<TfrmBookingsSwapRooms*>(&d);
    if (!swap) return int(QDialog::Rejected);
    exchangeShown = true;
    swap->show();
    const int i = swap->cbxRoom2->findText("101");
    if (i < 0) return int(QDialog::Rejected);
    swap->cbxRoom2->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted by hand for the dialog to react to room 101.
    emit swap->cbxRoom2->activated(i);
    swap->btOk->click();
    return d.result();
  });
  ClickWith(w.View(), Qt::ShiftModifier, cell(w, 7, rowOf(w, "401")));
  EXPECT_TRUE(exchangeShown);
  // The first booking goes from 401 to 101 and the second from 101 to 401.
  EXPECT_EQ(roomOf(a), "101");
  EXPECT_EQ(roomOf(b), "401");
}

TEST_F(PlanWindow, OpensMaximisedWithItsRoomSliderOnTheScreenAndF1OpensItsHelpPage) {
  TfrmBookingsPlan w(*db);
  w.show();
  // Lets the maximised size and the layout that follows from it arrive before anything is
  // measured.
  QCoreApplication::processEvents();
  const QRect free = w.screen()->availableGeometry();
  EXPECT_TRUE(w.isMaximized());
  EXPECT_LE(w.frameGeometry().width(), free.width());
  EXPECT_LE(w.frameGeometry().height(), free.height());
  // The grid and the room slider beside it are wholly on the screen, whatever the font's digits.
  for (const char* name : {"trkRooms", "btRoomsStart", "btRoomsEnd", "btRoomsSort"}) {
    auto* control = w.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    // The visible region is cut by parent widgets and the window's edge, so it equals the whole
    // rectangle only if no part of the control is hidden.
    EXPECT_EQ(control->visibleRegion().boundingRect(), control->rect()) << name;
  }
  EXPECT_LE(w.View()->mapTo(&w, QPoint(w.Canvas().DayAreaRight(), 0)).x(), w.width());

  auto& d = ScriptedDialogs::instance();
  d.reset();
  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  // The help page is looked for under the current folder, so the test moves into an empty one.
  // That folder is shared by the process and is set back before the result is checked.
  QDir::setCurrent(dir.path());
  QDir().mkpath("html");
  // An empty file is enough: the test checks which path is opened, not what the page says.
  QFile page("html/plan.html");
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.close();
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(w.View(), &f1);
  QDir::setCurrent(previous);
  EXPECT_EQ(d.help, QStringList({QDir(dir.path()).absoluteFilePath("html/plan.html")}));
}

// The screen after steps by the arrow keys, as the window system holds it, shows in the day area
// what the same plan drawn whole at that position shows: the steps move what was drawn and
// draw only part of it, and a part they forget shows here.
TEST_F(PlanDemo, ScreenAfterStepsEqualsThePlanDrawnWhole) {
  const QDate today = Today();
  TDemoSize size;
  size.rooms = 60;
  size.bookings = 1500;
  size.today = today;
  CreateDemoData(*db, size);
  PlanFromDate = today.addDays(-3);
  TfrmBookingsPlan w(*db);
  w.show();
  w.ChangePlanSize(1);
  QApplication::processEvents();
  TPlanView* view = w.View();
  const TPlanCanvas& c = w.Canvas();
  const QString folder = qEnvironmentVariable("LUMARIN_PLAN_SHOT");
  int n = 0;
  // Each key moves either days or rooms. The row goes 1, 2, 4, 3 and the day from 0 up to 2, down
  // to -1 and back to 0, so steps follow one another in both directions on a picture already
  // moved.
  for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up,
                  Qt::Key_Left, Qt::Key_Left, Qt::Key_Right}) {
    Key(view, key);
    QApplication::processEvents();
    // The same pixel format as the converted screen grab, so that pixel values can be compared
    // directly.
    QImage whole(view->size(), QImage::Format_RGB32);
    {
      // The inner block ends the painter before the image is read.
      QPainter p(&whole);
      w.Canvas().Paint(p, view->palette(), view->font());
    }
    // The day area with its header and the room labels, where it is on the screen.
    const QRect area =
        QRect(QPoint(0, 60), QPoint(c.DayAreaRight(), c.GridBottom())) & view->visibleRegion().boundingRect();
    // An empty area would have no pixel to differ, and the comparison would pass without having
    // compared anything.
    ASSERT_FALSE(area.isEmpty());
    // The grab is of the whole window while the drawn image is of the view alone, so screen pixels
    // are read at this offset.
    const QPoint at = view->mapTo(&w, QPoint(0, 0));
    QImage screen;
    // Takes a new picture on each call and leaves the last one in screen, which is the one saved
    // below.
    const auto differing = [&] {
      screen = w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
      int count = 0;
      for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
          if (screen.pixel(x + at.x(), y + at.y()) != whole.pixel(x, y)) ++count;
      return count;
    };
    // The window system paints what the step left to paint over its next turns of the loop: the
    // screen is read again until it shows the whole plan, or the time is up.
    const QDeadlineTimer deadline(10000);
    int differ = differing();
    while (differ != 0 && !deadline.hasExpired()) {
      // A short rest between readings, so that the loop does not keep the processor busy while it
      // waits for the paint.
      QThread::msleep(5);
      QApplication::processEvents();
      differ = differing();
    }
    if (!folder.isEmpty()) {
      screen.copy(area.translated(at)).save(folder + QStringLiteral("/step%1.png").arg(n));
      whole.copy(area).save(folder + QStringLiteral("/whole%1.png").arg(n));
    }
    EXPECT_EQ(differ, 0) << "after step " << n;
    // Compared apart from the screen: if this fails the step itself drew wrongly, and if only the
    // check above fails the drawn image did not reach the screen.
    EXPECT_EQ(view->Image(), whole) << "the backing image after step " << n;
    ++n;
  }
}

}  // namespace
