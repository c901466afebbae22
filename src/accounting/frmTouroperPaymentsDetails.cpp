/*
 * Shows one operator's payments for one year and lets the user add or delete them. The opener's
 * fields become the query's parameters in FormShow, and Refresh then opens the query and reloads
 * the grid; inserting and deleting write through the connection and finish with the same Refresh.
 * A payment whose storing is in doubt is remembered in doubt_, which both the next insert and the
 * closing of the window consult.
 */
#include "accounting/frmTouroperPaymentsDetails.h"

#include "accounting/TourOperBalances.h"
#include "common/NumberFormat.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetDoubtWayOut.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetNavigator.h"
#include "platform/core/Clock.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The amount with grouping and two decimals, the type as its name; both followed by a blank.
class TPaymentsModel : public DbTableModel {
public:
  using DbTableModel::DbTableModel;

protected:
  // The column numbers follow the setColumns list in the constructor: 1 is the amount and 2 the
  // payment type. Reordering that list means changing the tests here.
  QVariant cellValue(int row, int column) const override {
    const QVariant v = query().value(row, fieldColumn(column));
    if (column == 1) return FormatFloat(QStringLiteral("#,##0.00"), Money::fromVariant(v)) + QStringLiteral(" ");
    if (column == 2) return PaymentTypeText(v.toInt());
    return DbTableModel::cellValue(row, column);
  }
};
}  // namespace

TfrmTouroperPaymentsDetails::TfrmTouroperPaymentsDetails(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), qryPayments(db), db_(db) {
  setObjectName(QStringLiteral("frmTouroperPaymentsDetails"));
  setWindowTitle(QStringLiteral("Πληρωμές"));
  auto* layout = new QVBoxLayout(this);
  txtTourOper = MakeLabel(this, QStringLiteral("txtTourOper"), {}, true);
  layout->addWidget(txtTourOper);

  dbNavPayments = new TNavigator(QStringLiteral("dbNavPayments"), true, this);
  QToolButton* del =
      dbNavPayments->addButton(QStringLiteral("Delete"), QStringLiteral("−"), QStringLiteral("Διαγραφή"));
  layout->addWidget(dbNavPayments, 0, Qt::AlignLeft);

  DBGrid1 = MakeGridView(this, QStringLiteral("DBGrid1"));
  model_ = new TPaymentsModel(qryPayments, this);
  model_->setColumns({{QStringLiteral("payment_date"), QStringLiteral("Ημερομηνία")},
                      {QStringLiteral("ammount"), QStringLiteral("Ποσό"), Qt::AlignRight | Qt::AlignVCenter},
                      {QStringLiteral("payment_type"), QStringLiteral("Τύπος")}});
  model_->setDateFormat(QStringLiteral("dd/MM/yy"));
  DBGrid1->setModel(model_);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Stored payments can't be edited in the grid; a wrong one is deleted and entered again.
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int c = 0; c < 3; ++c) DBGrid1->setColumnWidth(c, 100);
  layout->addWidget(DBGrid1, 1);
  // The navigator gets the window's own Refresh, so its refresh takes the same path as the one
  // after an insert or delete.
  dbNavPayments->setView(DBGrid1, [this] { Refresh(); });

  auto* entry = new QGridLayout();
  // Amounts run from zero to 999999, the limits that AmountsValid is there to enforce before a
  // payment is stored.
  edPayment = MakeMoneyEdit(this, QStringLiteral("edPayment"), Money(), Money::fromInt(999999));
  PlaceUnderCaption(*entry, 0, 0, QStringLiteral("Πληρωμή"), edPayment);
  dtpPaymentDate = MakeDateEdit(this, QStringLiteral("dtpPaymentDate"));
  dtpPaymentDate->setDateRange(QDate(2015, 1, 1), QDate(2999, 1, 1));
  PlaceUnderCaption(*entry, 0, 1, QStringLiteral("Ημερομηνία"), dtpPaymentDate);
  QGroupBox* kind =
      MakeRadioButtons(this, QStringLiteral("Είδος"),
                       {{&rbDepositCash, QStringLiteral("rbDepositCash"), QStringLiteral("Μετρητά")},
                        {&rbDepositBank, QStringLiteral("rbDepositBank"), QStringLiteral("Έμβασμα")},
                        {&rbDepositCredit, QStringLiteral("rbDepositCredit"), QStringLiteral("Πιστωτική")}});
  rbDepositBank->setChecked(true);
  entry->addWidget(kind, 0, 2, 2, 1);
  btInsert = MakeButton(this, QStringLiteral("btInsert"), QStringLiteral("Εισαγωγή"));
  entry->addWidget(btInsert, 1, 3, Qt::AlignBottom);
  layout->addLayout(entry);
  resize(520, 440);

  Connect(btInsert, &QPushButton::clicked, this, [this] { btInsertClick(); });
  Connect(del, &QToolButton::clicked, this, [this] { dbNavPaymentsDeleteClick(); });
}

// Runs after the opener has set TourOperId, Year and DisplayName; left at their defaults they
// would ask for operator 0 in year 0. The statement must be set before its parameters, and both
// before Refresh opens the query.
void TfrmTouroperPaymentsDetails::FormShow() {
  txtTourOper->setText(DisplayName);
  dtpPaymentDate->setDate(Today());
  qryPayments.setSql(TourOperPaymentsSql());
  qryPayments.setInt(QStringLiteral("report_year"), Year);
  qryPayments.setInt(QStringLiteral("touroper_id"), TourOperId);
  Refresh();
}

void TfrmTouroperPaymentsDetails::FormClose() {
  qryPayments.close();
  model_->reload();
}

// Relies on the statement and parameters set in FormShow, and puts the selection back on the first
// row each time.
void TfrmTouroperPaymentsDetails::Refresh() {
  qryPayments.open();
  model_->reload();
  TNavigator::SelectRow(DBGrid1, 0);
}

// Stores what was typed as one payment. The entry fields are cleared only after the store
// succeeds, so a failed try can be repeated without typing again.
void TfrmTouroperPaymentsDetails::btInsertClick() {
  if (!AmountsValid(this)) return;
  TTourOperPayment p;
  // The season comes from the opener and not from the payment's date: with Year 2024, a payment
  // dated 10 January 2025 is still filed under 2024 and stays in this list.
  p.saizon = Year;
  p.touroper_id = TourOperId;
  p.ammount = edPayment->amount();
  p.payment_date = dtpPaymentDate->date();
  // Bank transfer is the fallback as well as the preset choice, so only the other two buttons are
  // tested.
  p.payment_type = rbDepositCash->isChecked()     ? ptCashCode
                   : rbDepositCredit->isChecked() ? ptCardCode
                                                  : ptBankTransferCode;
  // doubt_ goes along so that an earlier payment in doubt is settled before this one is stored,
  // which keeps the same payment from being entered twice.
  if (!InsertTourOperPayment(db_, p, doubt_, ShowMessage)) return;
  edPayment->setValue(Money());
  // Back to the starting state of the form, the same as the constructor and FormShow give it.
  rbDepositBank->setChecked(true);
  dtpPaymentDate->setDate(Today());
  Refresh();
}

void TfrmTouroperPaymentsDetails::dbNavPaymentsDeleteClick() {
  const QModelIndex index = DBGrid1->currentIndex();
  // The view may have no current row, or one beyond the records now held; neither may reach the
  // delete.
  if (!index.isValid() || index.row() >= qryPayments.recordCount()) return;
  if (!AskYesNo(QStringLiteral("Να διαγραφεί η εγγραφή;"))) return;
  // The key isn't a column of the grid, so it is looked up by field name in the query, at the row
  // the view points to.
  DeleteTourOperPayment(
      db_, int(qryPayments.value(index.row(), qryPayments.fieldIndex(QStringLiteral("payment_id"))).toInt()));
  Refresh();
}

// Without a value from DoubtWayOut the base class isn't called and the window stays open;
// otherwise it closes with the result handed back, which need not be the one asked for.
void TfrmTouroperPaymentsDetails::done(int result) {
  if (const auto out = DoubtWayOut(db_, doubt_, result)) TFormDialog::done(*out);
}
