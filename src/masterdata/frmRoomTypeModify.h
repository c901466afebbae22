#pragma once
// "Αλλαγή τύπου δωματίων": steps through the room types to change or delete them, with the
// colour legend beside it. Every change or delete reloads the RoomTypes cache.

#include "platform/ui/WidgetForm.h"
#include "common/RoomTypeRecord.h"
#include "platform/db/DbQuery.h"


class QPushButton;
class TdlgRoomTypesColors;
class WidgetDbNavigator;
class WidgetRoomTypeFields;

class TfrmRoomTypeModify : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRoomTypeModify(DbConnection& db, QWidget* parent = nullptr);

  void FormShow() override;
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

private:
  DbConnection& db_;
};
