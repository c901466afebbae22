#pragma once
// "Σφάλματα κρατήσεων": the lines of the guests' requests check, in a fixed-pitch memo.

#include "kit/WidgetForm.h"

#include <QStringList>

class QPlainTextEdit;

class TfrmBookingsFaults : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBookingsFaults(QWidget* parent = nullptr);
  void SetLines(const QStringList& lines);
  QStringList Lines() const;

private:
  QPlainTextEdit* memFaults_;
};
