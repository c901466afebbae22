#pragma once
// "Αλλαγή τύπου δωματίων": steps through the room types to change or delete them, with the
// colour legend beside it. Every change or delete reloads the RoomTypes cache.

#include "kit/WidgetForm.h"
#include "common/RoomTypeRecord.h"
#include "platform/db/DbQuery.h"

class QPushButton;
class TdlgRoomTypesColors;
class TNavigator;
class TRoomTypeFields;

class TfrmRoomTypeModify : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRoomTypeModify(DbConnection& db, QWidget* parent = nullptr);

  void ShowRoomType();
  void btModifyClick();
  void btDeleteClick();

  TRoomTypeFields* Fields;
  TNavigator* dbnvRoomsType;
  QPushButton* btModify;
  QPushButton* btDelete;
  TdlgRoomTypesColors* Legend;
  DbQuery qryRoomTypeView;
  // The room type on show, as read.
  TRoomType RoomType;

protected:
  // With no room type it says so and closes at once.
  void FormShow() override;
  void FormClose() override;

private:
  DbConnection& db_;
};
