#pragma once
// What the housekeeping grid shows in a cell: the mark of a stored code, and the two texts of a
// stay that are not stored.

#include <QString>

inline const QString CellArrival = QStringLiteral("Αφιξη");
inline const QString CellDeparture = QStringLiteral("Αναχώρ");

// The mark a grid cell shows for a stored code (TCleaningAction), empty for the codes that
// have none.
QString CleaningMark(int action);
