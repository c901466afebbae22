#pragma once
// "Σημειώσεις": the shared notepad. Created once at program start and shown without a modal
// loop; every showing reloads the stored lines. "Σώσε" rewrites the stored lines from the memo;
// closing the window after a change saves without asking, closing it unchanged writes nothing.
// A save that fails names what is not stored and keeps the window open with the lines, unless
// she chooses to close it (at the program's end: to end the program) without them.

#include "kit/WidgetForm.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbStoreInDoubt.h"

class QPlainTextEdit;
class QPushButton;

class TfrmNotes : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmNotes(DbConnection& db, QWidget* parent = nullptr);

  void FormShow() override;
  void Memo1Change();
  // False (after a message, the memo kept as typed) when the lines could not be stored.
  bool btSaveClick();
  bool modified() const { return modified_; }

  QPlainTextEdit* Memo1;
  QPushButton* btSave;

protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

private:
  // Stores the memo's lines: empty, or the message that says why they are not stored.
  QString Save();
  // The save of a close: true when the window may close (saved, nothing to save, or she chose
  // to close without the lines).
  bool SavedOnClose();

  DbConnection& db_;
  bool modified_ = false;
  TStoreInDoubt inDoubt_;
};
