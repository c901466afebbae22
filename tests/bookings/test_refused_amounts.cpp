// Every window with money boxes, played at the keys: a text that is no amount typed into one of
// its boxes ("1.234,56", "12,345"), under the English and the Greek number settings, and then the
// window's own save. Nothing may be written, the message must name the field and the text typed,
// and the focus goes to the box: the window never saves another amount in its place.
#include "BookingFixture.h"

#include "accounting/OpenDocumentCorrection.h"
#include "accounting/OpenVoucherRoomUpgrade.h"
#include "accounting/frmChargeInsert.h"
#include "accounting/frmLogisticsMyData.h"
#include "accounting/frmTouroperPaymentsDetails.h"
#include "accounting/frmVoucherModify.h"
#include "accounting/frmVoucherRoomUpgrade.h"
#include "bookings/FrmBookingModify.h"
#include "bookings/OpenBookingModify.h"
#include "bookings/frmBookingNew.h"
#include "bookings/frmBookingPrice.h"
#include "bookings/frmBookingsRemain.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "guests/frmGuestsOffersNewModify.h"
#include "guests/frmOfferModify.h"
#include "guests/frmOfferNew.h"
#include "housekeeping/frmBookingsFoodNew.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "masterdata/dlgParameters.h"
#include "masterdata/frmFoodPrices.h"
#include "masterdata/frmRates.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "support/PointSeparators.h"
#include "support/TypeKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The user in one window: types into the box, presses the window's save.
using TPlay = std::function<void(QWidget& window, TMoneyEdit* box, QAbstractButton* save)>;

// A window opened as its menu or its caller opens it, with what it needs to get as far as its
// save, handed to the play.
struct TWindowCase {
  const char* window;
  QString field;  // the caption the message must name
  // Has to call the play once, which the caller counts. It runs once under each number setting
  // against the same database, so its setup must stand being repeated: rows with a fixed key are
  // deleted before they are inserted again.
  std::function<void(const TPlay&)> open;
};

// A modal window opened through its opener: played inside, then closed.
template <class W>
void PlayModal(const TPlay& play, const std::function<TMoneyEdit*(W&)>& box,
               const std::function<QAbstractButton*(W&)>& save, const std::function<void()>& opener) {
  // Set when the opener reaches a window of type W. An opener that returns early, or shows some
  // other dialog, leaves it false and the test fails instead of passing without a keystroke.
  bool shown = false;
  // The handler must be in place before opener() is called, because the play happens inside that
  // call. A dialog of another class is turned down at once without being played.
  SetModalHandler([&](QDialog& d) {
    auto* w = qobject_cast<W*>(&d);
    if (!w) return int(QDialog::Rejected);
    shown = true;
    w->show();
    play(*w, box(*w), save(*w));
    // Rejected is returned whatever the play did, so the opener gets no acceptance from here. What
    // the save did is judged by the rows, the messages and the dialog's own result.
    return int(QDialog::Rejected);
  });
  opener();
  // The handler refers to locals and parameters of this function, so it must be gone before they
  // are.
  SetModalHandler({});
  EXPECT_TRUE(shown);
}

// The rows the second picture of the database has and the first has not.
QString Written(const QStringList& before, const QStringList& after) {
  // Rows are compared as whole texts, so a changed row appears in its new form, while a deleted
  // row does not appear at all. That is enough for a failure message; the test itself compares the
  // two complete lists.
  QStringList rows;
  for (const QString& row : after)
    if (!before.contains(row)) rows << row;
  return rows.join(u'\n');
}

}  // namespace

// Fixture that puts known rows in place before a window opens and can list the database as text.
// The starting amounts, a discount of 10 and a first rate of 50, are the ones the tests expect to
// find again when nothing was stored.
class RefusedAmounts : public BookingFixture {
protected:
  // Takes away a handler that a test left behind, for example when an exception got past the
  // clearing in PlayModal. It goes before the base class cleans up, since it may refer to objects
  // of the test that has ended.
  void TearDown() override {
    SetModalHandler({});
    BookingFixture::TearDown();
  }
  // Every row of every table of the test's database.
  QStringList everything() {
    // Each table gives a line with its name and a colon, then its rows. The name lines tie rows to
    // their table, and the sorted table names keep two lists comparable item by item.
    QStringList all;
    for (const QString& table :
         QueryRows(*db,
                   "SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() AND "
                   "table_type = 'BASE TABLE' ORDER BY table_name"))
      all << table + u':' << QueryRows(*db, QStringLiteral("SELECT * FROM `%1`").arg(table));
    return all;
  }
  // The only offer: a discount of 10.00 over 2026, as stored.
  TOffer offer() {
    // The table is emptied first, so repeated calls do not pile up offers and a change made
    // through a window in an earlier case is gone.
    exec("DELETE FROM offers");
    TOffer o;
    o.offer_active = true;
    o.offer_name = QStringLiteral("ΣΤΑΘΕΡΗ");
    o.stay_from_date = QDate(2026, 1, 1);
    o.stay_to_date = QDate(2026, 12, 31);
    o.discount = Money::fromInt(10);
    DbQuery insert(*db);
    WriteOffer(insert, 0, o);
    // The offer is read back by its new key, so the caller gets the id as well, which it needs to
    // find the row after the window has saved.
    TOffer stored;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // TOffer cannot do.
    EXPECT_TRUE(ReadRecordByKey(*db, OfferTable(), int(insert.lastInsertId()), stored));
    return stored;
  }
  // Puts booking 1 back to a fixed state with the given status. The periods cover the stay: 4 + 3
  // = 7 nights from 10 to 17 July, the same as the 7 food days.
  void booking(int status) {
    exec("DELETE FROM bookings");
    exec(QStringLiteral("INSERT INTO bookings (booking_id, booking_status, hotel_id, touroper_id, booking_number, "
                        "room_number, arrival, departure, lead_name, pax, food, days_1, rate_1, days_2, rate_2, "
                        "food_days, food_rate, booking_total) VALUES (1, %1, 1, 1, 'B100', '101', '2025-07-10', "
                        "'2025-07-17', 'ΑΛΦΑ', 2, 'FB', 4, 50, 3, 60, 7, 40, 640)")
             .arg(status));
  }
};

TEST_F(RefusedAmounts, EveryWindowWithMoneyBoxesSavesNothingForATextThatIsNoAmount) {
  const QList<TWindowCase> windows = {
      {"Αλλαγή κράτησης", "Τιμή περιόδου 1",
       [this](const TPlay& play) {
         booking(0);
         PlayModal<TFrmBookingModify>(
             play, [](TFrmBookingModify& w) { return w.edRate[0]; }, [](TFrmBookingModify& w) { return w.btChange; },
             [this] { OpenBookingModify(nullptr, *db, 1, true); });
       }},
      {"Νέα κράτηση", "Τιμή περιόδου 1",
       [this](const TPlay& play) {
         TfrmBookingNew w(*db);
         PriceNewStay(w, QDate(2025, 6, 10), 3);
         play(w, w.edRate[0], w.btInsert);
       }},
      {"Κοστολόγιο", "Τιμή 1",
       [this](const TPlay& play) {
         TfrmBookingPrice w(*db);
         // A fixed day keeps the case independent of the date on which the tests run.
         w.Model().Today = QDate(2025, 6, 10);
         w.show();
         play(w, w.edRate1, w.btOK);
       }},
      {"Νέα προσφορά", "Online πράκτορας",
       [this](const TPlay& play) {
         TfrmOfferNew w(*db);
         // Fixed before the arrival dates below, so the offer lies ahead whenever the test is run.
         w.Today = QDate(2026, 3, 1);
         w.show();
         // Name and dates are filled in because exactly one message is accepted, the one about the
         // amount. A complaint about another empty field would fail the case.
         w.edDiscName->setText(QStringLiteral("ΠΡΟΣΦΟΡΑ"));
         w.dtpFromArrival->setDate(QDate(2026, 6, 1));
         w.dtpToArrival->setDate(QDate(2026, 9, 30));
         play(w, w.edOTODiscount, w.btInsert);
       }},
      {"Αλλαγή προσφοράς", "Έκπτωση",
       [this](const TPlay& play) {
         TfrmOfferModify w(*db);
         w.SetData(offer());
         w.show();
         play(w, w.edDiscount, w.btModify);
       }},
      {"Προσφορά πελάτη", "Τιμή διαμονής 1",
       [this](const TPlay& play) {
         TGuestOffer o;
         o.offer_date = QDate(2026, 3, 2);
         o.guest_name = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ");
         o.arrival = QDate(2026, 6, 28);
         o.departure = QDate(2026, 7, 3);
         o.room_type_id = 1;
         o.food = QStringLiteral("HB");
         // Matches the stay above: the nights of 28, 29 and 30 June and 1 and 2 July make 5.
         o.period_1_days = 5;
         o.period_1_rate = Money::fromInt(50);
         TfrmGuestsOffersNewModify w(*db);
         w.SetData(o);
         w.show();
         play(w, w.edRateN[0], w.btInsertModify);
       }},
      {"Παράμετροι", "Safe Ημέρα",
       [this](const TPlay& play) {
         TdlgParameters w(*db);
         w.show();
         play(w, w.edSafe, w.btOk);
       }},
      {"Εισαγωγή χρέωσης", "Ποσό",
       [this](const TPlay& play) {
         exec("UPDATE rooms SET booking_id = 1, name_1 = 'ΑΝΝΑ' WHERE room_number = '101'");
         TfrmChargeInsert w(*db);
         w.Room.room_number = QStringLiteral("101");
         w.Room.name_1 = QStringLiteral("ΑΝΝΑ");
         w.Charge.room_number = QStringLiteral("101");
         w.show();
         play(w, w.edAmmount, w.btOK);
       }},
      {"Πληρωμές πράκτορα", "Πληρωμή",
       [this](const TPlay& play) {
         TfrmTouroperPaymentsDetails w(*db);
         w.TourOperId = 1;
         w.Year = 2025;
         w.DisplayName = QStringLiteral("ALPHA");
         w.show();
         play(w, w.edPayment, w.btInsert);
       }},
      {"Διόρθωση παραστατικού", "Διαμονή",
       [this](const TPlay& play) {
         // The receipt below has the fixed id 1, so the one from the previous number setting must
         // go first.
         exec("DELETE FROM a_receipts");
         exec(
             "INSERT INTO a_receipts (receipt_id, receipt_series, receipt_number, issue_date, payment, touroper_id, "
             "booking_number, room_number, guest_name, rooms_net, rooms_vat, food_net, food_vat) VALUES "
             "(1, 'Α', 57, '2025-07-04', 0, 1, 'B100', '101', 'ΑΛΦΑ', 100, 13, 20, 2.6)");
         PlayModal<TfrmVoucherModify>(
             play, [](TfrmVoucherModify& w) { return w.edRoomsCharge; }, [](TfrmVoucherModify& w) { return w.btOK; },
             [this] { OpenDocumentCorrection(nullptr, *db, false, 1, 1); });
       }},
      {"Έκδοση απόδειξης", "Ποσό",
       [this](const TPlay& play) {
         booking(2);  // checked in
         PlayModal<TfrmVoucherRoomUpgrade>(
             play, [](TfrmVoucherRoomUpgrade& w) { return w.edUpgradeAmmount; },
             [](TfrmVoucherRoomUpgrade& w) { return w.btOK; }, [this] { OpenVoucherRoomUpgrade(nullptr, *db, 1); });
       }},
      {"Προκαταβολή - Εξόφληση", "Προκαταβολή",
       [](const TPlay& play) {
         TfrmBookingsRemain w;
         w.SetData(1, Money::fromInt(640), TPayments{});
         w.show();
         play(w, w.edAmount[0], w.btOk);
       }},
      {"Εισαγωγή διατροφής", "Ημέρα",
       [this](const TPlay& play) {
         TfrmBookingsFoodNew w(*db);
         w.SetData({1, QStringLiteral("B100"), QStringLiteral("101"), QDate(2025, 7, 10), QDate(2025, 7, 17), 2, 0});
         w.show();
         play(w, w.edFoodDayCharge, w.btOK);
       }},
      {"Τιμές φαγητού", "Breakfast - Ενήλικας - Σετ τιμών 1",
       [this](const TPlay& play) {
         TfrmFoodPrices w(*db);
         w.show();
         // The box is looked up by object name. If no child has that name the result is null, and
         // the check at the start of the play reports it.
         play(w, w.findChild<TMoneyEdit*>(QStringLiteral("edBreakfastAdult")), w.btOK);
       }},
      {"Τιμές δωματίων", "Τιμή περιόδου 1",
       [this](const TPlay& play) {
         TfrmRates w(*db);
         w.show();
         w.edYear->setValue(2025);
         play(w, w.edSaizon[0], w.btUpdate);
       }},
      {"Βιβλία: μικτές και καθαρές αξίες", "Μικτή αξία της γραμμής 1",
       [](const TPlay& play) {
         TTaxBooksInput in;
         in.Days = 7;
         in.Boards = {QStringLiteral("HB"), QStringLiteral("BB"), QString(), QString()};
         in.RoomCounts = {3, 1, 0, 0};
         in.GrossPrices = {Money::fromInt(700), Money::fromInt(560), Money(), Money()};
         // This window is given no database; its input is handed over directly, and the button
         // pressed as the save is the calculation.
         TfrmLogisticsMyData w;
         w.SetData(in);
         w.show();
         play(w, w.edGrossPrice[0], w.btCalc);
       }},
  };
  // Both must be refused under both settings. "12,345" shows why: with the comma as thousands mark
  // it would be 12345, with the comma as decimal mark 12.345.
  const char* const texts[] = {"1.234,56", "12,345"};
  for (const bool greek : {false, true}) {
    // Optionals let the round choose one of the two settings objects and keep it alive until the
    // round ends, so the windows opened below live entirely within it.
    std::optional<PointSeparators> point;
    std::optional<CommaSeparators> comma;
    if (greek) comma.emplace();
    else point.emplace();
    for (const TWindowCase& c : windows) {
      SCOPED_TRACE(std::string(c.window) + (greek ? " (comma)" : " (point)"));
      // Counts the calls of the play, so a case whose window never got that far fails. The
      // assertions inside the play leave only the lambda, so the remaining windows are still
      // tried.
      int played = 0;
      c.open([&](QWidget& w, TMoneyEdit* box, QAbstractButton* save) {
        ++played;
        ASSERT_TRUE(box && save);
        // Every box the user can type in has a name to be told by.
        for (const TMoneyEdit* other : w.findChildren<TMoneyEdit*>())
          if (other->isVisibleTo(&w) && other->isEnabled() && !other->isReadOnly())
            EXPECT_FALSE(other->caption().isEmpty()) << other->objectName().toStdString();
        // The window is the user's: a click moves the focus, as on a screen.
        w.activateWindow();
        // Keyboard focus needs an active window. Without the wait, keys and focus changes could
        // come too early and the box would not be left as a user leaves it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        for (const char* text : texts) {
          const QString typed = QString::fromLatin1(text);
          // Taken after the case has set up its rows and again for each text, so neither the setup
          // nor the previous text counts as written.
          const QStringList before = everything();
          clearMessages();
          box->setFocus(Qt::MouseFocusReason);
          box->selectAll();
          QTest::keyClicks(box, typed);
          // Makes sure the box accepted each key. If it dropped a character, the save would be
          // tried with a different text from the one meant.
          ASSERT_EQ(box->text(), typed);
          QTest::mouseClick(save, Qt::LeftButton);  // as a user presses it: the focus leaves the box
          const QStringList said = messages();
          // One click both takes the focus from the box and presses the save, yet the refusal may
          // be told just once. The check is fatal because said[0] is read next.
          ASSERT_EQ(said.size(), 1) << text << ": " << said.join(" | ").toStdString();
          EXPECT_TRUE(said[0].contains(u'«' + c.field + u'»') && said[0].contains(u'«' + typed + u'»'))
              << said[0].toStdString();
          // Comparing the complete lists also catches rows that were changed or deleted, not just
          // added ones.
          const QStringList after = everything();
          EXPECT_TRUE(after == before) << text << ": written " << Written(before, after).toStdString();
          // The click moved the focus to the button, so finding the box here means the window
          // brought it back.
          EXPECT_EQ(w.focusWidget(), box) << text;
          if (const auto* dialog = qobject_cast<QDialog*>(&w)) EXPECT_NE(dialog->result(), QDialog::Accepted) << text;
        }
      });
      EXPECT_EQ(played, 1);
    }
  }
}

// A sign or blanks as people type or paste them, in windows, to the stored row: the typographic
// minus of a discount is a minus, one where the field takes no amount below zero is told and
// nothing written, and blanks around a pasted amount are none.
TEST_F(RefusedAmounts, ASignOrBlanksAreReadAsWrittenToTheStoredRow) {
  CommaSeparators comma;
  struct Case {
    const char* window;
    const char* keys;
    const char* clipboard;
    std::optional<Money> stored;  // none: told, nothing written
  };
  const Case cases[] = {
      {"Αλλαγή προσφοράς", "{Ctrl+A}\u221266{Tab}", "", -Money::fromInt(66)},
      {"Αλλαγή προσφοράς", "{Ctrl+A}+66{Tab}", "", Money::fromInt(66)},
      {"Αλλαγή κράτησης", "{Ctrl+A}\u221266{Tab}", "", std::nullopt},
      {"Αλλαγή κράτησης", "{Ctrl+A}{Ctrl+V}{Tab}", " 12 ", Money::fromInt(12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + ": " + c.keys);
    // Set for each case, so an empty entry also clears what an earlier case left there.
    QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    clearMessages();
    const auto play = [&](QWidget& w, TMoneyEdit* box, QAbstractButton* save) {
      w.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
      box->setFocus(Qt::MouseFocusReason);
      TypeKeys(box, QString::fromUtf8(c.keys));
      QTest::mouseClick(save, Qt::LeftButton);
    };
    // The window's text chooses the branch, and anything other than the offer caption goes to the
    // booking. Both sides are the same UTF-8 bytes, so the comparison holds although they are not
    // Latin-1.
    if (QLatin1String(c.window) == QLatin1String("Αλλαγή προσφοράς")) {
      TOffer stored = offer();
      // Kept apart because stored is overwritten by the read below.
      const int id = stored.offer_id;
      {
        TfrmOfferModify w(*db);
        w.SetData(stored);
        w.show();
        play(w, w.edDiscount, w.btModify);
      }
      ASSERT_TRUE(ReadRecordByKey(*db, OfferTable(), id, stored));
      // With no expected amount, the discount must still be the 10 that offer() put there.
      EXPECT_EQ(stored.discount, c.stored.value_or(Money::fromInt(10)));
    } else {
      // Restores the rate to 50, so the result of one case cannot pass for that of the next.
      booking(0);
      PlayModal<TFrmBookingModify>(
          play, [](TFrmBookingModify& w) { return w.edRate[0]; }, [](TFrmBookingModify& w) { return w.btChange; },
          [this] { OpenBookingModify(nullptr, *db, 1, true); });
      TBooking b;
      ASSERT_TRUE(ReadRecordByKey(*db, BookingTable(), 1, b));
      // The pasted " 12 " must arrive as 12; the refused minus must leave the 50 from booking().
      EXPECT_EQ(b.rate_1, c.stored.value_or(Money::fromInt(50)));
    }
    const QStringList said = messages();
    // Other messages are allowed when the amount is stored; just the one saying that it is not
    // valid must be absent.
    if (c.stored) {
      EXPECT_TRUE(said.filter(QStringLiteral("δεν είναι έγκυρο ποσό")).isEmpty()) << said.join(" | ").toStdString();
    } else {
      // Tab already leaves the box and the save is clicked after it, but the text may be reported
      // just once. The quoted text must keep the minus sign as typed.
      ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
      EXPECT_TRUE(
          said[0].startsWith(QStringLiteral("Το «\u221266» που γράφτηκε στο πεδίο «Τιμή περιόδου 1» δεν "
                                            "είναι έγκυρο ποσό")))
          << said[0].toStdString();
    }
  }
}

// An amount typed and then acted on by a button that takes the focus is the amount the box holds
// from then on: a text refused later goes back to it, told as it, and the change stores it, as
// after a Tab.
TEST_F(RefusedAmounts, AnAmountAButtonActedOnIsTheOneARefusedTextGoesBackTo) {
  PointSeparators point;
  // Both ways of leaving the box go through the same steps and must end with the same message,
  // text and stored rate.
  for (const bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "left by a click on «Επανυπολογισμός»" : "left by Tab");
    booking(0);
    clearMessages();
    const auto play = [&](QWidget& w, TMoneyEdit* box, QAbstractButton* save) {
      // The cast holds because PlayModal below passes on windows of this class alone; it is needed
      // to reach the recalculation button.
      auto& window = static_cast<TFrmBookingModify&>(w);
      w.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
      QTest::mouseClick(box, Qt::LeftButton);
      TypeKeys(box, QStringLiteral("{Ctrl+A}9"));
      // The 9 is still being edited at this point. The button's click takes the focus away, and
      // that has to fix the amount just as Tab does.
      if (byButton) QTest::mouseClick(window.btCalc, Qt::LeftButton);
      else TypeKeys(box, QStringLiteral("{Tab}"));
      EXPECT_EQ(messages(), QStringList());
      QTest::mouseClick(box, Qt::LeftButton);
      // "9x" is refused on leaving the box. The box must then return to 9.00, not to the 50 the
      // booking was opened with.
      TypeKeys(box, QStringLiteral("{Ctrl+A}9x{Tab}"));
      ASSERT_EQ(messages().size(), 1);
      EXPECT_TRUE(messages()[0].endsWith(QStringLiteral("\nΤο πεδίο έμεινε με το ποσό που είχε, 9.00.")))
          << messages()[0].toStdString();
      EXPECT_EQ(box->text(), "9.00");
      clearMessages();
      QTest::mouseClick(save, Qt::LeftButton);
    };
    PlayModal<TFrmBookingModify>(
        play, [](TFrmBookingModify& w) { return w.edRate[0]; }, [](TFrmBookingModify& w) { return w.btChange; },
        [this] { OpenBookingModify(nullptr, *db, 1, true); });
    TBooking b;
    ASSERT_TRUE(ReadRecordByKey(*db, BookingTable(), 1, b));
    // A 50 here would mean the change fell back to the amount from before the typing.
    EXPECT_EQ(b.rate_1, Money::fromInt(9));
  }
}
