/*
 * Lists one day's arrivals and stores how the stay fee is paid, for one booking or for the whole
 * day. ViewDate is the state behind the screen: the day buttons change it and ShowDay reruns the
 * query for it, then brings the model, the date label and the selection into line. The pop-up
 * entries and the grid's keys meet in popArrivalsTaxPaymentClick, which writes through the
 * connection and rereads the list. The query is shared by the model and the handlers, so each
 * change to it is followed by a reload of the model.
 */
#include "accounting/frmOvernighTaxPayment.h"

#include "accounting/OpenOvernighTaxPayment.h"
#include "accounting/StayFeePayments.h"
#include "kit/WidgetMenuEntries.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetNavigator.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/core/Clock.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Must stay the position of tax_payment_type in the setColumns list of the constructor; if a
// column is put before it, the wrong cells are turned into payment names.
constexpr int WayColumn = 4;

// The last column names the way instead of its code.
class TArrivalsModel : public DbTableModel {
public:
  using DbTableModel::DbTableModel;

protected:
  // The code is read straight from the query, with fieldColumn turning the grid's column into the
  // query's; the other columns take the base class's path.
  QVariant cellValue(int row, int column) const override {
    if (column == WayColumn) return StayFeePaymentText(query().value(row, fieldColumn(column)).toInt());
    return DbTableModel::cellValue(row, column);
  }
};
}  // namespace

TfrmOvernighTaxPayment::TfrmOvernighTaxPayment(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), qryTodayArrivals(db, StayFeeArrivalsSql()), db_(db) {
  setObjectName(QStringLiteral("frmOvernighTaxPayment"));
  setWindowTitle(QStringLiteral("Τρόπος πληρωμής περιβαλλοντικού τέλους"));
  auto* main = new QVBoxLayout(this);
  auto* days = new QHBoxLayout;
  btMinus7 =
      MakeButton(this, QStringLiteral("btMinus7"), QStringLiteral("-7 Ημέρες"), QStringLiteral("Μία εβδομάδα πίσω"));
  btMinus1 = MakeButton(this, QStringLiteral("btMinus1"), QStringLiteral("-1 Ημέρα"), QStringLiteral("Μία ημέρα πίσω"));
  btToday = MakeButton(this, QStringLiteral("btToday"), QStringLiteral("Σήμερα"), QStringLiteral("Σήμερα"));
  btPlus1 =
      MakeButton(this, QStringLiteral("btPlus1"), QStringLiteral("+1 Ημέρα"), QStringLiteral("Μία ημέρα μπροστά"));
  btPlus7 =
      MakeButton(this, QStringLiteral("btPlus7"), QStringLiteral("+7 Ημέρες"), QStringLiteral("Μία εβδομάδα μπροστά"));
  for (QPushButton* b : {btMinus7, btMinus1, btToday, btPlus1, btPlus7}) {
    // Push buttons in a dialog are auto-default, so without this Enter could press one of them and
    // change the day.
    b->setAutoDefault(false);
    days->addWidget(b);
  }
  days->addSpacing(16);
  lbDate = MakeLabel(this, QStringLiteral("lbDate"), QString(), true, 2);
  // Wide enough for the longest day's text from the start: a new day never waits for the layout.
  lbDate->setMinimumWidth(lbDate->fontMetrics().horizontalAdvance(QStringLiteral("Παρασκευή 30/12/26  ( Σ )")) + 8);
  days->addWidget(lbDate);
  days->addStretch(1);
  main->addLayout(days);

  grdTodayArrivals = MakeGridView(this, QStringLiteral("grdTodayArrivals"));
  model_ = new TArrivalsModel(qryTodayArrivals, this);
  model_->setColumns(
      {{QStringLiteral("display_name"), QStringLiteral("Πράκτορας")},
       {QStringLiteral("booking_number"), QStringLiteral("Αρ.Κράτησης")},
       {QStringLiteral("stay_days"), QStringLiteral("Ημρ"), Qt::AlignCenter},
       {QStringLiteral("name_1"), QStringLiteral("Όνομα")},
       {QStringLiteral("tax_payment_type"), QStringLiteral("Περ. Τέλος"), Qt::AlignRight | Qt::AlignVCenter}});
  // The model has to be set with its columns before the widths below are worked out, because they
  // measure its header texts.
  grdTodayArrivals->setModel(model_);
  QFont bold = grdTodayArrivals->horizontalHeader()->font();
  bold.setBold(true);
  grdTodayArrivals->horizontalHeader()->setFont(bold);
  grdTodayArrivals->setStyleSheet(
      QStringLiteral("QTableView { background: #FFFFE0; } QHeaderView::section { color: maroon; }"));
  // Smallest widths, in the order of the columns. A longer bold title wins: one measuring 70
  // pixels in the 60 pixel column gives max(60, 70 + 16) = 86.
  const int widths[] = {150, 150, 60, 200, 80};
  const QFontMetrics titles(bold);
  for (int c = 0; c < 5; ++c)
    grdTodayArrivals->setColumnWidth(
        c, std::max(widths[c], titles.horizontalAdvance(model_->headerData(c, Qt::Horizontal).toString()) + 16));
  main->addWidget(grdTodayArrivals, 1);
  resize(720, 480);

  popArrivals = new QMenu(this);
  popArrivals->setObjectName(QStringLiteral("popArrivals"));
  // Builds one menu entry whose tag tells the click handler what to store. Entries with a key are
  // also added to the grid as actions, since a shortcut works only through a widget that holds the
  // action; those with nullptr can be reached from the menu alone.
  auto entry = [this](const char* name, const QString& caption, int tag, const char* key) {
    QAction* a = AddMenuAction(popArrivals, QString::fromLatin1(name), caption, this,
                               [this, tag] { popArrivalsTaxPaymentClick(tag); });
    a->setData(tag);
    if (key) {
      // The keys act on the grid's row as the menu's entries do.
      a->setShortcut(QKeySequence(QString::fromLatin1(key)));
      // Limits the single letters K and M to the time when the grid or a child of it has the
      // focus.
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      grdTodayArrivals->addAction(a);
    }
    return a;
  };
  popArrivalsTaxPaymentCreditCard =
      entry("popArrivalsTaxPaymentCreditCard", QStringLiteral("Πληρωμή τέλους Κάρτα"), tgCard, "K");
  popArrivalsTaxPaymentCash = entry("popArrivalsTaxPaymentCash", QStringLiteral("Πληρωμή τέλους Μετρητά"), tgCash, "M");
  popArrivals->addSeparator();
  popArrivalsTaxPaymentAllCredit =
      entry("popArrivalsTaxPaymentAllCredit", QStringLiteral("Πληρωμή όλων με Κάρτα"), tgAllCard, nullptr);
  popArrivalsTaxPaymentAllCash =
      entry("popArrivalsTaxPaymentAllCash", QStringLiteral("Πληρωμή όλων με Μετρητά"), tgAllCash, nullptr);
  grdTodayArrivals->setContextMenuPolicy(Qt::CustomContextMenu);
  Connect(grdTodayArrivals, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex i = grdTodayArrivals->indexAt(at);
    // The handler works on the current row, so the row under the mouse is made current before the
    // menu opens. A click on the empty area leaves the earlier row current, and the entries then
    // act on that one.
    if (i.isValid()) grdTodayArrivals->selectRow(i.row());
    // The position comes in the viewport's coordinates, not the table's, so it is the viewport
    // that maps it to the screen.
    popArrivals->exec(grdTodayArrivals->viewport()->mapToGlobal(at));
  });

  Connect(btToday, &QPushButton::clicked, this, [this] { btTodayClick(); });
  Connect(btMinus7, &QPushButton::clicked, this, [this] { MoveDays(-7); });
  Connect(btMinus1, &QPushButton::clicked, this, [this] { MoveDays(-1); });
  Connect(btPlus1, &QPushButton::clicked, this, [this] { MoveDays(1); });
  Connect(btPlus7, &QPushButton::clicked, this, [this] { MoveDays(7); });
}

// Each showing starts from today; this also gives ViewDate its first valid value, which MoveDays
// needs to count from.
void TfrmOvernighTaxPayment::FormShow() { btTodayClick(); }

void TfrmOvernighTaxPayment::FormClose() {
  qryTodayArrivals.close();
  // Lets the model take note of the closed query, so the grid doesn't go on with rows that are
  // gone.
  model_->reload();
}

void TfrmOvernighTaxPayment::btTodayClick() {
  ViewDate = Today();
  ShowDay();
}

void TfrmOvernighTaxPayment::MoveDays(int days) {
  ViewDate = ViewDate.addDays(days);
  ShowDay();
}

// Expects ViewDate to be set. The query is closed first so that it opens again with the new date,
// and the model reloads only after that.
void TfrmOvernighTaxPayment::ShowDay() {
  qryTodayArrivals.close();
  qryTodayArrivals.setDate(QStringLiteral("report_date"), ViewDate);
  qryTodayArrivals.open();
  model_->reload();
  lbDate->setText(StayFeeDayText(ViewDate, Today()));
  // A day without arrivals has no row 0 to select.
  if (qryTodayArrivals.recordCount() > 0) TNavigator::SelectRow(grdTodayArrivals, 0);
}

// Gives -1 when nothing is current, or when the view's index lies beyond the records the query now
// holds.
int TfrmOvernighTaxPayment::currentRow() const {
  const QModelIndex i = grdTodayArrivals->currentIndex();
  return i.isValid() && i.row() < qryTodayArrivals.recordCount() ? i.row() : -1;
}

// Needs a current row even for the entries that set the whole day, because the day is taken from
// that row's arrival date. On an empty list nothing is stored.
void TfrmOvernighTaxPayment::popArrivalsTaxPaymentClick(int tag) {
  const int row = currentRow();
  if (row < 0) return;
  // The query's own position is separate from the grid's selection; asInt and asDate below read
  // the record sought here.
  qryTodayArrivals.seek(row);
  // Tags 0 and 1 go on unchanged as the payment value, so tgCash and tgCard must keep matching the
  // stored codes. Tags 2 and 3 only choose between sfCard and sfCash: tgAllCard (2) gives sfCard,
  // tgAllCash (3) gives sfCash.
  if (tag == tgCash || tag == tgCard)
    SetStayFeePayment(db_, int(qryTodayArrivals.asInt(QStringLiteral("booking_id"))), tag);
  else
    SetStayFeePaymentOfDay(db_, qryTodayArrivals.asDate(QStringLiteral("arrival")), tag == tgAllCard ? sfCard : sfCash);
  qryTodayArrivals.refresh();
  model_->reload();
  // Keeps the user's place in the list. Should it come back shorter, the last row is taken: row 4
  // with 3 records left gives min(4, 2) = 2.
  TNavigator::SelectRow(grdTodayArrivals, std::min(row, qryTodayArrivals.recordCount() - 1));
}

void OpenOvernighTaxPayment(QWidget* owner, DbConnection& db) { OpenModal<TfrmOvernighTaxPayment>(owner, db); }
