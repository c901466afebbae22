// The demo hotel is believable: every status occurs, no room holds two stays on one night,
// the guests in house are in their rooms, and its parameters read back.
#include "DemoData.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "data/Startup.h"
#include "common/NumberFormat.h"
#include "common/ParamsBoard.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "common/ParamsSeries.h"
#include "accounting/Charges.h"
#include "accounting/HotelShares.h"
#include "accounting/IssuedDocuments.h"
#include "accounting/StayFeePayments.h"
#include "accounting/TourOperBalances.h"
#include "guests/GuestLists.h"
#include "guests/GuestOffers.h"
#include "guests/Offers.h"
#include "guests/OldGuests.h"
#include "housekeeping/ACSafe.h"
#include "housekeeping/BoardPeriods.h"
#include "housekeeping/CleaningMarks.h"
#include "housekeeping/Laundry.h"
#include "housekeeping/LateCheckouts.h"
#include "housekeeping/OpenLaundry.h"
#include "housekeeping/frmLaundryDeliveryReceipt.h"
#include "masterdata/Notes.h"
#include "masterdata/ToDo.h"
#include "plan/BookingsCompare.h"
#include "platform/db/DbQuery.h"
#include "reports/BookingFlow.h"
#include "reports/CompareBookings.h"
#include "reports/EarlyBookingDeposits.h"
#include "reports/FoodRevenues.h"
#include "reports/MealReport.h"
#include "reports/MonthlyOccupancy.h"
#include "reports/OldGuestsAverageAge.h"
#include "reports/RevenueFlow.h"
#include "reports/RevenueReports.h"
#include "reports/TourOperOccupancy.h"
#include "support/TestDb.h"
#include "platform/core/Clock.h"
#include "platform/ui/WidgetModal.h"

#include <QLabel>
#include <QSpinBox>
#include <functional>

class Demo : public DbTest {
protected:
  qint64 count(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.asInt("n");
  }
  qint64 roomTypeCount() { return count("SELECT COUNT(*) AS n FROM room_types"); }
  // A small hotel on a summer day of 2026.
  TDemoResult createSmallHotel(TDemoSize& size) {
    size.rooms = 24;
    size.bookings = 600;
    size.today = QDate(2026, 7, 15);
    return CreateDemoData(*db, size);
  }
};

TEST_F(Demo, SmallHotelIsConsistent) {
  TDemoSize size;
  const TDemoResult r = createSmallHotel(size);
  EXPECT_EQ(r.rooms, 24);
  EXPECT_GE(r.bookings, 500);
  EXPECT_LE(r.bookings, 600);

  DbQuery statuses(*db, "SELECT DISTINCT booking_status FROM bookings ORDER BY booking_status");
  statuses.open();
  EXPECT_EQ(statuses.recordCount(), 7);

  // Two stays of one room that occupy the same night (statuses 0, 2, 6 and checked-out 3).
  DbQuery overlaps(*db,
                   "SELECT COUNT(*) AS n FROM bookings a JOIN bookings b ON a.room_number = b.room_number "
                   "AND a.booking_id < b.booking_id AND a.arrival < b.departure AND b.arrival < a.departure "
                   "WHERE a.room_number <> '' AND a.booking_status IN (0, 2, 3, 6) "
                   "AND b.booking_status IN (0, 2, 3, 6)");
  overlaps.open();
  EXPECT_EQ(overlaps.asInt("n"), 0);

  DbQuery inHouse(*db,
                  "SELECT COUNT(*) AS n FROM bookings b JOIN rooms r ON r.booking_id = b.booking_id "
                  "WHERE b.booking_status = 2 AND r.room_number = b.room_number AND r.name_1 = b.lead_name");
  inHouse.open();
  DbQuery checkedIn(*db, "SELECT COUNT(*) AS n FROM bookings WHERE booking_status = 2");
  checkedIn.open();
  EXPECT_GT(checkedIn.asInt("n"), 0);
  EXPECT_EQ(inHouse.asInt("n"), checkedIn.asInt("n"));

  // A few future stays change room half-way, into a room of their type that is free then.
  DbQuery moves(*db,
                "SELECT COUNT(*) AS n FROM bookings b JOIN rooms r1 ON r1.room_number = b.room_number "
                "JOIN rooms r2 ON r2.room_number = b.break_room_number WHERE b.break_date > b.arrival "
                "AND b.break_date < b.departure AND r1.room_type_id = r2.room_type_id");
  moves.open();
  EXPECT_GT(moves.asInt("n"), 0);
  // Another stay's nights in the room moved into: in its own room until its move (if any), in
  // the room it moved to from its move on.
  DbQuery clash(*db,
                "SELECT COUNT(*) AS n FROM bookings m JOIN bookings o ON o.booking_id <> m.booking_id "
                "AND o.booking_status IN (0, 2, 6) WHERE m.break_room_number <> '' AND ("
                "( o.room_number = m.break_room_number AND o.arrival < m.departure AND "
                "  IF( o.break_room_number <> '', o.break_date, o.departure ) > m.break_date ) OR "
                "( o.break_room_number = m.break_room_number AND o.break_date < m.departure AND "
                "  o.departure > m.break_date ))");
  clash.open();
  EXPECT_EQ(clash.asInt("n"), 0);
  // Dates as a front desk would have them: nothing was booked or cancelled after today, nor
  // booked after its arrival or cancelled before its booking.
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings WHERE booking_date > '2026-07-15' OR booking_date > arrival"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings WHERE booking_status = 4 AND (cancel_date > '2026-07-15' "
                  "OR cancel_date < booking_date)"),
            0);
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM bookings WHERE arrival > '2026-07-15'"), 0);

  // Each departed stay left its own former guests, as the check-out writes them; no other
  // booking has any.
  const qint64 departed = count("SELECT COUNT(*) AS n FROM bookings WHERE booking_status = 3");
  EXPECT_GT(departed, 0);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM old_guests"), departed);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings b JOIN old_guests g ON g.old_guest_id = b.old_guests_id "
                  "AND g.booking_id = b.booking_id AND g.room_number = b.room_number AND g.arrival = b.arrival "
                  "AND g.departure = b.departure AND g.hotel_id = b.hotel_id AND g.touroper_id = b.touroper_id "
                  "AND g.name_1 = b.lead_name AND g.name_2 = b.name_2 AND g.name_3 = b.name_3 AND g.name_4 = b.name_4 "
                  "AND g.passport_1 <> '' WHERE b.booking_status = 3"),
            departed);
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings WHERE booking_status <> 3 AND old_guests_id <> -1"), 0);

  VATRooms = 0;
  ReadParameters(*db);
  ReadSeries(*db);
  // The departed stays have their documents; each counter gives the number after its last one.
  const std::pair<int, const char*> series[] = {
      {APYNumber1, "SELECT MAX(receipt_number) + 1 AS n FROM a_receipts"},
      {TPYNumber1, "SELECT MAX(invoice_number) + 1 AS n FROM a_invoices"},
      {TDNumber1, "SELECT MAX(overnight_number) + 1 AS n FROM a_overnight_tax"},
      {APYNumber2, "SELECT MAX(receipt_number) + 1 AS n FROM b_receipts"},
      {TPYNumber2, "SELECT MAX(invoice_number) + 1 AS n FROM b_invoices"},
      {TDNumber2, "SELECT MAX(overnight_number) + 1 AS n FROM b_overnight_tax"}};
  for (const auto& [number, last] : series) {
    EXPECT_GT(number, 1) << last;
    EXPECT_EQ(number, count(last)) << last;
  }
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings b WHERE booking_status = 3 AND NOT EXISTS ( SELECT 1 FROM "
                  "a_receipts r WHERE r.booking_number = b.booking_number AND r.departure = b.departure ) AND NOT "
                  "EXISTS ( SELECT 1 FROM a_invoices r WHERE r.booking_number = b.booking_number AND r.departure = "
                  "b.departure ) AND NOT EXISTS ( SELECT 1 FROM b_receipts r WHERE r.booking_number = b.booking_number "
                  "AND r.departure = b.departure ) AND NOT EXISTS ( SELECT 1 FROM b_invoices r WHERE r.booking_number "
                  "= b.booking_number AND r.departure = b.departure )"),
            0);
  EXPECT_EQ(VATRooms, 13);
  EXPECT_EQ(SeasonCount, 9);
  EXPECT_EQ(Hotel1Data[1], "ΞΕΝΟΔΟΧΕΙΟ ΑΚΡΟΓΙΑΛΙ Α.Ε.");
  EXPECT_FALSE(ColorsNeverStored());  // the first start does not reset and restart

  // What the front desk reads: every booking names its guests, one name per person (a booking
  // holds four), and the guests in a room are the booking's.
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings WHERE lead_name = '' OR name_1 <> lead_name"), 0);
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM bookings WHERE pax = 1"), 0);
  for (int n = 2; n <= 4; ++n) {
    const QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM bookings WHERE (name_%1 = '') <> (pax < %1)").arg(n);
    EXPECT_EQ(count(sql), 0) << sql.toStdString();
  }
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings b JOIN rooms r ON r.booking_id = b.booking_id "
                  "WHERE r.name_2 <> b.name_2 OR r.name_3 <> b.name_3 OR r.name_4 <> b.name_4"),
            0);
  // A booking's hotel is its room's, and its stay tax is that hotel's parameter for each night.
  EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bookings b JOIN rooms r ON r.room_number = b.room_number "
                  "WHERE b.hotel_id <> r.hotel_id"),
            0);
  EXPECT_GT(count("SELECT COUNT(*) AS n FROM bookings WHERE hotel_id = 2"), 0);
  EXPECT_NE(OvernightTax1, OvernightTax2);
  DbQuery tax(*db,
              "SELECT COUNT(*) AS n FROM bookings WHERE overnight_tax <> DATEDIFF( departure, arrival ) * "
              "IF( hotel_id = 1, :tax1, :tax2 )");
  tax.setMoney("tax1", OvernightTax1);
  tax.setMoney("tax2", OvernightTax2);
  tax.open();
  EXPECT_EQ(tax.asInt("n"), 0);

  // Room only is all accommodation; every board keeps a part of the price as accommodation.
  EXPECT_EQ(ChargeSplitAccomm[1], 100);
  for (int board = 2; board <= 10; ++board) {
    EXPECT_GT(ChargeSplitAccomm[board], 0) << board;
    EXPECT_LT(ChargeSplitAccomm[board], 100) << board;
  }
  // The hotels' operators and the late check-out prices exist.
  for (const int id : {Hotel1TourOperId, Hotel2TourOperId}) {
    DbQuery oper(*db, "SELECT COUNT(*) AS n FROM touroper WHERE touroper_id = :id AND enabled = 1");
    oper.setInt("id", id);
    oper.open();
    EXPECT_EQ(oper.asInt("n"), 1) << id;
  }
  EXPECT_NE(Hotel1TourOperId, Hotel2TourOperId);
  DbQuery late(*db, "SELECT COUNT(*) AS n FROM rates WHERE rates_set_id = :set AND year = 2026 AND saizon_5 > 0");
  late.setInt("set", LateCheckOutRatesId);
  late.open();
  EXPECT_EQ(late.asInt("n"), roomTypeCount());

  // The footers' two lines are cut between words, so the documents print whole words and the
  // parameters dialog shows the footer as one sentence.
  for (const auto* data : {&Hotel1Data, &Hotel2Data}) {
    const QString line7 = (*data)[7], line8 = (*data)[8];
    EXPECT_FALSE(line7.trimmed().isEmpty());
    if (!line8.isEmpty()) {
      EXPECT_EQ(line7.size(), 40) << line7.toStdString();
      EXPECT_TRUE(line7.endsWith(u' ') || line8.startsWith(u' ')) << (line7 + "|" + line8).toStdString();
    }
  }
}

namespace {
// One line of the table below: a window (or list) and what it reads on its first showing, as
// the number of rows it shows for a hotel (0: the window does not choose a hotel).
struct TShownRows {
  const char* window;
  bool perHotel;
  std::function<qint64(int hotel)> rows;
};
}  // namespace

// Every window reached from the menus has something real to show on the demo hotel when it
// first opens on today: documents, balances and payments, housekeeping, guest services, former
// guests, reports and mail, for both hotels where the window picks one.
TEST_F(Demo, EveryWindowShowsRowsOnItsFirstShowing) {
  const QDate today = Today();
  TDemoSize size;  // the size scripts/run makes
  size.today = today;
  CreateDemoData(*db, size);
  ReadParameters(*db);
  ReadSeries(*db);
  const int year = today.year();
  const QDate monthFirst(year, today.month(), 1), monthLast(year, today.month(), today.daysInMonth());

  // The rows a window's statement gives, those of one hotel's rooms when hotel is not 0.
  auto shown = [&](QString sql, int hotel, const QString& roomColumn,
                   const std::function<void(DbQuery&)>& bind = {}) -> qint64 {
    while (sql.endsWith(u';')) sql.chop(1);
    DbQuery q(*db, QStringLiteral("SELECT COUNT(*) AS n FROM ( ") + sql + QStringLiteral(" ) AS shown") +
                       (hotel == 0 ? QString()
                                   : QStringLiteral(" JOIN rooms ON rooms.room_number = shown.") + roomColumn +
                                         QStringLiteral(" WHERE rooms.hotel_id = :hotel_of_room")));
    if (hotel != 0) q.setInt(QStringLiteral("hotel_of_room"), hotel);
    if (bind) bind(q);
    q.open();
    return q.asInt(QStringLiteral("n"));
  };
  auto issued = [&](TIssuedKind kind, int hotel) -> qint64 {
    DbQuery list(*db);
    TIssuedFilter f;
    f.hotel = hotel;
    f.from = QDate(year, 1, 1);
    f.to = kind == TIssuedKind::Invoices ? today : QDate(year, 12, 31);
    f.year = year;
    SetIssuedList(list, kind, f);
    list.open();
    return list.recordCount();
  };
  auto period = [&](DbQuery& q) {
    q.setDate(QStringLiteral("from_date"), monthFirst);
    q.setDate(QStringLiteral("to_date"), monthLast);
  };

  const TShownRows table[] = {
      // Accounting.
      {"Αποδείξεις", true, [&](int h) { return issued(TIssuedKind::Receipts, h); }},
      {"Τιμολόγια", true, [&](int h) { return issued(TIssuedKind::Invoices, h); }},
      {"Διπλότυπα φόρου διαμονής", true, [&](int h) { return issued(TIssuedKind::OvernightTax, h); }},
      {"Υπόλοιπα πρακτόρων: τιμολόγια και πληρωμές", false,
       [&](int) {
         qint64 n = 0;
         for (const TTourOperBalance& b : ReadTourOperBalances(*db, year))
           n += b.InvoicesTotal > Money() && b.PaymentsTotal > Money();
         return n;
       }},
      {"Υπόλοιπα online πρακτόρων", false,
       [&](int) {
         qint64 n = 0;
         for (const TOnlineTourOperBalance& b : ReadOnlineTourOperBalances(*db, year)) n += b.GrossTotal > Money();
         return n;
       }},
      {"Πληρωμές πρακτόρων", false,
       [&](int) {
         qint64 n = 0;
         for (const TTourOperBalance& b : ReadTourOperBalances(*db, year))
           n += shown(TourOperPaymentsSql(), 0, {}, [&](DbQuery& q) {
             q.setInt(QStringLiteral("touroper_id"), b.TourOperId);
             q.setInt(QStringLiteral("report_year"), year);
           });
         return n;
       }},
      {"Αναλογία ξενοδοχείων ανά τρίμηνο", true,
       [&](int h) {
         qint64 n = 0;
         for (const TQuarterDocuments& q : ReadQuarterDocuments(*db, year)) n += (h == 1 ? q.A : q.B) > Money();
         return n;
       }},
      {"Τρόπος πληρωμής φόρου διαμονής", false,
       [&](int) {
         return shown(StayFeeArrivalsSql(), 0, {},
                      [&](DbQuery& q) { q.setDate(QStringLiteral("report_date"), today); });
       }},
      {"Χρεώσεις δωματίων", true,
       [&](int h) { return shown(ChargesListSql(false), h, QStringLiteral("room_number")); }},
      // Housekeeping and guest services.
      {"Καθαριότητα: σημάδια της εβδομάδας", true,
       [&](int h) {
         return shown(QStringLiteral("SELECT * FROM cleaning WHERE cleaning_date BETWEEN :from_date AND :to_date"), h,
                      QStringLiteral("room_number"), [&](DbQuery& q) {
                        q.setDate(QStringLiteral("from_date"), today.addDays(-6));
                        q.setDate(QStringLiteral("to_date"), today.addDays(1));
                      });
       }},
      {"Καθαριότητα: σημειώσεις", false, [&](int) { return shown(CleaningNotesSql(false), 0, {}); }},
      {"Συντήρηση", true,
       [&](int h) {
         return shown(QStringLiteral("SELECT * FROM rooms WHERE room_note <> ''"), h, QStringLiteral("room_number"));
       }},
      {"Ιματισμός του μήνα", false, [&](int) { return shown(LaundryListSql(), 0, {}, period); }},
      {"Κλιματιστικά και χρηματοκιβώτια", true,
       [&](int h) {
         return shown(ACSafeListSql(ACSafeViewOf(1)->condition, ACSafeSortOrder(1, true)), h,
                      QStringLiteral("room_number"));
       }},
      {"Ημιδιαμονές (καινούργιες)", true,
       [&](int h) { return shown(LateCheckoutsSql(TLateCheckoutView::New), h, QStringLiteral("departure_room")); }},
      {"Διατροφή του έτους", true,
       [&](int h) {
         return shown(BoardPeriodsSql(TBoardView::Year), h, QStringLiteral("room_number"),
                      [&](DbQuery& q) { q.setInt(QStringLiteral("report_year"), year); });
       }},
      // Guests.
      {"Πελάτες στο ξενοδοχείο", true, [&](int h) { return shown(InHouseRoomsSql, h, QStringLiteral("room_number")); }},
      {"Παλιοί πελάτες", true,
       [&](int h) {
         DbQuery q(*db);
         TOldGuestsList(true).Open(q);
         qint64 n = 0;
         for (q.first(); !q.eof(); q.next()) n += q.asInt(QStringLiteral("hotel_id")) == h;
         return n;
       }},
      {"Προσφορές σε πελάτες", false, [&](int) { return shown(GuestOffersListSql, 0, {}); }},
      {"Εκπτώσεις", false,
       [&](int) {
         DbQuery q(*db);
         TOffersFilter f;
         f.Year = year;
         return qint64(OpenOffers(q, f));
       }},
      // Reports.
      {"Μέση ηλικία του μήνα", false,
       [&](int) { return qint64(OldGuestBirthdaysBetween(*db, monthFirst, monthLast).size()); }},
      {"Πληρότητα του έτους", true,
       [&](int h) {
         TOccupancyRequest r;
         r.Year = year;
         r.FromMonth = 1;
         r.ToMonth = 12;
         r.Hotel = h;
         return qint64(ReadOccupancyStays(*db, r).size());
       }},
      {"Πληρότητα πρακτόρων πέρσι", true,
       [&](int h) {
         TTourOperRequest r;
         r.Year = year - 1;
         r.Hotel = h;
         return qint64(ReadOccupancyOldGuests(*db, r).size());
       }},
      {"Ροή εσόδων: φέτος και πέρσι", false,
       [&](int) {
         const TRevenueFlow f = LoadRevenueFlow(*db, year, year - 1, true);
         return qint64(f.Compare && f.First.LastIndex > 0 && f.Second.LastIndex > 0);
       }},
      {"Έσοδα πρακτόρων", false, [&](int) { return qint64(ReadRevenues(*db, year).Listed.size()); }},
      {"Έσοδα διατροφής", false, [&](int) { return qint64(ReadFoodRevenues(*db, year).FoodTotal > Money()); }},
      {"Γεύματα του έτους", false, [&](int) { return qint64(!ReadMealYear(*db, year).NoData); }},
      {"Προκαταβολές early booking", false,
       [&](int) { return qint64(ReadEarlyBookingTotal(*db, EarlyBooking).Deposits > Money()); }},
      {"Σύγκριση κρατήσεων", false,
       [&](int) { return qint64(ReadSeasonBookings(*db, false, year, QDate(year, 1, 1), QDate(year, 12, 31)).Count); }},
      {"Ροή κρατήσεων", false, [&](int) { return qint64(ReadFlowBookings(*db, today.addDays(-365), today).size()); }},
      // Mail and the rest.
      {"Απεσταλμένα e-mail", false, [&](int) { return shown(QStringLiteral("SELECT * FROM email_sent"), 0, {}); }},
      {"Βιβλία διευθύνσεων (όλα τα τέσσερα)", false,
       [&](int) { return shown(QStringLiteral("SELECT DISTINCT book FROM emails"), 0, {}) / 4; }},
      {"Θέματα, πρότυπα και λογαριασμός e-mail", false,
       [&](int) {
         return std::min({shown(QStringLiteral("SELECT * FROM email_subjects"), 0, {}),
                          shown(QStringLiteral("SELECT * FROM email_templates"), 0, {}),
                          shown(QStringLiteral("SELECT * FROM email_smtp"), 0, {})});
       }},
      {"Σημειώσεις", false, [&](int) { return qint64(ReadNotes(*db).size()); }},
      {"Υπενθυμίσεις", false, [&](int) { return shown(ToDoListSql, 0, {}); }},
      {"Αποκλεισμένες κρατήσεις", false, [&](int) { return qint64(!ExcludedNumbersText(*db).isEmpty()); }},
      {"Χρήστες μπαρ", false, [&](int) { return shown(QStringLiteral("SELECT * FROM bar_users"), 0, {}); }},
  };
  for (const TShownRows& line : table)
    for (const int hotel : line.perHotel ? std::vector<int>{1, 2} : std::vector<int>{0})
      EXPECT_GT(line.rows(hotel), 0) << line.window << (hotel ? " / ξενοδοχείο " + std::to_string(hotel) : "");
}

// Former guests reach back over several years in both hotels, and the balances of the earlier
// years add up to their documents and payments.
TEST_F(Demo, FormerGuestsAndBalancesOverSeveralYears) {
  TDemoSize size;
  const TDemoResult r = createSmallHotel(size);
  EXPECT_GT(r.earlierBookings, 0);
  for (int hotel : {1, 2}) {
    DbQuery years(*db, "SELECT COUNT(DISTINCT YEAR( departure )) AS n FROM old_guests WHERE hotel_id = :hotel");
    years.setInt("hotel", hotel);
    years.open();
    EXPECT_GE(years.asInt("n"), size.earlierSeasons + 1) << hotel;
  }
  // Nothing of the earlier summers is still in house or to come, and every such stay was
  // checked out, cancelled or a no-show.
  EXPECT_EQ(
      count("SELECT COUNT(*) AS n FROM bookings WHERE YEAR( arrival ) < 2025 AND booking_status NOT IN (3, 4, 5)"), 0);
  // The years before last are paid in full: each bank-transfer operator paid what its invoices
  // of the year and its no-shows ask, so its balance of the year stands at zero.
  ReadParameters(*db);
  for (int year = 2023; year <= 2024; ++year) {
    int invoiced = 0;
    for (const TTourOperBalance& b : ReadTourOperBalances(*db, year)) {
      invoiced += b.InvoicesTotal > Money();
      EXPECT_TRUE(BalanceFigures(b).Remain.isZero())
          << year << " " << b.DisplayName.toStdString() << " " << BalanceFigures(b).Remain.toString().toStdString();
    }
    EXPECT_GT(invoiced, 0) << year;
  }
  // Every balance's totals row is the sum of its rows as shown, to the cent, in every year.
  const auto amount = [](const QString& text) {
    QString t = text;
    t.remove(NumberFormatSettings.CurrencyString);
    t = t.trimmed();
    if (!NumberFormatSettings.ThousandSeparator.isNull()) t.remove(NumberFormatSettings.ThousandSeparator);
    return Money::fromString(t.replace(NumberFormatSettings.DecimalSeparator, u'.'));
  };
  const auto addsUp = [&](const TGridCells& cells, int firstRow, const char* what, int year) {
    const int totals = int(cells.size()) - 1;
    if (totals <= firstRow) return;  // no rows, no totals row
    for (int c = 1; c < int(cells[totals].size()); ++c) {
      Money sum;
      for (int r = firstRow; r < totals; ++r)
        if (!cells[r][c].text.trimmed().isEmpty()) sum += amount(cells[r][c].text);
      EXPECT_EQ(amount(cells[totals][c].text), sum) << what << " " << year << " column " << c;
    }
  };
  for (int year = 2023; year <= 2026; ++year) {
    QList<TTourOperBalance> bank = ReadTourOperBalances(*db, year);
    addsUp(TourOperBalanceCells(bank), 1, "bank", year);
    RemoveCommissions(bank);
    addsUp(TourOperBalanceCells(bank), 1, "bank without commission", year);
    addsUp(OnlineTourOperBalanceCells(ReadOnlineTourOperBalances(*db, year)), 1, "card", year);
    const TRevenues revenues = ReadRevenues(*db, year);
    if (revenues.Listed.size() < MaxListedRevenues) {
      // Operators without bookings are not listed; they add nothing.
      addsUp(RevenueCells(revenues), 1, "revenues", year);
    }
    addsUp(MonthRevenueCells(ReadMonthRevenues(*db, year)), 0, "months", year);
  }
}

// The delivery to the laundry proposes the day's towels and bed linen: in the demo hotel each
// count stands under a kind of its own sort, the towels under a towel, the sheets under a sheet
// or a pillowcase.
TEST_F(Demo, LaundryProposalCountsEachUnderItsKind) {
  TDemoSize size;
  createSmallHotel(size);
  const TLaundryPersons persons = LaundryPersons(ReadLaundryDay(*db, size.today));
  const int towels = persons.TowelPersons + persons.FullChangePersons;
  const int sheets = persons.SheetPersons + persons.FullChangePersons;
  ASSERT_NE(towels, sheets) << "the day tells the two counts apart";
  QStringList shown;
  SetModalHandler([&](QDialog& d) {
    auto& w = dynamic_cast<TfrmLaundryDeliveryReceipt&>(d);
    w.show();
    for (int k = 0; k < LinenKindCount; ++k)
      if (w.edLinen[size_t(k)]->value() != 0)
        shown << QStringLiteral("%1=%2").arg(w.lbLinen[size_t(k)]->text()).arg(w.edLinen[size_t(k)]->value());
    w.hide();
    return int(QDialog::Rejected);
  });
  LaundryDeliveryReceipt(nullptr, *db, ldDelivery, size.today);
  SetModalHandler({});
  const QString t = QString::number(towels), s = QString::number(sheets);
  QStringList expected = {"Πετσέτα μπάνιου=" + t, "Πετσέτα χεριών=" + t, "Μαξιλαροθήκη=" + s, "Σεντόνι μονό=" + s};
  if (sheets == 0) expected = expected.mid(0, 2);
  EXPECT_EQ(shown.join(u',').toStdString(), expected.join(u',').toStdString());
}
