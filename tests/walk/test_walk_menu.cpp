// The main menu as the front desk and the owner meet it on the demo hotel: every entry in its
// place with its caption; each opening its window the way the menu promises (a kept window shown
// without a modal loop, a new one shown modally and freed, the owner's password asked first, the
// general lock held while a master-data editor is open); and the kept windows still holding what
// the user left in them when they are shown again.
#include "DemoData.h"
#include "WalkSupport.h"
#include "app/MainWindowFixture.h"

#include "common/ParamsGeneral.h"
#include "kit/dlgPassword.h"
#include "kit/WidgetTextEdit.h"

#include <QAction>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <iostream>
#include <vector>

namespace {

// How an entry of the main menu does its work.
enum class TOpens {
  Submenu,
  Separator,
  Show,       // the kept window, shown without a modal loop
  Modal,      // a new window shown modally and freed
  KeptModal,  // the kept window, shown modally
  PerClick,   // a new window at every click, shown without a modal loop
  Owner,      // the owner's password, then Modal
  OwnerShow,  // the owner's password, then Show
  OwnerWork,  // the owner's password, then work of its own
  Locked,     // the owner's password, then Modal under the general lock
  LockOnly,   // Modal under the general lock, without the password
  Work,       // work of its own (a report, a file chooser, a program started)
};

struct TMainMenuRow {
  int depth;  // 0 = the menu bar
  const char* caption;
  const char* name;
  TOpens opens;
  const char* window = nullptr;  // the class of the window it opens
  int tag = 0;
  const char* shortcut = nullptr;
};

// The main menu in the order the user sees it.
const std::vector<TMainMenuRow>& MainMenuRows() {
  using enum TOpens;
  static const std::vector<TMainMenuRow> rows = {
      {0, "Γρήγορα", "mnQuick", Submenu},
      {1, "Νέα κράτηση", "mnQuickBook", Modal, "TfrmBookingNew"},
      {1, "Κοστολόγηση", "mnQuickPrice", KeptModal, "TfrmBookingPrice"},
      {1, "Ελεύθερα δωμάτια", "mnQuickFreeRooms", Work},
      {1, "Προβολή σπασμένων κρατήσεων", "mnBreakingBookingsView", Work},
      {1, "-", "MenuItem10", Separator},
      {1, "Αριθμός πελατών", "mnQuickNumOfGuests", Work},
      {0, "Πλάνο", "mnBookingsPlan", Show, "TfrmBookingsPlan"},
      {0, "Κρατήσεις", "mnBooking", Show, "TfrmBookingsView"},
      {0, "Διαμένοντες", "mnGuests", Show, "TfrmGuestsView"},
      {0, "Καθαριότητα", "mnCleanings", Show, "TfrmCleaning"},
      {0, "Διατροφή", "mnFoodReportMeals", Modal, "TfrmBookingsFoodReport"},
      {0, "Ημιδιαμονή", "mnLateCheckout", Show, "TfrmLateCheckoutsView", 0, "Ctrl+Shift+F12"},
      {0, "Κλιματισμός", "mnACSafe", Show, "TfrmBookingsACSafe"},
      {0, "Πελάτες", "mnOldGuests", Show, "TfrmOldGuestsView"},
      {0, "Πληρότητα", "mnAvaliability", Show, "TfrmBookingsAvailiability"},
      {0, "Στατιστικά", "mnStatistics", Submenu},
      {1, "Πληρότητα", "mnStatisticsOccupancy", Show, "TfrmStatOccupancy"},
      {1, "Ροή εσόδων/κρατήσεων", "mnStatisticsRevenuesPerWeek", Show, "TfrmStatFlowBookings"},
      {1, "Σύγκριση κρατήσεων", "mnStatisticsCompareBookingDates", Modal, "TfrmStatCompareBookingsDate"},
      {1, "Κρατήσεις ανά ξενοδοχείο", "mnStatisticsBookingsPerHotel", Work},
      {1, "Πληρότητα ανα πράκτορα", "mnStatisticsTouroperOccupancy", Show, "TfrmStatOccupancyTouroper"},
      {1, "-", "MenuItem13", Separator},
      {1, "Μέση ηλικία πελατών", "mnStatisticsAverageAge", Modal, "TfrmOldGuestsAverageAge"},
      {0, "Λογιστικά", "mnLogistics", Submenu},
      {1, "Τιμολόγια", "mnLogisticsInvoices", Show, "TfrmVoucherInvoicesView"},
      {1, "Αποδείξεις", "mnLogisticsReceipts", Show, "TfrmVoucherReceiptsView"},
      {1, "Περιβαλλοντικό τέλος", "mnLogisticsOvernightTax", Show, "TfrmVoucherOvernightTaxView"},
      {1, "-", "MenuItem4", Separator},
      {1, "Υπόλοιπα πληρωμών με κάρτες", "mnLogisticsOnlineTOBalance", Show, "TfrmLogisticsOnLineTOBalance"},
      {1, "Υπόλοιπα πληρωμών με εμβάσματα", "mnLogisticsTourOperBalance", Show, "TfrmTourOperBalance"},
      {1, "-", "MenuItem9", Separator},
      {1, "Έσοδα", "mnLogisticsRevenues", Modal, "TfrmBookingsRevenues"},
      {1, "Έσοδα ανά μήνα", "mnLogisticsRevenuesPerMonth", PerClick, "TfrmBookingsRevenuesPerMonth"},
      {1, "Έσοδα διατροφής", "mnLogisticsFoodRevenues", Modal, "TfrmBookingsFoodRevenues"},
      {1, "Έσοδα περιβαλλοντικού τέλους", "mnLogisticsOvernightTaxIncomes", Work},
      {1, "Πληρωμές περιβαλλοντικού τέλους", "mnLogisticsOvernightTaxPayments", Modal, "TfrmOvernighTaxPayment"},
      {1, "Ροή εσόδων", "mnLogisticsRevenuesFlow", Show, "TfrmRevenueFlow"},
      {1, "Ισοζύγιο", "mnLogisticsOverbooking", Modal, "TfrmOverbooking"},
      {1, "-", "MenuItem5", Separator},
      {1, "Early Bookings", "mnLogisticsEarlyBookingsRevenues", Modal, "TfrmLogisticsEarlyBookingsRevenues"},
      {0, "Συντήρηση", "mnMaintance", Show, "TfrmMaintenanceView"},
      {0, "Σημειώσεις", "mnNotes", Show, "TfrmNotes"},
      {0, "Να κάνω", "mnToDo", Modal, "TfrmToDoViewAll"},
      {0, "Προσφορές", "mnGuestsOffers", Show, "TfrmGuestsOffers"},
      {0, "Mails", "mnEMail", Submenu},
      {1, "Αποστολή email", "mnEmailSend", Modal, "TfrmEMailSend"},
      {1, "Απεσταλμένα email", "mnEmailSent", Owner, "TfrmEmailSent"},
      {1, "Βιβλίο emails", "mnEmailsAddressBook", Show, "TfrmEMailsBook"},
      {1, "Πρόγραμμα email", "mnOpenEmailClient", Work},
      {0, "Συγχρονισμός", "mnCompare", Submenu},
      {1, "Συγχρονισμός με φίλτρο", "mnBookingsCompare", Work, nullptr, 1},
      {1, "Συγχρονισμός χωρίς φίλτρο", "MenuItem11", Work, nullptr, 2},
      {1, "Κατέβασμα κρατήσεων", "mnBookingsDownload", Work},
      {1, "-", "MenuItem15", Separator},
      {1, "Αποκλεισμένες κρατήσεις", "mnBookingsExclude", Show, "TfrmExcludeBookings"},
      {1, "Εισαγωγή αποκλ. κράτησης", "mnBookingsExcludeInsert", Modal, "TdlgExcludeBookInsert"},
      {0, "Α.Ασφαλείας", "mnBackup", Work},
      {0, "Αρχεία", "mnFile", Submenu},
      {1, "Σύνδεση", "mnFileConnection", Modal, "TfrmDatabaseParams"},
      {1, "-", "MenuItem2", Separator},
      {1, "Δωμάτια", "mnRoomsManage", Submenu},
      {2, "Δωμάτια", "mnRoomsData", Submenu},
      {3, "Νέο", "mnRoomsDataNew", Locked, "TfrmRoomsNew"},
      {3, "Αλλαγή", "mnRoomsDataModify", Locked, "TfrmRoomsModify"},
      {2, "Τύποι Δωματίων", "mnRoomsTypes", Submenu},
      {3, "Νέος", "mnRoomsTypesNew", Locked, "TfrmRoomTypeNew"},
      {3, "Αλλαγή", "mnRoomsTypesModify", Locked, "TfrmRoomTypeModify"},
      {1, "Πράκτορες", "mnTourOperators", Submenu},
      {2, "Νέος", "mnTourOperNew", Locked, "TfrmTourOperNew"},
      {2, "Αλλαγή", "mnTourOperModify", Locked, "TfrmTourOperModify"},
      {2, "Ταξινόμιση πρακτόρων", "mnTourOperSerOrder", LockOnly, "TfrmTourOperSetOrder"},
      {1, "Τιμές δωματίων", "mnRoomRates", Submenu},
      {2, "Προβολή τιμών", "mnRoomRatesShow", Modal, "TfrmRatesShow"},
      {2, "Έκπτωση τιμών", "mnRoomRatesDiscount", Modal, "TfrmRatesDiscount"},
      {2, "Αλλαγή τιμών", "mnRoomRatesChange", Locked, "TfrmRates"},
      {2, "Αντιγραφή σαιζόν", "mnRoomRatesSaizonCopy", Owner, "TfrmRatesSaizonCopy"},
      {2, "Διαγραφή σαιζόν", "mnRoomRatesSaizonDelete", Owner, "TfrmRatesSaizonDelete"},
      {2, "-", "MenuItem3", Separator},
      {2, "Νέο σετ τιμών", "mnRoomRatesSetNew", Owner, "TfrmRatesSetNew"},
      {2, "Αλλαγή ονόματος", "mnRoomRatesSetName", Owner, "TfrmRatesSetName"},
      {2, "Διαγραφή σετ τιμών", "mnRoomRatesSetDelete", Owner, "TfrmRatesSetDelete"},
      {1, "Εκπτώσεις", "mnDiscounts", OwnerShow, "TfrmOffersView"},
      {1, "Περίοδοι", "mnSaizons", Locked, "TfrmSaizons"},
      {1, "Διατροφή", "mnFood", Submenu},
      {2, "Τιμές", "mnFoodPrices", Locked, "TfrmFoodPrices"},
      {2, "Σπάσιμο τιμής χρέωσης", "mnFoodSplit", Owner, "TdlgFoodVAT"},
      {1, "Παράμετροι", "mnParameters", Submenu},
      {2, "Προγράμματος", "mnParametersProgram", Owner, "TdlgParameters"},
      {2, "Παραστατικών", "mnParametersVouchers", Owner, "TdlgParametersVouchers"},
      {2, "Ξενοδ Overbooking", "mnParametersOverbookingHotel", Owner, "TDlgParametersOverBooking"},
      {2, "Ρυθμίσεις χρήστη", "mnParametersUser", Owner, "TdlgParametersUser"},
      {2, "Χρήστες μπάρ", "mnBarUsers", Owner, "TfrmBarUsers"},
      {2, "Ονομασίες λινών", "mnParametersLinen", Modal, "TdlgParametersLinen"},
      {2, "Ρυθμίσεις email", "mnParametersEmail", Submenu},
      {3, "SMTP", "mnEmailSMTP", Owner, "TdlgParametersEmail"},
      {3, "Θέματα", "mnEmailsSubjects", Owner, "TfrmEmailSubjects"},
      {3, "Πρότυπα", "mnEmailsTemplates", Owner, "TfrmEmailTemplates"},
      {2, "Χρώματα", "MenuItem8", Submenu},
      {3, "Lumarin", "mnColorsLumarin", Modal, "TdlgLumarinColors"},
      {3, "Πλάνου", "mnColorsPlan", Modal, "TDlgBookingsPlanColors"},
      {3, "Καθαρισμών", "mnColorsCleanings", Modal, "TfrmCleaningColors"},
      {3, "Κατάστασης κρατήσεων", "mnColorsBookingStatus", Modal, "TfrmBookingStatusColors"},
      {1, "-", "MenuItem1", Separator},
      {1, "Επαναφορά βάσης δεδομένων", "mnRestore", OwnerWork},
      {1, "Διαγραφή αρχείων ασφαλείας", "mnDeleteBackupFiles", OwnerWork},
      {1, "Άνοιγμα φακέλου αρχείων ασφαλείας", "mnOpenFolderBackupFiles", Work},
      {1, "-", "MenuItem7", Separator},
      {1, "Πληροφορίες προγράμματος...", "mnAbout", Modal, "TdlgAbout"},
  };
  return rows;
}

bool AsksOwner(TOpens o) {
  return o == TOpens::Owner || o == TOpens::OwnerShow || o == TOpens::OwnerWork || o == TOpens::Locked;
}
bool HoldsGeneralLock(TOpens o) { return o == TOpens::Locked || o == TOpens::LockOnly; }

// One line per row of a menu tree, for comparing the menu bar with the table whole.
QString MenuLine(int depth, const QString& caption, const QString& name, int tag, const QString& shortcut) {
  QString line = QString(depth * 2, QLatin1Char(' ')) + name + QStringLiteral(" \"") + caption + QLatin1Char('"');
  if (tag) line += QStringLiteral(" tag ") + QString::number(tag);
  if (!shortcut.isEmpty()) line += QLatin1Char(' ') + shortcut;
  return line;
}
void MenuLinesOf(const QList<QAction*>& actions, int depth, QStringList& out) {
  for (QAction* a : actions) {
    if (a->text() == QStringLiteral("||")) continue;  // only parts the bar
    const QString caption = a->isSeparator() ? QStringLiteral("-") : a->text();
    out << MenuLine(depth, caption, a->objectName(), a->data().toInt(), a->shortcut().toString());
    if (a->menu()) MenuLinesOf(a->menu()->actions(), depth + 1, out);
  }
}

// The class a window was made as (also of a window class without its own meta-object).
QString ClassOf(const QObject* o) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*o).name(), nullptr, nullptr, &status);
  const QString out = status == 0 && name ? QString::fromLatin1(name) : QString::fromLatin1(typeid(*o).name());
  std::free(name);
  return out;
}
bool IsA(const QObject* o, const char* cls) { return cls && ClassOf(o) == QLatin1String(cls); }

const QString OwnerPassword = QStringLiteral("ιδιοκτ");
const QString NotOwnerMessage = QStringLiteral("Μόνο ο ιδιοκτήτης μπορεί να το κάνει αυτό!");

// A piece of a window's state that the user can see, changed by the test, and how to tell that
// it is still there.
struct TStateMark {
  QString what;
  std::function<bool()> kept;
};

// Changes one control as a user would: the current row of a grid (to its last row), the text of a
// text box or memo, a number, a date, the choice of a list, a tick.
TStateMark ChangeWidget(QWidget* c) {
  const QString name = c->objectName();
  if (auto* g = qobject_cast<QTableView*>(c)) {
    if (!g->model() || g->model()->rowCount() < 2) return {};
    int column = 0;
    while (column < g->model()->columnCount() && g->isColumnHidden(column)) ++column;
    const int row = g->model()->rowCount() - 1;
    g->setCurrentIndex(g->model()->index(row, column));
    QPointer<QTableView> grid(g);
    return {name + QStringLiteral(": γραμμή ") + QString::number(row),
            [grid, row] { return grid && grid->currentIndex().row() == row; }};
  }
  if (auto* d = qobject_cast<QDateEdit*>(c)) {
    const QDate date = d->date().addDays(d->date() < d->maximumDate() ? 1 : -1);
    d->setDate(date);
    QPointer<QDateEdit> edit(d);
    return {name + QStringLiteral(": ") + date.toString(Qt::ISODate),
            [edit, date] { return edit && edit->date() == date; }};
  }
  if (auto* s = qobject_cast<QSpinBox*>(c)) {
    const int value = s->value() < s->maximum() ? s->value() + 1 : s->value() - 1;
    s->setValue(value);
    QPointer<QSpinBox> spin(s);
    return {name + QStringLiteral(": ") + QString::number(value),
            [spin, value] { return spin && spin->value() == value; }};
  }
  if (auto* e = qobject_cast<QLineEdit*>(c)) {
    const QString text = e->text() + QStringLiteral("Κ");
    e->setText(text);
    QPointer<QLineEdit> edit(e);
    return {name + QStringLiteral(": \"") + text + QLatin1Char('"'),
            [edit, text] { return edit && edit->text() == text; }};
  }
  if (auto* m = qobject_cast<QPlainTextEdit*>(c)) {
    const QString text = m->toPlainText() + QStringLiteral("\nΚΡΑΤΑΕΙ");
    m->setPlainText(text);
    QPointer<QPlainTextEdit> memo(m);
    return {name + QStringLiteral(": μια γραμμή ακόμα"), [memo, text] { return memo && memo->toPlainText() == text; }};
  }
  if (auto* b = qobject_cast<QComboBox*>(c)) {
    if (b->count() < 2) return {};
    const int index = b->currentIndex() == b->count() - 1 ? 0 : b->count() - 1;
    b->setCurrentIndex(index);
    emit b->activated(index);  // as a choice made with the mouse
    QPointer<QComboBox> combo(b);
    return {name + QStringLiteral(": ") + b->itemText(index),
            [combo, index] { return combo && combo->currentIndex() == index; }};
  }
  if (auto* t = qobject_cast<QCheckBox*>(c)) {
    t->click();
    const bool checked = t->isChecked();
    QPointer<QCheckBox> box(t);
    return {name + (checked ? QStringLiteral(": ✓") : QStringLiteral(": ✗")),
            [box, checked] { return box && box->isChecked() == checked; }};
  }
  return {};
}

// The same, when the window lets the change stand (a rule of the window may undo it at once).
TStateMark MarkWidget(QWidget* c) {
  TStateMark mark = ChangeWidget(c);
  if (mark.kept && !mark.kept()) return {};
  return mark;
}

// The named control of the window.
std::function<TStateMark(QWidget*)> Control(const char* name) {
  return [name](QWidget* w) {
    QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(name));
    return c ? MarkWidget(c) : TStateMark{};
  };
}

// The first control a user would change: a grid's row, else a text box, a date, a list, a tick.
TStateMark MarkFirst(QWidget* w) {
  QList<QWidget*> candidates;
  for (QTableView* g : w->findChildren<QTableView*>()) candidates << g;
  for (QLineEdit* e : w->findChildren<QLineEdit*>())
    if (!qobject_cast<QAbstractSpinBox*>(e->parentWidget()) && !qobject_cast<QComboBox*>(e->parentWidget()) &&
        !e->isReadOnly())
      candidates << e;
  for (QDateEdit* d : w->findChildren<QDateEdit*>()) candidates << d;
  for (QComboBox* b : w->findChildren<QComboBox*>()) candidates << b;
  for (QCheckBox* t : w->findChildren<QCheckBox*>()) candidates << t;
  for (QWidget* c : candidates) {
    if (!c->isVisibleTo(w) || !c->isEnabled()) continue;
    if (TStateMark mark = MarkWidget(c); mark.kept) return mark;
  }
  return {};
}

class MenuWalk : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    TDemoSize size;
    size.rooms = 24;
    size.bookings = 400;
    CreateDemoData(*db, size);
    // Every modal showing is noted with its class; onModal plays it (none: closed with Cancel).
    SetModalHandler([this](QDialog& d) {
      modalClasses << ClassOf(&d);
      if (onModal) return onModal(d);
      return int(QDialog::Rejected);
    });
  }

  void startAsFrontDesk() {
    CurrentUserName = QStringLiteral("reception");
    start();
    ASSERT_TRUE(AppLumarin->StartedUp());
    ASSERT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
  }
  // The owner's password enabled, the user at the desk not logged in as the owner.
  void enableOwnerPassword() {
    setPassword(QStringLiteral("SuperUserPassword"), OwnerPassword, true);
    ReadParameters(*db);
    ASSERT_TRUE(SuperUserPasswordEnabled);
    IsOwner = false;
  }

  static QAction* Entry(const QString& name) {
    for (QAction* a : AppLumarin->menuBar()->findChildren<QAction*>())
      if (a->objectName() == name && !a->menu()) return a;
    return nullptr;
  }
  // Rows of the general lock, read on the test's own connection (another workstation's view).
  int generalLocks() {
    DbQuery q(*db, "SELECT COUNT(*) AS n FROM lock_status WHERE table_name = '' AND record_id = -1");
    q.open();
    return int(q.asInt("n"));
  }
  // Once the program ran on: a closed window's release is its keeper's.
  int allLocks() {
    EXPECT_TRUE(KeeperSettled(ProgramConnection()));
    DbQuery q(*db, "SELECT COUNT(*) AS n FROM lock_status");
    q.open();
    return int(q.asInt("n"));
  }
  // The contents of every table, as the server sums them up.
  QStringList fingerprint() {
    QStringList tables;
    for (const QString& row : QueryRows(*db, "SHOW TABLES")) tables << QLatin1Char('`') + row + QLatin1Char('`');
    return QueryRows(*db, QStringLiteral("CHECKSUM TABLE ") + tables.join(QStringLiteral(", ")));
  }
  static QSet<QWidget*> VisibleWindows() {
    QSet<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !qobject_cast<QMenu*>(w)) out.insert(w);
    return out;
  }
  static QList<QWidget*> NewWindows(const QSet<QWidget*>& before) {
    QList<QWidget*> out;
    for (QWidget* w : VisibleWindows())
      if (!before.contains(w)) out << w;
    return out;
  }
  static QList<QWidget*> WindowsButTheMain() {
    QList<QWidget*> out;
    for (QWidget* w : VisibleWindows())
      if (w != AppLumarin) out << w;
    return out;
  }
  static QWidget* VisibleWindowOf(const char* cls) {
    for (QWidget* w : VisibleWindows())
      if (IsA(w, cls)) return w;
    return nullptr;
  }
  static QStringList ClassesOf(const QList<QWidget*>& windows) {
    QStringList out;
    for (QWidget* w : windows) out << ClassOf(w);
    return out;
  }
  static void CloseAll(const QList<QWidget*>& windows) {
    for (QWidget* w : windows) w->close();
    QCoreApplication::processEvents();
  }
  // The password dialog answered with text and OK.
  static int AnswerPassword(QDialog& d, const QString& text) {
    auto* p = qobject_cast<TdlgPassword*>(&d);
    if (!p) return int(QDialog::Rejected);
    p->edPassword->setText(text);
    return int(QDialog::Accepted);
  }

  WalkDialogs dialogs_;
  ScopedDialogs scoped_{dialogs_};
  QStringList modalClasses;
  std::function<int(QDialog&)> onModal;
};

TEST(WalkReadme, OnlyBacktickedNamesOfItsOwnSectionAreLeftOut) {
  const QString readme = QStringLiteral(
      "# Lumarin\n`mnNotHere` in the title part.\n"
      "## What it does not do\n\n- `mnBackup`: no dump tool.\n- The task-bar button (`ShowInTaskBar`) and "
      "`mnAbout`.\n### A note below it\n- `mnDeeper` still belongs to it.\n"
      "## Build\n- `mnAfter` is not left out.\n");
  EXPECT_EQ(NamesLeftOutByReadme(readme), (QSet<QString>{"mnBackup", "ShowInTaskBar", "mnAbout", "mnDeeper"}));
  EXPECT_TRUE(NamesLeftOutByReadme(QStringLiteral("# Lumarin\n## Build\n`mnX`\n")).isEmpty());
}

TEST_F(MenuWalk, MainMenuHoldsEveryEntryInItsPlaceWithItsCaption) {
  startAsFrontDesk();
  QStringList expected;
  int entries = 0;
  for (const TMainMenuRow& r : MainMenuRows()) {
    expected << MenuLine(r.depth, QString::fromUtf8(r.caption), QString::fromLatin1(r.name), r.tag,
                         r.shortcut ? QString::fromLatin1(r.shortcut) : QString());
    if (r.opens != TOpens::Submenu && r.opens != TOpens::Separator) ++entries;
  }
  QStringList actual;
  MenuLinesOf(AppLumarin->menuBar()->actions(), 0, actual);
  EXPECT_EQ(actual, expected);
  std::cout << "Main menu: " << entries << " entries in " << expected.size() << " rows\n";

  // After the start-up every entry works, but those the README says are left out.
  const QSet<QString> leftOut = NamesLeftOutByRepositoryReadme();
  QStringList disabled;
  for (const TMainMenuRow& r : MainMenuRows()) {
    if (r.opens == TOpens::Separator || leftOut.contains(QString::fromLatin1(r.name))) continue;
    QAction* a = nullptr;
    for (QAction* candidate : AppLumarin->menuBar()->findChildren<QAction*>())
      if (candidate->objectName() == QLatin1String(r.name)) a = candidate;
    if (!a || !a->isEnabled() || !a->isVisible()) disabled << QString::fromLatin1(r.name);
  }
  EXPECT_TRUE(disabled.isEmpty()) << disabled.join(", ").toStdString();
}

// With the owner's password enabled and a user at the desk who is not the owner: every Owner and
// Locked entry asks for the password before anything else; Cancel and a wrong password open
// nothing and write nothing; the right one opens the window, a Locked one under the general lock
// that another workstation sees while the editor is open and no longer once it closed. Every other
// entry opens its window without asking and without the lock.
TEST_F(MenuWalk, EveryEntryOpensItsWindowWithTheOwnerCheckAndTheLockItsRowNames) {
  QElapsedTimer clock;
  clock.start();
  startAsFrontDesk();
  enableOwnerPassword();
  const QSet<QString> leftOut = NamesLeftOutByRepositoryReadme();
  QStringList faults;
  int walked = 0;
  const auto fault = [&](const TMainMenuRow& r, const QString& what) {
    faults << QString::fromLatin1(r.name) + QStringLiteral(": ") + what;
  };

  for (const TMainMenuRow& r : MainMenuRows()) {
    if (r.opens == TOpens::Submenu || r.opens == TOpens::Separator) continue;
    const QString name = QString::fromLatin1(r.name);
    if (leftOut.contains(name)) continue;
    QAction* a = Entry(name);
    if (!a || !a->isEnabled()) {
      fault(r, QStringLiteral("missing or disabled"));
      continue;
    }
    ++walked;
    const qsizetype errorsBefore = dialogs_.errors.size();

    if (AsksOwner(r.opens)) {
      // Refused twice: Cancel, then a wrong password. Nothing opens, nothing is written.
      for (const QString& typed : {QString(), QStringLiteral("λάθος")}) {
        const QStringList before = fingerprint();
        const QSet<QWidget*> windows = VisibleWindows();
        modalClasses.clear();
        dialogs_.messages.clear();
        onModal = [&typed](QDialog& d) { return typed.isEmpty() ? int(QDialog::Rejected) : AnswerPassword(d, typed); };
        a->trigger();
        QCoreApplication::processEvents();
        const QString how = typed.isEmpty() ? QStringLiteral("cancelled: ") : QStringLiteral("wrong password: ");
        if (modalClasses != QStringList{QStringLiteral("TdlgPassword")})
          fault(r, how + QStringLiteral("modal windows ") + modalClasses.join(QLatin1Char(',')));
        const QStringList expectedMessages = typed.isEmpty() ? QStringList() : QStringList{NotOwnerMessage};
        if (dialogs_.messages != expectedMessages)
          fault(r, how + QStringLiteral("messages ") + dialogs_.messages.join('|'));
        const QList<QWidget*> opened = NewWindows(windows);
        if (!opened.isEmpty()) fault(r, how + QStringLiteral("opened ") + ClassesOf(opened).join(QLatin1Char(',')));
        CloseAll(opened);
        if (allLocks() != 0) fault(r, how + QStringLiteral("a lock row left"));
        if (fingerprint() != before) fault(r, how + QStringLiteral("the database changed"));
      }
    }

    // The way a user who knows the password (or needs none) opens it.
    modalClasses.clear();
    dialogs_.messages.clear();
    int locksWhileOpen = -1;
    QList<QPointer<QDialog>> modalWindows;
    bool passwordAnswered = false;
    onModal = [&](QDialog& d) {
      if (!passwordAnswered && AsksOwner(r.opens)) {
        passwordAnswered = true;
        return AnswerPassword(d, OwnerPassword);
      }
      if (locksWhileOpen < 0 && IsA(&d, r.window)) locksWhileOpen = generalLocks();
      modalWindows << QPointer<QDialog>(&d);
      return int(QDialog::Rejected);
    };
    const QSet<QWidget*> windows = VisibleWindows();
    a->trigger();
    QCoreApplication::processEvents();
    const QList<QWidget*> opened = NewWindows(windows);
    const bool asked = modalClasses.contains(QStringLiteral("TdlgPassword"));
    if (asked != AsksOwner(r.opens))
      fault(r, asked ? QStringLiteral("asked for the owner's password")
                     : QStringLiteral("did not ask for the owner's password"));
    QStringList shownModally = modalClasses;
    shownModally.removeAll(QStringLiteral("TdlgPassword"));
    switch (r.opens) {
      case TOpens::Show:
      case TOpens::OwnerShow:
      case TOpens::PerClick:
        if (!VisibleWindowOf(r.window)) fault(r, QStringLiteral("no window ") + QString::fromLatin1(r.window));
        if (!shownModally.isEmpty()) fault(r, QStringLiteral("modal loop for ") + shownModally.join(QLatin1Char(',')));
        break;
      case TOpens::Modal:
      case TOpens::KeptModal:
      case TOpens::Owner:
      case TOpens::Locked:
      case TOpens::LockOnly:
        if (shownModally.value(0) != QLatin1String(r.window))
          fault(r, QStringLiteral("shown modally: ") + shownModally.join(QLatin1Char(',')));
        if (!opened.isEmpty()) fault(r, QStringLiteral("left open ") + ClassesOf(opened).join(QLatin1Char(',')));
        if (locksWhileOpen != (HoldsGeneralLock(r.opens) ? 1 : 0))
          fault(r, QStringLiteral("general lock rows while open: ") + QString::number(locksWhileOpen));
        if (r.opens != TOpens::KeptModal)
          for (const QPointer<QDialog>& d : modalWindows)
            if (d) fault(r, QStringLiteral("not freed: ") + ClassOf(d));
        break;
      default: break;
    }
    CloseAll(opened);
    if (allLocks() != 0) fault(r, QStringLiteral("a lock row left after it closed"));
    for (qsizetype i = errorsBefore; i < dialogs_.errors.size(); ++i)
      fault(r, QStringLiteral("error: ") + dialogs_.errors[i]);
    onModal = {};
  }
  std::cout << "Main menu walked with the owner check: " << walked << " entries, " << clock.elapsed() << " ms\n";
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// A window that keeps its state between showings: the main menu's entry that opens it (or opens
// the main window whose entry windowEntry opens it), and the piece of state that the user leaves
// in it. A window whose every showing sets its inputs afresh keeps only itself: resets says
// what its showing sets.
struct TKeptCase {
  const char* entry;
  const char* windowEntry;
  const char* window;
  bool modal;
  std::function<TStateMark(QWidget*)> mark;
  const char* resets = nullptr;
};

// The hotel chosen in the bookings list stays chosen: the list of the next showing still holds
// only that hotel's bookings.
TStateMark BookingsListHotel(QWidget* w) {
  auto* grid = w->findChild<QTableView*>(QStringLiteral("dbgrdBookings"));
  QAction* hotel2 = nullptr;
  for (QAction* a : w->findChildren<QAction*>(QStringLiteral("mnBookingsHotels2")))
    if (!a->menu()) hotel2 = a;
  if (!grid || !grid->model() || !hotel2) return {};
  const int both = grid->model()->rowCount();
  hotel2->trigger();
  const int rows = grid->model()->rowCount();
  if (rows == both) return {};  // the demo hotel must tell the two apart
  QPointer<QTableView> g(grid);
  return {QStringLiteral("mnBookingsHotels2: ") + QString::number(rows) + QStringLiteral(" κρατήσεις"),
          [g, rows] { return g && g->model()->rowCount() == rows; }};
}

const std::vector<TKeptCase>& KeptCases() {
  static const std::vector<TKeptCase> cases = {
      {"mnBookingsPlan",
       nullptr,
       "TfrmBookingsPlan",
       false,
       {},
       "every showing starts at the plan's first day and room"},
      {"mnBooking", nullptr, "TfrmBookingsView", false, BookingsListHotel},
      {"mnGuests", nullptr, "TfrmGuestsView", false, Control("grdGuests")},
      {"mnCleanings", nullptr, "TfrmCleaning", false, {}, "every showing takes today and reloads the rooms in house"},
      {"mnLateCheckout", nullptr, "TfrmLateCheckoutsView", false, {}, "every showing refills it with the new ones"},
      {"mnACSafe", nullptr, "TfrmBookingsACSafe", false, {}, "every showing selects no room in the current year"},
      {"mnOldGuests", nullptr, "TfrmOldGuestsView", false, Control("edName")},
      {"mnAvaliability", nullptr, "TfrmBookingsAvailiability", false, {}, "every showing starts again from today"},
      {"mnStatisticsOccupancy", nullptr, "TfrmStatOccupancy", false, MarkFirst},
      {"mnStatisticsRevenuesPerWeek", nullptr, "TfrmStatFlowBookings", false, Control("edDays")},
      {"mnStatisticsTouroperOccupancy", nullptr, "TfrmStatOccupancyTouroper", false, Control("cbxToMonth")},
      {"mnLogisticsInvoices",
       nullptr,
       "TfrmVoucherInvoicesView",
       false,
       {},
       "every showing goes back to the current year"},
      {"mnLogisticsReceipts",
       nullptr,
       "TfrmVoucherReceiptsView",
       false,
       {},
       "every showing goes back to the current year"},
      {"mnLogisticsOvernightTax",
       nullptr,
       "TfrmVoucherOvernightTaxView",
       false,
       {},
       "every showing goes back to the current year"},
      {"mnLogisticsOnlineTOBalance",
       nullptr,
       "TfrmLogisticsOnLineTOBalance",
       false,
       {},
       "every showing empties the grid"},
      {"mnLogisticsTourOperBalance", nullptr, "TfrmTourOperBalance", false, {}, "every showing empties the grid"},
      {"mnLogisticsRevenuesFlow", nullptr, "TfrmRevenueFlow", false, {}, "every showing resets the two years"},
      {"mnMaintance", nullptr, "TfrmMaintenanceView", false, {}, "every showing reloads the damage notes"},
      {"mnNotes", nullptr, "TfrmNotes", false, {}, "every showing reloads the shared notes"},
      {"mnGuestsOffers", nullptr, "TfrmGuestsOffers", false, {}, "every showing reloads the offers"},
      {"mnEmailsAddressBook", nullptr, "TfrmEMailsBook", false, Control("cbxAddressBook")},
      {"mnBookingsExclude", nullptr, "TfrmExcludeBookings", false, {}, "every showing refills the list"},
      {"mnDiscounts", nullptr, "TfrmOffersView", false, {}, "every showing reloads the offers under the general lock"},
      {"mnQuickPrice", nullptr, "TfrmBookingPrice", true, Control("cbNREF")},
      {"mnBooking", "mnLogisticsBalanceCalc", "TfrmLogisticsDayBalance", false, {}, "every showing loads the day"},
      {"mnOldGuests",
       "mnRepeaters",
       "TfrmOldGuestsRepeaters",
       false,
       {},
       "every showing clears the list and takes the name handed to it"},
      {"mnOldGuests", "mnMonthlyStatistics", "TfrmOldGuestsStatistics", true, MarkFirst},
  };
  return cases;
}

// Shown twice, a window that keeps its state is the same window and still holds what the user
// left in it (a row chosen, a text typed, a choice made); a window made for each showing is a
// new one each time, and "Έσοδα ανά μήνα" adds a window beside the earlier one.
TEST_F(MenuWalk, KeptWindowsComeBackAsTheUserLeftThem) {
  startAsFrontDesk();
  setPassword(QStringLiteral("SuperUserPassword"), OwnerPassword, false);  // the offers open at once
  ReadParameters(*db);
  QStringList faults;

  // Every entry of the main menu that shows a kept window has its case.
  QSet<QString> covered;
  for (const TKeptCase& k : KeptCases())
    if (!k.windowEntry) covered.insert(QString::fromLatin1(k.entry));
  for (const TMainMenuRow& r : MainMenuRows())
    if ((r.opens == TOpens::Show || r.opens == TOpens::OwnerShow || r.opens == TOpens::KeptModal) &&
        !covered.contains(QString::fromLatin1(r.name)))
      faults << QString::fromLatin1(r.name) + QStringLiteral(": a kept window without a case");

  // Opens the window of a case (through the main window that reaches it, when one does), and
  // hands back the window shown without a modal loop.
  const auto open = [](const char* entry, const char* windowEntry, const char* cls) -> QWidget* {
    QAction* a = Entry(QString::fromLatin1(entry));
    if (!a) return nullptr;
    a->trigger();
    QCoreApplication::processEvents();
    if (windowEntry) {
      QAction* inner = nullptr;
      for (QWidget* w : VisibleWindows())
        for (QAction* candidate : w->findChildren<QAction*>(QString::fromLatin1(windowEntry)))
          if (!candidate->menu()) inner = candidate;
      if (!inner || !inner->isEnabled()) return nullptr;
      inner->trigger();
      QCoreApplication::processEvents();
    }
    return cls ? VisibleWindowOf(cls) : nullptr;
  };

  for (const TKeptCase& k : KeptCases()) {
    const QString where = QString::fromLatin1(k.entry) +
                          (k.windowEntry ? QStringLiteral(" / ") + QString::fromLatin1(k.windowEntry) : QString());
    QList<QPointer<QWidget>> instances;
    TStateMark mark;
    bool markKept = false;
    // The state is changed at the first showing and looked at in the second.
    const auto atShowing = [&](QWidget* w) {
      if (instances.isEmpty()) {
        if (k.mark) mark = k.mark(w);
      } else {
        markKept = mark.kept && mark.kept();
      }
      instances << QPointer<QWidget>(w);
    };
    if (k.modal) {
      onModal = [&](QDialog& d) {
        if (!IsA(&d, k.window)) return int(QDialog::Rejected);
        d.show();
        QCoreApplication::processEvents();
        atShowing(&d);
        d.reject();
        return int(QDialog::Rejected);
      };
      open(k.entry, k.windowEntry, nullptr);
      CloseAll(WindowsButTheMain());
      open(k.entry, k.windowEntry, nullptr);
      onModal = {};
    } else {
      for (int showing = 0; showing < 2; ++showing) {
        QWidget* w = open(k.entry, k.windowEntry, k.window);
        if (!w) break;
        atShowing(w);
        w->close();
        QCoreApplication::processEvents();
      }
    }
    CloseAll(WindowsButTheMain());

    if (instances.size() != 2)
      faults << where + QStringLiteral(": shown ") + QString::number(instances.size()) + QStringLiteral(" times");
    else if (!instances[0] || instances[0].data() != instances[1].data())
      faults << where + QStringLiteral(": a new window at the second showing");
    else if (k.mark && !mark.kept)
      faults << where + QStringLiteral(": nothing to change in ") + QString::fromLatin1(k.window);
    else if (k.mark && !markKept) faults << where + QStringLiteral(": lost ") + mark.what;
    std::cout << "Kept " << where.toStdString() << ": "
              << (k.mark ? mark.what.toStdString() : std::string("the window only, ") + k.resets) << "\n";
  }

  // Windows made for one showing: a new one each time, freed after a modal showing; "Έσοδα ανά
  // μήνα" leaves the first window open beside the second.
  for (const char* entry : {"mnToDo", "mnQuickBook", "mnRoomRatesShow", "mnEmailSend"}) {
    QList<QPointer<QDialog>> instances;
    onModal = [&](QDialog& d) {
      const bool seen = d.property("walkSeen").toBool();
      d.setProperty("walkSeen", true);
      if (seen) faults << QString::fromLatin1(entry) + QStringLiteral(": the same window shown again");
      instances << QPointer<QDialog>(&d);
      return int(QDialog::Rejected);
    };
    open(entry, nullptr, nullptr);
    open(entry, nullptr, nullptr);
    onModal = {};
    if (instances.size() < 2) faults << QString::fromLatin1(entry) + QStringLiteral(": not shown twice");
    for (const QPointer<QDialog>& d : instances)
      if (d) faults << QString::fromLatin1(entry) + QStringLiteral(": not freed after its showing");
  }
  {
    QPointer<QWidget> first = open("mnLogisticsRevenuesPerMonth", nullptr, "TfrmBookingsRevenuesPerMonth");
    const QSet<QWidget*> before = VisibleWindows();
    open("mnLogisticsRevenuesPerMonth", nullptr, nullptr);
    const QList<QWidget*> added = NewWindows(before);
    if (!first || !first->isVisible() || added.size() != 1 || !IsA(added[0], "TfrmBookingsRevenuesPerMonth"))
      faults << QStringLiteral("mnLogisticsRevenuesPerMonth: the second click did not add a window beside the first");
    CloseAll(WindowsButTheMain());
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
  EXPECT_TRUE(dialogs_.errors.isEmpty()) << dialogs_.errors.join('\n').toStdString();
}

}  // namespace
