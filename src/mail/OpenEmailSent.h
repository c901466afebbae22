#pragma once
// The log of sent mail, for windows that offer to look at it.

class DbConnection;
class QWidget;

// "Απεσταλμένα email" shown modally on db (no owner check: the caller decides).
void OpenEmailSent(QWidget* owner, DbConnection& db);
