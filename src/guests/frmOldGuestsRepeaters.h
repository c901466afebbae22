#pragma once
// "Επαναλαβανόμενοι Πελάτες": the former stays of the guests whose name starts with a typed
// text, added search after search to a text list that can be saved as Repeaters.txt. Created
// once and shown without a modal loop; every showing starts with an empty list.

#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"

class QAction;
class QPlainTextEdit;
class TTextEdit;

class TfrmOldGuestsRepeaters : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmOldGuestsRepeaters(DbConnection& db, QWidget* parent = nullptr);

  // The name to search; start: search as soon as the window is shown.
  void SetData(const QString& guestName, bool start);
  void FormShow() override;
  void mnOldGuestsRepStartClick();
  void mnOldGuestsRepClearClick();
  void mnOldGuestsRepSaveClick();
  QStringList Lines() const;

  TTextEdit* edSearchName;
  QPlainTextEdit* memRepeaters;
  QAction* mnOldGuestsRepStart;
  QAction* mnOldGuestsRepClear;
  QAction* mnOldGuestsRepSave;

private:
  DbConnection& db_;
  QString searchText_;
  bool startAtShow_ = false;
};
