#pragma once
// "Στατιστικά": the former guests of one year per month and nationality, with the monthly
// occupancy and, when "ΕΛΣΤΑΤ" is ticked, the statistics return. Every calculation is appended
// to the memo, which keeps its text between showings until "Νέα Αναφορά"; "Σώσιμο Αναφοράς"
// writes it to "<hotel> <year>.txt" in the working folder. It only reads the database.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"

class QAction;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class TfrmOldGuestsStatistics : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmOldGuestsStatistics(DbConnection& db, QWidget* parent = nullptr);

  void FormShow() override;
  void cbxHotelNameSelect();
  void chkOfficialChange();
  void btnCalcClick();
  void mnFileNewReportClick();
  void mnFileSaveReportClick();
  QStringList Lines() const;

  QPushButton* btnCalc;
  QSpinBox* spnYear;
  QComboBox* cbxHotelName;
  QSpinBox* edBeds;
  QCheckBox* chkOfficial;
  QPlainTextEdit* memStatistics;
  QAction* mnFileNewReport;
  QAction* mnFileSaveReport;
  bool Official = true;
  // Where "Σώσιμο Αναφοράς" writes (the working folder unless a test points elsewhere).
  QString SaveFolder;

private:
  void ShowBeds();
  DbConnection& db_;
};
