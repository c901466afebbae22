#pragma once
// "Κρατήσεις": the list of bookings of one arrival year, the hub of the operations on
// bookings. Views, sort orders, the hotel choice and the filter change the list's statement
// (TBookingsList); the grid is a model over the fetched rows. Operations that other windows
// carry out stand in the menus, disabled, until those windows exist.

#include "plan/BookingOperations.h"
#include "plan/BookingsList.h"
#include "kit/WidgetForm.h"

#include <QDate>
#include <QHash>
#include <functional>

class DbConnection;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;
class TBookingsGridModel;
class TNavigator;

#include "plan/CheckIn.h"

class TfrmBookingsView : public TFormMainWindow {
  Q_OBJECT
public:
  explicit TfrmBookingsView(DbConnection& db, QWidget* parent = nullptr);
  ~TfrmBookingsView() override;

  // The day whose arrivals (or departures) the next showing lists; an invalid date is none.
  void SetDates(const QDate& arrivals, const QDate& departures);
  // Reads the list again, back on the booking it stood on: after an operation or as the window
  // comes back, by nobody's action, quietly (TListRefresh); ReadBookings is the user's own
  // reading, which waits for its outcome and is told.
  void RefreshBookings();
  void ReadBookings();
  // The status of the selected booking (-1 without one).
  int CurrentBookingStatus();

  TBookingsList& List() { return list_; }
  TBookingsGridModel& Model() { return *model_; }
  QAction* Action(const QString& name) const { return actions_.value(name); }

  // Handlers (also called by tests).
  void SetViewCriteria(int tag);
  void SetSortCriteria(int tag);
  void mnBookingsHotelsClick(int tag);
  void btTodayArrivalsDeparturesClick(int tag);
  void btFilterClick();
  void edViewYearChange(int year);
  void dbgrdBookingsTitleClick(int section);
  void mnLogisticsBookingsNetTotalClick();
  void mnLogisticsRevenuesRemainsClick();
  void mnLogisticsTotalsClick();
  void mnLogisticsGroupTotalsClick();
  void mnViewBookingsNumOfGuestsClick();
  void mnViewNumOfUniqueBookingsClick();
  void mnViewRoomsNumOfGuestsClick();
  void mnLogisticsRemainClick(int tag);
  void mnViewQRCodeClick();
  void mnExportBookingsClick();
  void mnNewBookingClick();
  void mnArrivalClick(TCheckInScope scope);
  void mnDepartureClick(int tag);
  // Status, locks, no show, unallocation, early departure.
  void mnModifyUnAndConfirmedClick(int tag);
  void mnModifyLockClick();
  void mnModifyUnlockClick();
  void mnModifyNoShowClick();
  void mnModifyUnallocatedClick();
  void mnModifyAllocateClick();
  void mnModifyRoomClick();
  void mnModifySplitClick(int mode);
  void mnEarlyCheckedOutClick();
  void mnModifyBookingHotelClick();
  void mnModifyBookingRequestClick();
  void popShowGroupClick(int tag);
  // Deleting, cancelling, paying off.
  void mnDeleteBookingClick();
  void mnDeleteCancelled();
  void mnModifyCancelRoomGroupClick(int tag);
  void mnLogisticsBulkPayOffClick(int tag);
  void mnLogisticsPayOffClick();
  // Windows opened on the selected booking.
  void mnViewBookingClick();
  void mnViewGroupClick();
  void mnBookingPriceUpgradeClick();
  void mnGuestDataModifyClick(bool deletePerson);
  void mnExportPlanClick();
  // The tax e-books data of the selected booking number: text on the clipboard, net values shown.
  void popMyDataClick();
  // The day balance of the departure day of the list's filter.
  void mnLogisticsBalanceCalcClick();

  // Kept texts of the last filter or day.
  QString FilterName, FilterTourOperName, FilterBookingNumber;
  QString FromBookingDate, ToBookingDate, FromArrival, ToArrival, FromDeparture, ToDeparture;

protected:
  void FormShow() override;
  void FormClose() override;
  void FormActivate() override;
  void FormDeactivate() override;

private:
  void CreateMenus();
  void ShowList();          // after the list was opened: model, count, checks, filter sign
  bool SelectCurrentRow();  // the grid's row as the list's current row; false without one
  void ShowReport(const std::function<QString()>& text);
  void ApplyColors();
  // The selected booking read fresh by its id; false without one.
  bool ReadCurrentBooking(TBooking& booking);
  // The rules of op on the booking: a refusal shows its message; the lock pattern is applied
  // (a held lock goes into guard). False when the operation must not go on.
  bool ListAllows(TBookingOp op, const TBooking& booking, std::optional<TBookingLock>& guard);
  // The selected booking through ListAllows, then write, then the list read again.
  void RunOnCurrentBooking(TBookingOp op, const std::function<void(const TBooking&)>& write);

  DbConnection& db_;
  TBookingsList list_;
  TBookingsGridModel* model_ = nullptr;
  QDate arrivalsDate_, departuresDate_;
  // The list's read count when the window last stopped being the active one.
  int readsWhenLeft_ = 0;

  QWidget* pnBookingStatus = nullptr;
  TNavigator* dbnvBookingsView = nullptr;
  QLabel* lbNumOfBookings = nullptr;
  QSpinBox* edViewYear = nullptr;
  QPushButton* btFilterReset = nullptr;
  QLabel* txtFilter = nullptr;
  QTableView* dbgrdBookings = nullptr;
  QMenu* popBookings = nullptr;
  QHash<QString, QAction*> actions_;
  QHash<int, QPushButton*> quickButtons_;
};
