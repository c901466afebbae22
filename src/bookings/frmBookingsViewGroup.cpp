/*
 * Shows the rooms of one group booking in a grid, with operator, arrival, lead name and total
 * charge above it. SetData has to come before the window is shown, because FormShow reads
 * everything by the booking number stored there. The total and the rows come from two separate
 * readings of that number: ReadGroupBookings and qryBookingsGroup. A double click passes the row's
 * booking id on to OpenBookingView.
 */
#include "bookings/frmBookingsViewGroup.h"

#include "bookings/BookingSheet.h"
#include "bookings/OpenBookingView.h"
#include "common/NumberFormat.h"
#include "common/ParamsColors.h"
#include "kit/WidgetControls.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/ErrorGuard.h"

#include <QGridLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

TfrmBookingsViewGroup::TfrmBookingsViewGroup(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), qryBookingsGroup(db, GroupBookingsSql), db_(db) {
  setObjectName(QStringLiteral("frmBookingsViewGroup"));
  resize(820, 420);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  layout->addLayout(top);
  // Puts a caption at the given column and its value label in the next one, so a pair at column 2
  // also takes column 3, and two pairs fill a row.
  auto caption = [&](int row, int col, const QString& text, const char* name) {
    top->addWidget(new QLabel(text, this), row, col, Qt::AlignRight);
    QLabel* l = MakeLabel(this, QString::fromLatin1(name), QString());
    top->addWidget(l, row, col + 1);
    return l;
  };
  lbTourOperator = caption(0, 0, QStringLiteral("Πράκτορας :"), "lbTourOperator");
  lbArrival = caption(0, 2, QStringLiteral("Άφιξη :"), "lbArrival");
  lbTotalCharge = caption(1, 2, QStringLiteral("Κόστος :"), "lbTotalCharge");
  lbLeadName = caption(1, 0, QStringLiteral("Πρωτεύον όνομα :"), "lbLeadName");
  dbgrdDayView = MakeGridView(this, QStringLiteral("dbgrdDayView"));
  dbgrdDayView->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgrdDayView->setAlternatingRowColors(true);
  model_ = new DbTableModel(qryBookingsGroup, this);
  model_->setColumns({{QStringLiteral("short_name"), QStringLiteral("Τύπος")},
                      {QStringLiteral("room_number"), QStringLiteral("Αριθμός")},
                      {QStringLiteral("days"), QStringLiteral("Ημρ"), Qt::AlignRight | Qt::AlignVCenter},
                      {QStringLiteral("departure"), QStringLiteral("Αναχώρηση")},
                      {QStringLiteral("name_1"), QStringLiteral("Όνομα")},
                      {QStringLiteral("note"), QStringLiteral("Σημείωση")},
                      {QStringLiteral("request"), QStringLiteral("Αιτήματα")}});
  dbgrdDayView->setModel(model_);
  layout->addWidget(dbgrdDayView);
  Connect(dbgrdDayView, &QTableView::doubleClicked, this, [this] { dbgrdDayViewDblClick(); });
}

// Stores the values only; a call while the window is open shows nothing new until the next
// FormShow.
void TfrmBookingsViewGroup::SetData(const QString& tourOperName, const QString& bookingNumber, bool) {
  tourOperName_ = tourOperName;
  bookingNumber_ = bookingNumber;
}

void TfrmBookingsViewGroup::FormShow() {
  SetGridRowColors(dbgrdDayView, BookingsMain, BookingsMainAlt);
  Money total;
  // Adds up the bookings, so 100 and 150.50 make 250.50. With no bookings the label shows the
  // starting value of total.
  for (const TBooking& b : ReadGroupBookings(db_, bookingNumber_)) total = total + b.booking_total;
  lbTotalCharge->setText(FormatFloat(QStringLiteral("0.00"), total));
  // The number has to be set before open() reads, and the model is reloaded only after that.
  qryBookingsGroup.setText(QStringLiteral("booking_number"), bookingNumber_);
  qryBookingsGroup.open();
  model_->reload();
  const int count = qryBookingsGroup.recordCount();
  lbTourOperator->setText(tourOperName_);
  setWindowTitle(QStringLiteral("Προβολή ομάδας  :  ") + bookingNumber_ + QStringLiteral("    ( ") +
                 QString::number(count) + QStringLiteral(" )"));
  // Emptied first, so a group without rows does not keep the arrival and lead name of an earlier
  // showing.
  lbArrival->clear();
  lbLeadName->clear();
  if (count > 0) {
    // asDate and asText read the current record, so the query is placed on its first row. That row
    // speaks for the whole group; the others are not compared with it.
    qryBookingsGroup.first();
    lbArrival->setText(u' ' + SheetDayDate(qryBookingsGroup.asDate(QStringLiteral("arrival"))));
    lbLeadName->setText(qryBookingsGroup.asText(QStringLiteral("lead_name")));
  }
}

void TfrmBookingsViewGroup::FormClose() {
  qryBookingsGroup.close();
  // Lets the grid drop the rows of the query just closed.
  model_->reload();
}

void TfrmBookingsViewGroup::dbgrdDayViewDblClick() {
  const int row = dbgrdDayView->currentIndex().row();
  // Row is -1 when nothing is current. The id is then read by row number, so it does not matter
  // that FormShow left the query on its first record.
  if (row < 0 || row >= qryBookingsGroup.recordCount()) return;
  OpenBookingView(
      this, db_,
      int(qryBookingsGroup.value(row, qryBookingsGroup.fieldIndex(QStringLiteral("booking_id"))).toLongLong()));
}
