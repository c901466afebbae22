#pragma once
// "Εξαίρεση κρατήσεων": the comparison's exclusion list as text, one booking number per line.
// Read at each showing, written back at closing when the text changed. A list that cannot be
// stored is named and she chooses to close without it (at the program's end: to end the program)
// or go back to it.

#include "kit/WidgetForm.h"
#include "platform/db/DbStoreInDoubt.h"

class QPlainTextEdit;

class TfrmExcludeBookings : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmExcludeBookings(DbConnection& db, QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;

protected:
  void FormShow() override;
  void FormClose() override;
  void done(int result) override;

private:
  // The store of a close: false when the window stays.
  bool StoredOnClose();
  // Writes the list typed when it differs from the one stored; a store in doubt is settled
  // first (and told). Errors reach the caller.
  void Store();

  DbConnection& db_;
  QString shown_;        // the text as stored, to tell whether it changed
  bool loaded_ = false;  // a showing that could not read the list writes nothing back
  TStoreInDoubt inDoubt_;
};
