#pragma once
// "Κωδικός πρόσβασης": asks for a password and hands the typed text back, trimmed.

#include <QDialog>

class QLineEdit;

class TdlgPassword : public QDialog {
  Q_OBJECT
public:
  explicit TdlgPassword(QWidget* parent = nullptr);
  // The typed text without surrounding blanks.
  void GetData(QString& password) const;

  QLineEdit* edPassword;
};
