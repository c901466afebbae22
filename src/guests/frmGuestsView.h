#pragma once
// "Προβολή δωματίων": the rooms in house with the booking's operator, number and dates; beside
// the list the five guests of the current room, the booking's request and note, and the room's
// charges and payments with their sum. One window for the run, kept between showings.

#include "common/RoomRecord.h"
#include "guests/GuestsView.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetForm.h"
#include "kit/WidgetListRefresh.h"

#include <array>
#include <optional>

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
  // Sets the list's query up for the sort in force, without reading it.
  void SetUpList(DbQuery& list) const;
  // The reading by nobody's action: the list, and the room of the row kept with its booking, its
  // charges and their sum; named from what the window shows, or from the rows of an answer.
  TQuietReading QuietReading(const QList<DbRowsRead>* answer);
  void RowChange();
  // The charges of the room just read shown, and their sum.
  void ShowCharges(const std::optional<Money>& total);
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
