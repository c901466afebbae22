// The new booking window driven through its controls: the main path from opening to the
// inserted row, group mode room after room, the refusals, the opener with the plan's presets and
// the discounts breakdown opened from it.
#include "BookingFixture.h"

#include "bookings/OpenBookingNew.h"
#include "bookings/frmBookingDiscountsView.h"
#include "bookings/frmBookingNew.h"
#include "data/RecordIO.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetLookupCombo.h"
#include "platform/ui/WidgetModal.h"
#include "kit/WidgetRadioGroup.h"
#include "common/NumberFormat.h"
#include "support/PointSeparators.h"
#include "support/TypeKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QFocusEvent>
#include <QTest>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <functional>
#include <optional>

namespace {

QStringList Items(const QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

// The window opened on 1 February 2025, before the early-booking date.
struct Window {
  explicit Window(DbConnection& db) : w(db) {
    w.model().Today = QDate(2025, 2, 1);
    w.show();
  }
  ~Window() { w.close(); }
  // A stay of type 1 with the free rooms looked up again, then the price lookup.
  void priceStay(const QDate& arrival, int nights) {
    w.dtpArrival->setDate(arrival);
    w.edDays->setValue(nights);
    w.btGetFreeRooms->click();
    w.btRecallDiscounts->click();
  }
  bool bold() const { return w.btRecallDiscounts->font().bold(); }
  // Keys typed after a click on the arrival's month, the window active.
  void typeAfterAClickOnTheArrivalsMonth(const char* keys) {
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ClickAtPosition(w.dtpArrival->findChild<QLineEdit*>(), 4);
    TypeKeys(w.dtpArrival, QString::fromUtf8(keys));
  }
  TfrmBookingNew w;
};

}  // namespace

class BookingNewWindow : public BookingFixture {
protected:
  void TearDown() override {
    SetModalHandler({});
    BookingFixture::TearDown();
  }
};

TEST_F(BookingNewWindow, MainPathFromOpeningToTheInsertedRow) {
  Window win(*db);
  TfrmBookingNew& w = win.w;
  EXPECT_EQ(w.windowTitle(), "Νέα κράτηση");
  EXPECT_EQ(w.dblcbTourOper->currentText(), "ALPHA");
  EXPECT_EQ(w.dblcbRoomType->currentText(), "ΔΙΚΛΙΝΟ");
  EXPECT_EQ(w.dtpArrival->date(), QDate(2025, 2, 1));
  EXPECT_EQ(Items(w.cbxRoomNumber), QStringList({"101", "102", "103"}));
  EXPECT_EQ(w.cbxRoomNumber->currentText(), "101");
  EXPECT_TRUE(win.bold());
  EXPECT_FALSE(w.btReCalc->isEnabled());
  EXPECT_FALSE(w.edFoodRate->isEnabled());  // room only
  EXPECT_TRUE(w.btShowPlan->isVisible());

  // An operator that asks for the document kind leaves none chosen; back to the first one.
  w.dblcbTourOper->setKeyValue(2);
  EXPECT_EQ(w.rbgVoucherType->itemIndex(), -1);
  EXPECT_FALSE(w.cbAC->isChecked());
  w.dblcbTourOper->setKeyValue(1);
  EXPECT_EQ(w.rbgVoucherType->itemIndex(), 0);
  EXPECT_TRUE(w.cbAC->isChecked());

  // Dates: the departure follows, the rooms must be searched again.
  w.dtpArrival->setDate(QDate(2025, 6, 28));
  w.edDays->setValue(7);
  EXPECT_EQ(w.dtpDeparture->date(), QDate(2025, 7, 5));
  EXPECT_EQ(w.cbxRoomNumber->count(), 0);
  w.dblcbRoomType->setKeyValue(2);
  EXPECT_EQ(Items(w.cbxRoomNumber), QStringList({"201", "202"}));
  EXPECT_EQ(w.edPax->value(), 3);  // the type's persons
  w.dblcbRoomType->setKeyValue(1);
  EXPECT_EQ(w.cbxRoomNumber->currentText(), "101");
  w.cbxFood->setCurrentIndex(3);  // FB
  EXPECT_TRUE(w.edFoodRate->isEnabled());
  w.edInf->setValue(1);

  w.btRecallDiscounts->click();
  EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
  EXPECT_FALSE(win.bold());
  EXPECT_TRUE(w.btReCalc->isEnabled());
  EXPECT_EQ(w.edDaysOf[0]->value(), 3);
  EXPECT_EQ(w.edRate[0]->value(), SeasonRate(2));
  EXPECT_EQ(w.edDaysOf[1]->value(), 4);
  EXPECT_EQ(w.edRate[1]->value(), SeasonRate(3));
  EXPECT_EQ(w.edDaysOf[2]->text(), "");  // no third period: empty boxes
  EXPECT_EQ(w.edDisc[dcEarlyBooking][0]->value(), 10);
  EXPECT_EQ(w.edDisc[dcEarlyBooking][1]->value(), -5);
  EXPECT_EQ(w.edDisc[dcNonRefundable][0]->text(), "");
  EXPECT_EQ(w.edFoodRate->value(), Money::fromInt(50));
  EXPECT_TRUE(w.cbFoodDisc[dcEarlyBooking]->isChecked());
  EXPECT_EQ(w.edCommission->value(), 10);
  EXPECT_EQ(w.edBookFinalTotal->text(), "723.00");
  EXPECT_EQ(w.edCommissionAmmount->text(), "72.30");
  EXPECT_EQ(w.edNetAmmount->text(), "650.70");
  EXPECT_EQ(w.edGrandTotal->text(), "723.00");
  EXPECT_EQ(w.CalcEdit1->value(), Money::fromInt(723));

  w.edLeadName->setText("ΠΑΠΑΔΟΠΟΥΛΟΣ");
  EXPECT_EQ(w.edName[0]->text(), "ΠΑΠΑΔΟΠΟΥΛΟΣ");
  w.edName[1]->setText("ΜΑΡΙΑ");
  w.edEmail->setText("Maria@Example.org");
  w.cbRequest[rqSeaView]->setChecked(true);
  w.btInsert->click();
  EXPECT_EQ(messages(), QStringList({"Επιτυχής εισαγωγή!"}));

  const QList<TBooking> rows = bookingRows();
  ASSERT_EQ(rows.size(), 1);
  const TBooking& b = rows[0];
  EXPECT_EQ(b.touroper_id, 1);
  EXPECT_EQ(b.room_number, "101");
  EXPECT_EQ(b.arrival, QDate(2025, 6, 28));
  EXPECT_EQ(b.departure, QDate(2025, 7, 5));
  EXPECT_EQ(b.food, "FB");
  EXPECT_EQ(b.pax, 2);
  EXPECT_EQ(b.inf, 1);
  EXPECT_EQ(b.days_1, 3);
  EXPECT_EQ(b.days_2, 4);
  EXPECT_EQ(b.rate_2, SeasonRate(3));
  EXPECT_EQ(b.food_rate, Money::fromInt(50));
  EXPECT_EQ(b.booking_total, Money::fromInt(723));
  EXPECT_EQ(b.commission, Eur("72.30"));
  EXPECT_EQ(b.lead_name, "ΠΑΠΑΔΟΠΟΥΛΟΣ");
  EXPECT_EQ(b.name_1, "ΠΑΠΑΔΟΠΟΥΛΟΣ");
  EXPECT_EQ(b.name_2, "ΜΑΡΙΑ");
  EXPECT_EQ(b.email, "maria@example.org");
  EXPECT_TRUE(b.RequestFlags[rqSeaView]);
  EXPECT_EQ(b.booking_number.size(), 12);  // made at the insert

  // Ready for the next booking: the entry is reset, the arrival kept, a new lookup needed.
  EXPECT_EQ(w.edLeadName->text(), "");
  EXPECT_EQ(w.edName[1]->text(), "");
  EXPECT_EQ(w.cbxFood->currentIndex(), 0);
  EXPECT_EQ(w.edBookFinalTotal->text(), "");
  EXPECT_EQ(w.dtpArrival->date(), QDate(2025, 6, 28));
  EXPECT_TRUE(win.bold());
}

// A booking typed in at the keyboard alone is stored with the dates typed: the arrival, a
// departure in the next month whose day comes before the arrival's (the month shown is still the
// arrival's while the day is typed), and the booking date; each field entered with Tab and left
// with Tab, the buttons pressed with the space bar.
TEST_F(BookingNewWindow, BookingTypedAtTheKeyboardKeepsTheDatesTyped) {
  Window win(*db);
  TfrmBookingNew& w = win.w;
  const auto type = [](QWidget* field, const char* keys) {
    EnterByTab(field);
    TypeKeys(field, QString::fromUtf8(keys));
  };
  type(w.dtpBookingDate, "{Ctrl+A}10/01/25{Tab}");
  EXPECT_EQ(w.dtpBookingDate->date(), QDate(2025, 1, 10));
  type(w.dtpArrival, "200625{Tab}");
  EXPECT_EQ(w.dtpArrival->date(), QDate(2025, 6, 20));
  EXPECT_EQ(w.dtpDeparture->date(), QDate(2025, 6, 27));  // the nights kept
  type(w.dtpDeparture, "{Ctrl+A}05/07/25{Tab}");
  EXPECT_EQ(w.dtpDeparture->date(), QDate(2025, 7, 5));
  EXPECT_EQ(w.edDays->value(), 15);
  type(w.btGetFreeRooms, " ");
  type(w.btRecallDiscounts, " ");
  type(w.edLeadName, "ΠΑΠΑΔΟΠΟΥΛΟΣ{Tab}");
  type(w.btInsert, " ");
  EXPECT_EQ(messages(), QStringList({"Επιτυχής εισαγωγή!"}));
  const QList<TBooking> rows = bookingRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].booking_date, QDate(2025, 1, 10));
  EXPECT_EQ(rows[0].arrival, QDate(2025, 6, 20));
  EXPECT_EQ(rows[0].departure, QDate(2025, 7, 5));
  EXPECT_EQ(rows[0].lead_name, "ΠΑΠΑΔΟΠΟΥΛΟΣ");
}

TEST_F(BookingNewWindow, GroupModeInsertsTwoRoomsUnderOneNumber) {
  Window win(*db);
  TfrmBookingNew& w = win.w;
  win.priceStay(QDate(2025, 6, 10), 3);
  EXPECT_FALSE(w.lbSerialRoomNumber->isVisible());
  w.cbxGroup->setChecked(true);
  EXPECT_TRUE(w.lbSerialRoomNumber->isVisible());
  EXPECT_EQ(w.lbSerialRoomNumber->text(), "1");
  w.edLeadName->setText("ΟΜΙΛΟΣ ΑΘΗΝΑ");
  w.edName[1]->setText("ΜΕΛΟΣ 1");
  w.btInsert->click();
  EXPECT_EQ(w.lbSerialRoomNumber->text(), "2");
  EXPECT_EQ(w.edName[1]->text(), "");
  EXPECT_EQ(w.edLeadName->text(), "ΟΜΙΛΟΣ ΑΘΗΝΑ");
  EXPECT_EQ(Items(w.cbxRoomNumber), QStringList({"102", "103"}));
  EXPECT_EQ(w.cbxRoomNumber->currentText(), "102");
  EXPECT_FALSE(win.bold());  // the same prices serve the next room
  w.edName[1]->setText("ΜΕΛΟΣ 2");
  w.btInsert->click();
  EXPECT_EQ(messages(), QStringList({"Επιτυχής εισαγωγή!", "Επιτυχής εισαγωγή!"}));

  const QList<TBooking> rows = bookingRows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].room_number, "101");
  EXPECT_EQ(rows[1].room_number, "102");
  EXPECT_EQ(rows[1].booking_number, rows[0].booking_number);
  EXPECT_EQ(rows[1].name_2, "ΜΕΛΟΣ 2");
  EXPECT_EQ(rows[1].booking_total, Money::fromInt(162));  // 3 x (60 - 10 %)

  // Leaving group mode starts a fresh entry.
  w.cbxGroup->setChecked(false);
  EXPECT_FALSE(w.lbSerialRoomNumber->isVisible());
  EXPECT_EQ(w.edLeadName->text(), "");
}

TEST_F(BookingNewWindow, RefusalsLeaveTheTableAsItWas) {
  struct Case {
    const char* what;
    std::function<void(Window&)> enter;
    QStringList messages;
  };
  const Case cases[] = {
      {"nights changed after the lookup: no room chosen until the rooms are searched again",
       [](Window& win) { win.w.edDays->setValue(4); },
       {}},
      {"nights changed after the lookup, rooms searched again",
       [](Window& win) {
         win.w.edDays->setValue(4);
         win.w.btGetFreeRooms->click();
       },
       {"Οι ημέρες διαμονής και χρέωσης διαφέρουν!", MsgLookupStale}},
      {"board chosen after the lookup", [](Window& win) { win.w.cbxFood->setCurrentIndex(1); }, {MsgLookupStale}},
      {"a rate typed and not recalculated", [](Window& win) { win.w.edRate[0]->setText("99"); }, {MsgNotRecalculated}},
      {"a discount typed and not recalculated",
       [](Window& win) { win.w.edDisc[dcOpaque][0]->setValue(3); },
       {MsgNotRecalculated}},
      {"no rates for the year",
       [](Window& win) {
         win.priceStay(QDate(2026, 6, 10), 3);
         EXPECT_EQ(win.w.edBookFinalTotal->text(), "");
         EXPECT_TRUE(win.bold());
       },
       {"Δέν υπάρχουν τιμές!", MsgLookupStale}},
      {"a type without prices",
       [](Window& win) {
         win.w.dblcbRoomType->setKeyValue(2);
         win.w.btRecallDiscounts->click();
       },
       {"Δεν υπάρχουν τιμές για αυτόν το τύπο δωματίων!", MsgLookupStale}},
      {"no document kind",
       // Another operator after a lookup looks the prices up again for it; this one asks for
       // the document kind.
       [](Window& win) {
         win.w.dblcbTourOper->setKeyValue(2);
         EXPECT_EQ(win.w.edRate[0]->value(), Money::fromInt(120));
       },
       {"Προσδιορήστε τύπο παραστατικού!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window win(*db);
    win.priceStay(QDate(2025, 6, 10), 3);
    ASSERT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    c.enter(win);
    win.w.btInsert->click();
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(bookingCount(), 0);
    clearMessages();
  }
}

TEST_F(BookingNewWindow, APersonReductionTakesAnAdultAndKeepsTheLookup) {
  Window win(*db);
  TfrmBookingNew& w = win.w;
  w.cbxFood->setCurrentIndex(3);
  win.priceStay(QDate(2025, 6, 28), 7);
  w.cb1PersonReduct->setChecked(true);
  EXPECT_EQ(w.edPax->value(), 1);
  EXPECT_FALSE(win.bold());
  w.cb2PersonsReduct->setChecked(true);
  EXPECT_FALSE(w.cb1PersonReduct->isChecked());
  EXPECT_EQ(w.edPax->value(), 0);
  w.cb2PersonsReduct->setChecked(false);
  w.cb1PersonReduct->setChecked(true);
  w.btInsert->click();
  ASSERT_EQ(bookingCount(), 1);
  EXPECT_EQ(bookingRows()[0].pax, 1);
  EXPECT_EQ(bookingRows()[0].pax_reduct, Money::fromInt(-70));  // 7 nights x 10.00
}

// Typed at the keys and left with Tab: no piece of the text ("1", "1.2", "1.23" of "1.234,56")
// stays in the box or in what the window prices and stores, under either number setting.
// An arrival typed with a year before the bookings' range, over the whole text or into the
// year: the field says why it keeps the arrival it held, the stay keeps its dates (never the
// range's first day) and nothing is stored.
TEST_F(BookingNewWindow, AnArrivalOutOfRangeIsSaidAndNotTaken) {
  struct Case {
    const char* keys;
    const char* typed;  // as the message quotes it
    const char* clipboard = "";
  };
  const Case cases[] = {{"{Ctrl+A}17/01/14{Tab}", "17/01/14"},
                        {"{Tab}{Tab}99{Tab}", "10/06/99"},
                        {"{Ctrl+A}{Ctrl+V}{Tab}", "17/01/14", "17/01/14"},
                        {"{Ctrl+A}{Ctrl+V}{Enter}", "17/01/14", "17/01/14"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    clearMessages();
    QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    Window win(*db);
    TfrmBookingNew& w = win.w;
    win.priceStay(QDate(2025, 6, 10), 3);
    EnterByTab(w.dtpArrival);
    TypeKeys(w.dtpArrival, QString::fromUtf8(c.keys));
    EXPECT_EQ(messages(),
              QStringList({QStringLiteral("Το «%1» που γράφτηκε στο πεδίο «Άφιξη» είναι έξω από τις "
                                          "ημερομηνίες που δέχεται το πεδίο: από 01/01/2015 έως 01/01/2999.\nΤο πεδίο "
                                          "έμεινε με την ημερομηνία που είχε, 10/06/25.")
                               .arg(QString::fromUtf8(c.typed))}));
    EXPECT_EQ(w.dtpArrival->date(), QDate(2025, 6, 10));
    EXPECT_EQ(w.dtpArrival->text(), "10/06/25");
    EXPECT_EQ(w.dtpDeparture->date(), QDate(2025, 6, 13));
    EXPECT_EQ(w.edDays->value(), 3);
    EXPECT_EQ(bookingCount(), 0);
  }
}

// After a click on the arrival's month, what is typed is read as the box shows it: a part closed by
// a separator as typed ("5/227", May 2027 with a digit missed, is no date, said, and the stay keeps
// its dates; never 5 February '27), and a Backspace takes off what was typed only what it took off
// the box ("2/", Backspace, and the box shows 16/12/26 again: "1/1/27" is the 1st of January '27,
// never the 21st).
TEST_F(BookingNewWindow, WhatIsTypedAfterAClickOnTheMonthIsReadAsTheBoxShowsIt) {
  struct Case {
    const char* keys;
    const char* told;  // none: nothing
    QDate arrival;
  };
  const Case cases[] = {
      {"5/227{Enter}",
       "Το «16/5/227» που γράφτηκε στο πεδίο «Άφιξη» δεν είναι ημερομηνία: γράψτε ημέρα, μήνα και έτος, όπως "
       "31/10/26 ή 31/10/2026.\nΤο πεδίο έμεινε με την ημερομηνία που είχε, 16/12/26.",
       QDate(2026, 12, 16)},
      {"2/{Backspace}1/1/27{Tab}", nullptr, QDate(2027, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Window win(*db);
    TfrmBookingNew& w = win.w;
    win.priceStay(QDate(2026, 12, 16), 7);
    clearMessages();
    ASSERT_EQ(w.dtpArrival->text(), "16/12/26");
    win.typeAfterAClickOnTheArrivalsMonth(c.keys);
    EXPECT_EQ(messages(), c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
    EXPECT_EQ(w.dtpArrival->date(), c.arrival);
    EXPECT_EQ(w.dtpDeparture->date(), c.arrival.addDays(7));  // the nights kept
    EXPECT_EQ(bookingCount(), 0);
  }
}

// A slip after a click on the arrival's month that leaves the box showing another text than what
// was typed since ("/2" and two Backspaces leave 16/06, "31" and a Backspace 16/3/) has the box
// read as it shows the date: 16/0631/12 and 16/3//12 are no date, said, never the 31st of
// December or the 3rd. The booking is stored with the stay the window then shows.
TEST_F(BookingNewWindow, ASlipAfterAClickOnTheMonthLeavesTheBoxReadAsItShowsTheDate) {
  const struct {
    const char* keys;
    const char* quoted;
  } cases[] = {{"/2{Backspace}{Backspace}31/12{Enter}", "16/0631/12"}, {"31{Backspace}/12{Tab}", "16/3//12"}};
  const QDate arrival(2025, 6, 16);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    exec("DELETE FROM bookings");
    Window win(*db);
    TfrmBookingNew& w = win.w;
    win.priceStay(arrival, 7);
    clearMessages();
    ASSERT_EQ(w.dtpArrival->text(), "16/06/25");
    win.typeAfterAClickOnTheArrivalsMonth(c.keys);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Το «%1» που γράφτηκε στο πεδίο «Άφιξη» δεν είναι ημερομηνία: "
                                                     "γράψτε ημέρα, μήνα και έτος, όπως 31/10/26 ή 31/10/2026.\nΤο "
                                                     "πεδίο έμεινε με την ημερομηνία που είχε, 16/06/25.")
                                          .arg(QLatin1String(c.quoted))});
    EXPECT_EQ(w.dtpArrival->date(), arrival);
    EXPECT_EQ(w.dtpDeparture->date(), arrival.addDays(7));
    clearMessages();
    w.btGetFreeRooms->click();
    w.btRecallDiscounts->click();
    w.btInsert->click();
    ASSERT_EQ(bookingCount(), 1) << messages().join(u'|').toStdString();
    EXPECT_EQ(bookingRows()[0].arrival, arrival);
    EXPECT_EQ(bookingRows()[0].departure, arrival.addDays(7));
  }
}

// The window shows its numbers again after every key: a text being typed that stands for the number
// shown so far ("-0", "0") is left as it stands, so the sign, the zero and the blank are read with
// the rest: told, naming the field and quoting the text, and the number held kept.
TEST_F(BookingNewWindow, ANumberBeingTypedIsNotWrittenOverByTheWindow) {
  Window win(*db);
  TfrmBookingNew& w = win.w;
  win.priceStay(QDate(2025, 6, 10), 7);
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  const std::pair<QSpinBox*, QString> boxes[] = {{w.edDaysOf[0], QStringLiteral("Ημέρες περιόδου 1")},
                                                 {w.edPax, QStringLiteral("Άτομα")}};
  for (const auto& [box, caption] : boxes) {
    for (const char* typed : {"-05", "-012", "0 5"}) {
      SCOPED_TRACE(caption.toStdString() + ": " + typed);
      const int held = box->value();
      ASSERT_GT(held, 0);
      clearMessages();
      QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton);
      ASSERT_TRUE(box->hasFocus());
      TypeKeys(box, QStringLiteral("{Ctrl+A}%1").arg(QLatin1String(typed)));
      EXPECT_EQ(box->findChild<QLineEdit*>()->text(), QLatin1String(typed));
      TypeKeys(box, QStringLiteral("{Tab}"));
      EXPECT_EQ(messages().size(), 1);
      EXPECT_TRUE(messages().value(0).startsWith(
          QStringLiteral("Το «%1» που γράφτηκε στο πεδίο «%2»").arg(QLatin1String(typed), caption)))
          << messages().value(0).toStdString();
      EXPECT_EQ(box->value(), held);
      EXPECT_EQ(box->text(), QString::number(held));
    }
  }
}

TEST_F(BookingNewWindow, AnAmountThatIsNoneIsSaidAndNotTaken) {
  for (const bool comma : {false, true}) {
    std::optional<PointSeparators> point;
    std::optional<CommaSeparators> greek;
    if (comma) greek.emplace();
    else point.emplace();
    exec("DELETE FROM bookings");
    clearMessages();
    Window win(*db);
    TfrmBookingNew& w = win.w;
    win.priceStay(QDate(2025, 6, 10), 3);
    const QString total = w.edGrandTotal->text();
    for (const char* typed : {"1.234,56", "1234"}) {
      clearMessages();
      w.edRate[0]->selectAll();
      QTest::keyClicks(w.edRate[0], QString::fromLatin1(typed));
      QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(w.edRate[0], &tab);
      ASSERT_EQ(messages().size(), 1) << typed;
      EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Το «%1» που γράφτηκε στο πεδίο «Τιμή περιόδου 1» δεν "
                                                          "είναι έγκυρο ποσό")
                                               .arg(typed)))
          << messages()[0].toStdString();
      EXPECT_EQ(w.edRate[0]->text(), FormatAmount("%0.2f", SeasonRate(2))) << typed;
    }
    if (w.btReCalc->isEnabled()) w.btReCalc->click();
    EXPECT_EQ(w.edGrandTotal->text(), total);  // priced with the amount held before
    w.btInsert->click();
    EXPECT_EQ(bookingRows().value(0).rate_1, SeasonRate(2)) << comma;
  }
}

TEST_F(BookingNewWindow, OpenedFromThePlanToExtendAStay) {
  addBooking("101", QDate(2025, 6, 1), QDate(2025, 6, 20));
  SetModalHandler([&](QDialog& d) -> int {
    auto& w = static_cast<TfrmBookingNew&>(d);
    w.model().Today = QDate(2025, 2, 1);
    w.show();
    EXPECT_EQ(w.dtpArrival->date(), QDate(2025, 6, 10));
    EXPECT_EQ(w.edDays->value(), 1);
    EXPECT_EQ(w.cbxRoomNumber->currentText(), "102");
    EXPECT_EQ(w.edLeadName->text(), "ΚΩΣΤΑΣ");
    EXPECT_EQ(w.edName[1]->text(), "ΕΛΕΝΗ");
    EXPECT_FALSE(w.btShowPlan->isVisibleTo(&w));
    EXPECT_EQ(w.edBookingNumber->text().size(), 12);
    w.btRecallDiscounts->click();
    w.btInsert->click();
    return int(QDialog::Rejected);
  });
  const TNewBookingOutcome out =
      OpenBookingNew(*db, nullptr, PresetsExtendStay({"ΚΩΣΤΑΣ", "ΕΛΕΝΗ"}, QDate(2025, 6, 10), 1, "102"));
  EXPECT_EQ(out.LastArrival, QDate(2025, 6, 10));
  EXPECT_EQ(out.LastRoomNumber, "102");
  ASSERT_EQ(bookingCount(), 2);
  EXPECT_EQ(bookingRows()[1].name_1, "ΚΩΣΤΑΣ");
}

TEST_F(BookingNewWindow, TheBreakdownShowsTheLastPricing) {
  Window win(*db);
  win.priceStay(QDate(2025, 6, 28), 7);
  bool shown = false;
  SetModalHandler([&](QDialog& d) -> int {
    auto& v = dynamic_cast<TfrmBookingDiscountsView&>(d);
    v.show();
    shown = true;
    EXPECT_EQ(v.windowTitle(), "Εκπτώσεις προσφορών αναλυτικά");
    EXPECT_EQ(v.pageDiscounts->currentIndex(), 0);
    EXPECT_EQ(v.width(), 450);
    EXPECT_EQ(v.edAccomStartCharge->text(), "460.00");
    EXPECT_EQ(v.edAccomFinalCharge->text(), "408.00");
    EXPECT_EQ(v.edAccomEarlyBook->text(), "-38.00");
    EXPECT_EQ(v.edAccomOpaque->text(), "-14.00");
    EXPECT_EQ(v.edPaxReduct->text(), "");
    EXPECT_EQ(v.edBookingDays->text(), "7");
    const QStringList dates = v.memAccomDate->toPlainText().split('\n');
    EXPECT_EQ(dates.size(), 7);
    EXPECT_EQ(dates.first(), "28/06/25");
    EXPECT_EQ(v.memAccomEBK->toPlainText().split('\n').first(), "10");
    EXPECT_EQ(v.memAccomEBK->toPlainText().split('\n').last(), "-5.00");
    EXPECT_EQ(v.lbAccomEBK->text(), "EBK  €");    // the unit of the last night
    EXPECT_EQ(v.memFoodDate->toPlainText(), "");  // room only: the board page stays empty
    v.pageDiscounts->setCurrentIndex(1);
    EXPECT_EQ(v.width(), 1240);
    return int(QDialog::Rejected);
  });
  win.w.btDiscountsDetails->click();
  EXPECT_TRUE(shown);

  // With a board that got its early booking too, the board page has its nights.
  win.w.cbxFood->setCurrentIndex(3);
  win.w.btRecallDiscounts->click();
  shown = false;
  SetModalHandler([&](QDialog& d) -> int {
    auto& v = dynamic_cast<TfrmBookingDiscountsView&>(d);
    v.show();
    shown = true;
    EXPECT_EQ(v.memFoodDate->toPlainText().split('\n').size(), 7);
    EXPECT_EQ(v.memFoodEBK->toPlainText().split('\n').first(), "10");
    EXPECT_EQ(v.lbFoodEBK->text(), "EBK €");
    EXPECT_EQ(v.edFoodTotalEBK->text(), "-32.00");  // 3 x 10 % of 40.00 + 4 x 5.00
    EXPECT_EQ(v.edFoodTotalFinalPrice->text(), "248.00");
    EXPECT_EQ(v.edAccomTotalFinalPrice->text(), "408.00");
    return int(QDialog::Rejected);
  });
  win.w.btDiscountsDetails->click();
  EXPECT_TRUE(shown);
}

TEST_F(BookingNewWindow, NamesRequestsAndNotesAreStoredInCapitals) {
  Window win(*db);
  TfrmBookingNew& w = win.w;
  win.priceStay(QDate(2025, 6, 10), 3);
  // Typed (insert is what typing and pasting do to the edit).
  w.edLeadName->insert("papadopoulos giannis");
  w.edName[1]->insert("μαρία");
  w.edRequest->insert("ήσυχο");
  w.edNote->insert("late arrival");
  w.edErrorNote->insert("δώρο");
  EXPECT_EQ(w.edLeadName->text(), "PAPADOPOULOS GIANNIS");
  w.btInsert->click();
  ASSERT_EQ(messages(), QStringList({"Επιτυχής εισαγωγή!"}));
  const TBooking b = bookingRows().value(0);
  EXPECT_EQ(b.lead_name, "PAPADOPOULOS GIANNIS");
  EXPECT_EQ(b.name_1, "PAPADOPOULOS GIANNIS");
  EXPECT_EQ(b.name_2, "ΜΑΡΙΑ");
  EXPECT_EQ(b.request, "ΗΣΥΧΟ");
  EXPECT_EQ(b.note, "LATE ARRIVAL");
  EXPECT_EQ(b.error_note, "ΔΩΡΟ");
}
