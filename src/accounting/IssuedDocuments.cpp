#include "accounting/IssuedDocuments.h"

#include "data/RecordIO.h"

#include <stdexcept>

TIssuedTable IssuedTable(TDocumentKind kind, int hotel) {
  if (hotel != 1 && hotel != 2) throw std::out_of_range("no such hotel");
  static const char* const macros[] = {"receipts", "invoices", "overnight_tax"};
  static const char* const stems[] = {"receipt", "invoice", "overnight"};
  if (kind < dkReceipt || kind > dkOvernightTax) throw std::out_of_range("no such kind of document");
  const QString macro = QString::fromLatin1(macros[kind]);
  return {macro, (hotel == 1 ? QStringLiteral("a_") : QStringLiteral("b_")) + macro, QString::fromLatin1(stems[kind])};
}

TVoucherLine ReadIssuedLine(const DbQuery& dataset, TDocumentKind kind, int hotel) {
  TVoucherLine line;
  if (kind == dkInvoice) ReadInvoice(dataset, line);
  else if (kind == dkReceipt) ReadReceipt(dataset, line);
  else throw std::out_of_range("receipts or invoices only");
  line.hotel_id = hotel;
  line.kind = kind == dkInvoice ? 1 : 0;
  return line;
}
