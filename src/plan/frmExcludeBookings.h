#pragma once
// "Εξαίρεση κρατήσεων": the comparison's exclusion list as text, one booking number per line.
// Read at each showing, written back at closing when the text changed.

#include "kit/WidgetForm.h"

class DbConnection;
class QPlainTextEdit;

class TfrmExcludeBookings : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmExcludeBookings(DbConnection& db, QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;

protected:
  void FormShow() override;
  void FormClose() override;

private:
  DbConnection& db_;
  QString shown_;        // the text as read, to tell whether it changed
  bool loaded_ = false;  // a showing that could not read the list writes nothing back
};
