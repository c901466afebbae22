/*
 * Shows the bookings in a grid and runs the operations on them from a menu bar, a pop-up menu, a
 * panel of buttons and double clicks. The grid stands on the query inside list_, which also holds
 * the year, view, sort and filter; ShowList carries that state to the screen after a read. An
 * operation on one booking first moves the query to the grid's row with SelectCurrentRow, usually
 * reads the booking again by its id, passes the rules and the lock, writes, and then calls
 * RefreshBookings. Menu entries are plain table rows, tied to their handlers by name in
 * CreateMenus.
 */
#include "accounting/OpenLogisticsDayBalance.h"
#include "accounting/OpenLogisticsMyData.h"
#include "accounting/OpenVoucherRoomUpgrade.h"
#include "plan/TaxBooksGroups.h"
#include "bookings/OpenBookingModify.h"
#include "bookings/OpenBookingRooms.h"
#include "plan/WidgetRoomChoice.h"
#include "bookings/OpenBookingSwaps.h"
#include "bookings/OpenBookingNew.h"
#include "bookings/OpenAvailability.h"
#include "bookings/OpenBookingModifyReqNote.h"
#include "bookings/OpenBookingPrice.h"
#include "bookings/OpenBookingView.h"
#include "bookings/OpenBookingsRemain.h"
#include "common/Board.h"
#include "common/RoomRecord.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "guests/OpenGuests.h"
#include "guests/OpenGuestsEditors.h"
#include "masterdata/OpenNotes.h"
#include "plan/OpenPlan.h"
#include "bookings/OpenFreeRooms.h"
#include "guests/OpenOldGuests.h"
#include "guests/OpenPassports.h"
#include "housekeeping/OpenBookingsFoodNew.h"
#include "housekeeping/OpenLateCheckouts.h"
#include "housekeeping/OpenACSafe.h"
#include "mail/OpenEMailSend.h"
#include "plan/WidgetCheckIn.h"
#include "plan/WidgetDeparture.h"
#include "plan/frmBookingsView.h"

#include "bookings/OpenBookingQRCode.h"
#include "common/ColorCodes.h"
#include "common/ParamsColors.h"
#include "common/Printouts.h"
#include "kit/WidgetListRefresh.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetFlowLayout.h"
#include "kit/WidgetGridDoubleClick.h"
#include "kit/WidgetMenuEntries.h"
#include "bookings/OpenRoomMoves.h"
#include "data/Reminders.h"
#include "common/SqlPeriod.h"
#include "common/UserSettings.h"
#include "plan/BookingsExport.h"
#include "plan/BookingsGrid.h"
#include "plan/BookingsListReports.h"
#include "plan/OpenBookingsView.h"
#include "plan/frmBookingsFilter.h"
#include "platform/core/Dates.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"
#include "kit/WidgetNavigator.h"
#include "data/RecordTable.h"
#include "data/dmLumarin.h"
#include "platform/core/Clock.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

namespace {
// The grid's row and column lines, each by its own setting.
class TLinesDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Both switches stay on until ApplyColors sets them from the user's settings.
  bool rows = true;
  bool columns = true;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The cell goes first, so that its background or selection colour does not cover the lines.
    QStyledItemDelegate::paint(painter, option, index);
    // The view uses one painter for its cells, so the grey pen must not be left behind for the
    // next one.
    painter->save();
    painter->setPen(QColor(0xC0, 0xC0, 0xC0));
    const QRect r = option.rect;
    if (rows) painter->drawLine(r.bottomLeft(), r.bottomRight());
    if (columns) painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
  }
};

// One row of a menu table. The tree comes from order and depth alone: a row followed by one a
// level deeper becomes a submenu, as mnModifyGuests at depth 1 does before mnGuestDataModify at
// depth 2.
struct TItem {
  int depth;            // 0 = a menu of the bar
  const char* caption;  // "-" = separator
  const char* name;
  // Handed to handlerOf and kept as the action's data. The handlers found by name in CreateMenus
  // carry their own arguments and do not look at it; views, sorts, hotels and departures do work
  // from it.
  int tag = 0;
  const char* shortcut = nullptr;
};

// The window's menu bar, left to right.
const std::vector<TItem>& MainItems() {
  // Built at the first call and kept, so the reference given out stays valid. A new row whose name
  // begins with mnBookingsHotels, mnBookingsView or mnSortBy is served by its tag and gets a check
  // mark; another name needs its own handler in CreateMenus, or the entry shows greyed out.
  static const std::vector<TItem> items = {
      {0, "Ξενοδοχείο", "mnBookingsHotels"},
      {1, "Και τα δύο", "mnBookingsHotelsBoth", 0},
      {1, "Ξενοδοχείο 1", "mnBookingsHotels1", 1},
      {1, "Ξενοδοχείο 2", "mnBookingsHotels2", 2},
      {0, "Παρουσίαση", "mnBookingsView"},
      {1, "Χθεσινές Αφίξεις", "mnBookingsViewYesterdayArrivals", 1},
      {1, "Χθεσινές Αναχωρήσεις", "mnBookingsViewYesterdayDepartures", 2},
      {1, "Σημερινές Αφίξεις", "mnBookingsViewTodayArrivals", 3},
      {1, "Σημερινές αναχωρήσεις", "mnBookingsViewTodayDepartures", 4},
      {1, "Αυριανές Αφίξεις", "mnBookingsViewTomorrowArrivals", 5},
      {1, "Αυριανές αναχωρήσεις", "mnBookingsViewTomorrowDepartures", 6},
      {1, "Όλες οι κρατήσεις", "mnBookingsViewAll", 7},
      {1, "Un/Allocated", "mnBookingsViewAllocatedUnallocated", 8},
      {1, "Allocated", "mnBookingsViewAllocated", 9},
      {1, "Unallocated", "mnBookingsViewUnallocated", 10},
      {1, "Checked In", "mnBookingsViewCheckedIn", 11},
      {1, "Checked Out", "mnBookingsViewCheckedOut", 12},
      {1, "Canceled", "mnBookingsViewCanceled", 13},
      {1, "No show", "mnBookingsViewNoShow", 14},
      {1, "Ανεπιβεβαίωτες", "mnBookingsViewUnconfirmed", 15},
      {1, "Εικόνα κρατήσεων από σήμερα", "mnBookingsViewInspect", 16},
      {0, "Ταξινόμηση", "mnBookingsSort"},
      {1, "Ανά Άφιξη", "mnSortByArrival", 1},
      {1, "Ανά Αναχώρηση", "mnSortByDeparture", 2},
      {1, "Ανά Δωμάτιο", "mnSortByRoom", 3},
      {1, "Ανά Όνομα", "mnSortByName", 4},
      {1, "Ανά Πράκτορα", "mnSortByTouroper", 5},
      {1, "Ανά Ημέρα κράτησης", "mnSortByBookingDate", 6},
      {1, "Ανά Αριθμό κράτησης", "mnSortByBookingNumber", 7},
      {0, "Κοστολόγηση", "mnBookingPrice"},
      {1, "Νέας κράτησης", "mnBookingPriceNew"},
      {1, "Αναβάθμιση κράτησης", "mnBookingPriceUpgrade"},
      {0, "Νέα", "mnNewBooking"},
      {0, "Άφιξη", "mnArrival"},
      {1, "Κράτησης", "mnArrivalRoom", 0, "F3"},
      {1, "Ομάδας", "mnArrivalGroup", 0, "F4"},
      {0, "Αναχώρηση", "mnDeparture"},
      {1, "Κανονική", "mnDepartureNormal", 8, "F5"},
      {1, "Overbooking", "mnDepartureOverbooking", 88, "F6"},
      {1, "Με χειρόγραφο τιμολόγιο", "mnDepartureNoInvoice", 0},
      {1, "Πρόωρη με Unallocation", "mnEarlyCheckedOut"},
      {0, "Αλλαγή", "mnModify"},
      {1, "Δωματίου", "mnModifyRoom", 0, "F8"},
      {1, "Στοιχείων κράτησης", "mnModifyBooking", 0, "F9"},
      {1, "Αιτημάτων / Σημείωσης", "mnModifyBookingRequest", 0, "F10"},
      {1, "Κλίμα/Χρηματοκιβώτιο", "mnModifyACSafe"},
      {1, "Ξενοδοχείου", "mnModifyBookingHotel"},
      {1, "Πελάτες", "mnModifyGuests"},
      {2, "Αλλαγή στοιχείων πελατών", "mnGuestDataModify"},
      {2, "Διαγραφή πελάτη", "mnGuestDelete"},
      {1, "Διαίρεση", "mnModifySplit", 1},
      {1, "Διπλασιασμός", "mnModifyDuplicate", 2},
      {1, "No Show", "mnModifyNoShow"},
      {1, "Allocate", "mnModifyAllocate"},
      {1, "Unallocate", "mnModifyAllocated", 1},
      {1, "Κλείδωμα", "mnModifyLock"},
      {1, "Ξεκλείδωμα", "mnModifyUnlock"},
      {1, "Επιβεβαιωμένη", "mnModifyConfirmed", 1},
      {1, "Ανεπιβεβαίωτη", "mnModifyUnconfirmed", 2},
      {1, "Ακύρωση", "mnModifyCancel", 1},
      {1, "Ακύρωση ομάδας", "mnModifyCancelGroup", 2},
      {0, "Διαγραφή", "mnDelete"},
      {1, "Κράτησης", "mnDeleteBooking"},
      {1, "Ακυρωμένων κρατήσεων", "mnDeleteCanceled"},
      {0, "Προβολή", "mnView"},
      {1, "Στο πλάνο", "mnViewBookingPlan"},
      {1, "Κράτησης", "mnViewBooking"},
      {1, "Ομάδας", "mnViewGroup"},
      {1, "Διαβατηρίων", "mnViewPassports"},
      {1, "QRCode κράτησης", "mnViewQRCode"},
      {1, "Σπασμένων κρατήσεων", "mnViewBreakBookings"},
      {1, "Επαναλαβόμενος;", "mnViewRepeater"},
      {1, "Κρατήσεων ανα αριθμό πελατών", "mnViewBookingsNumOfGuests"},
      {1, "Αριθμός διαμενόντων πελατών", "mnViewRoomsNumOfGuests"},
      {1, "Αριθμός μοναδικών κρατήσεων", "mnViewNumOfUniqueBookings"},
      {0, "Λογιστικά", "mnLogistics"},
      {1, "Έκδοση τιμολογίου", "mnLogisticsInvoice", 9},
      {1, "Έκδοση τιμολογίου overbooking", "mnLogisticsInvoiceOverbooking", 99},
      {1, "Στοιχεία myDATA", "mnMyData"},
      {1, "Έκδοση απόδειξης", "mnLogisticsRoomUpgrade"},
      {1, "Εκτύπωση υπολοίπου", "mnLogisticsRemainPrint", 1},
      {1, "Εκτύπωση υπολοίπου σε pdf", "mnLogisticsRemainSave", 2},
      {1, "Προκαταβολή / Εξόφληση", "mnLogisticsPayOff", 0, "F12"},
      {1, "Μαζική εξόφληση με κάρτα", "mnLogisticsBulkPayOffCard", 1},
      {1, "Μαζική εξόφληση με έμβασμα", "mnLogisticsBulkPayOffBank", 2},
      {1, "Ακύρωση μαζικής εξόφλησης", "mnLogisticsBulkPayOffCancel", 0},
      {1, "Υπόλοιπα πληρωμών", "mnLogisticsRevenuesRemains"},
      {1, "Κοστολόγιο κρατήσεων", "mnLogisticsBookingsNetTotal"},
      {1, "Άθροισμα ομάδας", "mnLogisticsGroupTotals"},
      {1, "Άθροισμα κρατήσεων", "mnLogisticsTotals"},
      {1, "Υπολογισμός ισοζυγίου ημέρας", "mnLogisticsBalanceCalc"},
      {0, "Εξαγωγή", "mnExport"},
      {1, "Πλάνου", "mnExportPlan"},
      {1, "Κρατήσεων", "mnExportBookings"},
      {0, "Ελεύθερα δωμάτια", "mnFreeRooms"},
      {0, "Ημιδιαμονή", "mnBookingsLateCheckout"},
      {1, "Νέα", "mnBookingsLateCheckoutNew", 0, "Shift+Ctrl+F12"},
      {1, "Διαχείρηση", "mnBookingsLateCheckoutView"},
      {0, "eMail", "mnBookingsEMail"},
      {0, "||", "mnSeparator"},
      {0, "Πλάνο", "mnBookingsPlan"},
      {0, "Πληρότητα", "mnAvaliability"},
      {0, "Διαμένοντες", "mnGuests"},
      {0, "Πελάτες", "mnOldGuests"},
      {0, "Σημειώσεις", "mnNotes"},
      {0, "Lumarin", "mnLumarin"},
  };
  return items;
}

// The grid's pop-up menu; the names of the main menu's twins are in the table below.
const std::vector<TItem>& PopupItems() {
  // The tags of the departure and invoice rows go to mnDepartureClick as they stand, so they must
  // equal those of their twins in the main table, such as 8 for both popDeparture and
  // mnDepartureNormal.
  static const std::vector<TItem> items = {
      {0, "Φίλτρο ημέρας", "popShowDay", 1},
      {0, "Φίλτρο ομάδας", "popShowGroup", 2},
      {0, "Προβολή", "popView"},
      {1, "Στο πλάνο", "popViewBookingPlan"},
      {1, "Κράτησης", "popViewBooking"},
      {1, "Ομάδας", "popViewGroup"},
      {1, "Διαβατηρίων", "popViewPassports"},
      {0, "Αλλαγή", "popModify"},
      {1, "Δωματίου", "popModifyRoom", 0},
      {1, "Στοιχείων κράτησης", "popModifyBooking", 0},
      {1, "Αιτημάτων / Σημείωσης", "popModifyBookingRequest", 0},
      {1, "Διαίρεση", "popModifySplit", 1},
      {1, "Διπλασιασμός", "popModifyDuplicate", 2},
      {1, "No Show", "popModifyNoShow"},
      {1, "Allocate", "popModifyAllocate"},
      {1, "Unallocate", "popModifyUnallocate", 1},
      {1, "Κλείδωμα", "popModifyLock"},
      {1, "Ξεκλείδωμα", "popModifyUnlock"},
      {1, "Επιβεβαιωμένη", "popModifyConfirmed", 1},
      {1, "Ανεπιβεβαίωτη", "popModifyUnconfirmed", 2},
      {1, "Ακύρωση", "popModifyCancel", 1},
      {1, "Ακύρωση ομάδας", "popModifyCancelGroup", 2},
      {0, "Πελάτες", "popGuests"},
      {1, "Αλλαγή στοιχείων πελατών", "popGuestsDataModify"},
      {1, "Διαγραφή πελάτη", "popGuestsDelete"},
      {0, "Λογιστικά", "popLogistics"},
      {1, "Έκδοση τιμολογίου", "popLogisticsInvoice", 9},
      {1, "Έκδοση τιμολογίου overbooking", "popLogisticsInvoiceOverbooking", 99},
      {1, "Προκαταβολή / Εξόφληση", "popLogisticsPayOff", 0},
      {1, "Αθροίσματα ομάδας", "popLogisticsGroupTotals"},
      {0, "Στοιχεία myDATA", "popMyData"},
      {0, "Άφιξη κράτησης", "popArrivalRoom", 0},
      {0, "Άφιξη ομάδας", "popArrivalGroup", 0},
      {0, "Αναχώρηση", "popDeparture", 8},
      {0, "Αναχώρηση overbooking", "popDepartureOverbooking", 88},
      {0, "Διατροφή", "mnFood"},
      {0, "Ημιδιαμονή", "popBookingsLateCheckoutNew"},
      {0, "Κλίμα/Χρηματοκιβώτιο", "popACSafe"},
      {0, "Αποστολή e-mail", "popEMailSend"},
  };
  return items;
}

// Builds a menu tree from rows; each row is a submenu when the next lies one level deeper.
// Entries are enabled exactly when handlerOf gives a handler for their name.
// top is the menu bar or the pop-up menu: submenus and plain entries of depth 0 go there.
template <class Top>
void BuildItems(QWidget* owner, const std::vector<TItem>& items, Top* top,
                const std::function<std::function<void()>(const QString&, int)>& handlerOf,
                QHash<QString, QAction*>& actions) {
  std::vector<QMenu*> menus;  // by depth: the menu entries of depth d + 1 go into
  for (std::size_t i = 0; i < items.size(); ++i) {
    const TItem& it = items[i];
    const QString name = QString::fromLatin1(it.name);
    const QString caption = QString::fromUtf8(it.caption);
    // Looks one row ahead; the last row of a table is therefore a plain entry.
    const bool submenu = i + 1 < items.size() && items[i + 1].depth == it.depth + 1;
    // Drops the menus deeper than this row. After mnGuestDelete (depth 2) the stack holds mnModify
    // and mnModifyGuests; mnModifySplit (depth 1) cuts it to one, and back() is mnModify again. A
    // table must not skip a level on the way down, for resize would then fill the gap with null
    // menus.
    menus.resize(it.depth);
    if (submenu) {
      QMenu* m = it.depth == 0 ? top->addMenu(caption) : menus.back()->addMenu(caption);
      m->setObjectName(name);
      m->menuAction()->setObjectName(name);
      menus.push_back(m);
      // Submenus are left out of actions, so the loops over actions_ meet entries that can be
      // chosen and not their headings.
      continue;
    }
    QAction* a = nullptr;
    if (it.depth == 0) {
      // An entry of the bar without items acts when it is chosen.
      a = top->addAction(caption);
    } else if (QString::fromUtf8(it.caption) == QLatin1String("-")) {
      menus.back()->addSeparator();
      continue;
    } else {
      a = menus.back()->addAction(caption);
    }
    a->setObjectName(name);
    a->setData(it.tag);
    // Keys stand in the main table and not on the pop-up twins: Qt treats a key shared by two live
    // actions of a window as ambiguous and triggers neither.
    if (it.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(it.shortcut)));
    std::function<void()> run = handlerOf(name, it.tag);
    a->setEnabled(bool(run));
    // The handler is copied into the connection, so the local map it came from may go when
    // CreateMenus returns.
    if (run) Connect(a, &QAction::triggered, owner, [run] { run(); });
    // Both menus fill the same hash, so a name must be unique across the two tables; a repeated
    // one would replace the earlier action.
    actions.insert(name, a);
  }
}
}  // namespace

// Lays out and wires the window without applying a view; FormShow does that at each showing. list_
// is made before the body runs, because the year box and the grid's model are built from it.
TfrmBookingsView::TfrmBookingsView(DbConnection& db, QWidget* parent) : TFormMainWindow(parent), db_(db), list_(db) {
  setObjectName(QStringLiteral("frmBookingsView"));
  setWindowTitle(QStringLiteral("Κρατήσεις"));
  resize(1280, 720);
  auto* central = new QWidget(this);
  auto* main = new QVBoxLayout(central);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);
  setCentralWidget(central);

  pnBookingStatus = new QFrame(central);
  pnBookingStatus->setObjectName(QStringLiteral("pnBookingStatus"));
  // The panel wraps onto a second row on a narrower screen: every button stays in reach.
  auto* top = new TFlowLayout(pnBookingStatus);
  top->setContentsMargins(6, 3, 6, 3);
  dbnvBookingsView = new TNavigator(QStringLiteral("dbnvBookingsView"), true, pnBookingStatus);
  top->addWidget(dbnvBookingsView);
  top->addSpacing(8);
  top->addWidget(MakeLabel(pnBookingStatus, QStringLiteral("Label1"), QStringLiteral("Κρατήσεις : ")));
  lbNumOfBookings = MakeLabel(pnBookingStatus, QStringLiteral("lbNumOfBookings"), QStringLiteral("0"), true);
  {
    QFont f = lbNumOfBookings->font();
    f.setPointSize(24);
    lbNumOfBookings->setFont(f);
    QPalette p = lbNumOfBookings->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    lbNumOfBookings->setPalette(p);
    // Room for five digits in the large font, so the controls to the right do not shift as the
    // count changes. It is measured with f, after the size is set.
    lbNumOfBookings->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QStringLiteral("00000")));
  }
  top->addWidget(lbNumOfBookings);
  top->addSpacing(8);
  QLabel* yearLabel = MakeLabel(pnBookingStatus, QStringLiteral("Label5"), QStringLiteral("Χρόνος"));
  top->addWidget(yearLabel);
  edViewYear = MakeSpinEdit(pnBookingStatus, QStringLiteral("edViewYear"), 1990, 9999, list_.ViewYear);
  yearLabel->setBuddy(edViewYear);
  edViewYear->setToolTip(QStringLiteral("Χρόνος κρατήσεων"));
  top->addWidget(edViewYear);
  auto* btBookNew =
      MakeButton(pnBookingStatus, QStringLiteral("btBookNew"), QStringLiteral("Νέα"), QStringLiteral("Νέα κράτηση"));
  Connect(btBookNew, &QPushButton::clicked, this, [this] { mnNewBookingClick(); });
  auto* btFromToday = MakeButton(pnBookingStatus, QStringLiteral("btFromToday"), QStringLiteral("Από σήμερα"),
                                 QStringLiteral("Εικόνα κρατήσεων από σήμερα"));
  auto* btCheckedIn = MakeButton(pnBookingStatus, QStringLiteral("btCheckedIn"), QStringLiteral("Διαμένοντες"),
                                 QStringLiteral("Checked In"));
  auto* btFilter = MakeButton(pnBookingStatus, QStringLiteral("btFilter"), QStringLiteral("Φίλτρο..."),
                              QStringLiteral("Φίλτρο κρατήσεων"));
  for (QWidget* w : {static_cast<QWidget*>(btBookNew), static_cast<QWidget*>(btFromToday),
                     static_cast<QWidget*>(btCheckedIn), static_cast<QWidget*>(btFilter)})
    top->addWidget(w);
  top->addSpacing(8);
  // Name, caption and hint of the day buttons, in the order of the view tags 1 to 6. i + 1 picks
  // the view and is also what btTodayArrivalsDeparturesClick works the day out from, so changing
  // the order here changes what the buttons show.
  const std::array<std::array<const char*, 3>, 6> quick = {{{"btYesterdayArrivals", "Χ.Αφ", "Χθεσινές αφίξεις"},
                                                            {"btYesterdayDepartures", "Χ.Αν", "Χθεσινές αναχωρήσεις"},
                                                            {"btTodayArrivals", "Σ.Αφ", "Σημερινές αφίξεις"},
                                                            {"btTodayDepartures", "Σ.Αν", "Σημερινές αναχωρήσεις"},
                                                            {"btTomorrowArrivals", "Α.Αφ", "Αυριανές αφίξεις"},
                                                            {"btTomorrowDepartures", "Α.Αν", "Αυριανές αναχωρήσεις"}}};
  for (int i = 0; i < 6; ++i) {
    auto* b = MakeButton(pnBookingStatus, QString::fromLatin1(quick[i][0]), QString::fromUtf8(quick[i][1]),
                         QString::fromUtf8(quick[i][2]));
    // Kept by view tag, for SetViewCriteria to find the button that belongs to a view.
    quickButtons_.insert(i + 1, b);
    top->addWidget(b);
    Connect(b, &QPushButton::clicked, this, [this, i] { btTodayArrivalsDeparturesClick(i + 1); });
  }
  // Visible together with txtFilter while list_.FilterShown is set; ShowList switches the pair.
  btFilterReset = MakeButton(pnBookingStatus, QStringLiteral("btFilterReset"), QStringLiteral("X"));
  {
    QFont f = btFilterReset->font();
    f.setBold(true);
    f.setPointSize(16);
    btFilterReset->setFont(f);
  }
  txtFilter = MakeLabel(pnBookingStatus, QStringLiteral("txtFilter"), QStringLiteral("Φίλτρο"), true);
  {
    QPalette p = txtFilter->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    txtFilter->setPalette(p);
  }
  top->addWidget(btFilterReset);
  top->addWidget(txtFilter);
  top->addSpacing(8);
  auto* btSummary1 = MakeButton(pnBookingStatus, QStringLiteral("btSummary1"), QStringLiteral("Άθροισμα"));
  auto* btSummary = MakeButton(pnBookingStatus, QStringLiteral("btSummary"), QStringLiteral("Άθρ.Ομάδας"));
  top->addWidget(btSummary1);
  top->addWidget(btSummary);
  main->addWidget(pnBookingStatus);

  dbgrdBookings = MakeGridView(central, QStringLiteral("dbgrdBookings"));
  // ApplyColors casts the grid's delegate back to this class, so another delegate here must be
  // changed there too.
  dbgrdBookings->setItemDelegate(new TLinesDelegate(dbgrdBookings));
  dbgrdBookings->setAlternatingRowColors(true);
  // Qt's own grid would draw rows and columns together; TLinesDelegate draws them separately.
  dbgrdBookings->setShowGrid(false);
  dbgrdBookings->setWordWrap(false);
  dbgrdBookings->verticalHeader()->setVisible(false);
  dbgrdBookings->verticalHeader()->setDefaultSectionSize(dbgrdBookings->fontMetrics().height() + 6);
  dbgrdBookings->horizontalHeader()->setSectionsClickable(true);
  dbgrdBookings->horizontalHeader()->setHighlightSections(false);
  // The grid shows the rows of the list's own query. After these change, reloadRows has to tell
  // the view, which ShowList and FormClose see to.
  model_ = new TBookingsGridModel(list_.qryBookings, this);
  dbgrdBookings->setModel(model_);
  // The list's own widths, but never narrower than a title in the bold header font.
  QFont bold = dbgrdBookings->horizontalHeader()->font();
  bold.setBold(true);
  const QFontMetrics titles(bold);
  // The header's margin on both sides of the title, and 6 pixels to spare.
  const int padding = 2 * dbgrdBookings->style()->pixelMetric(QStyle::PM_HeaderMargin) + 6;
  // Amounts get room for six digits with their separators.
  const int amount = dbgrdBookings->fontMetrics().horizontalAdvance(QStringLiteral("000,000.00 ")) + 8;
  for (int c = 0; c < BookingsColumns.size(); ++c) {
    // The widest need wins. Say a column is set to 40 and its title measures 52 with a padding of
    // 14: it gets 66, and if it holds amounts that need 80, it gets 80.
    int width = std::max(BookingsColumns[c].width,
                         titles.horizontalAdvance(QString::fromUtf8(BookingsColumns[c].title)) + padding);
    if (BookingsColumns[c].cell == TBookingsCell::Amount) width = std::max(width, amount);
    dbgrdBookings->setColumnWidth(c, width);
  }
  main->addWidget(dbgrdBookings, 1);
  // The navigator is given ReadBookings, which has read and shown the rows when it returns, and
  // not RefreshBookings, which goes through RefreshQuietly.
  dbnvBookingsView->setView(dbgrdBookings, [this] { ReadBookings(); });

  Connect(btFromToday, &QPushButton::clicked, this, [this] {
    // The list knows nothing of the year box, so the year is handed over before the view is
    // applied.
    list_.ViewYear = edViewYear->value();
    SetViewCriteria(bvFromToday);
  });
  Connect(btCheckedIn, &QPushButton::clicked, this, [this] {
    list_.ViewYear = edViewYear->value();
    SetViewCriteria(bvCheckedIn);
  });
  Connect(btFilter, &QPushButton::clicked, this, [this] { btFilterClick(); });
  Connect(btFilterReset, &QPushButton::clicked, this, [this] { SetViewCriteria(bvAll); });
  // Connected after the box has been made with its first value, so that building the window does
  // not start a view.
  Connect(edViewYear, &QSpinBox::valueChanged, this, [this](int y) { edViewYearChange(y); });
  Connect(btSummary1, &QPushButton::clicked, this, [this] { mnLogisticsTotalsClick(); });
  Connect(btSummary, &QPushButton::clicked, this, [this] { mnLogisticsGroupTotalsClick(); });
  Connect(dbgrdBookings->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int s) { dbgrdBookingsTitleClick(s); });
  // A navigator button does not pass through ShowList, so the count is written again from here.
  Connect(dbnvBookingsView, &TNavigator::clicked, this,
          [this] { lbNumOfBookings->setText(QString::number(list_.qryBookings.recordCount())); });
  // Comes last, because it hooks the double click and the context menu onto the grid made above.
  CreateMenus();
}

TfrmBookingsView::~TfrmBookingsView() = default;

// Collects the handlers by entry name in a local map, then builds both menus from their tables.
// handlerOf looks at the name's prefix first, then at the departure names, then in the map. A name
// mistyped in on() raises no error: its entry just stays greyed out.
void TfrmBookingsView::CreateMenus() {
  QHash<QString, std::function<void()>> run;
  auto on = [&](const char* name, std::function<void()> f) { run.insert(QString::fromLatin1(name), std::move(f)); };
  on("mnLogisticsBookingsNetTotal", [this] { mnLogisticsBookingsNetTotalClick(); });
  on("mnLogisticsRevenuesRemains", [this] { mnLogisticsRevenuesRemainsClick(); });
  on("mnLogisticsTotals", [this] { mnLogisticsTotalsClick(); });
  on("mnLogisticsGroupTotals", [this] { mnLogisticsGroupTotalsClick(); });
  on("popLogisticsGroupTotals", [this] { mnLogisticsGroupTotalsClick(); });
  on("mnViewBookingsNumOfGuests", [this] { mnViewBookingsNumOfGuestsClick(); });
  on("mnViewNumOfUniqueBookings", [this] { mnViewNumOfUniqueBookingsClick(); });
  on("mnViewRoomsNumOfGuests", [this] { mnViewRoomsNumOfGuestsClick(); });
  on("mnLogisticsRemainPrint", [this] { mnLogisticsRemainClick(1); });
  on("mnLogisticsRemainSave", [this] { mnLogisticsRemainClick(2); });
  on("mnViewQRCode", [this] { mnViewQRCodeClick(); });
  on("mnExportBookings", [this] { mnExportBookingsClick(); });
  on("mnNewBooking", [this] { mnNewBookingClick(); });
  for (const char* n : {"mnModifyBooking", "popModifyBooking"})
    on(n, [this] {
      if (!SelectCurrentRow()) return;
      OpenBookingModify(this, db_, int(list_.qryBookings.asInt(QStringLiteral("booking_id"))), true);
      // Read again whatever came of the dialog, since its outcome is not asked for.
      RefreshBookings();
    });
  on("mnArrivalRoom", [this] { mnArrivalClick(TCheckInScope::Booking); });
  on("mnArrivalGroup", [this] { mnArrivalClick(TCheckInScope::Group); });
  on("popArrivalRoom", [this] { mnArrivalClick(TCheckInScope::Booking); });
  on("popArrivalGroup", [this] { mnArrivalClick(TCheckInScope::Group); });
  on("mnLogisticsRoomUpgrade", [this] {
    if (SelectCurrentRow())
      OpenVoucherRoomUpgrade(this, db_, int(list_.qryBookings.asInt(QStringLiteral("booking_id"))));
  });
  on("mnBookingPriceNew", [this] { OpenBookingPrice(db_, this); });
  for (const char* n : {"mnMyData", "popMyData"}) on(n, [this] { popMyDataClick(); });
  on("mnLogisticsBalanceCalc", [this] { mnLogisticsBalanceCalcClick(); });
  on("mnFreeRooms", [this] { OpenFreeRooms(this, db_); });
  for (const char* n : {"mnBookingsEMail", "popEMailSend"})
    on(n, [this] {
      if (SelectCurrentRow())
        OpenEMailSendToBooking(this, db_, int(list_.qryBookings.asInt(QStringLiteral("booking_id"))));
    });
  // Late check-outs and board: the dialogs store what they take; the list shows it after.
  for (const char* n : {"mnBookingsLateCheckoutNew", "popBookingsLateCheckoutNew"})
    on(n, [this] {
      if (!SelectCurrentRow()) return;
      OpenLateCheckoutOfBooking(this, db_, int(list_.qryBookings.asInt(QStringLiteral("booking_id"))));
      RefreshBookings();
    });
  on("mnBookingsLateCheckoutView", [this] { ShowLateCheckoutsView(this, db_); });
  on("mnFood", [this] {
    if (SelectCurrentRow())
      OpenBookingsFoodNewOfBooking(this, db_, int(list_.qryBookings.asInt(QStringLiteral("booking_id"))));
  });
  // The passport pictures of the current booking, read fresh: in house or departed only.
  auto viewPassports = [this] {
    if (!SelectCurrentRow()) return;
    TBooking booking;
    // The list's row may be older than the database, so the booking is read again by its key; when
    // that fails, nothing opens.
    if (ReadRecordByKey(db_, BookingTable(), list_.qryBookings.asInt(QStringLiteral("booking_id")), booking))
      OpenPassports(this, booking);
  };
  on("mnViewPassports", viewPassports);
  on("popViewPassports", viewPassports);
  // A double click shows the booking sheet, with Ctrl alone the passport pictures.
  Connect(WatchDoubleClick(dbgrdBookings), &TGridDoubleClick::doubleClicked, this,
          [this, viewPassports](Qt::KeyboardModifiers keys) {
            // Without Ctrl the sheet opens, even with Shift or Alt held. The passports need Ctrl
            // and no other modifier, so Ctrl+Shift does nothing.
            if (!(keys & Qt::ControlModifier)) mnViewBookingClick();
            else if (keys == Qt::ControlModifier) viewPassports();
          });
  on("mnViewRepeater", [this] {
    // A reference and not a copy: the names below are read after SelectCurrentRow has moved the
    // query to the grid's row.
    const DbQuery& q = list_.qryBookings;
    if (SelectCurrentRow())
      ShowReturningGuest(
          db_, this,
          {q.asText("name_1"), q.asText("name_2"), q.asText("name_3"), q.asText("name_4"), q.asText("lead_name")});
  });
  // Status, locks and the other operations of the selected booking; main menu and pop-up alike.
  for (const char* n : {"mnModifyConfirmed", "popModifyConfirmed"}) on(n, [this] { mnModifyUnAndConfirmedClick(1); });
  for (const char* n : {"mnModifyUnconfirmed", "popModifyUnconfirmed"})
    on(n, [this] { mnModifyUnAndConfirmedClick(2); });
  for (const char* n : {"mnModifyLock", "popModifyLock"}) on(n, [this] { mnModifyLockClick(); });
  for (const char* n : {"mnModifyUnlock", "popModifyUnlock"}) on(n, [this] { mnModifyUnlockClick(); });
  for (const char* n : {"mnModifyNoShow", "popModifyNoShow"}) on(n, [this] { mnModifyNoShowClick(); });
  for (const char* n : {"mnModifyAllocated", "popModifyUnallocate"}) on(n, [this] { mnModifyUnallocatedClick(); });
  for (const char* n : {"mnModifyAllocate", "popModifyAllocate"}) on(n, [this] { mnModifyAllocateClick(); });
  for (const char* n : {"mnModifyRoom", "popModifyRoom"}) on(n, [this] { mnModifyRoomClick(); });
  for (const char* n : {"mnModifySplit", "popModifySplit"}) on(n, [this] { mnModifySplitClick(1); });
  for (const char* n : {"mnModifyDuplicate", "popModifyDuplicate"}) on(n, [this] { mnModifySplitClick(2); });
  for (const char* n : {"mnModifyBookingRequest", "popModifyBookingRequest"})
    on(n, [this] { mnModifyBookingRequestClick(); });
  for (const char* n : {"mnModifyCancel", "popModifyCancel"}) on(n, [this] { mnModifyCancelRoomGroupClick(1); });
  for (const char* n : {"mnModifyCancelGroup", "popModifyCancelGroup"})
    on(n, [this] { mnModifyCancelRoomGroupClick(2); });
  for (const char* n : {"mnLogisticsPayOff", "popLogisticsPayOff"}) on(n, [this] { mnLogisticsPayOffClick(); });
  for (const char* n : {"mnViewBooking", "popViewBooking"}) on(n, [this] { mnViewBookingClick(); });
  for (const char* n : {"mnViewGroup", "popViewGroup"}) on(n, [this] { mnViewGroupClick(); });
  for (const char* n : {"mnGuestDataModify", "popGuestsDataModify"}) on(n, [this] { mnGuestDataModifyClick(false); });
  for (const char* n : {"mnGuestDelete", "popGuestsDelete"}) on(n, [this] { mnGuestDataModifyClick(true); });
  for (const char* n : {"mnViewBookingPlan", "popViewBookingPlan"})
    on(n, [this] {
      TBooking b;
      // Lets through the statuses from bsAllocated to bsCheckedOut by their numeric order, so a
      // status added between those two would pass as well. For others the entry does nothing. The
      // plan opens at the day of arrival.
      if (ReadCurrentBooking(b) && b.booking_status >= bsAllocated && b.booking_status <= bsCheckedOut)
        ShowBookingsPlanAt(this, db_, b.arrival);
    });
  for (const char* n : {"mnModifyACSafe", "popACSafe"})
    on(n, [this] {
      // The && keeps the dialog from opening without a row, and the list is read again just when
      // the dialog reports true.
      if (SelectCurrentRow() &&
          EditBookingACSafe(this, db_, int(list_.qryBookings.asInt(QStringLiteral("booking_id")))))
        RefreshBookings();
    });
  on("popShowDay", [this] { popShowGroupClick(1); });
  on("popShowGroup", [this] { popShowGroupClick(2); });
  on("mnEarlyCheckedOut", [this] { mnEarlyCheckedOutClick(); });
  on("mnViewBreakBookings", [this] {
    DbQuery moves(db_, BreakBookingsSql);
    ShowRoomMoves(moves, false, this);
  });
  on("mnModifyBookingHotel", [this] { mnModifyBookingHotelClick(); });
  on("mnDeleteBooking", [this] { mnDeleteBookingClick(); });
  on("mnDeleteCanceled", [this] { mnDeleteCancelled(); });
  on("mnLogisticsBulkPayOffCard", [this] { mnLogisticsBulkPayOffClick(1); });
  on("mnLogisticsBulkPayOffBank", [this] { mnLogisticsBulkPayOffClick(2); });
  on("mnLogisticsBulkPayOffCancel", [this] { mnLogisticsBulkPayOffClick(0); });
  on("mnBookingPriceUpgrade", [this] { mnBookingPriceUpgradeClick(); });
  on("mnBookingsPlan", [this] { ShowBookingsPlan(this, db_); });
  // The year comes from the box, whatever view or filter the list is showing.
  on("mnExportPlan", [this] { ExportBookingsPlanOfYear(this, db_, edViewYear->value()); });
  on("mnAvaliability", [this] { ShowBookingsAvailability(this, db_); });
  on("mnGuests", [this] { OpenGuestsView(this, db_); });
  on("mnOldGuests", [this] { ShowOldGuests(db_, this); });
  on("mnNotes", [this] { ShowNotes(this, db_); });
  on("mnLumarin", [this] {
    // Brings the parent window back: shown first in case it was hidden, then raised, then given
    // the focus. Without a parent nothing happens.
    if (QWidget* owner = parentWidget()) {
      owner->show();
      owner->raise();
      owner->activateWindow();
    }
  });
  // run is captured by reference, which holds because handlerOf is called just while the menus are
  // being built below. The functions it returns capture this and the tag by value and may outlive
  // it.
  auto handlerOf = [this, &run](const QString& name, int tag) -> std::function<void()> {
    // One handler serves a whole family of entries by tag: mnBookingsViewTodayArrivals, with tag
    // 3, becomes SetViewCriteria(3).
    if (name.startsWith(QLatin1String("mnBookingsHotels"))) return [this, tag] { mnBookingsHotelsClick(tag); };
    if (name.startsWith(QLatin1String("mnBookingsView"))) return [this, tag] { SetViewCriteria(tag); };
    if (name.startsWith(QLatin1String("mnSortBy"))) return [this, tag] { SetSortCriteria(tag); };
    // The departure and the documents of a departure: one operation, its kind by the tag.
    if (name == QLatin1String("mnDepartureNormal") || name == QLatin1String("mnDepartureOverbooking") ||
        name == QLatin1String("mnDepartureNoInvoice") || name == QLatin1String("mnLogisticsInvoice") ||
        name == QLatin1String("mnLogisticsInvoiceOverbooking") || name == QLatin1String("popLogisticsInvoice") ||
        name == QLatin1String("popLogisticsInvoiceOverbooking") || name == QLatin1String("popDeparture") ||
        name == QLatin1String("popDepartureOverbooking"))
      return [this, tag] { mnDepartureClick(tag); };
    // A name missing from the map gives an empty function, which BuildItems takes as a disabled
    // entry.
    return run.value(name);
  };
  BuildItems(this, MainItems(), menuBar(), handlerOf, actions_);
  // These entries behave like radio buttons without a QActionGroup. Qt toggles a checkable entry
  // when it is chosen, so the marks are set again afterwards: by ShowList for views and sorts, by
  // mnBookingsHotelsClick for the hotels.
  for (QAction* a : std::as_const(actions_)) {
    const QString n = a->objectName();
    if (n.startsWith(QLatin1String("mnBookingsHotels")) || n.startsWith(QLatin1String("mnBookingsView")) ||
        n.startsWith(QLatin1String("mnSortBy")))
      a->setCheckable(true);
  }
  // The marks for the start, until ShowList sets the sort from the list. The names must exist in
  // the main table, as value() gives a null pointer for an unknown one.
  actions_.value(QStringLiteral("mnBookingsHotelsBoth"))->setChecked(true);
  actions_.value(QStringLiteral("mnSortByBookingDate"))->setChecked(true);
  actions_.value(QStringLiteral("mnSeparator"))->setEnabled(false);

  popBookings = new QMenu(this);
  popBookings->setObjectName(QStringLiteral("popBookings"));
  BuildItems(this, PopupItems(), popBookings, handlerOf, actions_);
  dbgrdBookings->setContextMenuPolicy(Qt::CustomContextMenu);
  Connect(dbgrdBookings, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex i = dbgrdBookings->indexAt(at);
    // The entries act on the grid's current row, so the row under the pointer is made current
    // first. A right click on the empty area keeps the row selected before.
    if (i.isValid()) dbgrdBookings->selectRow(i.row());
    // An item view reports the position relative to its viewport and not to the widget with its
    // header, so the viewport does the mapping.
    popBookings->exec(dbgrdBookings->viewport()->mapToGlobal(at));
  });
}

// ---------------------------------------------------------------------------------------------
// Showing
// ---------------------------------------------------------------------------------------------
void TfrmBookingsView::SetDates(const QDate& arrivals, const QDate& departures) {
  // The days are only put aside; the next FormShow finds them and btFilterClick uses them up. An
  // invalid date leaves its side out.
  arrivalsDate_ = arrivals;
  departuresDate_ = departures;
}

void TfrmBookingsView::ApplyColors() {
  SetPanelColor(pnBookingStatus, BookingsStatus);
  SetGridRowColors(dbgrdBookings, BookingsMain, BookingsMainAlt);
  // The cast relies on the delegate the constructor installed. The switches take effect at the
  // next painting of the cells.
  auto* d = static_cast<TLinesDelegate*>(dbgrdBookings->itemDelegate());
  d->rows = BookingsMainRows;
  d->columns = BookingsMainColumns;
}

void TfrmBookingsView::FormShow() {
  // The year goes back to the default at each showing, whatever was chosen before the window was
  // closed.
  list_.ViewYear = DefaultViewYear(Today());
  {
    // Without the block, setValue would run edViewYearChange and read the bvAll view just before
    // the right one is applied below.
    const QSignalBlocker block(edViewYear);
    edViewYear->setValue(list_.ViewYear);
  }
  ApplyColors();
  setWindowState(windowState() | Qt::WindowMaximized);
  // With days put aside by SetDates, btFilterClick applies them without its dialog. The From and
  // To texts are filled to match: an arrivals day alone sets both arrival texts and leaves the
  // departure ones as they were.
  if (arrivalsDate_.isValid() || departuresDate_.isValid()) {
    if (arrivalsDate_.isValid()) FromArrival = ToArrival = DateToStr(arrivalsDate_);
    if (departuresDate_.isValid()) FromDeparture = ToDeparture = DateToStr(departuresDate_);
    btFilterClick();
  } else {
    SetViewCriteria(bvFromToday);
  }
}

void TfrmBookingsView::FormActivate() {
  // Coming back to the window reads the list again, for what other windows and workstations
  // changed meanwhile; unless the list was read after the window was left: by the showing, or
  // by the filter dialog's OK or an operation's dialog, whose closing gives the window back its
  // activation just after that read.
  if (list_.Reads() != readsWhenLeft_) return;
  // The query is closed before the first showing and after FormClose; there is then no list to
  // read again.
  if (list_.qryBookings.isOpen()) RefreshBookings();
}

// The count is compared on the way back. Left at 7 and still 7, FormActivate reads again; had an
// operation read the list in between, the count would differ and the second reading is spared.
void TfrmBookingsView::FormDeactivate() { readsWhenLeft_ = list_.Reads(); }

void TfrmBookingsView::FormClose() {
  // Closed first, then the model reloaded, so that the grid lets go of rows the query no longer
  // holds.
  list_.qryBookings.close();
  model_->reloadRows();
}

void TfrmBookingsView::ShowList() {
  // The order matters below: the grid must have the new rows before a row can be selected, and the
  // focus goes to the grid last.
  model_->reloadRows();
  lbNumOfBookings->setText(QString::number(list_.qryBookings.recordCount()));
  for (QAction* a : std::as_const(actions_)) {
    const QString n = a->objectName();
    // The marks follow the list and not the click, so they are right for a view set by a button or
    // by code too. When CheckedView equals no entry's tag, no view is marked.
    if (n.startsWith(QLatin1String("mnBookingsView"))) a->setChecked(a->data().toInt() == list_.CheckedView);
    if (n.startsWith(QLatin1String("mnSortBy"))) a->setChecked(a->data().toInt() == list_.CheckedSort);
  }
  btFilterReset->setVisible(list_.FilterShown);
  txtFilter->setVisible(list_.FilterShown);
  // Puts the selection back on the row the query stands on, since reloading the model does not
  // keep it. An empty list has no row to select.
  if (list_.qryBookings.recordCount() > 0) TNavigator::SelectRow(dbgrdBookings, list_.qryBookings.row());
  dbgrdBookings->setFocus();
}

// Reads the list again after an operation or on coming back to the window. RefreshQuietly gets a
// description of the reading: the statement, the time the present rows were read, and what to do
// with the new ones.
void TfrmBookingsView::RefreshBookings() {
  RefreshQuietly(this, db_, [this](const QList<DbRowsRead>*) {
    // The statement is prepared on a copy, so the rows on screen and the query under the grid stay
    // as they are until put replaces them.
    DbQuery next = list_.qryBookings;
    list_.SetUp(next);
    TQuietReading reading{{next.statement()}, {list_.qryBookings.readAt()}, {}};
    reading.put = [this](QList<DbRowsRead>& rows, quint64 readAt) {
      // The row is taken from the grid when the new rows are put in, not when the reading was
      // asked for, so a selection moved in between still counts.
      SelectCurrentRow();
      // One statement was asked for, so rows[0] is the whole answer; it is moved and not copied.
      list_.Put(std::move(rows[0]), readAt);
      ShowList();
    };
    return reading;
  });
}

void TfrmBookingsView::ReadBookings() {
  // Brings the query to the user's row before the reading, so that the list starts from there and
  // not from wherever a report or a loop left the cursor.
  SelectCurrentRow();
  list_.Refresh();
  ShowList();
}

// Moves the query to the grid's current row; handlers call it before they take values from the
// list, as the grid's selection alone does not move the query. It relies on grid row n being
// record n, so sorting has to stay in the list and not in a proxy model. False means there is no
// row to act on.
bool TfrmBookingsView::SelectCurrentRow() {
  DbQuery& q = list_.qryBookings;
  if (!q.isOpen() || q.isEmpty()) return false;
  // Without a current cell the first row is meant.
  const int row = dbgrdBookings->currentIndex().isValid() ? dbgrdBookings->currentIndex().row() : 0;
  q.seek(row);
  // A grid row beyond the last record leaves the query at its end, which counts as no row.
  return !q.eof();
}

int TfrmBookingsView::CurrentBookingStatus() {
  // -1 stands for no row.
  return SelectCurrentRow() ? int(list_.qryBookings.asInt(QStringLiteral("booking_status"))) : -1;
}

// ---------------------------------------------------------------------------------------------
// Views, sorts, hotel, filter
// ---------------------------------------------------------------------------------------------
void TfrmBookingsView::SetViewCriteria(int tag) {
  list_.ApplyView(tag);
  ShowList();
  // ShowList has just given the focus to the grid; the views 1 to 6 pass it on to their button,
  // and other tags find no button and leave it there.
  if (QPushButton* b = quickButtons_.value(tag)) b->setFocus();
}

void TfrmBookingsView::SetSortCriteria(int tag) {
  // The query stands on the user's row when the list is sorted anew. SetViewCriteria does without
  // this, as it changes which bookings are listed.
  SelectCurrentRow();
  list_.ApplySort(tag);
  ShowList();
}

void TfrmBookingsView::mnBookingsHotelsClick(int tag) {
  // ShowList does not look after the hotel marks, so they are set by hand: tag 0 for both hotels,
  // 1 or 2 for one of them.
  for (const char* n : {"mnBookingsHotelsBoth", "mnBookingsHotels1", "mnBookingsHotels2"}) {
    QAction* a = actions_.value(QString::fromLatin1(n));
    a->setChecked(a->data().toInt() == tag);
  }
  list_.SetHotel(tag);
  ShowList();
}

void TfrmBookingsView::btTodayArrivalsDeparturesClick(int tag) {
  // The tags run in pairs by day, odd for arrivals and even for departures. Tag 1 gives 0 / 2 - 1
  // = -1, yesterday's arrivals; tag 4 gives 3 / 2 - 1 = 0, today's departures; tag 5 gives 4 / 2 -
  // 1 = 1, tomorrow's arrivals.
  const QString day = DateToStr(Today().addDays((tag - 1) / 2 - 1));
  if (tag % 2 == 1) FromArrival = ToArrival = day;
  else FromDeparture = ToDeparture = day;
  SetViewCriteria(tag);
}

// A change of year gives up the present view or filter and goes to bvAll, the same view the X
// button returns to.
void TfrmBookingsView::edViewYearChange(int year) {
  list_.ViewYear = year;
  SetViewCriteria(bvAll);
}

void TfrmBookingsView::btFilterClick() {
  TListCondition condition;
  // Days handed over by SetDates take the place of the dialog. FormShow has filled the From and To
  // texts by then.
  if (arrivalsDate_.isValid() || departuresDate_.isValid()) {
    condition = DayCondition(arrivalsDate_, departuresDate_);
    // Cleared once used, so that the next press of the button opens the dialog and the next
    // showing starts from its usual view.
    arrivalsDate_ = departuresDate_ = QDate();
  } else {
    TfrmBookingsFilter dialog(db_, this);
    // A cancelled dialog leaves the list and the texts of the last filter untouched.
    if (ShowModal(dialog) != QDialog::Accepted) return;
    const TfrmBookingsFilter::TData& d = dialog.GetData();
    condition = d.FilterWhere;
    FilterName = d.FilterName;
    FilterTourOperName = d.FilterTourOperName;
    FilterBookingNumber = d.FilterBookingNumber;
    // The dates come in from and to pairs: booking day, arrival, departure.
    FromBookingDate = d.Dates[0];
    ToBookingDate = d.Dates[1];
    FromArrival = d.Dates[2];
    ToArrival = d.Dates[3];
    FromDeparture = d.Dates[4];
    ToDeparture = d.Dates[5];
  }
  list_.ViewYear = edViewYear->value();
  list_.ApplyFilter(condition);
  ShowList();
}

void TfrmBookingsView::dbgrdBookingsTitleClick(int section) {
  const int sort = SortOfField(model_->columnField(section));
  // A column without a sort of its own gives bsNone, and the click on its title is ignored.
  if (sort != bsNone) SetSortCriteria(sort);
}

// ---------------------------------------------------------------------------------------------
// Reports
// ---------------------------------------------------------------------------------------------
void TfrmBookingsView::ShowReport(const std::function<QString()>& text) {
  // The text is made inside the inner block, so the busy cursor has gone before the message waits
  // for the user.
  QString message;
  {
    BusyCursor busy;
    message = text();
  }
  // The reports are handed the live query, so the grid is brought back in step with it before the
  // message covers the window.
  ShowList();
  ShowMessage(message);
}

void TfrmBookingsView::mnLogisticsBookingsNetTotalClick() {
  ShowReport([this] { return BookingsCostingText(ListBookings(list_.qryBookings)); });
}
void TfrmBookingsView::mnLogisticsRevenuesRemainsClick() {
  ShowReport([this] { return PaymentRemainsText(ListBookings(list_.qryBookings)); });
}
void TfrmBookingsView::mnLogisticsTotalsClick() {
  ShowReport([this] { return ListTotalsText(ListBookings(list_.qryBookings)); });
}
void TfrmBookingsView::mnViewBookingsNumOfGuestsClick() {
  ShowReport([this] { return RoomsByPersonsText(ListBookings(list_.qryBookings)); });
}
void TfrmBookingsView::mnViewNumOfUniqueBookingsClick() {
  ShowReport([this] { return DistinctBookingsText(ListBookings(list_.qryBookings)); });
}
// Asks the database and not the list, so there is no query under the grid to put back and
// ShowReport is not needed.
void TfrmBookingsView::mnViewRoomsNumOfGuestsClick() { ShowMessage(GuestsInHouseText(db_)); }

void TfrmBookingsView::mnLogisticsGroupTotalsClick() {
  if (!SelectCurrentRow()) return;
  const DbQuery& q = list_.qryBookings;
  // The sums are asked for by agent and booking number together, not by the id of the selected
  // row.
  ShowMessage(
      GroupTotalsText(db_, int(q.asInt(QStringLiteral("touroper_id"))), q.asText(QStringLiteral("booking_number"))));
}

void TfrmBookingsView::mnLogisticsRemainClick(int tag) {
  if (!SelectCurrentRow()) return;
  const DbQuery& q = list_.qryBookings;
  // An invoiced booking gets no balance printout; the entry ends without a message.
  if (q.asBool(QStringLiteral("invoiced"))) return;
  // The balance is that of the whole group under the booking number, not of the selected room
  // alone.
  const TGroupBalance g = GroupBalance(db_, q.asText(QStringLiteral("booking_number")));
  if (!g.Found) return;
  // Tag 2 is the menu's pdf entry, tag 1 the printed one.
  PrintBalance(tag == 2, g.Last, g.Charge, g.Remain);
}

void TfrmBookingsView::mnViewQRCodeClick() {
  if (!SelectCurrentRow()) return;
  OpenBookingQRCode(db_, int(list_.qryBookings.asInt(QStringLiteral("booking_id"))), this);
}

void TfrmBookingsView::mnNewBookingClick() {
  OpenBookingNew(db_, this);
  RefreshBookings();
}

void TfrmBookingsView::mnArrivalClick(TCheckInScope scope) {
  if (!SelectCurrentRow()) return;
  CheckInBookings(this, db_, int(list_.qryBookings.asInt(QStringLiteral("booking_id"))), scope);
  RefreshBookings();
}

void TfrmBookingsView::mnDepartureClick(int tag) {
  if (!SelectCurrentRow()) return;
  // The departure is given the booking number and the day of departure, not the booking's id. The
  // tag tells its kind: 8 normal, 88 overbooking, 0 with a handwritten invoice, 9 and 99 for the
  // two invoice entries.
  DepartureWithDocuments(this, db_, list_.qryBookings.asText(QStringLiteral("booking_number")),
                         list_.qryBookings.asDate(QStringLiteral("departure")), tag);
  RefreshBookings();
}

void TfrmBookingsView::mnExportBookingsClick() {
  ExportBookings(list_.qryBookings, BookingsFolder);
  // The export was given the live query, so the grid is set to its row again.
  ShowList();
}

// ---------------------------------------------------------------------------------------------
// Operations on the selected booking
// ---------------------------------------------------------------------------------------------
namespace {
bool Ask(const QString& caption, const QString& text) {
  // Any answer other than Yes counts as a refusal.
  return Dialogs().question(text, {TMsgButton::Yes, TMsgButton::No}, caption) == TMsgButton::Yes;
}
}  // namespace

// Reads the selected booking from the database by its id, because the list's row may be older than
// what another workstation has stored; rules and writes should work from this copy. When it
// returns false, booking must not be used.
bool TfrmBookingsView::ReadCurrentBooking(TBooking& booking) {
  if (!SelectCurrentRow()) return false;
  return ReadBookingById(db_, int(list_.qryBookings.asInt(QStringLiteral("booking_id"))), booking);
}

// The two gates before an operation: first the rule for the booking's present state, then the lock
// that rule asks for. A refusal without a text stays silent.
bool TfrmBookingsView::ListAllows(TBookingOp op, const TBooking& booking, std::optional<TBookingLock>& guard) {
  const TRuleVerdict verdict = CheckBookingRule(op, TOpCaller::List, booking);
  if (!verdict.allowed) {
    if (!verdict.message.isEmpty()) ShowMessage(verdict.message);
    return false;
  }
  // The lock is put into the caller's guard and lives as long as that variable, so the caller must
  // keep it in scope until its writing is done.
  return PassLockPattern(db_, BookingRule(op, TOpCaller::List).lock, booking.booking_id, guard);
}

// The common path of the simple operations: read, check, write, show. write runs just when the
// rule and the lock have passed, and the lock is held until this method returns.
void TfrmBookingsView::RunOnCurrentBooking(TBookingOp op, const std::function<void(const TBooking&)>& write) {
  TBooking b;
  std::optional<TBookingLock> lock;
  if (!ReadCurrentBooking(b) || !ListAllows(op, b, lock)) return;
  write(b);
  RefreshBookings();
}

void TfrmBookingsView::mnModifyUnAndConfirmedClick(int tag) {
  RunOnCurrentBooking(tag == 1 ? TBookingOp::Confirm : TBookingOp::Unconfirm, [this, tag](const TBooking& b) {
    // A confirmed booking has no status of its own: it becomes bsAllocated.
    SetBookingStatus(db_, b.booking_id, tag == 1 ? bsAllocated : bsUnconfirmed);
  });
}

void TfrmBookingsView::mnModifyLockClick() {
  RunOnCurrentBooking(TBookingOp::Lock, [this](const TBooking& b) { SetBookingLocked(db_, b.booking_id, true); });
}

void TfrmBookingsView::mnModifyUnlockClick() {
  RunOnCurrentBooking(TBookingOp::Unlock, [this](const TBooking& b) { SetBookingLocked(db_, b.booking_id, false); });
}

void TfrmBookingsView::mnModifyNoShowClick() {
  RunOnCurrentBooking(TBookingOp::NoShow, [this](const TBooking& b) { MarkNoShow(db_, b.booking_id); });
}

// Does its steps itself and not through RunOnCurrentBooking, since the questions and the way of
// resetting depend on the status just read.
void TfrmBookingsView::mnModifyUnallocatedClick() {
  TBooking b;
  std::optional<TBookingLock> lock;
  if (!ReadCurrentBooking(b) || !ListAllows(TBookingOp::Unallocate, b, lock)) return;
  // With guests in the house the booking cannot simply be reset: CheckOutAndUnallocate does both
  // steps, and when it returns false the list is left as it is.
  if (b.booking_status == bsCheckedIn) {
    if (!Ask(QStringLiteral("Unallocation κράτησης"), QStringLiteral("Έχει ήδη γίνει άφιξη πελατών. Να προχωρήσω;")))
      return;
    // The booking is reset only when its guests were checked out.
    if (CheckOutAndUnallocate(db_, b)) RefreshBookings();
    return;
  }
  // The question's caption names the present status; for an unconfirmed booking the name is left
  // blank.
  const QString name = b.booking_status == bsUnconfirmed ? QString() : BookingStatusName(b.booking_status);
  if (!Ask(QStringLiteral("Τρέχων κατάσταση : ") + name, QStringLiteral("Να την κάνω Unallocated;"))) return;
  ResetToUnallocated(db_, b.booking_id);
  RefreshBookings();
}

void TfrmBookingsView::mnModifyAllocateClick() {
  TBooking b;
  std::optional<TBookingLock> lock;
  if (!ReadCurrentBooking(b) || !ListAllows(TBookingOp::Allocate, b, lock)) return;
  // The last argument is what tells an allocation (true) from the room change below (false). The
  // list is read again just when a room was stored.
  if (ChooseAndStoreRoom(this, db_, b, false, true)) RefreshBookings();
}

void TfrmBookingsView::mnModifyRoomClick() {
  TBooking b;
  std::optional<TBookingLock> lock;
  if (!ReadCurrentBooking(b) || !ListAllows(TBookingOp::RoomChange, b, lock)) return;
  // Before arrival a room change is a matter of the booking alone; once the guests are in, it goes
  // through the guests' own window.
  if (b.booking_status == bsCheckedIn) {
    // Guests in house move now, with their room record, housekeeping and charges.
    OpenGuestsRoomModify(this, db_, b.room_number, b.booking_id, false);
    // The guests' window gives no result to go by, so the list is read again in either case.
    RefreshBookings();
    return;
  }
  if (ChooseAndStoreRoom(this, db_, b, false, false)) RefreshBookings();
}

void TfrmBookingsView::mnModifySplitClick(int mode) {
  TBooking b;
  if (!ReadCurrentBooking(b)) return;
  {
    // The inner block releases the lock before the list is read again. Mode 1 splits the booking
    // and mode 2 duplicates it, each under its own rule.
    std::optional<TBookingLock> lock;
    if (!ListAllows(mode == 1 ? TBookingOp::Split : TBookingOp::Duplicate, b, lock)) return;
    // The flag is true when the stay has a room move and break_done is set as well; either one
    // alone gives false.
    OpenBookingSplit(this, db_, b, HasRoomMove(b) && b.break_done, mode);
  }
  RefreshBookings();
}

void TfrmBookingsView::mnEarlyCheckedOutClick() {
  TBooking b;
  std::optional<TBookingLock> lock;
  if (!ReadCurrentBooking(b) || !ListAllows(TBookingOp::EarlyDeparture, b, lock)) return;
  // The same step as the unallocation of a checked-in booking, but under the early departure rule
  // and without a question from this window.
  if (CheckOutAndUnallocate(db_, b)) RefreshBookings();
}

void TfrmBookingsView::mnModifyBookingHotelClick() {
  TBooking b;
  if (!ReadCurrentBooking(b)) return;
  {
    // The lock is taken directly and not through ListAllows, and held while the question is open.
    // The block ends before the refresh, so it has been released by then; a No still leads to the
    // refresh.
    TBookingLock lock(db_, b.booking_id);
    if (!lock.ok()) return;
    if (Ask(QStringLiteral("Αλλαγή ξενοδοχείου"),
            QStringLiteral("Να προχωρήσω στην αλλαγή κράτησης/ομάδας κρατήσεων;")))
      MoveGroupToOtherHotel(db_, b);
  }
  RefreshBookings();
}

void TfrmBookingsView::mnModifyBookingRequestClick() {
  TBooking asRead;
  std::optional<TBookingLock> lock;
  if (!ReadCurrentBooking(asRead) || !ListAllows(TBookingOp::RequestNote, asRead, lock)) return;
  // Two copies are kept: WriteChangedColumns compares them, so columns the dialog did not touch
  // are not written back with the values read earlier.
  TBooking edited = asRead;
  if (!EditRequestAndNote(this, edited)) return;
  WriteUnderLock(db_, {TRecordLock::Booking(asRead.booking_id)},
                 [&] { WriteChangedColumns(db_, BookingTable(), asRead, edited); });
  RefreshBookings();
}

void TfrmBookingsView::popShowGroupClick(int tag) {
  if (!SelectCurrentRow()) return;
  const DbQuery& q = list_.qryBookings;
  // Both filters take their values from the selected row. Tag 1 lists the bookings that arrive on
  // the same day; the other lists the group, by booking number within the year of arrival, so that
  // the same number in another year stays out.
  TListCondition condition;
  if (tag == 1) {
    condition.add(QStringLiteral("bookings.arrival = :arrival"));
    condition.bind(QStringLiteral("arrival"), q.value(QStringLiteral("arrival")));
  } else {
    condition.add(SqlInYear(QStringLiteral("bookings.arrival"), QStringLiteral("year")) +
                  QStringLiteral(" AND ( bookings.booking_number = :booking_number )"));
    condition.bind(QStringLiteral("year"), q.asDate(QStringLiteral("arrival")).year());
    condition.bind(QStringLiteral("booking_number"), q.asText(QStringLiteral("booking_number")));
  }
  list_.ApplyCondition(condition);
  ShowList();
}

void TfrmBookingsView::mnDeleteBookingClick() {
  TBooking b;
  std::optional<TBookingLock> lock;
  if (!ReadCurrentBooking(b) || !ListAllows(TBookingOp::Delete, b, lock)) return;
  const QString caption = QStringLiteral("Τρέχων κατάσταση : ") + BookingStatusName(b.booking_status);
  if (!Ask(caption, QStringLiteral("θέλετε να διαγράψετε την κράτηση;"))) return;
  // Guests in the house call for a second question, because the deletion reaches the rooms too.
  if (b.booking_status == bsCheckedIn &&
      !Ask(caption, QStringLiteral("Θα διαγραφεί και απο τα δωμάτια.\n\rΝα προχωρήσω;")))
    return;
  // An empty text means success. The list is read again either way, so it shows what the database
  // holds after a failure as well.
  const QString failed = DeleteBooking(db_, b, TOpCaller::List);
  if (!failed.isEmpty()) Dialogs().message(failed, TMsgKind::Error);
  RefreshBookings();
}

void TfrmBookingsView::mnDeleteCancelled() {
  // The deletion covers the year in the box, whatever row is selected or filter is on; the caption
  // repeats the year for the user to check.
  const int year = edViewYear->value();
  if (Dialogs().question(QStringLiteral("Είστε σίγουρος;"), {TMsgButton::Ok, TMsgButton::Cancel},
                         QStringLiteral("Διαγραφή ακυρωμένων κρατήσεων έτους ") + QString::number(year)) !=
      TMsgButton::Ok)
    return;
  DeleteCancelledOfYear(db_, year);
  // Other views are left as they stand and are not read again from here.
  if (list_.CheckedView == bvCanceled) RefreshBookings();
}

void TfrmBookingsView::mnModifyCancelRoomGroupClick(int tag) {
  TBooking b;
  if (!ReadCurrentBooking(b)) return;
  // The rule is checked for the selected booking, for a single cancellation and for a group alike.
  // ListAllows is not used, as it would also take a lock, and CancelBookingLocked is called
  // booking by booking.
  const TRuleVerdict verdict = CheckBookingRule(TBookingOp::Cancel, TOpCaller::List, b);
  if (!verdict.allowed) {
    ShowMessage(verdict.message);
    return;
  }
  // Taken once, so that the members of a group carry the same time of cancellation.
  const QDateTime now = Now();
  if (tag == 1) {
    CancelBookingLocked(db_, b.booking_id, now);
  } else {
    // Members in house, departed or archived by an early departure keep their status and are
    // not counted in the question.
    const QList<int> members = CancellableGroupMembers(db_, b.booking_number, b.arrival.year());
    if (!Ask(QStringLiteral("Ακύρωση κρατήσεων"),
             QStringLiteral("Να ακυρωθούν ") + QString::number(members.size()) + QStringLiteral(" κρατήσεις;")))
      return;
    // The members are cancelled one after the other, each by its own call; no single step covers
    // the group.
    for (int id : members) CancelBookingLocked(db_, id, now);
  }
  RefreshBookings();
}

void TfrmBookingsView::mnLogisticsBulkPayOffClick(int tag) {
  // Works on the bookings in the list as it is filtered now, not on the selected row, hence the
  // two questions. Tag 1 pays off by card, 2 by bank transfer, and 0 takes a bulk payment back.
  if (!list_.qryBookings.isOpen() || list_.qryBookings.isEmpty()) return;
  if (!Ask(QStringLiteral("Μαζική εξόφληση"), QStringLiteral("θέλετε να προχωρήσετε;"))) return;
  if (!Ask(QStringLiteral("Μαζική εξόφληση"), QStringLiteral("Είστε σίγουροι;"))) return;
  QList<int> ids;
  DbQuery& q = list_.qryBookings;
  // The ids are collected before anything is written. The loop leaves the query at its end, and
  // the refresh moves it back to the grid's row.
  for (q.first(); !q.eof(); q.next()) ids << int(q.asInt(QStringLiteral("booking_id")));
  BulkPayOff(db_, ids, tag);
  RefreshBookings();
}

void TfrmBookingsView::mnLogisticsPayOffClick() {
  TBooking asRead;
  std::optional<TBookingLock> lock;
  if (!ReadCurrentBooking(asRead) || !ListAllows(TBookingOp::PayOff, asRead, lock)) return;
  // The dialog edits a copy, so StorePayments can set the payments as read against the new ones. A
  // cancelled dialog stores nothing.
  TBooking edited = asRead;
  if (!EditBookingPayments(this, edited, PayOffTotal(asRead, TOpCaller::List))) return;
  StorePayments(db_, asRead, edited);
  RefreshBookings();
}

void TfrmBookingsView::mnViewBookingClick() {
  if (SelectCurrentRow()) OpenBookingView(this, db_, int(list_.qryBookings.asInt(QStringLiteral("booking_id"))));
}

void TfrmBookingsView::mnViewGroupClick() {
  if (!SelectCurrentRow()) return;
  OpenBookingGroupSheet(this, db_, list_.qryBookings.asText(QStringLiteral("display_name")),
                        list_.qryBookings.asText(QStringLiteral("booking_number")));
}

void TfrmBookingsView::mnBookingPriceUpgradeClick() {
  TBooking b;
  if (!ReadCurrentBooking(b)) return;
  // The price window opens filled in from the booking: its dates, board and the type of its room.
  // Nothing is stored from here, so the list is not read again.
  TBookingPriceRequest request;
  request.Arrival = b.arrival;
  request.Departure = b.departure;
  request.Board = BoardIndex(b.food);
  request.RoomTypeId = RoomTypeOfRoom(db_, b.room_number);
  // The price to compare with is the total without the agent's commission: 500 with a commission
  // of 75 gives 425.
  request.PreUpgradePrice = b.booking_total - b.commission;
  OpenBookingPrice(db_, this, request);
}

void TfrmBookingsView::mnGuestDataModifyClick(bool deletePerson) {
  TBooking b;
  // Guests are reached through the room's record, so the booking must be checked in and its room
  // must be found; otherwise the entry does nothing.
  if (!ReadCurrentBooking(b) || b.booking_status != bsCheckedIn) return;
  TRoom room;
  if (!ReadRoomByNumber(db_, b.room_number, room)) return;
  if (deletePerson) {
    OpenGuestsDeletePerson(db_, room, false, this);
  } else {
    OpenGuestsModify(db_, room, false, this);
    RefreshBookings();
  }
}

// ---------------------------------------------------------------------------------------------
// Openers
// ---------------------------------------------------------------------------------------------
void OpenBookingsView(QWidget* owner, DbConnection& db) { ShowKept<TfrmBookingsView>(owner, db); }

// Opens the list on the arrivals or departures of a day. The days are handed over before the
// window is shown, so FormShow finds them and filters by them in place of its usual view. An
// invalid date leaves that side out of the filter.
void OpenBookingsViewOnDay(QWidget* owner, DbConnection& db, const QDate& arrivals, const QDate& departures) {
  ShowKept<TfrmBookingsView>(owner, db, [&](TfrmBookingsView& w) {
    // The day takes effect at a showing: a list already on screen is shown anew.
    if (w.isVisible()) w.hide();
    w.SetDates(arrivals, departures);
  });
}

void TfrmBookingsView::popMyDataClick() {
  if (!SelectCurrentRow()) return;
  const DbQuery& q = list_.qryBookings;
  // For a status that is not allowed the entry ends without a message.
  if (!TaxBooksStatusAllowed(int(q.asInt(QStringLiteral("booking_status"))))) return;
  const TTaxBooksData data =
      PrepareTaxBooksData(db_, q.asText(QStringLiteral("booking_number")), q.asDate(QStringLiteral("arrival")),
                          q.asDate(QStringLiteral("departure")), q.asText(QStringLiteral("lead_name")));
  // One message for each room that did not fit: a count of 2 shows it twice, and 0 not at all. The
  // window opens afterwards all the same.
  for (int i = 0; i < data.beyond; ++i) Dialogs().message(TaxBooksTooManyRoomsMessage());
  if (data.tooManyPrices) Dialogs().message(TaxBooksTooManyPricesMessage());
  // Replaces what the clipboard held, so the booking's data can be pasted elsewhere while the
  // window is open.
  QGuiApplication::clipboard()->setText(data.input.BookingData);
  OpenLogisticsMyData(this, data.input);
}

void TfrmBookingsView::mnLogisticsBalanceCalcClick() {
  // Works from the state of the list: the text in FromDeparture, as a departures button, the
  // filter or an opening on a day last set it, and the SQL of the present query.
  ShowLogisticsDayBalance(this, db_, FromDeparture, list_.qryBookings.sql());
}
