#pragma once
// "Προβολή δωματίων": the rooms in house with the booking's operator, number and dates; beside
// the list the five guests of the current room, the booking's request and note, and the room's
// charges and payments with their sum. One window for the run, kept between showings.

#include "common/RoomRecord.h"
#include "guests/GuestsView.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"

#include <array>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;
class TNavigator;

class TfrmGuestsView : public TFormMainWindow {
  Q_OBJECT
public:
  TfrmGuestsView(DbConnection& db, QWidget* parent = nullptr);

  // True when the list has no row, or its current room holds neither guest nor booking.
  bool IsRoomEmpty() const;
  void RefreshGuests();
  void RefreshChargesTotal();
  void SortClick(int tag);
  // Tag 1 search from the first row, 2 the next room after the current one with the last text.
  void mnSearchGuestClick(int tag);
  void mnModifyRequestClick();
  void mnChargesInsertClick();
  void mnChargesViewClick();
  void popChargesModifyClick();
  void popChargesDeleteClick();
  int CurrentRow() const;

  TRoom CurrentRoom;
  Money ChargesTotal;
  TGuestsSort Sort;
  DbQuery qryGuestsView;
  DbQuery qryCharges;

  QTableView* grdGuests;
  TNavigator* dbnvGuestsView;
  QPushButton* btPassports1;
  QPushButton* btPassports;
  QPushButton* btBookingView;
  QCheckBox* cbGuestsPDF;
  QToolButton* imgPrintArrivals;
  std::array<QLineEdit*, 5> edName, edPassport, edNationality, edBirthday;
  QLineEdit* edRequest;
  QLineEdit* edNote;
  TNavigator* dbvCharges;
  QPushButton* btChargesInsert;
  QPushButton* btChargesView;
  QLineEdit* edSummary;
  QTableView* dbgCharges;
  std::array<QAction*, 3> mnSort;  // mnSortArrival, mnSortDeparture, mnSortRoomNumber
  QMenu* popGuests;
  QMenu* popCharges;

protected:
  void FormShow() override;
  void FormActivate() override;
  void FormClose() override;

private:
  void OpenList(int row);
  void RowChange();
  void ShowGuests();
  bool ReadCurrentRoom(TRoom& room);
  QString CurrentRoomNumber() const;
  void ModifyGuestsClick();
  void DeletePersonClick();
  void BuildMenus();

  DbConnection& db_;
  TGuestsViewModel* model_;
  DbTableModel* chargesModel_;
  QString searchName_;
};
