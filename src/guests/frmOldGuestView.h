#pragma once
// "Προβολή παλιών πελατών": one stay of the former guests as a read-only card; its persons can be
// copied for the guests editor of a room in house.

#include "common/GuestRecords.h"
#include "platform/ui/WidgetForm.h"

#include <array>

class QLineEdit;
class QPushButton;

class TfrmOldGuestView : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmOldGuestView(QWidget* parent = nullptr);

  void SetData(const TOldGuest& oldGuest, const QString& tourOperName);
  void FormShow() override;
  // "Αντιγραφή στοιχείων": the five persons into CopiedGuests.
  void btCopyClick();

  QLineEdit* edRoomNum;
  QLineEdit* edTouroper;
  QLineEdit* edArrival;
  QLineEdit* edDeparture;
  QLineEdit* edDays;
  std::array<QLineEdit*, 5> edName{};
  std::array<QLineEdit*, 5> edBirthday{};
  std::array<QLineEdit*, 5> edPassport{};
  std::array<QLineEdit*, 5> edNationality{};
  QPushButton* btCopy;
  QPushButton* btPassports;
  QPushButton* btBooking;

private:
  TOldGuest oldGuest_;
  QString tourOperName_;
};
