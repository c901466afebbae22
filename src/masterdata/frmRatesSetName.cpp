/*
 * Renames a rate set picked from a combo. The combo and the edit work as a pair: a new choice
 * copies the set's present name into the edit, where it is the starting text for the new one. The
 * click then passes the chosen key and the edited text to RenameRateSet and closes the dialog.
 */
#include "masterdata/frmRatesSetName.h"

#include "masterdata/Rates.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetControls.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRatesSetName::TfrmRatesSetName(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmRatesSetName"));
  setWindowTitle(QStringLiteral("Αλλαγή ονόματος"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  dblcbRatesSetName = MakeLookupCombo(this, QStringLiteral("dblcbRatesSetName"));
  edRatesSetName = MakeTextEdit(this, QStringLiteral("edRatesSetName"), RatesTable(), QStringLiteral("rates_set_name"),
                                20, TLetters::Capitals);
  form->addRow(QStringLiteral("Όνομα σετ τιμών"), dblcbRatesSetName);
  form->addRow(QStringLiteral("Νέο όνομα σετ τιμών"), edRatesSetName);
  layout->addLayout(form);
  btUpdateName = MakeButton(this, QStringLiteral("btUpdateName"), QStringLiteral("Αλλαγή"));
  btUpdateName->setDefault(true);
  layout->addWidget(btUpdateName, 0, Qt::AlignRight);
  // Connected before FormShow fills the combo, so the first selection made there also puts a name
  // into the edit.
  Connect(dblcbRatesSetName, &QComboBox::currentIndexChanged, this, [this] { dblcbRatesSetNameSelect(); });
  Connect(btUpdateName, &QPushButton::clicked, this, [this] { btUpdateNameClick(); });
}

void TfrmRatesSetName::FormShow() {
  RunShowingErrors([this] {
    dblcbRatesSetName->setEntries(ListRateSets(db_));
    dblcbRatesSetName->selectFirst();
  });
}

void TfrmRatesSetName::dblcbRatesSetNameSelect() { edRatesSetName->setText(dblcbRatesSetName->currentText()); }

void TfrmRatesSetName::btUpdateNameClick() {
  const auto setId = dblcbRatesSetName->keyValue();
  if (!setId) {
    ShowMessage(NoRateSetMessage());
    return;
  }
  const QString name = edRatesSetName->text();
  RunShowingErrors([&] {
    // The success message stands after the rename in the same block, so an exception from
    // RenameRateSet skips it.
    RenameRateSet(db_, *setId, name);
    ShowMessage(QStringLiteral("Το όνομα ανανεώθηκε!"));
  });
  accept();
}
