#pragma once
// The main-menu entries of housekeeping.

class TMenuEntries;

void RegisterHousekeepingMenu(TMenuEntries& entries);
