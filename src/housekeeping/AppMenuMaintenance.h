#pragma once
// The main-menu entry of the maintenance notes of rooms ("Συντήρηση").

class TMenuEntries;

void RegisterMaintenanceMenu(TMenuEntries& entries);
