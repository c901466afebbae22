/*
 * Shows the rooms that have a damage note and lets the user write or clear one. Both buttons take
 * the selected row through SelectedField; a new note goes through the damage dialog and
 * WriteRoomDamage, a repair through FixRoomDamage. After a change Refresh reads the list again,
 * and the model is reloaded whenever the query is opened or closed, since it shows that query's
 * rows.
 */
#include "housekeeping/frmMaintenanceView.h"

#include "housekeeping/Maintenance.h"
#include "housekeeping/frmMaintenanceDamage.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetNavigator.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmMaintenanceView::TfrmMaintenanceView(DbConnection& db, QWidget* parent)
    : TFormDialog(parent), db_(db), qryMaintenanceView(db) {
  setObjectName(QStringLiteral("frmMaintenanceView"));
  setWindowTitle(QStringLiteral("Συντήρηση"));
  setModal(false);
  SetupMaintenanceViewQuery(qryMaintenanceView);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  dbnvMaintanceView = new TNavigator(QStringLiteral("dbnvMaintanceView"), true, this);
  btNewDamage = MakeButton(this, QStringLiteral("btNewDamage"), QStringLiteral("Ζημιά"));
  btFixDamage = MakeButton(this, QStringLiteral("btFixDamage"), QStringLiteral("Επιδιόρθωση"));
  top->addWidget(dbnvMaintanceView);
  top->addStretch();
  top->addWidget(btNewDamage);
  top->addWidget(btFixDamage);
  layout->addLayout(top);
  grdMaintance = MakeGridView(this, QStringLiteral("grdMaintance"));
  model_ = new DbTableModel(qryMaintenanceView, grdMaintance);
  model_->setColumns({{QStringLiteral("room_number"), QStringLiteral("Δωμ"), Qt::AlignCenter},
                      {QStringLiteral("room_note"), QStringLiteral("Ζημιές")}});
  grdMaintance->setModel(model_);
  grdMaintance->setColumnWidth(0, 60);
  grdMaintance->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(grdMaintance, 1);
  dbnvMaintanceView->setView(grdMaintance, [this] { Refresh(); });
  // One damage dialog is made here, owned by this window, and used again for each note.
  frmMaintenanceDamage = new TfrmMaintenanceDamage(db, this);
  resize(640, 420);
  Connect(btNewDamage, &QPushButton::clicked, this, [this] { btNewDamageClick(); });
  Connect(btFixDamage, &QPushButton::clicked, this, [this] { btFixDamageClick(); });
}

void TfrmMaintenanceView::FormShow() {
  qryMaintenanceView.open();
  model_->reload();
  TNavigator::SelectRow(grdMaintance, 0);
}

void TfrmMaintenanceView::FormClose() {
  qryMaintenanceView.close();
  model_->reload();
}

// With no current row the first one is taken. The check against recordCount covers the empty list,
// where row 0 does not exist: 0 >= 0 returns an empty string.
QString TfrmMaintenanceView::SelectedField(const QString& field) const {
  const int row = grdMaintance->currentIndex().isValid() ? grdMaintance->currentIndex().row() : 0;
  if (row >= qryMaintenanceView.recordCount()) return {};
  return qryMaintenanceView.value(row, qryMaintenanceView.fieldIndex(field)).toString();
}

void TfrmMaintenanceView::Refresh() {
  // The position is taken before the reload, which may drop the current index. It is then held
  // within the new list: with row 4 of five rows current and one room gone, min(4, 3) selects row
  // 3. Without a current row, -1 becomes 0.
  const int row = grdMaintance->currentIndex().row();
  qryMaintenanceView.open();
  model_->reload();
  TNavigator::SelectRow(grdMaintance, std::min(std::max(row, 0), qryMaintenanceView.recordCount() - 1));
}

void TfrmMaintenanceView::btNewDamageClick() {
  // Both fields are set on every click because the dialog keeps its values from the last use. An
  // empty list gives two empty strings, and the dialog then opens with no room chosen.
  frmMaintenanceDamage->RoomNumber = SelectedField(QStringLiteral("room_number"));
  frmMaintenanceDamage->Damage = SelectedField(QStringLiteral("room_note"));
  if (ShowModal(*frmMaintenanceDamage) != QDialog::Accepted) return;
  // The list is read again only when WriteRoomDamage returns true.
  if (WriteRoomDamage(db_, frmMaintenanceDamage->RoomNumber, frmMaintenanceDamage->Damage)) Refresh();
}

void TfrmMaintenanceView::btFixDamageClick() {
  const QString room = SelectedField(QStringLiteral("room_number"));
  // An empty list yields no room number, so there is nothing to clear.
  if (room.isEmpty()) return;
  FixRoomDamage(db_, room);
  Refresh();
}
