#include "masterdata/frmTourOperModify.h"

#include "platform/ui/ErrorGuard.h"

#include "data/RecordIO.h"
#include "masterdata/TourOpers.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QString TfrmTourOperModify::HelpKeyword = QStringLiteral("HTML/touropermodify.html");

TfrmTourOperModify::TfrmTourOperModify(DbConnection& db, QWidget* parent)
    : TfrmTourOperFields(db, QStringLiteral("edEarlyBookPayment"), parent),
      qryTourOper(db, TourOperListSql(true)),
      qryTourOperGet(db, TourOperGetSql) {
  setObjectName(QStringLiteral("frmTourOperModify"));
  setWindowTitle(QStringLiteral("Αλλαγή πράκτορα"));
  setProperty("HelpKeyword", HelpKeyword);
  edEarlyBookPayment = earlyBookPayment_;

  topRow_->addWidget(new QLabel(QStringLiteral("Πράκτορας"), this));
  dblcbTourOper = new QComboBox(this);
  dblcbTourOper->setObjectName(QStringLiteral("dblcbTourOper"));
  dblcbTourOper->setMaxVisibleItems(20);
  dblcbTourOper->setMinimumContentsLength(30);
  topRow_->addWidget(dblcbTourOper, 1);
  cbOnlyActiveTourOperators = new QCheckBox(QStringLiteral("Μόνο ενεργοί πράκτορες"), this);
  cbOnlyActiveTourOperators->setObjectName(QStringLiteral("cbOnlyActiveTourOperators"));
  cbOnlyActiveTourOperators->setChecked(true);
  topRow_->addWidget(cbOnlyActiveTourOperators);

  cbEnabled = new QCheckBox(QStringLiteral("Ενεργός"), this);
  cbEnabled->setObjectName(QStringLiteral("cbEnabled"));
  extraRow_->addWidget(cbEnabled);

  btModify = new QPushButton(QStringLiteral("Αλλαγή"), this);
  btModify->setObjectName(QStringLiteral("btModify"));
  btModify->setDefault(true);
  btModify->setAutoDefault(true);
  btDelete = new QPushButton(QStringLiteral("Διαγραφή"), this);
  btDelete->setObjectName(QStringLiteral("btDelete"));
  btDelete->setAutoDefault(false);
  buttons_->addWidget(btModify);
  buttons_->addWidget(btDelete);

  Connect(dblcbTourOper, &QComboBox::activated, this, [this] { dblcbTourOperSelect(); });
  Connect(cbOnlyActiveTourOperators, &QCheckBox::toggled, this, [this] { cbOnlyActiveTourOperatorsChange(); });
  Connect(btModify, &QPushButton::clicked, this, [this] { btModifyClick(); });
  Connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
  ForgetTourOper();
  noTourOpers_ = !FormShow();
}

bool TfrmTourOperModify::FormShow() {
  qryTourOper.open();
  OpenRatesSets();
  if (qryTourOper.isEmpty()) {
    ShowMessage(QStringLiteral("Δέν υπαρχουν πράκτορες!"));
    return false;
  }
  ShowFoodSetNamesAndSeasons();
  FillTourOperList();
  dblcbTourOper->setCurrentIndex(0);
  ShowTourOper();
  edDisplayName->setFocus();
  return true;
}

int TfrmTourOperModify::exec() {
  if (noTourOpers_) {
    setResult(QDialog::Rejected);
    return QDialog::Rejected;
  }
  return TfrmTourOperFields::exec();
}

void TfrmTourOperModify::FillTourOperList() {
  dblcbTourOper->clear();
  if (!qryTourOper.isOpen()) return;
  for (qryTourOper.first(); !qryTourOper.eof(); qryTourOper.next())
    dblcbTourOper->addItem(qryTourOper.asText(QStringLiteral("display_name")),
                           int(qryTourOper.asInt(QStringLiteral("touroper_id"))));
  qryTourOper.first();
}

void TfrmTourOperModify::ForgetTourOper() {
  shown_ = TTourOper{};
  btModify->setEnabled(false);
  btDelete->setEnabled(false);
}

void TfrmTourOperModify::ShowTourOper() {
  const int i = dblcbTourOper->currentIndex();
  if (i < 0) {
    ForgetTourOper();
    return;
  }
  qryTourOperGet.setInt(QStringLiteral("touroper_id"), dblcbTourOper->itemData(i).toInt());
  qryTourOperGet.open();
  if (qryTourOperGet.isEmpty()) {
    ForgetTourOper();
    return;
  }
  ReadTourOper(qryTourOperGet, shown_);
  ShowControls(shown_);
  cbEnabled->setChecked(shown_.enabled);
  ChooseRatesSet(shown_.rates_set_id);
  btModify->setEnabled(true);
  btDelete->setEnabled(true);
}

void TfrmTourOperModify::dblcbTourOperSelect() { ShowTourOper(); }

void TfrmTourOperModify::ShowFirstTourOper() {
  FillTourOperList();
  dblcbTourOper->setCurrentIndex(dblcbTourOper->count() > 0 ? 0 : -1);
  ShowTourOper();
}

void TfrmTourOperModify::cbOnlyActiveTourOperatorsChange() {
  qryTourOper.close();
  qryTourOper.setSql(TourOperListSql(cbOnlyActiveTourOperators->isChecked()));
  qryTourOper.open();
  ShowFirstTourOper();
}

void TfrmTourOperModify::btModifyClick() {
  if (shown_.touroper_id == 0) return;
  TTourOper t = shown_;
  t.enabled = cbEnabled->isChecked();
  t.display_order = t.enabled ? shown_.display_order : LastDisplayOrder;
  if (!TakeTourOperNames(edDisplayName->text(), edName->text(), t)) {
    edDisplayName->setFocus();
    ShowMessage(TourOperNamesEmptyMessage);
    return;
  }
  ReadControls(t);
  // A rate set that is not in the list (none stored, or one no longer in `rates`) stays as
  // stored rather than turning into "none".
  if (ChosenRatesSetId() != NoRatesSet) t.rates_set_id = ChosenRatesSetId();
  try {
    WriteTourOper(qryTourOper, 1, t);
  } catch (const DbError& e) {
    ShowMessage(e.text());
    return;
  }
  shown_ = t;
  ShowMessage(QStringLiteral("Η αλλαγή εγγραφής έγινε!"));
}

void TfrmTourOperModify::btDeleteClick() {
  if (shown_.touroper_id == 0) return;
  const TTourOperDeleteResult r = DeleteTourOper(db_, shown_.touroper_id);
  switch (r.outcome) {
    case TTourOperDeleteOutcome::Deleted:
      qryTourOper.refresh();
      ShowMessage(QStringLiteral("Η διαγραφή εγγραφής έγινε!"));
      // The deleted operator is no longer on show, so no change can be written to it.
      ShowFirstTourOper();
      break;
    case TTourOperDeleteOutcome::InUse:
      ShowMessage(TourOperInUseMessage(r.use));
      break;
    case TTourOperDeleteOutcome::Failed:
      ShowMessage(QStringLiteral("Η διαγραφή εγγραφής ΔΕΝ έγινε!"));
      qryTourOper.close();
      FillTourOperList();
      break;
  }
}

void TfrmTourOperModify::done(int result) {
  qryTourOper.close();
  qryTourOperGet.close();
  qryRates.close();
  TfrmTourOperFields::done(result);
}
