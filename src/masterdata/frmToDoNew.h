#pragma once
// "Να κάνω...": enters a new to-do note or changes one.

#include "masterdata/ToDo.h"
#include "platform/db/DbStoreInDoubt.h"

#include "kit/WidgetForm.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TfrmToDoNew : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmToDoNew(DbConnection& db, QWidget* parent = nullptr);
  // A TodoId of 0 or more changes that note instead of inserting a new one.
  void SetData(int todoId, const QDate& dateTodo, int daysBefore, const QString& note);
  void btOKClick();

  QDateEdit* dtpDateToDo;
  QSpinBox* edDaysBefore;
  QLineEdit* edToDo;
  QPushButton* btOK;

protected:
  // Every way out settles a store in doubt first (kit/WidgetDoubtWayOut.h).
  void done(int result) override;

private:
  DbConnection& db_;
  int todoId_ = -1;
  TStoreInDoubt inDoubt_;  // the note typed, while a store of it is in doubt
};
