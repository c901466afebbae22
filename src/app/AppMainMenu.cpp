/*
 * Turns a flat table of rows into the menu bar's tree and later switches its entries on and off.
 * BuildMainMenu walks the table once, takes the nesting from each row's depth and connects the
 * handlers it finds in the entries by item name. EnableMainMenu then finds the same actions again
 * by object name, so it has effect only after the build. The item name ties the table, the
 * registrations and the enabling together; changing it in one place alone leaves the entry
 * disabled.
 */
#include "app/AppMainMenu.h"

#include "kit/WidgetMenuEntries.h"
#include "platform/ui/ErrorGuard.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace {
// Depth may rise by at most one from a row to the next: a bigger jump would leave a null parent in
// BuildMainMenu. It may fall by any amount.
struct TMenuRow {
  int depth;            // 0 = the bar
  const char* caption;  // "-" = a separator
  // Becomes the object name and is the key looked up in TMenuEntries, so it has to be unique in
  // the table and plain Latin-1, unlike the UTF-8 caption.
  const char* name;
  // Stored as the action's data; 0 where the row gives none.
  int tag = 0;
  const char* shortcut = nullptr;
};

// A row is a submenu when the next row lies one level deeper.
const std::vector<TMenuRow>& MenuRows() {
  // The order carries the structure: a row belongs to the nearest row above it that is one level
  // shallower, so moving a row can change its parent.
  static const std::vector<TMenuRow> rows = {
      {0, "Γρήγορα", "mnQuick"},
      {1, "Νέα κράτηση", "mnQuickBook"},
      {1, "Κοστολόγηση", "mnQuickPrice"},
      {1, "Ελεύθερα δωμάτια", "mnQuickFreeRooms"},
      {1, "Προβολή σπασμένων κρατήσεων", "mnBreakingBookingsView"},
      {1, "-", "MenuItem10"},
      {1, "Αριθμός πελατών", "mnQuickNumOfGuests"},
      {0, "Πλάνο", "mnBookingsPlan"},
      {0, "Κρατήσεις", "mnBooking"},
      {0, "Διαμένοντες", "mnGuests"},
      {0, "Καθαριότητα", "mnCleanings"},
      {0, "Διατροφή", "mnFoodReportMeals"},
      {0, "Ημιδιαμονή", "mnLateCheckout", 0, "Ctrl+Shift+F12"},
      {0, "Κλιματισμός", "mnACSafe"},
      {0, "Πελάτες", "mnOldGuests"},
      {0, "Πληρότητα", "mnAvaliability"},
      {0, "Στατιστικά", "mnStatistics"},
      {1, "Πληρότητα", "mnStatisticsOccupancy"},
      {1, "Ροή εσόδων/κρατήσεων", "mnStatisticsRevenuesPerWeek"},
      {1, "Σύγκριση κρατήσεων", "mnStatisticsCompareBookingDates"},
      {1, "Κρατήσεις ανά ξενοδοχείο", "mnStatisticsBookingsPerHotel"},
      {1, "Πληρότητα ανα πράκτορα", "mnStatisticsTouroperOccupancy"},
      {1, "-", "MenuItem13"},
      {1, "Μέση ηλικία πελατών", "mnStatisticsAverageAge"},
      {0, "Λογιστικά", "mnLogistics"},
      {1, "Τιμολόγια", "mnLogisticsInvoices"},
      {1, "Αποδείξεις", "mnLogisticsReceipts"},
      {1, "Περιβαλλοντικό τέλος", "mnLogisticsOvernightTax"},
      {1, "-", "MenuItem4"},
      {1, "Υπόλοιπα πληρωμών με κάρτες", "mnLogisticsOnlineTOBalance"},
      {1, "Υπόλοιπα πληρωμών με εμβάσματα", "mnLogisticsTourOperBalance"},
      {1, "-", "MenuItem9"},
      {1, "Έσοδα", "mnLogisticsRevenues"},
      {1, "Έσοδα ανά μήνα", "mnLogisticsRevenuesPerMonth"},
      {1, "Έσοδα διατροφής", "mnLogisticsFoodRevenues"},
      {1, "Έσοδα περιβαλλοντικού τέλους", "mnLogisticsOvernightTaxIncomes"},
      {1, "Πληρωμές περιβαλλοντικού τέλους", "mnLogisticsOvernightTaxPayments"},
      {1, "Ροή εσόδων", "mnLogisticsRevenuesFlow"},
      {1, "Ισοζύγιο", "mnLogisticsOverbooking"},
      {1, "-", "MenuItem5"},
      {1, "Early Bookings", "mnLogisticsEarlyBookingsRevenues"},
      {0, "Συντήρηση", "mnMaintance"},
      {0, "Σημειώσεις", "mnNotes"},
      {0, "Να κάνω", "mnToDo"},
      {0, "Προσφορές", "mnGuestsOffers"},
      {0, "Mails", "mnEMail"},
      {1, "Αποστολή email", "mnEmailSend"},
      {1, "Απεσταλμένα email", "mnEmailSent"},
      {1, "Βιβλίο emails", "mnEmailsAddressBook"},
      {1, "Πρόγραμμα email", "mnOpenEmailClient"},
      {0, "Συγχρονισμός", "mnCompare"},
      {1, "Συγχρονισμός με φίλτρο", "mnBookingsCompare", 1},
      {1, "Συγχρονισμός χωρίς φίλτρο", "MenuItem11", 2},
      {1, "Κατέβασμα κρατήσεων", "mnBookingsDownload"},
      {1, "-", "MenuItem15"},
      {1, "Αποκλεισμένες κρατήσεις", "mnBookingsExclude"},
      {1, "Εισαγωγή αποκλ. κράτησης", "mnBookingsExcludeInsert"},
      {0, "Α.Ασφαλείας", "mnBackup"},
      {0, "Αρχεία", "mnFile"},
      {1, "Σύνδεση", "mnFileConnection"},
      {1, "-", "MenuItem2"},
      {1, "Δωμάτια", "mnRoomsManage"},
      {2, "Δωμάτια", "mnRoomsData"},
      {3, "Νέο", "mnRoomsDataNew"},
      {3, "Αλλαγή", "mnRoomsDataModify"},
      {2, "Τύποι Δωματίων", "mnRoomsTypes"},
      {3, "Νέος", "mnRoomsTypesNew"},
      {3, "Αλλαγή", "mnRoomsTypesModify"},
      {1, "Πράκτορες", "mnTourOperators"},
      {2, "Νέος", "mnTourOperNew"},
      {2, "Αλλαγή", "mnTourOperModify"},
      {2, "Ταξινόμιση πρακτόρων", "mnTourOperSerOrder"},
      {1, "Τιμές δωματίων", "mnRoomRates"},
      {2, "Προβολή τιμών", "mnRoomRatesShow"},
      {2, "Έκπτωση τιμών", "mnRoomRatesDiscount"},
      {2, "Αλλαγή τιμών", "mnRoomRatesChange"},
      {2, "Αντιγραφή σαιζόν", "mnRoomRatesSaizonCopy"},
      {2, "Διαγραφή σαιζόν", "mnRoomRatesSaizonDelete"},
      {2, "-", "MenuItem3"},
      {2, "Νέο σετ τιμών", "mnRoomRatesSetNew"},
      {2, "Αλλαγή ονόματος", "mnRoomRatesSetName"},
      {2, "Διαγραφή σετ τιμών", "mnRoomRatesSetDelete"},
      {1, "Εκπτώσεις", "mnDiscounts"},
      {1, "Περίοδοι", "mnSaizons"},
      {1, "Διατροφή", "mnFood"},
      {2, "Τιμές", "mnFoodPrices"},
      {2, "Σπάσιμο τιμής χρέωσης", "mnFoodSplit"},
      {1, "Παράμετροι", "mnParameters"},
      {2, "Προγράμματος", "mnParametersProgram"},
      {2, "Παραστατικών", "mnParametersVouchers"},
      {2, "Ξενοδ Overbooking", "mnParametersOverbookingHotel"},
      {2, "Ρυθμίσεις χρήστη", "mnParametersUser"},
      {2, "Χρήστες μπάρ", "mnBarUsers"},
      {2, "Ονομασίες λινών", "mnParametersLinen"},
      {2, "Ρυθμίσεις email", "mnParametersEmail"},
      {3, "SMTP", "mnEmailSMTP"},
      {3, "Θέματα", "mnEmailsSubjects"},
      {3, "Πρότυπα", "mnEmailsTemplates"},
      {2, "Χρώματα", "MenuItem8"},
      {3, "Lumarin", "mnColorsLumarin"},
      {3, "Πλάνου", "mnColorsPlan"},
      {3, "Καθαρισμών", "mnColorsCleanings"},
      {3, "Κατάστασης κρατήσεων", "mnColorsBookingStatus"},
      {1, "-", "MenuItem1"},
      {1, "Επαναφορά βάσης δεδομένων", "mnRestore"},
      {1, "Διαγραφή αρχείων ασφαλείας", "mnDeleteBackupFiles"},
      {1, "Άνοιγμα φακέλου αρχείων ασφαλείας", "mnOpenFolderBackupFiles"},
      {1, "-", "MenuItem7"},
      {1, "Πληροφορίες προγράμματος...", "mnAbout"},
  };
  return rows;
}

bool IsLeaf(const QAction* a) { return !a->menu() && !a->isSeparator(); }

// A submenu with no entry that works is shown disabled too. True when the menu is enabled.
bool EnableByEntries(QMenu* menu) {
  // Works from the bottom up: a nested menu gets its state first, and the check after it then
  // counts that menu like any entry. Separators are left out, since they stay enabled and would
  // keep an otherwise dead menu open.
  bool any = false;
  for (QAction* a : menu->actions()) {
    if (a->menu()) a->setEnabled(EnableByEntries(a->menu()));
    if (!a->isSeparator() && a->isEnabled()) any = true;
  }
  return any;
}
}  // namespace

// Entries must be registered before this call. One added afterwards would be enabled by
// EnableMainMenu, yet nothing would be connected to its click.
void BuildMainMenu(QMenuBar& bar, const TMenuEntries& entries, QWidget* owner) {
  bar.setObjectName(QStringLiteral("mnLumarin"));
  const std::vector<TMenuRow>& rows = MenuRows();
  std::vector<QMenu*> parents;  // parents[d] holds the entries of depth d + 1
  for (size_t i = 0; i < rows.size(); ++i) {
    const TMenuRow& row = rows[i];
    // Drops the menus that ended above this row, so that back() is its direct parent. After
    // mnRoomsTypesModify (depth 3) comes mnTourOperators (depth 1): the list shrinks from three
    // menus to one, mnFile, and mnTourOperators is then pushed as the second.
    parents.resize(size_t(row.depth));
    const QString caption = QString::fromUtf8(row.caption);
    const QString name = QString::fromLatin1(row.name);
    // The bounds check makes the last row a plain entry. mnQuick (0) is followed by depth 1 and
    // becomes a submenu; mnBookingsPlan (0) is followed by another 0 and becomes a clickable entry
    // on the bar itself.
    const bool submenu = i + 1 < rows.size() && rows[i + 1].depth == row.depth + 1;
    QAction* action = nullptr;
    if (submenu) {
      QMenu* m = row.depth == 0 ? bar.addMenu(caption) : parents.back()->addMenu(caption);
      m->setObjectName(name);
      // The menu and its action get the same name, so a lookup by either type finds its object. A
      // submenu's own name is not looked up for a handler.
      action = m->menuAction();
      parents.push_back(m);
    } else if (caption == QLatin1String("-")) {
      // A separator needs depth 1 or more, because at depth 0 there is no parent to take it.
      action = parents.back()->addSeparator();
    } else {
      action = row.depth == 0 ? bar.addAction(caption) : parents.back()->addAction(caption);
      // The handler is copied into the connection, so a click does not depend on the pointer that
      // find returned.
      if (const TMenuHandler* handler = entries.find(name))
        Connect(action, &QAction::triggered, owner, [run = *handler, owner] { run(owner); });
    }
    action->setObjectName(name);
    action->setData(row.tag);
    if (row.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
  }
}

// Sets the leaves first, then the menus from their leaves; the second pass reads what the first
// one wrote.
void EnableMainMenu(QMenuBar& bar, const TMenuEntries& entries, bool startedUp) {
  for (QAction* a : bar.findChildren<QAction*>()) {
    // Submenu actions wait for the second pass, and actions without a name did not come from the
    // table.
    if (!IsLeaf(a) || a->objectName().isEmpty()) continue;
    const QString name = a->objectName();
    const bool withoutDatabase = name == QLatin1String("mnFileConnection") || name == QLatin1String("mnAbout");
    // Even the two entries that work without a database need a registered handler. Before the
    // start-up completes, mnBackup is off although registered, while mnAbout is on.
    a->setEnabled(entries.find(name) && (startedUp || withoutDatabase));
  }
  // With only mnFileConnection and mnAbout enabled, mnFile stays open to the user, while its
  // submenu mnRoomsManage and the top-level mnQuick go grey.
  for (QAction* a : bar.actions())
    if (a->menu()) a->setEnabled(EnableByEntries(a->menu()));
}
