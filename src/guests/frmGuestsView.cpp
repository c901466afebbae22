/*
 * Shows the rooms in a grid beside the guests, notes and charges of the current room. The grid's
 * row drives the rest: RowChange reads the room into CurrentRoom, fills the guest fields and
 * reopens the charges with their total. OpenList reads the list again for a new order or, through
 * RefreshGuests, after an edit, and then calls RowChange. On activation, QuietReading instead
 * names the statements for the whole window and puts their rows in together, bypassing RowChange.
 * Both paths must leave the list, CurrentRoom, the charges and ChargesTotal belonging to the same
 * room.
 */
#include "guests/frmGuestsView.h"

#include "accounting/OpenCharges.h"
#include "bookings/OpenBookingModifyReqNote.h"
#include "bookings/OpenBookingView.h"
#include "common/ColorCodes.h"
#include "common/Helpers.h"
#include "common/UserSettings.h"
#include "common/ParamsColors.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "guests/CheckOut.h"
#include "guests/GuestLists.h"
#include "guests/OpenGuestLists.h"
#include "guests/OpenGuests.h"
#include "guests/OpenGuestsEditors.h"
#include "guests/OpenOldGuests.h"
#include "guests/OpenPassports.h"
#include "guests/OpenRoomOperations.h"
#include "guests/dlgGetGuestName.h"
#include "kit/WidgetListRefresh.h"
#include "kit/RecordEditor.h"
#include "kit/WidgetMenuEntries.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetGridDoubleClick.h"
#include "platform/db/DbTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"
#include "kit/WidgetNavigator.h"
#include "kit/WidgetPrinterButton.h"
#include "platform/core/Clock.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Column 3 is the amount by its place in the setColumns call of the constructor; moving columns
// there means changing the number here. fieldColumn leads from the grid's column to the query's.
class TChargesGridModel : public DbTableModel {
public:
  using DbTableModel::DbTableModel;

protected:
  QVariant cellValue(int row, int column) const override {
    // The date in the program's short format (the base does that); the amount as money.
    if (column == 3) return ChargeAmountText(Money::fromVariant(query().value(row, fieldColumn(column))));
    return DbTableModel::cellValue(row, column);
  }
};
}  // namespace

// The list query starts without a statement, which SetUpList gives it at each opening. The charges
// query keeps one statement, and only its room_number changes from room to room.
TfrmGuestsView::TfrmGuestsView(DbConnection& db, QWidget* parent)
    : TFormMainWindow(parent), qryGuestsView(db), qryCharges(db, RoomChargesSql), db_(db) {
  setObjectName(QStringLiteral("frmGuestsView"));
  setWindowTitle(QStringLiteral("Προβολή δωματίων"));
  // Keeps this a window of its own although it may have a parent.
  setWindowFlag(Qt::Window);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* main = new QHBoxLayout(central);

  grdGuests = MakeGridView(central, QStringLiteral("grdGuests"));
  model_ = new TGuestsViewModel(qryGuestsView, this);
  grdGuests->setModel(model_);
  grdGuests->setAlternatingRowColors(true);
  QFont bold = grdGuests->horizontalHeader()->font();
  bold.setBold(true);
  grdGuests->horizontalHeader()->setFont(bold);
  // No column narrower than its bold title.
  const int widths[] = {30, 50, 50, 150, 120, 100, 100, 50, 50, 250};
  const QFontMetrics titles(bold);
  // A title 60 pixels wide needs 76 with its margin, so a column listed as 50 gets 76; a title of
  // 20 leaves it at 50. The count of 10 has to agree with the widths above.
  for (int c = 0; c < 10; ++c)
    grdGuests->setColumnWidth(
        c, std::max(widths[c], titles.horizontalAdvance(model_->headerData(c, Qt::Horizontal).toString()) + 16));
  main->addWidget(grdGuests, 3);

  auto* data = new QWidget(central);
  data->setObjectName(QStringLiteral("pnGuestsData"));
  auto* side = new QVBoxLayout(data);
  auto* status = new QWidget(data);
  status->setObjectName(QStringLiteral("pnGuestsStatus"));
  auto* statusRow = new QHBoxLayout(status);
  statusRow->setContentsMargins(0, 0, 0, 0);
  dbnvGuestsView = new TNavigator(QStringLiteral("dbnvGuestsView"), true, status);
  statusRow->addWidget(dbnvGuestsView);
  btPassports1 = MakeButton(status, QStringLiteral("btPassports1"), QStringLiteral("Διαβατήριο"));
  btPassports = MakeButton(status, QStringLiteral("btPassports"), QStringLiteral("Διαβατήρια"));
  btBookingView = MakeButton(status, QStringLiteral("btBookingView"), QStringLiteral("Κράτηση"));
  cbGuestsPDF = MakeCheckBox(status, QStringLiteral("cbGuestsPDF"), QStringLiteral("PDF"));
  imgPrintArrivals =
      new TPrinterButton(QStringLiteral("imgPrintArrivals"), QStringLiteral("Εκτύπωση ονομάτων"), status);
  for (QWidget* w :
       std::initializer_list<QWidget*>{btPassports1, btPassports, btBookingView, cbGuestsPDF, imgPrintArrivals})
    statusRow->addWidget(w);
  // The room's own pictures, filed under its booking's arrival; "Διαβατήριο" shows one at a time,
  // "Διαβατήρια" the first four together, a Ctrl + double click on the list as the first.
  auto passports = [this](bool all) {
    TRoom room;
    // The room is read from the database at each click, so the folder follows the arrival its
    // booking has now, not the one shown.
    if (!ReadCurrentRoom(room)) return;
    const TPassportsPath path = PassportsPath(room.CurrentBooking.arrival, PassportsFolder);
    OpenPassportsViewer(this, path.Folder, path.Day, room.room_number, all);
  };
  Connect(btPassports1, &QPushButton::clicked, this, [passports] { passports(false); });
  Connect(btPassports, &QPushButton::clicked, this, [passports] { passports(true); });
  Connect(WatchDoubleClick(grdGuests), &TGridDoubleClick::doubleClicked, this, [passports](Qt::KeyboardModifiers keys) {
    // Compared for equality, so Ctrl together with another modifier does nothing.
    if (keys == Qt::ControlModifier) passports(false);
  });
  Connect(btBookingView, &QPushButton::clicked, this, [this] {
    TRoom room;
    // The read comes first because it fills room; a booking_id of -1 stands for a room without a
    // booking.
    if (ReadCurrentRoom(room) && room.booking_id != -1) OpenBookingView(this, db_, room.booking_id);
  });
  statusRow->addStretch();
  side->addWidget(status);

  auto* guests = new QGridLayout;
  const QString heads[] = {QStringLiteral("Όνομα"), QStringLiteral("Διαβατήριο"), QStringLiteral("Εθνικότητα"),
                           QStringLiteral("Γέννηση")};
  for (int c = 0; c < 4; ++c) guests->addWidget(MakeLabel(data, {}, heads[c], true), 0, c);
  // The index i is also the index into the TRoom field arrays in ShowGuests, while object names
  // count from 1: i = 0 is edName1.
  for (int i = 0; i < 5; ++i) {
    const QString n = QString::number(i + 1);
    edName[i] = MakeReadOnlyEdit(data, QStringLiteral("edName") + n, {.maxLength = 40});
    edPassport[i] = MakeReadOnlyEdit(data, QStringLiteral("edPassport") + n, {.maxLength = 15});
    edNationality[i] = MakeReadOnlyEdit(data, QStringLiteral("edNationality") + n, {.maxLength = 30});
    edBirthday[i] = MakeReadOnlyEdit(data, QStringLiteral("edBirthday") + n, {.maxLength = 10});
    edName[i]->setMinimumWidth(220);
    guests->addWidget(edName[i], i + 1, 0);
    guests->addWidget(edPassport[i], i + 1, 1);
    guests->addWidget(edNationality[i], i + 1, 2);
    guests->addWidget(edBirthday[i], i + 1, 3);
  }
  edRequest = MakeReadOnlyEdit(data, QStringLiteral("edRequest"), {.maxLength = 80});
  edNote = MakeReadOnlyEdit(data, QStringLiteral("edNote"), {.maxLength = 80});
  // Row 0 holds the headings and rows 1 to 5 the guests, so the request and the note begin at row
  // 6.
  guests->addWidget(MakeLabel(data, {}, QStringLiteral("Αιτήματα"), true), 6, 0);
  guests->addWidget(edRequest, 7, 0, 1, 4);
  guests->addWidget(MakeLabel(data, {}, QStringLiteral("Σημείωση"), true), 8, 0);
  guests->addWidget(edNote, 9, 0, 1, 4);
  side->addLayout(guests);

  auto* chargesBar = new QHBoxLayout;
  dbvCharges = new TNavigator(QStringLiteral("dbvCharges"), true, data);
  chargesBar->addWidget(dbvCharges);
  btChargesInsert = MakeButton(data, QStringLiteral("btChargesInsert"), QStringLiteral("Νέα χρέωση / πληρωμή"),
                               QStringLiteral("Εισαγωγή χρέωσης/πληρωμής"));
  btChargesView = MakeButton(data, QStringLiteral("btChargesView"), QStringLiteral("Προβολή"),
                             QStringLiteral("Προβολή κίνησης δωματίου"));
  chargesBar->addWidget(btChargesInsert);
  chargesBar->addWidget(btChargesView);
  chargesBar->addStretch();
  chargesBar->addWidget(MakeLabel(data, {}, QStringLiteral("Άθροισμα")));
  edSummary = MakeReadOnlyEdit(data, QStringLiteral("edSummary"), {.maxLength = 32});
  edSummary->setAlignment(Qt::AlignRight);
  edSummary->setMaximumWidth(100);
  chargesBar->addWidget(edSummary);
  side->addLayout(chargesBar);
  dbgCharges = MakeGridView(data, QStringLiteral("dbgCharges"));
  chargesModel_ = new TChargesGridModel(qryCharges, this);
  // The first text of each pair is the query's field name, so "ammount" has to be spelled as the
  // query spells it. The order also decides which entry of chargeWidths applies.
  chargesModel_->setColumns({{QStringLiteral("guest_name"), QStringLiteral("Όνομα πελάτη")},
                             {QStringLiteral("charge_name"), QStringLiteral("Όνομα χρέωσης")},
                             {QStringLiteral("charge_date"), QStringLiteral("Ημερομηνία")},
                             {QStringLiteral("ammount"), QStringLiteral("Ποσό"), Qt::AlignRight | Qt::AlignVCenter}});
  dbgCharges->setModel(chargesModel_);
  const int chargeWidths[] = {180, 230, 100, 80};
  for (int c = 0; c < 4; ++c) dbgCharges->setColumnWidth(c, chargeWidths[c]);
  side->addWidget(dbgCharges, 1);
  main->addWidget(data, 2);

  dbnvGuestsView->setView(grdGuests, [this] { RefreshGuests(); });
  // Reopens the charges for the room number RowChange last set; the room itself is not read again.
  dbvCharges->setView(dbgCharges, [this] {
    qryCharges.open();
    chargesModel_->reload();
  });
  // Connected after setModel, because setting a model gives the view a new selection model and a
  // connection to the earlier one would be lost.
  Connect(grdGuests->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { RowChange(); });
  // Header sections become the tags of SortClick: 5 is arrival (1), 6 departure (2) and 2 the room
  // number (3). A click on another section changes nothing.
  Connect(grdGuests->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    if (section == 5) SortClick(1);
    else if (section == 6) SortClick(2);
    else if (section == 2) SortClick(3);
  });
  Connect(btChargesInsert, &QPushButton::clicked, this, [this] { mnChargesInsertClick(); });
  Connect(btChargesView, &QPushButton::clicked, this, [this] { mnChargesViewClick(); });
  // Needs both grids, the print button and the PDF box, which its entries and handlers use, so it
  // follows their creation.
  BuildMenus();
  resize(1700, 640);
  OpenList(0);
}

void TfrmGuestsView::BuildMenus() {
  QMenuBar* bar = menuBar();
  // Adds one named entry with its handler. The key is optional, and the action is returned so that
  // the sort entries can be kept in mnSort.
  auto item = [this](QMenu* menu, const char* name, const QString& caption, std::function<void()> run,
                     const char* key = nullptr) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (key) a->setShortcut(QKeySequence(QString::fromLatin1(key)));
    Connect(a, &QAction::triggered, this, std::move(run));
    return a;
  };
  QMenu* sort = bar->addMenu(QStringLiteral("Ταξινόμηση"));
  mnSort[0] = item(sort, "mnSortArrival", QStringLiteral("Άφιξη"), [this] { SortClick(1); });
  mnSort[1] = item(sort, "mnSortDeparture", QStringLiteral("Αναχώρηση"), [this] { SortClick(2); });
  mnSort[2] = item(sort, "mnSortRoomNumber", QStringLiteral("Αριθμό δωματίου"), [this] { SortClick(3); });
  // There is no action group: Qt switches the clicked entry itself, and SortClick then sets all
  // three checks. Clicking the checked entry therefore leaves it checked.
  for (QAction* a : mnSort) a->setCheckable(true);
  // Has to agree with the order Sort starts with, as SortClick has not run yet.
  mnSort[2]->setChecked(true);

  QMenu* modify = bar->addMenu(QStringLiteral("Αλλαγή"));
  item(
      modify, "mnModifyGuestData", QStringLiteral("Στοιχείων πελατών"), [this] { ModifyGuestsClick(); }, "F9");
  item(
      modify, "mnModifyRequest", QStringLiteral("Αιτημάτων / Σημείωσης"), [this] { mnModifyRequestClick(); }, "F10");
  modify->addSeparator();
  item(modify, "mnModifyGuestDelete", QStringLiteral("Διαγραφή πελάτη"), [this] { DeletePersonClick(); });

  QMenu* room = bar->addMenu(QStringLiteral("Δωμάτιο"));
  // The list is read again whatever came of the question, since the answer is not looked at.
  item(room, "mnRoomyEmptyRoom", QStringLiteral("Άδειασμα Δωματίου"), [this] {
    if (CurrentRow() >= 0) EmptyRoomAsked(db_, CurrentRoomNumber());
    RefreshGuests();
  });
  room->addSeparator();
  item(room, "mnRoomBrokenBookingFix", QStringLiteral("Μεταφορά σπασμένης κράτησης"), [this] {
    if (CurrentRow() >= 0) FixBrokenBooking(db_, CurrentRoomNumber());
    RefreshGuests();
  });

  // F10 belongs to "Αιτημάτων / Σημείωσης" as well; the change menu keeps it.
  QMenu* search = bar->addMenu(QStringLiteral("Αναζήτηση"));
  item(search, "mnSearchGuest", QStringLiteral("Πελάτη"), [this] { mnSearchGuestClick(1); });
  item(
      search, "mnSearchGuestNext", QStringLiteral("Επομενος πελάτης"), [this] { mnSearchGuestClick(2); }, "F11");
  item(
      search, "mnSearchModifyGuest", QStringLiteral("Αναζήτηση και Αλλαγή Στοιχείων"),
      [this] { mnSearchGuestClick(3); }, "F12");
  search->addSeparator();
  item(search, "mnGuestsRepeater", QStringLiteral("Είναι επαναλαβόμενος πελάτης ;"), [this] {
    QStringList names;
    // Takes the names from CurrentRoom as last read; empty ones are passed along too.
    for (QString TRoom::*name : TRoom::NameFields) names << CurrentRoom.*name;
    ShowReturningGuest(db_, this, names);
  });

  QMenu* view = bar->addMenu(QStringLiteral("Προβολή"));
  // The lists walk the window's own list, in the order it is sorted by, and leave it on its first
  // row.
  auto inHouse = [this](auto show) {
    return [this, show] {
      show(qryGuestsView);
      TNavigator::SelectRow(grdGuests, 0);
      RowChange();
    };
  };
  item(view, "mnViewAges", QStringLiteral("Ηλικίες πελατών"),
       inHouse([this](const DbQuery& l) { ShowGuestAges(l, this); }));
  item(view, "mnViewAverageAge", QStringLiteral("Μέσος όρος ηλικιών"),
       inHouse([](const DbQuery& l) { ShowAverageAge(l); }));
  item(view, "mnViewGuestsNames", QStringLiteral("Ονόματα πελατών"),
       inHouse([this](const DbQuery& l) { ShowGuestNames(l, 1, false, this); }));
  // The print picture prints the same names list, on the PDF printer when the box is checked.
  Connect(imgPrintArrivals, &QToolButton::clicked, this,
          inHouse([this](const DbQuery& l) { ShowGuestNames(l, 2, cbGuestsPDF->isChecked(), this); }));
  // This and the birthdays read through the connection, not the window's list, so they need no
  // inHouse and leave the current row alone.
  item(view, "mnNationalities", QStringLiteral("Εθνικότητες πελατών"), [this] { ShowNationalities(db_, this); });
  item(view, "mnBirthdays", QStringLiteral("Γενέθλια Σήμερα / Αύριο"), [this] { ShowBirthdays(db_, this); });
  view->addSeparator();
  item(view, "mnEmptyPassports", QStringLiteral("Πελατών χωρίς διαβατήρια"),
       inHouse([](const DbQuery& l) { ShowEmptyPassports(l); }));

  // The same commands as in the change menu, but without keys: Qt runs neither of two actions that
  // are both active with the same shortcut.
  popGuests = new QMenu(this);
  popGuests->setObjectName(QStringLiteral("popGuests"));
  item(popGuests, "popModifyGuestData", QStringLiteral("Στοιχείων πελατών"), [this] { ModifyGuestsClick(); });
  item(popGuests, "popModifyRequest", QStringLiteral("Αιτημάτων / Σημείωσης"), [this] { mnModifyRequestClick(); });
  // The grid reports the position in viewport coordinates, so it is mapped through the viewport;
  // mapping through the grid would shift the menu by the headers.
  grdGuests->setContextMenuPolicy(Qt::CustomContextMenu);
  Connect(grdGuests, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popGuests->exec(grdGuests->viewport()->mapToGlobal(at)); });
  popCharges = new QMenu(this);
  popCharges->setObjectName(QStringLiteral("popCharges"));
  item(popCharges, "popChargesModify", QStringLiteral("Αλλαγή"), [this] { popChargesModifyClick(); });
  item(popCharges, "popChargesDelete", QStringLiteral("Διαγραφή"), [this] { popChargesDeleteClick(); });
  dbgCharges->setContextMenuPolicy(Qt::CustomContextMenu);
  Connect(dbgCharges, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popCharges->exec(dbgCharges->viewport()->mapToGlobal(at)); });
}

// Colours are set at each showing, so changed settings appear the next time the window is shown.
// RefreshGuests keeps the row chosen before.
void TfrmGuestsView::FormShow() {
  for (QWidget* panel :
       {findChild<QWidget*>(QStringLiteral("pnGuestsStatus")), findChild<QWidget*>(QStringLiteral("pnGuestsData"))})
    SetPanelColor(panel, GuestsStatus);
  SetGridRowColors(grdGuests, GuestsMain, GuestsMainAlt);
  // The view draws horizontal and vertical lines together, so either setting turns both on.
  grdGuests->setShowGrid(GuestsMainRows || GuestsMainColumns);
  RefreshGuests();
}

void TfrmGuestsView::FormActivate() {
  RefreshQuietly(this, db_, [this](const QList<DbRowsRead>* answer) { return QuietReading(answer); });
}

void TfrmGuestsView::FormClose() {}

// Answers -1 for no usable row, also when the grid still points past the end of the query's rows.
// Callers test for it before they read a value.
int TfrmGuestsView::CurrentRow() const {
  const int row = grdGuests->currentIndex().isValid() ? grdGuests->currentIndex().row() : -1;
  return row >= 0 && row < qryGuestsView.recordCount() ? row : -1;
}

// Brings the row into the new list: row 12 of a list now 10 long becomes 9, and an empty list
// gives -1.
void TfrmGuestsView::OpenList(int row) {
  SetUpList(qryGuestsView);
  qryGuestsView.open();
  model_->reload();
  TNavigator::SelectRow(grdGuests, std::min(std::max(row, 0), qryGuestsView.recordCount() - 1));
  // Called even if the selection has not moved, since the same row number may now hold another
  // room or changed data.
  RowChange();
}

// Works on the query it is handed, so QuietReading can prepare copies with the same statement and
// order while the visible list stays untouched.
void TfrmGuestsView::SetUpList(DbQuery& list) const { list.setSqlLines(GuestsViewSqlLines(Sort.line())); }

// Names the statements that refresh the whole window and how to put their rows in. Without an
// answer, room and booking come from the list shown. With one, they are worked out again from the
// rows read, since the kept row may now hold another room or booking; the statements then change
// accordingly.
TQuietReading TfrmGuestsView::QuietReading(const QList<DbRowsRead>* answer) {
  // The list the row is chosen in: the answer's, or the one shown.
  DbQuery list = qryGuestsView;
  if (answer) {
    SetUpList(list);
    // value gives empty rows when the answer holds none, where an index would go out of range.
    list.put(DbRowsRead(answer->value(0)), 0);
  }
  // The row kept, as her own reading keeps it, and its room with the booking its room row names.
  const int kept = CurrentRow();
  // The same rule as in OpenList, so the room read here is the one put selects later: kept 12 in
  // 10 rows gives 9, and -1 gives 0. An empty list is tested first because clamp needs its lower
  // bound not above the upper.
  const int row = list.recordCount() > 0 ? std::clamp(kept, 0, list.recordCount() - 1) : -1;
  const QString room =
      row >= 0 ? list.value(row, list.fieldIndex(QStringLiteral("room_number"))).toString() : QString();
  int booking = row >= 0 ? int(list.value(row, list.fieldIndex(QStringLiteral("booking_id"))).toLongLong()) : -1;
  // The booking in the room's own row replaces the one from the list, but only if that row is for
  // the same room. After a shift in the list, the answer may still be about the room that stood
  // there before.
  if (answer && answer->size() > 1) {
    DbQuery read = RoomByNumberQueries(db_, room, booking).first();
    read.put(DbRowsRead(answer->value(1)), 0);
    if (!read.isEmpty() && read.asText(QStringLiteral("room_number")) == room)
      booking = int(read.asInt(QStringLiteral("booking_id")));
  }
  // The order matters to put below: positions 0 and 1 are the room's queries, 2 the charges and 3
  // their total.
  QList<DbQuery> details = RoomByNumberQueries(db_, room, booking);
  DbQuery charges = qryCharges;
  charges.setText(QStringLiteral("room_number"), room);
  details << charges << ChargesTotalQuery(db_, room);
  // The statement is taken from a copy, so it follows the current sort without disturbing the
  // query the grid is showing.
  DbQuery next = qryGuestsView;
  SetUpList(next);
  TQuietReading reading{{next.statement()}, {qryGuestsView.readAt(), qryCharges.readAt()}, {}};
  // The list is statement 0, so detail i becomes statement i + 1.
  for (const DbQuery& q : std::as_const(details)) reading.statements << q.statement();
  // Runs after this method has returned, so it holds its own copies of the row and the queries;
  // mutable lets it fill those copies.
  reading.put = [this, kept, details](QList<DbRowsRead>& rows, quint64 readAt) mutable {
    {
      // The row is chosen here with its room read: the row's change reads nothing more.
      const QSignalBlocker quiet(grdGuests->selectionModel());
      SetUpList(qryGuestsView);
      qryGuestsView.put(std::move(rows[0]), readAt);
      model_->reload();
      TNavigator::SelectRow(grdGuests, std::min(std::max(kept, 0), qryGuestsView.recordCount() - 1));
    }
    // The blocked signals also kept the view from hearing of the new row, so it is told to
    // repaint.
    grdGuests->viewport()->update();
    for (qsizetype i = 0; i < details.size(); ++i) details[i].put(std::move(rows[i + 1]), readAt);
    // CurrentRoom is filled before ShowGuests and the total use it.
    RoomOf(details.mid(0, 2), CurrentRoom);
    ShowGuests();
    // Replaces the query before ShowCharges reloads the model, which then shows the new rows.
    qryCharges = details[2];
    ShowCharges(CurrentRoom.room_number.isEmpty() ? std::nullopt : ChargesTotalOf(details[3]));
  };
  return reading;
}

// Keeps the position, not the room: if rooms were added or removed above it, another room may be
// current afterwards.
void TfrmGuestsView::RefreshGuests() { OpenList(CurrentRow()); }

// Starts again at the first row, as a position in the old order means nothing in the new one. Tag
// 2 checks mnSort[1] and clears the other two.
void TfrmGuestsView::SortClick(int tag) {
  Sort.choose(tag);
  for (int i = 0; i < 3; ++i) mnSort[i]->setChecked(i + 1 == tag);
  OpenList(0);
}

// Judged from the list as shown, without a database read. A room without a first guest but with
// booking 15 is not empty; with a booking of null or -1 it is. No current row counts as empty.
bool TfrmGuestsView::IsRoomEmpty() const {
  const int row = CurrentRow();
  if (row < 0) return true;
  const QString name = qryGuestsView.value(row, qryGuestsView.fieldIndex(QStringLiteral("name_1"))).toString();
  const QVariant booking = qryGuestsView.value(row, qryGuestsView.fieldIndex(QStringLiteral("booking_id")));
  return name.isEmpty() && (booking.isNull() || booking.toLongLong() == -1);
}

// Takes only the number from the list and reads the rest from the database, so callers act on
// present data. False when no row is current.
bool TfrmGuestsView::ReadCurrentRoom(TRoom& room) {
  const int row = CurrentRow();
  if (row < 0) return false;
  return ReadRoomByNumber(
      db_, qryGuestsView.value(row, qryGuestsView.fieldIndex(QStringLiteral("room_number"))).toString(), room);
}

void TfrmGuestsView::RowChange() {
  // Cleared first, so that when no room can be read, the fields go blank instead of keeping the
  // previous room's guests.
  CurrentRoom = TRoom();
  ReadCurrentRoom(CurrentRoom);
  ShowGuests();
  qryCharges.close();
  qryCharges.setText(QStringLiteral("room_number"), CurrentRoom.room_number);
  qryCharges.open();
  // The :: is needed because the member ChargesTotal hides the function of that name. Without a
  // room number the total is not asked for.
  ShowCharges(CurrentRoom.room_number.isEmpty() ? std::nullopt : ::ChargesTotal(db_, CurrentRoom.room_number));
}

// ChargesTotal becomes zero when there is no total, while the text is given the optional itself
// and can tell none from zero. mnChargesInsertClick passes the stored total on.
void TfrmGuestsView::ShowCharges(const std::optional<Money>& total) {
  chargesModel_->reload();
  ChargesTotal = total.value_or(Money());
  edSummary->setText(ChargesTotalText(total));
}

// The first guest's name decides for all: while name_1 is empty, the five lines stay blank even if
// other fields hold something.
void TfrmGuestsView::ShowGuests() {
  for (int i = 0; i < 5; ++i) {
    const bool in = !CurrentRoom.name_1.isEmpty();
    edName[i]->setText(in ? CurrentRoom.*TRoom::NameFields[i] : QString());
    edPassport[i]->setText(in ? CurrentRoom.*TRoom::PassportFields[i] : QString());
    edNationality[i]->setText(in ? CurrentRoom.*TRoom::NationalityFields[i] : QString());
    // DayZero stands for no birthday and is shown as blank.
    const QDate birthday = CurrentRoom.*TRoom::BirthdayFields[i];
    edBirthday[i]->setText(in && birthday != DayZero() ? birthday.toString(QStringLiteral("dd/MM/yy")) : QString());
  }
  // The booking's texts need a guest as well as a booking, so a booked room whose guests are not
  // entered shows neither.
  const bool booked = !CurrentRoom.name_1.isEmpty() && CurrentRoom.booking_id != -1;
  edNote->setText(booked ? CurrentRoom.CurrentBooking.note : QString());
  edRequest->setText(booked ? CurrentRoom.CurrentBooking.request : QString());
}

// Tag 1 asks for a name and searches from the top, 2 goes on with the last name, and 3 searches
// like 1 and then opens the editor. A cancelled question leaves the last name as it was.
void TfrmGuestsView::mnSearchGuestClick(int tag) {
  if (tag != 2) {
    TdlgGetGuestName dialog(this);
    if (ShowModal(dialog) != QDialog::Accepted) return;
    searchName_ = dialog.GuestName;
  }
  // Covers the search for the next guest before a name was ever given.
  if (searchName_.isEmpty()) return;
  // The next search starts below the current row: from row 4 it begins at 5, and with no row, -1 +
  // 1 begins at 0.
  const int from = tag == 2 ? CurrentRow() + 1 : 0;
  const int found = FindGuestRow(qryGuestsView, from, searchName_);
  TNavigator::SelectRow(grdGuests, found < 0 ? 0 : found);
  // Fills CurrentRoom for the row found, which ModifyGuestsClick hands to the editor.
  RowChange();
  // Search and change: the guests of the room found (the first room when none was) are edited.
  if (tag == 3) ModifyGuestsClick();
}

void TfrmGuestsView::mnModifyRequestClick() {
  TRoom room;
  // Without a booking there is no record to hold a request or a note, so nothing opens.
  if (!ReadCurrentRoom(room) || room.booking_id == -1) return;
  // Locked, read again after the lock, and only the request and the note written back.
  EditRecord<TBooking>(db_, BookingTable(), room.booking_id,
                       TRecordLock{QStringLiteral("bookings"), room.booking_id, {}},
                       [this](TBooking& booking) { return EditRequestAndNote(this, booking); });
  RefreshGuests();
}

// The list decides whether the room is empty, then the room is read anew for the editor. RowChange
// afterwards reads charges and total again without reloading the room list.
void TfrmGuestsView::mnChargesInsertClick() {
  if (IsRoomEmpty()) return;
  TRoom room;
  if (!ReadCurrentRoom(room)) return;
  TCharge charge;
  charge.room_number = room.room_number;
  charge.charge_date = Today();
  OpenChargeInsert(this, db_, room, charge, ChargesTotal);
  RowChange();
}

void TfrmGuestsView::mnChargesViewClick() {
  // The view opens for an empty room too, with an empty room number.
  OpenChargesView(this, db_, IsRoomEmpty() ? QString() : CurrentRoom.room_number);
  RowChange();
}

void TfrmGuestsView::popChargesModifyClick() {
  const int row = dbgCharges->currentIndex().isValid() ? dbgCharges->currentIndex().row() : -1;
  if (IsRoomEmpty() || row < 0 || row >= qryCharges.recordCount()) return;
  // Moves the query to the row chosen in the grid, since ReadCharge reads the query's current row;
  // the check above keeps the row within its records.
  qryCharges.seek(row);
  TCharge charge;
  ReadCharge(qryCharges, charge);
  TRoom room;
  if (!ReadCurrentRoom(room)) return;
  OpenChargeInsert(this, db_, room, charge, Money());
  RowChange();
}

// The charge is found by the charge_id of the grid's row. RowChange then brings back the remaining
// charges and their new total.
void TfrmGuestsView::popChargesDeleteClick() {
  const int row = dbgCharges->currentIndex().isValid() ? dbgCharges->currentIndex().row() : -1;
  if (row < 0 || row >= qryCharges.recordCount()) return;
  qryCharges.seek(row);
  DeleteCharge(db_, int(qryCharges.asInt(QStringLiteral("charge_id"))));
  RowChange();
}

void OpenGuestsView(QWidget* owner, DbConnection& db) { ShowKept<TfrmGuestsView>(owner, db); }

// Empty when no row is current; the room menu tests CurrentRow before it uses this.
QString TfrmGuestsView::CurrentRoomNumber() const {
  const int row = CurrentRow();
  return row < 0 ? QString()
                 : qryGuestsView.value(row, qryGuestsView.fieldIndex(QStringLiteral("room_number"))).toString();
}

// Edits CurrentRoom as last read with the row, not a fresh copy. The list is read again only when
// the editor answers true.
void TfrmGuestsView::ModifyGuestsClick() {
  if (CurrentRow() < 0) return;
  if (OpenGuestsModify(db_, CurrentRoom, true, this)) RefreshGuests();
}

// Works like ModifyGuestsClick: it passes CurrentRoom along, and a false answer leaves the list
// and the row as they are.
void TfrmGuestsView::DeletePersonClick() {
  if (CurrentRow() < 0) return;
  if (OpenGuestsDeletePerson(db_, CurrentRoom, true, this)) RefreshGuests();
}
