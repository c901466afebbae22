#pragma once
// The body of the main window: the arrivals (left) and departures (right) of the shown day
// under the date bar. The main window owns the day; this panel reads and shows it.
//
// The data (statements, orders, marks, names list, printout rows) lives in app/DayView.h; the
// panel only shows it, keeps the grids' current rows and turns clicks into calls.

#include "kit/WidgetListRefresh.h"
#include "platform/core/Clock.h"

#include <QDate>
#include <QWidget>

#include <memory>

class DbConnection;
class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTableView;
class QToolButton;
class TDayLists;
class TDayListModel;
class TNavigator;

class TAppDayView : public QWidget {
  Q_OBJECT
public:
  explicit TAppDayView(QWidget* parent = nullptr);
  ~TAppDayView() override;

  // The connection the day queries run on (set before the first refresh).
  void SetConnection(DbConnection* db);

  QDate ShownDate() const { return shownDate_; }
  // Moves to the day and refreshes both lists, the caption and the counts.
  void SetShownDate(const QDate& day);
  // Both day queries for the shown day, the day caption and the two counts.
  void RefreshDay();
  // Re-reads both lists, by nobody's action (the main window's activation), on the connection's
  // reader: the rows stay until the new ones are all there, and the line says since when they
  // wait (TListRefresh).
  void RefreshGrids();
  // The lists' reading by nobody's action, and its line.
  TListRefresh* Refresh() const { return refresh_; }
  // Colours and grid lines of the date bar, headings and grids from the colour parameters.
  void ApplyColors();
  // Widths of the arrivals and departures halves.
  void SetHalfWidths(int arrivals, int departures);
  // Opens the day queries at start-up and closes them when the main window closes.
  void OpenQueries();
  void CloseQueries();

  // The two lists (null until a connection is set).
  TDayLists* Lists() const { return lists_.get(); }

  // Names of the day's arrivals shown in a window (view) or printed (pdf: on the PDF printer).
  void ArrivalNames(bool view, bool pdf);

  // The pop-up menus of the two lists and their actions on the current row (tag 1: the
  // arrivals or one note, any other: the departures or all the day's notes).
  QMenu* popArrivals = nullptr;
  QAction* popArrivalsChangeNote = nullptr;
  QAction* popArrivalsRoomArrival = nullptr;
  QMenu* popDepartures = nullptr;
  QAction* popDepNoteChange = nullptr;
  QAction* popDepNoteDelete = nullptr;
  QAction* popDepNoteDeleteAll = nullptr;
  void popArrivalsChangeNoteClick(int tag);
  // "Άφιξη": enabled only for an allocated booking; checks the arrival in (the bookings list's
  // check-in with its own checks and dialogs) and rereads the arrivals when it did.
  void popArrivalsPopup();
  void popArrivalsRoomArrivalClick();
  void popDepNoteDeleteClick(int tag);
  // "Κράτηση": the booking sheet of the current departure (no lock: it only shows).
  void popDepBookingClick();
  // The passport pictures of the current departure's room (the room it moved to, when it
  // did), filed under its arrival: tag 1 one at a time, any other all at once.
  void popDepPassportClick(int tag);
  // The booking sheet of the current arrival; the departures by the keys held: none the sheet,
  // Shift alone one picture at a time, Ctrl alone or any other keys all pictures at once.
  void grdTodayArrivalsDblClick();
  void grdTodayDeparturesDblClick(Qt::KeyboardModifiers keys);

signals:
  // The shown day changed through the date bar.
  void shownDateChanged(const QDate& day);

protected:
  DbConnection* db_ = nullptr;
  QDate shownDate_ = Today();

private:
  void MoveDays(int days);
  void btTodayClick();
  void edGotoDateChange(const QDate& day);
  void grdTodayArrivalsTitleClick(int section);
  void grdTodayDeparturesTitleClick(int section);
  void navTodayArrivalsClick();
  void navTodayDeparturesClick();
  void btViewNamesClick();
  void btPrintNamesClick();
  void btPrintArrivalsClick();
  void btPrintDeparturesClick();
  void ShowDate();
  void CreatePopupMenus();
  // booking_id of the current row of the arrivals (tag 1) or departures; -1 when none.
  int CurrentBookingId(int tag) const;
  // A list read again after a window or a dialog it opened returns: as RefreshGrids.
  void ReloadArrivals();
  void ReloadDepartures();
  // A list read again, the current row kept where it can be, and its count.
  void ReadArrivals();
  void ReadDepartures();
  // A list's rows just put in shown: the current row kept where it can be, and the count.
  void ShowArrivals();
  void ShowDepartures();
  // The reading by nobody's action of the arrivals, the departures, or both.
  TQuietReading ListsReading(bool arrivals, bool departures);

  std::unique_ptr<TDayLists> lists_;
  TDayListModel* arrivalsModel_ = nullptr;
  TDayListModel* departuresModel_ = nullptr;

  TListRefresh* refresh_ = nullptr;
  QLabel* lbNotFresh_ = nullptr;
  QFrame* pnlDates_ = nullptr;
  QDateEdit* edGotoDate_ = nullptr;
  QLabel* lbDate_ = nullptr;
  QFrame* pnlArrivals_ = nullptr;
  QFrame* pnlArrivalsTop_ = nullptr;
  QLabel* lbTodaysArivalsNum_ = nullptr;
  TNavigator* navTodayArrivals_ = nullptr;
  QCheckBox* cbArrPDF_ = nullptr;
  QTableView* grdTodayArrivals_ = nullptr;
  QFrame* pnlDepartures_ = nullptr;
  QFrame* pnlDeparturesTop_ = nullptr;
  QLabel* lbTodaysDeparturesNum_ = nullptr;
  TNavigator* navTodayDepartures_ = nullptr;
  QCheckBox* cbDepPDF_ = nullptr;
  QTableView* grdTodayDepartures_ = nullptr;
};
