/*
 * Lists board periods in a grid fed by one query, either those of the year in edYear or those
 * running today. Each change of list goes through OpenList, which remembers the view so that
 * RefreshList can run it again after a deletion, a new period or the navigator's refresh. Choosing
 * a room in the combo box opens the dialog for a new period of that room's booking. Changed
 * gathers whether anything was saved or deleted, and OpenBoardView hands it to the caller when the
 * window closes.
 */
#include "housekeeping/frmBoardView.h"

#include "common/Helpers.h"
#include "common/NumberFormat.h"
#include "housekeeping/OpenBookingsFoodNew.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetNavigator.h"
#include "platform/core/Clock.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The order must match the setColumns list and the widths array in the constructor: cellValue
// picks its format by these positions, so a column moved in one place must move in all three.
enum Column { ColBookingNumber, ColRoom, ColFrom, ColTo, ColDays, ColFood, ColPax, ColInf, ColDayCharge, ColTotal };

// Days with their short names, money with two decimals, no children shown blank.
class TBoardPeriodsModel : public DbTableModel {
public:
  using DbTableModel::DbTableModel;

protected:
  // Reads the raw field through fieldColumn, since grid positions differ from positions in the
  // query; columns without a format of their own fall back to the base class.
  QVariant cellValue(int row, int column) const override {
    const QVariant v = query().value(row, fieldColumn(column));
    switch (column) {
      case ColFrom:
      case ColTo: {
        const QDate d = v.toDate();
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday (3) takes DayNames[2].
        // An invalid date would give 0 and an index below the array, hence the check first.
        return d.isValid()
                   ? DayNames[size_t(d.dayOfWeek() - 1)] + QStringLiteral("   ") + d.toString(QStringLiteral("dd/MM"))
                   : QString();
      }
      // A null count reads as 0 and so shows blank too.
      case ColInf: return v.toInt() > 0 ? QString::number(v.toInt()) : QStringLiteral(" ");
      case ColDayCharge:
      case ColTotal: return FormatFloat(QStringLiteral("#,##0.00"), Money::fromVariant(v));
      default: return DbTableModel::cellValue(row, column);
    }
  }
};
}  // namespace

TfrmBoardView::TfrmBoardView(DbConnection& db, QWidget* parent) : TFormDialog(parent), qryBoard(db), db_(db) {
  setObjectName(QStringLiteral("frmBoardView"));
  setWindowTitle(QStringLiteral("Διατροφή"));
  auto* main = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  QMenu* view = bar->addMenu(QStringLiteral("Προβολή"));
  view->setObjectName(QStringLiteral("mnBoardView"));
  mnBoardViewAll = AddMenuAction(view, QStringLiteral("mnBoardViewAll"), QStringLiteral("Όλων των εγγραφών"), this,
                                 [this] { mnBoardViewAllClick(); });
  mnBoardViewCheckedIn =
      AddMenuAction(view, QStringLiteral("mnBoardViewCheckedIn"), QStringLiteral("Μόνο των δωματίων"), this,
                    [this] { mnBoardViewCheckedInClick(); });
  QMenu* del = bar->addMenu(QStringLiteral("Διαγραφή"));
  del->setObjectName(QStringLiteral("mnBoardDelete"));
  mnBoardDeleteBoard = AddMenuAction(del, QStringLiteral("mnBoardDeleteBoard"), QStringLiteral("Διατροφής"), this,
                                     [this] { mnBoardDeleteBoardClick(); });
  mnBoardDeleteAllBoards =
      AddMenuAction(del, QStringLiteral("mnBoardDeleteAllBoards"), QStringLiteral("Εκκαθάριση αρχείου"), this,
                    [this] { mnBoardDeleteAllBoardsClick(); });
  main->setMenuBar(bar);

  auto* top = new QHBoxLayout;
  DBNavigator1 = new TNavigator(QStringLiteral("DBNavigator1"), true, this);
  top->addWidget(DBNavigator1);
  top->addSpacing(12);
  top->addWidget(MakeLabel(this, {}, QStringLiteral("Νέα")));
  dbcbRooms = MakeComboBox(this, QStringLiteral("dbcbRooms"));
  dbcbRooms->setMinimumWidth(80);
  top->addWidget(dbcbRooms);
  top->addSpacing(12);
  edYear = MakeSpinEdit(this, QStringLiteral("edYear"), 1990, 9999, Today().year());
  edYear->setToolTip(QStringLiteral("Χρόνος αναφοράς"));
  top->addWidget(MakeFieldLabel(this, QStringLiteral("Χρόνος"), edYear));
  top->addWidget(edYear);
  top->addStretch();
  main->addLayout(top);

  DBGrid1 = MakeGridView(this, QStringLiteral("DBGrid1"));
  model_ = new TBoardPeriodsModel(qryBoard, this);
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  model_->setColumns({{QStringLiteral("booking_number"), QStringLiteral("Αρ.Κράτησης")},
                      {QStringLiteral("room_number"), QStringLiteral("Δωμάτιο"), Qt::AlignCenter},
                      {QStringLiteral("from_date"), QStringLiteral("Από")},
                      {QStringLiteral("to_date"), QStringLiteral("Έως")},
                      {QStringLiteral("stay_days"), QStringLiteral("Ημέρες"), right},
                      {QStringLiteral("food_type"), QStringLiteral("Δτρ"), Qt::AlignCenter},
                      {QStringLiteral("pax"), QStringLiteral("Άτομα"), right},
                      {QStringLiteral("inf"), QStringLiteral("Παιδιά"), right},
                      {QStringLiteral("day_charge"), QStringLiteral("Ημέρα"), right},
                      {QStringLiteral("food_total"), QStringLiteral("Σύνολο"), right}});
  DBGrid1->setModel(model_);
  const int widths[] = {110, 70, 90, 90, 60, 50, 55, 55, 80, 90};
  for (int c = 0; c < 10; ++c) DBGrid1->setColumnWidth(c, widths[c]);
  // The last column takes whatever width is left, so its entry in widths does not fix its size.
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  main->addWidget(DBGrid1);
  // The navigator refreshes through RefreshList rather than the query itself, so the view and the
  // selected row are kept.
  DBNavigator1->setView(DBGrid1, [this] { RefreshList(); });
  resize(900, 560);

  // valueChanged also fires when code sets the year, which is why FormShow blocks it.
  Connect(edYear, &QSpinBox::valueChanged, this, [this] { edYearChange(); });
  Connect(dbcbRooms, &QComboBox::activated, this, [this] { dbcbRoomsSelect(); });
}

void TfrmBoardView::FormShow() {
  // Reset on each showing, so the flag tells of the current one only.
  Changed = false;
  rooms_ = RoomsInHouse(db_, false);
  {
    const QSignalBlocker block(dbcbRooms);
    dbcbRooms->clear();
    for (const TRoomInHouse& r : std::as_const(rooms_)) dbcbRooms->addItem(r.Room);
    dbcbRooms->setCurrentIndex(-1);
  }
  {
    // The blocked signal keeps the list from opening twice. The direct call below opens it once,
    // even when the year is already the current one and no signal would come.
    const QSignalBlocker block(edYear);
    edYear->setValue(Today().year());
  }
  edYearChange();
}

void TfrmBoardView::FormClose() {
  qryBoard.close();
  // The model reloads after the close, so the grid does not go on showing rows of a closed query.
  model_->reload();
}

// Runs the query for one view from scratch and selects the first row. The old parameters are
// cleared before the new SQL is set, as report_year belongs to the year view alone.
void TfrmBoardView::OpenList(TBoardView view) {
  view_ = view;
  qryBoard.close();
  qryBoard.clearParams();
  qryBoard.setSql(BoardPeriodsSql(view));
  if (view == TBoardView::Year) qryBoard.setInt(QStringLiteral("report_year"), edYear->value());
  qryBoard.open();
  model_->reload();
  TNavigator::SelectRow(DBGrid1, 0);
}

void TfrmBoardView::RefreshList() {
  // The row is read before OpenList, which moves the selection to row 0. It is then held to the
  // new list: with five rows and the last one (4) deleted, min(4, 3) selects row 3. With no row
  // selected before, the first is taken.
  const int row = currentRow();
  OpenList(view_);
  TNavigator::SelectRow(DBGrid1, std::min(std::max(row, 0), qryBoard.recordCount() - 1));
}

// Gives -1 when nothing is selected or when the grid index lies outside the records now in the
// query, so callers need test only for a negative row.
int TfrmBoardView::currentRow() const {
  const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
  return row >= 0 && row < qryBoard.recordCount() ? row : -1;
}

// Changing the year leaves the running-today view and returns to the year view.
void TfrmBoardView::edYearChange() { OpenList(TBoardView::Year); }
void TfrmBoardView::mnBoardViewAllClick() { OpenList(TBoardView::Year); }
void TfrmBoardView::mnBoardViewCheckedInClick() { OpenList(TBoardView::RunningToday); }

void TfrmBoardView::mnBoardDeleteBoardClick() {
  const int row = currentRow();
  if (row < 0) return;
  if (Dialogs().question(QStringLiteral("Να προχωρήσω στη διαγραφή;"), {TMsgButton::Yes, TMsgButton::No},
                         QStringLiteral("Διαγραφή διατροφής")) != TMsgButton::Yes)
    return;
  // The query must stand on the chosen row before food_id is read. The id is not a grid column, so
  // it comes from the query.
  qryBoard.seek(row);
  DeleteBoardPeriod(db_, int(qryBoard.asInt(QStringLiteral("food_id"))));
  Changed = true;
  RefreshList();
}

void TfrmBoardView::mnBoardDeleteAllBoardsClick() {
  if (Dialogs().question(QStringLiteral("Να προχωρήσω στη διαγραφή όλων των εγγραφών;"),
                         {TMsgButton::Yes, TMsgButton::No},
                         QStringLiteral("Εκκαθάριση αρχείου διατροφής")) != TMsgButton::Yes)
    return;
  // The call gets neither the view nor the year, so the deletion is not limited to the rows on
  // screen.
  DeleteAllBoardPeriods(db_);
  Changed = true;
  RefreshList();
}

void TfrmBoardView::dbcbRoomsSelect() {
  const int i = dbcbRooms->currentIndex();
  // Items were added in the order of rooms_, so the combo index is also the index of the room;
  // both lists must be filled together.
  if (i < 0 || i >= rooms_.size()) return;
  const int bookingId = rooms_[i].BookingId;
  {
    const QSignalBlocker block(dbcbRooms);
    // The combo box serves as a command, not as a value: it returns to blank before the dialog
    // opens.
    dbcbRooms->setCurrentIndex(-1);
  }
  // The flag is only raised here, so a cancelled dialog does not wipe out an earlier change.
  if (OpenBookingsFoodNewOfBooking(this, db_, bookingId)) Changed = true;
  RefreshList();
}

bool OpenBoardView(QWidget* owner, DbConnection& db) {
  TfrmBoardView w(db, owner);
  // ShowModal returns once the window has closed; Changed is read after that, while the local
  // window still exists.
  ShowModal(w);
  return w.Changed;
}
