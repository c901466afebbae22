#pragma once
// "Διαγραφή τιμών": deletes every price of one year, after asking.

#include "kit/WidgetForm.h"

class DbConnection;
class QPushButton;
class QSpinBox;

// A year box of the rates dialogs: a whole number from 2019 to 2100.

class TfrmRatesSaizonDelete : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRatesSaizonDelete(DbConnection& db, QWidget* parent = nullptr);
  void FormShow() override;
  // Asks "Να προχωρήσω;"; Yes deletes the year. The dialog closes with OK either way.
  void btDeleteClick();

  QSpinBox* edDeleteYear;
  QPushButton* btDelete;

private:
  DbConnection& db_;
};
