#include "bookings/frmBookingsViewDay.h"

#include "bookings/BookingSheet.h"
#include "bookings/OpenBookingView.h"
#include "kit/WidgetControls.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetNavigator.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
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
    if (dbColumns().value(column).field != QStringLiteral("room_number"))
      return DbTableModel::cellValue(row, column);
    const DbQuery& q = query();
    return ArrivalRoomText(q.value(row, q.fieldIndex(QStringLiteral("room_number"))).toString(),
                           q.value(row, q.fieldIndex(QStringLiteral("break_date"))).toDate());
  }
};

}  // namespace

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
  dbnvBookingsDayView = new TNavigator(QStringLiteral("dbnvBookingsDayView"), true, this);
  top->addWidget(dbnvBookingsDayView);

  dbgrdDayView = MakeGridView(this, QStringLiteral("dbgrdDayView"));
  dbgrdDayView->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgrdDayView->setAlternatingRowColors(true);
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
  // The change window and the room exchange come with the booking changes; until then they
  // stand disabled.
  popBookingModify = popDayView->addAction(QStringLiteral("Διόρθωση στοιχείων"));
  popBookingModify->setObjectName(QStringLiteral("popBookingModify"));
  popBookingModify->setShortcut(QKeySequence(Qt::Key_F9));
  popBookingModify->setEnabled(false);
  popBookingSwapRooms = popDayView->addAction(QStringLiteral("Ανταλλαγή δωματίων"));
  popBookingSwapRooms->setObjectName(QStringLiteral("popBookingSwapRooms"));
  popBookingSwapRooms->setEnabled(false);
  dbgrdDayView->setContextMenuPolicy(Qt::CustomContextMenu);
  Connect(dbgrdDayView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex i = dbgrdDayView->indexAt(at);
    if (i.isValid()) dbgrdDayView->selectRow(i.row());
    popDayView->popup(dbgrdDayView->viewport()->mapToGlobal(at));
  });
  Connect(popBookingView, &QAction::triggered, this, [this] { ViewCurrentBooking(); });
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
    ViewDate = QDate::currentDate();
    ShowDay();
  });
}

void TfrmBookingsViewDay::ShowDay() {
  qryBookingsDay.close();
  qryBookingsDay.setDate(QStringLiteral("arrival"), ViewDate);
  qryBookingsDay.open();
  model_->reload();
  lbDate->setText(u' ' + SheetDayDate(ViewDate));
  lbArrivals->setText(QString::number(qryBookingsDay.recordCount()));
}

void TfrmBookingsViewDay::FormShow() { ShowDay(); }
void TfrmBookingsViewDay::FormActivate() { ShowDay(); }

void TfrmBookingsViewDay::FormClose() {
  qryBookingsDay.close();
  model_->reload();
}

void TfrmBookingsViewDay::ViewCurrentBooking() {
  const int row = dbgrdDayView->currentIndex().row();
  if (row < 0 || row >= qryBookingsDay.recordCount()) return;
  OpenBookingView(this, db_,
                  int(qryBookingsDay.value(row, qryBookingsDay.fieldIndex(QStringLiteral("booking_id"))).toLongLong()));
}
