#pragma once
// "Σύγκριση κρατήσεων": the text report of the comparison of the year's bookings with the tour
// operator's reservations export (BookingsCompare.h). The opener sets XlsFileName and
// WithFilter before showing it.

#include "kit/WidgetForm.h"

class DbConnection;
class QAction;
class QPlainTextEdit;

class TfrmBookingsCompare : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingsCompare(DbConnection& db, QWidget* parent = nullptr);

  QString XlsFileName;
  bool WithFilter = false;

  QPlainTextEdit* memLines;
  QAction* mnCopyAll;

protected:
  void FormShow() override;

private:
  void mnCopyAllClick();
  DbConnection& db_;
};

// The two comparison entries of the main menu: the file chooser, then the window (nothing
// when the chooser is cancelled).
void OpenBookingsCompare(QWidget* owner, bool withFilter);
