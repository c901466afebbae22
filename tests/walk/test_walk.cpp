// A front desk's walk through the five main windows on the demo hotel: the day view under the
// main menu, the bookings list, the plan, the guests in house and the former guests. Every
// enabled entry of their menus and pop-up menus is triggered, and their double clicks made, with
// every question answered No, every input and file chooser cancelled and every modal window
// shown and then closed; a date is typed at the keyboard into the day view, "Νέα κράτηση" and a
// report. Nothing may end in an error box, and no window may run a modal loop of its own past
// the replaceable interfaces. Disabled entries are listed; one that the README's "What it does
// not do" does not name fails the walk, and so does a name there whose entry works.
#include "DemoData.h"
#include "WalkScreenshots.h"
#include "WalkSupport.h"
#include "app/MainWindowFixture.h"
#include "platform/core/Clock.h"

#include "accounting/DocumentText.h"
#include "accounting/OpenDocumentText.h"
#include "accounting/frmVoucherReceiptInvoice.h"
#include "app/AppDayView.h"
#include "app/DayView.h"
#include "bookings/frmBookingNew.h"
#include "guests/frmGuestsOffersNewModify.h"
#include "guests/frmGuestsView.h"
#include "guests/frmOfferModify.h"
#include "guests/frmOfferNew.h"
#include "guests/frmOffersFilter.h"
#include "guests/frmOldGuestsView.h"
#include "housekeeping/frmBoardView.h"
#include "housekeeping/frmBookingACSafe.h"
#include "housekeeping/frmBookingLateCheckoutManual.h"
#include "housekeeping/frmBookingsFoodNew.h"
#include "housekeeping/frmLaundryDeliveryReceipt.h"
#include "masterdata/frmToDoNew.h"
#include "common/ParamsHotel.h"
#include "plan/WidgetPlanView.h"
#include "plan/frmBookingsPlan.h"
#include "plan/frmBookingsView.h"
#include "reports/frmStatFlowBookings.h"
#include "support/TypeKeys.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <iostream>

namespace {

// The entries the README says the program leaves out: the only ones that may stand disabled.
const QSet<QString> WaitingEntries = NamesLeftOutByRepositoryReadme();

// Modal windows are shown (their showing runs) and closed at once with Cancel.
int ShowAndClose(QDialog& d, QStringList& shown) {
  shown << d.objectName();
  d.show();
  QCoreApplication::processEvents();
  LookAtWindow(&d);
  if (d.isVisible()) d.reject();
  return int(QDialog::Rejected);
}

class Walk : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    TDemoSize size;
    size.rooms = 40;
    size.bookings = 1500;
    CreateDemoData(*db, size);
    SetModalHandler([this](QDialog& d) { return ShowAndClose(d, shown); });
    // A modal loop or pop-up that does not go through the replaceable interfaces would wait for
    // a person: it is noted and closed.
    QObject::connect(&watchdog_, &QTimer::timeout, [this] {
      if (QWidget* m = QApplication::activeModalWidget()) {
        stray << where_ + ": " + m->metaObject()->className() + " " + m->objectName();
        m->close();
      }
      if (QWidget* p = QApplication::activePopupWidget()) {
        stray << where_ + ": " + p->metaObject()->className() + " " + p->objectName();
        p->close();
      }
    });
    watchdog_.start(50);
  }
  void TearDown() override {
    watchdog_.stop();
    MainWindowTest::TearDown();
  }

  // Every entry under a menu, submenus walked into.
  static void Leaves(const QList<QAction*>& actions, QList<QAction*>& out) {
    for (QAction* a : actions) {
      if (a->isSeparator() || a->text() == QStringLiteral("||")) continue;  // "||" only parts the bar
      if (a->menu()) Leaves(a->menu()->actions(), out);
      else if (!out.contains(a)) out << a;
    }
  }
  static QList<QAction*> BarOf(QWidget* window) {
    auto* bar = window->findChild<QMenuBar*>();
    return bar ? bar->actions() : QList<QAction*>();
  }
  static QString NameOf(const QAction* a) { return a->objectName().isEmpty() ? a->text() : a->objectName(); }

  // Triggers the enabled entries of the menus with the first row current (prepare(row) makes a
  // row of the window's grids current); an entry disabled for that row is tried on the next rows,
  // as far as rows, until one enables it.
  void WalkMenus(const QString& window, const QList<QMenu*>& menus, const QList<QAction*>& bar,
                 const std::function<void(int)>& prepare = {}, int rows = 1) {
    QList<QAction*> all;
    Leaves(bar, all);
    for (QMenu* m : menus) {
      QList<QAction*> entries;
      Leaves(m->actions(), entries);
      for (QAction* a : entries)
        if (!all.contains(a)) all << a;
    }
    QList<QAction*> barEntries;
    Leaves(bar, barEntries);
    auto onRow = [&](int row) {
      if (prepare) prepare(row);
      for (QMenu* m : menus) emit m->aboutToShow();  // a pop-up enables its entries as it opens
    };
    for (QAction* a : all) {
      int row = 0;
      onRow(row);
      while (!a->isEnabled() && ++row < rows) onRow(row);
      if (!a->isEnabled()) {
        disabled[window] << NameOf(a);
        continue;
      }
      Run(window + " / " + NameOf(a), [&] {
        onRow(row);
        a->trigger();
      });
      CountEntry(window, NameOf(a), barEntries.contains(a));
    }
  }
  static int Rows(QTableView* grid) { return grid && grid->model() ? std::min(grid->model()->rowCount(), 40) : 0; }

  // Runs one step of the walk and closes what it left open (but the window it is to open).
  void Run(const QString& where, const std::function<void()>& step, const std::function<bool(QWidget*)>& keep = {}) {
    where_ = where;
    if (qEnvironmentVariableIsSet("LUMARIN_WALK_TRACE")) std::cerr << where.toStdString() << std::endl;
    auto& d = dialogs();
    const qsizetype errorsBefore = d.errors.size();
    QSet<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) before.insert(w);
    step();
    QCoreApplication::processEvents();
    LookAtNewWindows(before);
    QList<QPointer<QWidget>> after;
    for (QWidget* w : QApplication::topLevelWidgets()) after << w;
    for (const QPointer<QWidget>& w : after)
      if (w && w->isVisible() && !before.contains(w.data()) && !qobject_cast<QMenu*>(w.data()) &&
          !(keep && keep(w.data())))
        w->close();
    QCoreApplication::processEvents();
    for (qsizetype i = errorsBefore; i < d.errors.size(); ++i) errors << where + ": " + d.errors[i];
    ++steps;
  }

  // The window a main menu entry opens (kept by the main window between showings).
  template <class W>
  W* OpenFromMainMenu(const char* entry) {
    Run(
        QString::fromLatin1(entry), [&] { AppLumarin->menuBar()->findChild<QAction*>(entry)->trigger(); },
        [](QWidget* w) { return dynamic_cast<W*>(w) != nullptr; });
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* window = dynamic_cast<W*>(w); window && window->isVisible()) return window;
    return nullptr;
  }

  static void SelectRow(QTableView* grid, int row) {
    if (grid && grid->model() && row < grid->model()->rowCount()) grid->selectRow(row);
  }
  void DoubleClickFirstRow(const QString& where, QTableView* grid) {
    if (!grid || !grid->model() || grid->model()->rowCount() == 0) return;
    Run(where, [&] {
      grid->selectRow(0);
      emit grid->doubleClicked(grid->model()->index(0, 0));
    });
    ++counts[where.section(QStringLiteral(" / "), 0, 0)].doubleClicks;
  }

  // What the walk did in each window, for its closing summary: entries of the menu bar,
  // entries of pop-up menus, double clicks. The names triggered are kept to hold the README to
  // what works.
  struct TWalkCount {
    int entries = 0;
    int popups = 0;
    int doubleClicks = 0;
  };
  void CountEntry(const QString& window, const QString& name, bool onBar) {
    TWalkCount& c = counts[window];
    ++(onBar ? c.entries : c.popups);
    triggered.insert(name);
  }
  void PrintSummary() const {
    TWalkCount total;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
      std::cout << "Walk " << it.key().toStdString() << ": " << it->entries << " entries, " << it->popups
                << " pop-up entries, " << it->doubleClicks << " double clicks\n";
      total.entries += it->entries;
      total.popups += it->popups;
      total.doubleClicks += it->doubleClicks;
    }
    std::cout << "Walk total: " << total.entries + total.popups << " menu entries walked (" << total.entries
              << " of menu bars, " << total.popups << " of pop-up menus), " << total.doubleClicks << " double clicks\n";
  }

  WalkDialogs& dialogs() { return dialogs_; }

  WalkDialogs dialogs_;
  ScopedDialogs scoped_{dialogs_};
  QTimer watchdog_;
  QString where_;
  QMap<QString, QStringList> disabled;
  QStringList errors;
  QStringList stray;
  int steps = 0;
  QMap<QString, TWalkCount> counts;
  QSet<QString> triggered;
};

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, const QPoint& p) {
  QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, button == Qt::NoButton ? Qt::NoButton : button,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST_F(Walk, EveryEntryOfTheFiveMainWindowsOpensAndClosesWithoutAnError) {
  QElapsedTimer clock;
  clock.start();
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  LookAtWindow(AppLumarin);
  // Its title bar at the top edge of the desktop.
  EXPECT_EQ(SeenFrame(AppLumarin).top(), AppLumarin->screen()->availableGeometry().top())
      << "the main window's frame: " << SeenFrame(AppLumarin).y() << " / " << AppLumarin->y();
  ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.join('\n').toStdString();

  // The main menu over the day view, then the day view's two lists: pop-ups and double clicks.
  WalkMenus("Κεντρικό παράθυρο", {}, AppLumarin->menuBar()->actions());
  TAppDayView* day = AppLumarin->DayView;
  // A day with an arrival still to check in, so that the arrivals' "Άφιξη" has a row to act on.
  DbQuery allocated(*db, "SELECT MIN(arrival) AS d FROM bookings WHERE booking_status = 0 AND arrival >= CURDATE()");
  allocated.open();
  day->SetShownDate(allocated.value(0, 0).toDate().isValid() ? allocated.value(0, 0).toDate() : Today());
  const auto dayGrids = day->findChildren<QTableView*>();
  int dayRows = 0;
  for (QTableView* g : dayGrids) dayRows = std::max(dayRows, Rows(g));
  WalkMenus(
      "Ημέρα", {day->popArrivals, day->popDepartures}, {},
      [&](int row) {
        for (QTableView* g : dayGrids) SelectRow(g, row);
      },
      dayRows);
  for (QTableView* g : dayGrids) DoubleClickFirstRow("Ημέρα / " + g->objectName() + " διπλό κλικ", g);

  // A date typed at the keyboard into the day view, "Νέα κράτηση" and a report, each field
  // entered with Tab and the whole text typed over: a 31st, read whole whatever month the field
  // held, and shown as typed.
  QDate typed = Today().addDays(40);
  while (typed.day() != 31) typed = typed.addDays(1);
  const QString keys = QStringLiteral("{Ctrl+A}") + DateToStr(typed) + QStringLiteral("{Enter}");
  QStringList typedDates;
  Run("Ημέρα / ημερομηνία πληκτρολογημένη", [&] {
    auto* edit = day->findChild<QDateEdit*>("edGotoDate");
    EnterByTab(edit);
    TypeKeys(edit, keys);
    typedDates << "Ημέρα " + DateToStr(day->ShownDate());
    EXPECT_EQ(day->findChild<QLabel*>("lbDate")->text(), DayCaption(typed));
  });
  SetModalHandler([&](QDialog& d) {
    if (auto* w = dynamic_cast<TfrmBookingNew*>(&d)) {
      d.show();
      EnterByTab(w->dtpArrival);
      TypeKeys(w->dtpArrival, keys);
      typedDates << "Νέα κράτηση " + DateToStr(w->dtpArrival->date()) + " " +
                        QString::number(w->dtpArrival->date().daysTo(w->dtpDeparture->date()));
      EXPECT_EQ(w->dtpArrival->text(), typed.toString(QStringLiteral("dd/MM/yy")));
    }
    return ShowAndClose(d, shown);
  });
  Run("Νέα κράτηση / άφιξη πληκτρολογημένη",
      [&] { AppLumarin->menuBar()->findChild<QAction*>("mnQuickBook")->trigger(); });
  SetModalHandler([this](QDialog& d) { return ShowAndClose(d, shown); });
  if (auto* flow = OpenFromMainMenu<TfrmStatFlowBookings>("mnStatisticsRevenuesPerWeek")) {
    Run("Ροή κρατήσεων / από ημερομηνία πληκτρολογημένη", [&] {
      EnterByTab(flow->dtpFromDate);
      TypeKeys(flow->dtpFromDate, keys);
      typedDates << "Ροή κρατήσεων " + DateToStr(flow->dtpFromDate->date());
    });
    flow->close();
  }
  const QString t = DateToStr(typed);
  EXPECT_EQ(typedDates.join(u',').toStdString(),
            ("Ημέρα " + t + ",Νέα κράτηση " + t + " 7,Ροή κρατήσεων " + t).toStdString());

  // The bookings list.
  auto* list = OpenFromMainMenu<TfrmBookingsView>("mnBooking");
  ASSERT_NE(list, nullptr);
  auto* listGrid = list->findChild<QTableView*>("dbgrdBookings");
  WalkMenus(
      "Κρατήσεις", list->findChildren<QMenu*>(), BarOf(list), [&](int row) { SelectRow(listGrid, row); },
      Rows(listGrid));
  DoubleClickFirstRow("Κρατήσεις / διπλό κλικ", listGrid);
  list->close();

  // The plan: its menus on a selected bar, the palette of the middle button, double clicks on a
  // bar and on a free day.
  auto* plan = OpenFromMainMenu<TfrmBookingsPlan>("mnBookingsPlan");
  ASSERT_NE(plan, nullptr);
  ASSERT_FALSE(plan->Canvas().BarRects().empty());
  const auto barPoint = [plan] {
    for (const TPlanBarRect& r : plan->Canvas().BarRects())
      if (r.booking_id > 0 && r.rect.width() > 4) return r.rect.center();
    return plan->Canvas().BarRects().front().rect.center();
  };
  const auto selectBar = [&](int) { Mouse(plan->View(), QEvent::MouseButtonPress, Qt::LeftButton, barPoint()); };
  WalkMenus("Πλάνο", plan->findChildren<QMenu*>(), BarOf(plan), selectBar);
  Run("Πλάνο / μεσαίο κουμπί", [&] { Mouse(plan->View(), QEvent::MouseButtonPress, Qt::MiddleButton, barPoint()); });
  Run("Πλάνο / διπλό κλικ σε μπάρα",
      [&] { Mouse(plan->View(), QEvent::MouseButtonDblClick, Qt::LeftButton, barPoint()); });
  Run("Πλάνο / διπλό κλικ σε ελεύθερη μέρα", [&] {
    const TPlanCanvas& c = plan->Canvas();
    const QPoint free(c.DayX(c.DaysShown() - 1) + c.ColumnWidth() / 2, c.Rows().back().top + 2);
    Mouse(plan->View(), QEvent::MouseButtonDblClick, Qt::LeftButton, free);
  });
  counts["Πλάνο"].doubleClicks += 2;
  plan->close();

  // The guests in house: the rooms' and the charges' pop-ups, the double click on a room.
  auto* guests = OpenFromMainMenu<TfrmGuestsView>("mnGuests");
  ASSERT_NE(guests, nullptr);
  WalkMenus(
      "Διαμένοντες", guests->findChildren<QMenu*>(), BarOf(guests),
      [&](int row) {
        SelectRow(guests->grdGuests, row);
        SelectRow(guests->dbgCharges, 0);
      },
      Rows(guests->grdGuests));
  DoubleClickFirstRow("Διαμένοντες / διπλό κλικ", guests->grdGuests);
  guests->close();

  // The former guests.
  auto* old = OpenFromMainMenu<TfrmOldGuestsView>("mnOldGuests");
  ASSERT_NE(old, nullptr);
  auto* oldGrid = old->findChild<QTableView*>("dbgrdOldGuests");
  WalkMenus(
      "Πελάτες", old->findChildren<QMenu*>(), BarOf(old) + oldGrid->actions(),
      [&](int row) { SelectRow(oldGrid, row); }, Rows(oldGrid));
  DoubleClickFirstRow("Πελάτες / διπλό κλικ", oldGrid);
  old->close();

  // A window the walk's cancelled inputs never reach: an issued document shown again (the
  // reprint's view), the tallest of the text windows.
  const QList<TVoucherDocument> issued = ReadVoucherDocuments(*db, dkReceipt, 1, 1, 999999, Today().year());
  ASSERT_FALSE(issued.isEmpty());
  Run("Επανεκτύπωση / προβολή", [&] { ShowVoucherText(AppLumarin, issued.first()); });

  // What the walk found, for the report of the day.
  PrintSummary();
  std::cout << "Walk: " << steps << " steps, " << shown.size() << " modal windows, " << clock.elapsed() << " ms\n";
  QStringList unexpected;
  for (auto it = disabled.cbegin(); it != disabled.cend(); ++it) {
    std::cout << "Disabled in " << it.key().toStdString() << ": " << it.value().join(", ").toStdString() << "\n";
    for (const QString& name : it.value())
      if (!WaitingEntries.contains(name)) unexpected << it.key() + " / " + name;
  }
  QStringList promisedAway;  // named by the README as left out, yet the entry works
  for (const QString& name : WaitingEntries)
    if (triggered.contains(name)) promisedAway << name;
  EXPECT_TRUE(promisedAway.isEmpty()) << "the README's \"What it does not do\" names entries that work:\n"
                                      << promisedAway.join('\n').toStdString();
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_TRUE(OversizedWindows().isEmpty()) << "larger than the screen:\n"
                                            << OversizedWindows().join('\n').toStdString();
  EXPECT_TRUE(WindowsOffScreen().isEmpty()) << "frame (title bar) not wholly on the screen:\n"
                                            << WindowsOffScreen().join('\n').toStdString();
  EXPECT_TRUE(ControlsOffScreen().isEmpty()) << "buttons and entries out of reach or cut:\n"
                                             << ControlsOffScreen().join('\n').toStdString();
  std::cout << "Number boxes looked at in " << WindowsWithNumberBoxes().size() << " windows\n";
  std::cout << "Enter pressed in " << EnterTally().boxes << " boxes of " << EnterTally().windows
            << " windows: the main button " << EnterTally().pressedMain << " times\n";
  EXPECT_TRUE(EnterFaults().isEmpty()) << "Enter in a box pressed a button that is not the window's main one, or "
                                          "showed another window:\n"
                                       << EnterFaults().join('\n').toStdString();
  EXPECT_TRUE(NumberBoxesWithoutCaption().isEmpty()) << "number boxes whose message would name no field:\n"
                                                     << NumberBoxesWithoutCaption().join('\n').toStdString();
  EXPECT_TRUE(stray.isEmpty()) << "modal loops past the replaceable interfaces:\n" << stray.join('\n').toStdString();
  EXPECT_TRUE(unexpected.isEmpty()) << "disabled, and not named in the README's \"What it does not do\":\n"
                                    << unexpected.join('\n').toStdString();
}

// The windows with number boxes that the walk does not open, each opened by a button of another
// window: every box of theirs has a caption for the message that refuses a text typed in it, as
// the walk finds for the windows it opens.
TEST(NumberBoxCaptions, WindowsOpenedFromOtherWindowsNameEveryNumberBox) {
  DbConnection db(QStringLiteral("captions"));  // never opened: the windows are only built
  std::vector<std::unique_ptr<QWidget>> windows;
  // The laundry slip names its boxes by the linen's names as it shows: it is shown with names.
  const auto names = LinenNames;
  for (int k = 1; k <= LinenCount; ++k) LinenNames[k] = QStringLiteral("Λινό %1").arg(k);
  auto* laundry = new TfrmLaundryDeliveryReceipt;
  laundry->show();
  LinenNames = names;
  windows.emplace_back(laundry);
  windows.emplace_back(new TfrmBoardView(db));
  windows.emplace_back(new TfrmBookingLateCheckoutManual(db));
  windows.emplace_back(new TfrmBookingACSafe);
  windows.emplace_back(new TfrmBookingsFoodNew(db));
  windows.emplace_back(new TfrmVoucherReceiptInvoice);
  windows.emplace_back(new TfrmToDoNew(db));
  windows.emplace_back(new TfrmOffersFilter);
  windows.emplace_back(new TfrmOfferNew(db));
  windows.emplace_back(new TfrmOfferModify(db));
  windows.emplace_back(new TfrmGuestsOffersNewModify(db));
  QStringList without;
  for (const auto& w : windows) {
    const QString name = WindowClassName(*w);
    const QList<TNumberEdit*> boxes = w->findChildren<TNumberEdit*>();
    EXPECT_FALSE(boxes.isEmpty()) << name.toStdString() << " has no number box";
    for (const TNumberEdit* box : boxes)
      if (FieldCaption(box).isEmpty()) without << name + QStringLiteral(" / ") + box->objectName();
  }
  EXPECT_TRUE(without.isEmpty()) << "number boxes whose message would name no field:\n"
                                 << without.join('\n').toStdString();
}

}  // namespace
