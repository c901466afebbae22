#pragma once
// "Αλλαγή δωματίου": guests in house move at once to an empty room of a chosen type, with their
// booking, cleaning rows and charges (MoveGuestsInHouse, one transaction). Accepted only when the
// guests moved; a refusal or an error is shown and the dialog ends without OK.

#include "common/Records.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TLookupCombo;

class TfrmGuestsRoomModify : public TFormDialog {
  Q_OBJECT
public:
  TfrmGuestsRoomModify(DbConnection& db, QWidget* parent = nullptr);
  void SetData(const TRoom& room, int bookingId, bool secondPart);
  void GetData(int& roomTypeId, QString& roomNumber, QString& typeName, int& typeRank) const;

  void dblcbRoomTypeSelect();
  void btOKClick();

  QCheckBox* cbStoreNewRoom;
  QLineEdit* edRoomType;
  QLineEdit* edRoomNumber;
  TLookupCombo* dblcbRoomType;
  QComboBox* cbxRoomNumber;
  QPushButton* btOK;

protected:
  void FormShow() override;

private:
  DbConnection& db_;
  TRoom room_;
  int bookingId_ = 0;
  bool secondPart_ = false;
  QString newRoom_;
  int roomTypeId_ = 0;
  QString typeName_;
  int typeRank_ = 0;
};
