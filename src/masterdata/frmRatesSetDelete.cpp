/*
 * Deletes one rate set picked from a combo. FormShow loads the sets and preselects the first, and
 * the click handler hands the chosen key to DeleteRateSet, whose result decides which message
 * appears. Once a set is chosen, a click ends in accept, so the dialog serves one deletion per
 * opening.
 */
#include "masterdata/frmRatesSetDelete.h"

#include "kit/WidgetControls.h"
#include "masterdata/Rates.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRatesSetDelete::TfrmRatesSetDelete(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmRatesSetDelete"));
  setWindowTitle(QStringLiteral("Διαγραφή σετ τιμών"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  dblcbRatesSetName = MakeLookupCombo(this, QStringLiteral("dblcbRatesSetName"));
  // Filled only as the window shows, after it took its size: room for a whole name from the start.
  dblcbRatesSetName->setMinimumContentsLength(20);
  form->addRow(QStringLiteral("Όνομα σετ τιμών"), dblcbRatesSetName);
  layout->addLayout(form);
  btDelete = MakeButton(this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή"));
  btDelete->setDefault(true);
  layout->addWidget(btDelete, 0, Qt::AlignRight);
  Connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
}

void TfrmRatesSetDelete::FormShow() {
  RunShowingErrors([this] {
    dblcbRatesSetName->setEntries(ListRateSets(db_));
    dblcbRatesSetName->selectFirst();
  });
}

void TfrmRatesSetDelete::btDeleteClick() {
  const auto setId = dblcbRatesSetName->keyValue();
  // Without a key, as when the list has no sets, the dialog stays open.
  if (!setId) {
    ShowMessage(NoRateSetMessage());
    return;
  }
  // DeleteRateSet reports a set in use by returning false, so that refusal is an ordinary message
  // and not an error.
  RunShowingErrors(
      [&] { ShowMessage(DeleteRateSet(db_, *setId) ? QStringLiteral("Η διαγραφή έγινε!") : RateSetInUseMessage()); });
  accept();
}
