// A charge, a payment, a numbered receipt, a tour operator's payment, a board period, a late
// check-out, a copy of a booking and a booking made of a guest's offer, whose store was told "not known whether stored" (the COMMIT reached the server, its
// reply and the answer to the question whether it was stored were lost). The window stays; she
// changes what she typed and stores again, once the server answers or before: one row each,
// never two, what she changed in it, and she is told what was found. Another desk deleted the
// row since, or a day went by and its mark was swept: she is told so and stays with what she
// typed, nothing stored twice and no number issued twice.
#include "accounting/frmChargeInsert.h"
#include "accounting/frmTouroperPaymentsDetails.h"
#include "accounting/frmVoucherRoomUpgrade.h"
#include "bookings/frmBookingSplit.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "guests/frmGuestsOffers.h"
#include "housekeeping/frmBookingLateCheckoutManual.h"
#include "housekeeping/frmBookingsFoodNew.h"
#include "common/ParamsGeneral.h"
#include "platform/core/Clock.h"
#include "data/Series.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "masterdata/WidgetRoomTypeFields.h"
#include "masterdata/frmBarUsers.h"
#include "masterdata/frmRoomTypeNew.h"
#include "masterdata/frmToDoNew.h"
#include "masterdata/frmTourOperNew.h"
#include "platform/db/DbQuery.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/ProxiedDesk.h"
#include "support/TypeKeys.h"
#include "support/WindowWaysOut.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

class StoresInDoubt : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    exec(
        "INSERT INTO params (key_name, value_int, value_str) VALUES ('APYLetter1', 0, 'Α'), ('APYNumber1', 11, ''), "
        "('Hotel1TourOperId', 3, '');"
        "INSERT INTO room_types (room_type_id, room_type_name) VALUES (1, 'ΔΙΚΛΙΝΟ');"
        "INSERT INTO rooms (room_number, room_type_id, hotel_id, booking_id, name_1) VALUES "
        "('12', 1, 1, 5, 'ΑΝΝΑ');"
        "INSERT INTO bar_users (user_name) VALUES ('ΡΕΣΕΨΙΟΝ');"
        "INSERT INTO bookings (booking_id, booking_number, room_number, booking_status, hotel_id, arrival, departure, "
        "lead_name, pax, booked_room_type_name) VALUES (5, 'G1', '12', 0, 1, '2026-07-01', '2026-07-04', 'ΑΝΝΑ', 2, "
        "'ΔΙΚΛΙΝΟ');"
        "INSERT INTO guests_offers (offer_date, guest_name, arrival, departure, touroper_id, room_type_id, food, "
        "period_1_days, period_1_rate) VALUES ('2026-03-01', 'ΜΑΡΚΟΥ', '2026-08-01', '2026-08-04', 3, 1, 'BB', 3, "
        "80);");
    ReadSeries(*db);
  }
  // No store of any window yet, the receipts' series at Α 11.
  void clearStores() {
    exec(
        "DELETE FROM charges; DELETE FROM a_receipts; DELETE FROM payments; DELETE FROM board; "
        "DELETE FROM late_checkout; DELETE FROM bookings WHERE booking_id <> 5; DELETE FROM touroper; "
        "DELETE FROM room_types WHERE room_type_id <> 1; DELETE FROM todo; "
        "DELETE FROM bar_users WHERE user_name <> 'ΡΕΣΕΨΙΟΝ'; "
        "UPDATE params SET value_int = 11 WHERE key_name = 'APYNumber1'");
    ReadSeries(*db);
  }
  qint64 scalar(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(0, 0).toLongLong();
  }
};

// What happens between her store told in doubt and her next one: nothing, the link still away at
// a first try, another desk changing or deleting the row stored, a day gone by with the marks
// swept (the server's clock a day on).
enum class TMeanwhile { Nothing, LinkAway, Changed, Deleted, MarkSwept };

const char* MeanwhileName(TMeanwhile m) {
  switch (m) {
    case TMeanwhile::Nothing: return "the link back";
    case TMeanwhile::LinkAway: return "the link not back yet";
    case TMeanwhile::Changed: return "changed at another desk since";
    case TMeanwhile::Deleted: return "deleted at another desk since";
    case TMeanwhile::MarkSwept: return "its mark swept a day later";
  }
  return "";
}

const QString RowGoneText = QStringLiteral("Η εγγραφή δεν υπάρχει πια: τη διέγραψε άλλος σταθμός εργασίας.");
const QString FoundStoredText =
    QStringLiteral("δεν αποθηκεύτηκε δεύτερη φορά. Ό,τι αλλάξατε μετά αποθηκεύτηκε σε αυτήν.");
const QString MarkSweptText = QStringLiteral("Δεν μπορεί πια να βρεθεί αν έγινε η προηγούμενη αποθήκευση");

// One store of a window: the window as she opens it, what she types before the first OK and
// what after, the rows that show it, and another desk's change of them.
struct TPath {
  const char* what;
  std::function<std::unique_ptr<QDialog>(DbConnection&)> open;
  std::function<void(QDialog&)> typeFirst;
  std::function<void(QDialog&)> typeLater;
  std::function<void(QDialog&)> ok;
  const char* rows;       // counts the rows of this store
  const char* withLater;  // counts the rows as they should end
  int later;              // what withLater counts at the end
  QString foundSaid;      // what she is told when the first store is found stored
  bool closes;            // the window closes once it is stored
  const char* otherDesk;  // another desk's change of the row stored, in a column she leaves
  const char* writeOver;  // a part of the first statement of her store over the row found
  // That store only looks for the row (a read).
  bool writeOverReads = false;
};

TRoom GuestRoom() {
  TRoom r;
  r.room_number = "12";
  r.name_1 = "ΑΝΝΑ";
  return r;
}

std::unique_ptr<QDialog> ChargeWindow(DbConnection& desk) {
  auto d = std::make_unique<TfrmChargeInsert>(desk);
  d->Room = GuestRoom();
  d->show();
  return d;
}

// A window of its own kind, as she opens it.
template <class W>
std::unique_ptr<QDialog> Shown(DbConnection& desk) {
  auto w = std::make_unique<W>(desk);
  w->show();
  return w;
}

TfrmChargeInsert& Charge(QDialog& d) { return static_cast<TfrmChargeInsert&>(d); }
TfrmVoucherRoomUpgrade& Receipt(QDialog& d) { return static_cast<TfrmVoucherRoomUpgrade&>(d); }
TfrmTouroperPaymentsDetails& OperPayment(QDialog& d) { return static_cast<TfrmTouroperPaymentsDetails&>(d); }
TfrmBookingsFoodNew& Board(QDialog& d) { return static_cast<TfrmBookingsFoodNew&>(d); }
TfrmBookingLateCheckoutManual& LateCheckout(QDialog& d) { return static_cast<TfrmBookingLateCheckoutManual&>(d); }

const std::vector<TPath>& Paths() {
  static const std::vector<TPath> paths = {
      {"charge", ChargeWindow,
       [](QDialog& d) {
         TypeOver(Charge(d).edChargeName, "BAR");
         TypeOver(Charge(d).edAmmount, "30");
       },
       [](QDialog& d) { TypeOver(Charge(d).edAmmount, "35"); }, [](QDialog& d) { Charge(d).btOK->click(); },
       "SELECT COUNT(*) FROM charges", "SELECT COUNT(*) FROM charges WHERE ammount = 35 AND charge_name = 'BAR'", 1,
       FoundStoredText, true, "UPDATE charges SET user_name = 'ΑΛΛΟΣ'", "UPDATE charges"},
      {"payment", ChargeWindow,
       [](QDialog& d) {
         Charge(d).cbPay->click();
         TypeOver(Charge(d).edAmmount, "20");
       },
       [](QDialog& d) { TypeOver(Charge(d).edAmmount, "25"); }, [](QDialog& d) { Charge(d).btOK->click(); },
       "SELECT COUNT(*) FROM charges", "SELECT COUNT(*) FROM charges WHERE ammount = -25 AND charge_name = 'ΠΛΗΡΩΜΗ'",
       1, FoundStoredText, true, "UPDATE charges SET user_name = 'ΑΛΛΟΣ'", "UPDATE charges"},
      {"receipt and its number",
       [](DbConnection& desk) -> std::unique_ptr<QDialog> {
         auto w = std::make_unique<TfrmVoucherRoomUpgrade>(desk);
         w->SetData(1, "ΔΙΚΛΙΝΟ", "G1", "ΓΙΑΝΝΗΣ", QDate(2026, 7, 1), QDate(2026, 7, 4), 2);
         w->show();
         return w;
       },
       [](QDialog& d) { TypeOver(Receipt(d).edUpgradeAmmount, "50"); },
       [](QDialog& d) { TypeOver(Receipt(d).edUpgradeAmmount, "60"); }, [](QDialog& d) { Receipt(d).btOK->click(); },
       "SELECT COUNT(*) FROM a_receipts",
       // A numbered document is not written over: the receipt found is the one first typed, and
       // the series gave one number.
       "SELECT COUNT(*) FROM a_receipts JOIN params ON key_name = 'APYNumber1' AND value_int = 12 "
       "WHERE receipt_number = 11 AND rooms_net + rooms_vat = 50",
       1, "Η απόδειξη είχε εκδοθεί με την προηγούμενη έκδοση, με αριθμό Α 11", true,
       "UPDATE a_receipts SET payment = 2", "FROM a_receipts WHERE receipt_series", true},
      {"tour operator's payment",
       [](DbConnection& desk) -> std::unique_ptr<QDialog> {
         auto w = std::make_unique<TfrmTouroperPaymentsDetails>(desk);
         w->TourOperId = 3;
         w->Year = 2026;
         w->show();
         return w;
       },
       [](QDialog& d) { TypeOver(OperPayment(d).edPayment, "400"); },
       [](QDialog& d) { TypeOver(OperPayment(d).edPayment, "450"); },
       [](QDialog& d) { OperPayment(d).btInsert->click(); }, "SELECT COUNT(*) FROM payments",
       "SELECT COUNT(*) FROM payments WHERE ammount = 450 AND touroper_id = 3", 1, FoundStoredText, false,
       "UPDATE payments SET payment_date = '2026-01-02'", "UPDATE payments"},
      {"board period",
       [](DbConnection& desk) -> std::unique_ptr<QDialog> {
         auto w = std::make_unique<TfrmBookingsFoodNew>(desk);
         w->SetData({5, "G1", "12", QDate(2026, 7, 1), QDate(2026, 7, 4), 2, 0});
         w->show();
         return w;
       },
       [](QDialog&) {}, [](QDialog& d) { TypeOver(Board(d).edPax, "3"); }, [](QDialog& d) { Board(d).btOK->click(); },
       "SELECT COUNT(*) FROM board", "SELECT COUNT(*) FROM board WHERE pax = 3 AND booking_id = 5", 1, FoundStoredText,
       true, "UPDATE board SET inf = 1", "UPDATE board"},
      {"late check-out",
       [](DbConnection& desk) -> std::unique_ptr<QDialog> {
         auto w = std::make_unique<TfrmBookingLateCheckoutManual>(desk);
         w->show();
         return w;
       },
       [](QDialog& d) {
         TypeOver(LateCheckout(d).edDepartureRoom, "12");
         TypeOver(LateCheckout(d).edAmmount, "10");
       },
       [](QDialog& d) { TypeOver(LateCheckout(d).edAmmount, "15"); }, [](QDialog& d) { LateCheckout(d).btOK->click(); },
       "SELECT COUNT(*) FROM late_checkout",
       "SELECT COUNT(*) FROM late_checkout WHERE ammount = 15 AND departure_room = '12'", 1, FoundStoredText, true,
       "UPDATE late_checkout SET latecheckout_paid = 1", "FROM late_checkout WHERE `latecheckout_id`"},
      {"copy of a booking",
       [](DbConnection& desk) -> std::unique_ptr<QDialog> {
         auto w = std::make_unique<TfrmBookingSplit>(desk);
         TBooking source;
         ReadRecordByKey(desk, BookingTable(), 5, source);
         w->SetData(source, false, smDuplicate);
         w->show();
         return w;
       },
       [](QDialog&) {}, [](QDialog&) {}, [](QDialog& d) { static_cast<TfrmBookingSplit&>(d).btnOK->click(); },
       "SELECT COUNT(*) FROM bookings WHERE booking_id <> 5",
       "SELECT COUNT(*) FROM bookings WHERE booking_id <> 5 AND booking_number = 'G1' AND lead_name = 'ΑΝΝΑ'", 1,
       FoundStoredText, true, "UPDATE bookings SET pax = 3 WHERE booking_id <> 5",
       "COUNT(*) FROM bookings WHERE booking_id"},
      {"booking made of a guest's offer",
       [](DbConnection& desk) -> std::unique_ptr<QDialog> {
         auto w = std::make_unique<TfrmGuestsOffers>(desk);
         w->show();
         return w;
       },
       [](QDialog&) {}, [](QDialog&) {},
       [](QDialog& d) {
         ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
         d.findChild<QAction*>("mnToBooking")->trigger();
       },
       "SELECT COUNT(*) FROM bookings WHERE booking_id <> 5",
       "SELECT COUNT(*) FROM bookings WHERE booking_id <> 5 AND lead_name = 'ΜΑΡΚΟΥ'", 1,
       "Η προσφορά είχε γίνει κράτηση με την προηγούμενη «Εισαγωγή»", false,
       "UPDATE bookings SET pax = 3 WHERE booking_id <> 5", "FROM bookings WHERE `booking_id`", true},
  };
  return paths;
}

// The windows of a new record of the house's lists, as Paths().
const std::vector<TPath>& NewRecordPaths() {
  static const std::vector<TPath> paths = {
      {"new tour operator", Shown<TfrmTourOperNew>,
       [](QDialog& d) {
         auto& t = static_cast<TfrmTourOperNew&>(d);
         TypeOver(t.edDisplayName, "Alpha");
         TypeOver(t.edName, "Alpha Travel");
       },
       [](QDialog&) {}, [](QDialog& d) { static_cast<TfrmTourOperNew&>(d).btInsert->click(); },
       "SELECT COUNT(*) FROM touroper", "SELECT COUNT(*) FROM touroper WHERE name = 'Alpha Travel'", 1, FoundStoredText,
       false, "UPDATE touroper SET country = 'Κύπρος'", "UPDATE touroper"},
      {"new room type", Shown<TfrmRoomTypeNew>,
       [](QDialog& d) {
         TRoomTypeFields* f = static_cast<TfrmRoomTypeNew&>(d).Fields;
         TypeOver(f->edRoomType, "ΤΡΙΚΛΙΝΟ");
         TypeOver(f->edRoomShort, "TRP");
       },
       [](QDialog&) {}, [](QDialog& d) { static_cast<TfrmRoomTypeNew&>(d).btInsert->click(); },
       "SELECT COUNT(*) FROM room_types WHERE room_type_id <> 1",
       "SELECT COUNT(*) FROM room_types WHERE room_type_name = 'ΤΡΙΚΛΙΝΟ'", 1, FoundStoredText, false,
       "UPDATE room_types SET short_name = 'TR3' WHERE room_type_id <> 1", "UPDATE room_types"},
      {"new to-do note", Shown<TfrmToDoNew>,
       [](QDialog& d) { TypeOver(static_cast<TfrmToDoNew&>(d).edToDo, "Παραγγελία κρασιών"); }, [](QDialog&) {},
       [](QDialog& d) { static_cast<TfrmToDoNew&>(d).btOK->click(); }, "SELECT COUNT(*) FROM todo",
       "SELECT COUNT(*) FROM todo WHERE note = 'Παραγγελία κρασιών'", 1, FoundStoredText, true,
       "UPDATE todo SET days_before = 3", "UPDATE todo"},
      {"new bar user", Shown<TfrmBarUsers>,
       [](QDialog& d) { TypeOver(static_cast<TfrmBarUsers&>(d).edNewUser, "Μαρία"); }, [](QDialog&) {},
       [](QDialog& d) { static_cast<TfrmBarUsers&>(d).btnNewRoom->click(); },
       "SELECT COUNT(*) FROM bar_users WHERE user_name <> 'ΡΕΣΕΨΙΟΝ'",
       "SELECT COUNT(*) FROM bar_users WHERE user_name = 'Μαρία'", 1, FoundStoredText, false,
       "UPDATE bar_users SET user_name = 'ΜΑΡΙΑ' WHERE user_name = 'Μαρία'", "UPDATE bar_users"},
  };
  return paths;
}

}  // namespace

TEST_F(StoresInDoubt, AStoreToldInDoubtIsSettledBeforeItIsStoredAgain) {
  for (const TPath& path : Paths())
    for (const TMeanwhile meanwhile :
         {TMeanwhile::Nothing, TMeanwhile::LinkAway, TMeanwhile::Changed, TMeanwhile::Deleted, TMeanwhile::MarkSwept}) {
      const std::string round = std::string(path.what) + ", " + MeanwhileName(meanwhile);
      exec(
          "DELETE FROM charges; DELETE FROM a_receipts; DELETE FROM payments; DELETE FROM board; "
          "DELETE FROM late_checkout; DELETE FROM bookings WHERE booking_id <> 5; "
          "UPDATE params SET value_int = 11 WHERE key_name = 'APYNumber1'");
      ReadSeries(*db);
      ScriptedDialogs::instance().reset();
      TProxiedDesk link(settings());
      TestProxy& proxy = link.proxy;
      DbConnection& desk = link.desk;
      std::unique_ptr<QDialog> w = path.open(desk);
      path.typeFirst(*w);
      proxy.loseCommitOutcome();
      path.ok(*w);
      ASSERT_TRUE(ScriptedDialogs::instance().messages.join('|').contains(CommitUnknownText))
          << round << ": " << ScriptedDialogs::instance().messages.join('|').toStdString();
      ASSERT_EQ(scalar(path.rows), 1) << round;  // the COMMIT was stored
      EXPECT_TRUE(w->isVisible()) << round;

      path.typeLater(*w);
      ScriptedDialogs::instance().messages.clear();
      // Another desk at the row she stored, or the day gone by with the marks swept.
      const QString rowsWhere = QString::fromUtf8(path.rows).section(" FROM ", 1);
      if (meanwhile == TMeanwhile::Changed) exec(path.otherDesk);
      if (meanwhile == TMeanwhile::Deleted) exec("DELETE FROM " + rowsWhere);
      std::optional<TClockPin> dayLater;
      if (meanwhile == TMeanwhile::MarkSwept) {
        exec("DELETE FROM commit_marks");
        dayLater.emplace(Now().addSecs(25 * 3600), TClockMotion::Runs);
      }
      if (meanwhile == TMeanwhile::LinkAway) {
        proxy.refuse();
        path.ok(*w);
        const QString said = ScriptedDialogs::instance().messages.join('|');
        EXPECT_TRUE(said.contains(StillInDoubtText)) << round << ": " << said.toStdString();
        EXPECT_FALSE(said.contains("ΜΗ επιτυχής")) << round << ": " << said.toStdString();
        EXPECT_EQ(scalar(path.rows), 1) << round;
        EXPECT_TRUE(w->isVisible()) << round;
        ScriptedDialogs::instance().messages.clear();
        proxy.accept();
      }
      path.ok(*w);
      const QString said = ScriptedDialogs::instance().messages.join('|');
      if (meanwhile == TMeanwhile::Deleted || meanwhile == TMeanwhile::MarkSwept) {
        // Nothing stored and nothing told stored: she stays with what she typed.
        EXPECT_TRUE(said.contains(meanwhile == TMeanwhile::Deleted ? RowGoneText : MarkSweptText))
            << round << ": " << said.toStdString();
        EXPECT_FALSE(said.contains(path.foundSaid)) << round << ": " << said.toStdString();
        EXPECT_EQ(scalar(path.rows), meanwhile == TMeanwhile::Deleted ? 0 : 1) << round;
        EXPECT_EQ(scalar("SELECT value_int FROM params WHERE key_name = 'APYNumber1'"),
                  std::string(path.what).starts_with("receipt") ? 12 : 11)
            << round << ": no number issued twice";
        EXPECT_TRUE(w->isVisible()) << round;
        continue;
      }
      EXPECT_TRUE(said.contains(path.foundSaid)) << round << ": " << said.toStdString();
      EXPECT_EQ(scalar(path.rows), 1) << round;
      EXPECT_EQ(scalar(path.withLater), path.later) << round;
      EXPECT_EQ(w->isVisible(), !path.closes) << round;
    }
}

// A store told in doubt in a window she then leaves (Escape, the window's ✕) instead of storing
// it again: the doubt is settled on the way out and told as found, the window closing as after
// its OK when it was stored, so the list she goes back to is read again and shows it. While the
// server cannot be asked she is told it is still not known, never "not done", and chooses: «Όχι»
// keeps the window and the doubt (her next OK goes over the row found: one row), «Ναι» closes it.
TEST_F(StoresInDoubt, ADoubtSheLeavesIsSettledOnHerWayOut) {
  enum class TOutcome { Found, NotFound, AwayStay, AwayClose };
  const auto outcomeName = [](TOutcome o) {
    switch (o) {
      case TOutcome::Found: return "the store found";
      case TOutcome::NotFound: return "the store not found";
      case TOutcome::AwayStay: return "the server not askable, «Όχι»";
      case TOutcome::AwayClose: return "the server not askable, «Ναι»";
    }
    return "";
  };
  std::vector<TPath> windows = Paths();
  for (const TPath& p : NewRecordPaths()) windows.push_back(p);
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  for (const TPath& path : windows)
    for (const bool escape : {true, false})
      for (const TOutcome outcome : {TOutcome::Found, TOutcome::NotFound, TOutcome::AwayStay, TOutcome::AwayClose}) {
        const std::string round = std::string(path.what) + (escape ? ", Escape, " : ", its ✕, ") + outcomeName(outcome);
        clearStores();
        dialogs.reset();
        TProxiedDesk link(settings());
        TestProxy& proxy = link.proxy;
        std::unique_ptr<QDialog> w = path.open(link.desk);
        path.typeFirst(*w);
        CommitInDoubt(proxy, outcome != TOutcome::NotFound);
        path.ok(*w);
        proxy.accept();
        ASSERT_TRUE(dialogs.messages.join('|').contains(CommitUnknownText))
            << round << ": " << dialogs.messages.join('|').toStdString();
        ASSERT_EQ(scalar(path.rows), outcome == TOutcome::NotFound ? 0 : 1) << round;
        ASSERT_TRUE(w->isVisible()) << round;

        dialogs.messages.clear();
        if (outcome == TOutcome::AwayStay || outcome == TOutcome::AwayClose) {
          proxy.refuse();
          dialogs.answers.enqueue(outcome == TOutcome::AwayStay ? TMsgButton::No : TMsgButton::Yes);
        }
        if (escape) {
          QWidget* focus = w->focusWidget();
          QTest::keyClick(focus ? focus : w.get(), Qt::Key_Escape);
        } else {
          w->close();
        }
        const QString said = dialogs.messages.join('|');
        switch (outcome) {
          case TOutcome::Found:
            EXPECT_TRUE(said.contains(TStoreInDoubt::FoundLetGo)) << round << ": " << said.toStdString();
            EXPECT_FALSE(w->isVisible()) << round;
            // Closed as after its OK: what she goes back to reads its list again.
            EXPECT_EQ(w->result(), QDialog::Accepted) << round;
            EXPECT_EQ(scalar(path.rows), 1) << round;
            break;
          case TOutcome::NotFound:
            EXPECT_TRUE(said.contains(TStoreInDoubt::NotFoundLetGo)) << round << ": " << said.toStdString();
            EXPECT_FALSE(w->isVisible()) << round;
            EXPECT_EQ(scalar(path.rows), 0) << round;
            break;
          case TOutcome::AwayStay:
          case TOutcome::AwayClose:
            EXPECT_TRUE(said.contains(StillInDoubtText)) << round << ": " << said.toStdString();
            EXPECT_FALSE(said.contains("ΜΗ επιτυχής")) << round << ": " << said.toStdString();
            EXPECT_EQ(w->isVisible(), outcome == TOutcome::AwayStay) << round;
            EXPECT_EQ(scalar(path.rows), 1) << round;
            break;
        }
        if (outcome != TOutcome::AwayStay) continue;
        // She stayed: once the server answers, her OK goes over the row found, never a second one.
        proxy.accept();
        dialogs.messages.clear();
        path.ok(*w);
        EXPECT_TRUE(dialogs.messages.join('|').contains(path.foundSaid))
            << round << ": " << dialogs.messages.join('|').toStdString();
        EXPECT_EQ(scalar(path.rows), 1) << round;
      }
}

// A store told in doubt (its COMMIT went through); then nothing more, another desk deletes the row
// or changes it, or her next store, which finds the row, fails on its way to it (the link lost);
// and she leaves the window (Escape, its ✕, the program's end). She is told what the server holds
// now: the row there as stored then (a receipt by its number), or deleted since; the window closes
// as after its OK when the row is there, so the list she goes back to is read again. Told deleted,
// she opens the window again and stores the record anew: one row, never two, and a receipt's
// number issued once. Every store, every happening, every way out.
TEST_F(StoresInDoubt, HerWayOutTellsWhatTheServerHoldsNowAndNothingIsStoredTwice) {
  enum class TSince { Nothing, Deleted, Changed, WriteOverCut };
  const auto sinceName = [](TSince s) {
    switch (s) {
      case TSince::Nothing: return "nothing since";
      case TSince::Deleted: return "deleted at another desk since";
      case TSince::Changed: return "changed at another desk since";
      case TSince::WriteOverCut: return "her store over the row found cut";
    }
    return "";
  };
  const TWindowWayOut ways[] = {TWindowWayOut::Escape, TWindowWayOut::Close, TWindowWayOut::ProgramEnd};
  std::vector<TPath> windows = Paths();
  for (const TPath& p : NewRecordPaths()) windows.push_back(p);
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
  for (const TPath& path : windows)
    for (const TSince since : {TSince::Nothing, TSince::Deleted, TSince::Changed, TSince::WriteOverCut})
      for (const TWindowWayOut way : ways) {
        const std::string round = std::string(path.what) + ", " + sinceName(since) + ", " + WindowWayOutName(way);
        SCOPED_TRACE(round);
        clearStores();
        dialogs.reset();
        TProxiedDesk link(settings());
        TestProxy& proxy = link.proxy;
        const bool receipt = std::string(path.what).starts_with("receipt");
        {
          std::unique_ptr<QDialog> w = path.open(link.desk);
          path.typeFirst(*w);
          proxy.loseCommitOutcome();
          path.ok(*w);
          ASSERT_TRUE(dialogs.messages.join('|').contains(CommitUnknownText))
              << dialogs.messages.join('|').toStdString();
          ASSERT_EQ(scalar(path.rows), 1);
          path.typeLater(*w);
          switch (since) {
            case TSince::Nothing: break;
            case TSince::Deleted: exec("DELETE FROM " + QString::fromUtf8(path.rows).section(" FROM ", 1)); break;
            case TSince::Changed: exec(path.otherDesk); break;
            case TSince::WriteOverCut:
              // A read whose link is lost is sent again; one whose answer does not come within the
              // link's patience is given up.
              if (path.writeOverReads) proxy.holdReplyTo(path.writeOver);
              else proxy.cutAt(path.writeOver);
              dialogs.messages.clear();
              path.ok(*w);
              if (path.writeOverReads) {
                ASSERT_GT(proxy.heldReplies(), 0) << dialogs.messages.join('|').toStdString();
                proxy.letHeldRepliesGo();
                QCoreApplication::processEvents();
              } else {
                ASSERT_EQ(proxy.faults(), 3) << dialogs.messages.join('|').toStdString();
              }
              ASSERT_TRUE(w->isVisible());
              break;
          }
          dialogs.messages.clear();
          EXPECT_TRUE(LeaveWindow(*w, way));
          const QString said = dialogs.messages.join('|');
          EXPECT_FALSE(w->isVisible());
          if (since == TSince::Deleted) {
            EXPECT_TRUE(said.contains(GoneSinceText)) << said.toStdString();
            EXPECT_NE(w->result(), QDialog::Accepted);
          } else {
            EXPECT_TRUE(said.contains(TStoreInDoubt::FoundLetGo)) << said.toStdString();
            if (receipt) EXPECT_TRUE(said.contains("αριθμό Α 11")) << said.toStdString();
            // Closed as after its OK: what she goes back to reads its list again.
            EXPECT_EQ(w->result(), QDialog::Accepted);
          }
          EXPECT_FALSE(said.contains(TStoreInDoubt::FoundLetGo) && said.contains(GoneSinceText));
          EXPECT_EQ(scalar(path.rows), since == TSince::Deleted ? 0 : 1);
        }
        if (since == TSince::Deleted) {
          // Told it is not there, she stores it anew.
          std::unique_ptr<QDialog> again = path.open(link.desk);
          path.typeFirst(*again);
          path.typeLater(*again);
          path.ok(*again);
        }
        EXPECT_EQ(scalar(path.rows), 1);
        if (receipt)
          EXPECT_EQ(scalar("SELECT value_int FROM params WHERE key_name = 'APYNumber1'"),
                    since == TSince::Deleted ? 13 : 12)
              << "one number each receipt issued";
      }
}
