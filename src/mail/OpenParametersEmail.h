#pragma once
// The SMTP accounts dialog, for windows that offer to set up an account.

class DbConnection;
class QWidget;

// Shows "Παράμετροι e-mail" modally on db (no owner check: the caller decides).
void OpenParametersEmail(QWidget* owner, DbConnection& db);
