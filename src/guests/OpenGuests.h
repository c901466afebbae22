#pragma once
// What the other subsystems use of the guests in house: the window, and the check-out of a room
// or of a group (the departure, the early check-out and the unallocation of a checked-in
// booking).

#include "guests/CheckOut.h"

class DbConnection;
class QWidget;

// Shows the guests in house window (one instance, kept between showings).
void OpenGuestsView(QWidget* owner, DbConnection& db);
