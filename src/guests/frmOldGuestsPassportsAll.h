#pragma once
// "Διαβατήρια πελατών δωματίου <room>": the first four passport pictures of a stay side by side,
// each stretched to 450 pixels wide. A picture that cannot be read says so and stays empty.

#include "kit/WidgetForm.h"

#include <QStringList>
#include <array>

class QLabel;

class TfrmOldGuestsPassportsAll : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmOldGuestsPassportsAll(QWidget* parent = nullptr);

  QString PassportFolder;
  QString ArrivalDay;
  QString RoomNumber;

  QStringList PassportFiles;
  int PassportCount = 0;
  std::array<QLabel*, 4> Images{};  // Image1 .. Image4

protected:
  void FormShow() override;
  void FormClose() override;
};
