#pragma once
// "Παράμετροι e-mail": the SMTP accounts (at most MaxEMailAccounts). The combo lists the
// accounts' names, the first being the default; "Νέο" adds an empty account in memory,
// "Αποθήκευση" stores the boxes into the account shown, "Προκαθορισμένο" swaps it with the
// default, "Διαγραφή" removes it. Each of the last three saves every account at once
// (WriteSmtpSettings: one transaction, passwords enciphered with the installation's key).
// The password box never shows the characters.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TRadioGroup;

class TdlgParametersEmail : public TFormDialog {
  Q_OBJECT
public:
  explicit TdlgParametersEmail(DbConnection& db, QWidget* parent = nullptr);

  void cbxEmailNameSelect();
  void rbgSecurityClick();
  void btnNewClick();
  void btnUpdateClick();
  void btnDeleteClick();
  void btnSetDefaultClick();

  QComboBox* cbxEmailName;
  QLineEdit* edUsername;
  QLineEdit* edPassword;
  QLineEdit* edSMTPServer;
  QLineEdit* edSMTPPort;
  QLineEdit* edCAFile;
  TRadioGroup* rbgSecurity;
  QCheckBox* cbDefault;
  QPushButton* btnNew;
  QPushButton* btnUpdate;
  QPushButton* btnDelete;
  QPushButton* btnSetDefault;

  // The account shown, 1-based as the list's places are counted for the user.
  int CurrentAccount = 1;

protected:
  void FormShow() override;

private:
  void ClearAccountFields();
  void FillAccountNames();
  void ShowAccount();
  void ShowDefault();
  void Save();

  DbConnection& db_;
};
