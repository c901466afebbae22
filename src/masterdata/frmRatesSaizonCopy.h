#pragma once
// "Αντιγραφή τιμών": copies every price of one year to another year that has none yet.

#include <QDialog>

class DbConnection;
class QPushButton;
class QSpinBox;

class TfrmRatesSaizonCopy : public QDialog {
  Q_OBJECT
public:
  explicit TfrmRatesSaizonCopy(DbConnection& db, QWidget* parent = nullptr);
  void FormShow();
  // Copies and says what happened; the dialog stays open.
  void btCopyClick();

  QSpinBox* edFromYear;
  QSpinBox* edToYear;
  QPushButton* btCopy;

private:
  DbConnection& db_;
};
