#pragma once
// "Αλλαγή στοιχείων δωματίου": steps through the rooms in number order to change, renumber or
// delete them. A program logged into with the owner's password may look but not change.
//
// An editor in the kit's pattern (TRecordEditor) under the general lock that its menu entry
// holds: each room shown is read fresh from rooms, and a change writes only the columns the user
// changed, so guests checked in or a note written meanwhile at another workstation stay.

#include "common/Records.h"
#include "kit/RecordEditor.h"
#include "kit/WidgetForm.h"
#include "common/RoomRecord.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"

class QPushButton;
class TNavigator;
class TRoomFields;

class TfrmRoomsModify : public TFormDialog {
  Q_OBJECT
  // First, so that Room can refer to what it reads.
  TRecordEditor<TRoom> editor_;

public:
  explicit TfrmRoomsModify(DbConnection& db, QWidget* parent = nullptr);

  void UpdateDisplay();
  void btModifyClick();
  void btDeleteClick();

  TNavigator* dbnvDRooms;
  TRoomFields* Fields;
  QPushButton* btModify;
  QPushButton* btDelete;
  DbQuery qryRooms;
  DbQuery qryRoomType;
  // The room on show, as read (with its guests and, when occupied, its booking).
  const TRoom& Room;

protected:
  void FormShow() override;
  void FormClose() override;

private:
  // Rereads the rooms and shows the given one (the first when it is not there).
  void ReopenAt(const QString& roomNumber);

  DbConnection& db_;
  DbQuery qryBookings_;
};
