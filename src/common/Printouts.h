#pragma once
// The drawn printouts of documents, day lists and balances. Each printout has two halves:
//   Layout...  builds the pages as drawing operations from the data and the printer's metrics
//              (what the tests read), and
//   Print...   chooses the printer (SelectPrinter), lays out on its metrics and prints one job;
//              it returns true when the job was printed.
// Pdf chooses the workstation's PDF printer instead of its system printer.

#include "common/BookingRecord.h"
#include "common/DocumentRecords.h"
#include "common/Documents.h"
#include "platform/print/PrintFrame.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// Hands the workstation's printers ([Printers] of User.ini) to the printing frame; the built-in
// PDF printer writes into the export folder (BookingsFolder). Called after ReadUserSettings and
// after the user settings change.
void UseWorkstationPrinters();

// ---- Receipt or invoice of services (a TVoucherDocument, Documents.h) -------------------------
// WithStayTax prints the document's stay-tax receipt inside a receipt and adds the stay tax to
// its grand total; a FileName is appended to the job's title.
QString VoucherJobTitle(const TVoucherLine& first, const QString& fileName);
TPrintLayout LayoutVoucher(const TPrintMetrics& m, const TVoucherDocument& Document, bool WithStayTax,
                           const QString& FileName);
bool PrintVoucher(bool Pdf, const TVoucherDocument& Document, bool WithStayTax, const QString& FileName);

// ---- Overnight stay-tax receipt ---------------------------------------------------------------
QString OvernightJobTitle(const TOvernightVoucher& v, const QString& fileName);
TPrintLayout LayoutOvernightTaxVoucher(const TPrintMetrics& m, const TOvernightVoucher& Voucher,
                                       const QString& FileName);
bool PrintOvernightTaxVoucher(bool Pdf, const TOvernightVoucher& Voucher, const QString& FileName);

// ---- Arrivals and departures of a day ---------------------------------------------------------
inline constexpr int MaxDayListRows = 100;

// One line of the departures list: a departing room, the marker DepartureMarker that ends the
// departures, or (after the marker) a room whose air conditioning is switched off that day.
struct TDepartureLine {
  QString Room;  // ≤ 16
  bool AC = false;
  bool Safe = false;
  QString LateCheckoutRoom;  // ≤ 16, empty: no late check-out
  bool LateCheckoutPaid = false;
  QString Note;         // ≤ 160
  QDateTime SwitchOff;  // after the marker: when the air conditioning is switched off
};
inline const QString DepartureMarker = QStringLiteral("00000000");

// Bookings (with TourOperName filled) and, parallel to them, whether each collects its balance
// (document kind receipt); at most MaxDayListRows of each.
TPrintLayout LayoutArrivals(const TPrintMetrics& m, const QList<TBooking>& Bookings, const QList<bool>& Flags);
bool PrintArrivals(bool Pdf, const QList<TBooking>& Bookings, const QList<bool>& Flags);

TPrintLayout LayoutDepartures(const TPrintMetrics& m, const QDate& Date, const QList<TDepartureLine>& Lines);
bool PrintDepartures(bool Pdf, const QDate& Date, const QList<TDepartureLine>& Lines);

// ---- Balance of a booking (or of the bookings under one booking number) -----------------------
TPrintLayout LayoutBalance(const TPrintMetrics& m, const TBooking& Booking, Money Charge, Money Remain,
                           const QDate& today);
bool PrintBalance(bool Pdf, const TBooking& Booking, Money Charge, Money Remain);
