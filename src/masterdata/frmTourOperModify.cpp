/*
 * Changes or deletes the operator chosen in a list. qryTourOper fills dblcbTourOper, ShowTourOper
 * reads the chosen record through editor_ and shows it, and btModifyClick writes the controls back
 * over a copy of that record. While editor_ holds no record, both buttons are off and their
 * handlers return at once. Switching the filter or deleting an operator refills the list and shows
 * its first entry.
 */
#include "masterdata/frmTourOperModify.h"

#include "platform/ui/ErrorGuard.h"

#include "masterdata/TourOpers.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include "kit/WidgetControls.h"
#include "kit/WidgetTextEdit.h"
#include "kit/WidgetLookupCombo.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

const QString TfrmTourOperModify::HelpKeyword = QStringLiteral("HTML/touropermodify.html");

TfrmTourOperModify::TfrmTourOperModify(DbConnection& db, QWidget* parent)
    : TfrmTourOperFields(db, QStringLiteral("edEarlyBookPayment"), parent),
      qryTourOper(db, TourOperListSql(true)),
      editor_(db, TourOperTable()) {
  setObjectName(QStringLiteral("frmTourOperModify"));
  setWindowTitle(QStringLiteral("Αλλαγή πράκτορα"));
  setProperty("HelpKeyword", HelpKeyword);
  // The base class's spin edit under this window's own name.
  edEarlyBookPayment = earlyBookPayment_;

  topRow_->addWidget(MakeLabel(this, {}, QStringLiteral("Πράκτορας")));
  dblcbTourOper = MakeLookupCombo(this, QStringLiteral("dblcbTourOper"));
  dblcbTourOper->setMaxVisibleItems(20);
  dblcbTourOper->setMinimumContentsLength(30);
  topRow_->addWidget(dblcbTourOper, 1);
  cbOnlyActiveTourOperators =
      MakeCheckBox(this, QStringLiteral("cbOnlyActiveTourOperators"), QStringLiteral("Μόνο ενεργοί πράκτορες"));
  // Agrees with the TourOperListSql(true) the query was built with. It is checked before the
  // signal is connected below, so the handler does not open the query during construction.
  cbOnlyActiveTourOperators->setChecked(true);
  topRow_->addWidget(cbOnlyActiveTourOperators);

  cbEnabled = MakeCheckBox(this, QStringLiteral("cbEnabled"), QStringLiteral("Ενεργός"));
  extraRow_->addWidget(cbEnabled);

  btModify = MakeButton(this, QStringLiteral("btModify"), QStringLiteral("Αλλαγή"));
  btModify->setDefault(true);
  btModify->setAutoDefault(true);
  btDelete = MakeButton(this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή"));
  btDelete->setAutoDefault(false);
  buttons_->addWidget(btModify);
  buttons_->addWidget(btDelete);

  // Qt sends activated only for a choice by the user, not for setCurrentIndex, so code that sets
  // the index has to call ShowTourOper itself.
  Connect(dblcbTourOper, &QComboBox::activated, this, [this] { dblcbTourOperSelect(); });
  Connect(cbOnlyActiveTourOperators, &QCheckBox::toggled, this, [this] { cbOnlyActiveTourOperatorsChange(); });
  Connect(btModify, &QPushButton::clicked, this, [this] { btModifyClick(); });
  Connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
  ForgetTourOper();
}

void TfrmTourOperModify::FormShow() {
  qryTourOper.open();
  OpenRatesSets();
  if (qryTourOper.isEmpty()) {
    ShowMessage(QStringLiteral("Δέν υπαρχουν πράκτορες!"));
    CloseAfterShowing();
    return;
  }
  ShowFoodSetNamesAndSeasons();
  FillTourOperList();
  // Entry 0 exists, because an empty query has already returned above.
  dblcbTourOper->setCurrentIndex(0);
  ShowTourOper();
  edDisplayName->setFocus();
}

void TfrmTourOperModify::FillTourOperList() {
  dblcbTourOper->setEntries(LookupEntries(qryTourOper, QStringLiteral("touroper_id"), QStringLiteral("display_name")));
}

// The record and the two buttons go together: whoever drops the one must switch off the others.
void TfrmTourOperModify::ForgetTourOper() {
  editor_.Forget();
  btModify->setEnabled(false);
  btDelete->setEnabled(false);
}

void TfrmTourOperModify::ShowTourOper() {
  const std::optional<int> id = dblcbTourOper->keyValue();
  // Without a chosen key, or when the record cannot be read, for example because it is gone by
  // now, nothing may be changed or deleted.
  if (!id || !editor_.Read(*id)) {
    ForgetTourOper();
    return;
  }
  ShowControls(editor_.AsRead());
  cbEnabled->setChecked(editor_.AsRead().enabled);
  ChooseRatesSet(editor_.AsRead().rates_set_id);
  btModify->setEnabled(true);
  btDelete->setEnabled(true);
}

void TfrmTourOperModify::dblcbTourOperSelect() { ShowTourOper(); }

void TfrmTourOperModify::ShowFirstTourOper() {
  FillTourOperList();
  // For an empty list -1 clears the choice, so ShowTourOper finds no key and forgets the record.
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
  if (!editor_.HasRecord()) return;
  const TTourOper& shown = editor_.AsRead();
  // Starts from the record as read, so the key and other fields without a control here keep their
  // stored values.
  TTourOper t = shown;
  t.enabled = cbEnabled->isChecked();
  // A disabled operator moves to LastDisplayOrder; an enabled one keeps the order it was read
  // with.
  t.display_order = t.enabled ? shown.display_order : LastDisplayOrder;
  // The names are tested before the other controls are read, and a refusal leaves the typed values
  // on show and the stored record untouched.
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
    // After an error the typed values stay in the controls, so the change can be tried again.
    editor_.Write(t);
  } catch (const DbError& e) {
    ShowMessage(e.text());
    return;
  }
  ShowMessage(QStringLiteral("Η αλλαγή εγγραφής έγινε!"));
}

void TfrmTourOperModify::btDeleteClick() {
  if (!editor_.HasRecord()) return;
  const TTourOperDeleteResult r = DeleteTourOper(db_, editor_.AsRead().touroper_id);
  switch (r.outcome) {
    case TTourOperDeleteOutcome::Deleted:
      // The query has to be read again before ShowFirstTourOper fills the list from it, or the
      // deleted operator would still be listed.
      qryTourOper.refresh();
      ShowMessage(QStringLiteral("Η διαγραφή εγγραφής έγινε!"));
      // The deleted operator is no longer on show, so no change can be written to it.
      ShowFirstTourOper();
      break;
    // The operator still exists, so the list, the record and the buttons stay as they are.
    case TTourOperDeleteOutcome::InUse: ShowMessage(TourOperInUseMessage(r.use)); break;
    case TTourOperDeleteOutcome::Failed:
      ShowMessage(r.error);
      qryTourOper.close();
      FillTourOperList();
      break;
  }
}

// Pairs with the open in FormShow, which runs the query anew at the next showing.
void TfrmTourOperModify::FormClose() { qryTourOper.close(); }
