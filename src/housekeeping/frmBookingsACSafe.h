#pragma once
// "Κλιματισμός - Χρηματοκιβώτια": the checked-in bookings with their A/C and safe-box rentals,
// in fixed views and sort orders; a double click changes one booking's rental, the printer
// prints the staff's day sheet.

#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"
#include "platform/core/Clock.h"

#include <functional>

class DbTableModel;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QTableView;
class TNavigator;
class TPrinterButton;

class TfrmBookingsACSafe : public TFormDialog {
  Q_OBJECT
public:
  TfrmBookingsACSafe(DbConnection& db, QWidget* parent = nullptr);

  void SetViewCriteria(int tag);
  void mnSetSortOrder(int tag);
  void SortByKey(int key);
  void dbgrdACSafeTitleClick(int column);
  void dbgrdACSafeDblClick();
  void imgPrinterClick();
  void cbPrintACSafeChange();
  void Refresh();

  QTableView* dbgrdACSafe;
  TNavigator* DBNavigator1;
  TPrinterButton* imgPrinter;
  QCheckBox* cbPDF;
  QCheckBox* cbPrintACSafe;
  QLabel* lbRooms;
  QMenu* popACSafe;
  QAction* popACSafeChange;
  DbQuery qryBookings;

  // The day the window takes for today (tests set it).
  QDate Today = ::Today();
  QString ViewTitle() const { return viewTitle_; }

protected:
  void FormShow() override;
  void FormActivate() override;
  void FormClose() override;

private:
  void reopen();
  // Sets the list's query up for the view and order in force, without reading it.
  void SetUpList(DbQuery& list) const;
  // The rows just read shown: the grid and the count.
  void ShowList();
  // The list read (or shown) by show, the current row kept where the list still has it.
  void KeepingRow(const std::function<void()>& show);

  DbConnection& db_;
  DbTableModel* model_;
  QString condition_;
  QString order_;
  QString viewTitle_;
  bool ascending_ = true;
};
