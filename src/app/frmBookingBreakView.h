#pragma once
// "Προβολή σπασμένων κρατήσεων": the list of room moves, in a fixed-pitch memo that its opener
// fills.

#include <QDialog>

class QPlainTextEdit;

class TfrmBookingBreakView : public QDialog {
  Q_OBJECT
public:
  explicit TfrmBookingBreakView(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;
};
