#pragma once
// "Αλλαγή ονόματος": renames a rate set in every year and room type.

#include "kit/WidgetForm.h"

class DbConnection;
class QPushButton;
class TLookupCombo;
class TTextEdit;

class TfrmRatesSetName : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRatesSetName(DbConnection& db, QWidget* parent = nullptr);
  void FormShow() override;
  // Copies the chosen set's name into the edit.
  void dblcbRatesSetNameSelect();
  // Stores the edited name (without blanks around it) and closes with OK.
  void btUpdateNameClick();

  TLookupCombo* dblcbRatesSetName;
  TTextEdit* edRatesSetName;
  QPushButton* btUpdateName;

private:
  DbConnection& db_;
};
