/*
 * Builds colour buttons and check boxes from two tables and pairs each control with a pointer to
 * its global. FormShow copies the globals into the controls; OK copies them back through
 * StoreSettings and accepts the dialog only when that succeeds. The pointers are kept as long as
 * the dialog lives, so the globals must outlive it.
 */
#include "masterdata/WidgetColorSettingsDialog.h"

#include "platform/ui/ErrorGuard.h"

#include "masterdata/StoreParameters.h"
#include "data/Series.h"
#include "kit/WidgetControls.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

TColorSettingsDialog::TColorSettingsDialog(DbConnection& db, const std::vector<TColorSetting>& colors,
                                           const std::vector<TGridSetting>& grids, QWidget* parent)
    : TFormDialog(parent), db_(db) {
  for (const TColorSetting& s : colors) {
    auto* b = new TColorButton(QString::fromUtf8(s.caption), this);
    b->setObjectName(QString::fromLatin1(s.control));
    colors_.emplace_back(b, s.color);
    // Looked up by object name in colorButton(); a name that is not in the table gives a null
    // pointer.
    colorButtons_.insert(b->objectName(), b);
  }
  for (const TGridSetting& s : grids) {
    QCheckBox* c = MakeCheckBox(this, QString::fromLatin1(s.control), QString::fromUtf8(s.caption));
    grids_.emplace_back(c, s.flag);
    gridBoxes_.insert(c->objectName(), c);
  }
  btOk = MakeButton(this, QStringLiteral("btOk"), QStringLiteral("ΟΚ"));
  btOk->setDefault(true);
  Connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
}

void TColorSettingsDialog::FormShow() {
  for (auto& [button, global] : colors_) button->setColorCode(*global);
  for (auto& [box, global] : grids_) box->setChecked(*global);
  btOk->setFocus();
}

bool TColorSettingsDialog::StoreColors() {
  // The copying is handed over as a callback instead of being done first, so that the globals
  // change only under the control of StoreSettings.
  return StoreSettings(db_, ColorWriteKeys(), QStringLiteral("Τα χρώματα δεν αποθηκεύτηκαν:\n"), [this] {
    for (auto& [button, global] : colors_) *global = button->colorCode();
    for (auto& [box, global] : grids_) *global = box->isChecked();
  });
}

// Qt refuses a second layout on the same widget, so this suits only a dialog that has none yet.
// The grid check boxes are not placed here.
void TColorSettingsDialog::LayOutAsColumn() {
  auto* layout = new QVBoxLayout(this);
  for (auto& [button, global] : colors_) layout->addWidget(button);
  layout->addSpacing(8);
  layout->addWidget(btOk, 0, Qt::AlignRight);
  setMinimumWidth(240);
}

void TColorSettingsDialog::btOkClick() {
  if (StoreColors()) accept();
}
