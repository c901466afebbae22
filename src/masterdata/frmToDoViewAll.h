#pragma once
// "Υποχρεώσεις": every to-do note, with new, change, delete, delete the old ones, and the
// reminders of today or tomorrow.

#include "platform/db/DbQuery.h"

#include "kit/WidgetForm.h"

class QAction;
class QTableView;
class DbTableModel;

class TfrmToDoViewAll : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmToDoViewAll(DbConnection& db, QWidget* parent = nullptr);

  void mnToDoTodayClick();
  void mnToDoTommorowClick();
  void mnToDoNewClick();
  void mnToDoModifyClick();
  void mnToDoDeleteClick();
  void mnToDoDeleteOldClick();
  void Refresh();

  QTableView* DBGrid1;
  QAction* mnToDoToday;
  QAction* mnToDoTommorow;
  QAction* mnToDoNew;
  QAction* mnToDoModify;
  QAction* mnToDoDelete;
  QAction* mnToDoDeleteOld;
  DbQuery qryToDo;

protected:
  void FormShow() override;

private:
  // The note of the selected row; false when none is selected.
  bool selectedRow(int& row) const;
  DbConnection& db_;
  DbTableModel* model_;
};
