/*
 * Issues a receipt for one extra service of a booking whose guest has checked in or out.
 * OpenVoucherRoomUpgrade reads the booking, passes the stay to SetData and runs the dialog;
 * FormShow then loads the series and proposes the values. OK builds one voucher line from the
 * controls, stores it, and only then prints. A store whose outcome is unknown is remembered in
 * doubt_, which both the next OK and done hand on to be settled.
 */
#include "accounting/frmVoucherRoomUpgrade.h"

#include "accounting/CheckOutDocuments.h"
#include "accounting/OpenVoucherRoomUpgrade.h"
#include "common/BookingRecord.h"
#include "common/CodeSets.h"
#include "common/Documents.h"
#include "common/NumberFormat.h"
#include "common/ParamsHotel.h"
#include "common/TourOperRecord.h"
#include "common/Printouts.h"
#include "data/RecordTable.h"
#include "data/Series.h"
#include "kit/WidgetControls.h"
#include "kit/WidgetDoubtWayOut.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"
#include "platform/core/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmVoucherRoomUpgrade::TfrmVoucherRoomUpgrade(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmVoucherRoomUpgrade"));
  setWindowTitle(QStringLiteral("Έκδοση απόδειξης"));
  auto* grid = new QGridLayout(this);
  cbxHotelName = MakeComboBox(this, QStringLiteral("cbxHotelName"));
  cbxFacilities = MakeComboBox(this, QStringLiteral("cbxFacilities"), UpgradeServices());
  cbxPayment = MakeComboBox(this, QStringLiteral("cbxPayment"), PaymentChoices());
  // The upper limit of 9999 is repeated in the message btOKClick shows for a zero amount, so the
  // two must change together.
  edUpgradeAmmount = MakeMoneyEdit(this, QStringLiteral("edUpgradeAmmount"), Money(), Money::fromInt(9999));
  edUpgradeAmmount->setAlignment(Qt::AlignRight);
  dtpIssueDate = MakeDateEdit(this, QStringLiteral("dtpIssueDate"), QStringLiteral("dd/MM/yyyy"));
  edLeadName = MakeTextEdit(this, QStringLiteral("edLeadName"), 80, 40, TLetters::Capitals);
  edLeadName->setMinimumWidth(300);
  edVoucher = MakeReadOnlyEdit(this, QStringLiteral("edVoucher"), {.maximumWidth = 90});
  edSeries = MakeReadOnlyEdit(this, QStringLiteral("edSeries"), {.maximumWidth = 90});
  edVoucherNum = MakeReadOnlyEdit(this, QStringLiteral("edVoucherNum"), {.maximumWidth = 90});
  cbPDF = MakeCheckBox(this, QStringLiteral("cbPDF"), QStringLiteral("Αρχείο PDF"));
  cbPrintReipt = MakeCheckBox(this, QStringLiteral("cbPrintReipt"), QStringLiteral("Εκτυπωτή"));
  PlaceUnderCaption(*grid, 0, 0, QStringLiteral("Ξενοδοχείο"), cbxHotelName, 3);
  PlaceUnderCaption(*grid, 2, 0, QStringLiteral("Υπηρεσία"), cbxFacilities);
  PlaceUnderCaption(*grid, 2, 1, QStringLiteral("Εξόφληση"), cbxPayment);
  PlaceUnderCaption(*grid, 2, 2, QStringLiteral("Ποσό"), edUpgradeAmmount);
  PlaceUnderCaption(*grid, 4, 0, QStringLiteral("Όνομα"), edLeadName, 2);
  PlaceUnderCaption(*grid, 4, 2, QStringLiteral("Ημερομ. έκδοσης"), dtpIssueDate);
  PlaceUnderCaption(*grid, 6, 0, QStringLiteral("Παραστ"), edVoucher);
  PlaceUnderCaption(*grid, 6, 1, QStringLiteral("Σειρά"), edSeries);
  PlaceUnderCaption(*grid, 6, 2, QStringLiteral("Αριθμός"), edVoucherNum);
  grid->addWidget(MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("Εκτύπωση σέ")), 8, 0);
  grid->addWidget(cbPDF, 8, 1);
  grid->addWidget(cbPrintReipt, 8, 2);
  btOK = MakeButton(this, QStringLiteral("btOK"), QStringLiteral("OK"));
  btOK->setDefault(true);
  grid->addWidget(btOK, 9, 2, Qt::AlignRight);
  // activated fires for the operator's choice and not for setCurrentIndex, which is why FormShow
  // asks for the numbers itself.
  for (QComboBox* c : {cbxHotelName, cbxFacilities, cbxPayment})
    Connect(c, &QComboBox::activated, this, [this] { cbxHotelNameSelect(); });
  Connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

// Any hotel id other than 2 becomes 1, so stay_.hotel - 1 is always a valid index in the two-entry
// hotel list.
void TfrmVoucherRoomUpgrade::SetData(int hotelId, const QString& roomTypeName, const QString& bookingNumber,
                                     const QString& guestName, const QDate& arrival, const QDate& departure,
                                     int persons) {
  stay_ = {hotelId == 2 ? 2 : 1, roomTypeName, bookingNumber, guestName, arrival, departure, persons};
}

// The series are read first, since cbxHotelNameSelect at the end takes the letter and next number
// from them. The hotel list is cleared before it is filled, or a second showing would double it.
void TfrmVoucherRoomUpgrade::FormShow() {
  ReadSeries(db_);
  dtpIssueDate->setDate(Today());
  edLeadName->setText(stay_.guestName);
  cbxHotelName->clear();
  cbxHotelName->addItems({Hotel1Data[1], Hotel2Data[1]});
  cbxHotelName->setCurrentIndex(stay_.hotel - 1);
  cbxFacilities->setCurrentIndex(0);
  cbxPayment->setCurrentIndex(0);
  edVoucher->setText(QStringLiteral("ΑΠΥ"));
  edUpgradeAmmount->setFocus();
  cbxHotelNameSelect();
}

// Hotels count from 1 and the combo from 0; kind 0 is the receipt. The number is only a preview:
// what is printed comes from the stored line.
void TfrmVoucherRoomUpgrade::cbxHotelNameSelect() {
  const int hotel = cbxHotelName->currentIndex() + 1;
  edSeries->setText(SeriesLetterOf(0, hotel));
  edVoucherNum->setText(QString::number(NextNumberOf(0, hotel)));
}

void TfrmVoucherRoomUpgrade::btOKClick() {
  // Invalid amounts stop the work before the field is read.
  if (!AmountsValid(this)) return;
  const Money amount = edUpgradeAmmount->amount();
  if (amount.isZero()) {
    // A receipt of nothing is not issued: the amount is asked again.
    Dialogs().message(QStringLiteral("Δώστε το ποσό της υπηρεσίας (έως 9999)."));
    edUpgradeAmmount->setFocus();
    return;
  }
  const TVoucherLine line =
      BuildUpgradeReceipt(stay_, cbxHotelName->currentIndex() + 1, cbxFacilities->currentText(),
                          cbxPayment->currentIndex(), amount, dtpIssueDate->date(), edLeadName->text());
  // doubt_ travels with the call so that an earlier receipt of unknown fate is settled before a
  // new one is issued; otherwise a repeated OK could charge the service twice.
  const TIssuedReceipt issued = IssueUpgradeReceipt(db_, line, &doubt_);
  // Assigned before the check, so a failed OK also clears the receipt of an earlier one.
  Issued = issued.line;
  if (!issued.line) {
    // Not stored (or not known to be): a printed receipt would carry a number that may be issued
    // again.
    Dialogs().message(issued.error, TMsgKind::Error);
    // The dialog stays open for another try, with the series and number shown again.
    cbxHotelNameSelect();
    return;
  }
  // The earlier attempt had been stored after all. The operator is told its own number and its net
  // plus VAT, since these may differ from what the form now shows.
  if (issued.found)
    Dialogs().message(QStringLiteral("Η απόδειξη είχε εκδοθεί με την προηγούμενη έκδοση, με αριθμό %1 %2 και ποσό "
                                     "%3: δεν εκδόθηκε δεύτερη.")
                          .arg(issued.line->series, QString::number(issued.line->number),
                               FormatAmount(QStringLiteral("%0.2f"), issued.line->NetTotal + issued.line->VatTotal)));
  else Dialogs().message(QStringLiteral("Έκδοση απόδειξης : Επιτυχής!"));
  if (cbPDF->isChecked() || cbPrintReipt->isChecked()) {
    TVoucherDocument receipt;
    // Lines of a printed document start at index 1, so a single line goes there with a count of 1.
    receipt.VoucherLines[1] = *issued.line;
    receipt.VoucherLineCount = 1;
    // The two outputs are independent: with both boxes ticked the receipt is saved and printed,
    // with neither it is only stored.
    if (cbPDF->isChecked()) PrintVoucher(true, receipt, false, QString());
    if (cbPrintReipt->isChecked()) PrintVoucher(false, receipt, false, QString());
  }
  accept();
}

// A booking that cannot be read ends the call silently; one in any other status gets a message.
void OpenVoucherRoomUpgrade(QWidget* owner, DbConnection& db, int bookingId) {
  TBooking booking;
  if (!ReadRecordByKey(db, BookingTable(), bookingId, booking)) return;
  if (booking.booking_status != bsCheckedIn && booking.booking_status != bsCheckedOut) {
    Dialogs().message(QStringLiteral("Η κράτηση δεν έχει κάνει Checkin!"));
    return;
  }
  // The type of the room the guest actually has is preferred; the booked type serves only when the
  // room number finds no row.
  DbQuery type(db, QStringLiteral("SELECT room_types.room_type_name FROM rooms INNER JOIN room_types ON "
                                  "room_types.room_type_id = rooms.room_type_id WHERE rooms.room_number = :room"));
  type.setText(QStringLiteral("room"), booking.room_number);
  type.open();
  TfrmVoucherRoomUpgrade w(db, owner);
  w.SetData(booking.hotel_id,
            type.isEmpty() ? booking.booked_room_type_name : type.asText(QStringLiteral("room_type_name")),
            booking.booking_number, booking.lead_name, booking.arrival, booking.departure, booking.pax);
  ShowModal(w);
}

// QDialog sends accept, reject and the window's close button through done. When DoubtWayOut
// returns no value the dialog stays open; otherwise it closes with the value returned, not
// necessarily the one asked for.
void TfrmVoucherRoomUpgrade::done(int result) {
  if (const auto out = DoubtWayOut(db_, doubt_, result, ReceiptFoundLetGo)) TFormDialog::done(*out);
}
