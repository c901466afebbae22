#pragma once
// "Υποχρεώσεις": every to-do note, with new, change, delete, delete the old ones, and the
// reminders of today or tomorrow.

#include "platform/db/DbQuery.h"

#include <QDialog>

class QAction;
class QTableView;
class DbTableModel;

class TfrmToDoViewAll : public QDialog {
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

private:
  // The note of the selected row; false when none is selected.
  bool selectedRow(int& row) const;
  DbConnection& db_;
  DbTableModel* model_;
};
