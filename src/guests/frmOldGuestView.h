#pragma once
// "Προβολή παλιών πελατών": one stay of the former guests as a read-only card; its persons can be
// copied for the guests editor of a room in house, and the stay's passport pictures and booking
// sheet opened.

#include "common/GuestRecords.h"
#include "kit/WidgetForm.h"

#include <array>
#include <functional>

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
  // The stay's pictures, one at a time: the room's, under the folder of its arrival.
  void btPassportsClick();

  // The booking sheet of the row the card was opened from, run by "Προβολή Κράτηση"; the card
  // knows no booking of its own, so the button stays disabled while this is not set.
  std::function<void()> ViewBooking;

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
