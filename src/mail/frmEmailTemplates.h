#pragma once
// "Πρότυπα email": the stored message texts that the sending window appends, each under its
// name (DBEdit1) with its text (DBMemo1), added, changed and deleted through the navigator.

#include "kit/WidgetRowForm.h"
#include "mail/MailTables.h"

class QLineEdit;
class QPlainTextEdit;

class TfrmEmailTemplates : public TRowForm<TEMailTemplate> {
public:
  explicit TfrmEmailTemplates(DbConnection& db, QWidget* parent = nullptr);

  QLineEdit* DBEdit1;
  QPlainTextEdit* DBMemo1;

protected:
  void ShowRecord(const TEMailTemplate& r) override;
  TEMailTemplate ReadFields(const TEMailTemplate& base) const override;
  void SetFieldsEditable(bool editable) override;
  QString Refusal(const TEMailTemplate& r) const override;
};
