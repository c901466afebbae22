#pragma once
// The main-menu entries of guests in house, check-in and check-out, former guests and offers.

class TMenuEntries;

void RegisterGuestsMenu(TMenuEntries& entries);
