/*
 * Deletes the prices of one chosen year once the user has confirmed, then closes.
 */
#include "masterdata/frmRatesSaizonDelete.h"

#include "kit/WidgetControls.h"
#include "masterdata/Rates.h"
#include "platform/core/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QDate>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmRatesSaizonDelete::TfrmRatesSaizonDelete(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmRatesSaizonDelete"));
  setWindowTitle(QStringLiteral("Διαγραφή τιμών"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  edDeleteYear = MakeSpinEdit(this, QStringLiteral("edDeleteYear"), 2019, 2100, 2019);
  form->addRow(QStringLiteral("Χρόνος"), edDeleteYear);
  layout->addLayout(form);
  btDelete = MakeButton(this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή"));
  btDelete->setDefault(true);
  layout->addWidget(btDelete, 0, Qt::AlignRight);
  Connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
}

// Proposes the year before the current one, not the one in use: in 2025 the box shows 2024. The
// box's range keeps it from going below 2019.
void TfrmRatesSaizonDelete::FormShow() { edDeleteYear->setValue(Today().year() - 1); }

void TfrmRatesSaizonDelete::btDeleteClick() {
  // Only an explicit Yes deletes; any other answer falls through to accept().
  if (Dialogs().question(QStringLiteral("Να προχωρήσω;"), {TMsgButton::Yes, TMsgButton::No},
                         QStringLiteral("Διαγραφή χρόνου")) == TMsgButton::Yes) {
    const int year = edDeleteYear->value();
    RunShowingErrors([&] {
      // The message stands after the deletion in the same guard, so it appears only if
      // DeleteRatesYear returned without throwing.
      DeleteRatesYear(db_, year);
      ShowMessage(QStringLiteral("Έγινε η διαγραφή!"));
    });
  }
  accept();
}
