/*
 * Creates a rate set for the current year from a typed name. FormShow fetches the number the set
 * will probably get and keeps it for newSetId, but the click does not pass that number on:
 * CreateRateSet receives just the name and the year.
 */
#include "masterdata/frmRatesSetNew.h"

#include "masterdata/Rates.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetControls.h"
#include "platform/core/Clock.h"

#include <QDate>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRatesSetNew::TfrmRatesSetNew(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmRatesSetNew"));
  setWindowTitle(QStringLiteral("Νέο σετ τιμών"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  edRatesSetName = MakeTextEdit(this, QStringLiteral("edRatesSetName"), RatesTable(), QStringLiteral("rates_set_name"),
                                20, TLetters::Capitals);
  form->addRow(QStringLiteral("Όνομα σετ τιμών"), edRatesSetName);
  layout->addLayout(form);
  btInsert = MakeButton(this, QStringLiteral("btInsert"), QStringLiteral("Νέο σετ τιμών"));
  btInsert->setDefault(true);
  layout->addWidget(btInsert, 0, Qt::AlignRight);
  Connect(btInsert, &QPushButton::clicked, this, [this] { btInsertClick(); });
}

void TfrmRatesSetNew::FormShow() {
  RunShowingErrors([this] { NewSetId = NextRateSetId(db_); });
}

void TfrmRatesSetNew::btInsertClick() {
  const QString name = edRatesSetName->text();
  RunShowingErrors([&] {
    // A result of 0 means that no room type was there to make a row for, so the user is told this
    // instead of the success message.
    if (CreateRateSet(db_, name, Today().year()) == 0) ShowMessage(NoRoomTypesForSetMessage());
    else ShowMessage(QStringLiteral("Το νέο σετ τιμών δημιουργήθηκε."));
  });
  accept();
}
