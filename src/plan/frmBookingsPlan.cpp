/*
 * Drives a year plan with rooms as rows and days as columns, where bookings are drawn as bars. A
 * load fills data_, the canvas turns it into bar rectangles for the visible dates and rooms, and
 * the view paints them; the sliders, the year field and the keys only move that window over the
 * loaded year or ask for another year. The event filter turns mouse presses into a selection
 * (hitIndex_ and selected_), and the menu and palette operations work on that selection. Such an
 * operation usually checks its rule, asks, changes the database and then reads the plan again. A
 * load does not paint by itself, so a redraw has to follow it.
 */
#include "plan/frmBookingsPlan.h"

#include "bookings/OpenBookingModify.h"
#include "bookings/OpenBookingNew.h"
#include "bookings/OpenBookingRooms.h"
#include "common/BookingRecord.h"
#include "common/ExportFile.h"
#include "plan/WidgetRoomChoice.h"
#include "bookings/OpenBookingSwaps.h"
#include "bookings/OpenBookingsRemain.h"
#include "bookings/OpenBookingView.h"
#include "bookings/OpenFreeRooms.h"
#include "guests/OpenGuests.h"
#include "guests/OpenOffers.h"
#include "guests/OpenOldGuests.h"
#include "guests/OpenPassports.h"
#include "housekeeping/OpenLateCheckouts.h"
#include "common/ColorCodes.h"
#include "common/ParamsColors.h"
#include "common/ParamsHotel.h"
#include "common/UserSettings.h"
#include "data/Startup.h"
#include "kit/WidgetListRefresh.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetFocus.h"
#include "kit/WidgetMenuEntries.h"
#include "masterdata/OpenPlanColors.h"
#include "plan/BookingOperations.h"
#include "plan/OpenBookingsView.h"
#include "plan/PlanExport.h"
#include "plan/PlanPrint.h"
#include "plan/PlanRequests.h"
#include "plan/WidgetPlanView.h"
#include "plan/dlgPlanPrint.h"
#include "plan/frmBookingActions.h"
#include "plan/frmBookingsFaults.h"
#include "plan/frmBookingsPlanShortcuts.h"
#include "plan/frmTouroperColor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"
#include "platform/core/Clock.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QWheelEvent>

namespace {
QDate Jan1(int year) { return QDate(year, 1, 1); }
}  // namespace

// The order matters: the view must exist before BuildControls, which makes its controls children
// of it, and the buttons and sliders must exist before SetPlanSize, which finds and places them.
TfrmBookingsPlan::TfrmBookingsPlan(DbConnection& db, QWidget* parent) : TFormMainWindow(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingsPlan"));
  setWindowFlag(Qt::Window);
  setWindowTitle(QStringLiteral("Πλάνο κρατήσεων"));
  setProperty("HelpKeyword", QStringLiteral("HTML/plan.html"));  // F1 opens the plan's help page
  // The canvas gets the address of data_, not a copy. Later loads therefore replace the contents
  // of data_ and never the object itself.
  canvas_.SetData(&data_);
  // A plan drawn before its first load (a test, an early paint) has a year and a day to stand on.
  canvas_.SetFirstDate(Today());
  planYear_ = Today().year();
  view_ = new TPlanView(canvas_, this);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("sbPlan"));
  scroll_->setWidget(view_);
  scroll_->setWidgetResizable(false);
  setCentralWidget(scroll_);
  // A double click on a free day calls this member, and extending a stay calls openExtendStay.
  // Assigning another callable to either changes what opens without touching the mouse and menu
  // code.
  openNewBooking = [this](const TPlanDayPick& pick) {
    OpenBookingNew(db_, this, PresetsFromPlanDay(pick.arrival, pick.roomTypeId, pick.room));
  };
  openExtendStay = [this](const TNewBookingPresets& presets) { return OpenBookingNew(db_, this, presets); };
  BuildControls();
  BuildMenus();
  SetPlanSize();
  // The window sees every key before its controls, and the mouse of the canvas.
  view_->installEventFilter(this);
  // The filter reaches the widgets that exist at this moment, nested ones included. A control
  // created later needs its own installEventFilter, or the arrow keys will not move the plan while
  // it has the focus.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

namespace {
// Room beside and below the grid for the room slider and its two buttons.
constexpr int SliderMargin = 60;
constexpr int BottomMargin = 40;
}  // namespace

// The controls are children of the canvas view, so they scroll together with the plan. No layout
// manages them: PlaceControls gives nearly all of them their position once the grid's size is
// known.
void TfrmBookingsPlan::BuildControls() {
  trkDate_ = new QSlider(Qt::Horizontal, view_);
  trkDate_->setObjectName(QStringLiteral("trkDate"));
  // The slider's value is the number of days after 1 January of planYear_: 0 is 1 January, and in
  // a leap year 365 is 31 December.
  trkDate_->setRange(0, 365);
  trkDate_->setPageStep(1);
  trkDate_->setToolTip(QStringLiteral("Κύλιση ημερομηνιών"));
  Connect(trkDate_, &QSlider::valueChanged, this, [this] { trkDateChange(); });
  MakeLabel(view_, QStringLiteral("lbDateStart"), QStringLiteral("01/01"))->setGeometry(55, 30, 40, 16);
  auto* end = MakeLabel(view_, QStringLiteral("lbDateEnd"), QStringLiteral("31/12"));
  end->setObjectName(QStringLiteral("lbDateEnd"));
  edYear_ = MakeSpinEdit(view_, QStringLiteral("edYear"), 2018, 9999, Today().year());
  edYear_->setToolTip(QStringLiteral("Χρόνος πλάνου"));
  SetFieldCaption(edYear_, edYear_->toolTip());  // no label stands beside it: its tip names it
  // Connected only after the field has its starting year, so building the window does not start a
  // load. From here on a changed value reads a whole year, unless a QSignalBlocker stands around
  // the change.
  Connect(edYear_, &QSpinBox::valueChanged, this, [this] { edYearChange(); });
  struct TButton {
    const char* name;
    const char* caption;
    const char* hint;
    void (TfrmBookingsPlan::*handler)();
  };
  const TButton buttons[] = {
      {"btPrint1", "Εκτύπωση", "Εκτύπωση πλάνου", &TfrmBookingsPlan::btPrintClick},
      {"btChangePlanSize1", "Μέγεθος", "Αλλαγή διαστάσεων πλάνου", &TfrmBookingsPlan::btChangePlanSizeClick},
      {"btRefresh", "Ανανέωση", "Ανανέωση πλάνου", &TfrmBookingsPlan::btRefreshClick},
      {"btScrollRooms", "Η", "Κύλιση Δωματίων/Ημερομηνιών", &TfrmBookingsPlan::btScrollRoomsClick},
      {"btCrossThickness", "─┼─", "Πάχος σταυρονήματος", &TfrmBookingsPlan::btCrossThicknessClick},
      {"btSearch", "Ελ.Δωμάτια", "Εύρεση ελευθέρων δωματίων", &TfrmBookingsPlan::btSearchClick},
      {"btToday", "Σήμερα", "Πήγαινε στο Σήμερα/Αρχή λίστας δωματίων", &TfrmBookingsPlan::btTodayClick},
      {"btBarsData", "Πράκτορας", "Εναλλαγή τίτλου μπάρας", &TfrmBookingsPlan::btBarsDataClick},
      {"btRoomsSort", "Αρ.Δωμ", "Εναλλαγή τύπου/αριθμού δωματίων", &TfrmBookingsPlan::btRoomsSortClick},
      {"btRoomsStart", "▲", "Πήγαινε στην αρχή της λίστας των δωματίων", &TfrmBookingsPlan::btRoomsStartClick},
      {"btRoomsEnd", "▼", "Πήγαινε στο τέλος της λίστας των δωματίων", &TfrmBookingsPlan::btRoomsEndClick},
  };
  for (const TButton& b : buttons) {
    auto* button =
        MakeButton(view_, QString::fromUtf8(b.name), QString::fromUtf8(b.caption), QString::fromUtf8(b.hint));
    // Without focus on the buttons, a click on one leaves the keyboard where it was.
    button->setFocusPolicy(Qt::NoFocus);
    if (b.handler) {
      // The table is a local array that is gone when BuildControls returns, while a click comes
      // later. The lambda must therefore hold its own copy of the handler and no reference to b.
      auto handler = b.handler;
      Connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    } else {
      button->setEnabled(false);
    }
  }
  // These four are kept as members because their handlers change their captions. They are found by
  // object name, so a renamed table row must be renamed here and in PlaceControls too, where a
  // null result would be dereferenced.
  btScrollRooms_ = view_->findChild<QPushButton*>(QStringLiteral("btScrollRooms"));
  btCrossThickness_ = view_->findChild<QPushButton*>(QStringLiteral("btCrossThickness"));
  btBarsData_ = view_->findChild<QPushButton*>(QStringLiteral("btBarsData"));
  btRoomsSort_ = view_->findChild<QPushButton*>(QStringLiteral("btRoomsSort"));
  trkRooms_ = new QSlider(Qt::Vertical, view_);
  trkRooms_->setObjectName(QStringLiteral("trkRooms"));
  // A single position until PutPlan knows how many rooms there are. Values count rooms from 1, not
  // from 0.
  trkRooms_->setRange(1, 1);
  trkRooms_->setPageStep(1);
  trkRooms_->setToolTip(QStringLiteral("Κύλιση δωματίων"));
  Connect(trkRooms_, &QSlider::valueChanged, this, [this] { trkRoomsChange(); });
}

void TfrmBookingsPlan::BuildMenus() {
  auto add = [this](QMenu* menu, const char* name, const char* caption, std::function<void()> handler) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromUtf8(name));
    if (handler) Connect(a, &QAction::triggered, this, [handler] { handler(); });
    else a->setEnabled(false);  // an entry without an operation of its own stands disabled
    return a;
  };
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("mnBookingsPlan"));
  auto* top = new QMenu(this);  // the entries stand in the bar itself
  (void)top;
  auto barItem = [this, bar](const char* name, const char* caption, std::function<void()> handler) {
    QAction* a = bar->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromUtf8(name));
    if (handler) Connect(a, &QAction::triggered, this, [handler] { handler(); });
    else a->setEnabled(false);
    return a;
  };
  // Brings the parent window to the front and leaves the plan open. A plan without a parent does
  // nothing here.
  barItem("mnPlanLumarin", "Lumarin", [this] {
    if (QWidget* owner = parentWidget()) {
      owner->show();
      owner->raise();
      owner->activateWindow();
    }
  });
  barItem("mnPlanBookings", "Κρατήσεις", [this] { OpenBookingsView(this, db_); });
  barItem("mnPlanGuests", "Διαμένοντες", [this] { OpenGuestsView(this, db_); });
  barItem("mnLateCheckout", "Ημιδιαμονή", [this] { mnLateCheckoutClick(); });
  barItem("mnPlanOldGuests", "Πελάτες", [this] { ShowOldGuests(db_, this); });
  barItem("mnPlanGuestsOffers", "Προσφορές πελατών", [this] { ShowGuestsOffers(this, db_); });
  barItem("mnExport", "Εξαγωγή", [this] { mnExportClick(); });
  QMenu* checks = bar->addMenu(QStringLiteral("'Ελεγχος"));
  checks->setObjectName(QStringLiteral("mnCheckOverlap"));
  add(checks, "MenuItem1", "Υπερκαλήψεων", [this] { mnCheckOverlapClick(); });
  add(checks, "MenuItem9", "Αιτημάτων Πελατών", [this] { mnCheckGroundHighFloor(); });
  barItem("mnShortcuts", "Βοήθεια", [this] {
    TfrmBookingsPlanShortcuts help(this);
    ShowModal(help);
  });

  popBookingsPlan_ = new QMenu(this);
  popBookingsPlan_->setObjectName(QStringLiteral("popBookingsPlan"));
  QMenu* view = popBookingsPlan_->addMenu(QStringLiteral("Προβολή"));
  view->setObjectName(QStringLiteral("mnBookingsPlanView"));
  add(view, "mnBookingsPlanViewBooking", "Κράτησης", [this] { ViewSelectedBooking(); });
  add(view, "mnBookingsPlanViewGroup", "Ομάδας", [this] { mnBookingsPlanViewGroupClick(); });
  add(view, "mnBookingsPlanViewDay", "Αφίξεων ημέρας", [this] { mnBookingsPlanViewDayClick(); });
  add(view, "mnBookingsPlanViewPassports", "Διαβατηρίων", [this] {
    // selected_ has meaning only while hitIndex_ is not negative, so this entry tests it itself.
    // The entries that call a method leave the test to that method.
    if (hitIndex_ >= 0) OpenPassports(this, selected_.booking);
  });
  view->addSeparator();
  add(view, "mnBookingsPlanViewLocked", "Αριθμός κλειδωμένων κρατήσεων", [this] { mnBookingsPlanViewLockedClick(); });
  view->addSeparator();
  mnBookingsPlanViewLeadName_ =
      add(view, "mnBookingsPlanViewLeadName", "Ονόματος τιμολογίου", [this] { mnBookingsPlanViewNameClick(1); });
  mnBookingsPlanViewBookingName_ =
      add(view, "mnBookingsPlanViewBookingName", "Ονόματος κράτησης", [this] { mnBookingsPlanViewNameClick(2); });
  // Qt flips a checkable action on a click even when it was already checked, which would leave
  // neither name chosen. mnBookingsPlanViewNameClick therefore sets both marks itself after each
  // click.
  mnBookingsPlanViewLeadName_->setCheckable(true);
  mnBookingsPlanViewBookingName_->setCheckable(true);
  view->addSeparator();
  add(view, "popTouroperChangeColor", "Αλλαγή χρώματος πράκτορα", [this] { popTouroperChangeColorClick(); });
  add(view, "popBarsChangeColor", "Αλλαγή χρώματος μπάρας", [this] { popBarsChangeColorClick(); });
  popBookingsPlan_->addSeparator();
  add(popBookingsPlan_, "mnBookingsPlanChangData", "Αλλαγή στοιχείων", [this] { ModifySelectedBooking(); });
  add(popBookingsPlan_, "mnBookingsPlanChangeRoom", "Αλλαγή δωματίου", [this] { mnBookingsPlanChangeRoomClick(); });
  add(popBookingsPlan_, "mnBookingsPlanSwapRooms", "Ανταλλαγή δωματίων", [this] { mnBookingsPlanSwapRoomsClick(); });
  popBookingsPlan_->addSeparator();
  // The number tells the two entries of the shared handler apart: 1 divides the booking, 2
  // duplicates it.
  add(popBookingsPlan_, "MenuItem10", "Διαίρεση", [this] { mnBookingsSplitClick(1); });
  add(popBookingsPlan_, "mnBookingsDuplicate", "Διπλασιασμός", [this] { mnBookingsSplitClick(2); });
  add(popBookingsPlan_, "mnBookingsPlanLateCheckout", "Ημιδιαμονή", [this] { mnBookingsPlanLateCheckoutClick(); });
  add(popBookingsPlan_, "mnBookingsPlanAddDays", "Επέκταση διαμονής", [this] { mnBookingsPlanAddDaysClick(); });
  popBookingsPlan_->addSeparator();
  add(popBookingsPlan_, "mnBookingsPlanBreak", "Σπάσιμο", [this] { mnBookingsPlanBreakClick(); });
  // Here 1 is the undo that can be refused, and 2 below is the forced one, which asks first and
  // then removes the room move without that refusal.
  add(popBookingsPlan_, "mnBookingsPlanUnbreak", "Αναίρεση", [this] { mnBookingsPlanUnbreakClick(1); });
  add(popBookingsPlan_, "mnBookingsPlanForceUnbreak", "Υποχρεωτική αναίρεση",
      [this] { mnBookingsPlanUnbreakClick(2); });
  popBookingsPlan_->addSeparator();
  add(popBookingsPlan_, "mnBookingsPlanAllocate", "Allocate", [this] { mnBookingsPlanAllocateClick(); });
  add(popBookingsPlan_, "mnBookingsPlanUnallocate", "Unallocate", [this] { mnBookingsPlanUnallocateClick(); });
  add(popBookingsPlan_, "mnBookingsPlanEarlyDeparture", "Πρόωρη αναχώρηση",
      [this] { mnBookingsPlanEarlyDepartureClick(); });
  popBookingsPlan_->addSeparator();
  add(popBookingsPlan_, "mnBookingsPlanLock", "Κλείδωμα", [this] { mnBookingsPlanLockClick(); });
  add(popBookingsPlan_, "mnBookingsPlanUnlock", "Ξεκλείδωμα", [this] { mnBookingsPlanUnlockClick(); });
  popBookingsPlan_->addSeparator();
  add(popBookingsPlan_, "mnBookingsPlanConfirmed", "Επιβεβαιωμένη", [this] { mnBookingsPlanUnAndConfirmedClick(1); });
  add(popBookingsPlan_, "mnBookingsPlanUnconfirmed", "Ανεπιβεβαίωτη", [this] { mnBookingsPlanUnAndConfirmedClick(2); });
  popBookingsPlan_->addSeparator();
  add(popBookingsPlan_, "mnBookingsPlanCancel", "Ακύρωση", [this] { mnBookingsPlanCancelClick(); });
  add(popBookingsPlan_, "mnBookingsPlanDelete", "Διαγραφή", [this] { mnBookingsPlanDeleteClick(); });
  popBookingsPlan_->addSeparator();
  add(popBookingsPlan_, "mnBookingsPlanPayOff", "Προκαταβολή / Εξόφληση", [this] { mnBookingsPlanPayOffClick(); });
}

// Applies the canvas's current size number to everything that depends on it: column and row
// metrics, the view's fixed size, the controls and the window. It neither loads nor paints, so a
// caller changing the size of a shown plan must do both afterwards.
void TfrmBookingsPlan::SetPlanSize() {
  canvas_.SetPlanSize(canvas_.PlanSize());
  // The measured font sizes are upper limits. With a width of 1890, 1890 - 140 - 60 leaves 1690
  // pixels to divide among s.days + 3 columns, and the smaller of that quotient and the measured
  // width is used. Integer division rounds down, so the columns together do not exceed the space.
  // Rows are treated the same way with the height.
  const TPlanSize& s = canvas_.Size();
  // The plan's sizes are made for the screens they are chosen for (size 3: 1890 pixels on a
  // 1920-pixel screen). A font with wider digits or taller lines would push the day area and the
  // room slider beside it off the screen: the columns and rows then narrow to fit the size.
  canvas_.SetMetrics(std::min(measuredColumnWidth_, (s.width - 140 - SliderMargin) / (s.days + 3)),
                     std::min(measuredRowHeight_, (s.height - 130 - BottomMargin) / s.rooms));
  // The canvas holds the whole grid and the room slider beside it, whatever the font's width.
  view_->setFixedSize(std::max(s.width, canvas_.DayAreaRight() + SliderMargin),
                      std::max(s.height, canvas_.GridBottom() + BottomMargin));
  // Must come after the metrics are set, because the positions are computed from the right edge of
  // the day area and the bottom of the grid.
  PlaceControls();
  // A maximised window keeps the screen's size; the plan scrolls within it where it is larger.
  if (!isMaximized()) resize(view_->width() + 4, view_->height() + menuBar()->sizeHint().height() + 4);
}

// Places the top row from left to right, each control starting where the one before it ended, and
// the room slider with its two buttons to the right of the grid.
void TfrmBookingsPlan::PlaceControls() {
  const int right = canvas_.DayAreaRight();
  // Holding back 860 pixels leaves space for the year field and the buttons. With the day area
  // ending at 1800 the slider is 940 wide and its last pixel is 994, so the year field starts at
  // 1004 and the buttons at 1080. Below 1160 the width stays at 300.
  trkDate_->setGeometry(55, 6, std::max(300, right - 860), 24);
  view_->findChild<QLabel*>(QStringLiteral("lbDateEnd"))->setGeometry(trkDate_->geometry().right() - 40, 30, 40, 16);
  int x = trkDate_->geometry().right() + 10;
  edYear_->setGeometry(x, 6, 70, 26);
  x += 76;
  // The order of the names is the order on the screen. Each must match a name in the BuildControls
  // table.
  for (const char* name : {"btPrint1", "btChangePlanSize1", "btRefresh", "btScrollRooms", "btCrossThickness",
                           "btSearch", "btToday", "btBarsData", "btRoomsSort"}) {
    auto* b = view_->findChild<QPushButton*>(QString::fromUtf8(name));
    // The minimum keeps one-letter captions wide enough to click. Widths come from the captions of
    // this moment; a caption changed later keeps the old width until the controls are placed
    // again.
    const int w = std::max(44, b->sizeHint().width());
    b->setGeometry(x, 6, w, 26);
    x += w + 4;
  }
  // The slider takes 12 to 36 pixels right of the day area and its buttons 6 to 40, which stays
  // inside the 60 pixels of SliderMargin. The lower button ends 28 pixels below the grid, inside
  // BottomMargin.
  const int sliderX = right + 12;
  view_->findChild<QPushButton*>(QStringLiteral("btRoomsStart"))->setGeometry(sliderX - 6, 100, 34, 24);
  trkRooms_->setGeometry(sliderX, 130, 24, canvas_.GridBottom() - 130);
  view_->findChild<QPushButton*>(QStringLiteral("btRoomsEnd"))
      ->setGeometry(sliderX - 6, canvas_.GridBottom() + 4, 34, 24);
}

// Prepares a showing in a fixed order: size and font measures first, then the first day, then the
// load, which takes its year from that day, and only then the drawing and the overlap check, which
// need the loaded data.
void TfrmBookingsPlan::FormShow() {
  yesterday_ = Today().addDays(-1);
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // The largest size allowed for this screen's height, with 768 assumed when no screen is known.
  // The plan opens at this size, and the size button wraps round after it.
  maxPlanSize_ = MaxPlanSizeFor(screen ? screen->geometry().height() : 768, NormalDpi);
  canvas_.SetPlanSize(maxPlanSize_);
  canvas_.ShowTourOperNames = false;
  QFont font = view_->font();
  font.setPointSize(9);
  const QFontMetrics fm(font);
  measuredColumnWidth_ = TPlanCanvas::ColumnWidthFor(fm.horizontalAdvance(u'8'));
  measuredRowHeight_ = TPlanCanvas::RowHeightFor(fm.height());
  canvas_.ShowLeadNames = true;
  mnBookingsPlanViewLeadName_->setChecked(true);
  mnBookingsPlanViewBookingName_->setChecked(false);
  SetPlanSize();
  // GotoDate is a request for one showing: it replaces the remembered first day and is then
  // emptied, so the next showing does not jump there again.
  if (GotoDate.isValid() && !IsDayZero(GotoDate)) {
    PlanFromDate = GotoDate;
    GotoDate = QDate();
  }
  btScrollRooms_->setText(PlanScrollRooms ? QStringLiteral("Δ") : QStringLiteral("Η"));
  if (!PlanFromDate.isValid() || IsDayZero(PlanFromDate)) PlanFromDate = Today();
  // btnHomeClick: the remembered first day, the first room.
  planYear_ = PlanFromDate.year();
  canvas_.SetFirstDate(PlanFromDate);
  {
    // Without the blocker a changed year would run edYearChange, which moves the plan to 1 January
    // and loads, and the first day set just above would be lost.
    const QSignalBlocker block(edYear_);
    edYear_->setValue(planYear_);
  }
  {
    const QSignalBlocker block(trkDate_);
    // For 15 March 2023 this gives 73 (31 + 28 + 14), and trkDateChange gets the same day back by
    // adding 73 days to 1 January.
    trkDate_->setValue(int(Jan1(planYear_).daysTo(PlanFromDate)));
  }
  // Set before the load, because PutPlan keeps firstRoom_ as far as the number of rooms allows.
  firstRoom_ = 1;
  LoadPlan();
  RefreshPlan();
  // On opening, only overlaps that exist are shown; the message that there are none is kept for
  // the menu entry.
  CheckOverlap(false);
  setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmBookingsPlan::FormActivate() {
  // loading_ is set from the start of LoadPlan until PutPlan has finished or the read has failed.
  // An activation in between must not begin a second read.
  if (loading_) return;
  Reload();
}

void TfrmBookingsPlan::FormClose() { SavePlanFromDate(db_, canvas_.FirstDate()); }

// Reads the year of the canvas's first date, not planYear_, so callers set the first date before
// calling. The result goes to a local variable first: when the read throws, data_ and the plan on
// screen stay as they were. The leading :: is needed because this method hides the free function
// of the same name.
void TfrmBookingsPlan::LoadPlan() {
  loading_ = true;
  TPlanData data;
  try {
    data = ::LoadPlan(db_, canvas_.FirstDate().year(), roomsByNumber_, int(PlanLateCheckedOut));
  } catch (...) {
    // Left set, the flag would make FormActivate skip every later refresh until some load
    // succeeded.
    loading_ = false;
    throw;
  }
  PutPlan(std::move(data));
}

// Installs freshly read data, from LoadPlan or from the quiet refresh. It resets the cross and the
// room range but paints no bars, so RefreshPlan or trkRoomsChange has to follow.
void TfrmBookingsPlan::PutPlan(TPlanData data) {
  // Worked out again with each load, so a window left open past midnight marks the right day.
  yesterday_ = Today().addDays(-1);
  canvas_.SetToday(yesterday_.addDays(1));
  crossDrawn_ = false;
  view_->SetCross(false, {}, crossThickness_, {});
  data_ = std::move(data);
  canvas_.SetData(&data_);
  // The last possible first row, so that the final page is full: with 120 rooms and 40 rows it is
  // 120 - 40 + 1 = 81, showing rooms 81 to 120. When all rooms fit, or there are none, it is 1.
  const int max = std::max(1, canvas_.RoomCount() - canvas_.RoomsShown() + 1);
  {
    // A narrower range can push the slider's value down, which would signal and redraw before
    // firstRoom_ is put in range below.
    const QSignalBlocker block(trkRooms_);
    trkRooms_->setRange(1, max);
  }
  firstRoom_ = std::clamp(firstRoom_, 1, max);
  loading_ = false;
}

// Redraws from data already in memory, starting at firstRoom_. It is the step to use after a
// change of room position, names or colours, where no database read is needed.
void TfrmBookingsPlan::RefreshPlan() {
  canvas_.SetFirstRoom(firstRoom_);
  canvas_.RefreshPlan();
  {
    // The slider follows firstRoom_ here. Its signal would lead back through trkRoomsChange into
    // this method and draw the plan twice.
    const QSignalBlocker block(trkRooms_);
    trkRooms_->setValue(firstRoom_);
  }
  Paint();
}

void TfrmBookingsPlan::Paint() { view_->Render(); }

// Moves within the loaded year without reading. The same slider value can mean different days: 59
// is 1 March in 2023 but 29 February in 2024.
void TfrmBookingsPlan::trkDateChange() {
  canvas_.SetFirstDate(Jan1(planYear_).addDays(trkDate_->value()));
  canvas_.SelectVisibleBars();
  Paint();
}

// Takes the first room from the slider. Others call it directly after a load: the slider still has
// its old position, cut to the new range, so the list stays where the user had scrolled it.
void TfrmBookingsPlan::trkRoomsChange() {
  firstRoom_ = std::max(1, trkRooms_->value());
  RefreshPlan();
}

// A new year starts at its first day. The first date must be set before LoadPlan, which reads the
// year from it; the date slider is reset silently because the load and redraw below already cover
// it.
void TfrmBookingsPlan::edYearChange() {
  planYear_ = edYear_->value();
  canvas_.SetFirstDate(Jan1(planYear_));
  {
    const QSignalBlocker block(trkDate_);
    trkDate_->setValue(0);
  }
  LoadPlan();
  trkRoomsChange();
}

// Blocking the signal and calling the handler by hand gives exactly one load, even when the field
// already shows this year and would not have signalled.
void TfrmBookingsPlan::SetPlanYear(int year) {
  {
    const QSignalBlocker block(edYear_);
    edYear_->setValue(year);
  }
  edYearChange();
}

// Makes today the first column. dayOfYear counts from 1 while the slider counts from 0, so
// yesterday's number is today's offset: on 15 March 2023 yesterday is day 73, and 1 January plus
// 73 days is 15 March.
void TfrmBookingsPlan::btTodayClick() {
  yesterday_ = Today().addDays(-1);
  planYear_ = yesterday_.year();
  if (edYear_->value() != planYear_) edYear_->setValue(planYear_);  // reloads
  // Comes after the year field on purpose: a year change runs edYearChange, which sets this slider
  // to 0, so today's position has to be written last.
  const QSignalBlocker block(trkDate_);
  trkDate_->setValue(yesterday_.dayOfYear());
  canvas_.SetFirstDate(Jan1(planYear_).addDays(trkDate_->value()));
  canvas_.SelectVisibleBars();
  Paint();
}

void TfrmBookingsPlan::btRefreshClick() {
  LoadPlan();
  trkRoomsChange();
}

// Goes through the sizes in a circle: with a largest size of 3, pressing at 3 gives 4, which is
// over the limit and becomes 1.
void TfrmBookingsPlan::btChangePlanSizeClick() {
  int size = canvas_.PlanSize() + 1;
  if (size > maxPlanSize_) size = 1;
  ChangePlanSize(size);
}

void TfrmBookingsPlan::ChangePlanSize(int size) {
  // The number goes to the canvas first, because SetPlanSize without arguments takes it from
  // there.
  canvas_.SetPlanSize(size);
  SetPlanSize();
  LoadPlan();  // the room slider's range follows the rows shown
  RefreshPlan();
}

void TfrmBookingsPlan::btBarsDataClick() {
  canvas_.ShowTourOperNames = !canvas_.ShowTourOperNames;
  // The caption names what the next press will show, not what the bars show now. The names are
  // chosen while painting, so no load is needed.
  btBarsData_->setText(canvas_.ShowTourOperNames ? QStringLiteral("Πελάτες") : QStringLiteral("Πράκτορας"));
  Paint();
}

void TfrmBookingsPlan::btRoomsSortClick() {
  // Read before the flag is turned over, so the caption names the order the next press will bring.
  // The rows come from the database in the chosen order, which is why a load follows.
  btRoomsSort_->setText(roomsByNumber_ ? QStringLiteral("Αρ.Δωμ") : QStringLiteral("Τυπ.Δωμ"));
  roomsByNumber_ = !roomsByNumber_;
  LoadPlan();
  trkRoomsChange();
}

void TfrmBookingsPlan::btRoomsStartClick() { trkRooms_->setValue(1); }
// Same formula as the slider's upper limit in PutPlan. When there are fewer rooms than rows the
// result is below 1 and the slider holds it at 1.
void TfrmBookingsPlan::btRoomsEndClick() { trkRooms_->setValue(canvas_.RoomCount() - canvas_.RoomsShown() + 1); }

// Changes only what the wheel does over the days, see Wheel. Nothing is redrawn.
void TfrmBookingsPlan::btScrollRoomsClick() {
  PlanScrollRooms = !PlanScrollRooms;
  btScrollRooms_->setText(PlanScrollRooms ? QStringLiteral("Δ") : QStringLiteral("Η"));
}

// Takes effect the next time the cross is drawn.
void TfrmBookingsPlan::btCrossThicknessClick() {
  crossThickness_ = crossThickness_ == 1 ? 2 : 1;
  btCrossThickness_->setText(crossThickness_ == 2 ? QStringLiteral("═╬═") : QStringLiteral("─┼─"));
}

// Goes through the slider, which keeps the value in range and signals only a real change. A step
// past either end therefore neither redraws nor loads another year.
void TfrmBookingsPlan::StepDate(int step) { trkDate_->setValue(trkDate_->value() + step); }
void TfrmBookingsPlan::StepRooms(int step) { trkRooms_->setValue(trkRooms_->value() + step); }

// Returns true when the key was used, and eventFilter then keeps it from the focused control. Only
// F12 looks at the modifiers, so an arrow key moves the plan with or without them.
bool TfrmBookingsPlan::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  switch (key) {
    case Qt::Key_Clear: btTodayClick(); return true;
    case Qt::Key_Left: StepDate(-1); return true;
    case Qt::Key_Right: StepDate(1); return true;
    case Qt::Key_Up: StepRooms(-1); return true;
    case Qt::Key_Down: StepRooms(1); return true;
    case Qt::Key_F12:
      if (!modifiers.testFlag(Qt::AltModifier)) return false;
      // Guarded here as well as in eventFilter, so that after a reported error the method still
      // returns true and the key counts as used.
      RunShowingErrors([this] { mnLateCheckoutClick(); });
      return true;
    default: return false;
  }
}

// Returning true ends the event here; break lets the watched widget handle it as usual. The work
// runs inside RunShowingErrors because an exception must not pass through Qt's event delivery.
bool TfrmBookingsPlan::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Both the year field and the line edit inside it are let through, so arrows and digits edit
      // the year instead of moving the plan.
      if (qobject_cast<QSpinBox*>(watched) || watched->parent() == edYear_) break;  // typing a year
      auto* e = static_cast<QKeyEvent*>(event);
      bool handled = false;
      RunShowingErrors([&] { handled = KeyDown(e->key(), e->modifiers()); });
      if (handled) return true;
      break;
    }
    case QEvent::Wheel:
      // One wheel event is one step, whatever its angle. Taking the event also stops the slider
      // from adding its own movement and the scroll area from scrolling.
      if (watched == trkDate_ || watched == trkRooms_) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        RunShowingErrors([&] {
          if (watched == trkDate_) StepDate(delta < 0 ? 1 : -1);
          else StepRooms(delta < 0 ? 1 : -1);
        });
        return true;
      }
      if (watched == view_) {
        auto* e = static_cast<QWheelEvent*>(event);
        RunShowingErrors([&] { Wheel(e->position().toPoint(), e->angleDelta().y()); });
        return true;
      }
      break;
    case QEvent::MouseMove:
      if (watched == view_) {
        auto* e = static_cast<QMouseEvent*>(event);
        RunShowingErrors([&] { MouseMove(e->position().toPoint(), e->buttons(), e->modifiers()); });
        return true;
      }
      break;
    case QEvent::MouseButtonPress:
      if (watched == view_) {
        auto* e = static_cast<QMouseEvent*>(event);
        RunShowingErrors(
            [&] { MouseDown(e->position().toPoint(), e->button(), e->modifiers(), e->globalPosition().toPoint()); });
        return true;
      }
      break;
    // Qt delivers the first click of a double click as a normal press, so MouseDown has already
    // run and set the selection before this. Double clicks of other buttons are taken and do
    // nothing.
    case QEvent::MouseButtonDblClick:
      if (watched == view_) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) RunShowingErrors([&] { DblClick(e->position().toPoint()); });
        return true;
      }
      break;
    default: break;
  }
  return TFormMainWindow::eventFilter(watched, event);
}

// Over the days PlanScrollRooms decides between rooms and dates; over the room list the wheel
// moves rooms in either setting. Elsewhere on the view it does nothing.
void TfrmBookingsPlan::Wheel(const QPoint& p, int delta) {
  const int step = delta < 0 ? 1 : -1;
  if (canvas_.DatesArea().contains(p)) {
    if (PlanScrollRooms) StepRooms(step);
    else StepDate(step);
  } else if (canvas_.RoomsArea().contains(p)) {
    StepRooms(step);
  }
}

// Draws at mouse_, so the caller stores the pointer's position first.
void TfrmBookingsPlan::DrawCross() {
  crossDrawn_ = true;
  view_->SetCross(true, mouse_, crossThickness_, ColorFromCode(PlanCross, palette()));
}

void TfrmBookingsPlan::MouseMove(const QPoint& p, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  mouse_ = p;
  const bool hit = canvas_.HitTest(p, TPlanHit::AnyBar) >= 0;
  // handCursor_ remembers the last state, so the cursor is set only when the pointer enters or
  // leaves a bar and not on each movement.
  if (hit != handCursor_) {
    handCursor_ = hit;
    view_->setCursor(hit ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  // The comparison is exact: the cross follows the pointer only while the left button alone is
  // held and no modifier is down. The release is not watched, so after a click the cross stays
  // until the next movement or load.
  if (buttons == Qt::LeftButton && modifiers == Qt::NoModifier) {
    DrawCross();
  } else if (crossDrawn_) {
    crossDrawn_ = false;
    view_->SetCross(false, p, crossThickness_, {});
  }
}

// hit is a position in the canvas's BarRects, and the rectangle's bar field leads on to the entry
// in data_.bars. The booking is then read from the database. If that fails hitIndex_ goes back to
// -1, the mark for "nothing selected" that the operations test.
bool TfrmBookingsPlan::SelectBar(int hit) {
  hitIndex_ = hit;
  if (hit < 0) return false;
  const TPlanBarRect& r = canvas_.BarRects()[size_t(hit)];
  const TPlanBar& bar = data_.bars[size_t(r.bar)];
  if (!ReadPlanSelection(db_, r.booking_id, bar.SecondPart, selected_)) {
    hitIndex_ = -1;
    return false;
  }
  return true;
}

// Any button first renews the selection, so a press beside the bookings clears it. Left draws the
// cross or runs a modifier shortcut, middle opens the palette, and right opens the menu for a
// booking.
void TfrmBookingsPlan::MouseDown(const QPoint& p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                 const QPoint& global) {
  mouse_ = p;
  const bool hit = SelectBar(canvas_.HitTest(p, TPlanHit::Booking));
  if (button == Qt::LeftButton) {
    // On a booking a modifier means an operation, so the cross is left out. Each shortcut needs
    // exactly its own modifier: Ctrl with Shift held runs none of them.
    if (!hit || modifiers == Qt::NoModifier) DrawCross();
    if (hit && modifiers == Qt::ControlModifier) mnBookingsPlanChangeRoomClick();
    else if (hit && modifiers == Qt::ShiftModifier) mnBookingsPlanSwapRoomsClick();
    else if (hit && modifiers == Qt::AltModifier) mnBookingsPlanViewDayClick();
    return;
  }
  if (button == Qt::MiddleButton) {
    // Marks the cross as drawn, so the next pointer movement takes it off the view.
    crossDrawn_ = true;
    if (!hit) return;
    TfrmBookingActions palette(this);
    palette.Booking = selected_.booking;
    ShowModal(palette);
    // Runs after the modal palette has closed, so dialogs opened by the action do not stand on top
    // of it.
    RunPaletteAction(palette.SelectedAction);
    return;
  }
  // popup returns at once. The chosen entry runs later and works on the selection made by this
  // press.
  if (button == Qt::RightButton && hit) popBookingsPlan_->popup(global);
}

// Leads a palette code to the same handlers as the popup menu, so their rules and questions apply
// here too. An unavailable or unlisted code does nothing.
void TfrmBookingsPlan::RunPaletteAction(int code) {
  if (!PlanActionAvailable(code)) return;
  switch (code) {
    case paView: ViewSelectedBooking(); break;
    case paViewGroup: mnBookingsPlanViewGroupClick(); break;
    case paModify: ModifySelectedBooking(); break;
    case paChangeRoom: mnBookingsPlanChangeRoomClick(); break;
    case paSwapRooms: mnBookingsPlanSwapRoomsClick(); break;
    case paSplit: mnBookingsSplitClick(1); break;
    case paDuplicate: mnBookingsSplitClick(2); break;
    case paBreak: mnBookingsPlanBreakClick(); break;
    case paAllocate: mnBookingsPlanAllocateClick(); break;
    case paUnbreak: mnBookingsPlanUnbreakClick(1); break;
    case paUnallocate: mnBookingsPlanUnallocateClick(); break;
    case paLock: mnBookingsPlanLockClick(); break;
    case paUnlock: mnBookingsPlanUnlockClick(); break;
    case paCancel: mnBookingsPlanCancelClick(); break;
    case paDelete: mnBookingsPlanDeleteClick(); break;
    case paConfirm: mnBookingsPlanUnAndConfirmedClick(1); break;
    case paUnconfirm: mnBookingsPlanUnAndConfirmedClick(2); break;
    case paViewDay: mnBookingsPlanViewDayClick(); break;
    default: break;
  }
}

// A bar under the pointer decides first: -2 marks a late checkout, which only shows a message, and
// an id from 0 up opens the booking. Other negative ids do nothing, but still prevent a new
// booking from being started over a bar.
void TfrmBookingsPlan::DblClick(const QPoint& p) {
  const int any = canvas_.HitTest(p, TPlanHit::AnyBar);
  if (any >= 0) {
    const TPlanBarRect& r = canvas_.BarRects()[size_t(any)];
    if (r.booking_id == -2) ShowMessage(LateCheckoutBarMessage(data_.bars[size_t(r.bar)]));
    else if (r.booking_id >= 0) OpenBookingView(this, db_, r.booking_id);
    return;
  }
  const TPlanDayColumn* column = canvas_.DayColumnAt(p);
  const TPlanRow* row = canvas_.RowAt(p);
  // Rows without a room number cannot take a booking.
  if (!column || !row || row->room_number.isEmpty()) return;
  openNewBooking(PlanDayPick(column->date, row->room_type_id, row->room_number, Today()));
  Reload();
  RefreshPlan();
}

void TfrmBookingsPlan::CheckOverlap(bool report) {
  // Works on the loaded data, so it sees bookings as of the last read. Each overlap gets its own
  // message.
  const QStringList messages = ::CheckOverlap(data_);
  for (const QString& m : messages) ShowMessage(m);
  if (messages.isEmpty() && report) ShowMessage(MsgNoOverlap);
}

void TfrmBookingsPlan::mnCheckOverlapClick() { CheckOverlap(true); }

void TfrmBookingsPlan::mnCheckGroundHighFloor() {
  const QStringList lines = CheckGuestRequests(data_);
  // The result begins with a fixed number of heading lines, so a list of just that length holds no
  // findings.
  if (lines.size() == RequestsHeaderLines) {
    ShowMessage(MsgRequestsAllRight);
    return;
  }
  ShowKept<TfrmBookingsFaults>(this, db_, [&](TfrmBookingsFaults& faults) { faults.SetLines(lines); });
}

void TfrmBookingsPlan::mnBookingsPlanViewLockedClick() { ShowMessage(LockedBookingsMessage(db_)); }

void TfrmBookingsPlan::mnBookingsPlanViewNameClick(int tag) {
  canvas_.ShowLeadNames = tag == 1;
  mnBookingsPlanViewLeadName_->setChecked(tag == 1);
  mnBookingsPlanViewBookingName_->setChecked(tag == 2);
  RefreshPlan();
}

void TfrmBookingsPlan::popTouroperChangeColorClick() {
  if (hitIndex_ < 0) return;
  const int id = selected_.booking.touroper_id;
  QString name;
  int color = 0;
  if (!ReadTourOperColor(db_, id, name, color)) return;
  TfrmTouroperColor dialog(this);
  dialog.SetData(name, color);
  if (ShowModal(dialog) != QDialog::Accepted) return;
  dialog.GetData(color);
  StoreTourOperColor(db_, id, color);
  // The loaded bars get the new colour directly, so a redraw is enough and the plan need not be
  // read again.
  RecolorTourOperBars(data_, id, color);
  RefreshPlan();
}

void TfrmBookingsPlan::popBarsChangeColorClick() {
  if (OpenBookingsPlanColors(this, db_)) RefreshPlan();
}

// A further booking for the same guests from the departure day, in the room they hold on that
// day (the room after the move for a booking with one); the stay's passport pictures are copied
// to it once it is saved.
void TfrmBookingsPlan::mnBookingsPlanAddDaysClick() {
  if (hitIndex_ < 0) return;
  // A copy, so that the passport step after the dialog uses the stay that was extended, whatever
  // happens to selected_ in between.
  const TBooking b = selected_.booking;
  const QString leavingRoom = RoomAfterMove(b);
  // The room type has to belong to the room the guests leave from. For a stay that moved from 101
  // to 205 that room is 205, so the type after the move is passed; without a move both rooms are
  // equal and the first type is used.
  const TNewBookingOutcome saved = openExtendStay(
      PresetsExtendStay({b.name_1, b.name_2, b.name_3, b.name_4}, b.departure,
                        leavingRoom == b.room_number ? selected_.roomTypeId : selected_.breakRoomTypeId, leavingRoom));
  // An invalid date or day zero means no booking was saved, so there is no stay to copy the
  // pictures to.
  if (saved.LastArrival.isValid() && !IsDayZero(saved.LastArrival))
    CopyPassportsToStay(b.arrival, PresentRoom(b), saved.LastArrival, saved.LastRoomNumber);
  Reload();
  RefreshPlan();
}

void TfrmBookingsPlan::ViewSelectedBooking() {
  if (hitIndex_ < 0) return;
  const int bookingId = canvas_.BarRects()[size_t(hitIndex_)].booking_id;
  if (bookingId >= 0) OpenBookingView(this, db_, bookingId);
}

void TfrmBookingsPlan::ModifySelectedBooking() {
  if (hitIndex_ < 0) return;
  const int bookingId = canvas_.BarRects()[size_t(hitIndex_)].booking_id;
  // Negative ids belong to bars that are not bookings.
  if (bookingId < 0) return;
  OpenBookingModify(this, db_, bookingId, false);
  Reload();
}

// Hands RefreshQuietly a description of the read: the statements, the time of the data now shown,
// and what to do with the new rows. Use LoadPlan or ReadPlan where the new data must be in place
// when the call returns.
void TfrmBookingsPlan::Reload() {
  RefreshQuietly(this, db_, [this](const QList<DbRowsRead>*) {
    // Fixed when the read is described and captured with the queries, so the rows are put together
    // for the year they were asked for.
    const int year = canvas_.FirstDate().year();
    QList<DbQuery> queries = PlanQueries(db_, year, roomsByNumber_);
    TQuietReading reading;
    for (const DbQuery& q : std::as_const(queries)) reading.statements << q.statement();
    reading.shown << data_.readAt;
    reading.put = [this, queries, year](QList<DbRowsRead>& rows, quint64 readAt) mutable {
      // Rows and queries are matched by position alone: rows[i] answers queries[i]. The statements
      // above must stay in the order of the queries.
      for (qsizetype i = 0; i < queries.size(); ++i) queries[i].put(std::move(rows[i]), readAt);
      PutPlan(PlanOf(queries, year, int(PlanLateCheckedOut)));
      trkRoomsChange();
    };
    return reading;
  });
}

void TfrmBookingsPlan::ReadPlan() {
  LoadPlan();
  trkRoomsChange();
}

// The common gate of the operations: it refuses without a selection, then checks the rule for the
// booking as read at the last press. A refusal without a message stays silent, so callers simply
// return.
bool TfrmBookingsPlan::PlanAllows(TBookingOp op) {
  if (hitIndex_ < 0) return false;
  const TRuleVerdict verdict = CheckBookingRule(op, TOpCaller::Plan, selected_.booking);
  if (!verdict.allowed && !verdict.message.isEmpty()) ShowMessage(verdict.message);
  return verdict.allowed;
}

namespace {
// Takes the caption first, while question takes the text first. Any answer other than Yes counts
// as no.
bool Ask(const QString& caption, const QString& text) {
  return Dialogs().question(text, {TMsgButton::Yes, TMsgButton::No}, caption) == TMsgButton::Yes;
}
}  // namespace

void TfrmBookingsPlan::mnBookingsPlanViewGroupClick() {
  if (hitIndex_ >= 0 && canvas_.BarRects()[size_t(hitIndex_)].booking_id >= 0)
    OpenBookingsGroup(this, db_, canvas_.BarRects()[size_t(hitIndex_)].booking_id);
}

void TfrmBookingsPlan::mnBookingsPlanViewDayClick() {
  // Without a selected booking the list opens for today's arrivals.
  OpenBookingsDay(this, db_, hitIndex_ >= 0 ? selected_.booking.arrival : Today());
}

void TfrmBookingsPlan::mnBookingsPlanLockClick() {
  if (!PlanAllows(TBookingOp::Lock)) return;
  SetBookingLocked(db_, selected_.booking.booking_id, true);
  Reload();
}

void TfrmBookingsPlan::mnBookingsPlanUnlockClick() {
  if (!PlanAllows(TBookingOp::Unlock)) return;
  SetBookingLocked(db_, selected_.booking.booking_id, false);
  Reload();
}

void TfrmBookingsPlan::mnBookingsPlanUnAndConfirmedClick(int tag) {
  if (!PlanAllows(tag == 1 ? TBookingOp::Confirm : TBookingOp::Unconfirm)) return;
  // Confirming puts the booking in the allocated status; there is no separate confirmed status in
  // this call.
  SetBookingStatus(db_, selected_.booking.booking_id, tag == 1 ? bsAllocated : bsUnconfirmed);
  Reload();
}

void TfrmBookingsPlan::mnBookingsPlanUnbreakClick(int tag) {
  const TBooking& b = selected_.booking;
  if (!PlanAllows(tag == 2 ? TBookingOp::ForceUnbreak : TBookingOp::Unbreak)) return;
  if (tag == 2) {
    if (!Ask(QStringLiteral("*** Τα κομάτια της κράτησης θα πρέπει να είναι κολλημένα! ***"),
             QStringLiteral("Να προχωρήσω;")))
      return;
  } else {
    // The normal undo can be refused and then returns the reason; an empty text means it was done.
    // Only the forced way, after its question, reaches RemoveRoomMove below.
    const QString refused = UndoRoomMove(db_, b.booking_id, selected_.roomTypeId);
    if (!refused.isEmpty()) {
      ShowMessage(refused);
      return;
    }
    Reload();
    return;
  }
  RemoveRoomMove(db_, b.booking_id);
  Reload();
}

void TfrmBookingsPlan::mnBookingsPlanUnallocateClick() {
  if (!PlanAllows(TBookingOp::Unallocate)) return;
  const TBooking b = selected_.booking;
  // Guests already in the house have to be checked out first, which needs a further question. Any
  // other booking is reset directly.
  if (b.booking_status == bsCheckedIn) {
    if (!Ask(QStringLiteral("Unallocation κράτησης"), QStringLiteral("Έχει ήδη γίνει άφιξη πελατών. Να προχωρήσω;")))
      return;
    // The booking is reset only when its guests were checked out (a failure was shown).
    CheckOutAndUnallocate(db_, b);
    Reload();
    return;
  }
  ResetToUnallocated(db_, b.booking_id);
  Reload();
}

void TfrmBookingsPlan::mnBookingsPlanEarlyDepartureClick() {
  if (!PlanAllows(TBookingOp::EarlyDeparture)) return;
  if (!Ask(QStringLiteral("Πρόωρη αναχώρηση"), QStringLiteral("Να προχωρήσω;"))) return;
  // The same step that unallocating uses for guests in the house.
  CheckOutAndUnallocate(db_, selected_.booking);
  Reload();
}

void TfrmBookingsPlan::mnBookingsPlanCancelClick() {
  if (!PlanAllows(TBookingOp::Cancel)) return;
  if (!Ask(QStringLiteral("Ακύρωση"), QStringLiteral("θέλετε να ακυρώσετε την κράτηση;"))) return;
  CancelBooking(db_, selected_.booking.booking_id, Now(), TOpCaller::Plan);
  btRefreshClick();
}

void TfrmBookingsPlan::mnBookingsPlanDeleteClick() {
  if (!PlanAllows(TBookingOp::Delete)) return;
  const TBooking b = selected_.booking;
  // A departed booking gets its own question. Otherwise the general question comes first, and
  // guests in the house need a second Yes; a No at any point leaves the booking untouched.
  if (IsDepartedBooking(b)) {
    if (!Ask(QStringLiteral("Διαγραφή αναχωρημένης κράτησης"),
             QStringLiteral("Θα διαγραφεί και απο τις κρατήσεις.\n\rΝα προχωρήσω;")))
      return;
  } else {
    if (!Ask(QStringLiteral("Διαγραφή"), QStringLiteral("θέλετε να διαγράψετε την κράτηση;"))) return;
    if (b.booking_status == bsCheckedIn &&
        !Ask(QStringLiteral("Διαγραφή κράτησης"), QStringLiteral("Θα διαγραφεί και απο τα δωμάτια.\n\rΝα προχωρήσω;")))
      return;
  }
  const QString failed = DeleteBooking(db_, b, TOpCaller::Plan);
  if (!failed.isEmpty()) Dialogs().message(failed, TMsgKind::Error);
  // Cleared even after a failure, so no later operation works on a booking that may be gone. The
  // user has to click a bar again.
  hitIndex_ = -1;
  Reload();
}

void TfrmBookingsPlan::mnBookingsPlanPayOffClick() {
  if (!PlanAllows(TBookingOp::PayOff)) return;
  // Read again instead of using selected_, because payments may have changed since the bar was
  // clicked. Both the state as read and the edited one are passed on for storing.
  TBooking asRead;
  if (!ReadBookingById(db_, selected_.booking.booking_id, asRead)) return;
  TBooking edited = asRead;
  if (!EditBookingPayments(this, edited, PayOffTotal(asRead, TOpCaller::Plan))) return;
  StorePayments(db_, asRead, edited);
  // No reload follows, so the selection is brought up to date by hand; otherwise the next
  // operation on it would work with the old payments.
  selected_.booking = edited;
}

void TfrmBookingsPlan::btPrintClick() {
  TdlgPlanPrint dialog(this);
  if (ShowModal(dialog) != QDialog::Accepted) return;
  // Prints the plan in memory from the first visible day, with the bar titles as they are set on
  // screen.
  PrintPlan(data_, canvas_.FirstDate(), {dialog.WithBookings, dialog.ColorPrinter, canvas_.ShowTourOperNames});
}

void TfrmBookingsPlan::mnExportClick() {
  // Built once from the loaded plan and used by both callbacks. They hold it by reference, so they
  // must not be called after this method returns.
  const TPlanSheet sheet = BuildPlanSheet(data_);
  SaveExport(
      {.folder = PlanFolder, .name = QStringLiteral("Πλάνο"), .openCaption = QStringLiteral("Εξαγωγή πλάνου")},
      [&](const QString& path) { return WritePlanWorkbook(sheet, path, nullptr); },
      [&] {
        if (!sheet.missingRooms.isEmpty()) ShowMessage(MissingRoomsMessage(sheet.missingRooms));
      });
}

void TfrmBookingsPlan::btSearchClick() { OpenFreeRooms(this, db_); }

void TfrmBookingsPlan::mnBookingsPlanChangeRoomClick() {
  if (!PlanAllows(TBookingOp::RoomChange)) return;
  const TBooking& b = selected_.booking;
  // True only for a click on the part after a room move. It decides which of the two rooms is
  // changed.
  const bool second = selected_.secondPart && HasRoomMove(b);
  if (b.booking_status == bsCheckedIn) {
    // Guests in house move now, unless the part after a room move that is still to come is
    // clicked: that part gets its room chosen like a booking not yet in house.
    QString room;
    // For guests in the house: no move, or the first part before the move is done, gives
    // room_number; the first part after it is refused; the second part after it gives
    // break_room_number. The second part of a move still to come leaves room empty, and so reaches
    // the choice at the end.
    if (!HasRoomMove(b)) {
      room = b.room_number;
    } else if (!second) {
      if (b.break_done) {
        ShowMessage(QStringLiteral("Η αλλαγή είναι αδύνατη\r\nΕχει γίνει μετακόμιση δωματίου!"));
        return;
      }
      room = b.room_number;
    } else if (b.break_done) {
      room = b.break_room_number;
    }
    if (!room.isEmpty()) {
      OpenGuestsRoomModify(this, db_, room, b.booking_id, second);
      Reload();
      return;
    }
  }
  // Also the way for bookings not yet in the house. The plan is read again only when a room was
  // stored.
  if (ChooseAndStoreRoom(this, db_, b, second, false)) Reload();
}

void TfrmBookingsPlan::mnBookingsPlanSwapRoomsClick() {
  if (!PlanAllows(TBookingOp::Swap)) return;
  const TBooking& b = selected_.booking;
  // The first part of a booking whose room move is done has no room left to exchange.
  if (!selected_.secondPart && b.break_done) return;
  // Checked-in guests and future bookings are swapped by different dialogs. Both return whether
  // rooms were exchanged, and without that the plan stays as it is.
  const bool swapped =
      b.booking_status == bsCheckedIn
          ? OpenBookingsSwapCheckedInRooms(this, db_, selected_.roomTypeId, b, selected_.secondPart)
          : OpenBookingsSwapRooms(this, db_, selected_.roomTypeId, selected_.breakRoomTypeId, b, selected_.secondPart);
  if (swapped) Reload();
}

void TfrmBookingsPlan::mnBookingsSplitClick(int mode) {
  if (!PlanAllows(mode == 1 ? TBookingOp::Split : TBookingOp::Duplicate)) return;
  OpenBookingSplit(this, db_, selected_.booking, selected_.secondPart, mode);
  Reload();
}

void TfrmBookingsPlan::mnBookingsPlanBreakClick() {
  if (!PlanAllows(TBookingOp::Break)) return;
  OpenBookingBreak(this, db_, selected_.booking);
  Reload();
}

void TfrmBookingsPlan::mnBookingsPlanAllocateClick() {
  if (!PlanAllows(TBookingOp::Allocate)) return;
  // Declared at this level so that what PassLockPattern puts in it lives until the room has been
  // chosen and stored. Inside a narrower block it would be gone before the choice.
  std::optional<TBookingLock> lock;
  if (!PassLockPattern(db_, BookingRule(TBookingOp::Allocate, TOpCaller::Plan).lock, selected_.booking.booking_id,
                       lock))
    return;
  if (ChooseAndStoreRoom(this, db_, selected_.booking, false, true)) Reload();
}

void TfrmBookingsPlan::mnBookingsPlanLateCheckoutClick() {
  // Asks only for a selection and does not pass through PlanAllows.
  if (hitIndex_ < 0) return;
  const TBooking& b = selected_.booking;
  // A stay with a room move leaves from the room it moved to, whichever of its bars was chosen.
  OpenBookingLateCheckout(this, db_, b.booked_room_type_name, RoomAfterMove(b), b.departure);
  Reload();
  RefreshPlan();
}

// Needs no selection, so the menu bar and Alt+F12 can both call it at any time.
void TfrmBookingsPlan::mnLateCheckoutClick() {
  ShowLateCheckoutsView(this, db_);
  Reload();
  canvas_.SelectVisibleBars();
  Paint();
}
