/*
 * Corrects an issued receipt or invoice row in place. The caller reads the row with
 * ReadVoucherRow, lets the user change it, and hands both that first reading and the changes to
 * SaveVoucherCorrection, which compares the reading with the locked row before it writes. Both
 * paths go through ReadRow, so the two readings are built alike and can be compared.
 */
#include "accounting/DocumentCorrection.h"

#include "accounting/CheckOutDocuments.h"
#include "accounting/IssuedDocuments.h"
#include "common/NumberFormat.h"
#include "common/ParamsGeneral.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

#include <stdexcept>

namespace {

TDocumentKind KindOf(bool isInvoice) { return isInvoice ? dkInvoice : dkReceipt; }

bool ReadRow(DbConnection& db, bool isInvoice, int hotel, int rowId, bool lock, TVoucherLine& line) {
  const TIssuedTable t = IssuedTable(KindOf(isInvoice), hotel);
  // FOR UPDATE holds the row until the surrounding transaction ends, so lock is of use only inside
  // one. The table name goes in as a macro because a parameter can stand only for a value.
  DbQuery q(db, QStringLiteral("SELECT * FROM &%1 WHERE %2_id = :row_id%3")
                    .arg(t.macro, t.stem, lock ? QStringLiteral(" FOR UPDATE") : QString()));
  q.setMacro(t.macro, t.table);
  q.setInt(QStringLiteral("row_id"), rowId);
  q.open();
  if (q.isEmpty()) return false;
  line = ReadIssuedLine(q, KindOf(isInvoice), hotel);
  return true;
}

const QString ChangedMeanwhile = QStringLiteral(
    "Η γραμμή του παραστατικού άλλαξε ή διαγράφηκε από άλλο σταθμό εργασίας: δεν αποθηκεύτηκε τίποτα. "
    "Ανοίξτε την ξανά.");

}  // namespace

TCorrectedAmounts SplitCorrectedAmounts(Money roomsGross, Money foodGross) {
  // An empty line serves as scratch space, so that a correction is split by the same
  // SetLineAmounts as an issued line.
  TVoucherLine l;
  SetLineAmounts(l, roomsGross, foodGross);
  return {l.rooms_net, l.rooms_vat, l.food_net, l.food_vat, l.vat_rooms, l.vat_food};
}

bool ReadVoucherRow(DbConnection& db, bool isInvoice, int hotel, int rowId, TVoucherLine& line) {
  return ReadRow(db, isInvoice, hotel, rowId, false, line);
}

// Pass asRead just as ReadVoucherRow filled it: a field the caller altered could make the
// comparison fail as if another workstation had changed the row.
void SaveVoucherCorrection(DbConnection& db, bool isInvoice, int hotel, const TVoucherLine& asRead,
                           const TVoucherCorrection& c) {
  const TIssuedTable t = IssuedTable(KindOf(isInvoice), hotel);
  const TCorrectedAmounts a = SplitCorrectedAmounts(c.roomsGross, c.foodGross);
  RunInTransaction(db, [&] {
    TVoucherLine now;
    // The throw leaves the transaction before the first UPDATE. A deleted row and a changed one
    // end in the same message.
    if (!ReadRow(db, isInvoice, hotel, asRead.id, true, now) || !(now == asRead)) throw DbError(ChangedMeanwhile);

    // The whole document: its series as well as its number and date, so a document of another
    // series that shares number and date keeps its own customer.
    DbQuery document(db, QStringLiteral("UPDATE &%1 SET touroper_id = :touroper_id, guest_name = :guest_name, "
                                        "payment = :payment WHERE ( %2_series = :voucher_series ) AND "
                                        "( %2_number = :voucher_number ) AND ( issue_date = :issue_date )")
                             .arg(t.macro, t.stem));
    document.setMacro(t.macro, t.table);
    document.setInt(QStringLiteral("touroper_id"), c.touroper_id > 0 ? c.touroper_id : asRead.touroper_id);
    // Trimmed before the cut, so that leading blanks do not use up the 80.
    document.setText(QStringLiteral("guest_name"), CutToChars(c.guest_name.trimmed(), 80));
    document.setInt(QStringLiteral("payment"), c.payment >= 0 && c.payment <= 3 ? c.payment : asRead.payment);
    // The keys can be taken from asRead, because the check above found it equal to the row now
    // locked.
    document.setText(QStringLiteral("voucher_series"), asRead.series);
    document.setInt(QStringLiteral("voucher_number"), asRead.number);
    document.setDate(QStringLiteral("issue_date"), asRead.issue_date);
    document.execute();

    DbQuery row(db, QStringLiteral("UPDATE &%1 SET rooms_net = :rooms_net, rooms_vat = :rooms_vat, "
                                   "food_net = :food_net, food_vat = :food_vat, vat_rooms = :vat_rooms, "
                                   "vat_food = :vat_food WHERE %2_id = :voucher_id")
                        .arg(t.macro, t.stem));
    row.setMacro(t.macro, t.table);
    row.setMoney(QStringLiteral("rooms_net"), a.rooms_net);
    row.setMoney(QStringLiteral("rooms_vat"), a.rooms_vat);
    row.setMoney(QStringLiteral("food_net"), a.food_net);
    row.setMoney(QStringLiteral("food_vat"), a.food_vat);
    row.setInt(QStringLiteral("vat_rooms"), a.vat_rooms);
    row.setInt(QStringLiteral("vat_food"), a.vat_food);
    // Keyed by the row's id, unlike the update above, so the document's other rows keep their
    // amounts.
    row.setInt(QStringLiteral("voucher_id"), asRead.id);
    row.execute();
  });
}

QString ShortestAmountText(Money amount) {
  QString text = amount.toString();
  // Zeros are dropped only behind a decimal point; without this test 100 would shrink to 1. So
  // 113.50 becomes 113.5, and 113.00 loses its zeros and then the point.
  if (text.contains(u'.')) {
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
  }
  // The separator is exchanged last, since the steps above look for a full stop.
  return text.replace(u'.', NumberFormatSettings.DecimalSeparator);
}
