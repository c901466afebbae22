/*
 * Takes a group of bookings from the departure request to stored documents and check-out. Under
 * the general lock it reads the group and refuses combinations that one document cannot cover; a
 * group already invoiced goes straight to check-out. Otherwise it fills in the documents with
 * provisional numbers, hands them to steps.documents, and on approval takes the real numbers and
 * stores documents and booking marks in one transaction. Check-out comes last, outside that
 * transaction.
 */
#include "plan/Departure.h"

#include "common/BookingRecord.h"
#include "common/CodeSets.h"
#include "common/NumberFormat.h"
#include "common/ParamsHotel.h"
#include "common/RoomRecord.h"
#include "common/SqlPeriod.h"
#include "common/TourOperRecord.h"
#include "common/UserSettings.h"
#include "data/Locks.h"
#include "data/RecordIO.h"
#include "data/Series.h"
#include "data/Startup.h"
#include "guests/OpenGuests.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/Dialogs.h"

namespace {
// The progress callback is optional. The calls come from inside the transaction, so a reported
// step is not yet final.
void Step(const TDepartureSteps& steps, const QString& name) {
  if (steps.progress) steps.progress(name);
}

void WriteLines(DbConnection& db, const TCheckOutDocuments& docs, bool partner) {
  // The partner document is an invoice of hotel 2 whatever the main document is. The main one can
  // take its hotel from the first booking because groups spread over two hotels were refused
  // earlier.
  const int kind = partner ? 1 : docs.Document.DocumentKind;
  const int hotel = partner ? 2 : docs.Document.Bookings[0].hotel_id;
  DbQuery q(db);
  // The macro names the table in the statement of the writer used below, so this choice and the
  // one in the loop must follow the same kind.
  q.setMacro(kind == 1 ? QStringLiteral("invoices") : QStringLiteral("receipts"),
             DocumentTable(kind == 1 ? dkInvoice : dkReceipt, hotel));
  for (int i = 0; i < docs.RoomCount; ++i) {
    const TVoucherLine& line = partner ? docs.PartnerLines[i] : docs.Lines[i];
    if (kind == 1) WriteInvoice(q, line);
    else WriteReceipt(q, line);
  }
}
}  // namespace

TDepartureOutcome DepartureWithDocuments(DbConnection& db, const QString& bookingNumber, const QDate& departure,
                                         int tag, const TDepartureSteps& steps, const QDate& today) {
  // The two flags are independent: dtDeparture sets only departureMode, dtDocumentsOverbooking
  // only overbooking, dtOverbooking both, and dtHandWritten neither.
  const bool departureMode = tag == dtDeparture || tag == dtOverbooking;
  const bool overbooking = tag == dtOverbooking || tag == dtDocumentsOverbooking;
  // Asked before the general lock is taken, so an unanswered question does not block the other
  // desks. Any answer but Yes stops here.
  if (today < departure &&
      Dialogs().question(QStringLiteral("Η ημερομηνία αναχώρησης είναι μελλοντική!\n\rΝα προχωρήσω;"),
                         {TMsgButton::Yes, TMsgButton::No}, QStringLiteral("Έκδοση τιμολογίου")) != TMsgButton::Yes)
    return TDepartureOutcome::NotStarted;

  TGeneralLock lock(db, CurrentUserName);
  if (!lock.held()) return TDepartureOutcome::NotStarted;

  DbQuery group(db, QString::fromLatin1(DepartureGroupSql));
  group.setText(QStringLiteral("booking_number"), bookingNumber);
  group.open();
  if (group.isEmpty()) return TDepartureOutcome::NotStarted;
  // A document holds at most 20 lines: a larger group is refused before anything is numbered.
  if (group.recordCount() > MaxDepartureBookings) {
    Dialogs().message(QStringLiteral("Η κράτηση %1 έχει %2 δωμάτια: ένα παραστατικό χωράει έως %3. "
                                     "Η αναχώρηση δεν έγινε.")
                          .arg(bookingNumber)
                          .arg(group.recordCount())
                          .arg(MaxDepartureBookings));
    return TDepartureOutcome::NotStarted;
  }

  TVoucher main;
  int hotel1 = 0, hotel2 = 0, unallocated = 0, noShow = 0, checkedIn = 0, checkedOut = 0;
  for (group.first(); !group.eof(); group.next()) {
    // BookingCount is the index of the free slot in both Bookings and RoomTypeNames, so it goes up
    // only after both are filled. The size test above keeps it within the 20 lines of a document.
    TBooking& b = main.Bookings[main.BookingCount];
    ReadBooking(group, b);
    // The document bills what the booking is charged, booking_total: the few cents the parts of
    // a booking stored before they were settled may miss are the accommodation's.
    SettleToBookingTotal(b);
    main.RoomTypeNames[main.BookingCount] = b.booked_room_type_name;
    ++main.BookingCount;
    (DocumentHotel(b.hotel_id) == 2 ? hotel2 : hotel1)++;
    if (b.booking_status == bsUnallocated) {
      ++unallocated;
      // Only the copy in memory changes; the stored booking keeps its own room_number. The charges
      // lookup further down uses this text too.
      b.room_number = QStringLiteral("UNALOC");
    } else if (b.booking_status == bsNoShow) {
      ++noShow;
      b.room_number = QStringLiteral("NOSHOW");
    } else if (b.booking_status == bsCheckedIn) {
      ++checkedIn;
    } else if (b.booking_status == bsCheckedOut) {
      ++checkedOut;
    }
  }
  // A document belongs to the number series of one hotel, so a group spread over both cannot be
  // billed on it.
  if (hotel1 > 0 && hotel2 > 0) {
    Dialogs().message(QStringLiteral("Όλες οι κρατήσεις πρέπει να είναι σε ένα ξενοδοχείο!"));
    return TDepartureOutcome::NotStarted;
  }
  if (overbooking && hotel2 > 0) {
    Dialogs().message(QStringLiteral("Δεν γίνεται overbooking αναχώρηση από το ξενοδοχείο ") + Hotel2Data[1]);
    return TDepartureOutcome::NotStarted;
  }
  if (overbooking && (unallocated > 0 || noShow > 0)) {
    Dialogs().message(QStringLiteral("Δεν γίνεται overbooking αναχώρηση σε No Show και Unallocated κρατήσεις!"));
    return TDepartureOutcome::NotStarted;
  }
  const TBooking& first = main.Bookings[0];
  // The first booking speaks for the whole group here; the invoiced marks of the others are not
  // looked at.
  bool alreadyInvoiced = first.invoiced;
  bool anyCheckedIn = checkedIn > 0;
  if (tag == dtHandWritten) {
    DbQuery mark(db,
                 QStringLiteral("UPDATE bookings SET invoiced =:invoiced WHERE ( booking_number = :booking_number ) "
                                "AND ( booking_status <> " SQL_BS_CANCELLED " ) AND ") +
                     SqlInYear(QStringLiteral("arrival"), QStringLiteral("booking_year")));
    mark.setBool(QStringLiteral("invoiced"), true);
    mark.setText(QStringLiteral("booking_number"), first.booking_number);
    mark.setInt(QStringLiteral("booking_year"), today.year());
    WriteUnderLock(db, {TRecordLock::General()}, [&] { mark.execute(); });
    // Setting both flags leads into the branch below, so a hand-written document skips the issuing
    // of documents and goes on to check-out even when no booking was counted as checked in.
    alreadyInvoiced = anyCheckedIn = true;
  }
  if (alreadyInvoiced) {
    // With the documents issued and nobody in a room, nothing is left to do.
    if (!anyCheckedIn) return TDepartureOutcome::NotStarted;
    CheckOutGroup(db, bookingNumber);
    return TDepartureOutcome::CheckedOut;
  }

  DbQuery oper(db, QStringLiteral("SELECT * FROM touroper WHERE touroper_id = :touroper_id;"));
  oper.setInt(QStringLiteral("touroper_id"), first.touroper_id);
  oper.open();
  TTourOper customer;
  // When the operator has no record, customer keeps its initial values and the departure goes on.
  if (!oper.isEmpty()) ReadTourOper(oper, customer);
  main.CustomerName = customer.display_name;
  main.CommissionDetached = customer.commission_detached;
  main.DocumentKind = first.voucher_type;
  main.Overbooking = overbooking;

  // Unpaid charges of the room the guests are in.
  for (int i = 0; i < main.BookingCount; ++i) {
    const TBooking& b = main.Bookings[i];
    // Charges are stored by room, so for guests in the house the room they are in now counts, not
    // the one on the booking.
    const QString room = b.booking_status == bsCheckedIn ? PresentRoom(b) : b.room_number;
    DbQuery sum(db, QStringLiteral("SELECT room_number, SUM( ammount ) AS charges_summ FROM charges "
                                   "WHERE room_number = :room_num;"));
    sum.setText(QStringLiteral("room_num"), room);
    sum.open();
    const Money owed = sum.asMoney(QStringLiteral("charges_summ"));
    // This only informs the user; unpaid charges do not stop the departure.
    if (owed > Money())
      Dialogs().message(
          QStringLiteral("Δωμάτιο : %1\nΧρωστάνε : %2 ευρώ").arg(room, FormatAmount(QStringLiteral("%6.2f"), owed)));
  }

  // The numbers shown are the next ones of the series as stored now; the numbers are taken for
  // good only in the transaction that stores the documents.
  ReadSeries(db);
  TVoucher partner;
  if (overbooking) {
    // Copied before ShowNextNumbers(main), so the partner document does not start from the main
    // one's number.
    partner = main;
    partner.CustomerName.clear();
    partner.DocumentKind = 1;
    // The hotel is changed on the partner's own copies, before its numbers are looked up; the
    // bookings in main keep their hotel.
    for (int i = 0; i < partner.BookingCount; ++i) partner.Bookings[i].hotel_id = 2;
    ShowNextNumbers(partner);
  }
  ShowNextNumbers(main);

  TCheckOutDocuments docs;
  docs.SetData(main, partner, checkedIn, checkedOut, departureMode);
  docs.Customer = customer;
  if (overbooking) docs.PartnerCustomer = OverbookTourOperFromData();
  docs.Start(today);
  // On this path no document, number or booking mark has been stored yet, so a cancel has nothing
  // to undo. A missing callback counts as a cancel.
  if (!steps.documents || !steps.documents(docs)) return TDepartureOutcome::Cancelled;

  const int hotel = DocumentHotel(first.hotel_id);
  // Read from docs after the callback has returned, so a kind changed there decides both the
  // series and the table.
  const int kind = docs.Document.DocumentKind;
  const bool stayTax = docs.IssueStayTax();
  // Kept because SetNumbers replaces the number in the document; the comparison after the
  // transaction needs the one the user saw.
  const int shownNumber = docs.Document.Number;
  try {
    // The documents were filled in under the general lock: it must still be this desk's.
    RunNumberedTransaction(db, [&] {
      WriteUnderLock(db, {TRecordLock::General()}, [&] {
        // The numbers come first because the lines written below must already carry them. A 0
        // stands for a document that is not issued.
        const int number = TakeNextNumber(db, SeriesNumberKey(TDocumentKind(kind), hotel));
        const int partnerNumber = overbooking ? TakeNextNumber(db, SeriesNumberKey(dkInvoice, 2)) : 0;
        const int stayTaxNumber =
            stayTax ? TakeNextNumber(db, SeriesNumberKey(dkOvernightTax, overbooking ? 2 : hotel)) : 0;
        // Must run before the first WriteLines, which stores the lines as docs holds them at that
        // moment.
        docs.SetNumbers(number, partnerNumber, stayTaxNumber);
        Step(steps, QStringLiteral("numbers"));
        WriteLines(db, docs, false);
        Step(steps, QStringLiteral("document"));
        if (overbooking) {
          WriteLines(db, docs, true);
          Step(steps, QStringLiteral("partner invoice"));
        }
        if (stayTax) {
          DbQuery q(db);
          // The table must belong to the same hotel as the number taken above: hotel 2 for an
          // overbooking, otherwise the group's own. The voucher written below follows the same
          // choice.
          q.setMacro(QStringLiteral("overnight_tax"), DocumentTable(dkOvernightTax, overbooking ? 2 : hotel));
          WriteOvernightVoucher(q, overbooking ? docs.PartnerStayTax : docs.StayTax);
          Step(steps, QStringLiteral("stay tax"));
        }
        // Marked in the same transaction as the documents, so a booking is not left invoiced
        // without its document or the reverse. The series and number are those of the main
        // document, also when a partner invoice was issued.
        DbQuery mark(
            db, QStringLiteral("UPDATE bookings SET invoiced = :invoiced, voucher_series = :voucher_series, "
                               "voucher_number = :voucher_number, overbooking = :overbooking "
                               "WHERE ( booking_number = :booking_number ) AND ( booking_status <> " SQL_BS_CANCELLED
                               " )"));
        mark.setBool(QStringLiteral("invoiced"), true);
        mark.setText(QStringLiteral("voucher_series"), docs.Document.Series);
        mark.setInt(QStringLiteral("voucher_number"), number);
        mark.setBool(QStringLiteral("overbooking"), overbooking);
        mark.setText(QStringLiteral("booking_number"), first.booking_number);
        mark.execute();
        Step(steps, QStringLiteral("invoiced"));
      });
    });
  } catch (const DbError& e) {
    // A database failure ends here, before the check-out, so the guests stay checked in.
    Dialogs().message(DbFailureText(QStringLiteral("Η έκδοση παραστατικών ΔΕΝ έγινε!\n"), e), TMsgKind::Error);
    return TDepartureOutcome::Failed;
  }
  // If the dialog showed 120 and another desk took it meanwhile, the document is stored as 121,
  // and a copy printed from the dialog carries the wrong number.
  if (docs.Document.Number != shownNumber)
    Dialogs().message(
        QStringLiteral("Το παραστατικό εκδόθηκε με αριθμό %1 %2: ο αριθμός %3 που έδειχνε "
                       "δόθηκε στο μεταξύ από άλλο σταθμό εργασίας. Τυπώστε το ξανά.")
            .arg(DocumentKindName(kind), QString::number(docs.Document.Number), QString::number(shownNumber)));
  // Runs only after the documents are stored, so a failure in the check-out does not take them
  // back.
  if (docs.ProceedToCheckout) CheckOutGroup(db, first.booking_number);
  return TDepartureOutcome::Issued;
}
