/*
 * Copies the prices of one year to another through CopyRatesYear and shows the message built from
 * its result.
 */
#include "masterdata/frmRatesSaizonCopy.h"

#include "masterdata/Rates.h"
#include "kit/WidgetControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/core/Clock.h"

#include <QDate>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmRatesSaizonCopy::TfrmRatesSaizonCopy(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmRatesSaizonCopy"));
  setWindowTitle(QStringLiteral("Αντιγραφή τιμών"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  edFromYear = MakeSpinEdit(this, QStringLiteral("edFromYear"), 2019, 2100, 2019);
  edToYear = MakeSpinEdit(this, QStringLiteral("edToYear"), 2019, 2100, 2019);
  form->addRow(QStringLiteral("Από χρόνο"), edFromYear);
  form->addRow(QStringLiteral("Σε χρόνο"), edToYear);
  layout->addLayout(form);
  btCopy = MakeButton(this, QStringLiteral("btCopy"), QStringLiteral("Αντιγραφή"));
  btCopy->setDefault(true);
  layout->addWidget(btCopy, 0, Qt::AlignRight);
  Connect(btCopy, &QPushButton::clicked, this, [this] { btCopyClick(); });
}

void TfrmRatesSaizonCopy::FormShow() {
  const int year = Today().year();
  edFromYear->setValue(year);
  // Proposes this year to the next: in 2025 the boxes show 2025 and 2026. A spin box holds a value
  // to its range, so in 2100 both would show 2100.
  edToYear->setValue(year + 1);
}

void TfrmRatesSaizonCopy::btCopyClick() {
  const int fromYear = edFromYear->value();
  const int toYear = edToYear->value();
  // Copy and message share one guard: if the copy throws, no result is shown. The years were read
  // beforehand, so the copy uses them as they stood at the click.
  RunShowingErrors([&] { ShowMessage(RatesCopyMessage(CopyRatesYear(db_, fromYear, toYear))); });
}
