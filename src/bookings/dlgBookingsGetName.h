#pragma once
// "Επιλογή πελάτη": one of five guest names, each optionally with its two parts swapped ("< >"),
// for the returning-guest lookup of the former guests.

#include "kit/WidgetForm.h"

#include <QStringList>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

class TdlgBookingsGetName : public TFormDialog {
  Q_OBJECT
public:
  explicit TdlgBookingsGetName(QWidget* parent = nullptr);

  void lbNameClick(int n);
  void btOkClick();

  // The names 1 to 5 (an empty name: no such person); set before showing.
  QStringList GuestNames;
  // The caption of the checked choice, set by "ΟΚ".
  QString SelectedName;

  std::array<QRadioButton*, 5> rbName{};
  std::array<QLabel*, 5> lbName{};
  QPushButton* btOk;

protected:
  void FormShow() override;
};
