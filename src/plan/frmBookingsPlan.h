#pragma once
// "Πλάνο κρατήσεων": the rooms of the hotel against the days of a year, one bar per stay. Days
// and rooms scroll by sliders, keys and the wheel; a bar is selected by the mouse and acted on
// through the pop-up menu or the action palette (middle button); a double click on a free day
// starts a new booking there. Data, geometry and drawing are logic (PlanData.h, PlanCanvas.h);
// this window keeps the state of the showing and turns input into their calls.

#include "plan/BookingRules.h"
#include "bookings/OpenBookingNew.h"
#include "plan/PlanActions.h"
#include "plan/PlanCanvas.h"
#include "plan/PlanData.h"
#include "platform/db/DbConnection.h"
#include "kit/WidgetForm.h"

#include <QDate>
#include <functional>

class QMenu;
class QAction;
class QSlider;
class QSpinBox;
class QPushButton;
class QScrollArea;
class TPlanView;

class TfrmBookingsPlan : public TFormMainWindow {
  Q_OBJECT
public:
  explicit TfrmBookingsPlan(DbConnection& db, QWidget* parent = nullptr);

  QDate GotoDate;  // set by an opener before showing: the first day to show
  // Opens the new booking window on a picked day and room (the booking entry's opener); the plan
  // reloads afterwards.
  std::function<void(const TPlanDayPick&)> openNewBooking;
  // Opens the new booking window for the extension of a stay and gives back what it saved (the
  // booking entry's opener; tests put their own).
  std::function<TNewBookingOutcome(const TNewBookingPresets&)> openExtendStay;

  // State for the tests and the printout.
  const TPlanData& Data() const { return data_; }
  TPlanCanvas& Canvas() { return canvas_; }
  TPlanView* View() const { return view_; }
  QMenu* PopupMenu() const { return popBookingsPlan_; }
  const TPlanSelection& Selection() const { return selected_; }
  int FirstRoom() const { return firstRoom_; }
  int PlanYear() const { return planYear_; }
  bool CrossDrawn() const { return crossDrawn_; }

  // Handlers.
  void LoadPlan();
  // A plan just read shown: its bars and rows, the room slider's range.
  void PutPlan(TPlanData data);
  void RefreshPlan();
  // The plan of a year from its first day, loaded (as a change of the year box does); the
  // bookings list exports a year's plan through it without showing the window.
  void SetPlanYear(int year);
  void Paint();
  // Shows the plan at a size (1 to the screen's largest), as the size button steps through them.
  void ChangePlanSize(int size);
  // One step of the date or the room slider, as the arrow keys and the wheel move them.
  void StepDate(int step);
  void StepRooms(int step);
  void btTodayClick();
  void btRefreshClick();
  void btChangePlanSizeClick();
  void btBarsDataClick();
  void btRoomsSortClick();
  void btRoomsStartClick();
  void btRoomsEndClick();
  void btSearchClick();
  void btScrollRoomsClick();
  void btCrossThicknessClick();
  void btPrintClick();
  // Writes the loaded year to "Πλάνο.xls" in the plan folder (or where the user chooses).
  void mnExportClick();
  void mnCheckOverlapClick();
  void mnCheckGroundHighFloor();
  void RunPaletteAction(int code);

protected:
  void FormShow() override;
  void FormClose() override;
  void FormActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();
  void BuildMenus();
  void PlaceControls();
  void SetPlanSize();
  void trkDateChange();
  void trkRoomsChange();
  void edYearChange();
  bool KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void MouseMove(const QPoint& p, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void MouseDown(const QPoint& p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& global);
  void DblClick(const QPoint& p);
  void Wheel(const QPoint& p, int delta);
  void DrawCross();
  bool SelectBar(int hit);
  void CheckOverlap(bool report);
  // Pop-up actions.
  void mnBookingsPlanViewLockedClick();
  void mnBookingsPlanViewNameClick(int tag);
  void popTouroperChangeColorClick();
  void popBarsChangeColorClick();
  void ViewSelectedBooking();
  void ModifySelectedBooking();
  void mnBookingsPlanAddDaysClick();
  void mnBookingsPlanLateCheckoutClick();
  // The late check-outs list (also Alt+F12); the plan then reloads, as the list may have changed.
  void mnLateCheckoutClick();
  void mnBookingsPlanLockClick();
  void mnBookingsPlanUnlockClick();
  void mnBookingsPlanViewGroupClick();
  void mnBookingsPlanViewDayClick();
  void mnBookingsPlanUnAndConfirmedClick(int tag);
  void mnBookingsPlanUnbreakClick(int tag);
  void mnBookingsPlanUnallocateClick();
  void mnBookingsPlanEarlyDepartureClick();
  void mnBookingsPlanCancelClick();
  void mnBookingsPlanDeleteClick();
  void mnBookingsPlanPayOffClick();
  // The selected booking passes the rules of op (a refusal shows its message); false without one.
  bool PlanAllows(TBookingOp op);
  void mnBookingsPlanChangeRoomClick();
  void mnBookingsPlanSwapRoomsClick();
  void mnBookingsSplitClick(int mode);
  void mnBookingsPlanBreakClick();
  void mnBookingsPlanAllocateClick();
  // The plan read again after an operation or as the window comes back, by nobody's action:
  // quietly (TListRefresh); ReadPlan is the reading itself.
  void Reload();
  void ReadPlan();

  DbConnection& db_;
  TPlanData data_;
  TPlanCanvas canvas_;
  TPlanView* view_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QMenu* popBookingsPlan_ = nullptr;
  QAction* mnBookingsPlanViewLeadName_ = nullptr;
  QAction* mnBookingsPlanViewBookingName_ = nullptr;
  QSlider* trkDate_ = nullptr;
  QSlider* trkRooms_ = nullptr;
  QSpinBox* edYear_ = nullptr;
  QPushButton* btScrollRooms_ = nullptr;
  QPushButton* btCrossThickness_ = nullptr;
  QPushButton* btBarsData_ = nullptr;
  QPushButton* btRoomsSort_ = nullptr;

  int planYear_ = 0;
  QDate yesterday_;
  int maxPlanSize_ = 3;
  int measuredColumnWidth_ = 26;  // ColumnWidth and RowHeight as the font measures them
  int measuredRowHeight_ = 24;
  int firstRoom_ = 1;
  bool roomsByNumber_ = false;
  int crossThickness_ = 1;
  bool crossDrawn_ = false;
  bool handCursor_ = false;
  QPoint mouse_;
  int hitIndex_ = -1;
  TPlanSelection selected_;
  bool loading_ = false;
};
