#pragma once
// "Νέα επαφή": a new contact of book Book. OK hands the contact to Store, which stores it or
// says why not; a contact not stored keeps the dialog open with what was typed.

#include "kit/WidgetForm.h"
#include "mail/MailTables.h"

#include <functional>
#include <optional>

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
  // Every way out (OK's close, Escape, the title bar's close, the program's end): the result the
  // dialog closes with, or none when it stays; unset, it closes as asked.
  std::function<std::optional<int>(int result)> WayOut;

protected:
  void FormShow() override;
  void done(int result) override;
};
