#pragma once
// The main-menu entries of the bookings list, the plan and the comparison with a tour operator's export.

class TMenuEntries;

void RegisterPlanMenu(TMenuEntries& entries);
