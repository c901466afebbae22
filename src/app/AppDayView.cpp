/*
 * Shows one day's arrivals and departures side by side under a date bar, and turns clicks, menus
 * and double clicks into dialogs, rereads and printouts. SetConnection has to come first: it
 * creates the two queries in lists_ and a model over each one. A change of day runs through
 * SetShownDate to RefreshDay, which reads both lists directly, while rereads after a dialog go
 * through refresh_ with the work that ListsReading describes. After a read the model is reloaded
 * first and the count in the heading follows. Row actions find their booking through
 * CurrentBookingId, so they depend on the grid's current row.
 */
#include "app/AppDayView.h"
#include "common/BookingRecord.h"
#include "common/ColorCodes.h"
#include "platform/core/Clock.h"
#include "platform/ui/ErrorGuard.h"

#include "app/DayView.h"
#include "bookings/OpenBookingModify.h"
#include "bookings/OpenBookingView.h"
#include "bookings/frmBookingModifyReqNote.h"
#include "common/Helpers.h"
#include "common/UserSettings.h"
#include "data/RecordTable.h"
#include "guests/OpenPassports.h"
#include "data/Series.h"
#include "common/Printouts.h"
#include "app/frmArrivalsNames.h"
#include "plan/WidgetCheckIn.h"
#include "common/ParamsColors.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"
#include "kit/WidgetListRefresh.h"
#include "kit/WidgetNavigator.h"
#include "kit/WidgetPrinterButton.h"
#include "kit/RecordEditor.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetGridDoubleClick.h"
#include "plan/OpenBookingsView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Cells of marked columns are blanked in the row's colour and get their text at 3 pixels from
// the left and 2 from the top. Grid lines are drawn here too, since the rows and the columns
// each have their own setting.
class TDayCellDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Set per grid by SetGridColors; a change here shows only after the viewport is repainted.
  bool rows = true;
  bool columns = true;
  QColor lineColor = QColor(0xC0, 0xC0, 0xC0);

  // The marked cell is painted in two passes: the style draws background, selection and focus from
  // an option without text, then the text goes on top at its own offset. Cells without the mark
  // take the standard painting, and both kinds get the same lines at the end.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.data(TDayListModel::DrawnRole).toBool()) {
      // The option comes in const, so a copy is filled with the index's text, font and colours.
      // The text is saved before it is cleared, because the style would otherwise draw it too, at
      // its own margins, and it would appear twice.
      QStyleOptionViewItem opt = option;
      initStyleOption(&opt, index);
      const QString text = opt.text;
      opt.text.clear();
      const QWidget* w = opt.widget;
      (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
      painter->save();
      painter->setFont(opt.font);
      // The pen is chosen by hand because drawText knows nothing of the selection: a selected row
      // needs the highlight's text colour to stay readable.
      painter->setPen(
          opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
      // Only the left and top edges move in; right and bottom stay, so a long text may use the
      // cell up to its far edge.
      const QRect r = opt.rect.adjusted(3, 2, 0, 0);
      painter->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
      painter->restore();
    } else {
      QStyledItemDelegate::paint(painter, option, index);
    }
    // Lines come last, over the background just painted. They lie on the cell's own bottom and
    // right pixels, so neighbouring cells do not draw the same line twice.
    painter->save();
    painter->setPen(lineColor);
    const QRect r = option.rect;
    if (rows) painter->drawLine(r.bottomLeft(), r.bottomRight());
    if (columns) painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
  }
};

// A day list: the kit's read-only grid with the day view's cells, rows and lines.
QTableView* MakeDayGrid(const QString& name, QWidget* parent) {
  QTableView* grid = MakeGridView(parent, name);
  // A view does not own its delegate, so the grid is also made its parent and deletes it.
  // SetGridColors relies on this exact delegate type being installed here.
  grid->setItemDelegate(new TDayCellDelegate(grid));
  grid->setAlternatingRowColors(true);
  // Qt's own grid is switched off because it draws rows and columns together; the delegate draws
  // each by its own flag.
  grid->setShowGrid(false);
  grid->setWordWrap(false);
  grid->verticalHeader()->setVisible(false);
  // Row height follows the font: a font 15 pixels high gives rows of 21, which leaves room for the
  // 2-pixel top offset of the marked cells and for the bottom line.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  grid->horizontalHeader()->setHighlightSections(false);
  // The header sends sectionClicked only for clickable sections, and sorting by a title click
  // hangs on that signal.
  grid->horizontalHeader()->setSectionsClickable(true);
  return grid;
}

// A null model just detaches the grid, which has to happen before a model is deleted. With a
// model, the column widths are worked out anew each time.
void SetGridModel(QTableView* grid, TDayListModel* model) {
  grid->setModel(model);
  if (!model) return;
  // The widths are the lists' own, but never narrower than a title in the bold header font; the
  // last column takes what is left, so it is not pushed behind a scroll bar.
  QFont bold = grid->horizontalHeader()->font();
  bold.setBold(true);
  const QFontMetrics titles(bold);
  // Room for the header's margin on both sides plus 6 pixels. With a margin of 4 that is 14, so a
  // title 60 pixels wide needs 74: a column set to 50 is widened to 74, while one set to 90 keeps
  // its 90.
  const int padding = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin) + 6;
  const int last = int(model->dayColumns().size()) - 1;
  for (int c = 0; c <= last; ++c) {
    const TDayColumn& col = model->dayColumns()[c];
    const int title = titles.horizontalAdvance(QString::fromUtf8(col.title)) + padding;
    // The last column starts at its title's width only, ignoring its own setting, since the
    // stretch below hands it the remaining space.
    grid->setColumnWidth(c, c == last ? title : std::max(col.width, title));
  }
  grid->horizontalHeader()->setStretchLastSection(true);
}

// A count keeps its place in the heading whatever its number of digits.
QLabel* MakeCountLabel(const QString& name, QWidget* parent) {
  QLabel* lb = MakeLabel(parent, name, QStringLiteral("0"), true, 2);
  lb->setMinimumWidth(QFontMetrics(lb->font()).horizontalAdvance(QStringLiteral("0000")));
  return lb;
}

// The cast is unchecked, so pass only grids made by MakeDayGrid. The repaint at the end is needed
// because the view cannot notice that plain fields of its delegate have changed.
void SetGridColors(QTableView* grid, TColor base, TColor alternate, bool rows, bool columns) {
  SetGridRowColors(grid, base, alternate);
  auto* d = static_cast<TDayCellDelegate*>(grid->itemDelegate());
  d->rows = rows;
  d->columns = columns;
  grid->viewport()->update();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The panel
// ---------------------------------------------------------------------------------------------
TAppDayView::TAppDayView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlDayView"));
  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(2);

  // Date bar.
  pnlDates_ = new QFrame(this);
  pnlDates_->setObjectName(QStringLiteral("pnlDates"));
  pnlDates_->setFrameShape(QFrame::StyledPanel);
  auto* dates = new QHBoxLayout(pnlDates_);
  dates->setContentsMargins(6, 4, 6, 4);
  auto* btMinus7 = MakeButton(pnlDates_, QStringLiteral("btMinus7"), QStringLiteral("-7 Ημέρες"),
                              QStringLiteral("Μία εβδομάδα πίσω"));
  auto* btMinus1 =
      MakeButton(pnlDates_, QStringLiteral("btMinus1"), QStringLiteral("-1 Ημέρα"), QStringLiteral("Μία ημέρα πίσω"));
  auto* btToday = MakeButton(pnlDates_, QStringLiteral("btToday"), QStringLiteral("Σήμερα"), QStringLiteral("Σήμερα"));
  QFont bold = btToday->font();
  bold.setBold(true);
  btToday->setFont(bold);
  auto* btPlus1 =
      MakeButton(pnlDates_, QStringLiteral("btPlus1"), QStringLiteral("+1 Ημέρα"), QStringLiteral("Μία ημέρα μπροστά"));
  auto* btPlus7 = MakeButton(pnlDates_, QStringLiteral("btPlus7"), QStringLiteral("+7 Ημέρες"),
                             QStringLiteral("Μία εβδομάδα μπροστά"));
  edGotoDate_ = MakeDateEdit(pnlDates_, QStringLiteral("edGotoDate"));
  // Set before dateChanged is connected further down, so filling in the first date starts no read.
  edGotoDate_->setDate(shownDate_);
  edGotoDate_->setToolTip(QStringLiteral("Πήγαινε στην ημερομηνία"));
  lbDate_ = MakeLabel(pnlDates_, QStringLiteral("lbDate"), QString(), true, 4);
  for (QWidget* w :
       {static_cast<QWidget*>(btMinus7), static_cast<QWidget*>(btMinus1), static_cast<QWidget*>(btToday),
        static_cast<QWidget*>(btPlus1), static_cast<QWidget*>(btPlus7), static_cast<QWidget*>(edGotoDate_)})
    dates->addWidget(w);
  dates->addSpacing(24);
  dates->addWidget(lbDate_);
  dates->addStretch(1);
  main->addWidget(pnlDates_);
  // The line that says since when the lists are not fresh, over them, while they are not.
  lbNotFresh_ = MakeStaleLine(this, QStringLiteral("lbNotFresh"));
  main->addWidget(lbNotFresh_);
  // The reading is built anew at each run, not once here: there are no lists yet at this point,
  // and ListsReading gives an empty reading until a connection is set.
  refresh_ = new TListRefresh(
      lbNotFresh_, [this](const QList<DbRowsRead>*) { return ListsReading(true, true); }, this);
  Connect(btMinus7, &QPushButton::clicked, this, [this] { MoveDays(-7); });
  Connect(btMinus1, &QPushButton::clicked, this, [this] { MoveDays(-1); });
  Connect(btToday, &QPushButton::clicked, this, [this] { btTodayClick(); });
  Connect(btPlus1, &QPushButton::clicked, this, [this] { MoveDays(1); });
  Connect(btPlus7, &QPushButton::clicked, this, [this] { MoveDays(7); });
  Connect(edGotoDate_, &QDateEdit::dateChanged, this, [this](const QDate& d) { edGotoDateChange(d); });

  auto* halves = new QHBoxLayout;
  halves->setSpacing(4);
  main->addLayout(halves, 1);

  // One half of the view: the frame, its heading with the title, count and navigator, and
  // its grid. The buttons of each heading follow.
  struct Half {
    // These pointers own nothing. The widgets belong to their Qt parents, so a Half can be
    // returned by value and dropped at the end of the constructor.
    QFrame* panel;
    QFrame* top;
    QHBoxLayout* topRow;
    QLabel* count;
    QTableView* grid;
    TNavigator* navigator;
  };
  // One name yields both frame names: "Arrivals" gives pnlArrivals and pnlArrivalsTop. Each call
  // appends its panel to the shared row, so the order of the calls decides which half is on the
  // left.
  auto makeHalf = [&](const QString& name, const QString& title, const QString& countName, const QString& gridName,
                      const QString& navName, int stretch) {
    Half h;
    h.panel = new QFrame(this);
    h.panel->setObjectName(QStringLiteral("pnl") + name);
    auto* column = new QVBoxLayout(h.panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    h.top = new QFrame(h.panel);
    h.top->setObjectName(QStringLiteral("pnl") + name + QStringLiteral("Top"));
    h.topRow = new QHBoxLayout(h.top);
    h.topRow->setContentsMargins(6, 2, 6, 2);
    h.count = MakeCountLabel(countName, h.top);
    h.topRow->addWidget(MakeLabel(h.top, {}, title, true, 2));
    h.topRow->addWidget(h.count);
    h.grid = MakeDayGrid(gridName, h.panel);
    h.navigator = new TNavigator(navName, true, h.top);
    h.topRow->addWidget(h.navigator);
    h.topRow->addSpacing(12);
    column->addWidget(h.top);
    column->addWidget(h.grid, 1);
    // The stretch values 57 and 43 add up to 100 and act as rough percentages of the free width,
    // until SetHalfWidths fixes both widths.
    halves->addWidget(h.panel, stretch);
    return h;
  };
  // "Προβολή" opens the bookings list on the shown day's arrivals or departures.
  auto* btOpenArrivals = MakeButton(this, QStringLiteral("btOpenArrivals"), QStringLiteral("Προβολή"));
  // Both buttons start as children of the panel because the headings do not exist yet; adding them
  // to a heading's layout later moves them to that heading.
  auto* btOpenDepartures = MakeButton(this, QStringLiteral("btOpenDepartures"), QStringLiteral("Προβολή"));
  Connect(btOpenArrivals, &QPushButton::clicked, this, [this] {
    // The shown day is passed as the first date and an empty one as the second; the departures
    // button swaps the two. shownDate_ is read at the click, so the button follows the date bar.
    if (db_) OpenBookingsViewOnDay(window(), *db_, shownDate_, QDate());
  });
  Connect(btOpenDepartures, &QPushButton::clicked, this, [this] {
    if (db_) OpenBookingsViewOnDay(window(), *db_, QDate(), shownDate_);
  });

  // Arrivals.
  const Half arrivals =
      makeHalf(QStringLiteral("Arrivals"), QStringLiteral("Αφίξεις"), QStringLiteral("lbTodaysArivalsNum"),
               QStringLiteral("grdTodayArrivals"), QStringLiteral("navTodayArrivals"), 57);
  pnlArrivals_ = arrivals.panel;
  pnlArrivalsTop_ = arrivals.top;
  lbTodaysArivalsNum_ = arrivals.count;
  grdTodayArrivals_ = arrivals.grid;
  navTodayArrivals_ = arrivals.navigator;
  // The navigator receives the grid it moves in and ReadArrivals as the way to read its list
  // again; its click signal then brings the count up to date.
  navTodayArrivals_->setView(grdTodayArrivals_, [this] { ReadArrivals(); });
  Connect(navTodayArrivals_, &TNavigator::clicked, this, [this] { navTodayArrivalsClick(); });
  auto* btViewNames = MakeButton(pnlArrivalsTop_, QStringLiteral("btViewNames"), QStringLiteral("Προβ.Ονομ"));
  auto* btPrintNames = MakeButton(pnlArrivalsTop_, QStringLiteral("btPrintNames"), QStringLiteral("Εκτ.Ονομ"));
  cbArrPDF_ = MakeCheckBox(pnlArrivalsTop_, QStringLiteral("cbArrPDF"), QStringLiteral("PDF"));
  auto* imgPrintArrivals =
      new TPrinterButton(QStringLiteral("imgPrintArrivals"), QStringLiteral("Εκτύπωση αφίξεων"), pnlArrivalsTop_);
  for (QWidget* w :
       {static_cast<QWidget*>(btOpenArrivals), static_cast<QWidget*>(btViewNames), static_cast<QWidget*>(btPrintNames),
        static_cast<QWidget*>(cbArrPDF_), static_cast<QWidget*>(imgPrintArrivals)})
    arrivals.topRow->addWidget(w);
  arrivals.topRow->addStretch(1);

  // Departures.
  const Half departures =
      makeHalf(QStringLiteral("Departures"), QStringLiteral("Αναχωρήσεις"), QStringLiteral("lbTodaysDeparturesNum"),
               QStringLiteral("grdTodayDepartures"), QStringLiteral("navTodayDepartures"), 43);
  pnlDepartures_ = departures.panel;
  pnlDeparturesTop_ = departures.top;
  lbTodaysDeparturesNum_ = departures.count;
  grdTodayDepartures_ = departures.grid;
  navTodayDepartures_ = departures.navigator;
  navTodayDepartures_->setView(grdTodayDepartures_, [this] { ReadDepartures(); });
  Connect(navTodayDepartures_, &TNavigator::clicked, this, [this] { navTodayDeparturesClick(); });
  cbDepPDF_ = MakeCheckBox(pnlDeparturesTop_, QStringLiteral("cbDepPDF"), QStringLiteral("PDF"));
  auto* imgPrintDepartures = new TPrinterButton(QStringLiteral("imgPrintDepartures"),
                                                QStringLiteral("Εκτύπωση αναχωρήσεων"), pnlDeparturesTop_);
  for (QWidget* w : {static_cast<QWidget*>(btOpenDepartures), static_cast<QWidget*>(cbDepPDF_),
                     static_cast<QWidget*>(imgPrintDepartures)})
    departures.topRow->addWidget(w);
  departures.topRow->addStretch(1);

  Connect(grdTodayArrivals_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int s) { grdTodayArrivalsTitleClick(s); });
  Connect(grdTodayDepartures_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int s) { grdTodayDeparturesTitleClick(s); });
  Connect(WatchDoubleClick(grdTodayArrivals_), &TGridDoubleClick::doubleClicked, this,
          [this] { grdTodayArrivalsDblClick(); });
  // Only the departures pass on the keys held, since their double click chooses between the
  // booking and its passports.
  Connect(WatchDoubleClick(grdTodayDepartures_), &TGridDoubleClick::doubleClicked, this,
          [this](Qt::KeyboardModifiers keys) { grdTodayDeparturesDblClick(keys); });
  Connect(btViewNames, &QPushButton::clicked, this, [this] { btViewNamesClick(); });
  Connect(btPrintNames, &QPushButton::clicked, this, [this] { btPrintNamesClick(); });
  Connect(imgPrintArrivals, &QToolButton::clicked, this, [this] { btPrintArrivalsClick(); });
  Connect(imgPrintDepartures, &QToolButton::clicked, this, [this] { btPrintDeparturesClick(); });
  // Needs both grids, as the menus are attached to them. ShowDate after it works without a
  // connection, so the date bar is filled before any list is read.
  CreatePopupMenus();
  ShowDate();
  // The colours come with the parameters, at the start-up: until then the controls keep their
  // own, never the black of colours not yet read.
}

// Two local helpers do the work: one ties a menu to a grid, the other adds a named entry with its
// action. The connected functions hold their own copies of the pointers, because the helpers are
// gone once this method returns.
void TAppDayView::CreatePopupMenus() {
  auto attach = [this](QTableView* grid, QMenu* menu) {
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    Connect(grid, &QWidget::customContextMenuRequested, this, [grid, menu](const QPoint& at) {
      const QModelIndex i = grid->indexAt(at);
      // The clicked row becomes current before the menu opens, as the actions and popArrivalsPopup
      // look only at the current row. A click below the last row leaves the current row alone, so
      // the menu then applies to that one.
      if (i.isValid()) grid->selectRow(i.row());
      menu->exec(grid->viewport()->mapToGlobal(at));
    });
  };
  auto entry = [this](QMenu* menu, const char* name, const QString& caption, std::function<void()> run) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    Connect(a, &QAction::triggered, this, std::move(run));
    return a;
  };
  popArrivals = new QMenu(this);
  popArrivals->setObjectName(QStringLiteral("popArrivals"));
  popArrivalsRoomArrival =
      entry(popArrivals, "popArrivalsRoomArrival", QStringLiteral("Άφιξη"), [this] { popArrivalsRoomArrivalClick(); });
  Connect(popArrivals, &QMenu::aboutToShow, this, [this] { popArrivalsPopup(); });
  popArrivals->addSeparator();
  entry(popArrivals, "popArrivalsChangeData", QStringLiteral("Αλλαγή στοιχείων"), [this] {
    // The id is taken when the entry is chosen. The arrivals are reread however the dialog ended,
    // since its result is not looked at here.
    const int bookingId = CurrentBookingId(1);
    if (bookingId < 0 || !db_) return;
    OpenBookingModify(this, *db_, bookingId, true);
    ReloadArrivals();
  });
  popArrivalsChangeNote = entry(popArrivals, "popArrivalsChangeNote", QStringLiteral("Αλλαγή σημείωσης"),
                                [this] { popArrivalsChangeNoteClick(1); });
  attach(grdTodayArrivals_, popArrivals);

  popDepartures = new QMenu(this);
  popDepartures->setObjectName(QStringLiteral("popDepartures"));
  entry(popDepartures, "popDepBooking", QStringLiteral("Κράτηση"), [this] { popDepBookingClick(); });
  entry(popDepartures, "popDepPassport", QStringLiteral("Διαβατήριο"), [this] { popDepPassportClick(1); });
  entry(popDepartures, "popDepPassports", QStringLiteral("Διαβατήρια"), [this] { popDepPassportClick(2); });
  popDepartures->addSeparator();
  popDepNoteChange = entry(popDepartures, "popDepNoteChange", QStringLiteral("Αλλαγή σημείωσης"),
                           [this] { popArrivalsChangeNoteClick(2); });
  popDepNoteDelete = entry(popDepartures, "popDepNoteDelete", QStringLiteral("Διαγραφή σημείωσης"),
                           [this] { popDepNoteDeleteClick(1); });
  popDepNoteDeleteAll = entry(popDepartures, "popDepNoteDeleteAll", QStringLiteral("Διαγραφή σημειώσεων"),
                              [this] { popDepNoteDeleteClick(2); });
  attach(grdTodayDepartures_, popDepartures);
}

void TAppDayView::popDepBookingClick() {
  const int bookingId = CurrentBookingId(2);
  if (bookingId >= 0 && db_) OpenBookingView(this, *db_, bookingId);
}

// The booking is read afresh from its table because the path needs its arrival date and the viewer
// its room. If the record cannot be read, nothing opens.
void TAppDayView::popDepPassportClick(int tag) {
  const int bookingId = CurrentBookingId(2);
  if (bookingId < 0 || !db_) return;
  TBooking booking;
  if (!ReadRecordByKey(*db_, BookingTable(), bookingId, booking)) return;
  const TPassportsPath path = PassportsPath(booking.arrival, PassportsFolder);
  OpenPassportsViewer(this, path.Folder, path.Day, PresentRoom(booking), tag != 1);
}

void TAppDayView::grdTodayArrivalsDblClick() {
  const int bookingId = CurrentBookingId(1);
  if (bookingId >= 0 && db_) OpenBookingView(this, *db_, bookingId);
}

// The whole set of keys is compared, not single bits. Shift and Ctrl together match neither branch
// and end in tag 0, which popDepPassportClick treats like 2, since only 1 means one at a time.
void TAppDayView::grdTodayDeparturesDblClick(Qt::KeyboardModifiers keys) {
  if (keys == Qt::NoModifier) popDepBookingClick();
  else if (keys == Qt::ShiftModifier) popDepPassportClick(1);
  else if (keys == Qt::ControlModifier) popDepPassportClick(2);
  else popDepPassportClick(0);
}

// Turns the grid's current row into a booking number by looking up the same row in the query, so
// grid and query must be in the same order. That is why each reread or sort is followed by a
// reload of the model.
int TAppDayView::CurrentBookingId(int tag) const {
  if (!lists_) return -1;
  QTableView* grid = tag == 1 ? grdTodayArrivals_ : grdTodayDepartures_;
  DbQuery& list = tag == 1 ? lists_->qryTodayArrivals : lists_->qryTodayDepartures;
  const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
  // The row is also checked against the query, which may have become shorter than what the grid
  // last showed: with 5 records, row 4 is the last valid one and row 5 gives -1.
  if (row < 0 || row >= list.recordCount()) return -1;
  return int(list.value(row, list.fieldIndex(QStringLiteral("booking_id"))).toLongLong());
}

void TAppDayView::popArrivalsChangeNoteClick(int tag) {
  const int bookingId = CurrentBookingId(tag);
  if (bookingId < 0 || !db_) return;
  // Locked while the dialog is open; only the request and the note it changed are written.
  const bool written =
      EditRecord<TBooking>(*db_, BookingTable(), bookingId, TRecordLock{QStringLiteral("bookings"), bookingId, {}},
                           [this](TBooking& booking) {
                             TfrmBookingModifyReqNote dialog(this);
                             dialog.SetData(booking);
                             if (ShowModal(dialog) != QDialog::Accepted) return false;
                             dialog.GetData(booking);
                             return true;
                           });
  if (!written) return;
  if (tag == 1) ReloadArrivals();
  else ReloadDepartures();
}

void TAppDayView::popArrivalsPopup() {
  if (!lists_ || lists_->qryTodayArrivals.isEmpty()) return;
  const int row = grdTodayArrivals_->currentIndex().isValid() ? grdTodayArrivals_->currentIndex().row() : -1;
  DbQuery& list = lists_->qryTodayArrivals;
  // Without a valid current row this is false and the entry is greyed. The range test has to stand
  // before the value is read.
  const bool allocated = row >= 0 && row < list.recordCount() &&
                         list.value(row, list.fieldIndex(QStringLiteral("booking_status"))).toLongLong() == bsAllocated;
  popArrivalsRoomArrival->setEnabled(allocated);
}

// A booking number that is not negative already proves that lists_ exists and that the current row
// lies within the list, so neither is tested again below.
void TAppDayView::popArrivalsRoomArrivalClick() {
  const int bookingId = CurrentBookingId(1);
  if (bookingId < 0 || !db_) return;
  DbQuery& list = lists_->qryTodayArrivals;
  const int row = grdTodayArrivals_->currentIndex().row();
  // Check-in is refused without a message before the day of arrival: for an arrival on the 12th
  // nothing happens on the 11th, while on the 12th or later it goes on.
  if (Today() < list.value(row, list.fieldIndex(QStringLiteral("arrival"))).toDate()) return;
  if (CheckInBooking(this, *db_, bookingId)) ReloadArrivals();
  // The row number was taken before the dialogs, and the same position is selected again whether
  // or not the check-in went through.
  TNavigator::SelectRow(grdTodayArrivals_, row);
}

void TAppDayView::popDepNoteDeleteClick(int tag) {
  if (!lists_ || !db_) return;
  if (tag == 1) {
    const int bookingId = CurrentBookingId(2);
    if (bookingId < 0) return;
    // Anything but Yes, closing the question included, leaves the note in place.
    if (Dialogs().question(QStringLiteral("θέλετε να διαγράψετε την σημείωση;"), {TMsgButton::Yes, TMsgButton::No},
                           QStringLiteral("Διαγραφή σημείώσης")) != TMsgButton::Yes)
      return;
    ClearBookingNote(*db_, bookingId);
  } else {
    if (Dialogs().question(QStringLiteral("θέλετε να διαγράψετε όλες τις σημειώσσεις;"),
                           {TMsgButton::Yes, TMsgButton::No}, QStringLiteral("Διαγραφή σημειώσεων")) != TMsgButton::Yes)
      return;
    // Works from the departures as last read, without a current row, which is why this branch does
    // not ask for a booking number.
    ClearBookingNotes(*db_, lists_->qryTodayDepartures);
    TNavigator::SelectRow(grdTodayDepartures_, 0);
  }
  ReloadDepartures();
}

// lists_ is destroyed as soon as this body ends, but the models and grids are children that the
// QWidget destructor deletes later. Detaching the grids first keeps them from reading rows through
// a model whose query is gone.
TAppDayView::~TAppDayView() {
  // The grids go before the models and the lists they show.
  SetGridModel(grdTodayArrivals_, nullptr);
  SetGridModel(grdTodayDepartures_, nullptr);
}

void TAppDayView::SetConnection(DbConnection* db) {
  // Setting the same connection again keeps the lists, their order and the current rows. A null
  // connection passes this test when no lists exist, and then just clears what is already empty.
  if (db == db_ && lists_) return;
  db_ = db;
  SetGridModel(grdTodayArrivals_, nullptr);
  SetGridModel(grdTodayDepartures_, nullptr);
  // The order matters: the grids have let go of the models, the models go next, and only then the
  // queries they were built over. Setting both pointers to null keeps a later call from deleting
  // them twice.
  delete arrivalsModel_;
  delete departuresModel_;
  arrivalsModel_ = departuresModel_ = nullptr;
  lists_.reset();
  refresh_->SetConnection(db_);
  if (!db_) return;
  lists_ = std::make_unique<TDayLists>(*db_);
  // The queries get their day but are not opened; the rows arrive with the first RefreshDay or
  // OpenQueries.
  lists_->setDay(shownDate_);
  arrivalsModel_ = new TDayListModel(lists_->qryTodayArrivals, ArrivalColumns, this);
  departuresModel_ = new TDayListModel(lists_->qryTodayDepartures, DepartureColumns, this);
  SetGridModel(grdTodayArrivals_, arrivalsModel_);
  SetGridModel(grdTodayDepartures_, departuresModel_);
}

// The signal goes out last, so a listener finds the new day and its lists already in place. The
// day is not checked here, so callers must pass a valid one; the same day is accepted and simply
// read again.
void TAppDayView::SetShownDate(const QDate& day) {
  shownDate_ = day;
  RefreshDay();
  emit shownDateChanged(day);
}

void TAppDayView::ShowDate() {
  // Without the blocker, setDate would send dateChanged and call edGotoDateChange in the middle of
  // a refresh.
  const QSignalBlocker block(edGotoDate_);
  edGotoDate_->setDate(shownDate_);
  lbDate_->setText(DayCaption(shownDate_));
}

// Caption and date editor are updated even without a connection. The day must be set before Open,
// and the models are reloaded only after both queries are open. The current rows are not restored
// here, unlike in ShowArrivals, because another day has other bookings.
void TAppDayView::RefreshDay() {
  ShowDate();
  if (!lists_) return;
  lists_->setDay(shownDate_);
  lists_->Open();
  arrivalsModel_->reload();
  departuresModel_->reload();
  navTodayArrivalsClick();
  navTodayDeparturesClick();
}

// Rereads a list in its order for its day; the current row stays where it was when the list
// still has that many rows.
void TAppDayView::ReadArrivals() {
  if (!lists_) return;
  lists_->RereadArrivals();
  ShowArrivals();
}

void TAppDayView::ReadDepartures() {
  if (!lists_) return;
  lists_->RereadDepartures();
  ShowDepartures();
}

void TAppDayView::ShowArrivals() {
  // Taken before the reload, which may drop the current index. When there is none, row() gives -1
  // and that is what SelectRow receives.
  const int row = grdTodayArrivals_->currentIndex().row();
  arrivalsModel_->reload();
  TNavigator::SelectRow(grdTodayArrivals_, row);
  navTodayArrivalsClick();
}

void TAppDayView::ShowDepartures() {
  const int row = grdTodayDepartures_->currentIndex().row();
  departuresModel_->reload();
  TNavigator::SelectRow(grdTodayDepartures_, row);
  navTodayDeparturesClick();
}

// Describes a reread without running it. Each list pairs the query to be filled with a function
// that prepares a query for it, and the closing function shows the new rows. That function runs
// later, so it holds copies of the two flags.
TQuietReading TAppDayView::ListsReading(bool arrivals, bool departures) {
  if (!lists_) return {};
  QList<TQuietList> lists;
  if (arrivals) lists << TQuietList{&lists_->qryTodayArrivals, [this](DbQuery& q) { lists_->SetUpArrivals(q); }};
  if (departures) lists << TQuietList{&lists_->qryTodayDepartures, [this](DbQuery& q) { lists_->SetUpDepartures(q); }};
  return ReadingOf(lists, [this, arrivals, departures] {
    if (arrivals) ShowArrivals();
    if (departures) ShowDepartures();
  });
}

void TAppDayView::ReloadArrivals() {
  // Gives Run a reading of its own for one list, so the other is not read for nothing.
  // RefreshGrids passes none and gets the reading of both lists set in the constructor.
  if (lists_) refresh_->Run([this](const QList<DbRowsRead>*) { return ListsReading(true, false); });
}

void TAppDayView::ReloadDepartures() {
  if (lists_) refresh_->Run([this](const QList<DbRowsRead>*) { return ListsReading(false, true); });
}

void TAppDayView::RefreshGrids() {
  if (lists_) refresh_->Run();
}

void TAppDayView::navTodayArrivalsClick() {
  // Shows 0 both without a connection and while the query is closed, so the record count is asked
  // only of an open query.
  lbTodaysArivalsNum_->setText(
      QString::number(lists_ && lists_->qryTodayArrivals.isOpen() ? lists_->qryTodayArrivals.recordCount() : 0));
}

void TAppDayView::navTodayDeparturesClick() {
  lbTodaysDeparturesNum_->setText(
      QString::number(lists_ && lists_->qryTodayDepartures.isOpen() ? lists_->qryTodayDepartures.recordCount() : 0));
}

// Copies the colour settings as they are at the moment of the call, so it has to be called again
// whenever they change.
void TAppDayView::ApplyColors() {
  SetPanelColor(pnlDates_, MainAppDates);
  SetPanelColor(pnlArrivalsTop_, MainAppArrStatus);
  SetPanelColor(pnlDeparturesTop_, MainAppDepStatus);
  SetGridColors(grdTodayArrivals_, MainAppArrivals, MainAppArrivalsAlt, MainAppArrRows, MainAppArrColumns);
  SetGridColors(grdTodayDepartures_, MainAppDepartures, MainAppDeparturesAlt, MainAppDepRows, MainAppDepColumns);
}

void TAppDayView::SetHalfWidths(int arrivals, int departures) {
  // Fixed widths take precedence over the 57 to 43 stretch, so from here on the halves no longer
  // follow the window's size.
  pnlArrivals_->setFixedWidth(arrivals);
  pnlDepartures_->setFixedWidth(departures);
}

void TAppDayView::OpenQueries() {
  // The day's two lists and counts, as a refresh of the day gives them.
  RefreshDay();
}

// Reloading the models after closing takes the old rows off the grids. The lists themselves stay,
// and RefreshDay can open them again.
void TAppDayView::CloseQueries() {
  if (!lists_) return;
  lists_->Close();
  arrivalsModel_->reload();
  departuresModel_->reload();
}

// ---------------------------------------------------------------------------------------------
// Date bar
// ---------------------------------------------------------------------------------------------
void TAppDayView::MoveDays(int days) { SetShownDate(shownDate_.addDays(days)); }
void TAppDayView::btTodayClick() { SetShownDate(Today()); }
void TAppDayView::edGotoDateChange(const QDate& day) {
  // Half-entered or repeated dates are ignored, so choosing the day already shown does not read
  // both lists again.
  if (day.isValid() && day != shownDate_) SetShownDate(day);
}

// ---------------------------------------------------------------------------------------------
// Title clicks
// ---------------------------------------------------------------------------------------------
void TAppDayView::grdTodayArrivalsTitleClick(int section) {
  // The section number indexes the same column table the model was built from, so the clicked
  // title leads straight to its field. When the sort reports false, the grid is left untouched.
  if (!lists_ || section < 0 || section >= ArrivalColumns.size()) return;
  if (!lists_->SortArrivals(QString::fromUtf8(ArrivalColumns[section].field))) return;
  arrivalsModel_->reload();
  navTodayArrivalsClick();
}

void TAppDayView::grdTodayDeparturesTitleClick(int section) {
  if (!lists_ || section < 0 || section >= DepartureColumns.size()) return;
  if (!lists_->SortDepartures(QString::fromUtf8(DepartureColumns[section].field))) return;
  departuresModel_->reload();
  navTodayDeparturesClick();
}

// ---------------------------------------------------------------------------------------------
// Names list and day printouts
// ---------------------------------------------------------------------------------------------
void TAppDayView::ArrivalNames(bool view, bool pdf) {
  // The names are read from the database for the shown day, not taken from the grid, so only the
  // connection is needed. The PDF choice counts only when printing; the window ignores it.
  if (!db_) return;
  const QStringList lines = ArrivalNamesLines(*db_, shownDate_);
  if (lines.isEmpty()) {
    ShowMessage(QStringLiteral("Δεν υπάρχουν αφίξεις!"));
    return;
  }
  if (view) {
    TfrmArrivalsNames frmArrivalsNames(this);
    frmArrivalsNames.SetLines(lines);
    ShowModal(frmArrivalsNames);
  } else {
    PrintLines(pdf, QStringLiteral("Names"), false, false, lines);
  }
}

void TAppDayView::btViewNamesClick() { ArrivalNames(true, false); }
void TAppDayView::btPrintNamesClick() { ArrivalNames(false, cbArrPDF_->isChecked()); }

// Prints the arrivals in booking-number order; the grid shows that order afterwards.
void TAppDayView::btPrintArrivalsClick() {
  if (!lists_) return;
  // Painting is held back while the query changes its order and the model has not caught up, so
  // the grid never shows a half-changed list. The print data is taken from the query right after
  // the new order is set.
  grdTodayArrivals_->setUpdatesEnabled(false);
  lists_->SetArrivalsOrder(doBookingNumber);
  const TArrivalsPrintData data = ArrivalsPrintData(lists_->qryTodayArrivals);
  arrivalsModel_->reload();
  navTodayArrivalsClick();
  grdTodayArrivals_->setUpdatesEnabled(true);
  // The overflow message does not stop the printout: what did fit is still printed. Only an empty
  // list ends here, and that happens without a message.
  if (data.Overflow) ShowMessage(ArrivalsOverflowMessage);
  if (data.Bookings.isEmpty()) return;
  PrintArrivals(cbArrPDF_->isChecked(), data.Bookings, data.Flags);
}

// Prints the departures in the grid's order, with the day's late check-outs and switch-offs.
void TAppDayView::btPrintDeparturesClick() {
  // This test covers db_ as well, since lists_ exists only while a connection is set.
  if (!lists_) return;
  const TDeparturesPrintData data = DeparturesPrintData(*db_, lists_->qryTodayDepartures);
  TNavigator::SelectRow(grdTodayDepartures_, 0);
  if (data.Overflow) ShowMessage(DeparturesOverflowMessage);
  // Both notices come before the test for empty lines, so the user learns of switch-offs left out
  // even when nothing is printed.
  if (data.SwitchOffsLeftOut > 0) ShowMessage(SwitchOffsLeftOutMessage(data.SwitchOffsLeftOut));
  if (data.Lines.isEmpty()) return;
  PrintDepartures(cbDepPDF_->isChecked(), data.Day, data.Lines);
}
