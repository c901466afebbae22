#pragma once
// The passport viewers for other subsystems' windows, shown modally and freed, and the copy of a
// stay's pictures to a further stay of the same guests (the plan's extension of a stay).

#include "common/BookingRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;

// The one-at-a-time viewer, or with all the first four pictures side by side.
void OpenPassportsViewer(QWidget* owner, const QString& folder, const QString& day, const QString& room,
                         bool all = false);
// A booking's pictures, under the workstation's passports folder: only a booking in house or
// departed; nothing opens for any other.
void OpenPassports(QWidget* owner, const TBooking& booking, bool all = false);
// Pictures 1..9 of the stay that arrived on fromArrival in fromRoom, copied to the stay arriving
// on toArrival in toRoom; a failed copy is passed over. The new paths written.
QStringList CopyPassportsToStay(const QDate& fromArrival, const QString& fromRoom, const QDate& toArrival,
                                const QString& toRoom);
