/*
 * Lists the laundry movements between two dates in a grid, one column per linen kind. FormShow
 * sets the current month, builds the columns, runs the query and then widens the window to fit;
 * btReportClick is the one place that runs the query, for the button, the navigator and the first
 * showing alike. The model reads its cells from qryLaundry, so each opening or closing of the
 * query is followed by a reload of the model.
 */
#include "housekeeping/frmLaundryView.h"

#include "common/CodeSets.h"
#include "common/ParamsHotel.h"
#include "common/ServiceRecords.h"
#include "housekeeping/Laundry.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetGridHeader.h"
#include "kit/WidgetNavigator.h"
#include "platform/core/Clock.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/ErrorGuard.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The direction shows as its name.
class TLaundryModel : public DbTableModel {
public:
  using DbTableModel::DbTableModel;

protected:
  // Column 0 is the direction only because FormShow puts that field first in its column list; the
  // two must be changed together. Any value other than ldDelivery reads as a receipt.
  QVariant cellValue(int row, int column) const override {
    if (column == 0)
      return query().value(row, fieldColumn(column)).toLongLong() == ldDelivery ? QStringLiteral("Παράδοση")
                                                                                : QStringLiteral("Παραλαβή");
    return DbTableModel::cellValue(row, column);
  }
};
}  // namespace

TfrmLaundryView::TfrmLaundryView(DbConnection& db, QWidget* parent) : TFormDialog(parent), qryLaundry(db) {
  setObjectName(QStringLiteral("frmLaundryView"));
  setWindowTitle(QStringLiteral("Προβολή παραδώσεων - παραλαβών"));
  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  dtpFromDate = MakeDateEdit(this, QStringLiteral("dtpFromDate"));
  dtpToDate = MakeDateEdit(this, QStringLiteral("dtpToDate"));
  btReport = MakeButton(this, QStringLiteral("btReport"), QStringLiteral("Έναρξη"));
  DBNavigator1 = new TNavigator(QStringLiteral("DBNavigator1"), true, this);
  top->addWidget(MakeLabel(this, {}, QStringLiteral("Από")));
  top->addWidget(dtpFromDate);
  top->addWidget(MakeLabel(this, {}, QStringLiteral("Έως")));
  top->addWidget(dtpToDate);
  top->addWidget(btReport);
  top->addWidget(DBNavigator1);
  top->addStretch();
  main->addLayout(top);
  dbgLaundry = MakeGridView(this, QStringLiteral("dbgLaundry"));
  // The model gets its columns, and the grid its model, only in FormShow, where the linen names
  // are read for the titles.
  model_ = new TLaundryModel(qryLaundry, this);
  main->addWidget(dbgLaundry);
  DBNavigator1->setView(dbgLaundry, [this] { btReportClick(); });
  resize(1060, 520);
  Connect(btReport, &QPushButton::clicked, this, [this] { btReportClick(); });
}

void TfrmLaundryView::FormShow() {
  const QDate today = Today();
  dtpFromDate->setDate(QDate(today.year(), today.month(), 1));
  dtpToDate->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
  QList<TDbColumn> columns = {{QStringLiteral("direction"), QStringLiteral("Συναλλαγή")},
                              {QStringLiteral("trans_date"), QStringLiteral("Ημερομηνία"), Qt::AlignCenter}};
  // Field linen_n is titled with LinenNames[n], both counted from 1, so the linen columns follow
  // direction and date as grid columns 2 and up.
  for (int n = 1; n <= LinenKindCount; ++n)
    columns << TDbColumn{QStringLiteral("linen_%1").arg(n), LinenNames[n], Qt::AlignRight | Qt::AlignVCenter};
  model_->setColumns(columns);
  // The widths below need the model in place, as a view without one has no columns to size.
  dbgLaundry->setModel(model_);
  dbgLaundry->setColumnWidth(0, 90);
  dbgLaundry->setColumnWidth(1, 90);
  for (int c = 2; c < 2 + LinenKindCount; ++c) dbgLaundry->setColumnWidth(c, 80);
  btReportClick();
  // Wide enough for every column as its title widened it (the screen's fitting has the last word).
  // The last column stretches over what is left: it counts with its own width or its title's.
  const auto* header = dynamic_cast<const TGridHeader*>(dbgLaundry->horizontalHeader());
  const int last = dbgLaundry->model()->columnCount() - 1;
  // A last title of 95 pixels counts as 95 and one of 60 as 80. Should the grid have another kind
  // of header, the cast gives null and 80 is used.
  int columnsWidth = header ? std::max(80, header->TitleWidth(last)) : 80;
  for (int c = 0; c < last; ++c) columnsWidth += dbgLaundry->columnWidth(c);
  const QMargins m = layout()->contentsMargins();
  // Beside the columns, the window must hold the row header, the frame on both sides, a vertical
  // scroll bar and the layout's margins; without these the columns would not fit and a horizontal
  // scroll bar could appear.
  const int wanted = columnsWidth + dbgLaundry->verticalHeader()->width() + 2 * dbgLaundry->frameWidth() +
                     dbgLaundry->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + m.left() + m.right();
  // The window is only ever widened here, so a width that already suffices is kept.
  if (wanted > width()) resize(wanted, height());
}

void TfrmLaundryView::FormClose() {
  qryLaundry.close();
  model_->reload();
}

// The SQL is set before the dates because they fill its named parameters from_date and to_date.
// The first row is selected after every run, including a refresh from the navigator, so the
// earlier position is not kept.
void TfrmLaundryView::btReportClick() {
  qryLaundry.close();
  qryLaundry.setSql(LaundryListSql());
  qryLaundry.setDate(QStringLiteral("from_date"), dtpFromDate->date());
  qryLaundry.setDate(QStringLiteral("to_date"), dtpToDate->date());
  qryLaundry.open();
  model_->reload();
  TNavigator::SelectRow(dbgLaundry, 0);
}
