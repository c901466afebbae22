#pragma once
// The kept lists of issued receipts, invoices and stay-tax receipts, for the main menu and any
// other window: each shows its one instance (created at its first showing, owned by owner) and
// brings it to the front.

class DbConnection;
class QWidget;

void ShowReceiptsList(QWidget* owner, DbConnection& db);
void ShowInvoicesList(QWidget* owner, DbConnection& db);
void ShowOvernightTaxList(QWidget* owner, DbConnection& db);
