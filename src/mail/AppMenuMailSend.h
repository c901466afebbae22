#pragma once
// The main menu's e-mail sending entry.

class TMenuEntries;

void RegisterMailSendMenu(TMenuEntries& entries);
