#pragma once
// The main-menu entries of housekeeping and the guest services.

class TMenuEntries;

void RegisterHousekeepingMenu(TMenuEntries& entries);
