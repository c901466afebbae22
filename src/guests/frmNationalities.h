#pragma once
// "Εθνικότητες": the guests in house counted per nationality, as fixed-pitch lines.

#include "kit/WidgetForm.h"

class QPlainTextEdit;

class TfrmNationalities : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmNationalities(QWidget* parent = nullptr);
  void SetLines(const QStringList& lines);

  QPlainTextEdit* Memo1;
};
