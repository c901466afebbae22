#pragma once
// "Διαγραφή ατόμου": one person leaves a room in house; the persons after it move up one place.
// A room of one person is refused.

#include "common/RoomRecord.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

class TfrmGuestsDeletePerson : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmGuestsDeletePerson(DbConnection& db, QWidget* parent = nullptr);

  void SetData(const TRoom& room);
  void FormShow() override;
  void btDeleteClick();

  QLabel* lblFromRoom;
  std::array<QRadioButton*, 5> rbName{};
  QPushButton* btDelete;

private:
  DbConnection& db_;
  TRoom room_;
};
