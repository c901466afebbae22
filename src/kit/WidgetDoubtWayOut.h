#pragma once
// The way out of a window that keeps a store she was told is in doubt, or a record found whose
// write over failed (TStoreInDoubt): its Cancel, its ✕, Escape and the program's end all go
// through the dialog's done(), which lets the record go only once the server told what it holds
// now. That is told (foundSaid: how a row there is named, FoundLetGo when none), and the window
// closes Accepted when the row is there (a record was stored: the window she goes back to reads
// its list again as after an OK), else with the result asked for. A mark swept since is told as not knowable, and the window
// closes. While the server cannot be asked she is told that it is still not known, never that it
// was not done, and chooses: the window stays with the doubt kept, or it closes (at the program's
// end: the program ends) leaving it to the list, where it shows once the server answers.
//
//   void done(int r) override { if (const auto out = DoubtWayOut(db_, doubt_, r)) TFormDialog::done(*out); }

#include "platform/db/DbConnection.h"
#include "platform/db/DbStoreInDoubt.h"

#include <optional>

// The result the window closes with, or none when she stays with the window.
std::optional<int> DoubtWayOut(DbConnection& db, TStoreInDoubt& doubt, int result,
                               const TStoreInDoubt::TFoundSaid& foundSaid = {});

// A way out at which a doubt could not be settled (e, while the server cannot be asked): she is
// told so and chooses; true when the window is to close all the same.
bool LeaveInDoubt(const DbError& e);
