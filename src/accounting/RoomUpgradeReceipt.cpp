/*
 * Builds, numbers and stores the receipt of one extra service. The line is built with a
 * provisional number; on issue, one transaction takes the real number from the series and writes
 * the row. When a doubt store is given, the numbered line serves as the key by which a later
 * attempt looks the receipt up before issuing anything. Database errors come back as text in the
 * result.
 */
#include "accounting/RoomUpgradeReceipt.h"

#include "accounting/CheckOutDocuments.h"
#include "common/ParamsGeneral.h"
#include "common/NumberFormat.h"
#include "common/ParamsHotel.h"
#include "common/Utf8.h"
#include "data/RecordIO.h"
#include "data/Series.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

const QStringList& UpgradeServices() {
  static const QStringList services = {
      QStringLiteral("AC-SAFE"), QStringLiteral("UPGR ROOM"), QStringLiteral("UPGR BB"),
      QStringLiteral("UPGR HB"), QStringLiteral("UPGR HB1"),  QStringLiteral("UPGR HB2"),
      QStringLiteral("UPGR FB"), QStringLiteral("UPGR FB1"),  QStringLiteral("UPGR FB2")};
  return services;
}

TVoucherLine BuildUpgradeReceipt(const TUpgradeStay& stay, int hotel, const QString& service, int paymentChoice,
                                 Money gross, const QDate& issueDate, const QString& guestName) {
  TVoucherLine l;
  // Any hotel other than 2 counts as hotel 1. The operator, series and number below follow this
  // value, not the argument.
  l.hotel_id = hotel == 2 ? 2 : 1;
  l.kind = 0;
  l.touroper_id = l.hotel_id == 2 ? Hotel2TourOperId : Hotel1TourOperId;
  l.series = SeriesLetterOf(0, l.hotel_id);
  // Provisional: IssueUpgradeReceipt replaces it with the number taken inside its transaction.
  l.number = NextNumberOf(0, l.hotel_id);
  l.issue_date = issueDate;
  l.payment = PaymentCodeOfChoice(paymentChoice);
  l.booking_number = stay.bookingNumber;
  l.room_type = stay.roomTypeName;
  l.room_number = service;
  l.guest_name = CutToChars(guestName, 80);
  l.arrival = stay.arrival;
  l.departure = stay.departure;
  l.pax = stay.pax;
  SetLineAmounts(l, gross, Money());
  return l;
}

bool ReceiptIssued(DbConnection& db, const QVariant& issued) {
  const TVoucherLine line = issued.value<TVoucherLine>();
  DbQuery there(db, QStringLiteral("SELECT COUNT(*) FROM ") + DocumentTable(dkReceipt, line.hotel_id) +
                        QStringLiteral(" WHERE receipt_series = :series AND receipt_number = :number"));
  there.setText(QStringLiteral("series"), line.series);
  there.setInt(QStringLiteral("number"), line.number);
  // COUNT returns one row even when nothing matches, so the value can be read without testing for
  // an empty result.
  there.open();
  return there.value(0, 0).toLongLong() > 0;
}

QString ReceiptFoundLetGo(const QVariant& issued) {
  const TVoucherLine line = issued.value<TVoucherLine>();
  return TStoreInDoubt::FoundLetGo + QStringLiteral("\nΗ απόδειξη έχει αριθμό %1 %2 και ποσό %3.")
                                         .arg(line.series, QString::number(line.number),
                                              FormatAmount(QStringLiteral("%0.2f"), line.NetTotal + line.VatTotal));
}

TIssuedReceipt IssueUpgradeReceipt(DbConnection& db, TVoucherLine line, TStoreInDoubt* doubt) {
  const auto issue = [&](QVariant* made) {
    RunNumberedTransaction(db, [&] {
      line.number = TakeNextNumber(db, SeriesNumberKey(dkReceipt, DocumentHotel(line.hotel_id)));
      // Handed out before the insert, so the key already carries the taken number if the write or
      // the commit then fails.
      if (made) *made = QVariant::fromValue(line);
      DbQuery q(db);
      q.setMacro(QStringLiteral("receipts"), DocumentTable(dkReceipt, line.hotel_id));
      WriteReceipt(q, line);
    });
  };
  TVoucherLine found;
  bool over = false;
  try {
    if (!doubt) issue(nullptr);
    // A numbered document is never written over: the receipt found is the one issued, and
    // it must still be there.
    else
      over = doubt->StoreOnce(
          db, ReceiptIssued,
          [&](const QVariant& key) {
            // Copied out during the lookup, because the receipt kept earlier may differ from the
            // line passed in now.
            found = key.value<TVoucherLine>();
            return ReceiptIssued(db, key);
          },
          [&](QVariant& made) { issue(&made); }, [](const QString&) {}, QString());
  } catch (const DbError& e) {
    return {std::nullopt, DbFailureText(QStringLiteral("Έκδοση απόδειξης : ΜΗ επιτυχής!\n"), e)};
  }
  if (over) return {found, {}, true};
  // The transaction changed line through the reference it captured, so it holds the number taken.
  return {line, {}};
}
