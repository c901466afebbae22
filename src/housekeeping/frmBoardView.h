#pragma once
// "Διατροφή": the board periods that start in a year, or those running today, with their days
// and totals; deletes one or all, and starts a new one for a room in house.

#include "housekeeping/BoardPeriods.h"
#include "housekeeping/RoomsInHouse.h"
#include "kit/WidgetForm.h"
#include "platform/db/DbQuery.h"

class DbTableModel;
class QAction;
class QComboBox;
class QSpinBox;
class QTableView;
class TNavigator;

class TfrmBoardView : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmBoardView(DbConnection& db, QWidget* parent = nullptr);

  // A period was saved or deleted while the window was open.
  bool Changed = false;

  void edYearChange();
  void mnBoardViewAllClick();
  void mnBoardViewCheckedInClick();
  void mnBoardDeleteBoardClick();
  void mnBoardDeleteAllBoardsClick();
  void dbcbRoomsSelect();

  TNavigator* DBNavigator1;
  QComboBox* dbcbRooms;
  QSpinBox* edYear;
  QTableView* DBGrid1;
  QAction* mnBoardViewAll;
  QAction* mnBoardViewCheckedIn;
  QAction* mnBoardDeleteBoard;
  QAction* mnBoardDeleteAllBoards;
  DbQuery qryBoard;

protected:
  void FormShow() override;
  void FormClose() override;

private:
  void OpenList(TBoardView view);
  void RefreshList();
  int currentRow() const;

  DbConnection& db_;
  TBoardView view_ = TBoardView::Year;
  QList<TRoomInHouse> rooms_;
  DbTableModel* model_;
};
