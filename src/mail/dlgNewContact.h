#pragma once
// "Νέα επαφή": a new contact of book Book. OK hands the contact to Store, which stores it or
// says why not; a contact not stored keeps the dialog open with what was typed.

#include "kit/WidgetForm.h"
#include "mail/MailTables.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TdlgNewContact : public TFormDialog {
  Q_OBJECT
public:
  explicit TdlgNewContact(QWidget* parent = nullptr);

  // The three boxes trimmed of blanks.
  void GetData(QString& name, QString& email, QString& note) const;
  void btOKClick();

  QLineEdit* edName;
  QLineEdit* edEmail;
  QLineEdit* edNote;
  QLabel* lbCatalog;
  QPushButton* btOK;

  int Book = 0;
  // Stores the contact: true when stored; a refusal is told by Store.
  std::function<bool(const TEMailContact&)> Store;

protected:
  void FormShow() override;
};
