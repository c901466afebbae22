/*
 * Runs the laundry commands: each asks the user first, then lets the functions of Laundry.h change
 * the rows. A delivery or receipt passes persons into the dialog and takes a finished TLaundry
 * back.
 */
#include "housekeeping/OpenLaundry.h"

#include "common/CodeSets.h"
#include "housekeeping/Laundry.h"
#include "housekeeping/frmLaundryDeliveryReceipt.h"
#include "housekeeping/frmLaundryReport.h"
#include "housekeeping/frmLaundryView.h"
#include "kit/WidgetMenuEntries.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetModal.h"

bool LaundryDeliveryReceipt(QWidget* owner, DbConnection& db, int direction, const QDate& today) {
  // Only a delivery reads the day from the database; any other direction gets zero persons.
  const TLaundryPersons persons =
      direction == ldDelivery ? LaundryPersons(ReadLaundryDay(db, today)) : TLaundryPersons{};
  TLaundry laundry;
  {
    TfrmLaundryDeliveryReceipt w(owner);
    w.Direction = direction;
    w.TowelPersons = persons.TowelPersons;
    w.SheetPersons = persons.SheetPersons;
    w.FullChangePersons = persons.FullChangePersons;
    if (ShowModal(w) != QDialog::Accepted) return false;
    // Copied out before the dialog goes at the end of this block, as the insert needs it
    // afterwards.
    laundry = w.Laundry;
  }
  InsertLaundry(db, laundry);
  ShowMessage(QStringLiteral("Τα λινά καταχωρήθηκαν!"));
  return true;
}

void LaundryDeleteLast(DbConnection& db) {
  // The key is fetched before the question and that same key is deleted, so an entry added while
  // the question is open is not deleted in its place.
  const auto last = LastLaundryId(db);
  if (!last) {
    ShowMessage(QStringLiteral("Δέν υπάρχουν καταχωρήσεις!"));
    return;
  }
  if (Dialogs().question(QStringLiteral("Να προχωρήσω;"), {TMsgButton::Yes, TMsgButton::No},
                         QStringLiteral("Διαγραφή τελευταίας καταχώρησης")) != TMsgButton::Yes)
    return;
  DeleteLaundry(db, *last);
  ShowMessage(QStringLiteral("Έγινε η διαγραφή της τελευταίας καταχώρησης!"));
}

void ShowLaundryView(QWidget* owner, DbConnection& db) { OpenModal<TfrmLaundryView>(owner, db); }

void ShowLaundryReport(QWidget* owner, DbConnection& db) { OpenModal<TfrmLaundryReport>(owner, db); }
