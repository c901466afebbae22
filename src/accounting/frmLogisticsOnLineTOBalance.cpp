#include "accounting/frmLogisticsOnLineTOBalance.h"

#include "accounting/OpenBalances.h"
#include "kit/TextGridModel.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ErrorGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int RowHeight = 24;
constexpr int NameWidth = 140;
constexpr int AmountWidth = 120;
}  // namespace

TfrmLogisticsOnLineTOBalance::TfrmLogisticsOnLineTOBalance(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmLogisticsOnLineTOBalance"));
  setWindowTitle(QStringLiteral("Υπόλοιπα πληρωμών με κάρτες"));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  bar->addWidget(MakeLabel(this, {}, QStringLiteral("Χρόνος")));
  edYear = MakeSpinEdit(this, QStringLiteral("edYear"), 1990, 9999, QDate::currentDate().year());
  edYear->setToolTip(QStringLiteral("Χρόνος αναφοράς"));
  bar->addWidget(edYear);
  bar->addStretch();
  btRemains = MakeButton(this, QStringLiteral("btRemains"), QStringLiteral("Ανανέωση"));
  bar->addWidget(btRemains);
  layout->addLayout(bar);

  grid_ = new TTextGridModel(this);
  strlstBalance = MakeTextGridView(this, QStringLiteral("strlstBalance"), grid_, RowHeight);
  strlstBalance->setCursor(Qt::PointingHandCursor);
  layout->addWidget(strlstBalance);
  grid_->setCells(OnlineTourOperBalanceTitles());
  resize(NameWidth + 5 * AmountWidth + 40, 420);

  Connect(edYear, &QSpinBox::valueChanged, this, [this] { edYearChange(); });
  Connect(btRemains, &QPushButton::clicked, this, [this] { btRemainsClick(); });
}

void TfrmLogisticsOnLineTOBalance::FormShow() {
  edYear->setValue(QDate::currentDate().year());
  edYearChange();
  CalcTourOperBalances();
}

void TfrmLogisticsOnLineTOBalance::edYearChange() {
  Balances.clear();
  BalanceCount = 0;
  grid_->setCells(OnlineTourOperBalanceTitles());
}

void TfrmLogisticsOnLineTOBalance::CalcTourOperBalances() {
  BusyCursor busy;
  const QList<TOnlineTourOperBalance> balances = ReadOnlineTourOperBalances(db_, edYear->value());
  // No operator whose guests pay by card: the grid keeps what it shows.
  if (balances.isEmpty()) return;
  Balances = balances;
  BalanceCount = int(Balances.size());
  grid_->setCells(OnlineTourOperBalanceCells(Balances));
  strlstBalance->setColumnWidth(0, NameWidth);
  for (int c = 1; c <= 5; ++c) strlstBalance->setColumnWidth(c, AmountWidth);
}

void TfrmLogisticsOnLineTOBalance::btRemainsClick() { CalcTourOperBalances(); }

void OpenOnlineTOBalance(QWidget* owner, DbConnection& db) { ShowKept<TfrmLogisticsOnLineTOBalance>(owner, db); }
