#pragma once
// "Διαγραφή σετ τιμών": deletes a rate set in every year, unless an enabled tour operator uses it.

#include "kit/WidgetForm.h"

class DbConnection;
class QPushButton;
class TLookupCombo;

class TfrmRatesSetDelete : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRatesSetDelete(DbConnection& db, QWidget* parent = nullptr);
  void FormShow() override;
  // Deletes the chosen set (no question) or says why not, and closes with OK.
  void btDeleteClick();

  TLookupCombo* dblcbRatesSetName;
  QPushButton* btDelete;

private:
  DbConnection& db_;
};
