#pragma once
// "Νέο Δωμάτιο": enters rooms one after another. Only the number is emptied after each room, so
// a row of similar rooms is typed quickly. Opened after the owner check; on closing it reminds
// the user to update the room counts of the room types.

#include "platform/ui/WidgetForm.h"
#include "platform/db/DbQuery.h"


class QPushButton;
class WidgetRoomFields;

class TfrmRoomsNew : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRoomsNew(DbConnection& db, QWidget* parent = nullptr);

  // False when the owner check refused: the window then closes.
  void FormShow() override;
  void btInsertClick();

  WidgetRoomFields* Fields;
  QPushButton* btInsert;
  DbQuery qryRooms;
  DbQuery qryRoomType;

  void done(int result) override;

protected:

private:
  DbConnection& db_;
};
