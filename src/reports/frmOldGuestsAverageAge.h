#pragma once
// "Μέση ηλικία": the average age, as of today, of the former guests whose stay touches a date
// window, optionally from a minimum age on. Each computation fills the next of ten rows, so
// that several windows can be compared; "Καθάρισμα" starts again from the first row. Shown
// modally from the main menu and freed afterwards; it only reads the database.

#include "kit/WidgetForm.h"
#include "platform/core/Clock.h"
#include "platform/db/DbConnection.h"

#include <QDate>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;

class TfrmOldGuestsAverageAge : public TFormDialog {
  Q_OBJECT
public:
  static constexpr int MaxStats = 10;
  explicit TfrmOldGuestsAverageAge(DbConnection& db, QWidget* parent = nullptr);

  void dtpFromDateExit();
  void cbxFromAgeChange();
  void btClearClick();
  void btStartClick();
  QString Cell(int row, int column) const;  // row 1..10 as the user counts them

  QPushButton* btStart;
  QPushButton* btClear;
  QDateEdit* dtpFromDate;
  QDateEdit* dtpToDate;
  QCheckBox* cbxFromAge;
  QSpinBox* edFromAge;
  QTableView* StringGrid1;
  int StatCount = 0;
  QDate Today = ::Today();  // the day the ages are counted to

private:
  DbConnection& db_;
  QStandardItemModel* model_;
};
