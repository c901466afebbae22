/*
 * Makes two yearly report texts, bookings per hotel and overnight tax income, by running one
 * prepared statement repeatedly with different hotel and payment parameters. A booking belongs to
 * the year of its arrival in both.
 */
#include "app/MenuReports.h"

#include "common/NumberFormat.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "common/SqlConstants.h"
#include "common/SqlPeriod.h"
#include "platform/db/DbQuery.h"

// Counts the fetched rows, so the statement selects a single short column. The year is bound once
// and stays in force while the loop changes the hotel.
QString BookingsPerHotelReport(DbConnection& db, int year) {
  DbQuery q(db, QStringLiteral("SELECT room_number FROM bookings WHERE ") +
                    SqlInYear(QStringLiteral("arrival"), QStringLiteral("report_year")) +
                    QStringLiteral(" "
                                   "AND ( hotel_id = :hotel_id ) AND ( booking_status <> " SQL_BS_CANCELLED " )"));
  q.setInt(QStringLiteral("report_year"), year);
  int counts[2];
  for (int hotel = 1; hotel <= 2; ++hotel) {
    q.setInt(QStringLiteral("hotel_id"), hotel);
    q.open();
    counts[hotel - 1] = q.recordCount();
    q.close();
  }
  return QStringLiteral("Έτος αναφοράς : %1\r\n\n%2 : %3\r\n%4 : %5\r\n\nΣύνολο : %6")
      .arg(year)
      .arg(Hotel1Data[1])
      .arg(counts[0])
      .arg(Hotel2Data[1])
      .arg(counts[1])
      .arg(counts[0] + counts[1]);
}

// A stay across New Year counts with all its nights in the year it began. Bookings not yet checked
// in are left out, as no tax has been collected for them.
QString OvernightTaxIncomesReport(DbConnection& db, int year) {
  DbQuery q(db,
            QStringLiteral("SELECT SUM( ") + SqlStayNights +
                QStringLiteral(") AS summary_days FROM bookings "
                               "WHERE ") +
                SqlInYear(QStringLiteral("arrival"), QStringLiteral("report_year")) +
                QStringLiteral(" AND ( hotel_id = :hotel_id ) AND "
                               "(( booking_status = " SQL_BS_CHECKED_IN " ) OR ( booking_status = " SQL_BS_CHECKED_OUT
                               " )) AND ( tax_payment_type = :payment )"));
  q.setInt(QStringLiteral("report_year"), year);
  const struct {
    int hotel;
    int payment;
    const char* label;
  } runs[] = {{1, 0, "Ξενοδ. 1 Μετρητά    : "},
              {1, 1, "Ξενοδ. 1 Πιστωτική : "},
              {2, 0, "Ξενοδ. 2 Μετρητά    : "},
              {2, 1, "Ξενοδ. 2 Πιστωτική : "}};
  QStringList lines;
  // The sequence of runs fixes the sequence of lines, which the return statement picks by index:
  // hotel 1 cash and card, then hotel 2.
  for (const auto& run : runs) {
    q.setInt(QStringLiteral("hotel_id"), run.hotel);
    q.setInt(QStringLiteral("payment"), run.payment);
    q.open();
    const qint64 nights = q.asInt(QStringLiteral("summary_days"));  // no rows: NULL, read as 0
    q.close();
    // The rate is applied to the summed nights: at a rate of 0.50, 120 nights give 60.00.
    const Money tax = (run.hotel == 1 ? OvernightTax1 : OvernightTax2) * nights;
    lines << QString::fromUtf8(run.label) + FormatAmount(QStringLiteral("%12.2f"), tax);
  }
  // A line holding one blank separates the two hotels.
  return lines[0] + u'\r' + lines[1] + u'\r' + u' ' + u'\r' + lines[2] + u'\r' + lines[3];
}
