#include "masterdata/frmRatesSaizonDelete.h"

#include "masterdata/Rates.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QDate>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

QSpinBox* NewRatesYearBox(QWidget* parent, const QString& objectName) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(objectName);
  box->setRange(2019, 2100);
  return box;
}

TfrmRatesSaizonDelete::TfrmRatesSaizonDelete(DbConnection& db, QWidget* parent) : QDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmRatesSaizonDelete"));
  setWindowTitle(QStringLiteral("Διαγραφή τιμών"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  edDeleteYear = NewRatesYearBox(this, QStringLiteral("edDeleteYear"));
  form->addRow(QStringLiteral("Χρόνος"), edDeleteYear);
  layout->addLayout(form);
  btDelete = new QPushButton(QStringLiteral("Διαγραφή"), this);
  btDelete->setObjectName(QStringLiteral("btDelete"));
  btDelete->setDefault(true);
  layout->addWidget(btDelete, 0, Qt::AlignRight);
  Connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
  FormShow();
}

void TfrmRatesSaizonDelete::FormShow() { edDeleteYear->setValue(QDate::currentDate().year() - 1); }

void TfrmRatesSaizonDelete::btDeleteClick() {
  if (Dialogs().question(QStringLiteral("Να προχωρήσω;"), {TMsgButton::Yes, TMsgButton::No},
                         QStringLiteral("Διαγραφή χρόνου")) == TMsgButton::Yes) {
    const int year = edDeleteYear->value();
    RunShowingErrors([&] {
      DeleteRatesYear(db_, year);
      ShowMessage(QStringLiteral("Έγινε η διαγραφή!"));
    });
  }
  accept();
}
