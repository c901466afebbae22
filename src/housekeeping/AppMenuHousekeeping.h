#pragma once
// The main-menu entries of housekeeping: the cleaning schedule, the maintenance notes, the
// rentals and the linen names.

class TMenuEntries;

void RegisterHousekeepingMenu(TMenuEntries& entries);
