/*
 * Lists former guests in a grid, with searching, sorting, viewing, changing and exporting around
 * it. The search mode decides which inputs are visible; btnSearchClick turns those inputs into a
 * search for list_, and OpenList runs it through qryOldGuestsView_, the query that also feeds the
 * grid model. Row actions read the record at the grid's current row from that same query, so query
 * rows and grid rows must stay in step. Reopening the list moves the selection to the first row,
 * so actions that should keep their place restore it afterwards. The two functions at the end are
 * the entry points for other windows.
 */
#include "guests/frmOldGuestsView.h"

#include "guests/OpenOldGuests.h"
#include "bookings/OpenAvailability.h"
#include "bookings/OpenBookingRooms.h"
#include "bookings/OpenBookingView.h"
#include "guests/OpenGuests.h"
#include "guests/OpenPassports.h"
#include "masterdata/OpenNotes.h"
#include "plan/OpenBookingsView.h"
#include "plan/OpenPlan.h"
#include "reports/OpenOldGuestsStatistics.h"

#include "common/ParamsColors.h"
#include "common/ColorCodes.h"
#include "common/UserSettings.h"
#include "common/Helpers.h"
#include "data/RecordIO.h"
#include "data/Startup.h"
#include "common/GuestAges.h"
#include "common/ExportFile.h"
#include "guests/GuestEmailsExport.h"
#include "guests/frmOldGuestView.h"
#include "guests/frmOldGuestsModify.h"
#include "guests/frmOldGuestsRepeaters.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetEntryFinish.h"
#include "kit/WidgetGridDoubleClick.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"
#include "kit/WidgetNavigator.h"
#include "platform/core/Clock.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <tuple>

namespace {
const Qt::Alignment Centred = Qt::AlignCenter;

// The order of these columns is a contract with SortTagOfColumn, which knows them by position:
// five stay columns (0 to 4), five groups of name, birthday and nationality (5 to 19), then email
// and note (20 and 21). Inserting or moving a column means changing the numbers there too.
QList<TDbColumn> GridColumns() {
  QList<TDbColumn> c{{QStringLiteral("room_number"), QStringLiteral("Δωμ"), Centred},
                     {QStringLiteral("display_name"), QStringLiteral("Πράκτορας")},
                     {QStringLiteral("arrival"), QStringLiteral("Άφιξη"), Centred},
                     {QStringLiteral("departure"), QStringLiteral("Αναχώρηση"), Centred},
                     {QStringLiteral("days"), QStringLiteral("Ημρ"), Centred}};
  for (int n = 1; n <= 5; ++n) {
    c << TDbColumn{QStringLiteral("name_%1").arg(n), QStringLiteral("Όνομα")}
      << TDbColumn{QStringLiteral("birthday_%1").arg(n), QStringLiteral("Γέννηση")}
      << TDbColumn{QStringLiteral("nationality_%1").arg(n), QStringLiteral("Εθνικότητα")};
  }
  // old_guests keeps no note: the column stays empty, as a grid column of a missing field does.
  c << TDbColumn{QStringLiteral("email"), QStringLiteral("email")}
    << TDbColumn{QStringLiteral("note"), QStringLiteral("Σημείωση")};
  return c;
}

// The sort tag of a grid column (its title click), 0 for a column that does not sort.
int SortTagOfColumn(int column) {
  switch (column) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default:
      // The name columns stand three apart, at 5, 8, 11, 14 and 17, and give tags 4 to 8. Column
      // 11 gives 4 + 6 / 3 = 6, the third name; column 12 is a birthday, leaves remainder 1 and
      // does not sort.
      if (column >= 5 && column <= 17 && (column - 5) % 3 == 0) return 4 + (column - 5) / 3;
      return 0;
  }
}

}  // namespace

TfrmOldGuestsView::TfrmOldGuestsView(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), db_(db), qryOldGuestsView_(db) {
  setObjectName(QStringLiteral("frmOldGuestsView"));
  setWindowTitle(QStringLiteral("Πελάτες"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  resize(1200, 640);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* menu = new QMenuBar(this);
  menu->setObjectName(QStringLiteral("mnOldGuests"));
  layout->setMenuBar(menu);

  QMenu* mnSort = menu->addMenu(QStringLiteral("Ταξινόμηση"));
  auto* sortGroup = new QActionGroup(this);
  const QStringList sortCaptions{QStringLiteral("Άφιξη"),   QStringLiteral("Αναχώρηση"), QStringLiteral("Πράκτορας"),
                                 QStringLiteral("Όνομα 1"), QStringLiteral("Όνομα 2"),   QStringLiteral("Όνομα 3"),
                                 QStringLiteral("Όνομα 4"), QStringLiteral("Όνομα 5")};
  // Tags 1 to 8 follow the order of the captions and are the same numbers that SortTagOfColumn
  // returns, so a menu item and a title click ask for the same sort.
  for (int tag = 1; tag <= 8; ++tag) {
    QAction* a = AddMenuAction(mnSort, QStringLiteral("mnSort%1").arg(tag), sortCaptions[tag - 1]);
    a->setCheckable(true);
    a->setChecked(tag == 2);
    sortGroup->addAction(a);
    sortItems_.insert(tag, a);
    Connect(a, &QAction::triggered, this, [this, tag] { SortBy(tag); });
  }

  QMenu* mnSearch = menu->addMenu(QStringLiteral("Αναζήτηση"));
  auto* searchGroup = new QActionGroup(this);
  const QList<std::pair<TOldGuestsMode, QString>> modes{{TOldGuestsMode::All, QStringLiteral("Όλοι οι πελάτες")},
                                                        {TOldGuestsMode::Arrival, QStringLiteral("Άφιξης")},
                                                        {TOldGuestsMode::Departure, QStringLiteral("Αναχώρησης")},
                                                        {TOldGuestsMode::Period, QStringLiteral("Χρονικής Διαρκειας")},
                                                        {TOldGuestsMode::Surname, QStringLiteral("Επωνύμου")},
                                                        {TOldGuestsMode::Name, QStringLiteral("Ονόματος")}};
  for (const auto& [m, caption] : modes) {
    const TOldGuestsMode mode = m;  // a copy: clang 14 cannot capture a structured binding
    QAction* a = AddMenuAction(mnSearch, QStringLiteral("mnSearch%1").arg(int(mode)), caption);
    a->setCheckable(true);
    searchGroup->addAction(a);
    // Kept by mode number so that SetMode can tick the right item when the mode is set from code
    // and not from the menu.
    modeItems_.insert(int(mode), a);
    Connect(a, &QAction::triggered, this, [this, mode] { SetMode(mode); });
    if (mode == TOldGuestsMode::All) mnSearch->addSeparator();
  }
  modeItems_[int(TOldGuestsMode::Period)]->setChecked(true);

  QMenu* mnView = menu->addMenu(QStringLiteral("Προβολή"));
  QAction* mnViewGuest = AddMenuAction(mnView, QStringLiteral("mnViewGuest"), QStringLiteral("Πελατών"));
  QAction* mnViewBooking = AddMenuAction(mnView, QStringLiteral("mnViewBooking"), QStringLiteral("Κράτησης"));
  QAction* mnViewPassports = AddMenuAction(mnView, QStringLiteral("mnViewPassports"), QStringLiteral("Διαβατηρίων"));
  mnView->addSeparator();
  QAction* mnViewPassportFolder =
      AddMenuAction(mnView, QStringLiteral("mnViewPassportFolder"), QStringLiteral("Φακέλου διαβατηρίων"));

  QMenu* mnChanges = menu->addMenu(QStringLiteral("Αλλαγές"));
  QAction* mnModify = AddMenuAction(mnChanges, QStringLiteral("mnModify"), QStringLiteral("Στοιχείων"));
  mnModify->setShortcut(QKeySequence(Qt::Key_F9));
  // Adding the action to the window as well ties F9 to the window itself and not just to the menu
  // that holds it.
  addAction(mnModify);
  QAction* mnDelete = AddMenuAction(mnChanges, QStringLiteral("mnDelete"), QStringLiteral("Διαγραφή"));

  QMenu* mnStatistics = menu->addMenu(QStringLiteral("Στατιστικά"));
  QAction* mnRepeaters = AddMenuAction(mnStatistics, QStringLiteral("mnRepeaters"), QStringLiteral("Επαναλαβόμενοι"));
  AddMenuAction(mnStatistics, QStringLiteral("mnMonthlyStatistics"), QStringLiteral("Μηνιαία Στατιστικά"), this,
                [this] { ShowOldGuestsStatistics(db_, this); });
  QAction* mnGuestCount =
      AddMenuAction(mnStatistics, QStringLiteral("mnGuestCount"), QStringLiteral("Αριθμός πελατών"));
  QAction* mnAverageAge =
      AddMenuAction(mnStatistics, QStringLiteral("mnAverageAge"), QStringLiteral("Μέσος όρος ηλικιών"));

  QMenu* mnExport = menu->addMenu(QStringLiteral("Εξαγωγή"));
  QAction* mnExportEmails =
      AddMenuAction(mnExport, QStringLiteral("mnExportEmails"), QStringLiteral("Πελατών με email"));
  Connect(mnExportEmails, &QAction::triggered, this, [this] { mnExportEmailsClick(); });

  // A disabled entry that serves as a visible divider in the menu bar.
  menu->addAction(QStringLiteral("||"))->setEnabled(false);
  // The kept windows of the other parts of the program, brought to the front from here.
  for (const auto& [name, caption, show] : QList<std::tuple<QString, QString, void (*)(QWidget*, DbConnection&)>>{
           {QStringLiteral("mnPlan"), QStringLiteral("Πλάνο"), &ShowBookingsPlan},
           {QStringLiteral("mnAvailability"), QStringLiteral("Πληρότητα"), &ShowBookingsAvailability},
           {QStringLiteral("mnBookings"), QStringLiteral("Κρατήσεις"), &OpenBookingsView},
           {QStringLiteral("mnGuestsInHouse"), QStringLiteral("Διαμένοντες"), &OpenGuestsView},
           {QStringLiteral("mnNotes"), QStringLiteral("Σημειώσεις"), &ShowNotes}}) {
    // Each entry calls its function with the top-level window above this one, or with this window
    // when it has no parent. The init-capture show = show makes an ordinary copy, since the
    // structured binding itself cannot be captured everywhere.
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    // Owned by the main window, as when the main menu shows them first.
    Connect(a, &QAction::triggered, this,
            [this, show = show] { show(parentWidget() ? parentWidget()->window() : this, db_); });
  }
  QAction* mnLumarin = menu->addAction(QStringLiteral("Lumarin"));
  mnLumarin->setObjectName(QStringLiteral("mnLumarin"));
  Connect(mnLumarin, &QAction::triggered, this, [this] {
    // Without a parent there is no main window to bring forward, and the click does nothing.
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
      main->raise();
      main->activateWindow();
    }
  });

  // The search panel.
  pnOldGuestsStatus = new QFrame(this);
  pnOldGuestsStatus->setObjectName(QStringLiteral("pnOldGuestsStatus"));
  pnOldGuestsStatus->setAutoFillBackground(true);
  auto* top = new QHBoxLayout(pnOldGuestsStatus);
  cbCurrentYear = MakeCheckBox(pnOldGuestsStatus, QStringLiteral("cbCurrentYear"), QString());
  cbCurrentYear->setChecked(true);
  lblYear = MakeLabel(pnOldGuestsStatus, QStringLiteral("lblYear"), QStringLiteral("Χρόνος"));
  spnYear = MakeSpinEdit(pnOldGuestsStatus, QStringLiteral("spnYear"), 1990, 2100, Today().year());
  lblYear->setBuddy(spnYear);
  lblFromDate = MakeLabel(pnOldGuestsStatus, QStringLiteral("lblFromDate"), QStringLiteral("Από Άφιξη"));
  dtpFromDate = MakeDateEdit(pnOldGuestsStatus, QStringLiteral("dtpFromDate"));
  lblToDate = MakeLabel(pnOldGuestsStatus, QStringLiteral("lblToDate"), QStringLiteral("Έως Αναχώρηση"));
  dtpToDate = MakeDateEdit(pnOldGuestsStatus, QStringLiteral("dtpToDate"));
  lblName = MakeLabel(pnOldGuestsStatus, QStringLiteral("lblName"), QStringLiteral("Όνομα"));
  edName = MakeTextEdit(pnOldGuestsStatus, QStringLiteral("edName"), 0, 40, TLetters::Capitals);
  edName->setMinimumWidth(240);
  btnSearch = MakeButton(pnOldGuestsStatus, QStringLiteral("btnSearch"), QStringLiteral("Έναρξη"));
  // As the default button it also answers the Enter key, so a typed name can be searched without
  // the mouse.
  btnSearch->setDefault(true);
  lblOldGuestsCount = MakeLabel(pnOldGuestsStatus, QStringLiteral("lblOldGuestsCount"), QStringLiteral("Κρατήσεις"));
  lblOldGuestsCountNum =
      MakeLabel(pnOldGuestsStatus, QStringLiteral("lblOldGuestsCountNum"), QStringLiteral("0"), true);
  lblOldGuestsCountNum->setMinimumWidth(60);
  dbnvGuestsView = new TNavigator(QStringLiteral("dbnvGuestsView"), true, pnOldGuestsStatus);
  top->addWidget(cbCurrentYear);
  top->addWidget(lblYear);
  top->addWidget(spnYear);
  top->addSpacing(12);
  top->addWidget(lblFromDate);
  top->addWidget(dtpFromDate);
  top->addWidget(lblToDate);
  top->addWidget(dtpToDate);
  top->addWidget(lblName);
  top->addWidget(edName);
  top->addSpacing(12);
  top->addWidget(btnSearch);
  top->addStretch();
  top->addWidget(lblOldGuestsCount);
  top->addWidget(lblOldGuestsCountNum);
  top->addWidget(dbnvGuestsView);
  layout->addWidget(pnOldGuestsStatus);

  dbgrdOldGuests = MakeGridView(this, QStringLiteral("dbgrdOldGuests"));
  model_ = new DbTableModel(qryOldGuestsView_, this);
  model_->setColumns(GridColumns());
  dbgrdOldGuests->setModel(model_);
  dbgrdOldGuests->verticalHeader()->setVisible(false);
  dbgrdOldGuests->horizontalHeader()->setSectionsClickable(true);
  dbgrdOldGuests->setWordWrap(false);
  for (int column = 0; column < model_->columnCount(); ++column) {
    const QString field = GridColumns()[column].field;
    // The first matching test wins, and 90 is left for the rest, such as the dates and birthdays.
    // The last column, the note, is stretched below to fill the remaining width, so its number
    // here does not decide its final size.
    const int width = field.startsWith(QStringLiteral("name_"))                                   ? 220
                      : field.startsWith(QStringLiteral("nationality_"))                          ? 130
                      : field == QStringLiteral("display_name")                                   ? 120
                      : field == QStringLiteral("email")                                          ? 200
                      : field == QStringLiteral("room_number") || field == QStringLiteral("days") ? 50
                                                                                                  : 90;
    dbgrdOldGuests->setColumnWidth(column, width);
  }
  dbgrdOldGuests->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(dbgrdOldGuests, 1);
  // The navigator's refresh: the record's id is noted before OpenList closes the query and selects
  // row 0, and the record is then looked up again, as its row may have changed. With no rows the
  // id is 0. If the record is no longer listed, the first row stays selected.
  dbnvGuestsView->setView(dbgrdOldGuests, [this] {
    const int id =
        HasRow()
            ? int(qryOldGuestsView_.value(CurrentRow(), qryOldGuestsView_.fieldIndex(QStringLiteral("old_guest_id")))
                      .toInt())
            : 0;
    OpenList();
    SelectOldGuest(id);
  });

  Connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
  // valueChanged fires for changes made from code as well as by the user, while the check box's
  // clicked fires for the user alone. Code that sets the year must therefore expect the dates to
  // move, and code that sets the box must call cbCurrentYearClick itself.
  Connect(spnYear, &QSpinBox::valueChanged, this, [this] { spnYearChange(); });
  Connect(cbCurrentYear, &QCheckBox::clicked, this, [this] { cbCurrentYearClick(); });
  // Finishing an entry in the first date overwrites the second with the same day. A one-day search
  // needs a single entry, and a range has to be entered from its first date on.
  OnEntryFinished(dtpFromDate, this, [this] { dtpToDate->setDate(dtpFromDate->date()); });
  Connect(WatchDoubleClick(dbgrdOldGuests), &TGridDoubleClick::doubleClicked, this,
          [this](Qt::KeyboardModifiers keys) { dbgrdOldGuestsDblClick(keys); });
  Connect(dbgrdOldGuests->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { TitleClick(column); });
  Connect(mnViewGuest, &QAction::triggered, this, [this] { mnViewGuestClick(); });
  Connect(mnViewBooking, &QAction::triggered, this, [this] { mnViewBookingClick(); });
  Connect(mnViewPassports, &QAction::triggered, this, [this] { mnViewPassportsClick(); });
  Connect(mnViewPassportFolder, &QAction::triggered, this, [this] { mnPassportFolderClick(); });
  Connect(mnModify, &QAction::triggered, this, [this] { mnModifyClick(); });
  Connect(mnDelete, &QAction::triggered, this, [this] { mnDeleteClick(); });
  Connect(mnRepeaters, &QAction::triggered, this, [this] { mnRepeatersClick(); });
  Connect(mnGuestCount, &QAction::triggered, this, [this] { mnGuestCountClick(); });
  Connect(mnAverageAge, &QAction::triggered, this, [this] { mnAverageAgeClick(); });

  // The pop-up menu of the grid: the same openers as "Προβολή".
  dbgrdOldGuests->setContextMenuPolicy(Qt::ActionsContextMenu);
  QAction* popView = new QAction(QStringLiteral("Προβολή"), dbgrdOldGuests);
  popView->setObjectName(QStringLiteral("popView"));
  Connect(popView, &QAction::triggered, this, [this] { mnViewGuestClick(); });
  QAction* popBooking = new QAction(QStringLiteral("Κράτησης"), dbgrdOldGuests);
  popBooking->setObjectName(QStringLiteral("popBooking"));
  Connect(popBooking, &QAction::triggered, this, [this] { mnViewBookingClick(); });
  QAction* popPassports = new QAction(QStringLiteral("Διαβατήρια"), dbgrdOldGuests);
  popPassports->setObjectName(QStringLiteral("popPassports"));
  Connect(popPassports, &QAction::triggered, this, [this] { mnViewPassportsClick(); });
  QAction* popSeparator = new QAction(dbgrdOldGuests);
  popSeparator->setSeparator(true);
  QAction* popFolder = new QAction(QStringLiteral("Φάκελος διαβατηρίων"), dbgrdOldGuests);
  Connect(popFolder, &QAction::triggered, this, [this] { mnPassportFolderClick(); });
  // The ActionsContextMenu policy builds the menu from the grid's own actions in the order they
  // were added, so an action that is merely created with the grid as parent would not appear.
  dbgrdOldGuests->addActions({popView, popBooking, popPassports, popSeparator, popFolder});
}

TfrmOldGuestsView::~TfrmOldGuestsView() = default;

// The name waits here until the next FormShow, which uses it once and clears it. It therefore has
// to be set before the window is shown.
void TfrmOldGuestsView::SetData(const QString& guestName) { pendingGuestName_ = guestName; }

// Puts the window into its starting state at each showing: this year's dates, the current colours
// and the default order. With a waiting name it opens in Name mode, otherwise it lists the whole
// current year in Period mode.
void TfrmOldGuestsView::FormShow() {
  if (firstShowing_) {
    firstShowing_ = false;
    sort_ = TOldGuestsSort();
  }
  const int year = Today().year();
  {
    // Blocked because spnYearChange would fill in the dates according to the mode left from the
    // previous showing; in Arrival mode, for example, both would become 1 January. The two lines
    // after this block set the full year whatever that mode was.
    const QSignalBlocker block(spnYear);
    spnYear->setValue(year);
  }
  dtpFromDate->setDate(QDate(year, 1, 1));
  dtpToDate->setDate(QDate(year, 12, 31));
  ApplyColors();
  list_.SetOwner(IsOwner);
  list_.SetOrder(OldGuestsDefaultOrder);
  if (!pendingGuestName_.isEmpty()) {
    edName->setText(pendingGuestName_);
    pendingGuestName_.clear();
    // SetMode starts the search itself when a name is filled in, so no btnSearchClick follows
    // here. Period mode does not search on its own, which is why the other branch calls it.
    SetMode(TOldGuestsMode::Name);
  } else {
    SetMode(TOldGuestsMode::Period);
    btnSearchClick();
  }
}

void TfrmOldGuestsView::ApplyColors() {
  SetPanelColor(pnOldGuestsStatus, OldGuestsStatus);
  SetGridRowColors(dbgrdOldGuests, OldGuestsMain, OldGuestsMainAlt);
  // Qt draws grid lines in both directions or in neither, so either of the two settings turns them
  // all on.
  dbgrdOldGuests->setShowGrid(OldGuestsMainRows || OldGuestsMainColumns);
}

// Switches the search mode and shows the inputs that belong to it. All opens the complete list at
// once and hides every input; the name modes search at once if a name is already there; the date
// modes wait for the button. mode_ is set first because the handlers reached from here read it.
void TfrmOldGuestsView::SetMode(TOldGuestsMode mode) {
  mode_ = mode;
  // setChecked does not emit triggered, so this cannot call SetMode again. The exclusive action
  // group unticks the previous item.
  modeItems_[int(mode)]->setChecked(true);
  const bool dates =
      mode == TOldGuestsMode::Arrival || mode == TOldGuestsMode::Departure || mode == TOldGuestsMode::Period;
  const bool names = mode == TOldGuestsMode::Surname || mode == TOldGuestsMode::Name;
  const bool all = mode == TOldGuestsMode::All;
  for (QWidget* w : {static_cast<QWidget*>(lblYear), static_cast<QWidget*>(spnYear), static_cast<QWidget*>(btnSearch)})
    w->setVisible(!all);
  for (QWidget* w : {static_cast<QWidget*>(lblFromDate), static_cast<QWidget*>(dtpFromDate),
                     static_cast<QWidget*>(lblToDate), static_cast<QWidget*>(dtpToDate)})
    w->setVisible(dates);
  lblName->setVisible(names);
  edName->setVisible(names);
  cbCurrentYear->setVisible(names);
  if (dates) {
    // The year box is checked (and hidden) in the date modes; checking it sets this year.
    if (!cbCurrentYear->isChecked()) {
      // Setting the box from code does not emit clicked, so its handler is called by hand. It
      // enables the year field again and sets it to this year, which moves the dates too if the
      // year differs.
      cbCurrentYear->setChecked(true);
      cbCurrentYearClick();
    }
    // The captions name the date each bound refers to: arrival for both in Arrival mode, departure
    // for both in Departure mode, and from arrival to departure in Period mode.
    lblFromDate->setText(mode == TOldGuestsMode::Departure ? QStringLiteral("Από Αναχώρηση")
                                                           : QStringLiteral("Από Άφιξη"));
    lblToDate->setText(mode == TOldGuestsMode::Arrival ? QStringLiteral("Έως Άφιξη") : QStringLiteral("Έως Αναχώρηση"));
  }
  if (all) {
    list_.Reset();
    OpenList();
  } else if (names && !edName->text().isEmpty()) {
    btnSearchClick();
  }
}

void TfrmOldGuestsView::btnSearchClick() {
  TOldGuestsSearch search;
  search.mode = mode_;
  // isVisibleTo asks whether the field would show once this window does. isVisible would be false
  // for every field while the window is still hidden, and a search started at that point would
  // lose its dates or name. Fields hidden by the mode are left out, so the search keeps its
  // default values for them.
  if (dtpFromDate->isVisibleTo(this)) {
    search.from = dtpFromDate->date();
    search.to = dtpToDate->date();
  }
  if (edName->isVisibleTo(this)) search.name = edName->text();
  search.limitToYear = cbCurrentYear->isChecked();
  search.year = spnYear->value();
  list_.SetSearch(search);
  OpenList();
}

// Runs the current search and order of list_ again and refills the grid. Callers set the search or
// order first, and restore the selection afterwards if they need it.
void TfrmOldGuestsView::OpenList() {
  qryOldGuestsView_.close();
  // The model is reloaded while the query is closed, so the grid lets go of the old rows before
  // the new ones arrive; the second reload picks those up.
  model_->reload();
  list_.Open(qryOldGuestsView_);
  model_->reload();
  if (HasRow()) TNavigator::SelectRow(dbgrdOldGuests, 0);
  ShowCount();
}

void TfrmOldGuestsView::ShowCount() { lblOldGuestsCountNum->setText(QString::number(qryOldGuestsView_.recordCount())); }

void TfrmOldGuestsView::spnYearChange() {
  const int year = spnYear->value();
  dtpFromDate->setDate(QDate(year, 1, 1));
  // Period mode gets the whole year, so 2024 gives 1 January to 31 December 2024. In the other
  // modes both dates become 1 January 2024, a starting point to adjust.
  dtpToDate->setDate(mode_ == TOldGuestsMode::Period ? QDate(year, 12, 31) : QDate(year, 1, 1));
}

void TfrmOldGuestsView::cbCurrentYearClick() {
  const bool on = cbCurrentYear->isChecked();
  lblYear->setEnabled(on);
  spnYear->setEnabled(on);
  // A year that differs from the one shown triggers spnYearChange, so the dates follow. Unticking
  // leaves the year as it was, merely disabled.
  if (on) spnYear->setValue(Today().year());
}

void TfrmOldGuestsView::SortBy(int tag) {
  // An empty list is not reordered, and the request is not recorded in sort_ either.
  if (!HasRow()) return;
  sort_.Request(tag);
  // Title clicks arrive here too, so the menu tick has to be moved to match. setChecked does not
  // emit triggered, so the sort does not run twice.
  if (QAction* a = sortItems_.value(tag)) a->setChecked(true);
  list_.SetOrder(OldGuestsOrder(tag, sort_.ascending));
  OpenList();
}

void TfrmOldGuestsView::TitleClick(int column) {
  // Tag 0 marks a column that does not sort, and its title click is ignored.
  if (const int tag = SortTagOfColumn(column)) SortBy(tag);
}

bool TfrmOldGuestsView::HasRow() const { return qryOldGuestsView_.isOpen() && !qryOldGuestsView_.isEmpty(); }

// Falls back to row 0 when the grid has no current cell. In an empty list row 0 does not exist, so
// callers check HasRow first.
int TfrmOldGuestsView::CurrentRow() const {
  const int row = dbgrdOldGuests->currentIndex().row();
  return row < 0 ? 0 : row;
}

// Searches the loaded rows one after another for the id and selects the match. When none matches
// the selection stays as it is, which after OpenList means the first row.
void TfrmOldGuestsView::SelectOldGuest(int oldGuestId) {
  const int column = qryOldGuestsView_.fieldIndex(QStringLiteral("old_guest_id"));
  for (int row = 0; row < qryOldGuestsView_.recordCount(); ++row)
    if (qryOldGuestsView_.value(row, column).toInt() == oldGuestId) {
      TNavigator::SelectRow(dbgrdOldGuests, row);
      return;
    }
}

bool TfrmOldGuestsView::ReadCurrent(TOldGuest& oldGuest) {
  if (!HasRow()) return false;
  // ReadOldGuest reads the record the query stands on, and moving through the grid does not by
  // itself set that position. The query stays on this row afterwards, which mnViewGuestClick uses
  // to read a further field.
  qryOldGuestsView_.seek(CurrentRow());
  ReadOldGuest(qryOldGuestsView_, oldGuest);
  return true;
}

void TfrmOldGuestsView::mnGuestCountClick() {
  // Passes the query behind the grid, so the figure belongs to the list currently loaded and
  // changes with the search.
  ShowMessage(QStringLiteral("Αριθμός πελατών : ") + QString::number(CountOldGuestPersons(qryOldGuestsView_)));
}

void TfrmOldGuestsView::mnAverageAgeClick() {
  ShowMessage(AverageAgeMessage(AverageAge(OldGuestBirthdays(qryOldGuestsView_))));
}

void TfrmOldGuestsView::mnDeleteClick() {
  TOldGuest g;
  if (!ReadCurrent(g)) return;
  if (Dialogs().question(QStringLiteral("θέλετε να διαγράψετε την κράτηση;"), {TMsgButton::Yes, TMsgButton::No},
                         QStringLiteral("Διαγραφή")) != TMsgButton::Yes)
    return;
  // Noted before OpenList moves the selection to the top. The same row number then holds the
  // record that followed the deleted one. After deleting the last of ten, row 9, the limit is 8
  // and the new last row is selected.
  const int row = CurrentRow();
  DeleteOldGuest(db_, g.old_guest_id);
  OpenList();
  TNavigator::SelectRow(dbgrdOldGuests, std::min(row, qryOldGuestsView_.recordCount() - 1));
}

void TfrmOldGuestsView::mnModifyClick() {
  TOldGuest g;
  if (!ReadCurrent(g)) return;
  {
    TfrmOldGuestsModify w(db_, this);
    w.SetData(g);
    ShowModal(w);
  }
  // Runs after the dialog has been destroyed, whether or not anything was changed in it. A changed
  // name or date can move the record to another row, so it is found again by id.
  dbnvGuestsView->run(TNavigator::Refresh);
  SelectOldGuest(g.old_guest_id);
}

void TfrmOldGuestsView::mnViewGuestClick() {
  TOldGuest g;
  if (!ReadCurrent(g)) return;
  TfrmOldGuestView w(this);
  // The agent's name is read straight from the query, which ReadCurrent has just placed on this
  // row; calling it earlier would read whichever row the query stood on.
  w.SetData(g, qryOldGuestsView_.asText(QStringLiteral("display_name")));
  // The card's booking button shows the booking of this window's current row.
  w.ViewBooking = [this] { mnViewBookingClick(); };
  ShowModal(w);
}

void TfrmOldGuestsView::mnViewBookingClick() {
  if (!HasRow()) return;
  const QVariant id = qryOldGuestsView_.value(CurrentRow(), qryOldGuestsView_.fieldIndex(QStringLiteral("booking_id")));
  // A stay without a booking has a NULL id, passed on as -1, because toInt would turn it into 0
  // and hide the difference.
  OpenBookingView(this, db_, id.isNull() ? -1 : id.toInt());
}

void TfrmOldGuestsView::mnViewPassportsClick() {
  TOldGuest g;
  if (!ReadCurrent(g)) return;
  // The folder and the day both come from the guest's arrival date, so the pictures are looked up
  // under the day the stay began.
  const TPassportsPath path = PassportsPath(g.arrival, PassportsFolder);
  OpenPassportsViewer(this, path.Folder, path.Day, g.room_number);
}

void TfrmOldGuestsView::dbgrdOldGuestsDblClick(Qt::KeyboardModifiers keys) {
  if (keys & Qt::ControlModifier) mnViewPassportsClick();
  else mnViewGuestClick();
}

void TfrmOldGuestsView::mnPassportFolderClick() {
  TOldGuest g;
  if (!ReadCurrent(g)) return;
  Dialogs().openLocation(PassportsPath(g.arrival, PassportsFolder).Folder);
}

void TfrmOldGuestsView::mnRepeatersClick() {
  // Created at the first use and kept for later ones. This window is its parent and deletes it.
  if (!repeaters_) repeaters_ = new TfrmOldGuestsRepeaters(db_, this);
  // SetData has to come before show, because FormShow reads the start flag. The empty name and
  // false open the window without a search.
  repeaters_->SetData(QString(), false);
  repeaters_->show();
  repeaters_->raise();
  repeaters_->activateWindow();
}

void TfrmOldGuestsView::mnExportEmailsClick() {
  // Reads the guests from the database and not from the grid, so the current search does not
  // narrow the export.
  const QList<TGuestEmail> guests = ReadGuestEmails(db_);
  if (guests.isEmpty()) {
    ShowMessage(QStringLiteral("Δέν υπάρχουν πελάτες με email!"));
    return;
  }
  // The list is captured by reference, so the callback must run before this method returns.
  SaveExport({.name = QStringLiteral("emails"), .proposed = GuestEmailsDefaultFile()},
             [&](const QString& path) { return SaveGuestEmails(guests, path); });
}

// An empty name leaves the waiting name untouched, and the window then opens with the current
// year's list.
void ShowOldGuests(DbConnection& db, QWidget* owner, const QString& guestName) {
  ShowKept<TfrmOldGuestsView>(owner, db, [&](TfrmOldGuestsView& w) {
    if (!guestName.isEmpty()) w.SetData(guestName);
  });
}

// Does nothing when all the names are empty or when no name is chosen. Otherwise the chosen name
// is searched in the old guests window.
void ShowReturningGuest(DbConnection& db, QWidget* owner, const QStringList& names) {
  QString chosen;
  bool any = false;
  for (const QString& n : names) any = any || !n.isEmpty();
  if (any && ChooseGuestName(owner, names, chosen)) ShowOldGuests(db, owner, chosen);
}
