#pragma once
// The main-menu entries of the statistics and revenue reports.

class TMenuEntries;

void RegisterReportsMenu(TMenuEntries& entries);
