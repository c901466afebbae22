/*
 * Turns an attempt to settle the doubt into the window's result: a normal return gives Accepted or
 * the caller's result, a DbError closes with that result or asks her first.
 */
#include "kit/WidgetDoubtWayOut.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetProgramEnd.h"

#include <QDialog>

std::optional<int> DoubtWayOut(DbConnection& db, TStoreInDoubt& doubt, int result,
                               const TStoreInDoubt::TFoundSaid& foundSaid) {
  try {
    if (doubt.SettleLettingGo(db, ShowMessage, foundSaid)) return QDialog::Accepted;
    return result;
  } catch (const DbError& e) {
    // Past its mark: told so, and nothing is left to settle.
    if (!doubt.Kept() && !doubt.Found()) {
      ShowMessage(e.text());
      return result;
    }
    // No result means stay: the doubt is not forgotten, so the next way out tries to settle it
    // again.
    if (!LeaveInDoubt(e)) return std::nullopt;
    doubt.Forget();
    return result;
  }
}

bool LeaveInDoubt(const DbError& e) {
  const QString ask =
      ProgramEnding() ? QStringLiteral("Να τερματιστεί το πρόγραμμα;") : QStringLiteral("Να κλείσει το παράθυρο;");
  // Any answer other than Yes counts as staying.
  return Dialogs().question(e.text() + QStringLiteral("\n\n") + ask +
                            QStringLiteral(" Ό,τι έγινε θα φαίνεται στον κατάλογο μόλις απαντήσει ο διακομιστής. "
                                           "Με «Όχι» το παράθυρο μένει ανοιχτό.")) == TMsgButton::Yes;
}
