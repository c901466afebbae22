/*
 * Shows one booking as text on two pages, the booking itself and its guests, and sends the booking
 * page to e-mail or the printer. SetData stores the booking and the names that go with it, and
 * FormShow builds both pages from them, so the data must be set before showing. E-mail and print
 * take their lines from the text box and not from the booking, so they carry exactly what is on
 * screen.
 */
#include "bookings/frmBookingView.h"

#include "bookings/BookingSheet.h"
#include "guests/OpenPassports.h"
#include "mail/OpenEMailSend.h"
#include "kit/WidgetControls.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/ErrorGuard.h"
#include "kit/WidgetPrinterButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmBookingView::TfrmBookingView(DbConnection& db, QWidget* parent) : TFormDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmBookingView"));
  setWindowTitle(QStringLiteral("Προβολή Κράτησης"));
  resize(560, 640);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);
  // The sheet's text goes out as the message; the recipient is typed or picked there.
  imgEMail =
      MakeToolButton(this, QStringLiteral("imgEMail"), QStringLiteral("e-mail"), QStringLiteral("Αποστολή με e-mail"));
  // The memo is created further down, which is fine because the lambda captures the dialog and
  // looks the memo up at the click.
  Connect(imgEMail, &QToolButton::clicked, this,
          [this] { OpenEMailSend(this, db_, {}, memBookingData->toPlainText().split(u'\n')); });
  imgPrinter = new TPrinterButton(QStringLiteral("imgPrinter"), QStringLiteral("Εκτύπωση κράτησης"), this);
  cbPDF = MakeCheckBox(this, QStringLiteral("cbPDF"), QStringLiteral("PDF"));
  btPassports = MakeButton(this, QStringLiteral("btPassports"), QStringLiteral("Διαβατήριο"));
  btPassports1 = MakeButton(this, QStringLiteral("btPassports1"), QStringLiteral("Διαβατήρια"));
  // "Διαβατήριο" shows the stay's pictures one at a time, "Διαβατήρια" the first four together;
  // a booking neither in house nor departed has none (nothing opens).
  Connect(btPassports, &QPushButton::clicked, this, [this] { OpenPassports(this, booking_, false); });
  Connect(btPassports1, &QPushButton::clicked, this, [this] { OpenPassports(this, booking_, true); });
  top->addWidget(imgEMail);
  top->addWidget(imgPrinter);
  top->addWidget(cbPDF);
  top->addStretch();
  top->addWidget(btPassports);
  top->addWidget(btPassports1);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  layout->addWidget(PageControl1);
  tabBooking = new QWidget;
  tabBooking->setObjectName(QStringLiteral("tabBooking"));
  memBookingData = MakeMemo(tabBooking, QStringLiteral("memBookingData"), true);
  (new QVBoxLayout(tabBooking))->addWidget(memBookingData);
  PageControl1->addTab(tabBooking, QStringLiteral("Κράτηση"));
  tabGuests = new QWidget;
  tabGuests->setObjectName(QStringLiteral("tabGuests"));
  memGuestsData = MakeMemo(tabGuests, QStringLiteral("memGuestsData"), true);
  (new QVBoxLayout(tabGuests))->addWidget(memGuestsData);
  PageControl1->addTab(tabGuests, QStringLiteral("Πελάτες"));

  Connect(imgPrinter, &QToolButton::clicked, this, [this] { imgPrinterClick(); });
}

// Takes its own copy of the booking, which the passport buttons also use later, so the caller's
// record need not outlive this call.
void TfrmBookingView::SetData(const TBooking& booking, const QString& tourOperName, const QString& bookedRoomTypeName,
                              const QString& roomTypeName) {
  booking_ = booking;
  tourOperName_ = tourOperName;
  bookedRoomTypeName_ = bookedRoomTypeName;
  roomTypeName_ = roomTypeName;
}

// Empties both pages first: the guests page is filled only under a condition and would otherwise
// keep the guests of a booking shown before.
void TfrmBookingView::FormShow() {
  memBookingData->clear();
  memGuestsData->clear();
  // Brings the booking page to the front, whichever page was open at the last showing.
  PageControl1->setCurrentWidget(tabBooking);
  btPassports->setVisible(SheetHasPassports(booking_));
  btPassports1->setVisible(true);
  memBookingData->setPlainText(
      BookingSheetLines(booking_, tourOperName_, bookedRoomTypeName_, roomTypeName_).join(u'\n'));
  // The test that shows the single passport button also decides whether guests are read from the
  // database; if it fails, no query is made and the page stays blank.
  if (SheetHasPassports(booking_))
    memGuestsData->setPlainText(GuestsSheetLines(ReadSheetGuests(db_, booking_)).join(u'\n'));
}

// Prints the booking page even when the guests page is in front. The PDF box is read at the click,
// so it can be changed between two printouts.
void TfrmBookingView::imgPrinterClick() {
  PrintLines(cbPDF->isChecked(), QStringLiteral("Booking View"), false, false,
             memBookingData->toPlainText().split(u'\n'));
}
