/*
 * Gives the main menu its actions for bookings, the plan and the comparison, each under the name
 * of its entry. Nothing opens at registration: the lambdas run when their entry is chosen, and
 * those that need the database ask for ProgramConnection() only then.
 */
#include "plan/AppMenuPlan.h"

#include "common/UserSettings.h"
#include "data/dmLumarin.h"
#include "kit/WidgetMenuEntries.h"
#include "plan/BookingsCompare.h"
#include "plan/BookingsListReports.h"
#include "plan/OpenBookingsView.h"
#include "plan/OpenPlan.h"
#include "plan/dlgExcludeBookInsert.h"
#include "plan/frmBookingsCompare.h"
#include "plan/frmExcludeBookings.h"
#include "platform/ui/Dialogs.h"

void RegisterPlanMenu(TMenuEntries& e) {
  // The bookings list
  e.add(QStringLiteral("mnBooking"), [](QWidget* owner) { OpenBookingsView(owner, ProgramConnection()); });
  e.add(QStringLiteral("mnQuickNumOfGuests"), [](QWidget*) { ShowMessage(GuestsInHouseText(ProgramConnection())); });
  // The plan
  e.add(QStringLiteral("mnBookingsPlan"), [](QWidget* owner) { ShowBookingsPlan(owner, ProgramConnection()); });
  // The comparison
  e.add(QStringLiteral("mnBookingsCompare"), [](QWidget* owner) { OpenBookingsCompare(owner, true); });
  e.add(QStringLiteral("MenuItem11"), [](QWidget* owner) { OpenBookingsCompare(owner, false); });
  e.add(QStringLiteral("mnBookingsDownload"), [](QWidget*) {
    // An empty list is taken to mean that no portal address is set: the warning names the setting
    // to fill in and nothing is opened.
    const QStringList pages = PortalPages(PortalBaseAddress);
    if (pages.isEmpty()) {
      Dialogs().message(QStringLiteral("Δεν έχει οριστεί η διεύθυνση της πύλης κρατήσεων του πράκτορα "
                                       "(User.ini, [Portal] BaseAddress=https://...)."),
                        TMsgKind::Warning);
      return;
    }
    // The entry only opens the pages, in list order; it stores nothing itself.
    for (const QString& page : pages) Dialogs().openLocation(page);
  });
  e.add(QStringLiteral("mnBookingsExclude"), Show<TfrmExcludeBookings>());
  e.add(QStringLiteral("mnBookingsExcludeInsert"), Modal<TdlgExcludeBookInsert>());
}
