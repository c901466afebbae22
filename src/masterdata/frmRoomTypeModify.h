#pragma once
// "Αλλαγή τύπου δωματίων": steps through the room types to change or delete them, with the
// colour legend beside it. Every change or delete reloads the RoomTypes cache.

#include "common/Records.h"
#include "platform/db/DbQuery.h"

#include <QDialog>

class QPushButton;
class TdlgRoomTypesColors;
class WidgetDbNavigator;
class WidgetRoomTypeFields;

class TfrmRoomTypeModify : public QDialog {
  Q_OBJECT
public:
  explicit TfrmRoomTypeModify(DbConnection& db, QWidget* parent = nullptr);

  void FormShow();
  void ShowRoomType();
  void btModifyClick();
  void btDeleteClick();

  WidgetRoomTypeFields* Fields;
  WidgetDbNavigator* dbnvRoomsType;
  QPushButton* btModify;
  QPushButton* btDelete;
  TdlgRoomTypesColors* Legend;
  DbQuery qryRoomTypeView;
  // The room type on show, as read.
  TRoomType RoomType;

  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  DbConnection& db_;
};
