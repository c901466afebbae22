// A/C and safe-box rentals: the dialog's days, hours and charges, the day sheet, the list's
// views and sorts, and the writes on the real server.
#include "common/ParamsColors.h"
#include "common/ParamsGeneral.h"
#include "common/UserSettings.h"
#include "housekeeping/ACSafe.h"
#include "housekeeping/OpenACSafe.h"
#include "housekeeping/frmBookingACSafe.h"
#include "housekeeping/frmBookingsACSafe.h"
#include "platform/core/Dates.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "kit/WidgetPrinterButton.h"
#include "support/PdfPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TypeKeys.h"
#include "support/WorkingFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

namespace {
QDate D(int month, int day) { return QDate(2026, month, day); }
QDateTime DT(int month, int day, int h = 0, int m = 0) { return QDateTime(D(month, day), QTime(h, m)); }
Money Eur(const char* text) { return Money::fromString(QString::fromLatin1(text)); }

// Day prices of every test: A/C 5.00, of a double-A/C type 7.50, safe 2.00.
struct Prices {
  Prices() : acStd(ACStd), acApt(ACApt), safe(Safe) {
    ACStd = Eur("5");
    ACApt = Eur("7.5");
    Safe = Eur("2");
  }
  ~Prices() {
    ACStd = acStd;
    ACApt = acApt;
    Safe = safe;
  }
  Money acStd, acApt, safe;
};
}  // namespace

TEST(HalfHours, NearestHalfHourAndItsText) {
  struct Case {
    QTime now;
    int index;
  } cases[] = {{QTime(0, 0), 0},    {QTime(0, 14), 0},   {QTime(0, 15), 1},  {QTime(0, 44), 1}, {QTime(0, 45), 2},
               {QTime(13, 50), 28}, {QTime(23, 44), 47}, {QTime(23, 45), 9}, {QTime(23, 59), 9}};
  for (const Case& c : cases) EXPECT_EQ(NearestHalfHour(c.now, 9), c.index) << c.now.toString().toStdString();
  EXPECT_EQ(HalfHourText(0), "00:00");
  EXPECT_EQ(HalfHourText(27), "13:30");
  EXPECT_EQ(HalfHourText(47), "23:30");
}

TEST(ACSafeDialog, ProposedPeriodsDaysAndChargesOnShowing) {
  Prices prices;
  struct Case {
    const char* name;
    QDate arrival, departure, today;
    bool ac;
    QDateTime switchOff;
    bool doubleAC;
    QDate acFrom, acTo;
    int acDays;
    QDate safeFrom, safeTo;
    int safeDays, daysMax;
    const char* total;
  } cases[] = {
      {"mid stay, no A/C",
       D(7, 25),
       D(8, 1),
       D(7, 28),
       false,
       {},
       false,
       D(7, 28),
       D(8, 1),
       4,
       D(7, 28),
       D(8, 1),
       4,
       4,
       "28"},
      // The departure day itself: one day, the last night of the stay, never zero days.
      {"departure day at a month end",
       D(7, 25),
       D(7, 31),
       D(7, 31),
       false,
       {},
       false,
       D(7, 30),
       D(7, 31),
       1,
       D(7, 30),
       D(7, 31),
       1,
       1,
       "7"},
      {"one-night stay on its departure day",
       D(7, 31),
       D(8, 1),
       D(8, 1),
       false,
       {},
       true,
       D(7, 31),
       D(8, 1),
       1,
       D(7, 31),
       D(8, 1),
       1,
       1,
       "9.5"},
      // Never before the arrival: the periods start at the arrival and end at the departure.
      {"today before the arrival",
       D(8, 3),
       D(8, 6),
       D(7, 31),
       false,
       {},
       false,
       D(8, 3),
       D(8, 6),
       3,
       D(8, 3),
       D(8, 6),
       3,
       6,
       "21"},
      {"A/C on starts at its stored switch-off", D(7, 25), D(8, 1), D(7, 28), true, DT(7, 29, 14, 0), true, D(7, 29),
       D(8, 1), 3, D(7, 28), D(8, 1), 4, 4, "30.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TACSafeModel m;
    m.SetData("101", QDateTime(c.arrival, QTime(14, 0)), QDateTime(c.departure, QTime(12, 0)), c.switchOff, c.ac, false,
              c.doubleAC);
    m.FormShow(c.today, QTime(10, 10));
    EXPECT_EQ(m.ACFrom, c.acFrom);
    EXPECT_EQ(m.ACTo, c.acTo);
    EXPECT_EQ(m.ACDays, c.acDays);
    EXPECT_EQ(m.SafeFrom, c.safeFrom);
    EXPECT_EQ(m.SafeTo, c.safeTo);
    EXPECT_EQ(m.SafeDays, c.safeDays);
    EXPECT_EQ(m.DaysMax, c.daysMax);
    EXPECT_GE(m.ACFrom, c.arrival);
    EXPECT_LE(m.ACTo, std::max(c.departure, c.arrival.addDays(1)));
    EXPECT_EQ(m.ACCharge + m.SafeCharge, Eur(c.total));
    EXPECT_FALSE(m.LoseTimeVisible);  // every proposal runs to the departure
  }
}

TEST(ACSafeDialog, TheTotalCountsWhatIsTicked) {
  Prices prices;
  // Three nights ahead: A/C 3 x 5.00, safe 3 x 2.00.
  const struct {
    bool ac, safe;
    const char* total;
  } cases[] = {{false, false, "0"}, {true, false, "15"}, {false, true, "6"}, {true, true, "21"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("A/C %1, safe %2").arg(c.ac).arg(c.safe).toStdString());
    TACSafeModel m;
    m.SetData("101", DT(8, 3, 14), DT(8, 6, 12), c.ac ? DT(8, 3, 14) : QDateTime(), c.ac, c.safe, false);
    m.FormShow(D(8, 3), QTime(10, 10));
    EXPECT_EQ(m.Total, Eur(c.total));
    // Ticking and unticking in the dialog moves the total with the boxes.
    m.ACChange(!c.ac);
    m.SafeChange(!c.safe);
    EXPECT_EQ(m.Total, Eur("21") - Eur(c.total));
  }
}

TEST(ACSafeDialog, ShorterRentalAsksTheHourAndOKGivesThatDayAndHour) {
  Prices prices;
  TACSafeModel m;
  m.SetData("ΑΝΕΞ-1234567", DT(7, 25), DT(8, 1), DayZeroTime(), false, false, false);
  EXPECT_EQ(m.RoomNumber, "ΑΝΕΞ-1234567");  // 12 characters: the room passes whole
  m.FormShow(D(7, 28), QTime(10, 10));
  m.ACChange(true);
  EXPECT_FALSE(m.LoseTimeVisible);
  m.OK();
  EXPECT_EQ(m.ACSwitchOff, DT(8, 1, 0, 0));  // the whole stay: off at 00:00 of the departure

  m.ACDaysChange(2);
  EXPECT_EQ(m.ACTo, D(7, 30));
  EXPECT_TRUE(m.LoseTimeVisible);
  EXPECT_EQ(m.LoseTimeIndex, 20);
  EXPECT_EQ(m.ACCharge, Eur("10"));
  m.OK();
  EXPECT_EQ(m.ACSwitchOff, DT(7, 30, 10, 0));

  m.ACFrom = D(7, 30);
  m.ACDaysChange(9);  // more than is left of the stay: lowered to the departure
  EXPECT_EQ(m.ACDays, 2);
  EXPECT_EQ(m.ACTo, D(8, 1));
  EXPECT_FALSE(m.LoseTimeVisible);

  m.ACChange(false);
  EXPECT_TRUE(IsDayZero(m.ACSwitchOff));
}

TEST(ACSafeSheet, TwoColumnsNoticesDayUsesAndRefusal) {
  const QDate today = D(7, 30);
  TACSafeRow a{1, "101", "", false, D(7, 20), D(8, 2), true, true, false, DayZeroTime()};
  TACSafeRow b{2, "7", "12", true, D(7, 21), D(8, 5), false, false, true, DayZeroTime()};
  TACSafeRow c{3, "1204", "", false, D(7, 22), D(7, 31), true, false, true, DT(7, 30, 11, 30)};
  const QVector<TDayUseRow> uses = {{"105", "201", true, true}, {"9", "3", false, false}};
  const TACSafeSheet sheet = ACSafeSheet({a, b, c}, uses, today, true, "Όλα τα δωμάτια", Eur("5"), Eur("7.5"));
  ASSERT_TRUE(sheet.refusal.isEmpty());
  const QString entryA = "  101   √ | √ |  15     3   02/08";
  const QString entryB = "  *12     |   |  45     6   05/08";
  const QString entryC = " 1204   √ |   |   8     1   31/07";  // 7.50 for one day rounds to 8
  const QStringList want = {
      " ",
      " ",
      "Πέμπτη  30/07/26    Όλα τα δωμάτια",
      " ",
      "ΔΩΜΑΤ  SAF A/C  ΤΙΜ   ΗΜΡ  ΑΝΑΧΩΡ     ΚΛΕΙΝΕΙ     ΔΩΜΑΤ  SAF A/C  ΤΙΜ   ΗΜΡ  ΑΝΑΧΩΡ     ΚΛΕΙΝΕΙ",
      QString(45, u'-') + QString(5, u' ') + QString(45, u'-'),
      entryA + QString(17, u' ') + entryB,
      QString(50, u' ') + entryC,  // an odd entry stands alone in the right-hand column
      " ",
      "  Δωμ : 1204 κλείνει 11:30",
      " ",
      "  KΡΑΤΗΣΕΙΣ",
      "  ΔΩΜΑΤΙΟ   ΔΩΜ.ΚΡΑΤ  A/C  SAFE",
      "  -----------------------------",
      "      105        201   √     √",
      "        9          3     ",
  };
  EXPECT_EQ(sheet.lines, want);

  // Without "Ενεργά A/C" the marks are left out.
  const TACSafeSheet plain = ACSafeSheet({a}, {}, today, false, "A/C Ανοικτά", Eur("5"), Eur("7.5"));
  EXPECT_EQ(plain.lines[6], QString(50, u' ') + "  101     |   |  15     3   02/08");
  EXPECT_EQ(plain.lines.size(), 8);

  // A shown booking that still departs today: no sheet.
  a.departure = today;
  EXPECT_EQ(ACSafeSheet({b, a}, uses, today, true, "", Eur("5"), Eur("7.5")).refusal,
            "Δεν έχουν γίνει όλες οι αναχωρήσεις!");
}

TEST(ACSafeList, SwitchOffTextOnlyBeforeTheDeparture) {
  EXPECT_EQ(ACSwitchOffText(DT(7, 29, 14, 30), D(8, 1)), "29/07   14:30");
  EXPECT_EQ(ACSwitchOffText(DT(8, 1, 0, 0), D(8, 1)), " ");
  EXPECT_EQ(ACSwitchOffText(DayZeroTime(), D(8, 1)), " ");
}

// ---- on the real server ----------------------------------------------------------------------

class ACSafeDb : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    exec(
        "INSERT INTO room_types (room_type_id, double_ac, room_type_name) VALUES (1, 0, 'ΔΙΚΛΙΝΟ'), "
        "(2, 1, 'ΔΙΑΜΕΡΙΣΜΑ');"
        "INSERT INTO rooms (room_number, room_type_id) VALUES ('101', 1), ('7', 2), ('1204', 1), ('12', 2), "
        "('33', 1);"
        "INSERT INTO bookings (booking_id, booking_status, room_number, arrival, departure, ac, ac_switch_off, "
        "safe_box, break_room_number, break_done) VALUES "
        "(1, 2, '101', '2026-07-20', '2026-08-02', 1, '2026-08-02 00:00:00', 1, '', 0),"
        "(2, 2, '7', '2026-07-21', '2026-08-05', 0, '1899-12-30', 0, '12', 1),"
        "(3, 2, '1204', '2026-07-22', '2026-07-31', 1, '2026-07-30 11:30:00', 0, '', 0),"
        "(4, 2, '33', '2026-07-29', '2026-08-01', 0, '1899-12-30', 1, '', 0),"
        "(5, 3, '12', '2026-07-10', '2026-07-30', 1, '2026-07-30 00:00:00', 1, '', 0),"
        "(6, 1, '12', '2026-08-10', '2026-08-12', 0, '1899-12-30', 0, '', 0)");
  }
  void TearDown() override {
    SetModalHandler({});
    DbTest::TearDown();
  }
  QStringList rooms(const QString& condition, const QString& order = ACSafeSortOrder(1, true)) {
    DbQuery q(*db, ACSafeListSql(condition, order));
    q.open();
    QStringList out;
    for (const TACSafeRow& r : ACSafeRowsOf(q)) out << ACSafeRoomText(r);
    return out;
  }
  QStringList row(int id) {
    return QueryRows(
        *db,
        QStringLiteral("SELECT ac, CAST(ac_switch_off AS CHAR), safe_box FROM bookings WHERE booking_id = %1").arg(id));
  }
};

TEST_F(ACSafeDb, ViewsShowTheCheckedInBookingsOfTheirKind) {
  struct Case {
    int tag;
    QStringList rooms;
  } cases[] = {{1, {"*12", "33", "101", "1204"}},
               {2, {"101", "1204"}},
               {3, {"*12", "33"}},
               {4, {"33", "101"}},
               {5, {"*12", "1204"}},
               {6, {"101"}},
               {7, {"*12"}}};
  for (const Case& c : cases) EXPECT_EQ(rooms(ACSafeViewOf(c.tag)->condition), c.rooms) << c.tag;
  EXPECT_FALSE(ACSafeViewOf(8));
  EXPECT_EQ(rooms(ACSafeViewOf(1)->condition, ACSafeSortOrder(1, false)), QStringList({"1204", "101", "33", "*12"}));
  EXPECT_EQ(rooms(ACSafeViewOf(1)->condition, ACSafeSortOrder(3, true)), QStringList({"1204", "33", "101", "*12"}));
  EXPECT_EQ(rooms(ACSafeViewOf(1)->condition, ACSafeSortOrder(4, false)), QStringList({"101", "1204", "*12", "33"}));
}

TEST_F(ACSafeDb, WriteKeepsTheHourAndClearsItWithoutAC) {
  WriteACSafe(*db, 2, DT(7, 31, 14, 30), true, true);
  EXPECT_EQ(row(2), QStringList{"1|2026-07-31 14:30:00|1"});
  WriteACSafe(*db, 2, DT(7, 31, 14, 30), false, false);
  EXPECT_EQ(row(2), QStringList{"0|1899-12-30 00:00:00|0"});
}

TEST_F(ACSafeDb, DayUsesReadWhatTheDepartedBookingRented) {
  exec(
      "INSERT INTO late_checkout (departure, departure_room, latecheckout_room) VALUES "
      "('2026-07-30', '12', '33'), ('2026-07-29', '9', '1'), ('2026-08-01', '44', '45')");
  const QVector<TDayUseRow> uses = ReadDayUses(*db, D(7, 30));
  ASSERT_EQ(uses.size(), 2);
  EXPECT_EQ(uses[0].departure_room, "12");
  EXPECT_TRUE(uses[0].safe_box);
  EXPECT_TRUE(uses[0].ac);
  EXPECT_EQ(uses[1].departure_room, "44");
  EXPECT_FALSE(uses[1].ac);
}

TEST_F(ACSafeDb, BookingsListOpensTheDialogOnlyForACheckedInBooking) {
  Prices prices;
  int shown = 0;
  SetModalHandler([&](QDialog& d) {
    ++shown;
    auto& w = dynamic_cast<TfrmBookingACSafe&>(d);
    w.Today = D(7, 28);
    w.show();
    EXPECT_EQ(w.txtRoomNumber->text(), "7");  // the booked room as it stands
    w.cbAC->setChecked(true);
    w.edACDays->setValue(2);
    EXPECT_TRUE(w.cbxACLoseTime->isVisibleTo(&w));
    w.cbxACLoseTime->setCurrentIndex(29);
    w.grab().save(QDir::temp().filePath("frmBookingACSafe.png"));
    w.btOK->click();
    w.hide();
    return w.result();
  });
  EXPECT_FALSE(EditBookingACSafe(nullptr, *db, 6));  // allocated, not in house
  EXPECT_FALSE(EditBookingACSafe(nullptr, *db, 5));  // checked out
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(EditBookingACSafe(nullptr, *db, 2));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(row(2), QStringList{"1|2026-07-30 14:30:00|0"});
}

// The rental typed at the keyboard: the A/C ticked with the space bar, its days typed, the hour
// of the switch-off chosen by typing it ("14:3" finds 14:30; an hour without its leading zero
// begins no entry and leaves the hour as it was), OK pressed with the space bar.
TEST_F(ACSafeDb, RentalTypedAtTheKeyboard) {
  Prices prices;
  struct Case {
    const char* hour;    // typed into the hour list
    const char* stored;  // the hour of the switch-off stored; none: the one proposed
  };
  const Case cases[] = {{"14:3", "14:30"}, {"09", "09:00"}, {"9", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    exec("UPDATE bookings SET ac = 0, ac_switch_off = '1899-12-30' WHERE booking_id = 2");
    QString proposed;
    SetModalHandler([&](QDialog& d) {
      auto& w = dynamic_cast<TfrmBookingACSafe&>(d);
      w.Today = D(7, 28);
      w.show();
      EnterByTab(w.cbAC);
      TypeKeys(w.cbAC, " ");
      EnterByTab(w.edACDays);
      TypeKeys(w.edACDays, "2{Tab}");
      proposed = w.cbxACLoseTime->currentText();
      EnterByTab(w.cbxACLoseTime);
      TypeKeys(w.cbxACLoseTime, QString::fromUtf8(c.hour));
      EnterByTab(w.btOK);
      TypeKeys(w.btOK, " ");
      w.hide();
      return w.result();
    });
    EXPECT_TRUE(EditBookingACSafe(nullptr, *db, 2));
    const QString hour = c.stored ? QString::fromUtf8(c.stored) : proposed;
    EXPECT_EQ(row(2).join(u',').toStdString(), ("1|2026-07-30 " + hour + ":00|0").toStdString());
  }
}

// A start day typed at the keyboard into a stay of 21 July to 5 August keeps the days of the
// rental: the field holds 1 August with 4 days, and "29/07" typed is read once typed whole. Read
// section by section, its day came first as 2 August, where 4 days run past the departure, and
// the days were lowered to 3 before the month was typed.
TEST(ACSafeDialog, AStartDayTypedAtTheKeyboardKeepsTheDays) {
  Prices prices;
  TfrmBookingACSafe w;
  w.SetData("7", DT(7, 21, 14), DT(8, 5, 12), DayZeroTime(), true, true, false);
  w.Today = D(7, 28);
  w.show();
  struct Field {
    const char* name;
    QDateEdit* from;
    QDateEdit* to;
    QSpinBox* days;
  };
  const Field fields[] = {{"A/C", w.dtpACFrom, w.dtpACTo, w.edACDays},
                          {"safe", w.dtpSafeFrom, w.dtpSafeTo, w.edSafeDays}};
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    f.from->setDate(D(8, 1));
    ASSERT_EQ(f.days->value(), 4);
    EnterByTab(f.from);
    TypeKeys(f.from, "29/07{Tab}");
    EXPECT_EQ(f.from->date(), D(7, 29));
    EXPECT_EQ(f.days->value(), 4);
    EXPECT_EQ(f.to->date(), D(8, 2));
  }
}

// The days typed into a group's «Ημέρες» stay as typed while they are typed, with nothing told:
// the window's rule (the days lowered to what fits between the start day and the departure) acts
// on the number read once the entry is finished and shows its result then; a number out of the
// box's range is told, quoting what was typed, and the days shown before stay. Never a number that
// was not typed: "91" was shown as 8 after the 9, then as 81, and told as «81»; "50" with one day
// fitting was shown as 1, untold.
TEST(ACSafeDialog, DaysTypedWaitForTheFinishBeforeTheRuleLowersThem) {
  Prices prices;
  struct Case {
    int nights;  // of the stay, which began today
    int fit;     // the days from the start day to the departure
    const char* typed;
    int shown;  // once finished
    bool told;
  };
  const Case cases[] = {
      {30, 8, "91", 8, true},  {30, 8, "35", 8, true},  {30, 8, "93", 8, true},  {30, 8, "25", 8, false},
      {30, 8, "9", 8, false},  {30, 8, "5", 5, false},  {30, 8, "08", 8, false}, {30, 2, "35", 2, true},
      {30, 2, "12", 2, false}, {80, 1, "50", 1, false}, {80, 1, "1", 1, false},  {80, 1, "81", 1, true},
  };
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  for (const Case& c : cases) {
    const QDate arrival = D(7, 1), departure = arrival.addDays(c.nights), from = departure.addDays(-c.fit);
    TfrmBookingACSafe w;
    w.SetData("7", QDateTime(arrival, QTime(14, 0)), QDateTime(departure, QTime(12, 0)), DayZeroTime(), false, false,
              false);
    w.Today = arrival;
    w.show();
    struct Group {
      const char* name;
      QCheckBox* ticked;
      QDateEdit* from;
      QSpinBox* days;
      const int& modelDays;
      const QDate& modelTo;
      const Money& charge;
      Money dayPrice;
    };
    const TACSafeModel& m = w.Model();
    const Group groups[] = {
        {"A/C", w.cbAC, w.dtpACFrom, w.edACDays, m.ACDays, m.ACTo, m.ACCharge, Eur("5")},
        {"safe", w.cbSafe, w.dtpSafeFrom, w.edSafeDays, m.SafeDays, m.SafeTo, m.SafeCharge, Eur("2")},
    };
    for (const Group& g : groups) {
      SCOPED_TRACE(QStringLiteral("%1: %2 nights, %3 fitting, \"%4\"")
                       .arg(QLatin1String(g.name))
                       .arg(c.nights)
                       .arg(c.fit)
                       .arg(QLatin1String(c.typed))
                       .toStdString());
      g.ticked->setChecked(true);
      g.from->setDate(from);
      ASSERT_EQ(g.days->value(), c.fit);  // the days proposed lowered to what fits
      const int held = g.days->value();
      QLineEdit* line = g.days->findChild<QLineEdit*>();
      dialogs.messages.clear();
      EnterByTab(g.days);
      TypeKeys(g.days, QStringLiteral("{Ctrl+A}"));
      QString soFar;
      for (const QChar key : QString::fromLatin1(c.typed)) {
        soFar += key;
        TypeKeys(g.days, QString(key));
        EXPECT_EQ(line->text(), soFar);
      }
      EXPECT_EQ(dialogs.messages, QStringList());
      TypeKeys(g.days, QStringLiteral("{Tab}"));
      EXPECT_EQ(dialogs.messages,
                c.told
                    ? QStringList{QStringLiteral("Το «%1» που γράφτηκε στο πεδίο «Ημέρες» δεν είναι ακέραιος αριθμός "
                                                 "από 1 έως %2.\nΤο πεδίο έμεινε με τον αριθμό που είχε, %3.")
                                      .arg(QLatin1String(c.typed))
                                      .arg(c.nights)
                                      .arg(held)}
                    : QStringList());
      EXPECT_EQ(line->text(), QString::number(c.shown));
      EXPECT_EQ(g.days->value(), c.shown);
      EXPECT_EQ(g.modelDays, c.shown);
      EXPECT_EQ(g.modelTo, from.addDays(c.shown));
      EXPECT_EQ(g.charge, g.dayPrice * c.shown);
    }
    w.hide();
  }
  dialogs.reset();
}

TEST_F(ACSafeDb, ListWindowSortsAlternatelyChangesARowAndPrintsTheSheet) {
  Prices prices;
  QTemporaryDir dir;
  ScopedWorkingFolder folder(dir.path());
  const bool printFlag = ClimaPrint;
  const TColor main = BookingsMain, alternate = BookingsMainAlt;
  BookingsMain = 0xBFFFFF;
  BookingsMainAlt = 0xDFFFFF;
  TfrmBookingsACSafe w(*db);
  w.Today = D(7, 30);
  w.show();
  EXPECT_EQ(w.lbRooms->text(), "Δωμ : 4");
  auto shownRooms = [&] {
    QStringList out;
    for (int r = 0; r < w.dbgrdACSafe->model()->rowCount(); ++r)
      out << w.dbgrdACSafe->model()->index(r, 0).data().toString();
    return out;
  };
  EXPECT_EQ(shownRooms(), QStringList({"*12", "33", "101", "1204"}));
  EXPECT_EQ(w.dbgrdACSafe->model()->index(3, 6).data().toString(), "30/07   11:30");
  EXPECT_EQ(w.dbgrdACSafe->model()->index(2, 4).data().toString(), "√   ");
  w.grab().save(QDir::temp().filePath("frmBookingsACSafe.png"));

  w.dbgrdACSafeTitleClick(0);  // ascending
  EXPECT_EQ(shownRooms(), QStringList({"*12", "33", "101", "1204"}));
  w.dbgrdACSafeTitleClick(0);  // then descending
  EXPECT_EQ(shownRooms(), QStringList({"1204", "101", "33", "*12"}));
  w.dbgrdACSafeTitleClick(3);  // days: no sort, the direction stays
  w.dbgrdACSafeTitleClick(2);  // another key goes on alternating: ascending
  EXPECT_EQ(shownRooms(), QStringList({"1204", "33", "101", "*12"}));
  w.mnSetSortOrder(2);  // descending by arrival
  EXPECT_EQ(shownRooms(), QStringList({"33", "1204", "*12", "101"}));

  w.SetViewCriteria(4);
  EXPECT_EQ(w.lbRooms->text(), "Δωμ : 2");
  EXPECT_EQ(w.ViewTitle(), "Δωμάτια με Safe");

  // "Αλλαγή" on room 33: the safe is given back.
  w.dbgrdACSafe->setCurrentIndex(w.dbgrdACSafe->model()->index(0, 0));
  SetModalHandler([&](QDialog& d) {
    auto& dlg = dynamic_cast<TfrmBookingACSafe&>(d);
    dlg.show();
    EXPECT_EQ(dlg.txtRoomNumber->text(), "33");
    dlg.cbSafe->setChecked(false);
    dlg.btOK->click();
    dlg.hide();
    return dlg.result();
  });
  w.popACSafeChange->trigger();
  EXPECT_EQ(row(4), QStringList{"0|1899-12-30 00:00:00|0"});
  EXPECT_EQ(w.lbRooms->text(), "Δωμ : 1");

  // The sheet of every room, as a PDF.
  w.SetViewCriteria(1);
  w.cbPrintACSafe->setChecked(true);
  EXPECT_TRUE(ClimaPrint);
  w.cbPDF->setChecked(true);
  ScopedPdfPrinter printer;
  w.imgPrinter->click();
  ASSERT_EQ(printer.files().size(), 1);
  const QString text = PdfTextSqueezed(QDir(printer.folder()).filePath(printer.files().first()));
  for (const char* line :
       {"Πέμπτη 30/07/26 Όλα τα δωμάτια", "*12 | | 45 6 05/08", "101 √ | √ | 15 3 02/08", "Δωμ : 1204 κλείνει 11:30"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();

  // A booking still in house on its departure day holds the sheet back.
  w.Today = D(7, 31);
  ScriptedDialogs::instance().messages.clear();
  w.imgPrinter->click();
  EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList{"Δεν έχουν γίνει όλες οι αναχωρήσεις!"});
  EXPECT_EQ(printer.files().size(), 1);
  w.hide();
  ClimaPrint = printFlag;
  BookingsMain = main;
  BookingsMainAlt = alternate;
}
