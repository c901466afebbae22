#pragma once
// "Ημιδιαμονή": the late check-outs, in fixed views (today's, yesterday's, tomorrow's, old, new,
// all), with their count and sum, payments, deletions, and new ones for a room in house or,
// for a guest who has left, typed by hand. One window for the run, shown without a modal loop
// and refilled whenever it is shown or comes to the front.

#include "housekeeping/LateCheckouts.h"
#include "housekeeping/RoomsInHouse.h"
#include "kit/WidgetForm.h"
#include "platform/db/DbQuery.h"

#include <functional>

class DbTableModel;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class TNavigator;

class TfrmLateCheckoutsView : public TFormDialog {
  Q_OBJECT
public:
  explicit TfrmLateCheckoutsView(DbConnection& db, QWidget* parent = nullptr);

  void SetView(TLateCheckoutView view);
  TLateCheckoutView View() const { return view_; }
  void FillCheckedInRooms();
  void cbxRoomsSelect();
  void btInsertClick();
  // paid: "Πληρωμή" (asks the amount), else "Ακύρωση πληρωμής".
  void popLateCheckoutPayCancelClick(bool paid);
  void mnLCDeleteRoomClick();
  void mnLCDeleteOldRoomsClick();
  void mnLCDeleteAllClick();
  void mnLCViewAllSummaryClick();
  void mnSummaryClick();
  // Reads the list again, keeping the view and, where it still exists, the row.
  void RefreshList();

  TNavigator* DBNavigator1;
  QComboBox* cbxRooms;
  QPushButton* btInsert;
  QLineEdit* edSummary;
  QTableView* DBGrid1;
  QMenu* popLateCheckout;
  QAction* mnLCViewToday;
  QAction* mnLCViewYesterday;
  QAction* mnLCViewTommorow;
  QAction* mnLCViewOld;
  QAction* mnLCViewNew;
  QAction* mnLCViewAll;
  QAction* mnLCViewAllSummary;
  QAction* mnLCDeleteRoom;
  QAction* mnLCDeleteOldRooms;
  QAction* mnLCDeleteAll;
  QAction* mnSummary;
  QAction* popLateCheckoutPay;
  QAction* popLateCheckoutCancelPay;
  QAction* popLateCheckoutDelete;
  DbQuery qryLateCheckout;
  DbQuery qryRoomsInHouse;

protected:
  void FormShow() override;
  void FormActivate() override;
  void FormClose() override;

private:
  int currentRow() const;
  // The rooms in house just read, offered in cbxRooms.
  void ShowRooms();
  // The list read (or shown) by show, the current row kept where the list still has it.
  void KeepingRow(const std::function<void()>& show);
  // The question of a deletion; true on Yes.
  bool AskDelete(const QString& caption, const QString& text) const;

  DbConnection& db_;
  TLateCheckoutView view_ = TLateCheckoutView::New;
  QList<TRoomInHouse> rooms_;
  DbTableModel* model_;
};
