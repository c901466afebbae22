/*
 * Runs one grid over one query, qryBookings. The view menu changes condition_, the sort menu and
 * the header clicks change order_, and reopen() then reads the list again with the text SetUpList
 * builds from both. TACSafeModelView draws from the rows the query holds, so a read has to be
 * followed by ShowList, which reloads the model and the room count. Editing and printing take
 * their rows from that same query, not from the grid's text.
 */
#include "housekeeping/frmBookingsACSafe.h"

#include "common/ParamsColors.h"
#include "common/ParamsGeneral.h"
#include "common/UserSettings.h"
#include "housekeeping/ACSafe.h"
#include "housekeeping/OpenACSafe.h"
#include "kit/WidgetListRefresh.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetGridDoubleClick.h"
#include "kit/WidgetNavigator.h"
#include "kit/WidgetPrinterButton.h"
#include "platform/core/Dates.h"
#include "platform/db/DbTableModel.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// These numbers are also the positions in the setColumns list and in the widths array of the
// constructor, and header clicks arrive as them. A new column has to take the same place in all
// three.
enum Column { colRoom, colArrival, colDeparture, colDays, colSafe, colAC, colSwitchOff };

// The room with its move mark, the two rental marks and the switch-off of a day before the
// departure are drawn from the row's fields.
class TACSafeModelView : public DbTableModel {
public:
  using DbTableModel::DbTableModel;

protected:
  // Room, Safe, A/C and switch-off have no field name in setColumns, so their text is made here.
  // Arrival, departure and days go to the base model through the default branch.
  QVariant cellValue(int row, int column) const override {
    const DbQuery& q = query();
    // Fields are found by name, so their order in the SELECT does not matter, but a field renamed
    // there has to be renamed here too.
    auto field = [&](const char* name) { return q.value(row, q.fieldIndex(QString::fromLatin1(name))); };
    switch (column) {
      case colRoom:
        return ACSafeRoomText(field("room_number").toString(), field("break_room_number").toString(),
                              field("break_done").toLongLong() != 0);
      case colSafe: return field("safe_box").toLongLong() != 0 ? QStringLiteral("√   ") : QString();
      case colAC: return field("ac").toLongLong() != 0 ? QStringLiteral("√   ") : QString();
      case colSwitchOff:
        return ACSwitchOffText(DateTimeFromVariant(field("ac_switch_off")), DateFromVariant(field("departure")));
      default: return DbTableModel::cellValue(row, column);
    }
  }
};
}  // namespace

TfrmBookingsACSafe::TfrmBookingsACSafe(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), qryBookings(db), db_(db) {
  setObjectName(QStringLiteral("frmBookingsACSafe"));
  setWindowTitle(QStringLiteral("Κλιματισμός - Χρηματοκιβώτια"));
  setWindowFlag(Qt::WindowMinMaxButtonsHint);
  auto* main = new QVBoxLayout(this);

  auto* bar = new QMenuBar(this);
  QMenu* view = bar->addMenu(QStringLiteral("Παρουσίαση"));
  // Entry tag - 1 belongs to view number tag: tag 3 takes views[2], mnViewACOff. The order has to
  // follow the numbering of ACSafeViewOf, and the loop's 7 has to follow the length of the table.
  const char* const views[][2] = {{"mnViewCheckedIn", "Κατηλημένα"},
                                  {"mnViewACOn", "Με κλιματισμό"},
                                  {"mnViewACOff", "Χωρίς κλιματισμό"},
                                  {"mnViewSafeOn", "Με χρηματοκιβώτιο"},
                                  {"mnViewSafeOff", "Χωρίς χρηματοκιβώτιο"},
                                  {"mnViewACSafeOn", "Με κλιματισμό / χρηματοκιβώτιο"},
                                  {"mnViewACSafeOff", "Χωρίς κλιματισμό / χρηματοκιβώτιο"}};
  for (int tag = 1; tag <= 7; ++tag) {
    QAction* a = AddMenuAction(view, QString::fromLatin1(views[tag - 1][0]), QString::fromUtf8(views[tag - 1][1]));
    // The tag is captured by value, because the loop variable is gone by the time the item is
    // clicked.
    Connect(a, &QAction::triggered, this, [this, tag] { SetViewCriteria(tag); });
  }
  QMenu* sort = bar->addMenu(QStringLiteral("Ταξινόμηση"));
  // Tags 1 to 3 are handed on as sort keys, so this order has to agree with the keys used in
  // dbgrdACSafeTitleClick: 1 room, 2 arrival, 3 departure.
  const char* const sorts[][2] = {
      {"mnSortRoomNumber", "Ανά δωμάτιο"}, {"mnSortArrivall", "Ανά άφιξη"}, {"mnSortDeparture", "Ανά αναχώρηση"}};
  for (int tag = 1; tag <= 3; ++tag) {
    QAction* a = AddMenuAction(sort, QString::fromLatin1(sorts[tag - 1][0]), QString::fromUtf8(sorts[tag - 1][1]));
    Connect(a, &QAction::triggered, this, [this, tag] { mnSetSortOrder(tag); });
  }
  main->setMenuBar(bar);

  auto* top = new QHBoxLayout;
  DBNavigator1 = new TNavigator(QStringLiteral("DBNavigator1"), true, this);
  top->addWidget(DBNavigator1);
  imgPrinter = new TPrinterButton(QStringLiteral("imgPrinter"), QStringLiteral("Εκτύπωση A/C - Safe"), this);
  top->addWidget(imgPrinter);
  cbPDF = MakeCheckBox(this, QStringLiteral("cbPDF"), QStringLiteral("PDF"));
  top->addWidget(cbPDF);
  cbPrintACSafe = MakeCheckBox(this, QStringLiteral("cbPrintACSafe"), QStringLiteral("Ενεργά A/C"));
  // Set before the toggled signal is connected below, so that opening the window does not write
  // the user settings.
  cbPrintACSafe->setChecked(ClimaPrint);
  top->addWidget(cbPrintACSafe);
  top->addStretch();
  lbRooms = MakeLabel(this, QStringLiteral("lbRooms"), QStringLiteral("Δωμ : 0"), true);
  top->addWidget(lbRooms);
  main->addLayout(top);

  dbgrdACSafe = MakeGridView(this, QStringLiteral("dbgrdACSafe"));
  model_ = new TACSafeModelView(qryBookings, this);
  model_->setColumns({{{}, QStringLiteral("Δωμάτιο"), Qt::AlignRight | Qt::AlignVCenter},
                      {QStringLiteral("arrival"), QStringLiteral("Άφιξη"), Qt::AlignCenter},
                      {QStringLiteral("departure"), QStringLiteral("Αναχώρηση"), Qt::AlignCenter},
                      {QStringLiteral("stay_days"), QStringLiteral("Ημέρες"), Qt::AlignCenter},
                      {{}, QStringLiteral("Safe"), Qt::AlignCenter},
                      {{}, QStringLiteral("A/C"), Qt::AlignCenter},
                      {{}, QStringLiteral("Κλείσιμο"), Qt::AlignCenter}});
  dbgrdACSafe->setModel(model_);
  const int widths[] = {80, 90, 90, 60, 50, 50, 120};
  for (int c = 0; c < 7; ++c) dbgrdACSafe->setColumnWidth(c, widths[c]);
  dbgrdACSafe->horizontalHeader()->setSectionsClickable(true);
  main->addWidget(dbgrdACSafe);
  DBNavigator1->setView(dbgrdACSafe, [this] { Refresh(); });

  popACSafe = new QMenu(this);
  popACSafe->setObjectName(QStringLiteral("popACSafe"));
  popACSafeChange = AddMenuAction(popACSafe, QStringLiteral("popACSafeChange"), QStringLiteral("Αλλαγή"));
  dbgrdACSafe->setContextMenuPolicy(Qt::CustomContextMenu);
  Connect(dbgrdACSafe, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex i = dbgrdACSafe->indexAt(at);
    // The row under the mouse becomes the current one first, because the menu's command works on
    // the grid's current row. A click below the last row leaves the current row as it was.
    if (i.isValid()) dbgrdACSafe->selectRow(i.row());
    popACSafe->exec(dbgrdACSafe->viewport()->mapToGlobal(at));
  });
  Connect(popACSafeChange, &QAction::triggered, this, [this] { dbgrdACSafeDblClick(); });
  Connect(WatchDoubleClick(dbgrdACSafe), &TGridDoubleClick::doubleClicked, this,
          [this](Qt::KeyboardModifiers) { dbgrdACSafeDblClick(); });
  Connect(dbgrdACSafe->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { dbgrdACSafeTitleClick(column); });
  Connect(imgPrinter, &QToolButton::clicked, this, [this] { imgPrinterClick(); });
  Connect(cbPrintACSafe, &QCheckBox::toggled, this, [this] { cbPrintACSafeChange(); });

  // The start view and order are set here and not in FormShow, so a window shown again keeps the
  // view and order last chosen. View 1 has to exist in ACSafeViewOf.
  const auto all = ACSafeViewOf(1);
  condition_ = all->condition;
  viewTitle_ = all->title;
  order_ = ACSafeSortOrder(1, true);
  resize(620, 640);
}

void TfrmBookingsACSafe::FormShow() {
  SetGridRowColors(dbgrdACSafe, BookingsMain, BookingsMainAlt);
  // A table view has one switch for its lines in both directions, so either setting turns them all
  // on.
  dbgrdACSafe->setShowGrid(BookingsMainRows || BookingsMainColumns);
  // The first sort after a showing is therefore ascending, whatever direction the last one had.
  ascending_ = true;
  reopen();
}

void TfrmBookingsACSafe::FormActivate() {
  if (Showing())
    RefreshQuietly(this, db_, [this](const QList<DbRowsRead>*) {
      // The query to set up comes in as a parameter, which is why SetUpList takes a DbQuery and
      // does not reach for qryBookings itself. The second function shows the result with the
      // current row kept.
      return ReadingOf({{&qryBookings, [this](DbQuery& q) { SetUpList(q); }}},
                       [this] { KeepingRow([this] { ShowList(); }); });
    });
}

void TfrmBookingsACSafe::FormClose() {
  qryBookings.close();
  // The model draws from the query, so it is reloaded after the close to match a query without
  // rows.
  model_->reload();
}

void TfrmBookingsACSafe::reopen() {
  SetUpList(qryBookings);
  qryBookings.reopen();
  ShowList();
}

void TfrmBookingsACSafe::SetUpList(DbQuery& list) const {
  // The same list read again keeps its rows when the reading fails.
  const QString sql = ACSafeListSql(condition_, order_);
  if (list.sql() != sql) list.setSql(sql);
}

void TfrmBookingsACSafe::ShowList() {
  model_->reload();
  lbRooms->setText(QStringLiteral("Δωμ : ") + QString::number(qryBookings.recordCount()));
}

void TfrmBookingsACSafe::Refresh() {
  KeepingRow([this] { reopen(); });
}

// The row number is taken before show runs, since show reloads the model. What is kept is the
// position, not the booking: if the list moved, another booking may stand there.
void TfrmBookingsACSafe::KeepingRow(const std::function<void()>& show) {
  const int row = dbgrdACSafe->currentIndex().isValid() ? dbgrdACSafe->currentIndex().row() : 0;
  show();
  // Clamped to the new list: row 9 with 6 rows left gives min(9, 5) = 5, and an empty list gives
  // row 0 and not -1.
  TNavigator::SelectRow(dbgrdACSafe, std::min(row, std::max(0, qryBookings.recordCount() - 1)));
}

// Reads through reopen() and not Refresh(), as the old row number means nothing in another view.
void TfrmBookingsACSafe::SetViewCriteria(int tag) {
  const auto v = ACSafeViewOf(tag);
  condition_ = v ? v->condition : QString();
  if (v) viewTitle_ = v->title;
  reopen();
}

void TfrmBookingsACSafe::mnSetSortOrder(int tag) { SortByKey(tag); }

// After a showing, a click on departure sorts ascending and turns the flag, so a click on room
// next sorts descending.
void TfrmBookingsACSafe::SortByKey(int key) {
  // One direction for every key: consecutive sorts alternate, whichever key they use.
  order_ = ACSafeSortOrder(key, ascending_);
  ascending_ = !ascending_;
  reopen();
}

// Days, Safe and A/C do not sort. Key 4, the switch-off, has no entry in the sort menu and is
// reached from the header alone.
void TfrmBookingsACSafe::dbgrdACSafeTitleClick(int column) {
  switch (column) {
    case colRoom: SortByKey(1); break;
    case colArrival: SortByKey(2); break;
    case colDeparture: SortByKey(3); break;
    case colSwitchOff: SortByKey(4); break;
    default: break;
  }
}

void TfrmBookingsACSafe::dbgrdACSafeDblClick() {
  const QModelIndex i = dbgrdACSafe->currentIndex();
  // Also covers a double click or menu command with no current row, and an index beyond the rows
  // the query now holds.
  if (!i.isValid() || i.row() >= qryBookings.recordCount()) return;
  qryBookings.seek(i.row());
  const QVector<TACSafeRow> rows = ACSafeRowsOf(qryBookings);
  // Indexed with the grid's row, so ACSafeRowsOf has to return one entry for each query row, in
  // the same order.
  const TACSafeRow& r = rows[i.row()];
  // An empty QTime with a valid date makes midnight. The list is read again only when the dialog
  // reports a change.
  if (EditACSafe(this, db_, r.booking_id, ACSafeDialogRoom(r), QDateTime(r.arrival, QTime()),
                 QDateTime(r.departure, QTime()), r.ac_switch_off, r.ac, r.safe_box, r.double_ac))
    Refresh();
}

void TfrmBookingsACSafe::imgPrinterClick() {
  // The sheet is made of the rows as last read, in the view and order shown, together with the day
  // uses read at this moment.
  const TACSafeSheet sheet = ACSafeSheet(ACSafeRowsOf(qryBookings), ReadDayUses(db_, Today), Today,
                                         cbPrintACSafe->isChecked(), viewTitle_, ACStd, ACApt);
  // A sheet that cannot be printed carries its reason in refusal, which is shown in place of
  // printing.
  if (!sheet.refusal.isEmpty()) {
    ShowMessage(sheet.refusal);
    return;
  }
  PrintLines(cbPDF->isChecked(), QStringLiteral("AC-Safe"), false, true, sheet.lines);
}

void TfrmBookingsACSafe::cbPrintACSafeChange() {
  // The tick is stored at once, not at closing, and the constructor sets the box from it next
  // time.
  ClimaPrint = cbPrintACSafe->isChecked();
  WriteUserSettings();
}
