#pragma once
// The main-menu entries of the booking windows: new booking, costing, availability, free rooms.

class TMenuEntries;

void RegisterBookingsMenu(TMenuEntries& entries);
