/*
 * Shows the rooms against their days in a grid and lets the user put cleaning marks and notes on
 * them, with a second page listing the notes. A command finds its room and day through
 * CurrentRoomDay, writes to the database and calls FillCleaningGrid, which loads everything again,
 * so what is seen comes from the stored rows. The sort order, the orientation and the scroll
 * position are shared settings, read at the first showing and written at closing. Room and day
 * lines count from 1, and the model turns them into rows or columns according to the orientation.
 */
#include "housekeeping/frmCleaning.h"

#include "accounting/OpenBalances.h"
#include "common/CodeSets.h"
#include "common/ColorCodes.h"
#include "common/ExportFile.h"
#include "common/Helpers.h"
#include "common/ParamsColors.h"
#include "common/UserSettings.h"
#include "housekeeping/CleaningExport.h"
#include "housekeeping/CleaningGridModel.h"
#include "housekeeping/CleaningMarks.h"
#include "housekeeping/OpenCleaningHistory.h"
#include "housekeeping/OpenCleaningReport.h"
#include "housekeeping/OpenLaundry.h"
#include "kit/WidgetControls.h"
#include "platform/core/Clock.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/xls/XlsWriter.h"

#include <QAction>
#include <algorithm>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString MsgDeleteNote = QStringLiteral("θέλετε να διαγράψετε την σημείωση;");
const QString CaptionDelete = QStringLiteral("Διαγραφή");

// The notes list: room, day as "Δευ 05/07", the row's mark and the note; titles bold in maroon.
class TCleaningNotesModel : public DbTableModel {
public:
  // The third column has no field name because its text is made from cleaning_action in cellValue.
  TCleaningNotesModel(DbQuery& query, QObject* parent) : DbTableModel(query, parent) {
    setColumns({{QStringLiteral("room_number"), QStringLiteral("Δωμάτιο"), Qt::AlignCenter},
                {QStringLiteral("cleaning_date"), QStringLiteral("Ημερομηνία"), Qt::AlignCenter},
                {QString(), QStringLiteral("Ενέργεια"), Qt::AlignLeft | Qt::AlignVCenter},
                {QStringLiteral("cleaning_note"), QStringLiteral("Σημείωση"), Qt::AlignLeft | Qt::AlignVCenter}});
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::FontRole) {
      QFont f;
      f.setBold(true);
      return f;
    }
    if (o == Qt::Horizontal && role == Qt::ForegroundRole) return QColor(128, 0, 0);
    return DbTableModel::headerData(section, o, role);
  }

protected:
  QVariant cellValue(int row, int column) const override {
    DbQuery& q = query();
    if (column == 1) {
      const QDate day = q.value(row, q.fieldIndex(QStringLiteral("cleaning_date"))).toDate();
      if (!day.isValid()) return {};
      // Qt counts Monday as 1 and the array starts at 0, so a Monday takes DayNames[0].
      return DayNames[size_t(day.dayOfWeek() - 1)] + u' ' + day.toString(QStringLiteral("dd/MM"));
    }
    if (column == 2) return CleaningActionMark(q.value(row, q.fieldIndex(QStringLiteral("cleaning_action"))).toInt());
    return DbTableModel::cellValue(row, column);
  }
};
}  // namespace

// The notes query gets a first text here but is not opened; RefreshNotes sets the text again for
// the chosen order and opens it.
TfrmCleaning::TfrmCleaning(DbConnection& db, QWidget* parent)
    : TFormMainWindow(parent), db_(db), qryCleaningsNotes(db, CleaningNotesSql(false)) {
  setObjectName(QStringLiteral("frmCleaning"));
  setWindowFlag(Qt::Window);
  setWindowTitle(QStringLiteral("Καθαρισμός δωματίων"));
  // It opens maximised; restored, it keeps a size in which a fortnight of rooms can be read.
  resize(1280, 760);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  auto* tabCleaning = new QWidget(PageControl1);
  tabCleaning->setObjectName(QStringLiteral("tabCleaning"));
  auto* tabNotes = new QWidget(PageControl1);
  tabNotes->setObjectName(QStringLiteral("tabNotes"));
  PageControl1->addTab(tabCleaning, QStringLiteral("Καθαριότητα"));
  PageControl1->addTab(tabNotes, QStringLiteral("Σημειώσεις"));
  setCentralWidget(PageControl1);

  // The string grid: row 0 and column 0 are the header sections and stay in place.
  sgrdCleaning = new QTableView(tabCleaning);
  sgrdCleaning->setObjectName(QStringLiteral("sgrdCleaning"));
  model_ = new TCleaningGridModel(sgrdCleaning);
  model_->setFont(sgrdCleaning->font());
  sgrdCleaning->setModel(model_);
  // One cell at a time, because marks and notes act on the current cell. Editing in place is off:
  // changes go through the commands.
  sgrdCleaning->setSelectionMode(QAbstractItemView::SingleSelection);
  sgrdCleaning->setSelectionBehavior(QAbstractItemView::SelectItems);
  sgrdCleaning->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Scrolling by item makes a scroll bar's value a count of rows or columns. The stored
  // CleaningsTopRow and CleaningsLeftCol rest on that; scrolling by pixel would make them
  // meaningless.
  sgrdCleaning->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  sgrdCleaning->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  sgrdCleaning->horizontalHeader()->setDefaultSectionSize(84);
  sgrdCleaning->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sgrdCleaning->horizontalHeader()->setHighlightSections(false);
  sgrdCleaning->verticalHeader()->setDefaultSectionSize(22);
  sgrdCleaning->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sgrdCleaning->verticalHeader()->setHighlightSections(false);
  sgrdCleaning->verticalHeader()->setMinimumWidth(84);
  sgrdCleaning->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* gridLayout = new QVBoxLayout(tabCleaning);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  gridLayout->addWidget(sgrdCleaning);

  DBGrid1 = MakeGridView(tabNotes, QStringLiteral("DBGrid1"));
  notesModel_ = new TCleaningNotesModel(qryCleaningsNotes, DBGrid1);
  DBGrid1->setModel(notesModel_);
  DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* notesLayout = new QVBoxLayout(tabNotes);
  notesLayout->setContentsMargins(0, 0, 0, 0);
  notesLayout->addWidget(DBGrid1);
  for (int c = 0; c < 4; ++c) DBGrid1->setColumnWidth(c, c == 3 ? 400 : c == 1 ? 100 : 80);

  // Both menu bars have to exist before they are moved into the shared widget and before
  // ShowWindowMenu, which touches the two of them.
  BuildMenus();
  BuildNotesMenus();
  // The two window menus share the place of the menu bar; the page shown decides which is seen.
  auto* menus = new QWidget(this);
  auto* menusLayout = new QVBoxLayout(menus);
  menusLayout->setContentsMargins(0, 0, 0, 0);
  menusLayout->setSpacing(0);
  // The bars get the holding widget as their parent, since a main window has one place for a menu
  // and it is taken by that widget.
  mnCleanings->setParent(menus);
  mnCleaningsNotes->setParent(menus);
  menusLayout->addWidget(mnCleanings);
  menusLayout->addWidget(mnCleaningsNotes);
  setMenuWidget(menus);
  ShowWindowMenu(false);

  // Connected after the pages are added: the first addTab already changes the current page and
  // would otherwise load the grid while the window is being built.
  Connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  // The selection model is made by setModel, so this connection has to come after it and would be
  // lost if another model were set.
  Connect(sgrdCleaning->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { sgrdCleaningAfterSelection(current); });
  Connect(sgrdCleaning, &QTableView::doubleClicked, this, [this] { mnNoteViewClick(); });
  Connect(sgrdCleaning, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const QModelIndex at = sgrdCleaning->indexAt(pos);
    // Makes the clicked cell current, so the pop-up's commands act on it. A click outside the
    // cells leaves the current cell alone.
    if (at.isValid()) sgrdCleaning->setCurrentIndex(at);
    popCleanings->popup(sgrdCleaning->viewport()->mapToGlobal(pos));
  });
  Connect(DBGrid1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { popCleaningsNotes->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
  CleaningsOrientVertical = false;  // until User.ini is read at the first showing
}

TfrmCleaning::~TfrmCleaning() = default;

const TCleaningGrid& TfrmCleaning::Grid() const { return model_->Grid(); }

namespace {
// One command that may appear in the menu bar, in the grid's pop-up or in both. The tag is the cc
// code handed to popCleaningAction.
struct TCommandItem {
  const char* menuName;  // empty: pop-up only
  const char* popName;   // empty: menu only
  const char* caption;
  const char* popCaption;  // the pop-up's caption when it differs
  int tag;
  const char* shortcut;
};
}  // namespace

// Builds the menu bar and the grid's pop-up together, so twin entries share one handler.
// Separators and submenus are added between the loops, which makes the order of these blocks the
// order on screen.
void TfrmCleaning::BuildMenus() {
  mnCleanings = new QMenuBar(this);
  mnCleanings->setObjectName(QStringLiteral("mnCleanings"));
  popCleanings = new QMenu(this);
  popCleanings->setObjectName(QStringLiteral("popCleanings"));

  const auto addMenu = [this](const QString& name, const QString& caption) {
    QMenu* m = mnCleanings->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
  };
  const auto add = [this](QWidget* menu, const char* name, const char* caption, const char* shortcut,
                          std::function<void()> handler) {
    QAction* a = AddMenuAction(menu, QString::fromLatin1(name), QString::fromUtf8(caption), this, std::move(handler));
    // Keys are given to the menu-bar entries alone. The pop-up twins pass no shortcut, because Qt
    // treats a key held by two active actions as ambiguous and runs neither.
    if (shortcut) {
      a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
      a->setShortcutContext(Qt::WindowShortcut);
    }
    return a;
  };
  // Marks of one room. The letter keys are plain K, P, S and A.
  const TCommandItem room[] = {
      {"mnCleaningClean", "popClean", "Καθάρισμα", nullptr, ccClean, "K"},
      {"mnCleaningTowels", "popTowels", "Πετσέτες", nullptr, ccTowels, "P"},
      {"mnCleaningSheets", "popSheets", "Σεντόνια", nullptr, ccSheets, "S"},
      {"mnCleaningChange", "popChanges", "Πετσέτες/Σεντόνια", nullptr, ccTowelsAndSheets, "A"},
      {"mnCleaningCancel", "popCancel", "Ακύρωση ημέρας", nullptr, ccClearDay, "F2"},
      {"mnArrival", "popArrival", "Άφιξη", nullptr, ccArrival, nullptr},
      {"mnDeparture", "popDeparture", "Αναχώρηση", nullptr, ccDeparture, nullptr},
      {"", "popRoomChange", "Μεταφορά", nullptr, ccRoomMove, nullptr},
      {"mnCleaningDeny", "popCleaningDeny", "Άρνηση", nullptr, ccRefuse, "F5"},
  };
  const TCommandItem group[] = {
      {"mnGroupClean", "popGroupClean", "Καθαρίσματα", "Ομδ Καθαρίσματα", ccGroupClean, "Ctrl+K"},
      {"mnGroupTowels", "popGroupTowels", "Πετσέτες", "Ομδ Πετσέτες", ccGroupTowels, "Ctrl+P"},
      {"mnGroupSheets", "popGroupSheets", "Σεντόνια", "Ομδ Σεντόνια", ccGroupSheets, "Ctrl+S"},
      {"mnGroupChanges", "popGroupChanges", "Πετσέτες/Σεντόνια", "Ομδ Πετσέτες/Σεντόνια", ccGroupTowelsAndSheets,
       "Ctrl+A"},
      {"mnGroupCancel", "popGroupCancel", "Ακυρώσεις", "Ομδ ακύρωση ημέρας", ccGroupClearDay, nullptr},
  };

  QMenu* mnCleaning = addMenu(QStringLiteral("mnCleaning"), QStringLiteral("Δωμάτιο"));
  for (const TCommandItem& c : room) {
    // The number is copied out for the handler, as the table is a local array and is gone when the
    // command runs.
    const int tag = c.tag;
    const auto run = [this, tag] { popCleaningAction(tag); };
    // An empty menu name leaves the entry out of the bar: the room move is in the pop-up alone.
    if (*c.menuName) add(mnCleaning, c.menuName, c.caption, c.shortcut, run);
    add(popCleanings, c.popName, c.popCaption ? c.popCaption : c.caption, nullptr, run);
  }
  mnCleaning->addSeparator();
  // Tag 1 removes all marks of the room after a question. Tag 2 removes those from tomorrow on
  // without one; the object name speaks of today, the caption and the code of tomorrow.
  add(mnCleaning, "mnCleaningCancelAllStay", "Ακύρωση όλων", "F3", [this] { mnCleaningCancelAllStayClick(1); });
  add(mnCleaning, "mnCleaningCancelFromToday", "Ακύρωση όλων από αύριο", "F4",
      [this] { mnCleaningCancelAllStayClick(2); });

  popCleanings->addSeparator();
  QMenu* mnGroup = addMenu(QStringLiteral("mnGroup"), QStringLiteral("Δωμάτια"));
  for (const TCommandItem& c : group) {
    const int tag = c.tag;
    const auto run = [this, tag] { popCleaningAction(tag); };
    add(mnGroup, c.menuName, c.caption, c.shortcut, run);
    // The group entries have to carry a pop-up caption, as there is no fallback here as there is
    // for the room entries. In the pop-up they stand beside the single-room commands, and the
    // different caption tells them apart.
    add(popCleanings, c.popName, c.popCaption, nullptr, run);
  }

  popCleanings->addSeparator();
  QMenu* mnNote = addMenu(QStringLiteral("mnNote"), QStringLiteral("Σημείωση"));
  QMenu* popNotes = popCleanings->addMenu(QStringLiteral("Σημειώσεις"));
  popNotes->setObjectName(QStringLiteral("popNotes"));
  add(mnNote, "mnNoteView", "Προβολή", nullptr, [this] { mnNoteViewClick(); });
  add(mnNote, "mnNoteInsert", "Εισαγωγή/Αλλαγή", nullptr, [this] { mnNoteInsertModifyDeleteClick(1); });
  add(mnNote, "mnNoteDelete", "Διαγραφή", nullptr, [this] { mnNoteInsertModifyDeleteClick(2); });
  add(popNotes, "popNotesView", "Προβολή", nullptr, [this] { mnNoteViewClick(); });
  add(popNotes, "popNotesInsert", "Εισαγωγή/Αλλαγή", nullptr, [this] { mnNoteInsertModifyDeleteClick(1); });
  add(popNotes, "popNoteDelete", "Διαγραφή", nullptr, [this] { mnNoteInsertModifyDeleteClick(2); });

  QMenu* mnSort = addMenu(QStringLiteral("mnSort"), QStringLiteral("Ταξινόμηση"));
  // Positions 0, 1 and 2 match the tags 1, 2 and 3 given to SortBy, and CheckSortItem relies on
  // the same order.
  sortItems_[0] = add(mnSort, "mnSortByArrival", "Άφιξη", nullptr, [this] { SortBy(1); });
  sortItems_[1] = add(mnSort, "mnSortByDeparture", "Αναχώρηση", nullptr, [this] { SortBy(2); });
  sortItems_[2] = add(mnSort, "mnSortByRoom", "Δωμάτιο", nullptr, [this] { SortBy(3); });
  for (QAction* a : sortItems_) a->setCheckable(true);

  QMenu* mnOrientation = addMenu(QStringLiteral("mnOrientation"), QStringLiteral("Προσανατολισμός"));
  mnOrientationVertical =
      add(mnOrientation, "mnOrientationVertical", "Κάθετος", nullptr, [this] { mnOrientationVerticalClick(); });
  mnOrientationHorizontal =
      add(mnOrientation, "mnOrientationHorizontal", "Οριζόντιος", nullptr, [this] { mnOrientationHorizontalClick(); });
  mnOrientationVertical->setCheckable(true);
  mnOrientationHorizontal->setCheckable(true);

  QMenu* mnCleaningReport = addMenu(QStringLiteral("mnCleaningReport"), QStringLiteral("Αναφορά"));
  // The reports ask the clock when they are clicked and do not use the window's stored Today.
  add(mnCleaningReport, "mnCleaningReportToday", "Σημερινών καθαρισμάτων", nullptr,
      [this] { OpenCleaningReport(this, db_, ::Today()); });
  add(mnCleaningReport, "mnCleaningReportTommorrow", "Αυριανών καθαρισμάτων", nullptr,
      [this] { OpenCleaningReport(this, db_, ::Today().addDays(1)); });
  add(mnCleaningReport, "mnCleaningReportSelectedCell", "Ημέρας επιλεγμένου κελιού", nullptr, [this] {
    // Without an occupied room there is no day line to report on.
    if (CurrentDayLine() > 0) OpenCleaningReport(this, db_, Grid().DayOf(CurrentDayLine()));
  });
  add(mnCleanings, "mnCheckCleanings", "Έλεγχος", nullptr, [this] { mnCheckCleaningsClick(); });
  add(mnCleanings, "mnExport", "Εξαγωγή", nullptr, [this] { mnExportClick(); });
  QMenu* mnArchive = addMenu(QStringLiteral("mnArchive"), QStringLiteral("Ιστορικό"));
  add(mnArchive, "mnArchiveView", "Προβολή", nullptr, [this] { ShowCleaningHistory(this, db_); });
  add(mnArchive, "mnArchiveDelete", "Διαγραφή", nullptr, [this] { AskDeleteCleaningHistory(db_); });
  add(mnArchive, "mnArchivePercentage", "Ποσοστά", nullptr, [this] { OpenCleaningPercentage(this, db_); });
  QMenu* mnLaundry = addMenu(QStringLiteral("mnLaundry"), QStringLiteral("Πλυντήριο"));
  add(mnLaundry, "mnLaundrySend", "Παράδοση στο πλυντήριο", nullptr, [this] { LaundryDeliveryReceipt(this, db_, 1); });
  add(mnLaundry, "mnLaundryReceive", "Παραλαβή από πλυντήριο", nullptr,
      [this] { LaundryDeliveryReceipt(this, db_, 2); });
  add(mnLaundry, "mnLaundryDeleteLast", "Διαγραφή τελευταίας καταχώρησης", nullptr, [this] { LaundryDeleteLast(db_); });
  add(mnLaundry, "mnLaundryView", "Προβολή παραδόσεων - παραλαβών", nullptr, [this] { ShowLaundryView(this, db_); });
  add(mnLaundry, "mnLaundryReport", "Αναφορά παραδόσεων - παραλαβών", nullptr,
      [this] { ShowLaundryReport(this, db_); });
}

void TfrmCleaning::BuildNotesMenus() {
  mnCleaningsNotes = new QMenuBar(this);
  mnCleaningsNotes->setObjectName(QStringLiteral("mnCleaningsNotes"));
  QMenu* mnSortNotes = mnCleaningsNotes->addMenu(QStringLiteral("Ταξινόμηση"));
  mnSortNotes->setObjectName(QStringLiteral("mnSortNotes"));
  // Remembers the order and reads the list again. The handlers keep a copy of this function, which
  // holds no more than the window's pointer.
  const auto sortNotes = [this](bool byRoom) {
    notesByRoom_ = byRoom;
    RefreshNotes();
  };
  AddMenuAction(mnSortNotes, QStringLiteral("mnSortNotesRoom"), QStringLiteral("Δωμάτιο"), this,
                [sortNotes] { sortNotes(true); });
  AddMenuAction(mnSortNotes, QStringLiteral("mnSortNotesDate"), QStringLiteral("Ημερομηνία"), this,
                [sortNotes] { sortNotes(false); });
  QMenu* mnNotes = mnCleaningsNotes->addMenu(QStringLiteral("Σημειώσεις"));
  mnNotes->setObjectName(QStringLiteral("mnNotes"));
  AddMenuAction(mnNotes, QStringLiteral("mnNotesModify"), QStringLiteral("Αλλαγή"), this,
                [this] { mnNoteModify1Click(); });
  AddMenuAction(mnNotes, QStringLiteral("mnNotesDelete"), QStringLiteral("Διαγραφή"), this,
                [this] { mnNotesDelete1Click(); });
  popCleaningsNotes = new QMenu(this);
  popCleaningsNotes->setObjectName(QStringLiteral("popCleaningsNotes"));
  AddMenuAction(popCleaningsNotes, QStringLiteral("popNotesModify"), QStringLiteral("Αλλαγή"), this,
                [this] { mnNoteModify1Click(); });
  AddMenuAction(popCleaningsNotes, QStringLiteral("popNotesDelete"), QStringLiteral("Διαγραφή"), this,
                [this] { popNotesDeleteClick(); });
}

void TfrmCleaning::ShowWindowMenu(bool notes) {
  mnCleanings->setVisible(!notes);
  mnCleaningsNotes->setVisible(notes);
  // A hidden menu's keys must not act on the other page.
  for (QAction* a : mnCleanings->findChildren<QAction*>())
    if (!a->shortcut().isEmpty()) a->setShortcutContext(notes ? Qt::WidgetShortcut : Qt::WindowShortcut);
}

// The settings are read once, before the first load needs the sort order, orientation and scroll
// position. Later showings keep the values in memory, which the user may have changed since.
void TfrmCleaning::FormShow() {
  if (FirstShow) {
    FirstShow = false;
    ReadUserSettings();
  }
  // Forgetting the rooms already reported lets a new showing warn about them again.
  reportedSkipped_.clear();
  setWindowState(windowState() | Qt::WindowMaximized);
  ShowingSteps();
}

// Brings the window to its starting state with freshly loaded rooms. A change of orientation runs
// it as well as a showing, so whatever is added here happens in both cases.
void TfrmCleaning::ShowingSteps() {
  // The model's drawing and the decision on a mark both use this stored day, so they agree with
  // each other until these steps run again.
  Today = ::Today();
  PageControl1->setCurrentIndex(0);
  ShowWindowMenu(false);
  CheckSortItem();
  // The focused cell is drawn as selected, in the selected cell's colour.
  QPalette p = sgrdCleaning->palette();
  // A colour code that gives no valid colour leaves the highlight of the palette as it is.
  const QColor select = ColorFromCode(CleanCellSelect, p);
  if (select.isValid()) {
    // The inactive group is set too, so the chosen cell keeps its colour while another window has
    // the focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
      p.setColor(group, QPalette::Highlight, select);
      p.setColor(group, QPalette::HighlightedText, TextColorOn(select));
    }
  }
  sgrdCleaning->setPalette(p);
  FillCleaningGrid();
}

void TfrmCleaning::CheckSortItem() {
  // A checkable item turns its own tick when clicked, so clicking the ticked one would clear it.
  // All three are reset and the one in force is ticked again.
  for (QAction* a : sortItems_) a->setChecked(false);
  // The items' Tags are 1 arrival, 2 departure, 3 room; CleaningsSortBy 1, 2, 0.
  if (CleaningsSortBy == csByArrival) sortItems_[0]->setChecked(true);
  else if (CleaningsSortBy == csByDeparture) sortItems_[1]->setChecked(true);
  else if (CleaningsSortBy == csByRoom) sortItems_[2]->setChecked(true);
}

void TfrmCleaning::CheckOrientationItem() {
  mnOrientationVertical->setChecked(CleaningsOrientVertical);
  mnOrientationHorizontal->setChecked(!CleaningsOrientVertical);
}

// Loads the rooms again and puts the user back where he was: same cell, same scroll position. The
// cell is kept by its position, so after another sort it may hold a different room.
void TfrmCleaning::FillCleaningGrid() {
  const QModelIndex current = sgrdCleaning->currentIndex();
  // Taken before the model gets its new contents. With no current cell both numbers are -1, and
  // the validity test below keeps a cell from being chosen for the user.
  const int row = current.row(), column = current.column();
  TCleaningGrid grid = LoadCleaningGrid(db_, CleaningsSortBy);
  // The grid is reloaded after nearly each command, so the warning comes only when the set of
  // skipped rooms differs from the last one. An empty set is remembered too: rooms skipped again
  // later are reported again.
  if (grid.SkippedRooms != reportedSkipped_) {
    reportedSkipped_ = grid.SkippedRooms;
    if (!grid.SkippedRooms.isEmpty()) Dialogs().message(SkippedRoomsMessage(grid.SkippedRooms), TMsgKind::Warning);
  }
  // Setting the current cell fires sgrdCleaningAfterSelection, which would store the scroll
  // position of the moment before ApplyScrollPosition has restored the wanted one. The flag holds
  // that back.
  loading_ = true;
  model_->SetGrid(std::move(grid), CleaningsOrientVertical, Today);
  if (model_->rowCount() > 0) {
    CheckOrientationItem();
    // Clamped to the new size: row 12 in a grid that now has 10 rows becomes row 9. The clamp
    // needs a grid that is not empty, hence the test on the row count.
    const QModelIndex again =
        model_->index(std::clamp(row, 0, model_->rowCount() - 1), std::clamp(column, 0, model_->columnCount() - 1));
    if (current.isValid()) sgrdCleaning->selectionModel()->setCurrentIndex(again, QItemSelectionModel::ClearAndSelect);
    ApplyScrollPosition();
  }
  loading_ = false;
}

void TfrmCleaning::ApplyScrollPosition() {
  // Laid out at once, because the scroll bars take their ranges from the layout and would cut the
  // values set below to the old ranges.
  sgrdCleaning->doItemsLayout();
  // The settings count from 1 and the scroll bar from 0: top row 5 sets the value 4.
  sgrdCleaning->verticalScrollBar()->setValue(CleaningsTopRow - 1);
  sgrdCleaning->horizontalScrollBar()->setValue(CleaningsLeftCol - 1);
}

void TfrmCleaning::SetCurrentCell(int roomLine, int dayLine) {
  sgrdCleaning->setCurrentIndex(model_->IndexOf(roomLine, dayLine));
}

int TfrmCleaning::CurrentRoomLine() const { return model_->RoomLineOf(sgrdCleaning->currentIndex()); }

int TfrmCleaning::CurrentDayLine() const { return model_->DayLineOf(sgrdCleaning->currentIndex()); }

// The orientation of the grid as it is now loaded. The setting CleaningsOrientVertical can already
// differ until the next SetGrid.
bool TfrmCleaning::Vertical() const { return model_->Vertical(); }

void TfrmCleaning::sgrdCleaningAfterSelection(const QModelIndex& current) {
  if (!current.isValid()) return;
  // Stored counting from 1, as the scroll settings are.
  SelectedCol = current.column() + 1;
  SelectedRow = current.row() + 1;
  if (loading_) return;
  // Every reload scrolls back to where the user last selected.
  CleaningsTopRow = sgrdCleaning->verticalScrollBar()->value() + 1;
  CleaningsLeftCol = sgrdCleaning->horizontalScrollBar()->value() + 1;
}

bool TfrmCleaning::CurrentRoomDay(int& roomLine, int& dayLine, TRoomStay& stay, QDate& day) const {
  if (RoomCount() == 0) return false;
  const QModelIndex current = sgrdCleaning->currentIndex();
  if (!current.isValid()) return false;
  roomLine = CurrentRoomLine();
  dayLine = CurrentDayLine();
  if (roomLine < 1 || roomLine > RoomCount()) return false;
  // A copy, so the caller's stay does not depend on the grid it came from, which FillCleaningGrid
  // replaces.
  stay = Grid().RoomStays[size_t(roomLine - 1)];
  day = Grid().DayOf(dayLine);
  return true;
}

// Runs the mark commands for one room and for a group. DecideMark sees the command, the cell's
// present contents, the place of the day in the stay and today, and says whether to act and which
// code to write.
void TfrmCleaning::popCleaningAction(int tag) {
  int k = 0, d = 0;
  TRoomStay stay;
  QDate day;
  if (!CurrentRoomDay(k, d, stay, day)) return;
  const TMarkDecision decision = DecideMark(tag, Grid().At(k, d), StayDayOf(stay, day), day, Today);
  if (!decision.act) return;
  // Tells group commands by their range, so the group codes have to stay together between
  // ccGroupClean and ccGroupClearDay, with no single-room code among them.
  if (tag >= ccGroupClean && tag <= ccGroupClearDay) {
    // The group is worked out from all stays, the current room and the day; the code decided for
    // the current cell is written for the whole group.
    WriteGroupMark(db_, GroupRooms(Grid().RoomStays, k, day), day, decision.code);
  } else {
    // The cell shows its mark before the database is written. The reload below then replaces it
    // with what was stored.
    model_->SetCellMark(sgrdCleaning->currentIndex(), decision.code);
    WriteCleaningMark(db_, stay.Room, day, decision.code);
  }
  FillCleaningGrid();
}

void TfrmCleaning::mnCleaningCancelAllStayClick(int tag) {
  int k = 0, d = 0;
  TRoomStay stay;
  QDate day;
  if (!CurrentRoomDay(k, d, stay, day)) return;
  // Only the removal of all the room's marks asks first, and any answer but Yes leaves them in
  // place.
  if (tag == 1) {
    if (Dialogs().question(DeleteRoomMarksQuestion(stay.Room), {TMsgButton::Yes, TMsgButton::No},
                           QStringLiteral("Ακύρωση όλων")) != TMsgButton::Yes)
      return;
    DeleteRoomMarks(db_, stay.Room);
  } else {
    DeleteRoomMarksFromTomorrow(db_, stay.Room);
  }
  FillCleaningGrid();
}

void TfrmCleaning::mnNoteViewClick() {
  int k = 0, d = 0;
  TRoomStay stay;
  QDate day;
  if (!CurrentRoomDay(k, d, stay, day)) return;
  // The loaded grid already knows whether there is a note, so a cell without one costs no read.
  // The text itself is read fresh, and if the row has gone since, nothing is shown.
  if (!Grid().At(k, d).note) return;
  if (const std::optional<TCleaningRow> row = ReadCleaningDay(db_, stay.Room, day))
    Dialogs().message(row->cleaning_note);
}

// Tag 1 enters or changes the note of the current cell, any other tag deletes it.
void TfrmCleaning::mnNoteInsertModifyDeleteClick(int tag) {
  int k = 0, d = 0;
  TRoomStay stay;
  QDate day;
  if (!CurrentRoomDay(k, d, stay, day)) return;
  // Notes go on the arrival and departure days too.
  if (day < stay.Arrival || day > stay.Departure) return;
  // Read from the database and not taken from the grid, so the dialog starts from the text stored
  // now. A day without a row starts with an empty note.
  const std::optional<TCleaningRow> row = ReadCleaningDay(db_, stay.Room, day);
  if (tag == 1) {
    QString note = row ? CutCleaningNote(row->cleaning_note) : QString();
    if (!Dialogs().input(CleaningNoteCaption(stay.Room, day), QStringLiteral("Σημείωση"), note)) return;
    // A false answer ends the command without a reload, as does cancelling the input.
    if (!WriteCleaningNote(db_, stay.Room, day, note)) return;
  } else {
    if (Dialogs().question(MsgDeleteNote, {TMsgButton::Yes, TMsgButton::No}, CaptionDelete) != TMsgButton::Yes) return;
    if (!row) return;
    DeleteCleaningNote(db_, row->cleaning_id);
  }
  FillCleaningGrid();
}

// Puts the notes query on the list's current row, so callers can read its fields straight after.
// Without a current row it takes the first one; false means there is no row to read.
bool TfrmCleaning::CurrentNoteRow() {
  if (qryCleaningsNotes.isEmpty()) return false;
  const QModelIndex current = DBGrid1->currentIndex();
  qryCleaningsNotes.seek(current.isValid() ? current.row() : 0);
  return !qryCleaningsNotes.eof();
}

void TfrmCleaning::mnNoteModify1Click() {
  if (!CurrentNoteRow()) return;
  const QString stored = qryCleaningsNotes.asText(QStringLiteral("cleaning_note"));
  // The dialog changes this copy, and the stored text is kept for the comparison below.
  QString note = stored;
  if (!Dialogs().input(CleaningNoteCaption(qryCleaningsNotes.asText(QStringLiteral("room_number")),
                                           qryCleaningsNotes.asDate(QStringLiteral("cleaning_date"))),
                       QStringLiteral("Σημείωση"), note))
    return;
  note = CutCleaningNote(note);
  // Written only when the text differs, with the stored side trimmed for the comparison. The two
  // reloads run either way, since notes appear on both pages.
  if (note != stored.trimmed()) ChangeCleaningNote(db_, qryCleaningsNotes.asInt(QStringLiteral("cleaning_id")), note);
  RefreshNotes();
  FillCleaningGrid();
}

// The menu bar's way to delete: it asks, then leaves the work to popNotesDeleteClick, which looks
// up the current row again.
void TfrmCleaning::mnNotesDelete1Click() {
  if (!CurrentNoteRow()) return;
  if (Dialogs().question(MsgDeleteNote, {TMsgButton::Yes, TMsgButton::No}, CaptionDelete) != TMsgButton::Yes) return;
  popNotesDeleteClick();
}

// Deletes without asking. The pop-up calls it directly, and mnNotesDelete1Click calls it after its
// own question.
void TfrmCleaning::popNotesDeleteClick() {
  if (!CurrentNoteRow()) return;
  // The id is read before RefreshNotes, which replaces the rows the query stands on.
  DeleteCleaningNote(db_, qryCleaningsNotes.asInt(QStringLiteral("cleaning_id")));
  RefreshNotes();
  FillCleaningGrid();
}

// Reads the notes in the chosen order and keeps the row position. Without a current row the
// position is -1 and becomes 0; if the last of 5 notes was deleted, position 4 becomes 3.
void TfrmCleaning::RefreshNotes() {
  const int row = DBGrid1->currentIndex().row();
  qryCleaningsNotes.setSql(CleaningNotesSql(notesByRoom_));
  qryCleaningsNotes.open();
  notesModel_->reload();
  if (qryCleaningsNotes.recordCount() > 0)
    DBGrid1->setCurrentIndex(notesModel_->index(std::clamp(row, 0, qryCleaningsNotes.recordCount() - 1), 0));
}

// With no rooms loaded there is nothing to sort, and the stored order stays as it was.
void TfrmCleaning::SortBy(int tag) {
  if (RoomCount() == 0) return;
  // The menu's tags are not the setting's codes, so they are translated here.
  CleaningsSortBy = tag == 1 ? csByArrival : tag == 2 ? csByDeparture : csByRoom;
  CheckSortItem();
  FillCleaningGrid();
}

void TfrmCleaning::mnOrientationVerticalClick() {
  if (RoomCount() == 0) return;
  CleaningsOrientVertical = true;
  CheckOrientationItem();
  // The full starting steps run because the orientation is handed to the model together with a
  // newly loaded grid; ticking the item alone would not turn the lines.
  ShowingSteps();
}

void TfrmCleaning::mnOrientationHorizontalClick() {
  if (RoomCount() == 0) return;
  CleaningsOrientVertical = false;
  CheckOrientationItem();
  ShowingSteps();
}

// The page being entered is read again, so a note changed on one page is up to date on the other.
// The menu is switched first, so its keys already belong to the new page.
void TfrmCleaning::PageControl1Change() {
  const bool notes = PageControl1->currentIndex() == 1;
  ShowWindowMenu(notes);
  if (notes) RefreshNotes();
  else FillCleaningGrid();
}

void TfrmCleaning::mnExportClick() {
  TXlsWorkbook book;
  // Exports the grid as loaded, in the orientation on screen, without another read. The workbook
  // is complete before a file name is settled, so the function given to SaveExport has only to
  // write it.
  BuildCleaningWorkbook(book, Grid(), Vertical());
  SaveExport({.folder = BookingsFolder,
              .name = CleaningExportBaseName,
              .proposed = CleaningExportProposedName,
              .openCaption = QStringLiteral("Εξαγωγή καθαρισμάτων")},
             [&](const QString& path) { return book.Save(path); });
}

void TfrmCleaning::mnCheckCleaningsClick() {
  // Checks the loaded grid, not the database. Rooms with gaps are reported one message at a time,
  // and the message that there are none comes only when the list is empty.
  const QStringList rooms = RoomsWithCleaningGaps(Grid());
  for (const QString& room : rooms) Dialogs().message(CleaningGapMessage(room));
  if (rooms.isEmpty()) Dialogs().message(CleaningNoGapsMessage);
}

void TfrmCleaning::FormClose() {
  // The position is taken again here because the user may have scrolled without selecting a cell.
  // An empty grid is left out: its scroll bars stand at 0 and would replace the stored position
  // with 1.
  if (RoomCount() > 0) {
    CleaningsTopRow = sgrdCleaning->verticalScrollBar()->value() + 1;
    CleaningsLeftCol = sgrdCleaning->horizontalScrollBar()->value() + 1;
  }
  WriteUserSettings();
}
