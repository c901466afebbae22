#pragma once
// "Νέο σετ τιμών": a new rate set with one row per room type for the current year, prices 0.

#include "kit/WidgetForm.h"

class DbConnection;
class QPushButton;
class TTextEdit;

class TfrmRatesSetNew : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRatesSetNew(DbConnection& db, QWidget* parent = nullptr);
  void FormShow() override;
  // Creates the set under the typed name and closes with OK.
  void btInsertClick();
  // The number the new set is expected to get (the highest when shown + 1); the number is
  // taken again when the set is written, in case another workstation made a set meanwhile.
  int newSetId() const { return NewSetId; }

  TTextEdit* edRatesSetName;
  QPushButton* btInsert;

private:
  DbConnection& db_;
  int NewSetId = 1;
};
