#pragma once
// "Αντιγραφή τιμών": copies every price of one year to another year that has none yet.

#include "kit/WidgetForm.h"

class DbConnection;
class QPushButton;
class QSpinBox;

class TfrmRatesSaizonCopy : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmRatesSaizonCopy(DbConnection& db, QWidget* parent = nullptr);
  void FormShow() override;
  // Copies and says what happened; the dialog stays open.
  void btCopyClick();

  QSpinBox* edFromYear;
  QSpinBox* edToYear;
  QPushButton* btCopy;

private:
  DbConnection& db_;
};
