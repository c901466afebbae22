#include "masterdata/frmRatesSetNew.h"

#include "masterdata/Rates.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetUpperEdit.h"

#include <QDate>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRatesSetNew::TfrmRatesSetNew(DbConnection& db, QWidget* parent) : QDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmRatesSetNew"));
  setWindowTitle(QStringLiteral("Νέο σετ τιμών"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  edRatesSetName = new TUpperCaseEdit(this);
  edRatesSetName->setObjectName(QStringLiteral("edRatesSetName"));
  edRatesSetName->setMaxLength(20);
  form->addRow(QStringLiteral("Όνομα σετ τιμών"), edRatesSetName);
  layout->addLayout(form);
  btInsert = new QPushButton(QStringLiteral("Νέο σετ τιμών"), this);
  btInsert->setObjectName(QStringLiteral("btInsert"));
  btInsert->setDefault(true);
  layout->addWidget(btInsert, 0, Qt::AlignRight);
  Connect(btInsert, &QPushButton::clicked, this, [this] { btInsertClick(); });
  FormShow();
}

void TfrmRatesSetNew::FormShow() {
  RunShowingErrors([this] { NewSetId = NextRateSetId(db_); });
}

void TfrmRatesSetNew::btInsertClick() {
  const QString name = edRatesSetName->text();
  RunShowingErrors([&] {
    if (CreateRateSet(db_, name, QDate::currentDate().year()) == 0)
      ShowMessage(NoRoomTypesForSetMessage());
    else
      ShowMessage(QStringLiteral("Το νέο σετ τιμών δημιουργήθηκε."));
  });
  accept();
}
