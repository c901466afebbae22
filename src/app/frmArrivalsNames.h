#pragma once
// "Ονόματα πελατών αφίξεων": the names of a day's arriving guests as fixed-pitch lines, which
// the menu entry "Αντιγραφή" copies to the clipboard. The caller fills the lines and shows it
// modally.

#include "kit/WidgetForm.h"
#include <QStringList>

class QPlainTextEdit;

class TfrmArrivalsNames : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmArrivalsNames(QWidget* parent = nullptr);

  void SetLines(const QStringList& lines);
  QStringList Lines() const;
  // Copies every line to the clipboard.
  void mnCopyAllClick();

private:
  QPlainTextEdit* memLines_;
};
