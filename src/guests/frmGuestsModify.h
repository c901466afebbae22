#pragma once
// "Αλλαγή στοιχείων πελατών": the five persons of a room in house, with buttons for frequent
// nationalities, a click on "< >" that swaps a name's first word to its end, and the paste of
// the persons copied from a former stay.

#include "common/RoomRecord.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"

#include <array>

class QLabel;
class QPushButton;
class TGuestRows;

class TfrmGuestsModify : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmGuestsModify(DbConnection& db, QWidget* parent = nullptr);

  void SetData(const TRoom& room);
  void FormShow() override;
  void lbNameClick(int row);  // 0..4
  void NationalityClick(const QString& nationality);
  void btPasteClick();
  void btChangeClick();

  QLabel* lbRoomNumber;
  std::array<QPushButton*, 5> lbName{};
  TGuestRows* rows;
  QPushButton* btChange;
  QPushButton* btPaste;
  QPushButton* btUK;
  QPushButton* btGermany;
  QPushButton* btHolland;
  QPushButton* btFrance;
  QPushButton* btIreland;
  QPushButton* btPoland;

private:
  DbConnection& db_;
  TRoom room_;
};
