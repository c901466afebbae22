/*
 * Asks for a year and for active or inactive offers, and keeps the confirmed answer apart from the
 * controls. Only OK copies the controls into year_, active_ and inactive_, and GetData hands out
 * those copies, so a caller should read them after the dialog was accepted.
 */
#include "guests/frmOffersFilter.h"

#include "kit/WidgetControls.h"
#include "platform/core/Clock.h"
#include "platform/ui/ErrorGuard.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QPushButton>
#include <QSpinBox>

TfrmOffersFilter::TfrmOffersFilter(QWidget* parent) : TFormDialog(parent), year_(Today().year()) {
  setObjectName(QStringLiteral("frmOffersFilter"));
  setWindowTitle(QStringLiteral("Φίλτρο"));
  auto* grid = new QGridLayout(this);
  edYear = MakeSpinEdit(this, QStringLiteral("edYear"), 2022, 2200, year_);
  PlaceUnderCaption(*grid, 0, 0, QStringLiteral("Χρόνος"), edYear);
  cbActiveOffers = MakeCheckBox(this, QStringLiteral("cbActiveOffers"), QStringLiteral("Ενεργές προφορές"));
  cbActiveOffers->setChecked(true);
  cbUnactiveOffers = MakeCheckBox(this, QStringLiteral("cbUnactiveOffers"), QStringLiteral("Ανενεργές προφορές"));
  grid->addWidget(cbActiveOffers, 2, 0);
  grid->addWidget(cbUnactiveOffers, 3, 0);
  btOk = MakeButton(this, QStringLiteral("btOk"), QStringLiteral("ΟΚ"));
  btOk->setDefault(true);
  grid->addWidget(btOk, 4, 0, Qt::AlignRight);

  // Runs on changes made by code too, so its own setChecked calls it once more; by then a box is
  // ticked and it stops. Unticking the inactive box while the active one is off therefore turns
  // the active one on.
  const auto keepOneChecked = [this] {
    if (!cbActiveOffers->isChecked() && !cbUnactiveOffers->isChecked()) cbActiveOffers->setChecked(true);
  };
  Connect(cbActiveOffers, &QCheckBox::toggled, this, keepOneChecked);
  Connect(cbUnactiveOffers, &QCheckBox::toggled, this, keepOneChecked);
  Connect(btOk, &QPushButton::clicked, this, [this] {
    year_ = edYear->value();
    active_ = cbActiveOffers->isChecked();
    inactive_ = cbUnactiveOffers->isChecked();
    accept();
  });
}

void TfrmOffersFilter::GetData(int& year, bool& showActive, bool& showInactive) const {
  year = year_;
  showActive = active_;
  showInactive = inactive_;
}
