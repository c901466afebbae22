#pragma once
// The main-menu entries of the master data, rates and settings windows.

class TMenuEntries;

void RegisterMasterDataMenu(TMenuEntries& entries);
