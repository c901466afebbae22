#pragma once
// "Αναφορά ζημιάς": the damage note of one room, written or replaced. The opener sets RoomNumber
// and Damage before showing and reads both back after OK; the dialog writes nothing itself.

#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"

class QComboBox;
class QPushButton;
class TTextEdit;

class TfrmMaintenanceDamage : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmMaintenanceDamage(DbConnection& db, QWidget* parent = nullptr);

  void FormShow() override;
  void FormClose() override;
  // Another room chosen: its note is typed anew.
  void dblucbxRoomsSelect();
  void Button1Click();

  QString RoomNumber;
  QString Damage;

  QComboBox* dblucbxRooms;
  TTextEdit* edDamage;
  QPushButton* Button1;

private:
  DbQuery qryRooms;
};
