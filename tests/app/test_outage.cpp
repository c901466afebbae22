// A desk whose server stops answering, used from its main window. What the desk reads again by
// nobody's action (the main window coming back, the arrivals after the change window closes)
// never keeps it waiting on the server longer than the 0.15 s it gives the reader (what its
// connection waited, THeartbeat::serverWaitMs, not its own work or a busy machine's), never
// holds its thread longer than LongestHoldMs at a time, its own work included, and never
// shows a box: the rows shown stay, with a line that says since when they are not fresh, and are
// read again once the server answers. A box answered brings no other, the lost link is said once
// by the keeper's notice, and the main window's close ends the program. The test's own statements
// (another desk's changes, its looks at the server) run on a thread of the test's own, so that
// they are never timed as the desk's.
#include "MainWindowFixture.h"

#include "platform/ui/WidgetScreenDialogs.h"

#include "app/AppDayView.h"
#include "bookings/frmBookingsViewDay.h"
#include "guests/frmGuestsView.h"
#include "housekeeping/frmBookingsACSafe.h"
#include "kit/WidgetListRefresh.h"
#include "housekeeping/frmLateCheckoutsView.h"
#include "plan/frmBookingsPlan.h"
#include "plan/frmBookingsView.h"
#include "platform/db/DbScript.h"
#include "support/Aside.h"
#include "support/PrivateHotel.h"
#include "support/QuietReading.h"
#include "support/RunningDesk.h"
#include "support/TestProxy.h"
#include "support/WindowManagerClose.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <QSqlQuery>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>

namespace {
const QString NoConnection = QStringLiteral("Δεν υπάρχει σύνδεση με τη βάση δεδομένων.");

// The desk's link to the server, and how it fails.
// OwnLinkStalled: a firewall dropped her own link, long idle, while the keeper's pings kept its own
// alive.
enum class Fault { Stalled, CutAndRefused, OwnLinkStalled };

class Outage : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    if (HasFatalFailure()) return;
    DbSettings hotel = settings();
    if (ownServer) {
      // The program's profile and the test's own connection aim at the hotel on that server.
      DbConnection admin(QStringLiteral("outage_own_admin"));
      StartPrivateHotel(*ownServer, admin);
      if (HasFatalFailure()) return;
      hotel = ownServer->settings(QStringLiteral("lumarin"));
      db = std::make_unique<DbConnection>(QStringLiteral("outage_own"));
      db->open(hotel);
      ConnectionProfiles[0] = {"Ακρογιάλι", hotel.database, hotel.user, hotel.password, hotel.server};
    }
    aside = std::make_unique<TAsideConnection>(QStringLiteral("outage_aside"));
    aside->open(hotel);
    if (ownServer) exec("DELETE FROM bookings");  // the rows below are its only ones
    proxy = std::make_unique<TestProxy>(hotel.port, 600);
    connectThrough(*proxy);
    storeColors();
    const QString today = Today().toString("yyyy-MM-dd");
    const QString later = Today().addDays(7).toString("yyyy-MM-dd");
    const QString before = Today().addDays(-7).toString("yyyy-MM-dd");
    exec("INSERT INTO touroper (touroper_id, display_name) VALUES (1, 'ΤΑΞΙΔΙΑ')");
    exec("INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES (1, 'ΔΙΚΛΙΝΟ', 'DBL')");
    exec("INSERT INTO rooms (room_number, room_type_id, hotel_id) VALUES ('11', 1, 1), ('12', 1, 1), ('13', 1, 1)");
    exec(QStringLiteral(
             "INSERT INTO bookings (booking_id, booking_number, touroper_id, room_number, arrival, departure, "
             "booking_status, name_1, lead_name, days_1) VALUES "
             "(1, '101', 1, '11', '%1', '%2', 0, 'ΑΛΦΑ', 'ΑΛΦΑ', 7), (2, '102', 1, '12', '%1', '%2', 0, 'ΒΗΤΑ', "
             "'ΒΗΤΑ', 7), "
             "(3, '103', 1, '13', '%1', '%2', 0, 'ΓΑΜΜΑ', 'ΓΑΜΜΑ', 7), "
             "(4, '104', 1, '13', '%3', '%1', 2, 'ΔΕΛΤΑ', 'ΔΕΛΤΑ', 7)")
             .arg(today, later, before));
  }
  void TearDown() override {
    aside.reset();
    MainWindowTest::TearDown();
    proxy.reset();
  }
  // A statement of the test's own (another desk's change, the fixture's rows), run on its aside
  // connection; fails the test on error.
  void exec(const QString& sql) {
    try {
      aside->with([&](DbConnection& c) { DbScript(c).execute(sql); });
    } catch (const DbError& e) {
      FAIL() << e.text().toStdString();
    }
  }

  void faultOn(Fault fault) {
    if (fault == Fault::Stalled) {
      proxy->freeze(120);
    } else if (fault == Fault::OwnLinkStalled) {
      proxy->stallLinkAt(ServerSidePort(ProgramConnection()));
    } else {
      proxy->refuse();
      proxy->cutAll();
    }
  }
  void faultOff(Fault fault) {
    if (fault != Fault::CutAndRefused) proxy->thaw();
    else proxy->accept();
  }

  QTableView* grid(const char* name) { return AppLumarin->DayView->findChild<QTableView*>(name); }
  // The names the grid shows, row by row.
  QStringList names(const char* gridName, int column) {
    QStringList shown;
    const QAbstractItemModel* m = grid(gridName)->model();
    for (int r = 0; r < m->rowCount(); ++r) shown << m->index(r, column).data().toString();
    return shown;
  }
  QStringList arrivals() { return names("grdTodayArrivals", 9); }
  // She clicks (or double-clicks) the arrival of that row, on its name.
  void clickArrival(int row, bool twice = false) {
    QTableView* g = grid("grdTodayArrivals");
    const QPoint at = g->visualRect(g->model()->index(row, 9)).center();
    if (twice) QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    else QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
  }
  QString count() { return AppLumarin->DayView->findChild<QLabel*>("lbTodaysArivalsNum")->text(); }
  QLabel* line() { return AppLumarin->DayView->findChild<QLabel*>("lbNotFresh"); }
  QString lineText() { return line() ? line()->text() : QStringLiteral("(no line)"); }
  bool lineShown() { return line() && line()->isVisible() && !line()->text().isEmpty(); }
  // The main window becomes the active window again, as when a box or a window over it goes.
  static void activate() { activate(AppLumarin); }
  // A window is left for another and comes back, the event loop turning between as it does
  // between her two clicks.
  static void activate(QWidget* w) {
    QEvent change(QEvent::ActivationChange);
    QApplication::setActiveWindow(w == AppLumarin ? nullptr : AppLumarin);
    QCoreApplication::sendEvent(w, &change);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(w);
    QCoreApplication::sendEvent(w, &change);
  }

  // Her program starts again over the rows as the fixture made them.
  void startsAfresh() {
    exec("UPDATE bookings SET name_1 = 'ΑΛΦΑ' WHERE booking_id = 1");
    exec("UPDATE bookings SET lead_name = 'ΔΕΛΤΑ' WHERE booking_id = 4");
    FreeForms();
    start();
    ASSERT_TRUE(AppLumarin->StartedUp());
  }
  // What another desk changes while her main window stands: an arrival's name, a departure's lead
  // name.
  void otherDeskChanges() {
    exec("UPDATE bookings SET name_1 = 'ΑΛΛΑΓΜΕΝΟ' WHERE booking_id = 1");
    exec("UPDATE bookings SET lead_name = 'ΑΝΑΧΩΡΕΙ' WHERE booking_id = 4");
  }

  // The port of the reader's link as the server sees it (0 while the reader has none).
  int readerPort() {
    const qint64 session = ProgramConnection().readerSession();
    int port = 0;
    aside->with([&](DbConnection& c) { port = ServerSidePortOf(c, session); });
    return port;
  }
  // A window that reads its lists again by nobody's action: made over the desk's connection (null:
  // the main window), the button she reads it with herself, whether that reads every list the
  // window reads by nobody's action, another desk's change k and what the window shows of it.
  struct QuietWindow {
    const char* what;
    std::function<QWidget*()> make;
    const char* ownReading;
    bool ownReadsEvery;
    std::function<void(int)> change;
    std::function<QString(int)> token;
  };
  // Every such window, with rows to show: a guest in room 13 and a late check-out today.
  std::vector<QuietWindow> quietWindows() {
    exec("UPDATE rooms SET name_1 = 'ΔΕΛΤΑ', booking_id = 4 WHERE room_number = '13'");
    exec(QStringLiteral(
             "INSERT INTO late_checkout (departure, departure_room, latecheckout_room) VALUES ('%1', '13', '12')")
             .arg(Today().toString("yyyy-MM-dd")));
    const auto name = [](int k) { return QStringLiteral("ΝΕΟ %1").arg(k); };
    const auto room = [](int k) { return QStringLiteral("7%1").arg(k); };
    const auto renameArrival = [this, name](int k) {
      exec(QStringLiteral("UPDATE bookings SET name_1 = '%1', lead_name = '%1' WHERE booking_id = 1").arg(name(k)));
    };
    return {
        {"the main window", nullptr, "btToday", true, renameArrival, name},
        {"the bookings list", [] { return new TfrmBookingsView(ProgramConnection()); }, "dbnvBookingsViewRefresh", true,
         renameArrival, name},
        {"the plan", [] { return new TfrmBookingsPlan(ProgramConnection()); }, "btRefresh", true, renameArrival, name},
        {"the arrivals of a day", [] { return new TfrmBookingsViewDay(ProgramConnection()); },
         "dbnvBookingsDayViewRefresh", true, renameArrival, name},
        {"the air conditioning and safes", [] { return new TfrmBookingsACSafe(ProgramConnection()); },
         "DBNavigator1Refresh", true,
         [this, room](int k) {
           exec(QStringLiteral("UPDATE bookings SET room_number = '%1' WHERE booking_id = 4").arg(room(k)));
         },
         room},
        // Its list's refresh reads the late check-outs, not the rooms of its room chooser.
        {"the late check-outs", [] { return new TfrmLateCheckoutsView(ProgramConnection()); }, "DBNavigator1Refresh",
         false,
         [this, room](int k) {
           exec(QStringLiteral("UPDATE late_checkout SET latecheckout_room = '%1'").arg(room(k)));
         },
         room},
        {"the guests in house", [] { return new TfrmGuestsView(ProgramConnection()); }, "dbnvGuestsViewRefresh", true,
         [this, name](int k) {
           exec(QStringLiteral("UPDATE rooms SET name_1 = '%1' WHERE room_number = '13'").arg(name(k)));
         },
         name},
    };
  }
  // Only this window comes back: no other reading goes to the reader meanwhile.
  static void comeBackTo(QWidget* window) {
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(window);
  }
  // What reads the window's lists again by nobody's action (null before the window first came back).
  static const TListRefresh* Refreshing(QWidget* window) {
    if (window == AppLumarin) return AppLumarin->DayView->Refresh();
    return window->findChild<TListRefresh*>(QStringLiteral("quietRefresh"));
  }
  // What the window's line says while it shows (empty: none).
  QString lineOf(QWidget* window) {
    auto* label = window == AppLumarin ? line() : window->findChild<QLabel*>("lbNotFresh");
    return label && label->isVisible() && !label->text().isEmpty() ? label->text() : QString();
  }
  // The moment the line names: when the rows shown were read (invalid: no line, or none named). The
  // line names it to the second, on today's date.
  QDateTime lineMoment(const QString& text) {
    const QString prefix = QStringLiteral("Τα στοιχεία δεν ανανεώθηκαν από τις ");
    if (!text.startsWith(prefix)) return {};
    const QTime at = QTime::fromString(text.mid(prefix.size(), 8), QStringLiteral("HH:mm:ss"));
    return at.isValid() ? QDateTime(Now().date(), at) : QDateTime();
  }

  // She picks the first arrival's «Αλλαγή στοιχείων» and closes the window unchanged.
  void closeAChangeWindow() {
    clickArrival(0);
    modals.enqueue([](QDialog& d) {
      d.reject();
      return int(QDialog::Rejected);
    });
    AppLumarin->DayView->popArrivals->findChild<QAction*>("popArrivalsChangeData")->trigger();
  }
  // She clicks a button of the main window's date bar.
  void clickDateButton(const char* name) {
    auto* button = AppLumarin->DayView->findChild<QPushButton*>(name);
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  std::unique_ptr<TestProxy> proxy;
  // The test's own connection to the hotel, on a thread of its own.
  std::unique_ptr<TAsideConnection> aside;
  // A server of the test's own (null: the shared test server), for what sets the server's own
  // limits, which no other test may share.
  std::unique_ptr<TPrivateServer> ownServer;
};

// The desk on a server of this test's own: its idle limit is the test's to set.
class OutageOnItsOwnServer : public Outage {
protected:
  void SetUp() override {
    ownServer = std::make_unique<TPrivateServer>();
    ownServer->start();
    Outage::SetUp();
  }
  void TearDown() override {
    Outage::TearDown();
    ownServer.reset();
  }
};

// From the main window she picks an arrival and, from its menu, «Αλλαγή στοιχείων». The change
// window stands while her link stops passing anything, and she closes it. Her program answers
// throughout (a timer of hers, started once the window stood, fires), the list keeps its rows with
// the line, and once the link passes again the list shows what another desk changed meanwhile.
TEST_F(Outage, TheChangeWindowClosedOnAStalledLinkNeverHoldsTheDesk) {
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  QTableView* arrivalsGrid = grid("grdTodayArrivals");
  ASSERT_EQ(arrivals(), QStringList({"ΑΛΦΑ", "ΒΗΤΑ", "ΓΑΜΜΑ"}));
  clickArrival(1);
  ASSERT_EQ(arrivalsGrid->currentIndex().row(), 1);

  std::optional<THeartbeat> beat;
  QElapsedTimer closing;
  modals.enqueue([&](QDialog& d) {
    d.show();
    beat.emplace(&ProgramConnection());
    proxy->freeze(120);
    // Another desk changes an arrival while her window stands on the stalled link. The desk's
    // event loop turns while the test's own statement runs, so the link stalls first: a reading
    // by nobody's action sent before the stall would otherwise find the change.
    exec("UPDATE bookings SET name_1 = 'ΑΛΛΑΓΜΕΝΟ' WHERE booking_id = 1");
    RunFor(1000);  // the window stands a while on the stalled link, and she closes it
    closing.start();
    d.reject();
    return int(QDialog::Rejected);
  });
  QAction* change = AppLumarin->DayView->popArrivals->findChild<QAction*>("popArrivalsChangeData");
  ASSERT_TRUE(change);
  change->trigger();
  const qint64 closeTook = closing.elapsed();
  EXPECT_EQ(shown, QStringList({"FrmBookingModify"}));
  RunFor(3000);  // the link passes nothing still
  ASSERT_TRUE(beat);
  std::cout << "closed and its list looked at in " << closeTook << " ms; " << beat->waitsSaid() << "\n";
  EXPECT_LT(beat->serverWaitMs(), QuietReadingWaitMs);
  EXPECT_LT(beat->longestMs(), LongestHoldMs);
  EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
  EXPECT_EQ(arrivals(), QStringList({"ΑΛΦΑ", "ΒΗΤΑ", "ΓΑΜΜΑ"}));
  EXPECT_EQ(count(), "3");
  EXPECT_TRUE(lineShown());

  proxy->thaw();
  EXPECT_TRUE(RunUntil([&] { return !lineShown() && arrivals().contains("ΑΛΛΑΓΜΕΝΟ"); }))
      << arrivals().join(' ').toStdString() << " / " << lineText().toStdString();
  // Nor as the rows come once the link passes.
  EXPECT_LT(beat->serverWaitMs(), QuietReadingWaitMs);
  EXPECT_LT(beat->longestMs(), LongestHoldMs) << beat->waitsSaid();
  EXPECT_EQ(arrivalsGrid->currentIndex().row(), 1);
  EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

// The main window comes back (a box or another window over it went) while the server does not
// answer: its link stalled, or cut with nobody taking a new one. No box, the desk answers, the rows
// stay with the line that says since when and why (slow, or the link lost; never that the server
// does not answer before the link's timeout of 30 seconds), and the lists are fresh once the link
// is back. When her own link alone stalled, the lists are read on the reader's link meanwhile.
TEST_F(Outage, TheMainWindowComingBackOnADeadLinkKeepsItsRowsAndTellsSinceWhen) {
  const struct {
    const char* what;
    Fault fault;
    const char* why;  // nullptr: read meanwhile
  } cases[] = {{"a stalled link", Fault::Stalled, "αργεί να απαντήσει"},
               {"a cut link, refused", Fault::CutAndRefused, "Η σύνδεση με τη βάση δεδομένων χάθηκε"},
               {"her own link alone stalled", Fault::OwnLinkStalled, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    startsAfresh();
    ASSERT_EQ(arrivals(), QStringList({"ΑΛΦΑ", "ΒΗΤΑ", "ΓΑΜΜΑ"}));
    ASSERT_FALSE(lineShown());
    messages().clear();

    faultOn(c.fault);
    otherDeskChanges();
    THeartbeat beat(&ProgramConnection());
    for (int i = 0; i < 4; ++i) {
      activate();
      RunFor(500);
    }
    std::cout << c.what << ": " << beat.waitsSaid() << "\n";
    EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
    EXPECT_LT(beat.longestMs(), LongestHoldMs);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    if (!c.why) {
      EXPECT_TRUE(RunUntil([&] { return !lineShown() && arrivals().contains("ΑΛΛΑΓΜΕΝΟ"); }, 10000))
          << arrivals().join(' ').toStdString() << " / " << lineText().toStdString();
      EXPECT_EQ(names("grdTodayDepartures", 6).value(0), "ΑΝΑΧΩΡΕΙ");
      EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
      EXPECT_LT(beat.longestMs(), LongestHoldMs);
      faultOff(c.fault);
      continue;
    }
    EXPECT_EQ(arrivals(), QStringList({"ΑΛΦΑ", "ΒΗΤΑ", "ΓΑΜΜΑ"}));
    EXPECT_EQ(count(), "3");
    EXPECT_EQ(names("grdTodayDepartures", 6).value(0), "ΔΕΛΤΑ");
    ASSERT_TRUE(lineShown());
    EXPECT_TRUE(lineText().contains("Τα στοιχεία δεν ανανεώθηκαν από τις ")) << lineText().toStdString();
    EXPECT_TRUE(lineText().contains(c.why)) << lineText().toStdString();
    EXPECT_FALSE(lineText().contains("δεν απαντά")) << lineText().toStdString();

    faultOff(c.fault);
    EXPECT_TRUE(RunUntil([&] { return !lineShown() && arrivals().contains("ΑΛΛΑΓΜΕΝΟ"); }))
        << arrivals().join(' ').toStdString() << " / " << lineText().toStdString();
    EXPECT_EQ(names("grdTodayDepartures", 6).value(0), "ΑΝΑΧΩΡΕΙ");
    // Nor as the rows come once the link is back.
    EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
    EXPECT_LT(beat.longestMs(), LongestHoldMs) << beat.waitsSaid();
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
  }
}

// The link stalls just after the server replied to the keeper's own work (as to a look of the
// start's sweep), while the desk was busy and had not read that reply yet. The reply is no sign
// that the server answers now: the main window coming back holds the desk no longer than on any
// stalled link, keeps its rows with the line, and reads them again once the link passes.
TEST_F(Outage, AReplyThatCameBeforeTheLinkStalledIsNoAnswerOfTheStalledLink) {
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  DbConnection& desk = ProgramConnection();
  RunFor(200);
  messages().clear();
  proxy->holdReplyTo("work of the keeper");
  bool answered = false;
  desk.runInBackground(QStringLiteral("SELECT 'work of the keeper'"), {},
                       [&](bool, const QList<QList<QVariant>>&, qint64) { answered = true; });
  ASSERT_TRUE(RunUntil([&] { return proxy->heldReplies() > 0; }));
  proxy->letHeldRepliesGoAndFreeze(120);
  exec("UPDATE bookings SET name_1 = 'ΑΛΛΑΓΜΕΝΟ' WHERE booking_id = 1");

  THeartbeat beat(&ProgramConnection());
  for (int i = 0; i < 3; ++i) {
    activate();
    RunFor(400);
  }
  std::cout << beat.waitsSaid() << "\n";
  EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
  EXPECT_LT(beat.longestMs(), LongestHoldMs);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
  EXPECT_EQ(arrivals(), QStringList({"ΑΛΦΑ", "ΒΗΤΑ", "ΓΑΜΜΑ"}));
  ASSERT_TRUE(lineShown());

  proxy->thaw();
  EXPECT_TRUE(RunUntil([&] { return !lineShown() && arrivals().contains("ΑΛΛΑΓΜΕΝΟ"); }))
      << arrivals().join(' ').toStdString() << " / " << lineText().toStdString();
  // Nor as the rows come once the link passes.
  EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
  EXPECT_LT(beat.longestMs(), LongestHoldMs) << beat.waitsSaid();
  EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

// Every other window that reads its list again as it comes back, on a stalled link: no box, the
// desk answers, the window's line says since when, and goes once the link passes again.
TEST_F(Outage, EveryWindowComingBackOnAStalledLinkKeepsItsRowsAndTellsSinceWhen) {
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  DbConnection& desk = ProgramConnection();
  const struct {
    const char* what;
    std::function<QWidget*()> make;
  } windows[] = {
      {"the plan", [&] { return new TfrmBookingsPlan(desk); }},
      {"the bookings list", [&] { return new TfrmBookingsView(desk); }},
      {"the air conditioning and safes", [&] { return new TfrmBookingsACSafe(desk); }},
      {"the late check-outs", [&] { return new TfrmLateCheckoutsView(desk); }},
      {"the arrivals of a day", [&] { return new TfrmBookingsViewDay(desk); }},
      {"the guests in house", [&] { return new TfrmGuestsView(desk); }},
  };
  for (const auto& c : windows) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QWidget> w(c.make());
    w->show();
    RunFor(100);
    messages().clear();
    proxy->freeze(120);
    THeartbeat beat(&ProgramConnection());
    for (int i = 0; i < 3; ++i) {
      activate(w.get());
      RunFor(400);
    }
    std::cout << c.what << ": " << beat.waitsSaid() << "\n";
    EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
    EXPECT_LT(beat.longestMs(), LongestHoldMs);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    auto* line = w->findChild<QLabel*>("lbNotFresh");
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->isVisible() && line->text().contains("αργεί να απαντήσει")) << line->text().toStdString();
    proxy->thaw();
    EXPECT_TRUE(RunUntil([&] { return !line->isVisible(); })) << line->text().toStdString();
    // Nor as the rows come once the link passes.
    EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
    EXPECT_LT(beat.longestMs(), LongestHoldMs) << beat.waitsSaid();
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    w->close();
  }
}

// Every reply of the server reaches her desk late, by half a second, two or five (a desk over a
// VPN to a second hotel). Her main window comes back after another desk changed an arrival and a
// departure: both changes show while the replies stay late, in the time the link takes; the desk
// is never held for the late replies; until they show, the rows stay with a line that says the
// server is slow to answer, never that it does not answer. A later change shows as well, once the
// main window comes back again.
TEST_F(Outage, ASlowLinkIsReadWithoutHoldingTheDeskAndIsNeverToldAsNotAnswering) {
  for (const int lateMs : {500, 2000, 5000}) {
    SCOPED_TRACE(lateMs);
    startsAfresh();
    ASSERT_EQ(arrivals(), QStringList({"ΑΛΦΑ", "ΒΗΤΑ", "ΓΑΜΜΑ"}));
    RunFor(600);
    messages().clear();
    proxy->delayReplies(lateMs);
    otherDeskChanges();

    THeartbeat beat(&ProgramConnection());
    QStringList lines;
    const auto shows = [&](const QString& arrival, const QString& departure) {
      return [&, arrival, departure] {
        if (lineShown() && !lines.contains(lineText())) lines << lineText();
        return arrivals().contains(arrival) && names("grdTodayDepartures", 6).value(0) == departure && !lineShown();
      };
    };
    QElapsedTimer since;
    since.start();
    activate();
    // Every statement costs the link's own time: a new link, its session, and each statement
    // prepared and run. Forty replies' worth is far more than the reading needs.
    const int linkTime = 40 * lateMs + 10000;
    EXPECT_TRUE(RunUntil(shows("ΑΛΛΑΓΜΕΝΟ", "ΑΝΑΧΩΡΕΙ"), linkTime)) << lines.join(" / ").toStdString();
    std::cout << "replies " << lateMs << " ms late: shown after " << since.elapsed() << " ms, " << beat.waitsSaid()
              << "\n";
    if (since.elapsed() > 1500) {
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.contains("αργεί να απαντήσει");
      })) << lines.join(" / ").toStdString();
    }

    // Again, with the reader's link open: the main window comes back after the next change.
    exec("UPDATE bookings SET name_1 = 'ΞΑΝΑ' WHERE booking_id = 1");
    since.restart();
    activate();
    EXPECT_TRUE(RunUntil(shows("ΞΑΝΑ", "ΑΝΑΧΩΡΕΙ"), linkTime)) << lines.join(" / ").toStdString();
    std::cout << "the next change shown after " << since.elapsed() << " ms\n";
    EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
    EXPECT_LT(beat.longestMs(), LongestHoldMs);
    for (const QString& l : lines) {
      EXPECT_FALSE(l.contains("δεν απαντά")) << l.toStdString();
      EXPECT_FALSE(l.contains("Δοκιμάστε ξανά")) << l.toStdString();
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    proxy->delayReplies(0);
  }
}

// Whatever her own link or the server does between the main window's coming back and the reading's
// last statement, the reading by nobody's action never holds the desk: her session ended by the
// server (its idle timeout, an administrator's KILL) with every reply late; her link stalled right
// after it answered a look at once (the reply to the list's statement held); the list's table
// locked by another session. The change shows once the server lets it be read, and until then the
// rows stay with the line.
TEST_F(Outage, AReadingByNobodysActionNeverHoldsTheDeskWhateverHerLinkDoes) {
  enum class Her { SessionEnded, StalledAfterTheLook, TableLocked };
  const struct {
    const char* what;
    Her her;
    int lateMs;       // every reply late by
    int releaseMs;    // the stall or the lock lets go after (0: never, the replies stay late)
    const char* why;  // what the line says just before
  } cases[] = {
      {"her session ended by the server, replies 0.25 s late", Her::SessionEnded, 250, 0, nullptr},
      {"her session ended by the server, replies 1 s late", Her::SessionEnded, 1000, 0, nullptr},
      {"her link stalled right after the look", Her::StalledAfterTheLook, 0, 3000, "αργεί να απαντήσει"},
      {"the table locked by another session", Her::TableLocked, 0, 3000, "αργεί να απαντήσει"},
      // Longer than a statement waits for another session's lock (a third of the link's timeout
      // less five seconds): the reading waits on, and nobody is asked to try again.
      {"the table locked by another session for 11 s", Her::TableLocked, 0, 11000,
       "κρατά τους πίνακες της λίστας για άλλη εργασία"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    startsAfresh();
    ASSERT_EQ(arrivals(), QStringList({"ΑΛΦΑ", "ΒΗΤΑ", "ΓΑΜΜΑ"}));
    RunFor(600);
    messages().clear();
    otherDeskChanges();
    TAsideConnection locker(QStringLiteral("outage_locker"));
    if (c.her == Her::SessionEnded) {
      exec(QStringLiteral("KILL CONNECTION %1").arg(ProgramConnection().connectionId()));
      proxy->delayReplies(c.lateMs);
    } else if (c.her == Her::StalledAfterTheLook) {
      proxy->holdReplyTo("touroper.display_name AS touroper_name");
    } else {
      locker.open(settings());
      locker.sql("LOCK TABLES bookings WRITE");
    }

    THeartbeat beat(&ProgramConnection());
    QElapsedTimer since;
    since.start();
    QStringList lines;
    const auto shown = [&] {
      if (lineShown() && !lines.contains(lineText())) lines << lineText();
      return arrivals().contains("ΑΛΛΑΓΜΕΝΟ") && names("grdTodayDepartures", 6).value(0) == "ΑΝΑΧΩΡΕΙ" && !lineShown();
    };
    activate();
    if (c.releaseMs > 0) {
      EXPECT_FALSE(RunUntil(shown, c.releaseMs));
      EXPECT_EQ(arrivals(), QStringList({"ΑΛΦΑ", "ΒΗΤΑ", "ΓΑΜΜΑ"}));
      EXPECT_TRUE(lineShown() && lineText().contains(c.why)) << lineText().toStdString();
      if (c.her == Her::StalledAfterTheLook) proxy->letHeldRepliesGo();
      else locker.sql("UNLOCK TABLES");
    }
    EXPECT_TRUE(RunUntil(shown, 40 * c.lateMs + 10000)) << lines.join(" / ").toStdString();
    std::cout << c.what << ": shown after " << since.elapsed() << " ms, " << beat.waitsSaid() << "\n";
    EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
    EXPECT_LT(beat.longestMs(), LongestHoldMs);
    for (const QString& l : lines) EXPECT_FALSE(l.contains("δεν απαντά")) << l.toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    proxy->delayReplies(0);
  }
}

// Whatever came before on the link as it is (nothing; «Αλλαγή στοιχείων» of an arrival closed, and
// the arrivals read after it; her own reading of the day after and back; a night that ended every
// session of the desk at the server, her own, the keeper's and the reader's; a night on the slow
// link whose sessions the server's idle limit ended once or twice while the desk stood idle; the
// connection opened again while the reader read), every later change of another desk shows as the
// main window comes back: at once on a good link, in the link's own time on a slow one (replies 0.5
// and 2 s late: a link of 0.25 and 1 s each way), and so does the change after it. A night costs at
// most one new link over the live figure; through the idle limit the reader keeps the evening's
// session.
TEST_F(OutageOnItsOwnServer, EveryLaterChangeShowsWhateverCameBefore) {
  enum class Before { Nothing, ChangeWindow, OtherDayAndBack, NightThenChangeWindow, IdleLimitNight, Reopened };
  // The server's idle limit on an idle-limit night: a few seconds, so that the night is short.
  constexpr int IdleLimitSeconds = 4;
  const struct {
    const char* what;
    Before before;
    int lateMs;          // every reply late by, once the step before is done
    int withinMs;        // the time a desk gave each change on such a link before the readings changed; after a
                         // night, the live figure and one session's opening over the link
    int idleLimits = 0;  // how often the server's idle limit passes in the night
  } cases[] = {
      {"nothing before, a good link", Before::Nothing, 0, 1000},
      {"a change window closed, a good link", Before::ChangeWindow, 0, 1000},
      {"a change window closed, 0.25 s each way", Before::ChangeWindow, 500, 3200},
      {"a change window closed, 1 s each way", Before::ChangeWindow, 2000, 13000},
      {"the day after and back, 0.25 s each way", Before::OtherDayAndBack, 500, 3200},
      {"a night, then a change window closed, a good link", Before::NightThenChangeWindow, 0, 1000},
      {"a night, then a change window closed, 0.25 s each way", Before::NightThenChangeWindow, 500, 5000},
      {"a night, then a change window closed, 1 s each way", Before::NightThenChangeWindow, 2000, 20000},
      {"the idle limit passed once in the night, 0.25 s each way", Before::IdleLimitNight, 500, 5000, 1},
      {"the idle limit passed twice in the night, 0.25 s each way", Before::IdleLimitNight, 500, 5000, 2},
      {"the idle limit passed once in the night, 1 s each way", Before::IdleLimitNight, 2000, 20000, 1},
      {"the idle limit passed twice in the night, 1 s each way", Before::IdleLimitNight, 2000, 20000, 2},
      {"the connection opened again while the reader read, a good link", Before::Reopened, 0, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The desk's sessions take the server's idle limit as they open (the test's own connection keeps
    // the one it opened with).
    exec(QStringLiteral("SET GLOBAL wait_timeout = %1").arg(c.idleLimits > 0 ? IdleLimitSeconds : 28800));
    startsAfresh();
    // A clock that stands: a reading sets no clock of its session, as on a workstation.
    const TClockPin pin(Now());
    activate();
    ASSERT_TRUE(RunUntil([&] { return ProgramConnection().readerSession() != 0 && !lineShown(); }));
    messages().clear();
    // The step before is taken on the link as it is.
    if (c.before != Before::Reopened) proxy->delayReplies(c.lateMs);
    // From the night on, where nothing she asked for holds the thread; else from the change on.
    std::optional<THeartbeat> beat;
    switch (c.before) {
      case Before::Nothing: break;
      case Before::ChangeWindow: closeAChangeWindow(); break;
      case Before::OtherDayAndBack:
        clickDateButton("btPlus1");
        clickDateButton("btMinus1");
        break;
      case Before::NightThenChangeWindow: {
        // The server ends every session of the desk; the night lasts, the desk standing idle, until
        // the desk holds a keeper's and a reader's session again, a minute at most.
        DbConnection& desk = ProgramConnection();
        ASSERT_TRUE(RunUntil([&] { return desk.keptNamesSession() != 0; }));
        const QList<qint64> ended = {desk.connectionId(), desk.keptNamesSession(), desk.readerSession()};
        for (const qint64 session : ended) exec(QStringLiteral("KILL CONNECTION %1").arg(session));
        QElapsedTimer night;
        night.start();
        RunUntil(
            [&] {
              return desk.keptNamesSession() != 0 && !ended.contains(desk.keptNamesSession()) &&
                     desk.readerSession() != 0 && !ended.contains(desk.readerSession());
            },
            60000);
        std::cout << c.what << ": the night lasted " << night.elapsed() << " ms\n";
        closeAChangeWindow();
        break;
      }
      case Before::IdleLimitNight: {
        // The desk stands idle on the slow link while the server's idle limit passes; the reader
        // keeps the evening's session through it, as the keeper does its own.
        DbConnection& desk = ProgramConnection();
        const qint64 evening = desk.readerSession();
        beat.emplace(&desk);
        RunFor(c.idleLimits * IdleLimitSeconds * 1000 + 300);
        const auto alive = [&](qint64 session) {
          return aside->rows(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = %1")
                                 .arg(session)) == QStringList("1");
        };
        EXPECT_TRUE(desk.readerSession() == evening && alive(evening))
            << "the reader's session " << desk.readerSession() << ", the evening's " << evening;
        break;
      }
      case Before::Reopened: {
        proxy->holdNextReplyAt(readerPort());
        activate();
        ASSERT_TRUE(RunUntil([&] { return proxy->heldReplies() > 0; }));
        // As a restore that failed opens the connection again.
        DbConnection& desk = ProgramConnection();
        const DbSettings settings = desk.settings();
        desk.close();
        desk.open(settings);
        break;
      }
    }
    RunFor(300);
    proxy->delayReplies(c.lateMs);
    if (!beat) beat.emplace(&ProgramConnection());
    // The reader's link open now answers all along, however slowly: it is never judged lost and
    // opened again (which costs four round trips of the link more).
    const qint64 reader = ProgramConnection().readerSession();
    // On the slowest link the first change alone: each costs a quarter of a minute there.
    for (int k = 1; k <= (c.lateMs >= 2000 ? 1 : 2); ++k) {
      const QString name = QStringLiteral("ΝΕΟ %1").arg(k);
      exec(QStringLiteral("UPDATE bookings SET name_1 = '%1' WHERE booking_id = 1").arg(name));
      QElapsedTimer since;
      since.start();
      activate();
      QStringList lines;
      // The figure, with a margin of a second for a machine busy with other tests (four tests on
      // two processors add tens of ms to a reading): less than a link opened again costs on a slow
      // link (four round trips, two seconds at 0.25 s), which is no busy machine's doing. The time
      // is printed.
      EXPECT_TRUE(RunUntil(
          [&] {
            if (lineShown() && !lines.contains(lineText())) lines << lineText();
            return arrivals().contains(name) && !lineShown();
          },
          c.withinMs + 1000))
          << arrivals().join(' ').toStdString() << " / " << lines.join(" / ").toStdString();
      std::cout << c.what << ": change " << k << " shown after " << since.elapsed() << " ms (within " << c.withinMs
                << ")\n";
    }
    std::cout << c.what << ": " << beat->waitsSaid() << "\n";
    if (reader != 0) EXPECT_EQ(ProgramConnection().readerSession(), reader);
    EXPECT_LT(beat->serverWaitMs(), QuietReadingWaitMs);
    EXPECT_LT(beat->longestMs(), LongestHoldMs);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    proxy->delayReplies(0);
    proxy->letHeldRepliesGo();
  }
  exec("SET GLOBAL wait_timeout = 28800");
}

// What a window shows, as a person reads it: every cell of its grids and every line of text (the
// plan: the names on its bars).
QString WhatItShows(QWidget* w) {
  QStringList shown;
  if (auto* plan = qobject_cast<TfrmBookingsPlan*>(w)) {
    for (const TPlanBar& b : plan->Data().bars) shown << b.name_1 << b.lead_name;
    return shown.join(u'|');
  }
  for (const QTableView* grid : w->findChildren<QTableView*>()) {
    const QAbstractItemModel* m = grid->model();
    if (!m) continue;
    for (int r = 0; r < m->rowCount(); ++r)
      for (int c = 0; c < m->columnCount(); ++c) shown << m->index(r, c).data().toString();
  }
  for (const QLineEdit* edit : w->findChildren<QLineEdit*>()) shown << edit->text();
  return shown.join(u'|');
}

// Each window that reads its lists again by nobody's action, while the reader's reply to its
// reading stands held at the link (the server ran the statement, before another desk's change):
// - she comes back to the window again meanwhile: once the reply comes, the change shows;
// - she reads the window herself (its refresh button) and sees the change: the older reply, when
//   it comes, never takes it back;
// - the reader's link is cut under the held reply: the rows stay as they were, with the line, and
//   the change shows once the reader is asked again.
// The rows are never emptied on the way, no box shows, and the desk is never held.
TEST_F(Outage, EveryWindowShowsItsNewestReadingWhateverTheReaderAnswersAndWhen) {
  const std::vector<QuietWindow> windows = quietWindows();
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  DbConnection& desk = ProgramConnection();
  enum class Meanwhile { ComesBackAgain, ReadsItHerself, ReaderCut };
  const struct {
    const char* what;
    Meanwhile meanwhile;
  } ways[] = {{"she comes back again", Meanwhile::ComesBackAgain},
              {"she reads it herself", Meanwhile::ReadsItHerself},
              {"the reader's link cut", Meanwhile::ReaderCut}};
  // A clock that stands: the reader's reading is its statements alone.
  const TClockPin pin(Now());
  int k = 0;
  for (const auto& w : windows) {
    std::unique_ptr<QWidget> owned(w.make ? w.make() : nullptr);
    QWidget* window = owned ? owned.get() : static_cast<QWidget*>(AppLumarin);
    window->show();
    const auto comeBack = [&] { comeBackTo(window); };
    const auto line = [&] { return lineOf(window); };
    comeBack();
    ASSERT_TRUE(RunUntil([&] { return desk.readerSession() != 0 && line().isEmpty(); }));
    for (const auto& way : ways) {
      SCOPED_TRACE(QStringLiteral("%1, %2").arg(w.what, way.what).toStdString());
      ++k;
      RunFor(200);
      messages().clear();
      const QString before = WhatItShows(window);
      ASSERT_FALSE(before.isEmpty());
      THeartbeat beat(&ProgramConnection());
      const int held = proxy->heldReplies();
      proxy->holdNextReplyAt(readerPort());
      comeBack();
      ASSERT_TRUE(RunUntil([&] { return proxy->heldReplies() > held; }, 5000));
      w.change(k);
      const QString token = w.token(k);
      // What the window shows, at every turn of the event loop from here on.
      QStringList seen;
      const auto watch = [&] {
        const QString now = WhatItShows(window);
        if (seen.isEmpty() || seen.last() != now) seen << now;
      };
      QTimer watching;
      QObject::connect(&watching, &QTimer::timeout, watch);
      watching.start(0);
      if (way.meanwhile == Meanwhile::ComesBackAgain) {
        comeBack();
        RunFor(300);
        proxy->letHeldRepliesGo();
      } else if (way.meanwhile == Meanwhile::ReadsItHerself) {
        auto* button = window->findChild<QAbstractButton*>(w.ownReading);
        ASSERT_TRUE(button) << w.ownReading;
        // Her own reading: what she asked for holds the thread as it must.
        beat.whileSheWaits([&] { QTest::mouseClick(button, Qt::LeftButton); });
        EXPECT_TRUE(WhatItShows(window).contains(token)) << WhatItShows(window).toStdString();
        seen = {WhatItShows(window)};
        proxy->letHeldRepliesGo();
        RunFor(1500);  // the older reply comes, and is read past
      } else {
        RunFor(1000);
        EXPECT_EQ(WhatItShows(window), before);
        proxy->cutLinkAt(readerPort());
        EXPECT_TRUE(RunUntil([&] { return !line().isEmpty(); }, 5000));
        EXPECT_EQ(WhatItShows(window), before) << line().toStdString();
      }
      EXPECT_TRUE(RunUntil([&] { return WhatItShows(window).contains(token) && line().isEmpty(); }, 10000))
          << WhatItShows(window).toStdString() << " / " << line().toStdString();
      watching.stop();
      // Never emptied, never back to older rows once the newer showed.
      const qsizetype first = seen.indexOf(seen.filter(token).value(0));
      for (qsizetype i = 0; i < seen.size(); ++i) {
        EXPECT_FALSE(QString(seen[i]).remove(u'|').isEmpty()) << "emptied at " << i;
        if (first >= 0 && i > first) EXPECT_TRUE(seen[i].contains(token)) << seen[i].toStdString();
      }
      std::cout << w.what << ", " << way.what << ": " << beat.waitsSaid() << "\n";
      EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
      EXPECT_LT(beat.longestMs(), LongestHoldMs);
      EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    }
    if (owned) owned->close();
  }
}

// Each window that reads its lists again by nobody's action, while the reader's reply to its reading
// stands held at the link until the line says the server is slow to answer: another desk changes a
// row and she reads the window herself (its refresh button). Where her reading reads every list,
// its rows are the server's of that moment: the line is gone as her reading shows the change,
// before anything else comes, and stays gone once the reader's older reply comes. Where it reads
// some of them, the line stays for the rest, naming the moment it named, until the reply comes.
TEST_F(Outage, HerOwnReadingOfEveryListTakesTheLineAwayAtOnce) {
  const std::vector<QuietWindow> windows = quietWindows();
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  DbConnection& desk = ProgramConnection();
  int k = 0;
  for (const auto& w : windows) {
    SCOPED_TRACE(w.what);
    std::unique_ptr<QWidget> owned(w.make ? w.make() : nullptr);
    QWidget* window = owned ? owned.get() : static_cast<QWidget*>(AppLumarin);
    window->show();
    comeBackTo(window);
    ASSERT_TRUE(RunUntil([&] { return desk.readerSession() != 0 && lineOf(window).isEmpty(); }));
    messages().clear();
    THeartbeat beat(&ProgramConnection());
    const int held = proxy->heldReplies();
    proxy->holdNextReplyAt(readerPort());
    comeBackTo(window);
    ASSERT_TRUE(RunUntil([&] { return proxy->heldReplies() > held; }, 5000));
    ASSERT_TRUE(RunUntil([&] { return lineOf(window).contains("αργεί να απαντήσει"); }, 5000))
        << lineOf(window).toStdString();
    const QDateTime named = lineMoment(lineOf(window));
    w.change(++k);
    auto* button = window->findChild<QAbstractButton*>(w.ownReading);
    ASSERT_TRUE(button) << w.ownReading;
    QElapsedTimer since;
    since.start();
    // Her own reading holds the thread as it must, with the turn of the event loop her click ends
    // with, as the window is drawn next; the reader's reply stays held.
    beat.whileSheWaits([&] {
      QTest::mouseClick(button, Qt::LeftButton);
      QCoreApplication::processEvents();
    });
    EXPECT_TRUE(WhatItShows(window).contains(w.token(k))) << WhatItShows(window).toStdString();
    if (w.ownReadsEvery) {
      EXPECT_EQ(lineOf(window).toStdString(), "");
    } else {
      EXPECT_TRUE(lineOf(window).contains("αργεί να απαντήσει")) << lineOf(window).toStdString();
      EXPECT_EQ(lineMoment(lineOf(window)).toString(), named.toString()) << lineOf(window).toStdString();
    }
    if (!lineOf(window).isEmpty()) {
      RunUntil([&] { return lineOf(window).isEmpty(); }, 3000);
      std::cout << w.what << ": the line stood " << since.elapsed() << " ms after her reading\n";
    }
    proxy->letHeldRepliesGo();
    RunFor(1500);  // the reader's older reply comes, and is read past
    EXPECT_TRUE(RunUntil([&] { return lineOf(window).isEmpty(); }, 5000)) << lineOf(window).toStdString();
    EXPECT_TRUE(WhatItShows(window).contains(w.token(k))) << WhatItShows(window).toStdString();
    std::cout << w.what << ": " << beat.waitsSaid() << "\n";
    EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
    EXPECT_LT(beat.longestMs(), LongestHoldMs);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    if (owned) owned->close();
  }
}

// A window of several lists, with the reader's reply held at the link until the line says the server
// is slow: she reads some of its lists herself (a list's own refresh). The line stays for the rest,
// naming when the oldest rows it still shows were read; once she reads the rest too, it is gone. The
// clock stands at a moment of each step, a minute after the step before: the moment named is exact.
TEST_F(Outage, HerOwnReadingOfSomeListsLeavesTheLineForTheRest) {
  const struct {
    const char* what;
    std::function<QWidget*()> make;  // null: the main window
    const char* before;              // a list she reads herself a minute after the reader read them all
    const char* some;                // the list she reads as the line stands
    int namedAfter;                  // the minute the line names once she read it
    const char* rest;                // what reads the rest
  } cases[] = {
      {"the main window: the departures, then the arrivals", nullptr, "navTodayDeparturesRefresh",
       "navTodayArrivalsRefresh", 1, "navTodayDeparturesRefresh"},
      {"the guests in house: the room's charges, then the guests",
       [] { return new TfrmGuestsView(ProgramConnection()); }, "dbvChargesRefresh", "dbvChargesRefresh", 0,
       "dbnvGuestsViewRefresh"},
  };
  quietWindows();
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  DbConnection& desk = ProgramConnection();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QDateTime at0 = QDateTime(Now().date(), QTime(14, 0));
    const auto minute = [&](int m) { return at0.addSecs(60 * m); };
    std::optional<TClockPin> pin;
    pin.emplace(minute(0));
    std::unique_ptr<QWidget> owned(c.make ? c.make() : nullptr);
    QWidget* window = owned ? owned.get() : static_cast<QWidget*>(AppLumarin);
    window->show();
    comeBackTo(window);
    // The reader has read every list, at the first minute.
    ASSERT_TRUE(RunUntil([&] {
      const TListRefresh* refresh = Refreshing(window);
      return desk.readerSession() != 0 && refresh && !refresh->Stale();
    }));
    THeartbeat beat(&ProgramConnection());
    // Her own reading holds the thread as it must.
    const auto click = [&](const char* name) {
      auto* button = window->findChild<QAbstractButton*>(name);
      ASSERT_TRUE(button) << name;
      beat.whileSheWaits([&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
      });
    };
    pin.emplace(minute(1));
    click(c.before);
    pin.emplace(minute(2));
    const int held = proxy->heldReplies();
    proxy->holdNextReplyAt(readerPort());
    comeBackTo(window);
    ASSERT_TRUE(RunUntil([&] { return proxy->heldReplies() > held && !lineOf(window).isEmpty(); }, 5000));
    EXPECT_EQ(lineMoment(lineOf(window)).toString(), minute(0).toString()) << lineOf(window).toStdString();

    pin.emplace(minute(3));
    click(c.some);
    EXPECT_EQ(lineMoment(lineOf(window)).toString(), minute(c.namedAfter).toString()) << lineOf(window).toStdString();
    EXPECT_TRUE(lineOf(window).contains("αργεί να απαντήσει")) << lineOf(window).toStdString();
    pin.emplace(minute(4));
    click(c.rest);
    EXPECT_EQ(lineOf(window).toStdString(), "");
    proxy->letHeldRepliesGo();
    RunFor(500);
    EXPECT_EQ(lineOf(window).toStdString(), "");
    std::cout << c.what << ": " << beat.waitsSaid() << "\n";
    EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
    EXPECT_LT(beat.longestMs(), LongestHoldMs);
    if (owned) owned->close();
  }
}

// The line names the moment the rows shown were read: the moment their reading was sent, by her own
// reading or the reader's, whichever shows them. On a slow link every reply comes that much after
// its statement went, so that moment is bounded by the clock: no earlier than the second the
// reading began in (the line names seconds), and no later than the moment its rows were shown less
// the reply's delay. Then the main window comes back on that link, and the line says so, naming it.
TEST_F(Outage, TheLineNamesWhenTheRowsShownWereRead) {
  enum class Reading { Hers, TheReaders };
  const struct {
    const char* what;
    Reading reading;
    int lateMs;  // every reply late by (the reader's alone for its own reading)
  } cases[] = {
      {"her «+1 ημέρα», 0.25 s each way", Reading::Hers, 500},
      {"the reader's reading, 1 s each way", Reading::TheReaders, 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    startsAfresh();
    activate();
    ASSERT_TRUE(RunUntil([&] { return ProgramConnection().readerSession() != 0 && !lineShown(); }));
    // The rows shown were read a second ago or more: the moment of the next reading is another.
    RunFor(1100);
    THeartbeat beat(&ProgramConnection());
    QDateTime began, shownAt;
    if (c.reading == Reading::Hers) {
      proxy->delayReplies(c.lateMs);
      began = Now();
      // Her own reading holds the thread as it must.
      beat.whileSheWaits([&] { clickDateButton("btPlus1"); });
      shownAt = Now();
    } else {
      proxy->delayRepliesAt(readerPort(), c.lateMs);
      exec("UPDATE bookings SET name_1 = 'ΑΡΓΟ' WHERE booking_id = 1");
      began = Now();
      activate();
      ASSERT_TRUE(RunUntil([&] { return arrivals().contains("ΑΡΓΟ") && !lineShown(); }, 40 * c.lateMs))
          << lineText().toStdString();
      shownAt = Now();
    }
    // The next reading by nobody's action waits on the slow link: the line comes after a second.
    proxy->delayReplies(c.lateMs);
    activate();
    ASSERT_TRUE(RunUntil([&] { return lineShown(); }, 5000));
    const QDateTime named = lineMoment(lineText());
    const QDateTime earliest = began.addMSecs(-began.time().msec());
    const QDateTime latest = shownAt.addMSecs(-c.lateMs);
    std::cout << c.what << ": began " << began.toString("HH:mm:ss.zzz").toStdString() << ", shown "
              << shownAt.toString("HH:mm:ss.zzz").toStdString() << ", the line names "
              << named.toString("HH:mm:ss").toStdString() << "\n";
    EXPECT_TRUE(named.isValid() && named >= earliest && named <= latest) << lineText().toStdString();
    proxy->delayReplies(0);
    proxy->delayRepliesAt(readerPort(), 0);
    ASSERT_TRUE(RunUntil([&] { return !lineShown(); }, 40 * c.lateMs));
    std::cout << c.what << ": " << beat.waitsSaid() << "\n";
    EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
    EXPECT_LT(beat.longestMs(), LongestHoldMs);
  }
}

// The server refuses the reader its session (the account's limit of connections) while her own
// link is slow: the line says so, with the server's reason, never that the server is slow; once
// the server lets the reader in, the change shows.
TEST_F(Outage, AReaderTheServerRefusesIsToldWhyAndReadsOnceLetIn) {
  // An account of this test's own, whose limit touches no other test.
  const QString account = QStringLiteral("desk_%1").arg(QCoreApplication::applicationPid());
  TAsideConnection admin(QStringLiteral("outage_admin"));
  admin.open(TestServerAdminSettings());
  const auto asAdmin = [&](const QString& sql) { admin.sql(sql); };
  asAdmin(QStringLiteral("DROP USER IF EXISTS '%1'@'127.0.0.1'").arg(account));
  // A limit from the start: the server counts an account's sessions only while it has one.
  asAdmin(
      QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY 'γραφείο' WITH MAX_USER_CONNECTIONS 10").arg(account));
  asAdmin(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'127.0.0.1'").arg(settings().database, account));
  ConnectionProfiles[0].UserName = account;
  ConnectionProfiles[0].Password = QStringLiteral("γραφείο");
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  RunFor(600);
  messages().clear();
  // Her other sessions stay; the reader's, when it has one, is ended and may not come back.
  const qint64 reader = ProgramConnection().readerSession();
  const int others =
      admin.value(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE user = '%1'").arg(account))
          .toInt() -
      (reader != 0 ? 1 : 0);
  asAdmin(QStringLiteral("ALTER USER '%1'@'127.0.0.1' WITH MAX_USER_CONNECTIONS %2").arg(account).arg(others));
  if (reader != 0) asAdmin(QStringLiteral("KILL CONNECTION %1").arg(reader));
  proxy->delayReplies(250);
  otherDeskChanges();

  std::optional<THeartbeat> beat(&ProgramConnection());
  QElapsedTimer since;
  since.start();
  activate();
  const QString reason = QStringLiteral("δεν δέχεται άλλες συνδέσεις του χρήστη «%1»").arg(account);
  QStringList lines;
  EXPECT_TRUE(RunUntil(
      [&] {
        if (lineShown() && !lines.contains(lineText())) lines << lineText();
        return lineShown() && lineText().contains(reason);
      },
      10000))
      << lines.join(" / ").toStdString();
  std::cout << "told after " << since.elapsed() << " ms: " << lineText().toStdString() << "\n";
  EXPECT_FALSE(lineText().contains("αργεί")) << lineText().toStdString();
  EXPECT_EQ(arrivals(), QStringList({"ΑΛΦΑ", "ΒΗΤΑ", "ΓΑΜΜΑ"}));

  asAdmin(QStringLiteral("ALTER USER '%1'@'127.0.0.1' WITH MAX_USER_CONNECTIONS %2").arg(account).arg(others + 1));
  since.restart();
  EXPECT_TRUE(RunUntil([&] { return !lineShown() && arrivals().contains("ΑΛΛΑΓΜΕΝΟ"); }, 20000))
      << lineText().toStdString();
  std::cout << "shown " << since.elapsed() << " ms after the server let the reader in; " << beat->waitsSaid() << "\n";
  EXPECT_EQ(names("grdTodayDepartures", 6).value(0), "ΑΝΑΧΩΡΕΙ");
  EXPECT_LT(beat->serverWaitMs(), QuietReadingWaitMs);
  EXPECT_LT(beat->longestMs(), LongestHoldMs);
  EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
  proxy->delayReplies(0);
  // It times the program's connection, which goes with the forms.
  beat.reset();
  FreeForms();
  asAdmin(QStringLiteral("DROP USER '%1'@'127.0.0.1'").arg(account));
}

// She closes «Αλλαγή στοιχείων» while another desk's work holds her lock row FOR UPDATE: her
// release waits for it, and the server answers all the while. Her main window, coming back again
// and again meanwhile, is read and never says that the server does not answer.
TEST_F(Outage, AReleaseWaitingForAnotherDesksRowIsNeverToldAsNotAnswering) {
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  clickArrival(0);
  DbConnection holder(QStringLiteral("other_desk"));
  holder.open(settings());
  modals.enqueue([&](QDialog& d) {
    d.show();
    holder.startTransaction();
    EXPECT_EQ(QueryRows(holder, "SELECT COUNT(*) FROM lock_status WHERE record_id = 1 FOR UPDATE"), QStringList("1"));
    otherDeskChanges();
    d.reject();
    return int(QDialog::Rejected);
  });
  QAction* change = AppLumarin->DayView->popArrivals->findChild<QAction*>("popArrivalsChangeData");
  ASSERT_TRUE(change);
  change->trigger();
  THeartbeat beat(&ProgramConnection());
  QStringList lines;
  int looks = 0;
  for (; looks < 12; ++looks) {
    activate();
    RunFor(500);
    if (lineShown() && !lines.contains(lineText())) lines << lineText();
  }
  std::cout << beat.waitsSaid() << "\n";
  EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
  EXPECT_LT(beat.longestMs(), LongestHoldMs);
  EXPECT_EQ(aside->rows("SELECT COUNT(*) FROM lock_status WHERE record_id = 1"), QStringList("1"))
      << "the release was not held by the row";
  for (const QString& l : lines) EXPECT_FALSE(l.contains("δεν απαντά")) << l.toStdString();
  EXPECT_TRUE(arrivals().contains("ΑΛΛΑΓΜΕΝΟ")) << arrivals().join(' ').toStdString();
  EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
  holder.rollback();
  EXPECT_TRUE(RunUntil([&] { return aside->rows("SELECT COUNT(*) FROM lock_status") == QStringList("0"); }));
}

// She closes «Αλλαγή στοιχείων» of one arrival as her link stops passing anything, and opens the
// next arrival's sheet: she is told within the link's timeout (30 seconds) and a second, however
// many waits the opening holds (her release, left with the keeper, first; the lock she asks for;
// its statements).
TEST_F(Outage, OpeningAnotherRecordOnAStalledLinkIsToldWithinTheLinksTimeout) {
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  clickArrival(0);
  modals.enqueue([&](QDialog& d) {
    d.show();
    proxy->freeze(120);
    RunFor(1000);
    d.reject();
    return int(QDialog::Rejected);
  });
  AppLumarin->DayView->popArrivals->findChild<QAction*>("popArrivalsChangeData")->trigger();
  RunFor(2000);
  messages().clear();
  QElapsedTimer opening;
  opening.start();
  clickArrival(1, true);
  const qint64 told = opening.elapsed();
  std::cout << "told after " << told << " ms: " << messages().join(" / ").toStdString() << "\n";
  ASSERT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
  EXPECT_LT(told, 31000);
  EXPECT_TRUE(messages()[0].contains("δεν απαντά")) << messages()[0].toStdString();
  proxy->thaw();
}

// Her link is cut and nobody takes a new one. She double-clicks an arrival for its sheet and is
// told there is no connection; answered, the box gives the main window back, again and again for
// longer than the keeper waits before it says the server does not answer. No box comes back by
// itself: only the keeper's notice, once. Then she closes the main window, and the program ends.
TEST_F(Outage, ABoxAnsweredOnADeadLinkBringsNoOtherAndTheProgramCloses) {
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  messages().clear();
  faultOn(Fault::CutAndRefused);
  clickArrival(0, true);
  ASSERT_EQ(messages(), QStringList(NoConnection));

  THeartbeat beat(&ProgramConnection());
  EXPECT_TRUE(RunUntil(
      [&] {
        activate();
        RunFor(200);
        return messages().size() > 1;
      },
      25000));
  for (int i = 0; i < 10; ++i) {
    activate();
    RunFor(200);
  }
  std::cout << beat.waitsSaid() << "\n";
  EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
  EXPECT_LT(beat.longestMs(), LongestHoldMs);
  ASSERT_EQ(messages().size(), 2) << messages().join("\n").toStdString();
  EXPECT_TRUE(messages()[1].contains("δεν απαντά και η σύνδεση δεν αποκαθίσταται")) << messages()[1].toStdString();
  EXPECT_EQ(arrivals(), QStringList({"ΑΛΦΑ", "ΒΗΤΑ", "ΓΑΜΜΑ"}));

  EXPECT_TRUE(AppLumarin->close());
  EXPECT_FALSE(AppLumarin->isVisible());
  EXPECT_EQ(endCodes, QList<int>({0}));
}

// On a real X screen (ctest: Outage.OnAnXScreen): a box stands over the main window, as when the
// link is lost, and she presses the main window's close button. The box stays for her to read,
// and the program with it; once she has closed it with its button, the program ends.
TEST_F(Outage, TheMainWindowsCloseButtonEndsTheProgramWhileABoxStands) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X screen: run as Outage.OnAnXScreen";
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(AppLumarin));
  TScreenDialogs screen;
  ScopedDialogs real(screen);

  bool pressed = false, boxEnded = false, read = false, stoodTheClose = false;
  QElapsedTimer sincePressed;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (!pressed) {
      pressed = true;
      sincePressed.start();
      PressCloseButton(AppLumarin);
    } else if (!read && sincePressed.elapsed() > 2000) {
      read = true;
      stoodTheClose = endCodes.isEmpty();
      QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
    }
  });
  watch.start(100);
  QTimer::singleShot(0, AppLumarin, [&] {
    Dialogs().message(NoConnection, TMsgKind::Warning);
    boxEnded = true;
  });
  EXPECT_TRUE(RunUntil([&] { return boxEnded; }, 30000));
  std::cout << "the box ended " << (pressed ? sincePressed.elapsed() : -1) << " ms after the close button\n";
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(read);
  EXPECT_TRUE(stoodTheClose) << "the close ended the program under the box";
  EXPECT_EQ(endCodes, QList<int>({0}));
  EXPECT_FALSE(AppLumarin->isVisible());
}
}  // namespace
