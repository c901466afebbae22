#pragma once
// "Νέος τυπος δωματίων": enters new room types one after another, with the colour legend
// beside it.

#include "platform/db/DbQuery.h"

#include <QDialog>

class QPushButton;
class TdlgRoomTypesColors;
class WidgetRoomTypeFields;

class TfrmRoomTypeNew : public QDialog {
  Q_OBJECT
public:
  explicit TfrmRoomTypeNew(DbConnection& db, QWidget* parent = nullptr);

  void FormShow();
  void btInsertClick();

  WidgetRoomTypeFields* Fields;
  QPushButton* btInsert;
  TdlgRoomTypesColors* Legend;
  DbQuery qryRoomType;

  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;
};
