#pragma once
// The correction of one issued row of a receipt or an invoice of services, for the lists.

#include "platform/db/DbConnection.h"

class QWidget;

// Opens the correction dialog for the row rowId (receipt_id or invoice_id) of hotel 1's or
// hotel 2's receipts (isInvoice false) or invoices (isInvoice true); the dialog reads the row
// itself and saves on "ΟΚ". True when the correction was saved (the list then refreshes).
bool OpenDocumentCorrection(QWidget* owner, DbConnection& db, bool isInvoice, int hotel, int rowId);
