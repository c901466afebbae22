#pragma once
// "Αλλαγή ονόματος": renames a rate set in every year and room type.

#include <QDialog>

class DbConnection;
class QPushButton;
class TLookupCombo;
class TUpperCaseEdit;

class TfrmRatesSetName : public QDialog {
  Q_OBJECT
public:
  explicit TfrmRatesSetName(DbConnection& db, QWidget* parent = nullptr);
  void FormShow();
  // Copies the chosen set's name into the edit.
  void dblcbRatesSetNameSelect();
  // Stores the edited name (without blanks around it) and closes with OK.
  void btUpdateNameClick();

  TLookupCombo* dblcbRatesSetName;
  TUpperCaseEdit* edRatesSetName;
  QPushButton* btUpdateName;

private:
  DbConnection& db_;
};
