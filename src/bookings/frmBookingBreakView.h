#pragma once
// "Προβολή σπασμένων κρατήσεων": the list of room moves, in a fixed-pitch memo that its opener
// fills.

#include "kit/WidgetForm.h"

#include <QStringList>

class QPlainTextEdit;

class TfrmBookingBreakView : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingBreakView(QWidget* parent = nullptr);

  void SetLines(const QStringList& lines);

  QPlainTextEdit* Memo1;
};
