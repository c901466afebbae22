#pragma once
// The receipt of an extra service of a checked-in or checked-out booking (air-conditioning and
// safe, a better room or board): one receipt line in the chosen hotel's receipt series, the
// service recorded in the room-number column.

#include "common/DocumentRecords.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbStoreInDoubt.h"

#include <QStringList>
#include <optional>

struct TUpgradeStay {
  int hotel = 1;
  QString roomTypeName;   // ≤ 80
  QString bookingNumber;  // ≤ 60
  QString guestName;      // ≤ 80
  QDate arrival = DayZero();
  QDate departure = DayZero();
  int pax = 0;
};

const QStringList& UpgradeServices();  // "AC-SAFE", "UPGR ROOM", ...

// The line of the receipt before it is numbered: gross with VAT of VATRooms rounded to whole
// cents (halves to the even cent), the hotel's own operator as customer.
TVoucherLine BuildUpgradeReceipt(const TUpgradeStay& stay, int hotel, const QString& service, int paymentChoice,
                                 Money gross, const QDate& issueDate, const QString& guestName);

// Numbers the line in its hotel's receipt series and stores it in one transaction. The line as
// stored (with its number), or the message for the user when it was not stored, or when that
// could not be found out.
//
// doubt: a receipt told in doubt is kept there with the line as it went (its number taken), and
// the next issue through it settles that first. Found issued, that receipt is the one returned
// (found set) and nothing is numbered again: a numbered document is never written over, so
// what was changed since is not in it (a correction has its own window). Still unknown, nothing
// is issued and the message says so.
struct TIssuedReceipt {
  std::optional<TVoucherLine> line;
  QString error;
  bool found = false;  // the line is an earlier issue told in doubt, found stored
};
TIssuedReceipt IssueUpgradeReceipt(DbConnection& db, TVoucherLine line, TStoreInDoubt* doubt = nullptr);

// Whether the receipt a doubt kept (its line, issued) is in its series now.
bool ReceiptIssued(DbConnection& db, const QVariant& issued);
// What she is told of that receipt found there as she leaves it: its number and amount.
QString ReceiptFoundLetGo(const QVariant& issued);
