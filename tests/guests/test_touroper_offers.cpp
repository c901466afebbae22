// The tour operators' offers: an offer entered or deleted in the window changes the price of a
// new booking at once; the list's filter; switch, duplicate and the empty list; the new and the
// change dialogs with their checks; the general lock of the window.
#include "OffersFixture.h"

#include "bookings/NewBookingModel.h"
#include "common/UserSettings.h"
#include "data/RecordIO.h"
#include "data/RecordTable.h"
#include "guests/Offers.h"
#include "guests/frmOfferModify.h"
#include "guests/frmOfferNew.h"
#include "guests/frmOffersFilter.h"
#include "guests/frmOffersView.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetLookupCombo.h"
#include "platform/ui/WidgetModal.h"

#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Adds to the offers fixture a price taken from the real new-booking model, so a test can see
// whether an offer reaches the pricing and not just the table. Modal dialogs are driven by a
// handler that must be set before the click that opens them, since it runs inside that click.
class TourOperOffers : public OffersFixture {
protected:
  // The room charge of a new booking of ALPHA (classic, hotel 1's operator) for three nights
  // from 10 June 2026, as the new booking entry prices it.
  Money newBookingPrice() {
    // A new model for each price, so nothing of the previous calculation is carried over. Arrival
    // and nights are set before the free rooms and discounts are fetched, and the total is read
    // last.
    TNewBookingModel m(*db);
    m.Today = QDate(2026, 2, 1);
    m.FormShow();
    m.setArrival(QDate(2026, 6, 10));
    m.setNights(3);
    m.btGetFreeRoomsClick();
    m.btRecallDiscountsClick();
    return m.calculation().Result.AccomFinalTotal;
  }
  QStringList listedNames(DbQuery& q) {
    QStringList names;
    // Starts from first(), because a query that was already walked may stand anywhere; afterwards
    // it is left at its end.
    for (q.first(); !q.eof(); q.next()) names << q.asText("offer_name");
    return names;
  }
  // Once the desk's program ran on: a closed window's release is its keeper's.
  bool generalLockHeldBy(const QString& user) {
    EXPECT_TRUE(KeeperSettled(*db));
    // Exactly one row is required, so a lock stored twice would also read as not held.
    return count(QStringLiteral("SELECT COUNT(*) FROM lock_status WHERE table_name = '' AND record_id = -1 "
                                "AND user_name = '%1'")
                     .arg(user)) == 1;
  }
};

TEST_F(TourOperOffers, EnteredAndDeletedOffersChangeTheNextPriceAtOnce) {
  // The window lists the offers of this year's stays: the season of 2026 is this year's.
  const TClockPin pin(QDateTime({2026, 2, 1}, {12, 0}));
  // The price without offers is the base for the comparison: the 10 % offer entered below makes it
  // 150 - 15 = 135, and deleting that offer brings 150 back.
  EXPECT_EQ(newBookingPrice(), Money::fromInt(150));

  TfrmOffersView w(*db);
  w.show();
  ASSERT_TRUE(w.HoldsGeneralLock());
  SetModalHandler([&](QDialog& d) {
    d.show();
    // The cast to a reference throws if some other dialog opens, so a wrong window cannot pass
    // unnoticed.
    auto& n = dynamic_cast<TfrmOfferNew&>(d);
    n.edDiscName->setText(QStringLiteral("ΚΑΛΟΚΑΙΡΙ"));
    n.dtpFromArrival->setDate(QDate(2026, 6, 1));
    n.dtpToArrival->setDate(QDate(2026, 6, 30));
    n.cbOnlineTO->click();  // only the classic operators
    n.edTODiscount->setValue(Money::fromInt(10));
    n.btInsert->click();
    return d.result();
  });
  w.mnOffersNewClick();
  ASSERT_EQ(w.qryOffers.recordCount(), 1);
  EXPECT_EQ(newBookingPrice(), Money::fromInt(135));

  // Queued before the click, because the deletion asks for its confirmation within it.
  answer(TMsgButton::Yes);
  w.mnOffersDeleteClick();
  EXPECT_EQ(ScriptedDialogs::instance().titles.last(), QStringLiteral("Διαγραφή"));
  EXPECT_EQ(w.qryOffers.recordCount(), 0);
  // The list in memory has to follow the table, not just the grid of the window.
  EXPECT_EQ(OfferCount, 0);
  EXPECT_EQ(newBookingPrice(), Money::fromInt(150));
  w.close();
  EXPECT_FALSE(generalLockHeldBy(CurrentUserName));
}

TEST_F(TourOperOffers, FilterByYearOfTheStayStartAndByState) {
  TOffer a = SampleOffer("Α ΕΝΕΡΓΗ", "10");
  TOffer b = SampleOffer("Β ΑΝΕΝΕΡΓΗ", "5");
  b.offer_active = false;
  TOffer c = SampleOffer("Γ ΠΡΩΤΟΧΡΟΝΙΑ", "-8");  // runs over New Year: listed under 2026
  c.stay_from_date = QDate(2026, 12, 20);
  c.stay_to_date = QDate(2027, 1, 10);
  TOffer d = SampleOffer("Δ ΑΛΛΟΥ ΕΤΟΥΣ", "3");
  d.stay_from_date = QDate(2027, 5, 1);
  d.stay_to_date = QDate(2027, 9, 30);
  TOffer e = SampleOffer("Ε ΚΑΘΕ ΝΥΧΤΑ", "4");  // no stay window: it prices every night, so every year lists it
  e.stay_from_date = e.stay_to_date = DayZero();
  for (const TOffer& o : {a, b, c, d, e}) addOffer(o);

  struct Case {
    int year;
    bool active, inactive;
    QStringList names;
  };
  // The year goes by the first day of the stay: 2027 lists the offer starting in May but not the
  // one that runs into January from 2026. In 2028 the offer without stay dates is the one left.
  const Case cases[] = {
      {2026, true, false, {"Α ΕΝΕΡΓΗ", "Γ ΠΡΩΤΟΧΡΟΝΙΑ", "Ε ΚΑΘΕ ΝΥΧΤΑ"}},
      {2026, false, true, {"Β ΑΝΕΝΕΡΓΗ"}},
      {2026, true, true, {"Α ΕΝΕΡΓΗ", "Β ΑΝΕΝΕΡΓΗ", "Γ ΠΡΩΤΟΧΡΟΝΙΑ", "Ε ΚΑΘΕ ΝΥΧΤΑ"}},  // both boxes: all
      {2027, true, false, {"Δ ΑΛΛΟΥ ΕΤΟΥΣ", "Ε ΚΑΘΕ ΝΥΧΤΑ"}},
      {2028, true, true, {"Ε ΚΑΘΕ ΝΥΧΤΑ"}},
  };
  DbQuery q(*db);
  for (const Case& k : cases) {
    // The same query is reopened with another filter each time, so rows left from the previous one
    // would show.
    OpenOffers(q, OffersFilter(k.year, k.active, k.inactive));
    EXPECT_EQ(listedNames(q), k.names) << k.year << k.active << k.inactive;
  }
}

TEST_F(TourOperOffers, FilterDialogKeepsOneBoxCheckedAndWindowListsItsChoice) {
  TOffer a = SampleOffer("ΕΝΕΡΓΗ", "10");
  TOffer b = SampleOffer("ΑΝΕΝΕΡΓΗ", "5");
  b.offer_active = false;
  addOffer(a);
  addOffer(b);
  TfrmOffersView w(*db);
  // Set before show(), which opens the list; the count of 1 right after it shows that the default
  // filter lists the active offer alone.
  w.Filter.Year = 2026;
  w.show();
  EXPECT_EQ(w.qryOffers.recordCount(), 1);
  SetModalHandler([&](QDialog& d) {
    d.show();
    auto& f = dynamic_cast<TfrmOffersFilter&>(d);
    f.cbActiveOffers->setChecked(false);  // the last checked box: checked again
    EXPECT_TRUE(f.cbActiveOffers->isChecked());
    f.cbUnactiveOffers->setChecked(true);
    f.edYear->setValue(2026);
    f.btOk->click();
    return d.result();
  });
  w.mnOffersViewClick();
  // Both boxes ticked are stored as both flags false, meaning no condition on the state, so the
  // list holds the two offers.
  EXPECT_FALSE(w.Filter.ShowActive);
  EXPECT_FALSE(w.Filter.ShowInactive);
  EXPECT_EQ(w.qryOffers.recordCount(), 2);
  // The grid's painted cells.
  const QAbstractItemModel* m = w.dbgrOffers->model();
  EXPECT_EQ(m->index(0, 0).data().toString(), QString());  // ΑΝΕΝΕΡΓΗ sorts first
  EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("√"));
  EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("ΚΛΑΣΣΙΚΟΣ"));
  EXPECT_EQ(m->index(1, 11).data().toString(), QStringLiteral("10.00 %"));
  Grab(w, QStringLiteral("frmOffersView"));
  w.close();
}

TEST_F(TourOperOffers, SwitchTwiceRestoresAndDuplicatesAppendTheirMark) {
  TOffer o = SampleOffer("EARLY", "10");
  o.room_type_id = 2;
  o.disc_incl_food = true;
  const int id = addOffer(o);
  // Read back from the table instead of using o, so the later comparison is with the stored
  // record, id included.
  const TOffer before = offer(id);
  ASSERT_TRUE(ToggleOfferActive(*db, id));
  EXPECT_FALSE(offer(id).offer_active);
  // Asserted before OfferCache[0] is read; the switch has to reach the list in memory as well as
  // the table.
  ASSERT_EQ(OfferCount, 1);
  EXPECT_FALSE(OfferCache[0].offer_active);
  ASSERT_TRUE(ToggleOfferActive(*db, id));
  // Comparing the whole record shows that two switches bring the flag back and leave the other
  // fields alone.
  EXPECT_EQ(offer(id), before);
  EXPECT_TRUE(OfferCache[0].offer_active);

  ASSERT_TRUE(DuplicateOffer(*db, id));
  // The copy is the newest offer and so has the highest id.
  const int copy = count(QStringLiteral("SELECT MAX(offer_id) FROM offers"));
  ASSERT_TRUE(DuplicateOffer(*db, copy));
  const int copyOfCopy = count(QStringLiteral("SELECT MAX(offer_id) FROM offers"));
  // A copy equals its source in every compared field but the id and the name.
  TOffer expected = offer(id);
  expected.offer_id = copy;
  expected.offer_name = QStringLiteral("EARLY-1");
  EXPECT_EQ(offer(copy), expected);
  // The mark is appended, not counted up: copying EARLY-1 gives EARLY-1-1, not EARLY-2.
  EXPECT_EQ(offer(copyOfCopy).offer_name, QStringLiteral("EARLY-1-1"));
  EXPECT_EQ(OfferCount, 3);

  // A name at the column's length stays within it.
  TOffer longName = SampleOffer(QString(79, u'W'), "5");
  const int longId = addOffer(longName);
  ASSERT_TRUE(DuplicateOffer(*db, longId));
  // 79 characters and "-1" would make 81; the expected name has 80, so the mark is cut after its
  // dash.
  EXPECT_EQ(offer(count(QStringLiteral("SELECT MAX(offer_id) FROM offers"))).offer_name,
            QString(79, u'W') + QStringLiteral("-"));

  // An offer deleted meanwhile: nothing changes, nothing is created.
  const int rows = count(QStringLiteral("SELECT COUNT(*) FROM offers"));
  EXPECT_FALSE(ToggleOfferActive(*db, 9999));
  EXPECT_FALSE(DuplicateOffer(*db, 9999));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM offers")), rows);
}

TEST_F(TourOperOffers, OperationsOnAnEmptyListChangeNothing) {
  TfrmOffersView w(*db);
  w.show();
  ASSERT_EQ(w.qryOffers.recordCount(), 0);
  int shown = 0;
  // Counts any dialog that opens, so a menu action that ignored the empty list would be noticed.
  SetModalHandler([&](QDialog&) {
    ++shown;
    return int(QDialog::Rejected);
  });
  // Yes is queued so that a deletion that did ask would go ahead instead of being stopped by the
  // answer.
  answer(TMsgButton::Yes);
  w.mnOffersStatusClick();
  w.mnOffersModifyClick();
  w.mnOffersDuplicateClick();
  w.mnOffersDeleteClick();
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM offers")), 0);
  w.close();
}

TEST_F(TourOperOffers, NewDialogRowsForBothKindsAndForOneOperator) {
  // The expected rows stand in the order of insertion, as type and discount: type 1 is online, 0
  // classic and 2 a single operator.
  struct Case {
    const char* what;
    bool oneOper, online, classic;
    QList<QPair<int, Money>> rows;  // type, discount
    int tourOperId;
  };
  const Case cases[] = {
      {"both kinds", false, true, true, {{1, Money::fromInt(10)}, {0, Money::fromInt(-20)}}, 0},
      {"online only", false, true, false, {{1, Money::fromInt(10)}}, 0},
      // One operator: the online edit is its discount whatever the type boxes show.
      {"one operator", true, true, true, {{2, Money::fromInt(10)}}, 1},
  };
  for (const Case& k : cases) {
    // This deletes past the program, so the list in memory still holds the previous case. The
    // count checked at the end shows that an insertion reloads it: the second case expects 1,
    // where adding to the old 2 would give 3.
    exec(QStringLiteral("DELETE FROM offers"));
    TfrmOfferNew n(*db);
    n.Today = QDate(2026, 3, 1);
    n.show();
    n.edDiscName->setText(QStringLiteral("  ΠΡΟΣΦΟΡΑ  "));
    n.dtpFromArrival->setDate(QDate(2026, 6, 1));
    n.dtpToArrival->setDate(QDate(2026, 9, 30));
    // click() toggles; the classic box starts unticked and the online one ticked, so the online
    // kind needs no click.
    if (k.classic) n.cbClassicTO->click();
    n.edOTODiscount->setValue(Money::fromInt(10));
    // Entered in every case, also where the classic kind is off, to show that this discount is
    // then not stored.
    n.edTODiscount->setValue(Money::fromInt(-20));
    // The test picks no operator, yet id 1 is expected below, so the dialog has to arrive at one
    // by itself.
    if (k.oneOper) n.cbTourOper->click();
    // isVisible() is true only when the window itself is shown, hence the show() above.
    EXPECT_EQ(n.cbgTouroperType->isVisible(), !k.oneOper) << k.what;
    EXPECT_EQ(n.edTODiscount->isVisible(), !k.oneOper && k.classic) << k.what;
    if (k.oneOper) {
      EXPECT_EQ(n.lbOnline->text(), QStringLiteral("Έκπτωση"));
    }
    ASSERT_TRUE(n.btInsertClick()) << k.what;
    // Ordering by id gives the order of insertion: the online row first, then the classic one.
    DbQuery q(*db, QStringLiteral("SELECT * FROM offers ORDER BY offer_id"));
    q.open();
    ASSERT_EQ(q.recordCount(), k.rows.size()) << k.what;
    for (int r = 0; r < k.rows.size(); ++r) {
      q.seek(r);
      TOffer o;
      ReadOffer(q, o);
      EXPECT_EQ(o.touroper_type, k.rows[r].first) << k.what;
      EXPECT_EQ(o.discount, k.rows[r].second) << k.what;
      EXPECT_EQ(o.touroper_id, k.tourOperId) << k.what;
      EXPECT_EQ(o.offer_name, QStringLiteral("ΠΡΟΣΦΟΡΑ"));
      EXPECT_EQ(o.room_type_id, 0);  // none chosen: every room type
      EXPECT_TRUE(IsDayZero(o.from_booking_date));
      EXPECT_TRUE(o.offer_active);
    }
    EXPECT_EQ(OfferCount, k.rows.size()) << k.what;
  }
}

TEST_F(TourOperOffers, NewDialogChecksKeepWhatWasTypedAndInsertNothing) {
  TfrmOfferNew n(*db);
  // Fixes the year that the dialog puts in for empty stay dates, whatever the day of the run.
  n.Today = QDate(2026, 3, 1);
  n.show();
  Grab(n, QStringLiteral("frmOfferNew"));
  n.edDiscName->setText(QStringLiteral("LAST MINUTE"));
  n.edOTODiscount->setValue(Money::fromInt(15));
  n.edLastMinuteDays->setValue(7);

  // Stay dates left empty: the whole year is put in and shown, nothing is inserted yet.
  EXPECT_FALSE(n.btInsertClick());
  EXPECT_EQ(messages(), QStringList({OfferStayDatesMessage}));
  EXPECT_EQ(n.dtpFromArrival->date(), QDate(2026, 1, 1));
  EXPECT_EQ(n.dtpToArrival->date(), QDate(2026, 12, 31));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM offers")), 0);

  // Unchecking the only checked kind checks the other one and zeroes its own discount.
  n.cbOnlineTO->click();
  EXPECT_TRUE(n.cbClassicTO->isChecked());
  EXPECT_EQ(n.edOTODiscount->value(), Money());
  // Emptied so that the next comparison sees the new message alone.
  messages().clear();
  EXPECT_FALSE(n.btInsertClick());  // the classic discount is 0
  EXPECT_EQ(messages(), QStringList({OfferFieldEmptyMessage}));
  n.edTODiscount->setValue(Money::fromInt(-5));
  // Spaces alone count as an empty name, since the name is trimmed.
  n.edDiscName->setText(QStringLiteral("   "));
  EXPECT_FALSE(n.btInsertClick());
  n.edDiscName->setText(QStringLiteral("LAST MINUTE"));
  // Name and discount are valid again here, so the stay start of 31/12/2022 is the reason left for
  // the refusal.
  n.dtpFromArrival->setDate(QDate(2022, 12, 31));
  EXPECT_FALSE(n.btInsertClick());
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM offers")), 0);
  n.dtpFromArrival->setDate(QDate(2026, 1, 1));

  // A booking date empties the last-minute days; last-minute days empty the booking dates.
  n.dtpFromBooking->setDate(QDate(2026, 1, 1));
  EXPECT_EQ(n.edLastMinuteDays->value(), 0);
  n.edLastMinuteDays->setValue(7);
  EXPECT_TRUE(IsDayZero(EditDate(n.dtpFromBooking)));

  ASSERT_TRUE(n.btInsertClick());
  // What is stored is the state after all the corrections: classic with -5, 7 last-minute days,
  // and the whole year that the first failed attempt filled in.
  const TOffer o = offer(count(QStringLiteral("SELECT MAX(offer_id) FROM offers")));
  EXPECT_EQ(o.touroper_type, 0);
  EXPECT_EQ(o.discount, Money::fromInt(-5));
  EXPECT_EQ(o.last_minute_days, 7);
  EXPECT_EQ(o.stay_from_date, QDate(2026, 1, 1));
  EXPECT_EQ(o.stay_to_date, QDate(2026, 12, 31));
}

TEST_F(TourOperOffers, ChangeDialogKeepsEditsOnAFailedCheckAndWritesTheChange) {
  TOffer o = SampleOffer("ΣΤΑΘΕΡΗ", "10");
  o.disc_incl_food = true;
  o.room_type_id = 1;
  o.touroper_type = 1;
  const int id = addOffer(o);

  TfrmOfferModify m(*db);
  m.SetData(offer(id));
  m.show();
  Grab(m, QStringLiteral("frmOfferModify"));
  EXPECT_TRUE(m.rbOnlineTO->isChecked());
  // This offer is for the online operators as a kind, so there is no single operator to pick and
  // the list is disabled.
  EXPECT_FALSE(m.dblcbTourOper->isEnabled());
  EXPECT_EQ(m.dblcbRoomType->keyValue(), 1);

  // A booking window with only its first date fails and keeps what was typed.
  m.edDiscName->setText(QStringLiteral("ΑΛΛΑΓΜΕΝΗ"));
  m.dtpFromBooking->setDate(QDate(2026, 2, 1));
  m.edDiscount->setValue(Money::fromInt(-12));
  EXPECT_FALSE(m.btModifyClick());
  EXPECT_EQ(messages(), QStringList({OfferDatesMessage}));
  EXPECT_EQ(m.edDiscName->text(), QStringLiteral("ΑΛΛΑΓΜΕΝΗ"));
  EXPECT_EQ(m.dtpFromBooking->date(), QDate(2026, 2, 1));
  // The typed name stays in the dialog while the table still has the old one: a failed check
  // writes nothing.
  EXPECT_EQ(offer(id).offer_name, QStringLiteral("ΣΤΑΘΕΡΗ"));

  // With only its second date it is saved; no room type stores -1; the board stays included.
  m.txtBookingDatesReset->click();
  m.dtpToBooking->setDate(QDate(2026, 4, 30));
  // Here no room type is stored as -1, while the new dialog stores 0, so code that reads offers
  // meets both values.
  m.txtAllRoomTypes->click();
  m.rbClassicTO->setChecked(true);
  ASSERT_TRUE(m.btModifyClick());
  // Despite its name, this is the record read back after saving; further down it serves as the
  // yardstick for the copy in memory.
  TOffer expected = offer(id);
  EXPECT_EQ(expected.offer_name, QStringLiteral("ΑΛΛΑΓΜΕΝΗ"));
  EXPECT_EQ(expected.to_booking_date, QDate(2026, 4, 30));
  EXPECT_TRUE(IsDayZero(expected.from_booking_date));
  EXPECT_EQ(expected.room_type_id, -1);
  EXPECT_EQ(expected.touroper_type, 0);
  EXPECT_EQ(expected.discount, Money::fromInt(-12));
  EXPECT_TRUE(expected.disc_incl_food);
  ASSERT_EQ(OfferCount, 1);
  EXPECT_EQ(OfferCache[0], expected);
}

TEST_F(TourOperOffers, ChangeDialogStayDatesAndOneOperatorsOffer) {
  TOffer o = SampleOffer("ALPHA ONLY", "7");
  // Type 2 binds the offer to one operator, so the dialog disables the kind buttons with neither
  // checked and enables the operator list instead.
  o.touroper_type = 2;
  o.touroper_id = 1;
  const int id = addOffer(o);
  const TOffer stored = offer(id);
  TfrmOfferModify m(*db);
  m.Today = QDate(2026, 3, 1);
  m.SetData(offer(id));
  m.show();
  EXPECT_FALSE(m.rbgTouroperType->isEnabled());
  EXPECT_FALSE(m.rbOnlineTO->isChecked());
  EXPECT_FALSE(m.rbClassicTO->isChecked());
  EXPECT_TRUE(m.dblcbTourOper->isEnabled());
  EXPECT_EQ(m.dblcbTourOper->keyValue(), 1);

  // Empty stay dates: the year is put in, the save fails.
  m.txtArrivalDatesResetClick();
  EXPECT_FALSE(m.btModifyClick());
  EXPECT_EQ(m.dtpFromArrival->date(), QDate(2026, 1, 1));
  // Stay dates the wrong way round fail too.
  m.dtpFromArrival->setDate(QDate(2026, 9, 1));
  m.dtpToArrival->setDate(QDate(2026, 8, 1));
  EXPECT_FALSE(m.btModifyClick());
  // After two refused saves the whole stored record is compared, so a partial write would show.
  EXPECT_EQ(offer(id), stored);

  m.dtpToArrival->setDate(QDate(2026, 9, 30));
  m.dblcbTourOper->setKeyValue(2);
  ASSERT_TRUE(m.btModifyClick());
  EXPECT_EQ(offer(id).touroper_type, 2);
  EXPECT_EQ(offer(id).touroper_id, 2);
  EXPECT_EQ(offer(id).stay_from_date, QDate(2026, 9, 1));
}

// A notch of the wheel over an empty booking date starts from today: the offer stores no day
// zero's next day (31/12/1899), which no booking date ever reaches.
TEST_F(TourOperOffers, AWheelNotchOverTheEmptyBookingDatesStartsFromToday) {
  // The expected date follows from this clock: 16/12/2026 and one notch up give 17/12/2026.
  // Without the pin it would change with the day of the run.
  TClockPin pinned(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  const int id = addOffer(SampleOffer("ΣΤΑΘΕΡΗ", "10"));
  TfrmOfferModify m(*db);
  m.SetData(offer(id));
  m.show();
  QApplication::setActiveWindow(&m);
  ASSERT_TRUE(IsDayZero(m.dtpFromBooking->date()));
  for (QDateEdit* field : {m.dtpFromBooking, m.dtpToBooking}) {
    const QPointF at(field->width() / 2, field->height() / 2);
    // 120 is one notch in Qt's angle units, and a positive value means up, so the date goes one
    // day forward.
    QWheelEvent notch(at, field->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(field, &notch);
  }
  // Both fields now hold the same day, so the booking window is a single day and passes the check
  // of the dates.
  QTest::mouseClick(m.btModify, Qt::LeftButton);
  EXPECT_EQ(offer(id).from_booking_date, QDate(2026, 12, 17));
  EXPECT_EQ(offer(id).to_booking_date, QDate(2026, 12, 17));
}

TEST_F(TourOperOffers, WindowHoldsTheGeneralLockAndGivesWayToAnotherUsersLock) {
  {
    // The inner block destroys the first window before the foreign lock is inserted, so the second
    // part starts without it.
    TfrmOffersView w(*db);
    w.show();
    EXPECT_TRUE(w.HoldsGeneralLock());
    EXPECT_TRUE(generalLockHeldBy(CurrentUserName));
    w.close();
    EXPECT_FALSE(generalLockHeldBy(CurrentUserName));
  }
  // A lock on one single booking, not a general one, is enough to refuse the window its general
  // lock.
  exec(
      QStringLiteral("INSERT INTO lock_status (user_name, table_name, record_id, room_number) "
                     "VALUES ('ΓΙΑΝΝΗΣ', 'bookings', 12, '')"));
  TfrmOffersView w(*db);
  w.show();
  EXPECT_FALSE(w.HoldsGeneralLock());
  EXPECT_FALSE(messages().isEmpty());
  // The refused window is expected to be gone once pending events have run, so they are processed
  // before its visibility is checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.isVisible());
  // The foreign lock is the one row left: the refused window removed nothing and left no lock of
  // its own.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM lock_status")), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM lock_status WHERE user_name = 'ΓΙΑΝΝΗΣ'")), 1);
}

}  // namespace
