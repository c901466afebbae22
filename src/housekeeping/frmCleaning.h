#pragma once
// The housekeeping window: every occupied room against the days of the current stays, with the
// marks of the cleaning schedule, the commands that set them, the notes list, the export and the
// gap check. One instance is kept for the run (OpenCleaning.h); closing only hides it.

#include "housekeeping/CleaningGrid.h"
#include "kit/WidgetForm.h"
#include "platform/db/DbQuery.h"

#include <QDate>
#include <QPointer>

class DbTableModel;
class QAction;
class QMenu;
class QMenuBar;
class QTabWidget;
class QTableView;
class TCleaningGridModel;

class TfrmCleaning : public TFormMainWindow {
public:
  explicit TfrmCleaning(DbConnection& db, QWidget* parent = nullptr);
  ~TfrmCleaning() override;

  // Reloads the whole grid from the database, keeping the current cell's place.
  void FillCleaningGrid();

  // The loaded grid (RoomStays, InHouse, FirstDay, LastDay, the cells).
  const TCleaningGrid& Grid() const;
  int RoomCount() const { return Grid().RoomCount(); }
  // The date taken when the window was shown.
  QDate Today;
  // Cell last selected, in string-grid coordinates (column, row; the headers are line 0).
  int SelectedCol = 0, SelectedRow = 0;
  // The current cell made by room line and day line (the user's click).
  void SetCurrentCell(int roomLine, int dayLine);
  // The room line and day line of the current cell; 0 when there is none.
  int CurrentRoomLine() const;
  int CurrentDayLine() const;
  // The orientation the grid is shown in (rooms as columns when true).
  bool Vertical() const;

  // Menu commands (each also reachable through its menu entry).
  void popCleaningAction(int tag);
  void mnCleaningCancelAllStayClick(int tag);
  void mnNoteViewClick();
  void mnNoteInsertModifyDeleteClick(int tag);
  void mnNoteModify1Click();
  void mnNotesDelete1Click();
  void popNotesDeleteClick();
  void SortBy(int tag);
  void mnOrientationVerticalClick();
  void mnOrientationHorizontalClick();
  void mnExportClick();
  void mnCheckCleaningsClick();
  void PageControl1Change();

  QTabWidget* PageControl1 = nullptr;
  QTableView* sgrdCleaning = nullptr;
  QTableView* DBGrid1 = nullptr;
  QMenuBar* mnCleanings = nullptr;
  QMenuBar* mnCleaningsNotes = nullptr;
  QMenu* popCleanings = nullptr;
  QMenu* popCleaningsNotes = nullptr;

protected:
  void FormShow() override;
  void FormClose() override;

private:
  void BuildMenus();
  void BuildNotesMenus();
  void ShowingSteps();
  void CheckSortItem();
  void CheckOrientationItem();
  void ApplyScrollPosition();
  void sgrdCleaningAfterSelection(const QModelIndex& current);
  void RefreshNotes();
  void ShowWindowMenu(bool notes);
  // The stay and day of the current cell; false when there is none.
  bool CurrentRoomDay(int& roomLine, int& dayLine, TRoomStay& stay, QDate& day) const;
  // The notes list's current row; false when the list is empty.
  bool CurrentNoteRow();

  DbConnection& db_;
  bool FirstShow = true;
  bool loading_ = false;
  QStringList reportedSkipped_;
  bool notesByRoom_ = false;
  TCleaningGridModel* model_ = nullptr;
  DbQuery qryCleaningsNotes;
  QPointer<DbTableModel> notesModel_;
  QAction* sortItems_[3] = {};  // by arrival, by departure, by room (Tag 1, 2, 3)
  QAction* mnOrientationVertical = nullptr;
  QAction* mnOrientationHorizontal = nullptr;
};
