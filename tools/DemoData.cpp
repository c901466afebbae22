#include "DemoData.h"

#include "data/Parameters.h"
#include "data/Series.h"
#include "data/Startup.h"
#include "common/CodeSets.h"
#include "common/ParamsBoard.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "common/ParamsSeries.h"
#include "common/SqlConstants.h"
#include "accounting/Charges.h"
#include "guests/CheckOut.h"
#include "guests/GuestOffers.h"
#include "masterdata/Notes.h"
#include "plan/BookingsCompare.h"
#include "platform/core/Money.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <random>

namespace {

struct RoomTypeDef {
  const char* name;
  const char* shortName;
  int rank, pax, inf, share;  // share: weight of the type among the rooms
  bool doubleAc;
  int font, background;  // 0x00BBGGRR
  int basePrice;         // nightly price in the middle season, euros
};

const RoomTypeDef kTypes[] = {
    {"Μονόκλινο", "SGL", 1, 1, 0, 8, false, 0x000000, 0xE0F0FF, 45},
    {"Δίκλινο", "DBL", 2, 2, 1, 30, false, 0x000000, 0xD0FFD0, 60},
    {"Τρίκλινο", "TRPL", 3, 3, 1, 16, false, 0x000000, 0xFFE0C0, 75},
    {"Δίκλινο θέα θάλασσα", "DBLSV", 4, 2, 1, 18, false, 0x800000, 0xFFF0D0, 80},
    {"Οικογενειακό", "FAM", 5, 4, 2, 16, true, 0x000080, 0xD0E8FF, 105},
    {"Σουίτα", "SUITE", 6, 4, 2, 12, true, 0xFFFFFF, 0x604020, 150},
};

struct TourOperDef {
  const char* display;
  const char* name;
  const char* country;
  bool online;
  int commission;
  int voucherType;
  int foodSet;
  int planColor;
  int ebk, nrf, opq;  // season discounts: positive percent, negative euros a night
};

const TourOperDef kTourOpers[] = {
    {"ΑΠΕΥΘΕΙΑΣ", "Πελάτες απευθείας", "Ελλάδα", false, 0, 2, 1, 0x00C0FF, 0, 0, 0},
    {"AEGEAN SUN", "Aegean Sun Holidays Ltd", "Ηνωμένο Βασίλειο", false, 20, 1, 2, 0xFFC080, 10, 0, 0},
    {"NORDLICHT", "Nordlicht Reisen GmbH", "Γερμανία", false, 18, 1, 2, 0x80FF80, 12, 5, 0},
    {"BLUE HORIZON", "Blue Horizon Tours SA", "Γαλλία", false, 15, 1, 3, 0xFF80C0, 8, 0, -5},
    {"WEBSTAY", "WebStay Online BV", "Ολλανδία", true, 17, 0, 1, 0xC0C0FF, 0, 10, 0},
    // Hotel 2 as a customer: its operator takes the invoices of guests that hotel 1 overbooked
    // into the annex. It brings no bookings of its own.
    {"ΠΑΡΑΡΤΗΜΑ", "Ακρογιάλι Παράρτημα Ε.Π.Ε.", "Ελλάδα", false, 0, 1, 1, 0xE0E0E0, 0, 0, 0},
};
// The operators that bring bookings: all but the last.
constexpr int kBookingTourOpers = int(std::size(kTourOpers)) - 1;
// Hotel 1's own price list is the direct guests' operator's; hotel 2 stands as the last one.
constexpr int kHotel1TourOper = 0;
constexpr int kHotel2TourOper = int(std::size(kTourOpers)) - 1;

// Stay tax a night, per hotel; the bookings carry what the parameters say.
const Money kStayTax[3] = {Money(), Money::fromString("1.50"), Money::fromString("0.50")};

// Rate sets: the contracts (percent of the price list) and the late check-out prices.
const char* const kRateSetNames[] = {"Τιμοκατάλογος", "Συμβόλαιο Α", "Συμβόλαιο Β", "Online", "Late Checkout"};
constexpr int kRateSetPercent[] = {100, 80, 80, 90, 40};
constexpr int kLateCheckOutRateSet = 5;

// Percent of a stay's charge that is accommodation, per board: room only, BB, HB, FB, HI, AI,
// HB1, HB2, FB1, FB2.
constexpr int kAccommodationShare[10] = {100, 90, 75, 65, 60, 55, 75, 70, 65, 60};

const char* const kFirstNames[] = {"Γιώργος", "Μαρία",   "Νίκος",    "Ελένη",  "Κώστας", "Άννα",    "Δημήτρης",
                                   "Σοφία",   "Γιάννης", "Κατερίνα", "John",   "Emma",   "Hans",    "Anna",
                                   "Pierre",  "Claire",  "Lars",     "Ingrid", "Marco",  "Giulia",  "Peter",
                                   "Sarah",   "Jan",     "Eva",      "Thomas", "Laura",  "Michael", "Julia"};
const char* const kLastNames[] = {"Παπαδόπουλος", "Γεωργίου", "Οικονόμου", "Δημητρίου", "Ιωάννου", "Νικολάου",
                                  "Κωνσταντίνου", "Smith",    "Johnson",   "Müller",    "Schmidt", "Dubois",
                                  "Martin",       "Jansen",   "de Vries",  "Rossi",     "Bianchi", "Andersson",
                                  "Nielsen",      "Brown",    "Wilson",    "Fischer",   "Weber",   "Lefebvre"};
const char* const kCountries[] = {"Ελλάδα",   "Ηνωμένο Βασίλειο", "Γερμανία", "Γαλλία",
                                  "Ολλανδία", "Ιταλία",           "Σουηδία",  "Δανία"};
const char* const kBoards[] = {"", "BB", "HB", "FB", "AI"};
const char* const kNotes[] = {"",
                              "",
                              "",
                              "",
                              "Επέτειος γάμου",
                              "Άφιξη αργά το βράδυ",
                              "Χρειάζεται βρεφική κούνια",
                              "Χωρίς γλουτένη",
                              "Επαναλαμβανόμενος πελάτης"};
const char* const kRequests[] = {
    "", "", "", "Ήσυχο δωμάτιο", "Κοντά στον ανελκυστήρα", "Θέα θάλασσα αν γίνεται", "Διπλό κρεβάτι"};

class Rng {
public:
  explicit Rng(quint32 seed) : gen_(seed) {}
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  bool chance(int percent) { return between(1, 100) <= percent; }
  template <typename T, size_t N>
  const T& pick(const T (&a)[N]) {
    return a[size_t(between(0, int(N) - 1))];
  }

private:
  std::mt19937 gen_;
};

// The season period (1..9) of a day, as the parameters divide the year: January to March, a
// month each from April to October, then November and December.
int seasonOf(const QDate& d) { return d.month() <= 3 ? 1 : d.month() >= 11 ? 9 : d.month() - 2; }
// Price factor of a season period, percent of the base price: high in summer. The price list
// and the bookings both price by it, so a booking's nightly rate is its season's list price.
int seasonFactor(int season) {
  static const int f[10] = {0, 70, 85, 95, 115, 140, 150, 125, 100, 75};
  return f[season];
}

QString guestName(Rng& rng) {
  return QString::fromUtf8(rng.pick(kLastNames)) + u' ' + QString::fromUtf8(rng.pick(kFirstNames));
}

// The names a booking carries: the lead guest is the first guest, and every further person (up
// to the four names of a booking) has a name of his own.
QStringList bookingNames(Rng& rng, const QString& lead, int persons) {
  QStringList names = {lead};
  while (names.size() < std::min(persons, 4)) names << guestName(rng);
  while (names.size() < 4) names << QString();
  return names;
}

}  // namespace

namespace {
// The program parameters of the demo hotel: VAT, stay tax, seasons of the year, board prices,
// the two hotels' letterheads and the document series.
void writeDemoParameters(DbConnection& db, const QDate& today, const QVector<int>& operIds) {
  ReadParameters(db);
  ReadSeries(db);
  VATRooms = 13;
  VATFood = 13;
  OvernightTax1 = kStayTax[1];
  OvernightTax2 = kStayTax[2];
  ACStd = Money::fromInt(8);
  ACApt = Money::fromInt(12);
  Safe = Money::fromInt(3);
  PersonReduction = Money::fromInt(10);
  // The early-booking deadline is the coming one: the season it belongs to is the one on sale,
  // and its early bookings are the ones the deposits window shows.
  EarlyBooking = QDate(today.year(), 3, 31);
  if (today > EarlyBooking) EarlyBooking = EarlyBooking.addYears(1);
  DecimalDigits = 2;
  RoundMode = 0;
  MenuAC = true;
  LateCheckOutRatesId = kLateCheckOutRateSet;
  for (int board = 1; board <= 10; ++board) ChargeSplitAccomm[board] = kAccommodationShare[board - 1];
  FoodHB1 = QStringLiteral("HALF BOARD PLUS");
  FoodHB2 = QStringLiteral("HALF BOARD DRINKS");
  FoodFB1 = QStringLiteral("FULL BOARD PLUS");
  FoodFB2 = QStringLiteral("FULL BOARD DRINKS");
  // Nine periods over the year, high in summer, as seasonOf() prices them.
  const int starts[] = {1, 4, 5, 6, 7, 8, 9, 10, 11};
  for (int s = 1; s <= MaxSeasons; ++s) {
    const QDate from(today.year(), starts[s - 1], 1);
    const QDate to = s < MaxSeasons ? QDate(today.year(), starts[s], 1).addDays(-1) : QDate(today.year(), 12, 31);
    Seasons[s] = {from, to};
  }
  for (int set = 1; set <= FoodSetCount; ++set)
    for (int board = 1; board <= FoodBoardCount; ++board) {
      const int adult = 10 + board * 5 + (set - 1) * 2;
      FoodPriceAdult[board][set] = Money::fromInt(adult);
      FoodPriceChild[board][set] = Money::fromInt(adult / 2);
    }
  const char* const hotel1[] = {"ΞΕΝΟΔΟΧΕΙΟ ΑΚΡΟΓΙΑΛΙ Α.Ε.", "Ξενοδοχειακές υπηρεσίες",
                                "Παραλία Φαληρακίου, 85100 Ρόδος", "ΑΦΜ 099887766 - ΔΟΥ Ρόδου", "Τηλ. 22410 12345",
                                "info@akrogiali.example",
                                // The footer's two lines are its first 40 characters and the rest,
                                // cut between two words.
                                "Ευχαριστούμε για τη διαμονή σας και σας ", "περιμένουμε ξανά!"};
  const char* const hotel2[] = {"ΑΚΡΟΓΙΑΛΙ ΠΑΡΑΡΤΗΜΑ",
                                "Ενοικιαζόμενα διαμερίσματα",
                                "Παραλία Φαληρακίου, 85100 Ρόδος",
                                "ΑΦΜ 099887766 - ΔΟΥ Ρόδου",
                                "Τηλ. 22410 12346",
                                "annex@akrogiali.example",
                                "Καλή αντάμωση!",
                                ""};
  for (int i = 1; i <= HotelDataLines; ++i) {
    Hotel1Data[i] = QString::fromUtf8(hotel1[i - 1]);
    Hotel2Data[i] = QString::fromUtf8(hotel2[i - 1]);
  }
  const char* const sets[] = {"Βασικός", "Συμβόλαια", "Premium", "Ειδικός"};
  for (int i = 1; i <= FoodSetCount; ++i) FoodSetNames[i] = QString::fromUtf8(sets[i - 1]);
  DefaultFoodSet = 1;
  Hotel1TourOperId = operIds.value(kHotel1TourOper);
  Hotel2TourOperId = operIds.value(kHotel2TourOper);
  CompareBookingsYear = today.year();
  // A delivery proposes the towels of the day under kinds 1 and 2 and the bed linen under 3 and 4,
  // as the program's own names have them.
  const char* const linen[] = {"Πετσέτα μπάνιου", "Πετσέτα χεριών",   "Μαξιλαροθήκη",
                               "Σεντόνι μονό",    "Σεντόνι διπλό",    "Πατάκι",
                               "Κουβέρτα",        "Πετσέτα θαλάσσης", "Τραπεζομάντηλο"};
  for (int i = 1; i <= LinenCount; ++i) LinenNames[i] = QString::fromUtf8(linen[i - 1]);
  WriteParameters(db);
  APYLetter1 = QStringLiteral("Α");
  TPYLetter1 = QStringLiteral("Α");
  TDLetter1 = QStringLiteral("Α");
  APYLetter2 = QStringLiteral("Β");
  TPYLetter2 = QStringLiteral("Β");
  TDLetter2 = QStringLiteral("Β");
  // Each number is the one the next document takes: a new installation's first is number 1.
  for (int* number : {&APYNumber1, &TPYNumber1, &TDNumber1, &APYNumber2, &TPYNumber2, &TDNumber2}) *number = 1;
  WriteSeries(db);
  // The demo starts with the program's own colours, as after the first start's reset.
  ResetColorsToDefaults();
  WriteColors(db);
}
}  // namespace

namespace {
// The documents of the departed stays, as the departures issued them: one receipt (or invoice,
// for operators paid by bank transfer) per group with a line per room, numbered per hotel in
// order of departure, each with its stay-tax receipt; the counters then point past them. Half
// of the invoices older than a month are marked as sent.
void addDemoDocuments(DbConnection& db, const QDate& today) {
  for (int hotel = 1; hotel <= 2; ++hotel) {
    const QString prefix = hotel == 1 ? QStringLiteral("a_") : QStringLiteral("b_");
    const QString series = hotel == 1 ? QStringLiteral("Α") : QStringLiteral("Β");
    for (int kind = 0; kind <= 1; ++kind) {
      const QString table = prefix + (kind == 0 ? QStringLiteral("receipts") : QStringLiteral("invoices"));
      const QString stem = kind == 0 ? QStringLiteral("receipt") : QStringLiteral("invoice");
      // Accommodation is four fifths of the total, board the rest; 13 % VAT included in both. A
      // line's amounts are cents, as a departure issues them: gross, then VAT, net the rest.
      DbQuery ins(
          db,
          QStringLiteral("INSERT INTO %1 (%2_series, %2_number, issue_date, payment, touroper_id, "
                         "booking_number, food, room_type, room_number, guest_name, arrival, departure, "
                         "pax, rooms_net, rooms_vat, food_net, food_vat) "
                         "SELECT :series, DENSE_RANK() OVER (ORDER BY departure, booking_number), departure, "
                         "IF( :kind = 1, 3, payoff_1_type ), touroper_id, booking_number, food, "
                         "booked_room_type_name, room_number, lead_name, arrival, departure, pax, "
                         "rooms_gross - ROUND( rooms_gross * 13 / 113, 2 ), ROUND( rooms_gross * 13 / 113, 2 ), "
                         "food_gross - ROUND( food_gross * 13 / 113, 2 ), ROUND( food_gross * 13 / 113, 2 ) "
                         "FROM ( SELECT *, ROUND( booking_total * 0.8, 2 ) AS rooms_gross, "
                         "ROUND( booking_total, 2 ) - ROUND( booking_total * 0.8, 2 ) AS food_gross "
                         "FROM bookings ) AS b WHERE hotel_id = :hotel AND booking_status = 3 AND voucher_type = :kind "
                         "ORDER BY departure, booking_number, LENGTH( room_number ), room_number")
              .arg(table, stem));
      ins.setText("series", series);
      ins.setInt("hotel", hotel);
      ins.setInt("kind", kind);
      ins.execute();
    }
    DbQuery sent(
        db, QStringLiteral("UPDATE %1invoices SET sent_date = DATE_ADD( issue_date, INTERVAL 3 DAY ) "
                           "WHERE issue_date < DATE_SUB( :today, INTERVAL 1 MONTH ) AND MOD( invoice_number, 2 ) = 0")
                .arg(prefix));
    sent.setDate("today", today);
    sent.execute();
    // One stay-tax receipt per group, naming its receipt or invoice.
    DbQuery tax(
        db,
        QStringLiteral("INSERT INTO %1overnight_tax (overnight_series, overnight_number, voucher_name, voucher_series, "
                       "voucher_number, issue_date, booking_number, num_of_rooms, guest_name, arrival, departure, "
                       "tax_per_night) SELECT :series, ROW_NUMBER() OVER (ORDER BY departure, booking_number), "
                       "voucher_name, :series, voucher_number, departure, booking_number, rooms, guest_name, arrival, "
                       "departure, :tax FROM ( SELECT 'ΑΠΥ' AS voucher_name, receipt_number AS voucher_number, "
                       "booking_number, departure, MIN( arrival ) AS arrival, MIN( guest_name ) AS guest_name, "
                       "COUNT(*) AS rooms FROM %1receipts GROUP BY receipt_number, booking_number, departure "
                       "UNION ALL SELECT 'ΤΠΥ', invoice_number, booking_number, departure, MIN( arrival ), "
                       "MIN( guest_name ), COUNT(*) FROM %1invoices GROUP BY invoice_number, booking_number, departure "
                       ") AS docs")
            .arg(prefix));
    tax.setText("series", series);
    tax.setMoney("tax", hotel == 1 ? Money::fromString("1.50") : Money::fromString("0.50"));
    tax.execute();
  }
  const struct {
    const char* key;
    const char* table;
    const char* number;
    int* global;
  } counters[] = {{"APYNumber1", "a_receipts", "receipt_number", &APYNumber1},
                  {"TPYNumber1", "a_invoices", "invoice_number", &TPYNumber1},
                  {"TDNumber1", "a_overnight_tax", "overnight_number", &TDNumber1},
                  {"APYNumber2", "b_receipts", "receipt_number", &APYNumber2},
                  {"TPYNumber2", "b_invoices", "invoice_number", &TPYNumber2},
                  {"TDΝumber2", "b_overnight_tax", "overnight_number", &TDNumber2}};
  for (const auto& c : counters) {
    DbQuery next(db, QStringLiteral("SELECT COALESCE( MAX( %1 ), 0 ) + 1 FROM %2").arg(c.number, c.table));
    next.open();
    *c.global = next.value(0, 0).toInt();
    DbQuery store(db, "UPDATE params SET value_int = :value WHERE key_name = :key");
    store.setInt("value", *c.global);
    store.setText("key", QString::fromUtf8(c.key));
    store.execute();
  }
}

// A few stays that change room half-way: allocated stays of at least four nights arriving in the
// coming weeks move, from their third night on, to a room of the same type that is free then.
void addRoomMoves(DbConnection& db, const QDate& today) {
  DbQuery candidates(
      db, QStringLiteral("SELECT b.booking_id, b.room_number, b.arrival, b.departure, r.room_type_id FROM bookings b "
                         "JOIN rooms r ON r.room_number = b.room_number WHERE b.booking_status = 0 "
                         "AND b.arrival BETWEEN :from AND :to AND DATEDIFF( b.departure, b.arrival ) >= 4 "
                         "ORDER BY b.arrival, b.booking_id LIMIT 12"));
  candidates.setDate(QStringLiteral("from"), today);
  candidates.setDate(QStringLiteral("to"), today.addDays(30));
  candidates.open();
  DbQuery freeRoom(
      db, QStringLiteral("SELECT r.room_number FROM rooms r WHERE r.room_type_id = :type AND r.room_number <> :room "
                         "AND NOT EXISTS ( SELECT 1 FROM bookings o WHERE o.booking_status IN ") +
              SqlRoomHoldingStatuses +
              QStringLiteral(" AND ( o.room_number = r.room_number OR o.break_room_number = r.room_number ) "
                             "AND o.arrival < :departure AND o.departure > :moved ) ORDER BY ") +
              RoomOrderOf("r") + QStringLiteral(" LIMIT 1"));
  DbQuery move(db, QStringLiteral("UPDATE bookings SET break_date = :moved, break_room_number = :to_room, "
                                  "break_status = 0 WHERE booking_id = :id"));
  int moves = 0;
  for (; !candidates.eof() && moves < 4; candidates.next()) {
    const QDate moved = candidates.asDate(QStringLiteral("arrival")).addDays(2);
    freeRoom.setInt(QStringLiteral("type"), candidates.asInt(QStringLiteral("room_type_id")));
    freeRoom.setText(QStringLiteral("room"), candidates.asText(QStringLiteral("room_number")));
    freeRoom.setDate(QStringLiteral("departure"), candidates.asDate(QStringLiteral("departure")));
    freeRoom.setDate(QStringLiteral("moved"), moved);
    freeRoom.open();
    if (freeRoom.isEmpty()) continue;
    move.setDate(QStringLiteral("moved"), moved);
    move.setText(QStringLiteral("to_room"), freeRoom.asText(QStringLiteral("room_number")));
    move.setInt(QStringLiteral("id"), candidates.asInt(QStringLiteral("booking_id")));
    move.execute();
    ++moves;
  }
}
}  // namespace

namespace {
// Housekeeping of the demo: the history of the stays that ended in the last two months and a few
// rooms with damage to repair (the marks of the rooms in house come with the cleaning schedule).
void addDemoHousekeeping(DbConnection& db, const QDate& today) {
  DbQuery past(db, QStringLiteral("SELECT room_number, arrival, departure FROM bookings WHERE booking_status = :status "
                                  "AND departure BETWEEN :from AND :to AND room_number <> '' ORDER BY departure"));
  past.setInt(QStringLiteral("status"), bsCheckedOut);
  past.setDate(QStringLiteral("from"), today.addDays(-60));
  past.setDate(QStringLiteral("to"), today);
  past.open();
  DbQuery archive(db, QStringLiteral("INSERT INTO cleaning_archive ( room_number, cleaning_action, cleaning_date ) "
                                     "VALUES ( :room, :action, :day )"));
  auto archived = [&](const QString& room, int action, const QDate& day) {
    archive.setText(QStringLiteral("room"), room);
    archive.setInt(QStringLiteral("action"), action);
    archive.setDate(QStringLiteral("day"), day);
    archive.execute();
  };
  for (; !past.eof(); past.next()) {
    const QString room = past.asText(QStringLiteral("room_number"));
    const QDate arrival = past.asDate(QStringLiteral("arrival")), departure = past.asDate(QStringLiteral("departure"));
    archived(room, caArchiveArrival, arrival);
    for (QDate d = arrival.addDays(1); d < departure; d = d.addDays(1)) {
      const qint64 night = arrival.daysTo(d);
      if (night % 4 == 0) archived(room, caTowelsAndSheets, d);
      else if (night % 2 == 0) archived(room, caClean, d);
    }
    archived(room, caArchiveDeparture, departure);
  }

  DbQuery damage(db, QStringLiteral("UPDATE rooms SET room_note = :note WHERE room_number = :room"));
  const std::pair<const char*, const char*> damages[] = {{"102", "Στάζει η βρύση του μπάνιου"},
                                                         {"205", "Σπασμένο πόμολο μπαλκονόπορτας"},
                                                         {"311", "Καμένη λάμπα κομοδίνου"}};
  for (const auto& [room, note] : damages) {
    damage.setText(QStringLiteral("room"), QString::fromLatin1(room));
    damage.setText(QStringLiteral("note"), QString::fromUtf8(note));
    damage.execute();
  }
}

// The revenue flow opens on this year against the last one.
void addDemoReports(DbConnection& db, const QDate& today) {
  DbQuery ins(db,
              "INSERT INTO params (key_name, value_int, value_str) VALUES ('CompareBookingsYear', :year, '') "
              "ON DUPLICATE KEY UPDATE value_int = VALUES(value_int)");
  ins.setInt("year", today.year());
  ins.execute();
  CompareBookingsYear = today.year();

  // The classic operators pay a share of their early bookings in advance (20 %, 25 % or 30 %),
  // so that the early-booking deposits have something to show.
  DbQuery early(db, QStringLiteral("UPDATE touroper SET early_book_payment = 20 + 5 * ( touroper_id MOD 3 ) "
                                   "WHERE online_touroper = 0"));
  early.execute();
}

// The partner hotel that takes overbooked guests: the customer block of its invoices.
void addDemoPartnerHotel(DbConnection& db) {
  const char* const lines[] = {
      "ΦΑΡΟΣ",      "ΦΑΡΟΣ ΞΕΝΟΔΟΧΕΙΑΚΗ ΑΕ", "Ακτή Κουντουριώτη 12", "73131 Χανιά", "099887766",
      "ΔΟΥ Χανίων", "Ξενοδοχείο 4*"};
  DbQuery ins(db,
              "INSERT INTO params (key_name, value_int, value_str) VALUES (:key, 0, :value) "
              "ON DUPLICATE KEY UPDATE value_str = VALUES(value_str)");
  for (int n = 1; n <= OverbookHotelLines; ++n) {
    ins.setText("key", QStringLiteral("HotelOverBook%1").arg(n));
    ins.setText("value", QString::fromUtf8(lines[n - 1]));
    ins.execute();
  }
}

// The cleaning schedule of the rooms in house: a cleaning every day of the stay so far, towels
// every third day and a full change every fifth, a refusal now and then, tomorrow planned, and a
// few notes for the staff.
void addDemoCleaning(DbConnection& db, const QDate& today) {
  DbQuery stays(db, QStringLiteral("SELECT rooms.room_number, bookings.arrival, bookings.departure FROM rooms "
                                   "JOIN bookings ON rooms.booking_id = bookings.booking_id "
                                   "WHERE rooms.name_1 <> '' ORDER BY ") +
                        QString::fromLatin1(SqlRoomOrderRooms.view()));
  stays.open();
  DbQuery ins(db, QStringLiteral("INSERT INTO cleaning ( room_number, cleaning_date, cleaning_action, cleaning_note ) "
                                 "VALUES ( :room_number, :cleaning_date, :cleaning_action, :cleaning_note )"));
  const char* notes[] = {"Βρεφική κούνια", "Επιπλέον μαξιλάρι", "Όχι πριν τις 11:00", "Αλλεργία σε σκόνη"};
  for (int n = 0; !stays.eof(); stays.next(), ++n) {
    const QDate arrival = stays.asDate(QStringLiteral("arrival")),
                departure = stays.asDate(QStringLiteral("departure"));
    for (QDate d = arrival.addDays(1); d < departure && d <= today.addDays(1); d = d.addDays(1)) {
      const int night = int(arrival.daysTo(d));
      int code = night % 5 == 0 ? caTowelsAndSheets : night % 3 == 0 ? caTowels : caClean;
      if (d < today && (n + night) % 17 == 0) code = caCleanRefused;
      ins.setText(QStringLiteral("room_number"), stays.asText(QStringLiteral("room_number")));
      ins.setDate(QStringLiteral("cleaning_date"), d);
      ins.setInt(QStringLiteral("cleaning_action"), code);
      ins.setText(QStringLiteral("cleaning_note"),
                  d == today && n % 9 == 0 ? QString::fromUtf8(notes[(n / 9) % 4]) : QString());
      ins.execute();
    }
  }
}

// The rentals and the laundry: the A/C of the guests in house is switched off at their departure,
// for some a day or two earlier at an hour of that day; the laundry has a delivery each morning
// of the last thirteen months and the receipt of it a day later.
void addDemoRentalsAndLaundry(DbConnection& db, const QDate& today, Rng& rng) {
  DbQuery inHouse(db, "SELECT booking_id, departure FROM bookings WHERE booking_status = 2 AND ac <> 0");
  inHouse.open();
  DbQuery setOff(db, "UPDATE bookings SET ac_switch_off = :off WHERE booking_id = :id");
  for (inHouse.first(); !inHouse.eof(); inHouse.next()) {
    const QDate departure = inHouse.asDate("departure");
    QDateTime off(departure, QTime(0, 0));
    if (rng.chance(25) && departure.addDays(-2) > today)
      off = QDateTime(departure.addDays(-int(rng.between(1, 2))),
                      QTime(int(rng.between(9, 22)), rng.chance(50) ? 30 : 0));
    setOff.setDateTime("off", off);
    setOff.setInt("id", inHouse.asInt("booking_id"));
    setOff.execute();
  }
  DbQuery ins(db,
              "INSERT INTO laundry (trans_date, direction, linen_1, linen_2, linen_3, linen_4, linen_5, "
              "linen_6, linen_7, linen_8, linen_9) VALUES (:d, :dir, :l1, :l2, :l3, :l4, :l5, :l6, :l7, :l8, :l9)");
  for (QDate day = today.addDays(-395); day < today; day = day.addDays(1)) {
    int counts[9];
    for (int& c : counts) c = int(rng.between(0, 40));
    for (int dir : {1, 2}) {
      ins.setDate("d", dir == 1 ? day : day.addDays(1));
      ins.setInt("dir", dir);
      for (int k = 0; k < 9; ++k)
        ins.setInt(QStringLiteral("l%1").arg(k + 1),
                   dir == 1 ? counts[k] : std::max(0, counts[k] - int(rng.between(0, 2))));
      ins.execute();
    }
  }
}

// The payments the balances show: the operators that pay by bank transfer paid part of the last
// year and of this one (their invoices come with the documents of the departed stays), and the
// years before last in full: for such a year they paid what its invoices ask and the net of its
// no-shows, which the balance counts as bookings not invoiced, so the year's balance stands at
// zero.
void addDemoBalances(DbConnection& db, const QDate& today, int earlierSeasons) {
  DbQuery full(db,
               "INSERT INTO payments ( saizon, touroper_id, ammount, payment_date, payment_type ) "
               "SELECT :year, t.touroper_id, SUM( owed.total ), :paid_on, 2 FROM touroper t JOIN ( "
               "SELECT touroper_id, rooms_net + rooms_vat + food_net + food_vat AS total FROM a_invoices "
               "WHERE YEAR( issue_date ) = :year UNION ALL "
               "SELECT touroper_id, rooms_net + rooms_vat + food_net + food_vat FROM b_invoices "
               "WHERE YEAR( issue_date ) = :year UNION ALL "
               "SELECT touroper_id, booking_total - commission FROM bookings WHERE YEAR( arrival ) = :year "
               "AND booking_status = 5 AND invoiced = 0 ) AS owed ON owed.touroper_id = t.touroper_id "
               "WHERE t.invoices_send <> 0 GROUP BY t.touroper_id");
  for (int year = today.year() - earlierSeasons - 1; year < today.year() - 1; ++year) {
    full.setInt("year", year);
    full.setDate("paid_on", QDate(year, 12, 20));
    full.execute();
  }
  DbQuery pay(db,
              "INSERT INTO payments ( saizon, touroper_id, ammount, payment_date, payment_type ) "
              "SELECT :year, t.touroper_id, ROUND( SUM( b.booking_total - b.commission ) * :part / 100, 0 ), "
              ":paid_on, 2 FROM touroper t JOIN bookings b ON b.touroper_id = t.touroper_id "
              "WHERE t.invoices_send <> 0 AND b.booking_status = 3 AND YEAR( b.arrival ) = :year "
              "GROUP BY t.touroper_id");
  const struct {
    int year, part;
    QDate paidOn;
  } rounds[] = {{today.year() - 1, 90, QDate(today.year() - 1, 12, 20)},
                {today.year(), 40, today.addDays(-30)},
                {today.year(), 25, today.addDays(-5)}};
  for (const auto& r : rounds) {
    pay.setInt("year", r.year);
    pay.setInt("part", r.part);
    pay.setDate("paid_on", r.paidOn);
    pay.execute();
  }
}

// Some guests of the days around today pay the stay fee by card, so that the payment way window
// shows both ways.
void addDemoStayFeePayments(DbConnection& db, const QDate& today) {
  DbQuery card(db, QStringLiteral("UPDATE bookings SET tax_payment_type = 1 WHERE arrival BETWEEN :from AND :to "
                                  "AND MOD( booking_id, 3 ) = 0"));
  card.setDate(QStringLiteral("from"), today.addDays(-7));
  card.setDate(QStringLiteral("to"), today.addDays(7));
  card.execute();
}

// Late check-outs and board periods sold during stays: a share of the stays in house and of
// those that have left, picked by their keys so that the same data comes every time. Past late
// check-outs are paid; the board periods cover the first nights of their stays.
void addDemoGuestServices(DbConnection& db, const QDate& today) {
  DbQuery late(
      db, QStringLiteral(
              "INSERT INTO late_checkout (departure, departure_room, latecheckout_room, latecheckout_paid, ammount) "
              "SELECT departure, IF( break_done <> 0, break_room_number, room_number ), "
              "IF( break_done <> 0, break_room_number, room_number ), departure < :today, 20 + booking_id % 4 * 5 "
              "FROM bookings WHERE booking_status IN ( 2, 3 ) AND room_number <> '' "
              "AND ( booking_id % 9 = 0 OR ( departure BETWEEN :today AND :today + INTERVAL 1 DAY AND booking_id % 3 = "
              "0 ) )"));
  late.setDate(QStringLiteral("today"), today);
  late.execute();
  DbQuery board(
      db, QStringLiteral(
              "INSERT INTO board (booking_id, from_date, to_date, food_type, pax, inf, day_charge) "
              "SELECT booking_id, arrival, LEAST( departure, arrival + INTERVAL 3 DAY ), "
              "ELT( 1 + booking_id % 3, 'BB', 'HB', 'FB' ), GREATEST( pax, 1 ), inf, GREATEST( pax, 1 ) * 15 + inf * 8 "
              "FROM bookings WHERE booking_status IN ( 2, 3 ) AND departure > arrival AND booking_id % 7 = 0"));
  board.execute();
}
// The address books (all four), a few stored subjects and templates, and a year of sent mail
// with a couple of failed sends.
void addDemoMail(DbConnection& db, const QDate& today) {
  DbQuery contact(db, QStringLiteral("INSERT INTO emails ( book, name, email, note ) VALUES ( :book, :name, :email, "
                                     ":note )"));
  struct Contact {
    int book;
    const char* name;
    const char* email;
    const char* note;
  };
  const Contact contacts[] = {
      {abPersonal, "Λογιστήριο Μαρκάκη", "logistirio@example.gr", "μηνιαία στοιχεία"},
      {abPersonal, "Πλυντήρια Κρήτης", "info@plyntiria.example.gr", ""},
      {abPersonal, "Τεχνικός κλιματισμού", "service@klima.example.gr", "κλήση πριν τις 10"},
      {abVip, "Κος Ηλίας Σταυρίδης", "stavridis@example.com", "σουίτα με θέα"},
      {abVip, "Mrs Helen Becker", "h.becker@example.de", "every June"},
      {abCustomers, "Anna Lindqvist", "anna.lindqvist@example.se", ""},
      {abCustomers, "Marco Rossi", "marco.rossi@example.it", ""},
      {abCustomers, "Γιώργος Παπαδάκης", "gpapadakis@example.gr", ""},
  };
  for (const Contact& c : contacts) {
    contact.setInt(QStringLiteral("book"), c.book);
    contact.setText(QStringLiteral("name"), QString::fromUtf8(c.name));
    contact.setText(QStringLiteral("email"), QString::fromUtf8(c.email));
    contact.setText(QStringLiteral("note"), QString::fromUtf8(c.note));
    contact.execute();
  }
  DbQuery operators(db, QStringLiteral("INSERT INTO emails ( book, name, email, note ) SELECT :book, name, email, '' "
                                       "FROM touroper WHERE email <> ''"));
  operators.setInt(QStringLiteral("book"), abTourOperators);
  operators.execute();

  const char* const subjects[] = {"Επιβεβαίωση κράτησης", "Booking confirmation", "Τιμολόγιο διαμονής",
                                  "Προσφορά για την επόμενη σεζόν"};
  DbQuery subject(db, QStringLiteral("INSERT INTO email_subjects ( subject ) VALUES ( :subject )"));
  for (const char* text : subjects) {
    subject.setText(QStringLiteral("subject"), QString::fromUtf8(text));
    subject.execute();
  }
  const std::pair<const char*, const char*> templates[] = {
      {"Επιβεβαίωση", "Σας ευχαριστούμε για την κράτησή σας.\nΣας περιμένουμε!\n\nΜε εκτίμηση,\nΗ ρεσεψιόν"},
      {"Confirmation", "Thank you for your booking.\nWe look forward to welcoming you.\n\nKind regards,\nFront desk"},
      {"Υπογραφή", "Ξενοδοχείο Lumarin\nΤηλ. 28210 00000"},
  };
  DbQuery tmpl(db, QStringLiteral("INSERT INTO email_templates ( header, body ) VALUES ( :header, :body )"));
  for (const auto& [header, body] : templates) {
    tmpl.setText(QStringLiteral("header"), QString::fromUtf8(header));
    tmpl.setText(QStringLiteral("body"), QString::fromUtf8(body));
    tmpl.execute();
  }

  DbQuery sent(db, QStringLiteral("INSERT INTO email_sent ( sent_date, from_email, to_email, subject, body ) VALUES "
                                  "( :sent_date, :from_email, :to_email, :subject, :body )"));
  const QString from = QStringLiteral("Κρατήσεις Lumarin <reservations@example.com>");
  for (int i = 0; i < 60; ++i) {
    const Contact& c = contacts[i % std::size(contacts)];
    const QDateTime when(today.addDays(-365 + i * 6), QTime(8 + i % 10, (i * 7) % 60));
    QString to = QString::fromUtf8(c.email);
    if (i == 17 || i == 44) to += QStringLiteral("  ** ΣΦΑΛΜΑ **");  // sends the server refused
    sent.setDateTime(QStringLiteral("sent_date"), when);
    sent.setText(QStringLiteral("from_email"), from);
    sent.setText(QStringLiteral("to_email"), to);
    sent.setText(QStringLiteral("subject"), QString::fromUtf8(subjects[i % std::size(subjects)]));
    sent.setText(QStringLiteral("body"), QString::fromUtf8(templates[i % 2].second));
    sent.execute();
  }
}

// One SMTP account for the sending window, on this machine's own mail port: the window has a
// sender to show; a send fails with the server's reason where no mail server runs.
void addDemoMailAccount(DbConnection& db) {
  DbQuery q(db,
            QStringLiteral("INSERT INTO email_smtp ( sender_alias, username, password, smtp_server, port, ssl_tls ) "
                           "VALUES ( :alias, :username, '', 'localhost', '587', 0 )"));
  q.setText(QStringLiteral("alias"), QStringLiteral("Ξενοδοχείο Lumarin"));
  q.setText(QStringLiteral("username"), QStringLiteral("reception@lumarin.test"));
  q.execute();
}
}  // namespace

namespace {
// The bar and restaurant post to the rooms in house: something most days of the last week of
// each stay, by the bar users, to the room's first or second guest; every fourth room has paid
// what it owed until yesterday.
void addDemoCharges(DbConnection& db, const QDate& today) {
  const char* const users[] = {"Μπαρ πισίνας", "Εστιατόριο", "Ρεσεψιόν"};
  DbQuery barUsers(db);
  SetupBarUsersQuery(barUsers);
  for (const char* user : users) AddBarUser(barUsers, QString::fromUtf8(user));
  const std::pair<const char*, const char*> items[] = {{"Καφές", "3.50"},   {"Αναψυκτικό", "2.80"},
                                                       {"Κοκτέιλ", "9.00"}, {"Δείπνο α λα καρτ", "42.00"},
                                                       {"Μπύρα", "4.50"},   {"Μίνι μπαρ", "12.00"}};
  DbQuery stays(db, QStringLiteral("SELECT rooms.room_number, rooms.name_1, rooms.name_2, bookings.arrival FROM rooms "
                                   "JOIN bookings ON rooms.booking_id = bookings.booking_id "
                                   "WHERE rooms.name_1 <> '' ORDER BY ") +
                        QString::fromLatin1(SqlRoomOrderRooms.view()));
  stays.open();
  for (int n = 0; !stays.eof(); stays.next(), ++n) {
    TCharge c;
    c.room_number = stays.asText(QStringLiteral("room_number"));
    const QString second = stays.asText(QStringLiteral("name_2"));
    Money owed;
    for (QDate d = std::max(stays.asDate(QStringLiteral("arrival")), today.addDays(-6)); d <= today; d = d.addDays(1)) {
      const int k = n + int(today.daysTo(d));
      if (k % 3 == 0) continue;
      const auto& [name, amount] = items[size_t(k + 6) % std::size(items)];
      c.guest_name = k % 2 != 0 && !second.isEmpty() ? second : stays.asText(QStringLiteral("name_1"));
      c.charge_date = d;
      c.charge_name = QString::fromUtf8(name);
      c.ammount = Money::fromString(QString::fromLatin1(amount));
      c.user_name = QString::fromUtf8(users[size_t(k + 3) % std::size(users)]);
      SaveCharge(db, c);
      if (d < today) owed += c.ammount;
    }
    if (n % 4 == 0 && owed > Money()) {
      c.guest_name = stays.asText(QStringLiteral("name_1"));
      c.charge_date = today.addDays(-1);
      c.charge_name = PaymentChargeName;
      c.ammount = StoredAmount(owed, true);
      c.user_name = QString::fromUtf8(users[2]);
      SaveCharge(db, c);
    }
  }
}

// Price offers the front desk sent to guests who asked, for stays in the coming months: each
// night priced from the direct guests' price list, split into the periods of its season prices
// as the offer window splits a costing, with the board of two adults.
void addDemoGuestOffers(DbConnection& db, const QDate& today, const QVector<int>& typeIds, int operId) {
  DbQuery oper(db, QStringLiteral("SELECT name FROM touroper WHERE touroper_id = :id"));
  oper.setInt(QStringLiteral("id"), operId);
  oper.open();
  const struct {
    const char* guest;
    int inDays, nights, type, board;
    const char* note;
  } offers[] = {{"Βασιλείου Ανδρέας", 20, 7, 1, 1, "Ζητά ήσυχο δωμάτιο"},
                {"Keller Martin", 45, 10, 4, 2, ""},
                {"Laurent Sophie", 75, 5, 3, 0, "Επέτειος γάμου"},
                {"Παππά Ειρήνη", 110, 14, 5, 3, "Δύο ενήλικες και δύο παιδιά"},
                {"Holm Erik", 150, 4, 0, 1, ""}};
  for (size_t i = 0; i < std::size(offers); ++i) {
    const auto& o = offers[i];
    TGuestOfferCosting costing;
    const QDate arrival = today.addDays(o.inDays);
    for (int night = 0; night < o.nights; ++night)
      costing.RoomDayCharges.push_back(
          Money::fromUnits(int64_t(kTypes[o.type].basePrice) * seasonFactor(seasonOf(arrival.addDays(night))) * 100));
    costing.StayDays = o.nights;
    costing.FoodFinalTotal = o.board == 0 ? Money() : FoodPriceAdult[o.board][DefaultFoodSet] * (2 * o.nights);
    costing.PriceTourOperId = operId;
    const TGuestOfferPeriods periods = GuestOfferPeriodsOf(costing, o.board);
    if (periods.TooMany) continue;
    TGuestOffer offer;
    offer.offer_date = today.addDays(-int(i) * 3 - 1);
    offer.guest_name = QString::fromUtf8(o.guest);
    offer.arrival = arrival;
    offer.departure = arrival.addDays(o.nights);
    offer.touroper_id = operId;
    offer.touroper_name = oper.asText(QStringLiteral("name"));
    offer.room_type_id = typeIds.value(o.type);
    offer.food = QString::fromLatin1(BoardCodes[size_t(o.board)]);
    offer.period_1_days = periods.Days[0];
    offer.period_2_days = periods.Days[1];
    offer.period_3_days = periods.Days[2];
    offer.period_1_rate = periods.Rates[0];
    offer.period_2_rate = periods.Rates[1];
    offer.period_3_rate = periods.Rates[2];
    offer.food_days = periods.FoodDays;
    offer.food_rate = periods.FoodRate;
    offer.incl_ac = o.type >= 4;
    offer.email = QStringLiteral("offer%1@example.com").arg(i + 1);
    offer.note = QString::fromUtf8(o.note);
    SaveGuestOffer(db, offer);
  }
}

// The shared notepad's lines, and the portal's booking numbers the comparison leaves out: a few
// of the online operator's cancelled bookings.
void addDemoNotesAndExclusions(DbConnection& db) {
  SaveNotes(db, {QStringLiteral("Βάρδιες ρεσεψιόν: πρωί 07-15, απόγευμα 15-23, νύχτα 23-07."),
                 QStringLiteral("Ο τεχνικός έρχεται Τρίτη και Παρασκευή."), QString(),
                 QStringLiteral("Κλειδιά χρηματοκιβωτίων: στο συρτάρι 2.")});
  DbQuery cancelled(db, QStringLiteral("SELECT booking_number FROM bookings WHERE booking_status = :status "
                                       "AND booking_number LIKE 'W%' ORDER BY booking_id LIMIT 3"));
  cancelled.setInt(QStringLiteral("status"), bsCancelled);
  cancelled.open();
  for (; !cancelled.eof(); cancelled.next()) AddExcludedNumber(db, cancelled.asText(QStringLiteral("booking_number")));
}
}  // namespace

TDemoResult CreateDemoData(DbConnection& db, const TDemoSize& size) {
  TDemoResult result;
  Rng rng(size.seed);
  // One transaction: a demo that fails half-way leaves the database as it was.
  RunInTransaction(db, [&] {
    // Run again after a lock conflict, the demo starts over as if it were the first time.
    result = TDemoResult();
    rng = Rng(size.seed);
    // Room types and rooms.
    DbQuery insType(db,
                    "INSERT INTO room_types (rank, double_ac, room_type_name, short_name, pax, inf, "
                    "num_of_rooms, color_font, color_background) VALUES (:rank, :double_ac, :name, "
                    ":short_name, :pax, :inf, :num, :font, :background)");
    int totalShare = 0;
    for (const auto& t : kTypes) totalShare += t.share;
    QVector<int> typeIds, typeOfRoom, hotelOfRoom;
    QVector<int> roomsOfType;
    int assigned = 0;
    for (size_t i = 0; i < std::size(kTypes); ++i) {
      const auto& t = kTypes[i];
      const int count = i + 1 == std::size(kTypes) ? size.rooms - assigned : size.rooms * t.share / totalShare;
      assigned += count;
      roomsOfType << count;
      insType.setInt("rank", t.rank);
      insType.setBool("double_ac", t.doubleAc);
      insType.setText("name", QString::fromUtf8(t.name));
      insType.setText("short_name", QString::fromUtf8(t.shortName));
      insType.setInt("pax", t.pax);
      insType.setInt("inf", t.inf);
      insType.setInt("num", count);
      insType.setInt("font", t.font);
      insType.setInt("background", t.background);
      insType.execute();
      typeIds << int(insType.lastInsertId());
    }
    result.roomTypes = int(typeIds.size());

    DbQuery insRoom(db,
                    "INSERT INTO rooms (room_number, room_type_id, hotel_id, floor, room_view_1, "
                    "room_view_2, beds_officialy, single_beds, double_beds, available, booking_id) "
                    "VALUES (:room_number, :type, :hotel, :floor, :view1, :view2, :beds, :single, "
                    ":double, 1, -1)");
    QStringList roomNumbers;
    const int perFloor = 20;
    int roomIndex = 0;
    for (int t = 0; t < typeIds.size(); ++t) {
      for (int k = 0; k < roomsOfType[t]; ++k, ++roomIndex) {
        const int floor = roomIndex / perFloor + 1;
        // Hotel 2 is the annex: the last sixth of the rooms.
        const int hotel = roomIndex >= size.rooms * 5 / 6 ? 2 : 1;
        const QString number = QString::number(floor * 100 + roomIndex % perFloor + 1);
        insRoom.setText("room_number", number);
        insRoom.setInt("type", typeIds[t]);
        insRoom.setInt("hotel", hotel);
        insRoom.setInt("floor", floor);
        insRoom.setText("view1", t == 3 ? "S" : rng.chance(30) ? "P" : "G");
        insRoom.setText("view2", rng.chance(20) ? "M" : "");
        insRoom.setInt("beds", kTypes[t].pax);
        insRoom.setInt("single", kTypes[t].pax % 2);
        insRoom.setInt("double", kTypes[t].pax / 2);
        insRoom.execute();
        roomNumbers << number;
        typeOfRoom << t;
        hotelOfRoom << hotel;
      }
    }
    result.rooms = int(roomNumbers.size());

    // Rate sets: one per contract, for this year and the next.
    DbQuery insRates(db,
                     "INSERT INTO rates (year, room_type_id, rates_set_id, rates_set_name, saizon_1, "
                     "saizon_2, saizon_3, saizon_4, saizon_5, saizon_6, saizon_7, saizon_8, saizon_9) "
                     "VALUES (:year, :type, :set, :set_name, :s1, :s2, :s3, :s4, :s5, :s6, :s7, :s8, :s9)");
    for (int set = 1; set <= int(std::size(kRateSetNames)); ++set) {
      for (int year : {size.today.year(), size.today.year() + 1}) {
        for (int t = 0; t < typeIds.size(); ++t) {
          insRates.setInt("year", year);
          insRates.setInt("type", typeIds[t]);
          insRates.setInt("set", set);
          insRates.setText("set_name", QString::fromUtf8(kRateSetNames[set - 1]));
          const int contract = kRateSetPercent[set - 1];
          for (int s = 1; s <= 9; ++s) {
            const int cents = kTypes[t].basePrice * seasonFactor(s) * contract / 100;
            insRates.setMoney(QStringLiteral("s%1").arg(s), Money::fromUnits(int64_t(cents) * 100));
          }
          insRates.execute();
        }
      }
    }

    // Tour operators.
    DbQuery insOper(db,
                    "INSERT INTO touroper (enabled, display_name, display_order, name, address_1, "
                    "country, afm, doy, email, phone_1, online_touroper, commission, voucher_type, "
                    "invoices_send, air_cond, safe_box, food_set_prices, plan_color, rates_set_id, "
                    "saizon_1_ebk, saizon_5_ebk, saizon_9_ebk, saizon_1_nrf, saizon_5_nrf, "
                    "saizon_9_nrf, saizon_1_opq, saizon_5_opq, saizon_9_opq) VALUES (1, :display, "
                    ":order, :name, :address, :country, :afm, :doy, :email, :phone, :online, "
                    ":commission, :voucher_type, :invoices_send, 0, 0, :food_set, :plan_color, :rates_set, "
                    ":ebk, :ebk, :ebk, :nrf, :nrf, :nrf, :opq, :opq, :opq)");
    QVector<int> operIds;
    for (size_t i = 0; i < std::size(kTourOpers); ++i) {
      const auto& o = kTourOpers[i];
      insOper.setText("display", QString::fromUtf8(o.display));
      insOper.setInt("order", int(i) + 1);
      insOper.setText("name", QString::fromUtf8(o.name));
      insOper.setText("address", QStringLiteral("Οδός Λιμένος %1").arg(10 + i * 7));
      insOper.setText("country", QString::fromUtf8(o.country));
      insOper.setText("afm", QStringLiteral("0%1").arg(99880000 + i * 1111));
      insOper.setText("doy", i == 0 ? QStringLiteral("") : QStringLiteral("ΔΟΥ ΑΛΛΟΔΑΠΩΝ"));
      insOper.setText("email", QStringLiteral("reservations%1@example.com").arg(i + 1));
      insOper.setText("phone", QStringLiteral("+30 22410 %1").arg(20000 + i * 313));
      insOper.setBool("online", o.online);
      insOper.setInt("commission", o.commission);
      insOper.setInt("voucher_type", o.voucherType);
      insOper.setBool("invoices_send", o.voucherType == 1);
      insOper.setInt("food_set", o.foodSet);
      insOper.setInt("plan_color", o.planColor);
      // The hotels' own operators work on the price list, the others on their contracts.
      const bool hotelOwn = int(i) == kHotel1TourOper || int(i) == kHotel2TourOper;
      insOper.setInt("rates_set", hotelOwn ? 1 : o.online ? 4 : i % 2 == 1 ? 2 : 3);
      insOper.setInt("ebk", o.ebk);
      insOper.setInt("nrf", o.nrf);
      insOper.setInt("opq", o.opq);
      insOper.execute();
      operIds << int(insOper.lastInsertId());
    }
    result.tourOperators = int(operIds.size());

    // Offers: a long-stay offer for everybody, last-minute for online operators, one
    // operator's own early offer.
    {
      DbQuery insOffer(db,
                       "INSERT INTO offers (offer_active, disc_incl_food, touroper_type, touroper_id, "
                       "offer_name, last_minute_days, over_days, room_type_id, discount) VALUES (1, :food, "
                       ":type, :oper, :name, :last_minute, :over_days, 0, :discount)");
      struct OfferDef {
        const char* name;
        int type;
        int oper;
        int lastMinute;
        int overDays;
        int discount;
        bool food;
      };
      const OfferDef offers[] = {
          {"Διαμονή 7+ νύχτες", otClassic, 0, 0, 7, 10, false},
          {"Last minute online", otOnline, 0, 7, 0, 15, true},
          {"Nordlicht Frühbucher", otOneTourOper, operIds.value(2), 0, 3, -8, false},
      };
      for (const auto& o : offers) {
        insOffer.setBool("food", o.food);
        insOffer.setInt("type", o.type);
        insOffer.setInt("oper", o.oper);
        insOffer.setText("name", QString::fromUtf8(o.name));
        insOffer.setInt("last_minute", o.lastMinute);
        insOffer.setInt("over_days", o.overDays);
        insOffer.setMoney("discount", Money::fromInt(o.discount));
        insOffer.execute();
      }
    }

    // Bookings: each room's calendar filled with stays and short gaps, so that no two
    // bookings of a room overlap. The span is chosen so the count comes out near the size.
    // A stay averages 7.25 nights and the gap after it 1.2 days; a little more span than that
    // lets the count reach the size before the calendar ends.
    const double averageCycle = 8.6;
    const int spanDays = std::max(30, int(size.bookings * averageCycle / std::max(1, size.rooms)));
    const QDate start = size.today.addDays(-spanDays / 2);
    const QDate end = size.today.addDays(spanDays - spanDays / 2);
    result.firstArrival = end;
    result.lastDeparture = start;

    DbQuery insBooking(db,
                       "INSERT INTO bookings (hotel_id, booking_status, booking_number, booking_date, cancel_date, "
                       "room_number, booked_room_type_rank, booked_room_type_name, touroper_id, arrival, departure, "
                       "food, pax, inf, baby, lead_name, name_1, name_2, name_3, name_4, note, request, email, phone, "
                       "ac, safe_box, days_1, "
                       "rate_1, food_days, food_rate, booking_total, overnight_tax, commission, deposit, deposit_type, "
                       "deposit_date, payoff_1, payoff_1_type, payoff_1_date, invoiced, voucher_type, bit_requests) "
                       "VALUES (:hotel, :status, :number, :booking_date, :cancel_date, :room, :rank, :type_name, "
                       ":oper, :arrival, :departure, :food, :pax, :inf, :baby, :lead, :name_1, :name_2, :name_3, "
                       ":name_4, :note, :request, "
                       ":email, :phone, :ac, :safe, :days, :rate, :food_days, :food_rate, :total, :tax, "
                       ":commission, :deposit, :deposit_type, :deposit_date, :payoff, :payoff_type, :payoff_date, "
                       ":invoiced, :voucher_type, :requests)");
    DbQuery checkIn(db,
                    "UPDATE rooms SET booking_id = :id, "
                    "name_1 = :n1, birthday_1 = :b1, passport_1 = :p1, nationality_1 = :c1, "
                    "name_2 = :n2, birthday_2 = :b2, passport_2 = :p2, nationality_2 = :c2, "
                    "name_3 = :n3, birthday_3 = :b3, passport_3 = :p3, nationality_3 = :c3, "
                    "name_4 = :n4, birthday_4 = :b4, passport_4 = :p4, nationality_4 = :c4 "
                    "WHERE room_number = :room");
    int serial = 0;
    // Fills every room's calendar from one day to another, until the bookings number limit.
    auto fillCalendars = [&](const QDate& from, const QDate& to, int limit) {
      for (int r = 0; r < roomNumbers.size() && serial < limit; ++r) {
        const int t = typeOfRoom[r];
        const int hotel = hotelOfRoom[r];
        QDate day = from.addDays(rng.between(0, 4));
        while (day < to && serial < limit) {
          const int nights = rng.between(1, 10) + (rng.chance(25) ? rng.between(3, 11) : 0);
          const QDate arrival = day, departure = day.addDays(nights);
          const int operIndex = rng.between(0, kBookingTourOpers - 1);
          const auto& oper = kTourOpers[operIndex];
          const bool past = departure <= size.today;
          const bool current = arrival <= size.today && departure > size.today;
          int status = past ? bsCheckedOut : current ? bsCheckedIn : bsAllocated;
          if (!current && rng.chance(4)) status = bsCancelled;
          else if (past && rng.chance(2)) status = bsNoShow;
          else if (!past && !current && rng.chance(6)) status = bsUnallocated;
          else if (!past && !current && rng.chance(5)) status = bsUnconfirmed;
          const bool noRoom = status == bsCancelled || status == bsNoShow || status == bsUnallocated;

          const int pax = std::min(kTypes[t].pax, rng.between(1, kTypes[t].pax));
          const int inf = kTypes[t].inf > 0 && rng.chance(30) ? rng.between(1, kTypes[t].inf) : 0;
          const QString board = QString::fromUtf8(rng.pick(kBoards));
          const int season = seasonOf(arrival);
          const Money rate = Money::fromUnits(int64_t(kTypes[t].basePrice) * seasonFactor(season) * 100);
          const Money foodRate = board.isEmpty() ? Money()
                                                 : Money::fromInt(12 *
                                                                  (board == "BB"   ? 1
                                                                   : board == "HB" ? 2
                                                                                   : 3) *
                                                                  pax);
          const Money total = (rate + foodRate) * nights;
          const Money commission = Money::fromUnits(total.units() * oper.commission / 100);
          const Money tax = kStayTax[hotel] * nights;
          const QString lead = guestName(rng);
          const QStringList names = bookingNames(rng, lead, pax);
          // Booked between two and two hundred days ahead, but never after today: a stay still to
          // come was booked on a day already past.
          const int leadDays = rng.between(2, 200);
          const QDate bookedOn = std::min(arrival.addDays(-leadDays), size.today.addDays(2 - leadDays));

          ++serial;
          insBooking.setInt("hotel", hotel);
          insBooking.setInt("status", status);
          insBooking.setText("number", QStringLiteral("%1%2").arg(oper.online ? "W" : "B").arg(100000 + serial));
          insBooking.setDate("booking_date", bookedOn);
          insBooking.setDate("cancel_date", status == bsCancelled
                                                ? std::min({bookedOn.addDays(rng.between(1, 20)), arrival, size.today})
                                                : QDate());
          insBooking.setText("room", noRoom ? QString("") : roomNumbers[r]);
          insBooking.setInt("rank", kTypes[t].rank);
          insBooking.setText("type_name", QString::fromUtf8(kTypes[t].name));
          insBooking.setInt("oper", operIds[operIndex]);
          insBooking.setDate("arrival", arrival);
          insBooking.setDate("departure", departure);
          insBooking.setText("food", board);
          insBooking.setInt("pax", pax);
          insBooking.setInt("inf", inf);
          insBooking.setInt("baby", rng.chance(5) ? 1 : 0);
          insBooking.setText("lead", lead);
          for (int n = 1; n <= 4; ++n) insBooking.setText(QStringLiteral("name_%1").arg(n), names[n - 1]);
          insBooking.setText("note", QString::fromUtf8(rng.pick(kNotes)));
          insBooking.setText("request", QString::fromUtf8(rng.pick(kRequests)));
          insBooking.setText("email", rng.chance(50) ? QStringLiteral("guest%1@example.com").arg(serial) : QString(""));
          insBooking.setText("phone", rng.chance(40) ? QStringLiteral("+30 69%1").arg(40000000 + serial) : QString(""));
          insBooking.setBool("ac", rng.chance(30));
          insBooking.setBool("safe", rng.chance(20));
          insBooking.setInt("days", nights);
          insBooking.setMoney("rate", rate);
          insBooking.setInt("food_days", board.isEmpty() ? 0 : nights);
          insBooking.setMoney("food_rate", foodRate);
          insBooking.setMoney("total", total);
          insBooking.setMoney("tax", tax);
          insBooking.setMoney("commission", commission);
          const bool deposit = oper.voucherType != 1 && rng.chance(40);
          insBooking.setMoney("deposit", deposit ? Money::fromInt(100) : Money());
          insBooking.setInt("deposit_type", rng.between(0, 2));
          insBooking.setDate("deposit_date", deposit ? bookedOn : QDate());
          const bool paid = status == bsCheckedOut && oper.voucherType != 1;
          insBooking.setMoney("payoff", paid ? total + tax - (deposit ? Money::fromInt(100) : Money()) : Money());
          insBooking.setInt("payoff_type", rng.between(0, 1));
          insBooking.setDate("payoff_date", paid ? departure : QDate());
          insBooking.setBool("invoiced", status == bsCheckedOut);
          insBooking.setInt("voucher_type", oper.voucherType == 1 ? 1 : 0);
          insBooking.setInt("requests", rng.chance(20) ? (1 << rng.between(0, 5)) : 0);
          insBooking.execute();

          if (status == bsCheckedIn || status == bsCheckedOut) {
            // The guests as the front desk entered them at check-in.
            TRoom guests;
            guests.room_number = roomNumbers[r];
            guests.booking_id = int(insBooking.lastInsertId());
            guests.CurrentBooking.booking_id = guests.booking_id;
            guests.CurrentBooking.hotel_id = hotel;
            guests.CurrentBooking.touroper_id = operIds[operIndex];
            guests.CurrentBooking.arrival = arrival;
            guests.CurrentBooking.departure = departure;
            for (int n = 1; n <= 4; ++n) {
              if (names[n - 1].isEmpty()) continue;
              guests.*TRoom::NameFields[n - 1] = names[n - 1];
              guests.*TRoom::BirthdayFields[n - 1] =
                  QDate(rng.between(1950, 2005), rng.between(1, 12), rng.between(1, 28));
              guests.*TRoom::PassportFields[n - 1] = QStringLiteral("AK%1").arg(100000 * n + serial);
              guests.*TRoom::NationalityFields[n - 1] = QString::fromUtf8(rng.pick(kCountries));
            }
            if (status == bsCheckedOut) {
              // A departed stay leaves its own former guests, as the check-out does.
              WriteFormerGuests(db, guests);
            } else {
              checkIn.setInt("id", guests.booking_id);
              for (int n = 1; n <= 4; ++n) {
                checkIn.setText(QStringLiteral("n%1").arg(n), guests.*TRoom::NameFields[n - 1]);
                checkIn.setDate(QStringLiteral("b%1").arg(n), guests.*TRoom::BirthdayFields[n - 1]);
                checkIn.setText(QStringLiteral("p%1").arg(n), guests.*TRoom::PassportFields[n - 1]);
                checkIn.setText(QStringLiteral("c%1").arg(n), guests.*TRoom::NationalityFields[n - 1]);
              }
              checkIn.setText("room", roomNumbers[r]);
              checkIn.execute();
            }
          }
          result.firstArrival = std::min(result.firstArrival, arrival);
          result.lastDeparture = std::max(result.lastDeparture, departure);
          day = departure.addDays(rng.chance(40) ? 0 : rng.between(1, 3));
        }
      }
    };
    // The summers of the years before: their stays have long left, so the former guests, the
    // documents and the balances reach back over several years. They come first, so that the
    // bookings' keys grow with their dates as in a database that has been in use that long.
    for (int back = size.earlierSeasons; back >= 1; --back) {
      const int year = start.year() - back;
      fillCalendars(QDate(year, 10 - std::clamp(size.earlierSeasonMonths, 1, 9), 1), QDate(year, 10, 1),
                    std::numeric_limits<int>::max());
    }
    result.earlierBookings = serial;
    fillCalendars(start, end, serial + size.bookings);
    result.bookings = serial - result.earlierBookings;
    addRoomMoves(db, size.today);
    addDemoHousekeeping(db, size.today);
    addDemoCleaning(db, size.today);
    addDemoStayFeePayments(db, size.today);
    addDemoGuestServices(db, size.today);
    writeDemoParameters(db, size.today, operIds);
    addDemoDocuments(db, size.today);
    addDemoPartnerHotel(db);
    addDemoBalances(db, size.today, size.earlierSeasons);
    addDemoRentalsAndLaundry(db, size.today, rng);
    addDemoReports(db, size.today);
    addDemoMail(db, size.today);
    addDemoMailAccount(db);
    addDemoCharges(db, size.today);
    addDemoGuestOffers(db, size.today, typeIds, operIds.value(kHotel1TourOper));
    addDemoNotesAndExclusions(db);

    DbQuery insTodo(db, "INSERT INTO todo (date_todo, days_before, note) VALUES (:d, :before, :note)");
    const std::pair<int, const char*> todos[] = {{2, "Παραγγελία λευκών ειδών για τη νέα σεζόν"},
                                                 {10, "Συντήρηση κλιματιστικών 2ου ορόφου"},
                                                 {30, "Ανανέωση συμβολαίου NORDLICHT"}};
    for (const auto& [days, note] : todos) {
      insTodo.setDate("d", size.today.addDays(days));
      insTodo.setInt("before", days > 5 ? 5 : 1);
      insTodo.setText("note", QString::fromUtf8(note));
      insTodo.execute();
    }
  });
  return result;
}
