#pragma once
// The new booking window for its openers: the main menu, the bookings list, the plan (a day of a
// room, the extend stay) and the offers. Each hands what it has as presets (PresetsFromPlanDay,
// PresetsExtendStay, or its own); the window is shown modally and freed, and the arrival and
// room of the last booking inserted come back (the extend stay reads them).

#include "bookings/NewBookingModel.h"

#include <QDate>
#include <QString>

class QWidget;

struct TNewBookingOutcome {
  QDate LastArrival;  // invalid when nothing was inserted
  QString LastRoomNumber;
};

TNewBookingOutcome OpenBookingNew(DbConnection& db, QWidget* parent, const TNewBookingPresets& presets = {});
