#include "masterdata/frmRatesSaizonCopy.h"

#include "masterdata/Rates.h"
#include "masterdata/frmRatesSaizonDelete.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QDate>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmRatesSaizonCopy::TfrmRatesSaizonCopy(DbConnection& db, QWidget* parent) : QDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmRatesSaizonCopy"));
  setWindowTitle(QStringLiteral("Αντιγραφή τιμών"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  edFromYear = NewRatesYearBox(this, QStringLiteral("edFromYear"));
  edToYear = NewRatesYearBox(this, QStringLiteral("edToYear"));
  form->addRow(QStringLiteral("Από χρόνο"), edFromYear);
  form->addRow(QStringLiteral("Σε χρόνο"), edToYear);
  layout->addLayout(form);
  btCopy = new QPushButton(QStringLiteral("Αντιγραφή"), this);
  btCopy->setObjectName(QStringLiteral("btCopy"));
  btCopy->setDefault(true);
  layout->addWidget(btCopy, 0, Qt::AlignRight);
  Connect(btCopy, &QPushButton::clicked, this, [this] { btCopyClick(); });
  FormShow();
}

void TfrmRatesSaizonCopy::FormShow() {
  const int year = QDate::currentDate().year();
  edFromYear->setValue(year);
  edToYear->setValue(year + 1);
}

void TfrmRatesSaizonCopy::btCopyClick() {
  const int fromYear = edFromYear->value();
  const int toYear = edToYear->value();
  RunShowingErrors([&] { ShowMessage(RatesCopyMessage(CopyRatesYear(db_, fromYear, toYear))); });
}
