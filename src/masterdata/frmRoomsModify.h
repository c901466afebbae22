#pragma once
// "Αλλαγή στοιχείων δωματίου": steps through the rooms in number order to change, renumber or
// delete them. A program logged into with the owner's password may look but not change.

#include "platform/ui/WidgetForm.h"
#include "common/RoomRecord.h"
#include "platform/db/DbQuery.h"


class QPushButton;
class WidgetDbNavigator;
class WidgetRoomFields;

class TfrmRoomsModify : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRoomsModify(DbConnection& db, QWidget* parent = nullptr);

  void FormShow() override;
  void UpdateDisplay();
  void btModifyClick();
  void btDeleteClick();

  WidgetDbNavigator* dbnvDRooms;
  WidgetRoomFields* Fields;
  QPushButton* btModify;
  QPushButton* btDelete;
  DbQuery qryRooms;
  DbQuery qryRoomType;
  // The room on show, as read (with its guests and, when occupied, its booking).
  TRoom Room;

  void done(int result) override;

protected:

private:
  // Rereads the rooms and shows the given one (the first when it is not there).
  void ReopenAt(const QString& roomNumber);

  DbConnection& db_;
  DbQuery qryBookings_;
};
