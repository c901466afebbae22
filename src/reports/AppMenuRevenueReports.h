#pragma once
// The main-menu entries of the revenue reports.

class TMenuEntries;

void RegisterRevenueReportsMenu(TMenuEntries& entries);
