/*
 * Shows the bookings arriving on ViewDate in a grid and lets the user step by day, open or change
 * a booking, or exchange the rooms of two arrivals. A day button sets ViewDate and then calls
 * ShowDay, which reads the query again and leaves the display to ShowRows. An exchange takes two
 * steps: popBookingSwapRoomsClick prepares swap_ and shows the swap controls, then btSwapRoomClick
 * stores the pair chosen there. The combo's index is also the index into swap_.Candidates, so the
 * two must be filled together. inDoubt_ outlives the hidden controls and carries a request of
 * uncertain outcome into the next attempt.
 */
#include "bookings/frmBookingsViewDay.h"

#include "bookings/ArrivalsSwap.h"
#include "bookings/BookingSheet.h"
#include "bookings/OpenBookingModify.h"
#include "common/ParamsColors.h"
#include "bookings/OpenBookingView.h"
#include "kit/WidgetListRefresh.h"
#include "kit/WidgetControls.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetNavigator.h"
#include "platform/core/Clock.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The room column marks a booking with a room move.
class TDayArrivalsModel : public DbTableModel {
public:
  using DbTableModel::DbTableModel;

protected:
  QVariant cellValue(int row, int column) const override {
    if (dbColumns().value(column).field != QStringLiteral("room_number")) return DbTableModel::cellValue(row, column);
    const DbQuery& q = query();
    // The two break fields are no grid columns of their own; they are found by name in the query's
    // row, so DayArrivalsSql has to keep selecting them.
    return ArrivalRoomText(q.value(row, q.fieldIndex(QStringLiteral("room_number"))).toString(),
                           q.value(row, q.fieldIndex(QStringLiteral("break_date"))).toDate(),
                           q.value(row, q.fieldIndex(QStringLiteral("break_room_number"))).toString());
  }
};

}  // namespace

// Builds the window without reading a row; the first reading is in FormShow. The query is declared
// before db_ and so initialised before it, which is why it takes the parameter db and not the
// member.
TfrmBookingsViewDay::TfrmBookingsViewDay(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), qryBookingsDay(db, DayArrivalsSql), db_(db) {
  setObjectName(QStringLiteral("frmBookingsViewDay"));
  setWindowTitle(QStringLiteral("Προβολή αφίξεων ημέρας"));
  setMinimumWidth(1212);
  resize(1212, 520);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);
  btPreviousDay = MakeButton(this, QStringLiteral("btPreviousDay"), QStringLiteral("-1 Ημέρα"));
  btNextDay = MakeButton(this, QStringLiteral("btNextDay"), QStringLiteral("+1 Ημέρα"));
  btToday = MakeButton(this, QStringLiteral("btToday"), QStringLiteral("Σήμερα"));
  top->addWidget(btPreviousDay);
  top->addWidget(btNextDay);
  top->addWidget(btToday);
  top->addSpacing(16);
  top->addWidget(new QLabel(QStringLiteral("Αφίξεις ημέρας : "), this));
  lbDate = MakeLabel(this, QStringLiteral("lbDate"), QString(), true);
  // Room for the longest day text from the start, so the caption never squeezes it.
  lbDate->setMinimumWidth(lbDate->fontMetrics().horizontalAdvance(QStringLiteral(" Σαβ 00/00/00  ")) * 5 / 4);
  top->addWidget(lbDate);
  top->addSpacing(16);
  top->addWidget(new QLabel(QStringLiteral("Αριθμός αφίξεων : "), this));
  lbArrivals = MakeLabel(this, QStringLiteral("lbArrivals"), QString(), true);
  top->addWidget(lbArrivals);
  top->addStretch();
  // The exchange of two rooms, shown once an exchange is prepared.
  lbSwapRoom = MakeLabel(this, QStringLiteral("lbSwapRoom"), QStringLiteral("Δωμ. ανταλλαγής"));
  cbxSwapRooms = MakeComboBox(this, QStringLiteral("cbxSwapRooms"));
  cbxSwapRooms->setMaxVisibleItems(10);
  cbxSwapRooms->setMinimumContentsLength(6);
  btSwapRoom = MakeButton(this, QStringLiteral("btSwapRoom"), QStringLiteral("Ανταλλαγή"));
  // A push button in a dialog is auto-default, so Enter could press it. An exchange is stored
  // without a further question, so it has to be pressed on purpose.
  btSwapRoom->setAutoDefault(false);
  top->addWidget(lbSwapRoom);
  top->addWidget(cbxSwapRooms);
  top->addWidget(btSwapRoom);
  HideSwap();
  top->addSpacing(16);
  dbnvBookingsDayView = new TNavigator(QStringLiteral("dbnvBookingsDayView"), true, this);
  top->addWidget(dbnvBookingsDayView);

  dbgrdDayView = MakeGridView(this, QStringLiteral("dbgrdDayView"));
  dbgrdDayView->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgrdDayView->setAlternatingRowColors(true);
  // The model shows what qryBookingsDay holds, so each reopen or close of the query has to be
  // followed by model_->reload().
  model_ = new TDayArrivalsModel(qryBookingsDay, this);
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  model_->setColumns({{QStringLiteral("display_name"), QStringLiteral("Πράκτορας")},
                      {QStringLiteral("booking_date"), QStringLiteral("Ημερομηνία")},
                      {QStringLiteral("booking_number"), QStringLiteral("Αρ.Κράτησης")},
                      {QStringLiteral("food"), QStringLiteral("Δτρ")},
                      {QStringLiteral("short_name"), QStringLiteral("Τύπος")},
                      {QStringLiteral("room_number"), QStringLiteral("Αριθμός")},
                      {QStringLiteral("days"), QStringLiteral("Ημρ"), right},
                      {QStringLiteral("departure"), QStringLiteral("Αναχώρηση")},
                      {QStringLiteral("lead_name"), QStringLiteral("Όνομα")},
                      {QStringLiteral("note"), QStringLiteral("Σημείωση")},
                      {QStringLiteral("request"), QStringLiteral("Αιτήματα")}});
  dbgrdDayView->setModel(model_);
  layout->addWidget(dbgrdDayView);
  dbnvBookingsDayView->setView(dbgrdDayView, [this] { ShowDay(); });

  popDayView = new QMenu(this);
  popDayView->setObjectName(QStringLiteral("popDayView"));
  popBookingView = popDayView->addAction(QStringLiteral("Προβολή"));
  popBookingView->setObjectName(QStringLiteral("popBookingView"));
  popBookingModify = popDayView->addAction(QStringLiteral("Διόρθωση στοιχείων"));
  popBookingModify->setObjectName(QStringLiteral("popBookingModify"));
  popBookingModify->setShortcut(QKeySequence(Qt::Key_F9));
  popBookingModify->setShortcutContext(Qt::WindowShortcut);
  // Added to the window as well, so that F9 does not depend on the pop-up being open.
  addAction(popBookingModify);
  popBookingSwapRooms = popDayView->addAction(QStringLiteral("Ανταλλαγή δωματίων"));
  popBookingSwapRooms->setObjectName(QStringLiteral("popBookingSwapRooms"));
  // The main menu holds the same three entries as the pop-up: one action each, so F9 is one
  // shortcut of the window.
  mnDayView = new QMenuBar(this);
  mnDayView->setObjectName(QStringLiteral("mnDayView"));
  mnDayView->addActions({popBookingView, popBookingModify, popBookingSwapRooms});
  layout->setMenuBar(mnDayView);
  dbgrdDayView->setContextMenuPolicy(Qt::CustomContextMenu);
  Connect(dbgrdDayView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex i = dbgrdDayView->indexAt(at);
    // The menu's actions work on the current row, so the row under the pointer is made current
    // first. A click below the last row leaves the current row alone, and the actions then apply
    // to that one.
    if (i.isValid()) dbgrdDayView->selectRow(i.row());
    // A scroll area reports this position in viewport coordinates; mapped from the grid itself,
    // the menu would be off by the size of the headers.
    popDayView->popup(dbgrdDayView->viewport()->mapToGlobal(at));
  });
  Connect(popBookingView, &QAction::triggered, this, [this] { ViewCurrentBooking(); });
  Connect(popBookingModify, &QAction::triggered, this, [this] { ModifyCurrentBooking(); });
  Connect(popBookingSwapRooms, &QAction::triggered, this, [this] { popBookingSwapRoomsClick(); });
  Connect(btSwapRoom, &QPushButton::clicked, this, [this] { btSwapRoomClick(); });
  // A press in the grid may change the current row, while the label and the candidates belong to
  // the row the exchange was prepared for.
  Connect(dbgrdDayView, &QTableView::pressed, this, [this] { HideSwap(); });
  dbgrdDayView->installEventFilter(this);
  Connect(dbgrdDayView, &QTableView::doubleClicked, this, [this] { ViewCurrentBooking(); });
  Connect(btPreviousDay, &QPushButton::clicked, this, [this] {
    ViewDate = ViewDate.addDays(-1);
    ShowDay();
  });
  Connect(btNextDay, &QPushButton::clicked, this, [this] {
    ViewDate = ViewDate.addDays(1);
    ShowDay();
  });
  Connect(btToday, &QPushButton::clicked, this, [this] {
    // Asked at each press, so a window left open past midnight goes to the new day.
    ViewDate = Today();
    ShowDay();
  });
}

void TfrmBookingsViewDay::ShowDay() {
  // A reading that fails leaves the day shown as it was.
  SetUpDay(qryBookingsDay);
  // Has to stand between the two calls: it reads with the date just set, and ShowRows counts the
  // rows it leaves.
  qryBookingsDay.reopen();
  ShowRows();
}

// The query is a parameter and not the member because FormActivate sets up whichever query its
// reading hands over.
void TfrmBookingsViewDay::SetUpDay(DbQuery& day) const { day.setDate(QStringLiteral("arrival"), ViewDate); }

// Reads nothing itself, so ShowDay and the quiet reading of FormActivate can both end here. The
// number of arrivals is the number of rows in the query.
void TfrmBookingsViewDay::ShowRows() {
  model_->reload();
  lbDate->setText(u' ' + SheetDayDate(ViewDate));
  lbArrivals->setText(QString::number(qryBookingsDay.recordCount()));
}

// As the first reading waits until now, a caller can still set ViewDate after construction;
// otherwise it is the day the window was made.
void TfrmBookingsViewDay::FormShow() {
  SetGridRowColors(dbgrdDayView, BookingsMain, BookingsMainAlt);
  ShowDay();
}
// Brings the day up to date when the window becomes active again. The first inner function sets
// the date on the query it is given, the second shows the rows. The list passed to the outer one
// goes unused, since the setup depends on ViewDate alone.
void TfrmBookingsViewDay::FormActivate() {
  RefreshQuietly(this, db_, [this](const QList<DbRowsRead>*) {
    return ReadingOf({{&qryBookingsDay, [this](DbQuery& q) { SetUpDay(q); }}}, [this] { ShowRows(); });
  });
}

void TfrmBookingsViewDay::FormClose() {
  qryBookingsDay.close();
  // Without this the grid would go on showing rows that the closed query no longer holds.
  model_->reload();
}

void TfrmBookingsViewDay::ViewCurrentBooking() {
  const int bookingId = CurrentBookingId();
  if (bookingId >= 0) OpenBookingView(this, db_, bookingId);
}

// Gives -1 when no row is current (an invalid index has row -1) or when the row lies beyond the
// records. With 3 records, rows 0 to 2 give their booking and row 3 gives -1. Callers take a
// negative id as nothing chosen.
int TfrmBookingsViewDay::CurrentBookingId() const {
  const int row = dbgrdDayView->currentIndex().row();
  if (row < 0 || row >= qryBookingsDay.recordCount()) return -1;
  return int(qryBookingsDay.value(row, qryBookingsDay.fieldIndex(QStringLiteral("booking_id"))).toLongLong());
}

void TfrmBookingsViewDay::ModifyCurrentBooking() {
  const int bookingId = CurrentBookingId();
  if (bookingId < 0) return;
  // Kept before the day is read again, which renews the grid. It is the position that is selected
  // afterwards, not the booking: if row 4 was changed to arrive on another day, the selection
  // lands on whatever booking now stands in row 4.
  const int row = dbgrdDayView->currentIndex().row();
  OpenBookingModify(this, db_, bookingId, false);
  ShowDay();
  TNavigator::SelectRow(dbgrdDayView, row);
}

// Hides the controls only. swap_ stays until the next preparation replaces it, and inDoubt_ must
// survive, as btSwapRoomClick calls this right after it may have set it.
void TfrmBookingsViewDay::HideSwap() {
  lbSwapRoom->hide();
  cbxSwapRooms->hide();
  btSwapRoom->hide();
}

void TfrmBookingsViewDay::popBookingSwapRoomsClick() {
  HideSwap();
  // Dropped before anything else, so that an early return leaves no candidates of an earlier row
  // behind.
  swap_ = TArrivalSwap();
  const int bookingId = CurrentBookingId();
  if (bookingId < 0) return;
  swap_ = PrepareArrivalSwap(db_, bookingId);
  // Only a notice: the exchange goes on with the candidates found, unless a refusal follows.
  if (swap_.TooMany) ShowMessage(MsgSwapTooMany);
  if (!swap_.Refusal.isEmpty()) {
    ShowMessage(swap_.Refusal);
    return;
  }
  lbSwapRoom->setText(QStringLiteral("Ανταλλαγή δωμ. ") + swap_.Chosen.Room + QStringLiteral("  με το "));
  cbxSwapRooms->clear();
  // One item for each candidate in the same order, so that item 2 is swap_.Candidates[2]. Sorting
  // or skipping items here would exchange the wrong room.
  for (const TArrivalSwapSide& c : swap_.Candidates) cbxSwapRooms->addItem(c.Room);
  cbxSwapRooms->setCurrentIndex(0);
  lbSwapRoom->show();
  cbxSwapRooms->show();
  btSwapRoom->show();
}

bool TfrmBookingsViewDay::btSwapRoomClick() {
  const int i = cbxSwapRooms->currentIndex();
  // An empty combo has index -1; nothing is sent and no message is shown.
  if (i < 0 || i >= swap_.Candidates.size()) return false;
  TArrivalSwapRequest request{swap_.Chosen, swap_.Candidates[i]};
  // Asked again after its outcome was in doubt, the exchange goes as it was first asked: with
  // the rooms it saw, which its transaction checks against the rooms as they now stand, so an
  // exchange that was stored is refused rather than undone.
  if (inDoubt_ && inDoubt_->SameBookings(request)) request = *inDoubt_;
  // Cleared before the attempt, whichever bookings it concerns, so a request is kept only when
  // this very attempt ends in doubt.
  inDoubt_.reset();
  bool done = false;
  try {
    SwapArrivalRooms(db_, request.Chosen, request.Candidate);
    done = true;
  } catch (const std::exception& e) {
    // Only a DbError can report a doubtful commit; for another exception the cast gives null and
    // inDoubt_ stays empty.
    const auto* dbError = dynamic_cast<const DbError*>(&e);
    if (dbError && dbError->inDoubt()) inDoubt_ = request;
    // A commit in doubt says so by itself: told "not done", the user would exchange them back.
    ShowMessage(DbFailureText(QStringLiteral("Η ανταλλαγή δωματίων ΔΕΝ έγινε!\n"), e));
  }
  // Reached after success and failure alike. The day is read again even after a failure, because
  // with an outcome in doubt only the stored rows tell which room each booking has.
  HideSwap();
  dbgrdDayView->setFocus();
  ShowDay();
  return done;
}

// Tab, Up and Down can move the current row without a mouse press, so they end a prepared exchange
// too. The key is not consumed here, and the grid still gets to move.
bool TfrmBookingsViewDay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dbgrdDayView && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Up || key == Qt::Key_Down) HideSwap();
  }
  return TFormDialog::eventFilter(watched, event);
}
