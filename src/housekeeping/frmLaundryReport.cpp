/*
 * Totals the laundry movements of a period into a table with one row per linen kind and read-only
 * boxes for delivered, received and difference. FormShow sets the period and runs the report at
 * once; btReportClick asks LaundryTotals for the sums and writes them into the boxes. Changing
 * either date empties the boxes, so the figures on screen belong to the dates shown above them.
 */
#include "housekeeping/frmLaundryReport.h"

#include "common/ParamsHotel.h"
#include "housekeeping/Laundry.h"
#include "kit/WidgetControls.h"
#include "platform/core/Clock.h"
#include "platform/ui/ErrorGuard.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmLaundryReport::TfrmLaundryReport(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmLaundryReport"));
  setWindowTitle(QStringLiteral("Αναφορά πλυντηρίου"));
  auto* main = new QVBoxLayout(this);
  auto* period = new QHBoxLayout;
  dtpFromDate = MakeDateEdit(this, QStringLiteral("dtpFromDate"));
  dtpToDate = MakeDateEdit(this, QStringLiteral("dtpToDate"));
  btReport = MakeButton(this, QStringLiteral("btReport"), QStringLiteral("Έναρξη"));
  period->addWidget(MakeLabel(this, {}, QStringLiteral("Από")));
  period->addWidget(dtpFromDate);
  period->addWidget(MakeLabel(this, {}, QStringLiteral("Έως")));
  period->addWidget(dtpToDate);
  period->addWidget(btReport);
  period->addStretch();
  main->addLayout(period);

  // Row 0 holds the titles and column 0 the linen names, so kind k sits in row k + 1 with its
  // three figures in columns 1 to 3.
  auto* grid = new QGridLayout;
  const char* const titles[] = {"Παράδοση", "Παραλαβή", "Διαφορά"};
  for (int c = 0; c < 3; ++c) grid->addWidget(MakeLabel(this, {}, QString::fromUtf8(titles[c]), true), 0, c + 1);
  TReadOnlyEditLook look;
  look.fixedWidth = 80;
  look.rightAligned = true;
  for (int k = 0; k < LinenKindCount; ++k) {
    const size_t i = size_t(k);
    lbLinen[i] = MakeLabel(this, QStringLiteral("lbLinen%1").arg(k + 1), {});
    lbLinen[i]->setMinimumWidth(150);
    edLinDel[i] = MakeReadOnlyEdit(this, QStringLiteral("edLinDel%1").arg(k + 1), look);
    edLinRec[i] = MakeReadOnlyEdit(this, QStringLiteral("edLinRec%1").arg(k + 1), look);
    edLinRep[i] = MakeReadOnlyEdit(this, QStringLiteral("edLinRep%1").arg(k + 1), look);
    grid->addWidget(lbLinen[i], k + 1, 0);
    grid->addWidget(edLinDel[i], k + 1, 1);
    grid->addWidget(edLinRec[i], k + 1, 2);
    grid->addWidget(edLinRep[i], k + 1, 3);
  }
  main->addLayout(grid);
  main->addStretch();

  Connect(btReport, &QPushButton::clicked, this, [this] { btReportClick(); });
  // Both dates share one handler, since a change of either makes the figures shown out of date.
  Connect(dtpFromDate, &QDateEdit::dateChanged, this, [this] { dtpFromDateChange(); });
  Connect(dtpToDate, &QDateEdit::dateChanged, this, [this] { dtpFromDateChange(); });
}

// The dates come first and the report last: setting a date that differs from the one held fires
// dateChanged, which empties the boxes, so figures written earlier would be lost. The period runs
// from day 1 to the month's last day, 1 to 30 in a month of 30 days, and so takes in days still to
// come.
void TfrmLaundryReport::FormShow() {
  const QDate today = Today();
  dtpFromDate->setDate(QDate(today.year(), today.month(), 1));
  dtpToDate->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
  for (int k = 0; k < LinenKindCount; ++k) {
    const size_t i = size_t(k);
    // The names count from 1 while the box arrays count from 0. A kind without a name has its
    // whole row hidden.
    const QString& name = LinenNames[k + 1];
    lbLinen[i]->setText(name);
    for (QWidget* w : {static_cast<QWidget*>(lbLinen[i]), static_cast<QWidget*>(edLinDel[i]),
                       static_cast<QWidget*>(edLinRec[i]), static_cast<QWidget*>(edLinRep[i])})
      w->setVisible(!name.isEmpty());
  }
  btReportClick();
}

void TfrmLaundryReport::btReportClick() {
  const TLaundryTotals t = LaundryTotals(db_, dtpFromDate->date(), dtpToDate->date());
  // A zero shows as an empty box. Every run starts from empty boxes, so a figure that fell to
  // zero since the last run (an entry deleted meanwhile) is not left standing.
  dtpFromDateChange();
  for (int k = 0; k < LinenKindCount; ++k) {
    const size_t i = size_t(k);
    if (t.Received[i] > 0) edLinRec[i]->setText(QString::number(t.Received[i]));
    if (t.Delivered[i] > 0) edLinDel[i]->setText(QString::number(t.Delivered[i]));
    // The difference can have either sign, so it is tested against zero, not for being positive as
    // the two sums are: -3 is shown, 0 leaves the box empty.
    if (t.Difference[i] != 0) edLinRep[i]->setText(QString::number(t.Difference[i]));
  }
}

// Serves as the handler of both date edits and as the first step of filling the boxes in
// btReportClick. It touches only the figures; the linen names stay.
void TfrmLaundryReport::dtpFromDateChange() {
  for (int k = 0; k < LinenKindCount; ++k)
    for (QLineEdit* e : {edLinDel[size_t(k)], edLinRec[size_t(k)], edLinRep[size_t(k)]}) e->clear();
}
