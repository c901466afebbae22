#pragma once
// "Νέος τυπος δωματίων": enters new room types one after another, with the colour legend
// beside it.

#include "kit/WidgetForm.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStoreInDoubt.h"

class QPushButton;
class TdlgRoomTypesColors;
class TRoomTypeFields;

class TfrmRoomTypeNew : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRoomTypeNew(DbConnection& db, QWidget* parent = nullptr);

  void btInsertClick();

  TRoomTypeFields* Fields;
  QPushButton* btInsert;
  TdlgRoomTypesColors* Legend;
  DbQuery qryRoomType;

protected:
  // Every way out settles a store in doubt first (kit/WidgetDoubtWayOut.h).
  void done(int result) override;
  void FormShow() override;
  void FormClose() override;

private:
  TStoreInDoubt inDoubt_;  // the type typed, while a store of it is in doubt
};
