/*
 * Computes the year's balance of each tour operator and keeps it both as a list and as grid cells.
 * Balances, BalanceCount and the grid belong together: grid row n shows Balances[n - 1], and the
 * clicks and the printout rely on that. Changing the year empties all three, while the refresh
 * button, the commission box and the return from an operator's payments run CalcTourOperBalances
 * to fill them again.
 */
#include "accounting/frmTourOperBalance.h"

#include "accounting/OpenBalances.h"
#include "accounting/WidgetBalanceGrid.h"
#include "accounting/frmTouroperPaymentsDetails.h"
#include "kit/TextGridModel.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMenuEntries.h"
#include "kit/WidgetPrinterButton.h"
#include "platform/core/Clock.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

TfrmTourOperBalance::TfrmTourOperBalance(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmTourOperBalance"));
  setWindowTitle(QStringLiteral("Υπόλοιπα πληρωμών με εμβάσματα"));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  edYear = AddBalanceYearEdit(*bar, this);
  cbPaymentsPDF = MakeCheckBox(this, QStringLiteral("cbPaymentsPDF"), QStringLiteral("PDF"));
  bar->addWidget(cbPaymentsPDF);
  imgPrintArrivals = new TPrinterButton(QStringLiteral("imgPrintArrivals"), QStringLiteral("Εκτύπωση υπολοίπων"), this);
  bar->addWidget(imgPrintArrivals);
  bar->addWidget(MakeLabel(this, {}, QStringLiteral("Κλίκ στον πράκτορα για λεπτομέρειες")));
  bar->addStretch();
  cbWithCommission = MakeCheckBox(this, QStringLiteral("cbWithCommission"), QStringLiteral("Με τις προμήθειες"));
  cbWithCommission->setChecked(true);
  bar->addWidget(cbWithCommission);
  btRemains = MakeButton(this, QStringLiteral("btRemains"), QStringLiteral("Ανανέωση"));
  bar->addWidget(btRemains);
  layout->addLayout(bar);

  grid_ = new TTextGridModel(this);
  strlstBalance = MakeBalanceGrid(this, grid_, TourOperBalanceTitles());
  layout->addWidget(strlstBalance);

  // The signals are connected after the controls have their starting values, so checking the
  // commission box above doesn't set off a calculation while the window is being built.
  Connect(edYear, &QSpinBox::valueChanged, this, [this] { edYearChange(); });
  Connect(btRemains, &QPushButton::clicked, this, [this] { btRemainsClick(); });
  Connect(cbWithCommission, &QCheckBox::toggled, this, [this] { cbWithCommissionChange(); });
  Connect(imgPrintArrivals, &QToolButton::clicked, this, [this] { imgPrintArrivalsClick(); });
  Connect(strlstBalance, &QTableView::clicked, this, [this](const QModelIndex& i) {
    // Row 0 holds the titles and column 0 the names. The corner cell counts as a title, because
    // the row is tested first.
    if (i.row() == 0) strlstBalanceHeaderClick(true, i.column());
    else if (i.column() == 0) strlstBalanceHeaderClick(false, i.row());
  });
}

void TfrmTourOperBalance::FormShow() {
  edYear->setValue(Today().year());
  // setValue fires the signal only if the year differs, so the emptying is also done directly. It
  // has to come before the calculation, which leaves the old rows standing when it finds no
  // operators.
  edYearChange();
  CalcTourOperBalances();
}

void TfrmTourOperBalance::edYearChange() {
  Balances.clear();
  BalanceCount = 0;
  ShowBalanceCells(strlstBalance, grid_, TourOperBalanceTitles());
}

void TfrmTourOperBalance::CalcTourOperBalances() {
  BusyCursor busy;
  QList<TTourOperBalance> balances = ReadTourOperBalances(db_, edYear->value());
  // No operator pays by bank transfer: the grid keeps what it shows.
  if (balances.isEmpty()) return;
  // Commissions are taken out of the local list before it is stored, so the grid, the clicks and
  // the printout all work with the same figures.
  if (!cbWithCommission->isChecked()) RemoveCommissions(balances);
  Balances = balances;
  BalanceCount = int(Balances.size());
  ShowBalanceCells(strlstBalance, grid_, TourOperBalanceCells(Balances));
}

void TfrmTourOperBalance::btRemainsClick() { CalcTourOperBalances(); }
void TfrmTourOperBalance::cbWithCommissionChange() { CalcTourOperBalances(); }

void TfrmTourOperBalance::strlstBalanceHeaderClick(bool isColumn, int index) {
  // Rows beyond BalanceCount, such as the totals, belong to no operator. With 5 operators, rows 1
  // to 5 lead to Balances[0] to Balances[4] and row 6 is ignored.
  if (isColumn || index < 1 || index > BalanceCount) return;
  const TTourOperBalance& b = Balances[index - 1];
  {
    TfrmTouroperPaymentsDetails w(db_, this);
    // The dialog reads these three fields when it is shown, so they must be set before ShowModal.
    w.Year = edYear->value();
    w.TourOperId = b.TourOperId;
    w.DisplayName = b.DisplayName;
    ShowModal(w);
  }
  // Payments may have been added or deleted in the dialog. This replaces Balances, so the
  // reference b must not be used after it.
  CalcTourOperBalances();
}

void TfrmTourOperBalance::imgPrintArrivalsClick() {
  // Prints from the kept list without a new query, so a year that was changed but not yet
  // recalculated prints with no balances.
  PrintLines(cbPaymentsPDF->isChecked(), QStringLiteral("Payments"), false, false, TourOperBalanceLines(Balances));
}

void OpenTourOperBalance(QWidget* owner, DbConnection& db) { ShowKept<TfrmTourOperBalance>(owner, db); }
