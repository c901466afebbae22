#pragma once
// Saving what a settings window edited: its globals take the new values and the keys are stored,
// all or nothing, under the hourglass. When anything fails (a value that cannot be stored, the
// parameters never read, a server that refused or was lost) every global of the keys, and the
// `extra` globals that assign() sets beside them, get their old values back, so the running
// program never works with values the database does not hold; the user is told why, and the
// window stays open with everything typed still in it.

#include "data/ParamStore.h"
#include "platform/db/DbError.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <tuple>

// The heading of the message shown when a save failed; the reason follows on the next line.
inline const QString SaveFailedHeading = QStringLiteral("Η αποθήκευση απέτυχε:\n");

// assign() sets globals of `keys` (and `extra`); true when they were stored.
template <typename Assign, typename... Extra>
bool StoreSettings(DbConnection& db, const QStringList& keys, const QString& failedHeading, Assign assign,
                   Extra&... extra) {
  const std::tuple<Extra...> extraBefore(extra...);
  try {
    BusyCursor busy;
    ChangeParamKeys(db, keys, assign, ShowMessage);
    return true;
  } catch (const std::exception& e) {
    std::tie(extra...) = extraBefore;
    ShowMessage(DbFailureText(failedHeading, e));
    return false;
  }
}

// The same for the keys of WriteParameters (every parameter but the series and the colours).
template <typename Assign, typename... Extra>
bool StoreParameters(DbConnection& db, Assign assign, Extra&... extra) {
  return StoreSettings(db, WriteParameterKeys(), SaveFailedHeading, assign, extra...);
}
