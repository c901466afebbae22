// The main window's first showing against a real server: colours of a new database, the
// password login, the user's stale locks, the reminders, User.ini; and its close.
#include "MainWindowFixture.h"
#include "support/EndedLocks.h"
#include "app/AppDayView.h"
#include "data/Caches.h"
#include "data/Locks.h"
#include "housekeeping/frmLateCheckoutsView.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetScreenFit.h"

#include <QAction>

#include "kit/dlgPassword.h"
#include "kit/WidgetPrinterButton.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetTextEdit.h"
#include "common/ParamsColors.h"
#include "common/ParamsHotel.h"
#include "support/AnotherWindow.h"
#include "support/TypeKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QScreen>
#include <QLineEdit>
#include <QPlainTextEdit>

class MainWindowStart : public MainWindowTest {
protected:
  // The main window started and active, and the date bar of its day view (null where it did not
  // start).
  QDateEdit* StartAtTheDayViewsBar() {
    storeColors();
    start();
    if (!AppLumarin->StartedUp()) return nullptr;
    QApplication::setActiveWindow(AppLumarin);
    return AppLumarin->DayView->findChild<QDateEdit*>("edGotoDate");
  }
};

TEST_F(MainWindowStart, NewDatabaseWritesTheDefaultColoursAndRequestsARestart) {
  start();
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(messages().contains("Η επαναφορά τελείωσε.\rΘα γίνει επανεκκίνηση του προγράμματος."));
  EXPECT_EQ(count("SELECT value_int FROM params WHERE key_name = 'Hotel1Color'"), 0x1100DD);
  EXPECT_EQ(count("SELECT value_int FROM params WHERE key_name = 'MainAppDepartures'"), 0xE6E6D2);
  EXPECT_EQ(count("SELECT value_int FROM params WHERE key_name = 'CleanOldActions'"), int(0x80000011));
  EXPECT_EQ(count("SELECT value_int FROM params WHERE key_name = 'GuestsMainRows'"), 1);
  // The closing instance never makes the backup on exit: it does not go through the close.
  EXPECT_EQ(exitBackups, 0);
}

TEST_F(MainWindowStart, AUserWhoPickedBlackKeepsTheColours) {
  storeColors();
  SetParam(*db, "Hotel1Color", 0, "");
  start();
  EXPECT_EQ(restarts, 0);
  EXPECT_TRUE(AppLumarin->StartedUp());
  EXPECT_EQ(Hotel1Color, 0u);
  EXPECT_EQ(Hotel2Color, 0x03DA33u);
}

TEST_F(MainWindowStart, AltF12ShowsTheLateCheckoutsAsTheMenuDoes) {
  storeColors();
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  QKeyEvent plain(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
  QApplication::sendEvent(AppLumarin, &plain);
  EXPECT_EQ(AppLumarin->findChild<TfrmLateCheckoutsView*>(), nullptr);
  QKeyEvent alt(QEvent::KeyPress, Qt::Key_F12, Qt::AltModifier | Qt::ControlModifier);
  QApplication::sendEvent(AppLumarin, &alt);
  auto* list = AppLumarin->findChild<TfrmLateCheckoutsView*>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(MainWindowStart, AMissingUserIniIsWrittenWithItsDefaults) {
  storeColors();
  ASSERT_FALSE(QFile::exists(UserSettingsFileName()));
  start();
  ASSERT_TRUE(QFile::exists(UserSettingsFileName()));
  QFile f(UserSettingsFileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  for (const char* section : {"[Backup]", "[Birthday]", "[Cleanings]", "[Clima]", "[Export]", "[Invoices]", "[Login]",
                              "[Passports]", "[Plan]", "[Printers]", "[ToDo]"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(section))) << section;
  EXPECT_EQ(CurrentUserName, "User");
  EXPECT_FALSE(LoginAuto);
}

struct LoginCase {
  const char* name;
  const char* userPassword;
  bool userEnabled;
  const char* ownerPassword;
  bool ownerEnabled;
  const char* typed;  // nullptr: the dialog is closed (Cancel)
  bool startedUp;
  bool owner;
  bool invalidMessage;
};

void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

class Login : public MainWindowTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(Login, TheTypedTextDecides) {
  const LoginCase& c = GetParam();
  storeColors();
  setPassword("UserPassword", c.userPassword, c.userEnabled);
  setPassword("SuperUserPassword", c.ownerPassword, c.ownerEnabled);
  if (c.typed)
    modals.enqueue([&](QDialog& d) {
      d.findChild<QLineEdit*>("edPassword")->setText(QString::fromUtf8(c.typed));
      return int(QDialog::Accepted);
    });
  start();
  EXPECT_EQ(shown.value(0), "dlgPassword");
  EXPECT_EQ(AppLumarin->StartedUp(), c.startedUp);
  EXPECT_EQ(IsOwner, c.owner);
  EXPECT_EQ(endCodes, c.startedUp ? QList<int>{} : QList<int>{0});
  EXPECT_EQ(messages().contains("Άκυρος κωδικός!"), c.invalidMessage);
  if (!c.startedUp) {
    EXPECT_FALSE(AppLumarin->mnToDo->isEnabled());
    EXPECT_EQ(shown.size(), 1);  // no reminder after the end was asked for
  }
}

INSTANTIATE_TEST_SUITE_P(
    MainWindowStart, Login,
    ::testing::Values(LoginCase{"UserPassword", "abcd", true, "boss1", true, "abcd", true, false, false},
                      LoginCase{"OwnerPassword", "abcd", true, "boss1", true, "boss1", true, true, false},
                      LoginCase{"WrongPassword", "abcd", true, "boss1", true, "Abcd", false, false, true},
                      LoginCase{"Cancel", "abcd", true, "boss1", true, nullptr, false, false, false},
                      // Only the owner's password asked: the user's, though not asked for, still logs in.
                      LoginCase{"UserNotAskedEmpty", "", false, "boss1", true, "", true, false, false},
                      LoginCase{"UserNotAskedButSet", "abcd", false, "boss1", true, "abcd", true, false, false},
                      // A password that is asked for but was never set lets nobody in with an empty text.
                      LoginCase{"UserAskedNeverSet", "", true, "boss1", false, "", false, false, true},
                      // The owner's rights need a non-empty owner password.
                      LoginCase{"OwnerAskedNeverSet", "abcd", true, "", true, "", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowStart, AutomaticLoginAsksNothing) {
  storeColors();
  setPassword("UserPassword", "abcd", true);
  setPassword("SuperUserPassword", "boss1", true);
  writeUserIni("[Login]\r\nAuto=1\r\nUserName=Ρεσεψιόν\r\n");
  start();
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_TRUE(AppLumarin->StartedUp());
  EXPECT_FALSE(IsOwner);
  EXPECT_EQ(CurrentUserName, "Ρεσεψιόν");
}

TEST_F(MainWindowStart, TheUsersStaleLocksGoAtTheFirstShowingOnly) {
  storeColors();
  exec(
      "INSERT INTO lock_status (user_name, table_name, record_id, room_number) VALUES "
      "('User', 'bookings', 7, ''), ('User', '', -1, ''), ('Άλλος', 'rooms', -1, '101')");
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  // The window is there at once; the rows go once they have looked ended for the grace, while
  // the window is in use.
  EXPECT_EQ(count("SELECT COUNT(*) FROM lock_status WHERE user_name = 'User'"), 2);
  EXPECT_TRUE(RunEventsUntil([&] { return count("SELECT COUNT(*) FROM lock_status WHERE user_name = 'User'") == 0; },
                             EndedLockGraceMs + 5000));
  EXPECT_EQ(count("SELECT COUNT(*) FROM lock_status WHERE user_name = 'Άλλος'"), 1);

  // A later showing (another window brings the main window back) keeps the new locks.
  exec("INSERT INTO lock_status (user_name, table_name, record_id, room_number) VALUES ('User', 'bookings', 8, '')");
  AppLumarin->hide();
  AppLumarin->show();
  RunEventsUntil([] { return false; }, EndedLockGraceMs + 1000);
  EXPECT_EQ(count("SELECT COUNT(*) FROM lock_status WHERE user_name = 'User'"), 1);
}

TEST_F(MainWindowStart, AnotherRunningDeskOfTheSameUserNameKeepsItsLocks) {
  // Two desks share the user name: the one that starts removes what an ended program of that
  // name left, never the general lock of the one still at work (while it upgrades or edits rates).
  storeColors();
  DbConnection other("other_desk_" + database_->name());
  other.open(settings());
  ASSERT_TRUE(TRecordLocks(other, "User").LockAll());
  exec("INSERT INTO lock_status (user_name, table_name, record_id, room_number) VALUES ('User', 'bookings', 7, '')");
  start();
  ASSERT_TRUE(AppLumarin->StartedUp()) << messages().join("\n").toStdString();
  EXPECT_TRUE(RunEventsUntil([&] { return count("SELECT COUNT(*) FROM lock_status WHERE record_id = 7") == 0; },
                             EndedLockGraceMs + 5000));
  EXPECT_EQ(QueryRows(*db, "SELECT user_name, table_name, record_id FROM lock_status"), QStringList("User||-1"));
}

TEST_F(MainWindowStart, ADatabaseErrorHalfWayLeavesOnlyTheConnectionWindow) {
  storeColors();
  writeUserIni("[Backup]\r\nBackupOnExit=1\r\n");
  exec("DROP TABLE countries");
  start();
  EXPECT_FALSE(AppLumarin->StartedUp());
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith("Η εκκίνηση του προγράμματος δεν ολοκληρώθηκε:"));
  EXPECT_FALSE(AppLumarin->mnToDo->isEnabled());
  EXPECT_TRUE(AppLumarin->mnFileConnection->isEnabled());
  AppLumarin->close();
  EXPECT_EQ(exitBackups, 0);
}

TEST_F(MainWindowStart, ClosingRunsTheBackupOnExitWhenAsked) {
  storeColors();
  writeUserIni("[Backup]\r\nBackupOnExit=1\r\n");
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  AppLumarin->close();
  EXPECT_EQ(exitBackups, 1);
}

// ---- reminders at every showing --------------------------------------------------------

class Reminders : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    storeColors();
    const QString today = Today().toString("yyyy-MM-dd");
    const QString later = Today().addDays(4).toString("yyyy-MM-dd");
    exec("INSERT INTO todo (date_todo, days_before, note) VALUES ('" + today + "', 0, 'Πληρωμή ΔΕΗ')");
    exec(
        "INSERT INTO rooms (room_number, room_type_id, hotel_id, name_1, birthday_1) VALUES ('12', 1, 1, "
        "'Παπαδόπουλος Γιώργος', '1980-" +
        Today().toString("MM-dd") + "')");
    exec(
        "INSERT INTO bookings (booking_status, room_number, arrival, departure, break_date, break_room_number) "
        "VALUES (0, '14', '" +
        today + "', '" + later + "', '" + Today().addDays(2).toString("yyyy-MM-dd") + "', '21')");
  }
  QString memoOf(QDialog& d, const char* memo) { return d.findChild<QPlainTextEdit*>(memo)->toPlainText(); }
};

TEST_F(Reminders, DueRemindersShowAtEveryShowing) {
  writeUserIni("[Birthday]\r\nRemind=1\r\n");
  QString birthdays, todos;
  modals.enqueue([&](QDialog& d) {
    birthdays = memoOf(d, "Memo1");
    return int(QDialog::Rejected);
  });
  modals.enqueue([&](QDialog& d) {
    todos = memoOf(d, "memToDo");
    return int(QDialog::Rejected);
  });
  start();
  EXPECT_EQ(shown, QStringList({"GuestBirthdays", "frmToDoToday"}));
  EXPECT_TRUE(birthdays.contains("ΣΗΜΕΡΙΝΑ ΓΕΝΕΘΛΙΑ"));
  EXPECT_TRUE(birthdays.contains("Παπαδόπουλος Γιώργος"));
  EXPECT_TRUE(todos.contains("Πληρωμή ΔΕΗ"));
  EXPECT_EQ(messages(),
            QStringList({"Το δωμάτιο  14  θα μετακομίση στο δωμάτιο  21  στις " + DateToStr(Today().addDays(2))}));

  AppLumarin->hide();
  AppLumarin->show();
  EXPECT_EQ(shown.size(), 4);
  EXPECT_EQ(messages().size(), 2);
}

TEST_F(Reminders, DismissedTodayTheyStayAwayAlsoAfterARestart) {
  writeUserIni("[Birthday]\r\nRemind=1\r\n");
  // The user ticks "do not show again today" in both windows.
  auto tick = [](QDialog& d) {
    d.findChild<QCheckBox*>("cbNoShowAgainToday")->setChecked(true);
    return int(QDialog::Rejected);
  };
  modals.enqueue(tick);
  modals.enqueue(tick);
  start();
  ASSERT_EQ(shown.size(), 2);
  AppLumarin->hide();
  AppLumarin->show();
  EXPECT_EQ(shown.size(), 2);

  // The next start reads the days from User.ini.
  FreeForms();
  ForgetReadParams();
  ForgetReadUserSettings();
  BirthdayNoViewDate = ToDoNoViewDate = DayZero();
  start();
  EXPECT_EQ(shown.size(), 2);
  EXPECT_EQ(BirthdayNoViewDate, Today());
  EXPECT_EQ(ToDoNoViewDate, Today());
}

TEST_F(Reminders, BirthdaysOnlyWhenTheWorkstationAsks) {
  writeUserIni("[Birthday]\r\nRemind=0\r\n");
  start();
  EXPECT_EQ(shown, QStringList({"frmToDoToday"}));
}

TEST_F(MainWindowStart, MenuEntriesOpenTheirWindowsModally) {
  storeColors();
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  AppLumarin->mnToDo->trigger();
  AppLumarin->mnBreakingBookingsView->trigger();
  ProfileName = "Άλλο";  // the connection window changed the profile in use
  AppLumarin->mnFileConnection->trigger();
  EXPECT_EQ(shown, QStringList({"frmToDoViewAll", "frmBookingBreakView", "frmDatabaseParams"}));
  EXPECT_EQ(AppLumarin->windowTitle(), "Lumarin : Άλλο");
}

TEST_F(MainWindowStart, ANarrowerWindowSnapsBackTo1300) {
  storeColors();
  start();
  EXPECT_EQ(AppLumarin->width(), 1600);
  AppLumarin->resize(900, 600);
  EXPECT_EQ(AppLumarin->width(), 1300);
}

TEST_F(MainWindowStart, MenuReportsEmailProgramAndAbout) {
  storeColors();
  exec(
      "INSERT INTO bookings (hotel_id, booking_status, arrival, departure, tax_payment_type) VALUES "
      "(1, 0, '2026-03-01', '2026-03-04', 0), (1, 4, '2026-03-01', '2026-03-04', 0), "
      "(2, 3, '2026-05-01', '2026-05-05', 1), (1, 2, '2025-12-30', '2026-01-02', 0)");
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  auto& d = ScriptedDialogs::instance();

  AppLumarin->DayView->SetShownDate(QDate(2026, 6, 1));
  d.messages.clear();
  AppLumarin->mnStatisticsBookingsPerHotel->trigger();
  ASSERT_EQ(d.messages.size(), 1);
  EXPECT_EQ(
      d.messages[0],
      QStringLiteral("Έτος αναφοράς : 2026\r\n\n%1 : 1\r\n%2 : 1\r\n\nΣύνολο : 2").arg(Hotel1Data[1], Hotel2Data[1]));

  // No e-mail program set: nothing is started, and the user is told where to set one.
  EmailClient.clear();
  d.messages.clear();
  AppLumarin->mnOpenEmailClient->trigger();
  EXPECT_TRUE(d.started.isEmpty());
  ASSERT_EQ(d.messages.size(), 1);
  EXPECT_TRUE(d.messages[0].contains("Ρυθμίσεις χρήστη")) << d.messages[0].toStdString();
  EmailClient = "thunderbird";
  AppLumarin->mnOpenEmailClient->trigger();
  EXPECT_EQ(d.started, QStringList({"thunderbird"}));

  AppLumarin->mnAbout->trigger();
  EXPECT_EQ(shown.last(), "dlgAbout");
}

TEST_F(MainWindowStart, MasterDataEntriesHoldTheGeneralLockWhileTheEditorIsOpen) {
  storeColors();
  CurrentUserName = "reception";
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  auto trigger = [](const char* name) {
    QAction* a = AppLumarin->findChild<QAction*>(name);
    ASSERT_TRUE(a) << name;
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
  };
  auto lockRows = [this] {
    EXPECT_TRUE(KeeperSettled(ProgramConnection()));
    DbQuery q(*db, "SELECT COUNT(*) AS n FROM lock_status WHERE table_name = '' AND record_id = -1");
    q.open();
    return int(q.asInt("n"));
  };
  int heldWhileOpen = -1;
  modals.enqueue([&](QDialog&) {
    heldWhileOpen = lockRows();
    return int(QDialog::Rejected);
  });
  trigger("mnSaizons");
  EXPECT_EQ(shown.last(), "frmSaizons");
  EXPECT_EQ(heldWhileOpen, 1);
  EXPECT_EQ(lockRows(), 0);  // released when the editor closed

  // Another workstation holds a booking: the general lock is refused and nothing opens.
  exec("INSERT INTO lock_status (user_name, table_name, record_id, room_number) VALUES ('Μαρία', 'bookings', 7, '')");
  const int before = int(shown.size());
  trigger("mnRoomRatesChange");
  EXPECT_EQ(int(shown.size()), before);
  exec("DELETE FROM lock_status");

  // Owner entries ask for the owner's password when it is enabled; Cancel opens nothing.
  setPassword("SuperUserPassword", "ιδιοκτ", true);
  ReadParameters(*db);
  trigger("mnRoomRatesSetNew");
  EXPECT_EQ(shown.last(), "dlgPassword");
  trigger("mnColorsLumarin");  // no owner check for the colours
  EXPECT_EQ(shown.last(), "dlgLumarinColors");
  trigger("mnRoomRatesShow");
  EXPECT_EQ(shown.last(), "frmRatesShow");
  trigger("mnRoomRatesDiscount");
  EXPECT_EQ(shown.last(), "frmRatesDiscount");
}

TEST_F(MainWindowStart, OpensCentredAtTheTopWithTheFocusOnToday) {
  storeColors();
  start();
  const QRect desk = AppLumarin->screen()->availableGeometry();
  // Its title bar at the desk's top edge: the offscreen platform frames nothing, so the frame is
  // the one the program counts before a window manager frames the window.
  const QRect frame = AppLumarin->geometry().marginsAdded(UsualWindowFrame);
  EXPECT_EQ(frame.top(), desk.top());
  EXPECT_NEAR(frame.left(), desk.x() + std::max(0, (desk.width() - frame.width()) / 2), 1);
  QWidget* today = AppLumarin->findChild<QWidget*>("btToday");
  ASSERT_TRUE(today);
  EXPECT_TRUE(today->hasFocus() || QApplication::focusWidget() == today || AppLumarin->focusWidget() == today);
}

TEST_F(MainWindowStart, RoomTypesAreReloadedOnlyWhenTheEditorWasShown) {
  storeColors();
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  const int before = RoomTypeCount;
  exec(
      "INSERT INTO room_types (room_type_id, `rank`, room_type_name, short_name, pax) VALUES (90, 1, 'Σουίτα', 'ΣΟΥ', "
      "2)");
  setPassword("SuperUserPassword", "ιδιοκτ", true);
  ReadParameters(*db);
  AppLumarin->findChild<QAction*>("mnRoomsTypesNew")->trigger();  // the owner check is cancelled
  EXPECT_EQ(shown.last(), "dlgPassword");
  EXPECT_EQ(RoomTypeCount, before);
  setPassword("SuperUserPassword", "ιδιοκτ", false);
  ReadParameters(*db);
  AppLumarin->findChild<QAction*>("mnRoomsTypesModify")->trigger();
  EXPECT_EQ(shown.last(), "frmRoomTypeModify");
  EXPECT_EQ(RoomTypeCount, before + 1);
}

TEST_F(MainWindowStart, DayGridTitlesFitAndTheLastColumnIsNotPushedOut) {
  storeColors();
  start();
  for (const char* name : {"grdTodayArrivals", "grdTodayDepartures"}) {
    auto* grid = AppLumarin->findChild<QTableView*>(name);
    ASSERT_TRUE(grid) << name;
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
      const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
      EXPECT_GE(grid->columnWidth(c), QFontMetrics(bold).horizontalAdvance(title))
          << name << " " << title.toStdString();
    }
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << name;
  }
}

TEST_F(MainWindowStart, DayViewPopupsHoldEveryEntryInOrderAllEnabled) {
  storeColors();
  start();
  auto entries = [](const char* menu) {
    QStringList names;
    for (QAction* a : AppLumarin->DayView->findChild<QMenu*>(menu)->actions())
      names << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + (a->isEnabled() ? "" : " (off)"));
    return names;
  };
  EXPECT_EQ(entries("popArrivals"),
            QStringList({"popArrivalsRoomArrival", "-", "popArrivalsChangeData", "popArrivalsChangeNote"}));
  EXPECT_EQ(entries("popDepartures"), QStringList({"popDepBooking", "popDepPassport", "popDepPassports", "-",
                                                   "popDepNoteChange", "popDepNoteDelete", "popDepNoteDeleteAll"}));
}

// The day view's date bar as a front desk uses it from the main window: a click on a section of
// the date shown and a date typed, Enter, and so on. Enter leaves the focus in the bar; each click
// on the date shown selects the section under it again, so that every date typed reads like the
// first, from the section clicked.
TEST_F(MainWindowStart, EveryDateClickedAndTypedIntoTheDayViewsBarReadsLikeTheFirst) {
  TClockPin pinned(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  QDateEdit* bar = StartAtTheDayViewsBar();
  ASSERT_NE(bar, nullptr);
  TAppDayView* day = AppLumarin->DayView;
  auto* line = bar->findChild<QLineEdit*>();
  ASSERT_EQ(bar->text(), QStringLiteral("16/12/26"));
  enum { Day = 1, Month = 4, Year = 7 };  // a place in each section of "dd/MM/yy"
  struct Step {
    int at;
    const char* keys;
    QDate shown;
    bool told;
  };
  const Step steps[] = {
      {Day, "18/01/27{Enter}", QDate(2027, 1, 18), false},   {Day, "17/01/27{Enter}", QDate(2027, 1, 17), false},
      {Month, "16/01/27{Enter}", QDate(2027, 1, 16), false}, {Year, "17/01/27{Enter}", QDate(2027, 1, 17), false},
      {Month, "03{Enter}", QDate(2027, 3, 17), false},       {Year, "2028{Enter}", QDate(2028, 3, 17), false},
      {Year, "20277{Enter}", QDate(2028, 3, 17), true},      {Month, "122026{Enter}", QDate(2026, 12, 17), false},
      {Day, "16{Enter}", QDate(2026, 12, 16), false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.at) + ": " + s.keys);
    messages().clear();
    ClickAtPosition(line, s.at);
    TypeKeys(bar, QString::fromUtf8(s.keys));
    EXPECT_TRUE(bar->hasFocus());
    EXPECT_EQ(day->ShownDate(), s.shown);
    EXPECT_EQ(bar->text(), DateToStr(s.shown));
    EXPECT_TRUE(day->findChild<QLabel*>("lbDate")->text().contains(DateToStr(s.shown)));
    EXPECT_EQ(messages().size(), s.told ? 1 : 0) << messages().join(u'|').toStdString();
  }
}

// The day view's date bar entered by Tab (its day selected), the menu bar taken by her keys and
// left by Esc before her first key or after her keys, then her Enter or Tab: the date typed over
// the day is the day shown, as without the menu bar, and nothing is told.
TEST_F(MainWindowStart, TheDayViewsDateTypedAroundTheMenuBarTakenByHerKeysIsTheDateTyped) {
  TClockPin pinned(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  QDateEdit* bar = StartAtTheDayViewsBar();
  ASSERT_NE(bar, nullptr);
  TAppDayView* day = AppLumarin->DayView;
  struct Case {
    const char* keys;
    const char* finish;
    QDate shown;
  };
  const Case cases[] = {{"25/12/27", "{Enter}", QDate(2027, 12, 25)}, {"03/01/27", "{Tab}", QDate(2027, 1, 3)}};
  enum class TMenuBar { None, BeforeKeys, AfterKeys };
  const char* const names[] = {"", ", Alt and Esc before her keys", ", Alt and Esc after her keys"};
  for (const Case& c : cases) {
    for (const TMenuBar glance : {TMenuBar::None, TMenuBar::BeforeKeys, TMenuBar::AfterKeys}) {
      SCOPED_TRACE(std::string(c.keys) + c.finish + names[int(glance)]);
      messages().clear();
      day->SetShownDate(QDate(2026, 12, 16));
      ASSERT_EQ(bar->text(), QStringLiteral("16/12/26"));
      bar->clearFocus();  // entered afresh, as Tab enters it from the field before
      EnterByTab(bar);
      if (glance == TMenuBar::BeforeKeys) GlanceAtMenuBar(bar, TBarLeft::Esc);
      TypeKeys(bar, QString::fromUtf8(c.keys));
      if (glance == TMenuBar::AfterKeys) GlanceAtMenuBar(bar, TBarLeft::Esc);
      TypeKeys(bar, QString::fromUtf8(c.finish));
      EXPECT_EQ(day->ShownDate(), c.shown);
      EXPECT_EQ(bar->text(), DateToStr(c.shown));
      EXPECT_EQ(messages().join(u'|').toStdString(), "");
    }
  }
}
