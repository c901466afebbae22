#pragma once
// Saving what a settings window edited: its globals take the new values and WriteParameters
// stores them, under the hourglass. When the write fails (the parameters were never read, the
// server refused or was lost) the globals get their old values back, so the running program
// never prices with values the database does not hold, the user is told why, and the window
// stays open with everything typed still in it.

#include "data/Parameters.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"

#include <QString>
#include <exception>
#include <tuple>

// The message shown when a save failed.
inline QString SaveFailedMessage(const char* reason) {
  return QStringLiteral("Η αποθήκευση απέτυχε:\n%1").arg(QString::fromUtf8(reason));
}

// assign() sets the globals listed in `kept`; true when WriteParameters stored them.
template <typename Assign, typename... Globals>
bool StoreParameters(DbConnection& db, Assign assign, Globals&... kept) {
  const std::tuple<Globals...> before(kept...);
  assign();
  try {
    BusyCursor busy;
    WriteParameters(db);
    return true;
  } catch (const std::exception& e) {
    std::tie(kept...) = before;
    ShowMessage(SaveFailedMessage(e.what()));
    return false;
  }
}
