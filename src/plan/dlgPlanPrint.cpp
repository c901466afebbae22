/*
 * Asks how the plan is to be printed and leaves the answers in two public fields, which the caller
 * reads after the dialog is accepted. The fields are written only on OK; until then they keep
 * their earlier values, whatever the controls show.
 */
#include "plan/dlgPlanPrint.h"

#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetRadioGroup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TdlgPlanPrint::TdlgPlanPrint(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("dlgPlanPrint"));
  setWindowTitle(QStringLiteral("Εκτύπωση πλάνου"));
  auto* layout = new QVBoxLayout(this);
  cbBookingsIncl_ = MakeCheckBox(this, QStringLiteral("cbBookingsIncl"), QStringLiteral("Με τις κρατήσεις"));
  cbBookingsIncl_->setChecked(true);
  layout->addWidget(cbBookingsIncl_);
  rbgPrinter_ =
      new TRadioGroup(QStringLiteral("Εκτυπωτής"), {QStringLiteral("Έγχρωμος"), QStringLiteral("Ασπρόμαυρος")}, this);
  rbgPrinter_->setObjectName(QStringLiteral("rbgPrinter"));
  rbgPrinter_->setItemIndex(0);
  layout->addWidget(rbgPrinter_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  QPushButton* btOk = AddButton(*row, this, QStringLiteral("btOk"), QStringLiteral("ΟΚ"));
  btOk->setDefault(true);
  Connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
  layout->addLayout(row);
  // Must come after the layout is filled, since the size hint is computed from its contents. The
  // width is at least 280.
  setFixedSize(sizeHint().expandedTo(QSize(280, 0)));
}

void TdlgPlanPrint::btOkClick() {
  WithBookings = cbBookingsIncl_->isChecked();
  // Index 0 is the colour entry, so the order of the captions given to the radio group matters.
  ColorPrinter = rbgPrinter_->itemIndex() == 0;
  accept();
}
