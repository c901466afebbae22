#pragma once
// The main-menu entries of the comparison reports.

class TMenuEntries;

void RegisterComparisonReportsMenu(TMenuEntries& e);
