#pragma once
// "Συντήρηση": the rooms with a damage note. "Ζημιά" writes or replaces the note of any room
// through the damage dialog; "Επιδιόρθωση" clears the note of the selected room once repaired.
// One instance for the run, shown modeless.

#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"

class DbTableModel;
class QPushButton;
class QTableView;
class TfrmMaintenanceDamage;
class TNavigator;

class TfrmMaintenanceView : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmMaintenanceView(DbConnection& db, QWidget* parent = nullptr);

  void FormShow() override;
  void FormClose() override;
  void btNewDamageClick();
  void btFixDamageClick();

  TNavigator* dbnvMaintanceView;
  QPushButton* btNewDamage;
  QPushButton* btFixDamage;
  QTableView* grdMaintance;
  TfrmMaintenanceDamage* frmMaintenanceDamage;

private:
  // The selected row's field, empty when the list is empty.
  QString SelectedField(const QString& field) const;
  void Refresh();

  DbConnection& db_;
  DbQuery qryMaintenanceView;
  DbTableModel* model_;
};
