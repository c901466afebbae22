#pragma once
// Globals shared by every window. They are grouped by topic: this header holds the run's own
// state; the parameters, workstation settings, caches and document pictures have headers of
// their own beside it.

#include <QString>

// Name of the connection profile in use; empty when the connection could not be opened.
extern QString ProfileName;
