#pragma once
// "Θέματα email": the stored subjects that the sending window offers, one at a time in DBEdit1,
// added, changed and deleted through the navigator.

#include "kit/WidgetRowForm.h"
#include "mail/MailTables.h"

class QLineEdit;

class TfrmEmailSubjects : public TRowForm<TEMailSubject> {
public:
  explicit TfrmEmailSubjects(DbConnection& db, QWidget* parent = nullptr);

  QLineEdit* DBEdit1;

protected:
  void ShowRecord(const TEMailSubject& r) override;
  TEMailSubject ReadFields(const TEMailSubject& base) const override;
  void SetFieldsEditable(bool editable) override;
  QString Refusal(const TEMailSubject& r) const override;
};
