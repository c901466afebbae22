#pragma once
// The main-menu entries of documents, charges and balances.

class TMenuEntries;

void RegisterAccountingMenu(TMenuEntries& entries);
