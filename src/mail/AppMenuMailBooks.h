#pragma once
// The main-menu entries of the e-mail records: the address books, the sent-mail log, the SMTP
// accounts and the stored subjects and templates (the sending itself registers elsewhere).

class TMenuEntries;

void RegisterMailBooksMenu(TMenuEntries& entries);
