#pragma once
// The main-menu entries of housekeeping: the cleaning schedule and the maintenance notes.

class TMenuEntries;

void RegisterHousekeepingMenu(TMenuEntries& entries);
