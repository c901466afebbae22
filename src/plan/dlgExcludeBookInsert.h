#pragma once
// "Αποκλεισμένη κράτηση": adds one booking number to the comparison's exclusion list.

#include "kit/WidgetForm.h"

class DbConnection;
class QPushButton;
class TTextEdit;

class TdlgExcludeBookInsert : public TFormDialog {
  Q_OBJECT
public:
  explicit TdlgExcludeBookInsert(DbConnection& db, QWidget* parent = nullptr);

  TTextEdit* edExclBookingNumber;
  QPushButton* Button1;

private:
  void Button1Click();
  DbConnection& db_;
};
