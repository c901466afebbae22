#pragma once
// The plan for other subsystems' windows (the new booking window's "Πλάνο"): the one kept
// instance the main menu shows, brought to the front.

class QWidget;

void ShowBookingsPlan(QWidget* owner);
