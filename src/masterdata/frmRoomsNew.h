#pragma once
// "Νέο Δωμάτιο": enters rooms one after another. Only the number is emptied after each room, so
// a row of similar rooms is typed quickly. Opened after the owner check; on closing it reminds
// the user to update the room counts of the room types.

#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"

class QPushButton;
class TRoomFields;

class TfrmRoomsNew : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRoomsNew(DbConnection& db, QWidget* parent = nullptr);

  void btInsertClick();

  TRoomFields* Fields;
  QPushButton* btInsert;
  DbQuery qryRooms;
  DbQuery qryRoomType;

protected:
  // The owner check first: refused, the window closes at once.
  void FormShow() override;
  // Closing reminds the user to update the room counts of the room types.
  void FormClose() override;

private:
  DbConnection& db_;
};
