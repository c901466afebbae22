// One price for a booking: what the new-booking window prices and stores as booking_total is
// what the booking change window adds up from the stored parts, what RoomsCharge + FoodCharge
// give, what the departure's receipt bills and what the group's balance charges.
#include "BookingFixture.h"

#include "bookings/BookingModify.h"
#include "bookings/BookingSheet.h"
#include "bookings/FrmBookingModify.h"
#include "bookings/NewBookingModel.h"
#include "bookings/OpenBookingModify.h"
#include "common/NumberFormat.h"
#include "data/RecordIO.h"
#include "data/Series.h"
#include "plan/BookingsListReports.h"
#include "plan/Departure.h"
#include "platform/core/Rounding.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "reports/FoodRevenues.h"
#include "reports/RevenueReports.h"

#include <QMap>
#include <QPushButton>
#include <cstdlib>
#include <random>
#include <span>
#include <vector>

namespace {

const QDate Arrival(2025, 6, 10);
const QDate Leaving = Arrival.addDays(7);

struct TPeriod {
  int days;
  const char* rate;
  int earlyBooking, nonRefundable, opaque;
};

// One booking as the desk types it into the new-booking window.
struct TTyped {
  const char* what;
  const char* number;  // booking number; rooms of one number depart together
  const char* room;
  std::vector<TPeriod> periods;
  std::vector<TOffer> offers;
  int board = 0;  // 0 none, 2 HB, 3 FB
  const char* foodRate = "0";
  bool boardTakesPeriodDiscounts = false;
  bool cumulative = false;
  bool amountsFirst = false;
  bool personReduction = false;
  const char* errorCorrection = "0";
  int commission = 0;  // percent, as the operator's prices bring it
  bool reductionLast = false;
};

TOffer Offer(const char* name, const char* discount, bool withBoard = false) {
  TOffer o;
  o.offer_active = true;
  o.touroper_type = 0;
  o.offer_name = QString::fromUtf8(name);
  o.discount = Money::fromString(QString::fromLatin1(discount));
  o.disc_incl_food = withBoard;
  return o;
}

QString Shown(const Money& m) { return FormatFloat(QStringLiteral("#,##0.00"), m); }

// The last amount of the booking sheet's charge blocks: "Σύνολο" with board, else "Διαμονή".
QString SheetFinal(const QStringList& sheet) {
  QString last;
  for (const QString& line : sheet) {
    if (line.startsWith(QStringLiteral("Προμήθεια"))) break;
    for (const char* label : {"Διαμονή          :", "Διατροφή         :", "Σύνολο           :"})
      if (line.startsWith(QString::fromUtf8(label))) last = line;
  }
  return last;
}

QString SheetLine(const char* label, Money m) {
  return QString::fromUtf8(label) + FormatAmount(QStringLiteral("%8.2f"), m);
}

// Random bookings of 7 nights in room 207 as a desk might type them, the same ones for a seed.
class TRandomBookings {
public:
  struct TShape {
    int offerWithBoardOneIn;  // an offer includes the board one time in so many
    bool offerStayWindows;    // offers held on some nights only, now and then
    int noBoardOneIn;         // a stay has no board one time in so many
    int foodFromCents, foodToCents;
    int correctionOneIn;  // a correction is typed one time in so many
    int correctionFromCents, correctionToCents;
    bool everyBoardKind = false;  // BB to FB2; else HB or FB
  };

  explicit TRandomBookings(unsigned seed) : rng_(seed) {}

  int pick(int n) { return int(rng_() % unsigned(n)); }

  // The booking's amounts stay valid until the next call.
  TTyped next(const TShape& s) {
    texts_.clear();
    texts_.reserve(16);
    TTyped t{"random", "R-1", "207"};
    const int first = 1 + pick(7), second = pick(8 - first);
    for (int days : {first, second, 7 - first - second})
      if (days > 0) t.periods.push_back({days, amount(4000, 25000), discount(), discount(), discount()});
    for (int k = pick(3); k > 0; --k) {
      TOffer o = Offer(k == 1 ? "ΠΡΩΤΗ" : "ΔΕΥΤΕΡΗ", "0", pick(s.offerWithBoardOneIn) == 0);
      o.discount = pick(2) ? Money::fromInt(1 + pick(20)) : -Money::fromString(QString::fromLatin1(amount(50, 2000)));
      if (s.offerStayWindows && pick(2)) {
        o.stay_from_date = Arrival.addDays(pick(7));
        o.stay_to_date = o.stay_from_date.addDays(pick(7));
      }
      t.offers.push_back(o);
    }
    t.board = pick(s.noBoardOneIn) == 0 ? 0 : s.everyBoardKind ? 1 + pick(9) : 2 + pick(2);
    t.foodRate = t.board ? amount(s.foodFromCents, s.foodToCents) : "0";
    t.boardTakesPeriodDiscounts = pick(2);
    t.cumulative = pick(2);
    t.amountsFirst = pick(2);
    t.personReduction = pick(3) == 0;
    t.reductionLast = pick(2);
    t.errorCorrection = pick(s.correctionOneIn) == 0 ? amount(s.correctionFromCents, s.correctionToCents) : "0";
    t.commission = 10;
    return t;
  }

private:
  const char* amount(int fromCents, int toCents) {
    const int c = fromCents + pick(toCents - fromCents + 1);
    texts_.push_back((c < 0 ? "-" : "") + QByteArray::number(std::abs(c) / 100) + '.' +
                     QByteArray::number(std::abs(c) % 100).rightJustified(2, '0'));
    return texts_.back().constData();
  }
  int discount() { return pick(3) == 0 ? 0 : pick(2) ? 1 + pick(30) : -(1 + pick(25)); }

  std::mt19937 rng_;
  std::vector<QByteArray> texts_;  // the typed amounts, alive for the TTyped that point at them
};

}  // namespace

class BookingCharge : public BookingFixture {
protected:
  void SetUp() override {
    BookingFixture::SetUp();
    exec(
        "INSERT INTO rooms (room_number, room_type_id, hotel_id, available) VALUES "
        "('207', 1, 1, 1), ('303', 1, 1, 1), ('305', 1, 1, 1), ('401', 1, 1, 1), ('402', 1, 1, 1), "
        "('403', 1, 1, 1), ('404', 1, 1, 1), ('405', 1, 1, 1);"
        "INSERT INTO params (key_name, value_int, value_str) VALUES "
        "('APYLetter1', 0, 'Α'), ('TPYLetter1', 0, 'Τ'), ('TDLetter1', 0, 'Δ'), "
        "('APYNumber1', 101, ''), ('TPYNumber1', 201, ''), ('TDNumber1', 301, '')");
    ReadSeries(*db);
  }

  // Priced and stored through the new-booking window's logic; the text its total box shows.
  QString book(const TTyped& t) {
    OfferCount = 0;
    for (const TOffer& o : t.offers) OfferCache[OfferCount++] = o;
    TNewBookingModel m(*db);
    m.Today = QDate(2025, 2, 1);
    m.FormShow();
    m.setArrival(Arrival);
    m.setNights(7);
    m.btGetFreeRoomsClick();
    m.cbxRoomNumberSelect(QString::fromLatin1(t.room));
    m.cbxFoodSelect(t.board);
    for (int p = 1; p <= 3; ++p) {
      const TPeriod period = p <= int(t.periods.size()) ? t.periods[size_t(p - 1)] : TPeriod{0, "0", 0, 0, 0};
      m.setPeriodDays(p, period.days);
      m.setPeriodRate(p, Eur(period.rate));
      m.setDiscount(dcEarlyBooking, p, period.earlyBooking);
      m.setDiscount(dcNonRefundable, p, period.nonRefundable);
      m.setDiscount(dcOpaque, p, period.opaque);
    }
    m.setFoodRate(Eur(t.foodRate));
    for (TDiscountColumn c : {dcEarlyBooking, dcNonRefundable, dcOpaque})
      m.setFoodDiscount(c, t.boardTakesPeriodDiscounts);
    m.setDiscCumulative(t.cumulative);
    m.setDiscNumericFirst(t.amountsFirst);
    m.setReduct1(t.personReduction);
    m.setReductEnd(t.reductionLast);
    m.setErrorCorrection(Eur(t.errorCorrection));
    m.setCommissionPercent(t.commission);
    m.btReCalcClick();
    lastInput = m.calculation().Input;
    const QString shown = m.TotalsText().BookFinal;
    m.setBookingNumber(QString::fromLatin1(t.number));
    EXPECT_TRUE(m.btInsertClick()) << messages().join("|").toStdString();
    return shown;
  }

  TPricingInput lastInput;  // what the last book() handed the pricing

  // The receipt of a booking number as the departure issues it: room -> gross of its line.
  QMap<QString, Money> depart(const QString& number) {
    QMap<QString, Money> billed;
    TDepartureSteps steps;
    steps.documents = [&](TCheckOutDocuments& docs) {
      for (int i = 0; i < docs.RoomCount; ++i)
        billed[docs.Lines[i].room_number] = docs.Lines[i].NetTotal + docs.Lines[i].VatTotal;
      return true;
    };
    EXPECT_EQ(DepartureWithDocuments(*db, number, Leaving, dtDocuments, steps, Leaving), TDepartureOutcome::Issued);
    return billed;
  }

  Money stored(const QString& room) {
    DbQuery q(*db,
              "SELECT rooms_net + rooms_vat + food_net + food_vat AS gross FROM a_receipts "
              "WHERE room_number = :r");
    q.setText("r", room);
    q.open();
    return q.asMoney("gross");
  }

  // What the booking change window shows as the booking's total when it opens on the row.
  static Money changeWindowTotal(const TBooking& b) {
    TModifyInputs in;
    in.Booking = b;
    TModifyFields f = FieldsOfBooking(in);
    return RecalcModify(f, f.Days, 0, TModifyTotals(), nullptr).BookingTotal;
  }

  TBooking row(const QString& room) {
    DbQuery q(*db, "SELECT * FROM bookings WHERE room_number = :r");
    q.setText("r", room);
    q.open();
    TBooking b;
    ReadBooking(q, b);
    return b;
  }

  // Every column of the booking in a room, as the server holds it.
  QMap<QString, QString> columns(const QString& room) {
    DbQuery q(*db, "SELECT * FROM bookings WHERE room_number = :r");
    q.setText("r", room);
    q.open();
    QMap<QString, QString> values;
    for (const QString& name : q.fieldNames()) values[name] = q.value(name).toString();
    return values;
  }

  // The booking in a room opened in the change window's logic, as its opener hands it over, and
  // saved with no change.
  void saveUnchanged(const QString& room) {
    TBookingModifyModel m;
    m.SetData({row(room), "ΔΙΚΛΙΝΟ", 1, 2, 10, false});
    m.FormShow();
    m.btChangeClick(*db);
  }
};

// A changed value between two rows of columns, or nothing.
std::string ChangedColumns(const QMap<QString, QString>& before, const QMap<QString, QString>& after) {
  std::string changed;
  for (auto i = before.begin(); i != before.end(); ++i)
    if (after.value(i.key()) != i.value())
      changed += (i.key() + ": " + i.value() + " -> " + after.value(i.key()) + "; ").toStdString();
  return changed;
}

TEST_F(BookingCharge, PricedCheckedOutAndBalancedAtOnePrice) {
  const TOffer summer = Offer("ΚΑΛΟΚΑΙΡΙ", "5");
  const std::vector<TTyped> typed = {
      // A group of three rooms under an offer of 5 %: its discount lines took 39.375 and 46.375.
      {"group, room 207", "G-1", "207", {{7, "112.50", 0, 0, 0}}, {summer}, 2, "3.75"},
      {"group, room 303", "G-1", "303", {{7, "132.50", 0, 0, 0}}, {summer}, 2, "45"},
      {"group, room 305", "G-1", "305", {{7, "80", 0, 0, 0}}, {summer}, 2, "8"},
      {"offer by amount after early booking", "B-2", "401", {{7, "99.99", 10, 0, 0}}, {Offer("ΜΕΙΟΝ", "-4.25")}},
      {"three periods, early booking, non-refundable, full board with the discounts",
       "B-3",
       "402",
       {{2, "87.35", 10, 8, 0}, {3, "93.45", 10, 8, 0}, {2, "101.15", -5, 8, 0}},
       {},
       3,
       "21.35",
       true},
      {"percentages added up with an amount, offer with the board",
       "B-4",
       "403",
       {{7, "95.55", 10, 0, -8}},
       {Offer("ΠΡΩΙΜΗ", "7", true)},
       2,
       "17.45",
       true,
       true},
      {"amounts first, person reduction, correction",
       "B-5",
       "404",
       {{4, "77.77", -3, 12, 0}, {3, "81.13", 0, 12, 0}},
       {},
       0,
       "0",
       false,
       false,
       true,
       true,
       "-1.50"},
      {"non-refundable only, half board", "B-6", "405", {{7, "64.65", 0, 15, 0}}, {}, 2, "12.35", true},
  };
  QMap<QString, QString> shownByRoom;
  for (const TTyped& t : typed) shownByRoom[QString::fromLatin1(t.room)] = book(t);

  QMap<QString, Money> billed;
  for (const char* number : {"G-1", "B-2", "B-3", "B-4", "B-5", "B-6"}) {
    const QMap<QString, Money> issued = depart(QString::fromLatin1(number));
    for (auto i = issued.begin(); i != issued.end(); ++i) billed[i.key()] = i.value();
  }

  QMap<QString, Money> charged;  // booking number -> what its balance charges
  for (const TTyped& t : typed) {
    SCOPED_TRACE(t.what);
    const QString room = QString::fromLatin1(t.room);
    const TBooking b = row(room);
    EXPECT_EQ(Shown(b.booking_total), shownByRoom[room]);
    EXPECT_EQ(changeWindowTotal(b), b.booking_total);
    EXPECT_EQ(b.RoomsCharge + b.FoodCharge, b.booking_total);
    EXPECT_EQ(billed[room], b.booking_total);
    EXPECT_EQ(stored(room), b.booking_total);
    charged[b.booking_number] += billed[room];
  }
  for (auto i = charged.begin(); i != charged.end(); ++i) {
    SCOPED_TRACE(i.key().toStdString());
    const TGroupBalance g = GroupBalance(*db, i.key());
    EXPECT_EQ(g.Charge, i.value());
  }
  // The group as the reception saw it: 774.41 + 1,196.16 + 588.00.
  EXPECT_EQ(shownByRoom["207"], "774.41");
  EXPECT_EQ(shownByRoom["303"], "1,196.16");
  EXPECT_EQ(charged["G-1"], Eur("2558.57"));
}

// A booking stored before its discount lines were settled to the cent: its line holds the
// plain sum of what the offer took, 39.375, and its parts add up to 774.375. The receipt bills
// the booking_total it was stored with, its balance charges it, and the booking change window
// opens on it with the rest on the offer's line, as the pricing stores a booking now.
TEST_F(BookingCharge, ABookingStoredBeforeBillsItsBookingTotal) {
  exec(
      "INSERT INTO bookings (booking_number, room_number, booking_status, hotel_id, touroper_id, arrival, departure, "
      "lead_name, food, pax, days_1, rate_1, discount_1_name, discount_1_days, discount_1_ammount, food_days, "
      "food_rate, booking_total) VALUES ('OLD', '207', 0, 1, 1, '2025-06-10', '2025-06-17', 'ΠΑΛΙΟΣ', 'HB', 2, 7, "
      "112.50, 'ΚΑΛΟΚΑΙΡΙ', 7, -39.375, 7, 3.75, 774.41)");
  const TBooking b = row("207");
  TModifyInputs in;
  in.Booking = b;
  EXPECT_EQ(FieldsOfBooking(in).AccomOffers[0], Eur("-39.34"));
  EXPECT_EQ(changeWindowTotal(b), Eur("774.41"));
  EXPECT_EQ(depart("OLD").value("207"), Eur("774.41"));
  EXPECT_EQ(stored("207"), Eur("774.41"));
  EXPECT_EQ(GroupBalance(*db, "OLD").Charge, Eur("774.41"));
  EXPECT_EQ(row("207").booking_total, Eur("774.41"));
}

// A stay without board charges no board: an offer of 10 off that includes the board takes 10 a
// night from the room and nothing from a board the stay does not have.
TEST_F(BookingCharge, AStayWithoutBoardIsChargedNoBoard) {
  book({"no board, an offer with the board", "NB-1", "207", {{7, "100", 0, 0, 0}}, {Offer("ΜΕΙΟΝ", "-10", true)}});
  const TBooking b = row("207");
  EXPECT_EQ(b.booking_total, Eur("630"));
  EXPECT_EQ(b.FoodCharge, Money());
  EXPECT_EQ(b.food_disc_1_ammount, Money());
  EXPECT_EQ(b.discount_1_ammount, Eur("-70"));
  EXPECT_EQ(depart("NB-1").value("207"), Eur("630"));
}

// Bookings stored before their parts were settled to the cent: the change window, the booking
// sheet and the departure settle them alike to the booking_total they are charged, no part
// turned positive, what no part can take the rounding rest, the user's correction untouched.
TEST_F(BookingCharge, ABookingStoredBeforeIsSettledAlikeEverywhere) {
  struct Case {
    const char* what;
    const char *opaque, *line, *total;                              // as stored: 7 nights at 100
    const char* earlyBooking;                                       // as stored
    const char *settledEarly, *settledOpaque, *settledLine, *rest;  // as the window opens it
    const char* sheetDiscounts;                                     // the sheet's "Εκπτώσεις" line
  };
  const Case cases[] = {
      {"a few cents more taken: on the line", "0", "-39.375", "660.60", "0", "0", "0", "-39.40", "0",
       "Διαμονή          :  -39.40"},
      {"given back beyond the last part: the part before takes the rest", "-0.02", "0", "690.03", "-10", "-9.97", "0",
       "0", "0", "Διαμονή          :   -9.97"},
      {"no part at all: the rounding rest", "0", "0", "700.03", "0", "0", "0", "0", "0.03", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString number = QStringLiteral("OLD%1").arg(++n);
    DbQuery q(*db,
              "INSERT INTO bookings (booking_number, room_number, booking_status, hotel_id, touroper_id, arrival, "
              "departure, lead_name, pax, days_1, rate_1, early_booking, opaque, discount_1_name, discount_1_days, "
              "discount_1_ammount, booking_total) VALUES (:n, '207', 0, 1, 1, '2025-06-10', '2025-06-17', 'ΠΑΛΙΟΣ', "
              "2, 7, 100, :e, :o, 'ΚΑΛΟΚΑΙΡΙ', 7, :l, :t)");
    q.setText("n", number);
    q.setMoney("e", Eur(c.earlyBooking));
    q.setMoney("o", Eur(c.opaque));
    q.setMoney("l", Eur(c.line));
    q.setMoney("t", Eur(c.total));
    q.execute();
    const TBooking b = row("207");
    TModifyInputs in;
    in.Booking = b;
    TModifyFields f = FieldsOfBooking(in);
    EXPECT_EQ(f.EarlyBook, Eur(c.settledEarly));
    EXPECT_EQ(f.Opaque, Eur(c.settledOpaque));
    EXPECT_EQ(f.AccomOffers[0], Eur(c.settledLine));
    EXPECT_EQ(f.RoundingRest, Eur(c.rest));
    EXPECT_EQ(f.ErrorCorrection, Money());
    EXPECT_EQ(RecalcModify(f, f.Days, 0, TModifyTotals(), nullptr).BookingTotal, b.booking_total);
    const QStringList sheet = BookingSheetLines(b, "", "", "");
    if (*c.sheetDiscounts)
      EXPECT_TRUE(sheet.contains(QString::fromUtf8(c.sheetDiscounts))) << sheet.join('\n').toStdString();
    EXPECT_TRUE(sheet.contains("Διαμονή          :  " + FormatAmount(QStringLiteral("%6.2f"), b.booking_total)))
        << sheet.join('\n').toStdString();
    EXPECT_EQ(depart(number).value("207"), b.booking_total);
    exec("DELETE FROM bookings");
  }
}

// A line whose accommodation amount is 0 keeps its name and its board amount: the window opened
// on it and saved with no change writes back every column as it was read.
TEST_F(BookingCharge, ALineWithoutAnAccommodationAmountIsSavedAsItWasRead) {
  exec(
      "INSERT INTO bookings (booking_id, booking_number, room_number, booking_status, hotel_id, touroper_id, "
      "arrival, departure, booking_date, lead_name, name_1, pax, food, days_1, rate_1, early_booking, opaque, "
      "discount_1_name, discount_1_days, discount_1_ammount, food_days, food_rate, food_disc_1_ammount, "
      "booking_total, commission, commission_to_pay, voucher_type) VALUES (1, 'L-1', '207', 0, 1, 1, '2025-06-10', "
      "'2025-06-13', '2025-02-01', 'ΓΡΑΜΜΗ', 'ΓΡΑΜΜΗ', 2, 'HB', 3, 100, -15, -150, 'X', 3, 0, 3, 20, -3, 192, 19.20, "
      "19.20, 0)");
  const QMap<QString, QString> before = columns("207");
  SetModalHandler([&](QDialog& d) {
    auto* w = qobject_cast<TFrmBookingModify*>(&d);
    if (!w) return int(QDialog::Rejected);
    w->show();
    w->btChange->click();
    return w->result();
  });
  EXPECT_TRUE(OpenBookingModify(nullptr, *db, 1, false));
  SetModalHandler({});
  EXPECT_EQ(ChangedColumns(before, columns("207")), "");
  EXPECT_EQ(row("207").RoomsCharge, Eur("135"));
}

// Random bookings priced through the new-booking logic, stored, opened in the change window and
// saved with no change: every part is zero or negative, the parts add up to booking_total, a
// stay without board is charged no board, and the save writes back every column as it was read.
TEST_F(BookingCharge, RandomBookingsKeepTheirSignsAndEveryColumnThroughAnUnchangedSave) {
  TRandomBookings random(20261215);
  constexpr int Bookings = 300;
  for (int n = 0; n < Bookings; ++n) {
    SCOPED_TRACE(n);
    const TTyped t = random.next({2, true, 3, 800, 6000, 5, 0, 500});
    book(t);

    const TBooking b = row("207");
    for (Money part : {b.pax_reduct, b.early_booking, b.non_refundable, b.opaque, b.discount_1_ammount,
                       b.discount_2_ammount, b.discount_3_ammount, b.food_early_booking, b.food_non_refundable,
                       b.food_opaque, b.food_disc_1_ammount, b.food_disc_2_ammount, b.food_disc_3_ammount})
      ASSERT_LE(part, Money());
    ASSERT_EQ(b.RoomsCharge + b.FoodCharge, b.booking_total);
    if (t.board == 0) ASSERT_EQ(b.FoodCharge, Money());

    const QMap<QString, QString> before = columns("207");
    saveUnchanged("207");
    ASSERT_EQ(ChangedColumns(before, columns("207")), "");
    exec("DELETE FROM bookings");
  }
}

// Each figure a desk sees of a booking is the money the booking charges, counted once: its
// total, the June revenue it brings, the correction the user typed (and nothing else in its
// box), what the roundings left shown apart as the rounding it is, and the booking sheet's last
// total. Opened in the change window and saved with no change, it keeps every column.
TEST_F(BookingCharge, EveryFigureOfABookingIsTheMoneyItCharges) {
  struct Case {
    const char* what;
    int digits;          // "Δεκ. Ψηφία"
    TTyped typed;        // priced in the new-booking window, unless stored is given
    const char* stored;  // or the values of a row as an earlier version stored it
    const char *total, *correction, *rest;
    const char* june;        // the total less the commission of 10 %, by nights of 4 decimals
    const char* sheetFinal;  // the sheet's last total
  };
  const Case cases[] = {
      {"7 nights at 95.55 in whole euros: 3.15 of rounding, no correction",
       0,
       {"", "T-1", "207", {{7, "95.55", 0, 0, 0}}, {}, 0, "0", false, false, false, false, "0", 10},
       nullptr,
       "672",
       "0",
       "3.15",
       "604.80",
       "Διαμονή          :  672.00"},
      {"a typed correction of 20 counts once",
       2,
       {"", "T-2", "207", {{7, "100", 0, 0, 0}}, {}, 0, "0", false, false, false, false, "20", 10},
       nullptr,
       "720",
       "20",
       "0",
       "647.9998",
       "Διαμονή          :  720.00"},
      {"half board at 5.00 under an offer of -10.00 with the board: as much as without board",
       2,
       {"",
        "T-3",
        "207",
        {{7, "100", 0, 0, 0}},
        {Offer("ΜΕΙΟΝ", "-10", true)},
        2,
        "5",
        false,
        false,
        false,
        false,
        "0",
        10},
       nullptr,
       "630",
       "0",
       "0",
       "567",
       "Σύνολο           :  630.00"},
      {"an old booking of 7 x 100.00 charged 700.03, no parts",
       2,
       {},
       "'OLD', '207', 0, 1, 1, '2025-06-10', '2025-06-17', 'ΠΑΛΙΟΣ', 2, 7, 100, 700.03, 70.003",
       "700.03",
       "0",
       "0.03",
       "630.0273",
       "Διαμονή          :  700.03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DecimalDigits = c.digits;
    if (c.stored)
      exec(QStringLiteral("INSERT INTO bookings (booking_number, room_number, booking_status, hotel_id, "
                          "touroper_id, arrival, departure, lead_name, pax, days_1, rate_1, booking_total, "
                          "commission) VALUES (") +
           QString::fromUtf8(c.stored) + u')');
    else book(c.typed);
    const QMap<QString, QString> before = columns("207");
    const TBooking b = row("207");
    EXPECT_EQ(b.booking_total, Eur(c.total));
    EXPECT_EQ(b.error_correction, Eur(c.correction));
    EXPECT_EQ(SheetFinal(BookingSheetLines(b, "", "", "")), QString::fromUtf8(c.sheetFinal));

    // The change window as the desk opens it, saved with no change.
    Money shownCorrection, shownTotal;
    QString shownRest;
    SetModalHandler([&](QDialog& d) {
      auto* w = qobject_cast<TFrmBookingModify*>(&d);
      if (!w) return int(QDialog::Rejected);
      w->show();
      shownCorrection = w->edErrorCorrection->amount();
      shownRest = w->edRoundingRest->text();
      shownTotal = Money::fromString(w->edBookingTotal->text().remove(u','));
      w->btChange->click();
      return w->result();
    });
    EXPECT_TRUE(OpenBookingModify(nullptr, *db, b.booking_id, false));
    SetModalHandler({});
    EXPECT_EQ(shownCorrection, Eur(c.correction));
    EXPECT_EQ(shownRest, Eur(c.rest).isZero() ? QString() : Shown(Eur(c.rest)));
    EXPECT_EQ(shownTotal, Eur(c.total));
    EXPECT_EQ(ChangedColumns(before, columns("207")), "");

    EXPECT_EQ(ReadMonthRevenues(*db, 2025)[5], Eur(c.june));
    exec("DELETE FROM bookings");
  }
}

// Random bookings under every rounding the parameters allow ("Δεκ. Ψηφία" 0 to 3, each
// "Στρογγυλoπ."): the month revenue of the year is the bookings' totals less their commissions,
// night by night; each booking's correction is the one typed, also as the change window and
// the sheet settle it; the booking sheet ends at the booking's total; and no stay costs less
// with its board than the same stay without it.
TEST_F(BookingCharge, RandomBookingsUnderEveryRoundingShowTheMoneyTheyCharge) {
  TRandomBookings random(20261216);
  constexpr int PerRounding = 20;
  Money june;  // the bookings' totals less commissions, night by night
  int bookings = 0, corrections = 0, boards = 0;
  for (int digits = MinDecimalDigits; digits <= MaxDecimalDigits; ++digits) {
    for (int mode : {int(rnHalfUp), int(rnDown), int(rnUp)}) {
      DecimalDigits = digits;
      RoundMode = mode;
      for (int n = 0; n < PerRounding; ++n) {
        SCOPED_TRACE(testing::Message() << "digits " << digits << ", mode " << mode << ", booking " << n);
        // Boards as cheap as 1.00 a night, under fixed amounts of up to 25 off.
        const TTyped t = random.next({2, false, 4, 100, 3000, 4, -500, 2000});
        const Money typed = Eur(t.errorCorrection);
        book(t);
        ++bookings;
        corrections += typed.isZero() ? 0 : 1;
        boards += t.board ? 1 : 0;

        const TBooking b = row("207");
        ASSERT_EQ(b.error_correction, typed);
        TModifyInputs in;
        in.Booking = b;
        ASSERT_EQ(FieldsOfBooking(in).ErrorCorrection, typed);
        TBooking settled = b;
        SettleToBookingTotal(settled);
        ASSERT_EQ(settled.error_correction, typed);
        ASSERT_EQ(settled.RoomsCharge + settled.FoodCharge, b.booking_total);
        const bool board = !(b.food_rate * b.food_days).isZero();
        ASSERT_EQ(SheetFinal(BookingSheetLines(b, "", "", "")),
                  SheetLine(board ? "Σύνολο           :" : "Διαμονή          :", b.booking_total));

        // The same stay without its board, under the same offers and rounding.
        TPricingInput withoutBoard = lastInput;
        withoutBoard.FoodRate = Money();
        TPricingResult r;
        CalcBookingDays(withoutBoard, std::span<const TOffer>(OfferCache.data(), size_t(OfferCount)), digits, mode, r);
        ASSERT_LE(r.AccomFinalTotal + typed, b.booking_total);

        const Money net = b.booking_total - b.commission;
        june += Money::fromUnits(DivideHalfEven(net.units(), 7)) * 7;
        // Out of the room, still counted in the revenue: the next booking takes the room.
        exec("UPDATE bookings SET booking_status = 0, room_number = '' WHERE room_number = '207'");
      }
    }
  }
  TMonthTotals expected{};
  expected[5] = june;
  EXPECT_EQ(ReadMonthRevenues(*db, 2025), expected);
  EXPECT_GT(corrections, bookings / 8);
  EXPECT_GT(boards, bookings / 2);
}

// Random bookings of every board kind priced through the new-booking logic and stored, with the
// board's period discounts and offers, boards that their discounts took to nothing, operators
// with and without commission, every status, and board periods sold during the stays: "Έσοδα
// διατροφής" shows for each board code and in total the board the bookings charge, net of their
// operator's commission cut to cents, and the rest of their totals as accommodation, as worked
// out here from the stored rows; a booking whose board charges nothing adds nothing.
TEST_F(BookingCharge, RandomBookingsBoardRevenuesAreWhatTheBoardsCharge) {
  // Operators of 10 and 15 % (the fixture's), of none, of 33 %; 0 and 9 are no operator.
  exec("INSERT INTO touroper (touroper_id, name, commission) VALUES (3, 'ΧΩΡΙΣ', 0), (4, 'ΤΡΙΑΝΤΑ', 33)");
  const int operators[] = {0, 1, 2, 3, 4, 9};
  const QStringList codes = {"BB", "HB", "FB", "HI", "AI", "HB1", "HB2", "FB1", "FB2"};
  TRandomBookings random(20261217);
  constexpr int Bookings = 240;
  TFoodRevenues expected;
  const auto add = [&](const QString& code, Money food, Money room) {
    expected.FoodTotal += food;
    expected.RoomTotal += room;
    const qsizetype row = codes.indexOf(code);
    if (row < 0) return;
    expected.Food[size_t(row)] += food;
    expected.Room[size_t(row)] += room;
  };
  int counted = 0, boardsTakenToNothing = 0, withCommission = 0, periods = 0;
  for (int n = 0; n < Bookings; ++n) {
    SCOPED_TRACE(n);
    // Boards from 1.00 a night, under fixed amounts of up to 25 off: many end at nothing.
    const TTyped t = random.next({2, true, 5, 100, 4000, 5, 0, 500, true});
    book(t);
    const TBooking b = row("207");
    const int status = random.pick(7);
    const int oper = operators[random.pick(int(std::size(operators)))];
    // Out of the room: the next booking takes it.
    exec(QStringLiteral("UPDATE bookings SET booking_status = %1, touroper_id = %2, room_number = '' "
                        "WHERE booking_id = %3")
             .arg(status)
             .arg(oper)
             .arg(b.booking_id));

    // The board as the booking stores it: its days at its rate and the money its discounts took.
    const Money board = b.food_rate * b.food_days + b.food_early_booking + b.food_non_refundable + b.food_opaque +
                        b.food_disc_1_ammount + b.food_disc_2_ammount + b.food_disc_3_ammount;
    ASSERT_EQ(board.units() % 100, 0) << "whole cents";
    if (!b.food.isEmpty() && board.isZero()) ++boardsTakenToNothing;
    if (!b.food.isEmpty() && status != bsCancelled && status != bsUnconfirmed && !board.isZero()) {
      const int percent = oper == 1 ? 10 : oper == 2 ? 15 : oper == 4 ? 33 : 0;
      const int64_t boardCents = board.units() / 100;
      const Money commission = Money::fromUnits(boardCents * percent / 100 * 100);  // cut toward zero
      add(b.food, board - commission, b.booking_total - board);
      ++counted;
      withCommission += percent ? 1 : 0;
    }
    // A board period sold during the stay now and then, of any code; one of the year before
    // does not count.
    if (random.pick(3) == 0) {
      const QString code = codes[random.pick(int(codes.size()))];
      const int days = 1 + random.pick(5);
      const Money charge = Money::fromUnits(int64_t(100 + random.pick(4000)) * 100);
      const QDate from = random.pick(8) == 0 ? QDate(2024, 12, 30) : Arrival.addDays(random.pick(5));
      exec(QStringLiteral("INSERT INTO board (booking_id, from_date, to_date, food_type, pax, inf, day_charge) "
                          "VALUES (%1, '%2', '%3', '%4', 2, 0, %5)")
               .arg(b.booking_id)
               .arg(from.toString(Qt::ISODate), from.addDays(days).toString(Qt::ISODate), code, charge.toString()));
      if (from.year() == 2025) {
        add(code, charge * days, Money());
        ++periods;
      }
    }
  }
  const TFoodRevenues r = ReadFoodRevenues(*db, 2025);
  for (qsizetype row = 0; row < codes.size(); ++row) {
    EXPECT_EQ(r.Food[size_t(row)], expected.Food[size_t(row)]) << codes[row].toStdString();
    EXPECT_EQ(r.Room[size_t(row)], expected.Room[size_t(row)]) << codes[row].toStdString();
  }
  EXPECT_EQ(r.FoodTotal, expected.FoodTotal);
  EXPECT_EQ(r.RoomTotal, expected.RoomTotal);
  EXPECT_GT(counted, Bookings / 3);
  EXPECT_GT(withCommission, counted / 3);
  EXPECT_GT(boardsTakenToNothing, 5);
  EXPECT_GT(periods, 20);
}
