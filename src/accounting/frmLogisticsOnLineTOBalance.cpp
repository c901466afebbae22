/*
 * Shows the balances of tour operators whose guests pay by card, for one year. A change of year
 * only empties the grid; the figures are read at the showing and on the button. Balances,
 * BalanceCount and the grid are changed together, so they describe the same result.
 */
#include "accounting/frmLogisticsOnLineTOBalance.h"

#include "accounting/OpenBalances.h"
#include "accounting/WidgetBalanceGrid.h"
#include "kit/TextGridModel.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/core/Clock.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ErrorGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

TfrmLogisticsOnLineTOBalance::TfrmLogisticsOnLineTOBalance(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmLogisticsOnLineTOBalance"));
  setWindowTitle(QStringLiteral("Υπόλοιπα πληρωμών με κάρτες"));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  edYear = AddBalanceYearEdit(*bar, this);
  bar->addStretch();
  btRemains = MakeButton(this, QStringLiteral("btRemains"), QStringLiteral("Ανανέωση"));
  bar->addWidget(btRemains);
  layout->addLayout(bar);

  grid_ = new TTextGridModel(this);
  strlstBalance = MakeBalanceGrid(this, grid_, OnlineTourOperBalanceTitles());
  layout->addWidget(strlstBalance);

  Connect(edYear, &QSpinBox::valueChanged, this, [this] { edYearChange(); });
  Connect(btRemains, &QPushButton::clicked, this, [this] { btRemainsClick(); });
}

void TfrmLogisticsOnLineTOBalance::FormShow() {
  edYear->setValue(Today().year());
  // Called directly because setValue raises no signal when the year is already the current one,
  // and the old rows have to go in that case too.
  edYearChange();
  CalcTourOperBalances();
}

// Leaves the titles alone in the grid, so balances of one year never stand under another.
void TfrmLogisticsOnLineTOBalance::edYearChange() {
  Balances.clear();
  BalanceCount = 0;
  ShowBalanceCells(strlstBalance, grid_, OnlineTourOperBalanceTitles());
}

void TfrmLogisticsOnLineTOBalance::CalcTourOperBalances() {
  // Lasts until the method returns, the early return included.
  BusyCursor busy;
  const QList<TOnlineTourOperBalance> balances = ReadOnlineTourOperBalances(db_, edYear->value());
  // No operator whose guests pay by card: the grid keeps what it shows.
  if (balances.isEmpty()) return;
  Balances = balances;
  BalanceCount = int(Balances.size());
  ShowBalanceCells(strlstBalance, grid_, OnlineTourOperBalanceCells(Balances));
}

void TfrmLogisticsOnLineTOBalance::btRemainsClick() { CalcTourOperBalances(); }

void OpenOnlineTOBalance(QWidget* owner, DbConnection& db) { ShowKept<TfrmLogisticsOnLineTOBalance>(owner, db); }
