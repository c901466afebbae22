#include "housekeeping/CleaningMarks.h"

#include "common/CodeSets.h"

QString CleaningMark(int action) {
  switch (action) {
    case caClean: return QStringLiteral("Κ");
    case caTowels: return QStringLiteral("Π");
    case caSheets: return QStringLiteral("Σ");
    case caTowelsAndSheets: return QStringLiteral("Π/Σ");
    case caRoomMove: return QStringLiteral("ΜΤΦ");
    case caCleanRefused: return QStringLiteral("#Κ");
    case caTowelsRefused: return QStringLiteral("#Π");
    case caSheetsRefused: return QStringLiteral("#Σ");
    case caTowelsAndSheetsRefused: return QStringLiteral("#Π/Σ");
    case caArrival: return QStringLiteral("ΑΦΞ");
    case caDeparture: return QStringLiteral("ΑΝΧ");
    default: return {};
  }
}
