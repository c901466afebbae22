#pragma once
// The address books, for windows that let the user look up or keep addresses.

class DbConnection;
class QWidget;

// Shows the one address-book window of the run (made on db at its first showing) without a
// modal loop, brought to the front.
void ShowEMailsBook(QWidget* owner, DbConnection& db);
