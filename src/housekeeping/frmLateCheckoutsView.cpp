/*
 * Lists late check-outs in a grid by a chosen view and lets the user add, pay, unpay, delete,
 * count and sum them. SetView remembers the view and runs its query; the model reads its cells
 * straight from that query, so each change of the query is followed by a reload of the model.
 * Commands that change data take the late check-out's id from the current row, write to the
 * database and then call RefreshList, which repeats the view and restores the row position.
 * FormShow loads the rooms and starts the list, FormActivate reads both again, and FormClose
 * empties the grid.
 */
#include "housekeeping/frmLateCheckoutsView.h"

#include "common/Helpers.h"
#include "data/Startup.h"
#include "housekeeping/OpenLateCheckouts.h"
#include "housekeeping/frmBookingLateCheckoutManual.h"
#include "kit/WidgetListRefresh.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMenuEntries.h"
#include "kit/WidgetNavigator.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The values are column positions in the grid and must keep the order of the setColumns list in
// the constructor, since cellValue picks its special formats by them.
enum Column { ColDeparture, ColDepartureRoom, ColLateCheckoutRoom, ColPaid, ColAmount };

// The departure with its short day name; the paid flag as a check mark.
class TLateCheckoutsModel : public DbTableModel {
public:
  using DbTableModel::DbTableModel;

protected:
  // Only the departure and paid columns are formatted here; the rest fall through to the base
  // class.
  QVariant cellValue(int row, int column) const override {
    const QVariant v = query().value(row, fieldColumn(column));
    if (column == ColDeparture) {
      // dayOfWeek() runs from 1 for Monday to 7 for Sunday, while DayNames is indexed from 0: a
      // Wednesday gives 3 and reads entry 2. An invalid date gives 0, which would index outside
      // the names, so it is shown as empty text instead.
      const QDate d = v.toDate();
      return d.isValid()
                 ? DayNames[size_t(d.dayOfWeek() - 1)] + QStringLiteral("  ") + d.toString(QStringLiteral("dd/MM/yy"))
                 : QString();
    }
    // Any non-zero value counts as paid; a null converts to 0 and shows as unpaid.
    if (column == ColPaid) return v.toInt() != 0 ? QStringLiteral("√              ") : QStringLiteral(" ");
    return DbTableModel::cellValue(row, column);
  }
};
}  // namespace

// Only builds the window and its connections. Neither query is opened here; that waits for
// FormShow.
TfrmLateCheckoutsView::TfrmLateCheckoutsView(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), qryLateCheckout(db), qryRoomsInHouse(db), db_(db) {
  setObjectName(QStringLiteral("frmLateCheckoutsView"));
  setWindowTitle(QStringLiteral("Ημιδιαμονή"));
  auto* main = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  QMenu* view = bar->addMenu(QStringLiteral("Προβολή"));
  view->setObjectName(QStringLiteral("mnLCView"));
  // The view is captured by value, because the action's handler runs long after this constructor
  // has returned.
  auto viewEntry = [this, view](const char* name, const char* caption, TLateCheckoutView v) {
    return AddMenuAction(view, QString::fromLatin1(name), QString::fromUtf8(caption), this, [this, v] { SetView(v); });
  };
  mnLCViewToday = viewEntry("mnLCViewToday", "Σημερινές", TLateCheckoutView::Today);
  mnLCViewYesterday = viewEntry("mnLCViewYesterday", "Χθεσινές", TLateCheckoutView::Yesterday);
  mnLCViewTommorow = viewEntry("mnLCViewTommorow", "Αυριανές", TLateCheckoutView::Tomorrow);
  mnLCViewOld = viewEntry("mnLCViewOld", "Παλιές", TLateCheckoutView::Old);
  mnLCViewNew = viewEntry("mnLCViewNew", "Καινούργιες", TLateCheckoutView::New);
  mnLCViewAll = viewEntry("mnLCViewAll", "Όλες", TLateCheckoutView::All);
  view->addSeparator();
  mnLCViewAllSummary = AddMenuAction(view, QStringLiteral("mnLCViewAllSummary"), QStringLiteral("Πλήθος"), this,
                                     [this] { mnLCViewAllSummaryClick(); });
  QMenu* del = bar->addMenu(QStringLiteral("Διαγραφή"));
  del->setObjectName(QStringLiteral("mnLCDelete"));
  mnLCDeleteRoom = AddMenuAction(del, QStringLiteral("mnLCDeleteRoom"), QStringLiteral("Ημιδιαμονής"), this,
                                 [this] { mnLCDeleteRoomClick(); });
  mnLCDeleteOldRooms = AddMenuAction(del, QStringLiteral("mnLCDeleteOldRooms"), QStringLiteral("Παλιών ημιδιαμονών"),
                                     this, [this] { mnLCDeleteOldRoomsClick(); });
  mnLCDeleteAll = AddMenuAction(del, QStringLiteral("mnLCDeleteAll"), QStringLiteral("Όλων των ημιδιαμονών"), this,
                                [this] { mnLCDeleteAllClick(); });
  // Added to the bar itself and not to a menu, so one click runs the sum.
  mnSummary =
      AddMenuAction(bar, QStringLiteral("mnSummary"), QStringLiteral("Άθροισε"), this, [this] { mnSummaryClick(); });
  main->setMenuBar(bar);

  auto* top = new QHBoxLayout;
  DBNavigator1 = new TNavigator(QStringLiteral("DBNavigator1"), true, this);
  top->addWidget(DBNavigator1);
  top->addSpacing(12);
  top->addWidget(MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Δωμ.")));
  cbxRooms = MakeComboBox(this, QStringLiteral("cbxRooms"));
  cbxRooms->setMinimumWidth(80);
  top->addWidget(cbxRooms);
  btInsert = MakeButton(this, QStringLiteral("btInsert"), QStringLiteral("Αναχωρημένο"));
  top->addWidget(btInsert);
  top->addStretch();
  edSummary =
      MakeReadOnlyEdit(this, QStringLiteral("edSummary"), TReadOnlyEditLook{.fixedWidth = 90, .rightAligned = true});
  edSummary->setText(QStringLiteral("0"));
  top->addWidget(edSummary);
  main->addLayout(top);

  DBGrid1 = MakeGridView(this, QStringLiteral("DBGrid1"));
  // The model works on the query member itself, not on a copy of its rows. Whoever closes, reopens
  // or refills qryLateCheckout must call reload() afterwards.
  model_ = new TLateCheckoutsModel(qryLateCheckout, this);
  model_->setColumns({{QStringLiteral("departure"), QStringLiteral("Αναχώρηση")},
                      {QStringLiteral("departure_room"), QStringLiteral("Από δωμάτιο"), Qt::AlignCenter},
                      {QStringLiteral("latecheckout_room"), QStringLiteral("Σε δωμάτιο"), Qt::AlignCenter},
                      {QStringLiteral("latecheckout_paid"), QStringLiteral("Πληρωμένη")},
                      {QStringLiteral("ammount"), QStringLiteral("Ποσό"), Qt::AlignRight | Qt::AlignVCenter}});
  DBGrid1->setModel(model_);
  // One width for each entry of setColumns, in the same order; the last is only a starting value,
  // as that section stretches.
  const int widths[] = {120, 100, 100, 90, 80};
  for (int c = 0; c < 5; ++c) DBGrid1->setColumnWidth(c, widths[c]);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  main->addWidget(DBGrid1);
  DBNavigator1->setView(DBGrid1, [this] { RefreshList(); });

  popLateCheckout = new QMenu(this);
  popLateCheckout->setObjectName(QStringLiteral("popLateCheckout"));
  popLateCheckoutPay = AddMenuAction(popLateCheckout, QStringLiteral("popLateCheckoutPay"), QStringLiteral("Πληρωμή"),
                                     this, [this] { popLateCheckoutPayCancelClick(true); });
  popLateCheckoutPay->setData(1);
  popLateCheckoutCancelPay =
      AddMenuAction(popLateCheckout, QStringLiteral("popLateCheckoutCancelPay"), QStringLiteral("Ακύρωση πληρωμής"),
                    this, [this] { popLateCheckoutPayCancelClick(false); });
  popLateCheckoutCancelPay->setData(2);
  popLateCheckoutDelete = AddMenuAction(popLateCheckout, QStringLiteral("popLateCheckoutDelete"),
                                        QStringLiteral("Διαγραφή"), this, [this] { mnLCDeleteRoomClick(); });
  DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  // The row under the pointer is selected before the menu opens, because the menu's commands work
  // on currentRow(). The position arrives in viewport coordinates, hence indexAt without
  // conversion and mapToGlobal through the viewport.
  Connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex i = DBGrid1->indexAt(at);
    if (i.isValid()) DBGrid1->selectRow(i.row());
    popLateCheckout->exec(DBGrid1->viewport()->mapToGlobal(at));
  });

  // activated is sent only when the user picks an entry, so refilling the box in code does not
  // open a booking.
  Connect(cbxRooms, &QComboBox::activated, this, [this] { cbxRoomsSelect(); });
  Connect(btInsert, &QPushButton::clicked, this, [this] { btInsertClick(); });
  resize(620, 520);
}

void TfrmLateCheckoutsView::FormShow() {
  // The owner's workstation alone sees every late check-out and yesterday's.
  mnLCViewAll->setVisible(!IsOwner);
  mnLCViewYesterday->setVisible(!IsOwner);
  FillCheckedInRooms();
  // Each showing starts with this view, whichever one was chosen before.
  SetView(TLateCheckoutView::New);
}

// Rereads the rooms and the list for the view in use when the window becomes active. The last
// function needs both results: it rebuilds the room box and reloads the model. It does not go
// through SetView, which would run the query again and move to the first row.
void TfrmLateCheckoutsView::FormActivate() {
  RefreshQuietly(this, db_, [this](const QList<DbRowsRead>*) {
    return ReadingOf({{&qryRoomsInHouse, [](DbQuery& q) { SetUpRoomsInHouse(q); }},
                      {&qryLateCheckout, [this](DbQuery& q) { q.setSql(LateCheckoutsSql(view_)); }}},
                     [this] {
                       ShowRooms();
                       KeepingRow([this] { model_->reload(); });
                     });
  });
}

// The reload lets the model drop the rows of the closed query.
void TfrmLateCheckoutsView::FormClose() {
  qryLateCheckout.close();
  model_->reload();
}

void TfrmLateCheckoutsView::FillCheckedInRooms() {
  SetUpRoomsInHouse(qryRoomsInHouse);
  qryRoomsInHouse.open();
  ShowRooms();
}

// rooms_ and the box are filled together in the same order, so an index in the box is also the
// index of the booking in rooms_. Signals stay blocked until the end, and index -1 undoes Qt's
// selection of the first item added to an empty box.
void TfrmLateCheckoutsView::ShowRooms() {
  rooms_ = RoomsInHouseOf(qryRoomsInHouse, true);
  const QSignalBlocker block(cbxRooms);
  cbxRooms->clear();
  for (const TRoomInHouse& r : std::as_const(rooms_)) cbxRooms->addItem(r.Room);
  cbxRooms->setCurrentIndex(-1);
}

// Storing the view first lets RefreshList and FormActivate repeat it later. The query is closed
// before its SQL changes, and the model is reloaded once the new rows are open.
void TfrmLateCheckoutsView::SetView(TLateCheckoutView view) {
  view_ = view;
  qryLateCheckout.close();
  qryLateCheckout.setSql(LateCheckoutsSql(view));
  qryLateCheckout.open();
  model_->reload();
  TNavigator::SelectRow(DBGrid1, 0);
}

void TfrmLateCheckoutsView::RefreshList() {
  // SetView goes to the first row; KeepingRow then puts the earlier position back.
  KeepingRow([this] { SetView(view_); });
}

// Keeps the row number, not the record. With ten rows and the last one (9) current, deleting it
// leaves nine, and min(9, 8) selects row 8. With no current row the first is chosen; with an empty
// result the number passed is -1.
void TfrmLateCheckoutsView::KeepingRow(const std::function<void()>& show) {
  const int row = currentRow();
  show();
  TNavigator::SelectRow(DBGrid1, std::min(std::max(row, 0), qryLateCheckout.recordCount() - 1));
}

// Returns -1 when nothing is current or when the view's index lies beyond the rows the query now
// holds. Callers test for a negative row before they seek.
int TfrmLateCheckoutsView::currentRow() const {
  const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
  return row >= 0 && row < qryLateCheckout.recordCount() ? row : -1;
}

void TfrmLateCheckoutsView::cbxRoomsSelect() {
  const int i = cbxRooms->currentIndex();
  if (i < 0 || i >= rooms_.size()) return;
  // Taken out before the dialog opens, since FormActivate can replace rooms_ once the window
  // becomes active again.
  const int bookingId = rooms_[i].BookingId;
  {
    // The box works as a command, not as a setting, so it goes back to empty before the booking's
    // dialog opens.
    const QSignalBlocker block(cbxRooms);
    cbxRooms->setCurrentIndex(-1);
  }
  OpenLateCheckoutOfBooking(this, db_, bookingId);
  RefreshList();
}

void TfrmLateCheckoutsView::btInsertClick() {
  TfrmBookingLateCheckoutManual d(db_, this);
  ShowModal(d);
  // Refreshes however the dialog was closed.
  RefreshList();
}

void TfrmLateCheckoutsView::popLateCheckoutPayCancelClick(bool paid) {
  const int row = currentRow();
  if (row < 0) return;
  // asInt reads from the record the query stands on, so the query must be moved to the grid's row
  // before the id and the amount are read.
  qryLateCheckout.seek(row);
  const int id = int(qryLateCheckout.asInt(QStringLiteral("latecheckout_id")));
  if (paid) {
    // The prompt opens with the stored amount, so accepting it unchanged pays that sum.
    QString typed = QString::number(qryLateCheckout.asInt(QStringLiteral("ammount")));
    // A cancelled prompt changes nothing.
    if (!Dialogs().input(QStringLiteral("Τιμή ημιαμονής"), QStringLiteral("Ποσό;"), typed)) return;
    // Text that yields no whole amount, a negative number or one above LateCheckoutMaxAmount ends
    // with a warning before anything is written. Zero and the maximum itself are accepted.
    const auto amount = WholeAmount(typed);
    if (!amount || *amount < 0 || *amount > LateCheckoutMaxAmount) {
      Dialogs().message(QStringLiteral("Το «%1» που γράφτηκε ως ποσό δεν είναι ακέραιος αριθμός από 0 έως %2.\n"
                                       "Η πληρωμή δεν καταχωρήθηκε.")
                            .arg(typed)
                            .arg(LateCheckoutMaxAmount),
                        TMsgKind::Warning);
      return;
    }
    PayLateCheckout(db_, id, *amount);
  } else {
    // Needs no amount, so it runs without a prompt.
    CancelLateCheckoutPayment(db_, id);
  }
  RefreshList();
}

bool TfrmLateCheckoutsView::AskDelete(const QString& caption, const QString& text) const {
  // Any answer other than Yes counts as a refusal.
  return Dialogs().question(text, {TMsgButton::Yes, TMsgButton::No}, caption) == TMsgButton::Yes;
}

// Serves both the delete menu and the grid's context menu. Without a current row it ends before
// asking.
void TfrmLateCheckoutsView::mnLCDeleteRoomClick() {
  const int row = currentRow();
  if (row < 0) return;
  if (!AskDelete(QStringLiteral("Διαγραφή ημιδιαμονής"), QStringLiteral("Να προχωρήσω στη διαγραφή;"))) return;
  qryLateCheckout.seek(row);
  DeleteLateCheckout(db_, int(qryLateCheckout.asInt(QStringLiteral("latecheckout_id"))));
  RefreshList();
}

// Does nothing while the current view has no rows. The deletion gets only the connection, so the
// selected row plays no part in it.
void TfrmLateCheckoutsView::mnLCDeleteOldRoomsClick() {
  if (qryLateCheckout.isEmpty()) return;
  if (!AskDelete(QStringLiteral("Διαγραφή παλιών ημιδιαμονών"), QStringLiteral("Να προχωρήσω στη διαγραφή;"))) return;
  DeleteOldLateCheckouts(db_);
  RefreshList();
}

void TfrmLateCheckoutsView::mnLCDeleteAllClick() {
  if (qryLateCheckout.isEmpty()) return;
  if (!AskDelete(QStringLiteral("Εκκαθάριση αρχείου ημιδιαμονής"),
                 QStringLiteral("Να προχωρήσω στη διαγραφή όλων των εγγραφών;")))
    return;
  // The call is given neither the view nor its rows, so the deletion is not tied to what the grid
  // shows.
  DeleteAllLateCheckouts(db_);
  RefreshList();
}

// Counts the rows of the current view, not of the whole table.
void TfrmLateCheckoutsView::mnLCViewAllSummaryClick() {
  if (qryLateCheckout.isEmpty()) return;
  Dialogs().message(QStringLiteral("Σύνολο ημιδιαμονών  :  ") + QString::number(qryLateCheckout.recordCount()));
}

// Adds up the rows the query holds at the moment of the click, so the sum is that of the chosen
// view.
void TfrmLateCheckoutsView::mnSummaryClick() { edSummary->setText(QString::number(LateCheckoutsSum(qryLateCheckout))); }

void ShowLateCheckoutsView(QWidget* owner, DbConnection& db) { ShowKept<TfrmLateCheckoutsView>(owner, db); }
