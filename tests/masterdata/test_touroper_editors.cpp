// The tour-operator editors: a new operator from every control, the change window's list, a
// change that keeps what it does not show, and the delete with its checks and its rollback.
#include "data/RecordIO.h"
#include "common/ParamsBoard.h"
#include "common/ParamsColors.h"
#include "masterdata/TourOpers.h"
#include "kit/WidgetColorButton.h"
#include "masterdata/frmTourOperModify.h"
#include "masterdata/frmTourOperNew.h"
#include "platform/ui/WidgetModal.h"
#include "kit/WidgetRadioGroup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetTextEdit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Works the windows for adding and changing a tour operator through their real controls, then
// reads the stored rows back with the program's own query and reader. Starting rows are written
// with plain SQL, which also allows values the controls do not offer, and database triggers force
// the failures. The windows take season dates and food set names from shared globals, so SetUp
// fills these before a test builds its window and TearDown puts the old values back. Messages are
// collected by ScriptedDialogs, where the tests compare their text.
class TourOperEditors : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // The copies must be taken before the loop below overwrites the globals, or TearDown would
    // restore the test's own values.
    savedSeasons_ = Seasons;
    savedSeasonCount_ = SeasonCount;
    savedFoodSetNames_ = FoodSetNames;
    // Season k is one whole month counted from April 2026: k = 1 gives 1 to 30 April, k = 2 gives
    // 1 to 31 May.
    for (int k = 1; k <= MaxSeasons; ++k)
      Seasons[k] = {QDate(2026, 4, 1).addMonths(k - 1), QDate(2026, 4, 1).addMonths(k).addDays(-1)};
    // All the seasons have dates, but only three are in use, so the windows should hide the rows
    // from the fourth on.
    SeasonCount = 3;
    FoodSetNames[1] = QStringLiteral("Βασικό");
    FoodSetNames[2] = QStringLiteral("Γερμανοί");
    FoodSetNames[3] = QString();  // never named
    FoodSetNames[4] = QStringLiteral("Ομάδες");
  }
  void TearDown() override {
    Seasons = savedSeasons_;
    SeasonCount = savedSeasonCount_;
    FoodSetNames = savedFoodSetNames_;
    SetModalHandler({});
    DbTest::TearDown();
  }

  // Writes the row directly, so a test can choose any enabled code and order. The columns not
  // named here keep the table's defaults, and the name is the display name with " Α.Ε." added.
  int addOper(const QString& displayName, int enabled, int order) {
    DbQuery q(*db,
              "INSERT INTO touroper (display_name, name, enabled, display_order, food_set_prices) "
              "VALUES (:d, :n, :e, :o, 1)");
    q.setText("d", displayName);
    q.setText("n", displayName + QStringLiteral(" Α.Ε."));
    q.setInt("e", enabled);
    q.setInt("o", order);
    q.execute();
    return int(q.lastInsertId());
  }
  // The assignments go into the statement as they stand, so callers write them as SQL, with quotes
  // around text.
  void set(int id, const QString& assignments) {
    exec(QStringLiteral("UPDATE touroper SET %1 WHERE touroper_id = %2").arg(assignments).arg(id));
  }
  // A rate set has no table of its own here: a single rates row carrying its id and name is enough
  // for the windows to list it.
  void addRatesSet(int id, const QString& name) {
    DbQuery q(*db, "INSERT INTO rates (year, room_type_id, rates_set_id, rates_set_name) VALUES (2026, 1, :id, :n)");
    q.setInt("id", id);
    q.setText("n", name);
    q.execute();
  }
  // The row count is checked with EXPECT because ASSERT can only be used in a function that
  // returns void; a missing row is reported, but the read still goes on.
  TTourOper stored(int id) {
    DbQuery q(*db, TourOperGetSql);
    q.setInt("touroper_id", id);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    TTourOper t;
    ReadTourOper(q, t);
    return t;
  }
  // Takes the first column of the first row, so it serves for MAX(touroper_id) as well as for
  // COUNT(*).
  int count(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return int(q.value(0, 0).toLongLong());
  }
  QStringList comboItems(QComboBox* c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items;
  }
  ScriptedDialogs& boxes() { return ScriptedDialogs::instance(); }

private:
  OneBased<TSeason, MaxSeasons> savedSeasons_;
  int savedSeasonCount_ = 0;
  OneBased<QString, FoodSetCount> savedFoodSetNames_;
};

TEST_F(TourOperEditors, NewOperatorFromEveryControlThenReadyForTheNext) {
  addRatesSet(5, "Καλοκαίρι");
  addRatesSet(7, "Χειμώνας");
  TfrmTourOperNew w(*db);
  w.show();

  // Defaults, board-set names and season rows.
  EXPECT_TRUE(w.rbTO->isChecked());
  EXPECT_EQ(w.edCommission->value(), 10);
  EXPECT_EQ(w.rbgPayType->itemIndex(), 0);
  EXPECT_EQ(w.rbgFoodSetPrices->itemIndex(), 0);
  EXPECT_TRUE(w.rbDiscSeperate->isChecked());
  EXPECT_EQ(w.cbtnTouroperColor->colorCode(), TColor(TourOperDefaultPlanColor));
  // With rate sets present the first one is already chosen, so an operator saved untouched would
  // get set 5.
  EXPECT_EQ(w.dblcbRatesSetName->currentIndex(), 0);
  EXPECT_EQ(w.rbgFoodSetPrices->item(0)->text(), "Βασικό");
  // Items count from 0 and food sets from 1, so item 2 is set 3. Its name is empty, and the window
  // falls back to a numbered label.
  EXPECT_EQ(w.rbgFoodSetPrices->item(2)->text(), "Σετ τιμών 3");
  EXPECT_EQ(w.rbgFoodSetPrices->item(3)->text(), "Ομάδες");
  EXPECT_EQ(w.findChild<QLabel*>("lbSaizon2")->text(), "01/05/26 - 31/05/26");
  for (int k = 1; k <= 9; ++k) {
    // isVisibleTo asks whether the control would show when its window does, so the answer depends
    // on the row's own hiding.
    EXPECT_EQ(w.findChild<QSpinBox*>(QStringLiteral("edNonRef%1").arg(k))->isVisibleTo(&w), k <= 3) << k;
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lbSaizon%1").arg(k))->isVisibleTo(&w), k <= 3) << k;
  }

  // findChild returns null unless a child of this type has this object name, so these lookups also
  // pin down the names given to the controls.
  w.findChild<QLineEdit*>("edDisplayName")->setText("  Ήλιος Travel  ");
  w.findChild<QLineEdit*>("edName")->setText(" Ήλιος Ταξιδιωτική Α.Ε. ");
  w.edProfession->setText(" Τουριστικό γραφείο");
  w.edAddress1->setText("Οδός 1");
  w.edAddress2->setText("Αθήνα");
  w.edCountry->setText("Ελλάδα");
  w.edAFM->setText("099999999");
  w.edDOY->setText("ΦΑΕ Αθηνών");
  w.edEmail->setText("info@helios.example");
  w.edPhone1->setText("2100000001");
  w.edPhone2->setText("2100000002");
  w.edWeb->setText("https://helios.example");
  w.findChild<QRadioButton*>("rbOTO")->setChecked(true);
  w.edCommission->setValue(15);
  w.cbCommisionDetached->setChecked(true);
  w.findChild<TRadioGroup*>("rbgPayType")->item(2)->setChecked(true);
  w.cbInvoicesSend->setChecked(true);
  w.cbAC->setChecked(true);
  w.rbgFoodSetPrices->item(3)->setChecked(true);
  // The colour comes from the colour dialog.
  SetModalHandler([](QDialog& d) {
    static_cast<QColorDialog&>(d).setCurrentColor(QColor(0x11, 0x22, 0x33));
    return int(QDialog::Accepted);
  });
  w.cbtnTouroperColor->click();
  w.rbDiscCumulative->setChecked(true);
  w.findChild<QSpinBox*>("edEarlyBookingPayment")->setValue(30);
  w.cbDiscOnFood->setChecked(true);
  w.dblcbRatesSetName->setCurrentIndex(1);
  w.findChild<QSpinBox*>("edEarlyBook1")->setValue(10);
  w.findChild<QSpinBox*>("edNonRef2")->setValue(-20);
  w.findChild<QSpinBox*>("edOpaque3")->setValue(99);
  w.findChild<QPushButton*>("btInsert")->click();

  EXPECT_EQ(boxes().messages, QStringList({"Η εγγραφή καταχωρήθηκε!"}));
  ASSERT_EQ(count("SELECT COUNT(*) FROM touroper"), 1);
  // The table holds exactly one row, as just asserted, so the highest id is the new operator's.
  const TTourOper t = stored(count("SELECT MAX(touroper_id) FROM touroper"));
  EXPECT_TRUE(t.enabled);
  // A new operator goes to the end of the display order.
  EXPECT_EQ(t.display_order, LastDisplayOrder);
  EXPECT_EQ(t.display_name, "Ήλιος Travel");
  EXPECT_EQ(t.name, "Ήλιος Ταξιδιωτική Α.Ε.");
  EXPECT_EQ(t.profession, " Τουριστικό γραφείο");  // only the two names are trimmed
  EXPECT_EQ(t.address_1, "Οδός 1");
  EXPECT_EQ(t.address_2, "Αθήνα");
  EXPECT_EQ(t.country, "Ελλάδα");
  EXPECT_EQ(t.afm, "099999999");
  EXPECT_EQ(t.doy, "ΦΑΕ Αθηνών");
  EXPECT_EQ(t.email, "info@helios.example");
  EXPECT_EQ(t.phone_1, "2100000001");
  EXPECT_EQ(t.phone_2, "2100000002");
  EXPECT_EQ(t.web, "https://helios.example");
  EXPECT_TRUE(t.online_touroper);
  EXPECT_EQ(t.commission, 15);
  EXPECT_TRUE(t.commission_detached);
  // The pay type is stored as the button's index, unlike the food set below, where item 3 is
  // stored as set 4.
  EXPECT_EQ(t.voucher_type, 2);
  EXPECT_TRUE(t.invoices_send);
  EXPECT_TRUE(t.air_cond);
  EXPECT_FALSE(t.safe_box);
  EXPECT_EQ(t.food_set_prices, 4);
  // Red is in the lowest byte and blue in the highest, so 0x11, 0x22, 0x33 becomes 0x332211.
  EXPECT_EQ(t.plan_color, 0x332211);
  EXPECT_TRUE(t.cumulative_disc);
  EXPECT_EQ(t.early_book_payment, 30);
  EXPECT_TRUE(t.disc_on_food);
  // The second entry of the list is set 7: the id is stored, not the position.
  EXPECT_EQ(t.rates_set_id, 7);
  EXPECT_EQ(t.saizon_1_ebk, 10);
  EXPECT_EQ(t.saizon_2_nrf, -20);
  EXPECT_EQ(t.saizon_3_opq, 99);
  EXPECT_EQ(t.saizon_9_ebk, 0);  // hidden rows are written too

  // Ready for the next one: the operator's own data go, the terms stay.
  for (QLineEdit* e : {w.edName, w.edAddress1, w.edAddress2, w.edCountry, w.edEmail, w.edWeb, w.edPhone1, w.edPhone2,
                       w.edDOY, w.edAFM})
    EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
  // The spaces are still there, so trimming applies to the stored value and leaves the control
  // alone.
  EXPECT_EQ(w.edDisplayName->text(), "  Ήλιος Travel  ");
  EXPECT_EQ(w.edProfession->text(), " Τουριστικό γραφείο");
  EXPECT_EQ(w.edCommission->value(), 15);
  EXPECT_TRUE(w.rbOTO->isChecked());
  EXPECT_EQ(w.rbgFoodSetPrices->itemIndex(), 3);
  EXPECT_EQ(w.dblcbRatesSetName->currentIndex(), 1);
  // The array counts from 0, so element 2 is the control named edOpaque3.
  EXPECT_EQ(w.edOpaque[2]->value(), 99);
  // After a save the colour becomes this one, not the default the window opened with.
  EXPECT_EQ(w.cbtnTouroperColor->colorCode(), TColor(TourOperBlackPlanColor));
}

TEST_F(TourOperEditors, NewOperatorNeedsBothNames) {
  TfrmTourOperNew w(*db);
  w.show();
  // Either name may be the missing one, and names made only of spaces or a tab count as empty too.
  const struct {
    const char* displayName;
    const char* name;
  } cases[] = {{"", "Επωνυμία"}, {"   ", "Επωνυμία"}, {"Όνομα", ""}, {"Όνομα", " \t "}};
  for (const auto& c : cases) {
    // Clears the messages of the previous pass, since the check below expects exactly one.
    boxes().reset();
    w.edDisplayName->setText(QString::fromUtf8(c.displayName));
    w.edName->setText(QString::fromUtf8(c.name));
    w.edAddress1->setText("μένει");
    w.btInsert->click();
    EXPECT_EQ(boxes().messages, QStringList({"Tο Όνομα και η Επωνυμία δέν πρέπει να είναι κενά!"})) << c.displayName;
    // A refused entry must not run the clearing that follows a successful save.
    EXPECT_EQ(w.edAddress1->text(), "μένει");
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM touroper"), 0);
}

TEST_F(TourOperEditors, AFailedInsertShowsTheServersTextAndKeepsWhatWasTyped) {
  // The trigger makes the server refuse every insert with a known text, so the failure comes from
  // the database and not from the window's own checks.
  exec(
      "CREATE TRIGGER touroper_refuse BEFORE INSERT ON touroper FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
  TfrmTourOperNew w(*db);
  w.show();
  w.edDisplayName->setText("Α");
  w.edName->setText("Β");
  w.edAddress1->setText("Οδός 1");
  w.btInsert->click();
  ASSERT_EQ(boxes().messages.size(), 1);
  EXPECT_TRUE(boxes().messages[0].contains("refused"));
  EXPECT_EQ(w.edName->text(), "Β");
  EXPECT_EQ(w.edAddress1->text(), "Οδός 1");
  EXPECT_EQ(count("SELECT COUNT(*) FROM touroper"), 0);
}

TEST_F(TourOperEditors, NewOperatorWithoutRateSetsHasNone) {
  TfrmTourOperNew w(*db);
  w.show();
  EXPECT_EQ(w.dblcbRatesSetName->count(), 0);
  w.edDisplayName->setText("Α");
  w.edName->setText("Β");
  w.btInsert->click();
  // With no set to choose from, -1 is stored. Rows written by addOper hold 0 instead, and the
  // change window leaves that 0 alone.
  EXPECT_EQ(stored(count("SELECT MAX(touroper_id) FROM touroper")).rates_set_id, -1);
}

TEST_F(TourOperEditors, ChangeWindowListsShowsAndChanges) {
  addRatesSet(5, "Καλοκαίρι");
  // Beta is added before Alpha but has the later display order, so the list below proves it is not
  // sorted by id.
  const int beta = addOper("Beta", 1, 2);
  set(beta, "phone_1 = '111', phone_2 = '222', saizon_9_opq = 7, rates_set_id = 5");
  const int alpha = addOper("Alpha", 1, 1);
  // Disabled, yet first by name: it must be missing from the first list and come last in the full
  // one.
  const int aaa = addOper("Aaa", 0, LastDisplayOrder);
  TfrmTourOperModify w(*db);
  w.show();
  EXPECT_TRUE(boxes().messages.isEmpty());
  EXPECT_EQ(comboItems(w.dblcbTourOper), QStringList({"Alpha", "Beta"}));
  EXPECT_EQ(w.TourOperShown().touroper_id, alpha);
  EXPECT_EQ(w.edName->text(), "Alpha Α.Ε.");
  EXPECT_EQ(w.property("HelpKeyword").toString(), "HTML/touropermodify.html");

  // Choosing Beta shows it; its hidden season-9 discount and both phones survive a change.
  w.dblcbTourOper->setCurrentIndex(1);
  // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so the test emits
  // it for the window to load Beta.
  emit w.dblcbTourOper->activated(1);
  EXPECT_EQ(w.edPhone2->text(), "222");
  EXPECT_EQ(w.dblcbRatesSetName->currentText(), "Καλοκαίρι");
  EXPECT_FALSE(w.edOpaque[8]->isVisibleTo(&w));
  w.edProfession->setText("Γραφείο");
  // This control's object name differs from its counterpart in the window for new operators,
  // edEarlyBookingPayment.
  w.findChild<QSpinBox*>("edEarlyBookPayment")->setValue(25);
  w.findChild<QPushButton*>("btModify")->click();
  EXPECT_EQ(boxes().messages, QStringList({"Η αλλαγή εγγραφής έγινε!"}));
  TTourOper b = stored(beta);
  EXPECT_EQ(b.profession, "Γραφείο");
  EXPECT_EQ(b.early_book_payment, 25);
  EXPECT_EQ(b.phone_1, "111");
  EXPECT_EQ(b.phone_2, "222");
  // The hidden season 9 value is still 7, so a change does not reset what the user could not see.
  EXPECT_EQ(b.saizon_9_opq, 7);
  EXPECT_EQ(b.display_order, 2);
  EXPECT_EQ(b.rates_set_id, 5);

  // Every operator, the disabled ones after the enabled ones.
  w.cbOnlyActiveTourOperators->setChecked(false);
  // Unticking the box refills the list at once, with no further call.
  EXPECT_EQ(comboItems(w.dblcbTourOper), QStringList({"Alpha", "Beta", "Aaa"}));
  w.dblcbTourOper->setCurrentIndex(2);
  emit w.dblcbTourOper->activated(2);
  EXPECT_EQ(w.TourOperShown().touroper_id, aaa);
  EXPECT_FALSE(w.cbEnabled->isChecked());
  // Its rate set (none) is not in the list and stays as it was after a change.
  EXPECT_EQ(w.dblcbRatesSetName->currentIndex(), -1);
  w.btModify->click();
  // Nothing is selected in the rate set list, yet the stored 0 stays and is not replaced by -1.
  EXPECT_EQ(stored(aaa).rates_set_id, 0);

  // An empty name writes nothing.
  boxes().reset();
  w.edName->setText("  ");
  w.btModify->click();
  EXPECT_EQ(boxes().messages, QStringList({"Tο Όνομα και η Επωνυμία δέν πρέπει να είναι κενά!"}));
  EXPECT_EQ(stored(aaa).name, "Aaa Α.Ε.");
}

TEST_F(TourOperEditors, SwitchingOffSendsToTheEndAndSwitchingOnKeepsTheStoredOrder) {
  // Starts at order 4, a place that is lost once the operator is switched off.
  const int alpha = addOper("Alpha", 1, 4);
  TfrmTourOperModify w(*db);
  w.show();
  w.cbEnabled->setChecked(false);
  w.btModify->click();
  EXPECT_FALSE(stored(alpha).enabled);
  EXPECT_EQ(stored(alpha).display_order, LastDisplayOrder);
  w.cbEnabled->setChecked(true);
  w.btModify->click();
  EXPECT_TRUE(stored(alpha).enabled);
  // Switching on again does not bring back 4: the earlier change overwrote it, and the window
  // keeps whatever order is stored.
  EXPECT_EQ(stored(alpha).display_order, LastDisplayOrder);

  // An operator whose enabled is 2 reads as switched off.
  exec(QStringLiteral("UPDATE touroper SET enabled = 2, display_order = 6 WHERE touroper_id = %1").arg(alpha));
  // The row was changed behind the window's back; refilling the list makes it read the operator
  // again.
  w.cbOnlyActiveTourOperators->setChecked(false);
  EXPECT_FALSE(w.cbEnabled->isChecked());
  w.btModify->click();
  // Left switched off, the stored code is not rewritten (only what the user changed is); every
  // reader takes 2 as switched off, and the order goes to the end as for any switched-off one.
  EXPECT_FALSE(stored(alpha).enabled);
  EXPECT_EQ(stored(alpha).display_order, LastDisplayOrder);
}

TEST_F(TourOperEditors, AChangeWritesBackStoredValuesTheControlsCannotShow) {
  // The values set next include a pay type and a food set for which the windows have no button.
  const int id = addOper("Alpha", 1, 1);
  set(id, "commission = 150, saizon_2_nrf = -150, voucher_type = 5, food_set_prices = 7");
  TfrmTourOperModify w(*db);
  w.show();
  EXPECT_EQ(w.edNonRef[1]->value(), -150);
  // No button stands for pay type 5, so none is selected. Storing the index as it is would replace
  // 5 with -1.
  EXPECT_EQ(w.rbgPayType->itemIndex(), -1);
  w.edProfession->setText("Γραφείο");
  // Only the profession was edited, so the other fields must come through this save with the
  // values they had.
  w.btModify->click();
  const TTourOper t = stored(id);
  EXPECT_EQ(t.profession, "Γραφείο");
  EXPECT_EQ(t.commission, 150);
  EXPECT_EQ(t.saizon_2_nrf, -150);
  EXPECT_EQ(t.voucher_type, 5);
  EXPECT_EQ(t.food_set_prices, 7);
}

TEST_F(TourOperEditors, ChangeWindowWithoutOperatorsClosesAtOnce) {
  // The one operator is disabled, and the window lists enabled ones at first, so for it there are
  // none.
  addOper("Off", 0, LastDisplayOrder);
  TfrmTourOperModify w(*db);
  // Its showing says so and ends the modal loop at once.
  EXPECT_EQ(w.exec(), int(QDialog::Rejected));
  EXPECT_EQ(boxes().messages, QStringList({"Δέν υπαρχουν πράκτορες!"}));
  EXPECT_FALSE(w.isVisible());
}

TEST_F(TourOperEditors, DeleteClearsFormerGuestsAndShowsTheNextOperator) {
  const int alpha = addOper("Alpha", 1, 1);
  const int beta = addOper("Beta", 1, 2);
  // One former guest for each operator, to show that only the deleted operator's guests are
  // cleared.
  exec(QStringLiteral("INSERT INTO old_guests (touroper_id, name_1) VALUES (%1, 'Παππάς'), (%2, 'Νικολάου')")
           .arg(alpha)
           .arg(beta));
  exec(
      QStringLiteral("INSERT INTO offers (touroper_type, touroper_id, offer_name) VALUES (2, %1, 'Early')").arg(alpha));
  // Beta's booking must not stop Alpha's deletion: use is counted for each operator, not over the
  // whole table.
  exec(QStringLiteral("INSERT INTO bookings (touroper_id) VALUES (%1)").arg(beta));
  TfrmTourOperModify w(*db);
  w.show();
  ASSERT_EQ(w.TourOperShown().touroper_id, alpha);
  w.findChild<QPushButton*>("btDelete")->click();
  EXPECT_EQ(boxes().messages, QStringList({"Η διαγραφή εγγραφής έγινε!"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM touroper"), 1);
  // The guest's row survives; only its link to the operator becomes NULL.
  EXPECT_EQ(count("SELECT COUNT(*) FROM old_guests WHERE touroper_id IS NULL AND name_1 = 'Παππάς'"), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM old_guests WHERE touroper_id = %1").arg(beta)), 1);
  // An offer neither blocks the delete nor goes with it: its row keeps the id of the operator that
  // is gone.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM offers WHERE touroper_id = %1").arg(alpha)), 1);
  // The deleted operator is off the screen: the list and the controls show the next one.
  EXPECT_EQ(comboItems(w.dblcbTourOper), QStringList({"Beta"}));
  EXPECT_EQ(w.TourOperShown().touroper_id, beta);
  EXPECT_EQ(w.edDisplayName->text(), "Beta");
}

TEST_F(TourOperEditors, DeletingTheLastOperatorLeavesNothingToChange) {
  const int alpha = addOper("Alpha", 1, 1);
  TfrmTourOperModify w(*db);
  w.show();
  w.btDelete->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM touroper"), 0);
  // Id 0 means no operator is shown, and both buttons are then disabled so there is nothing to act
  // on.
  EXPECT_EQ(w.TourOperShown().touroper_id, 0);
  EXPECT_FALSE(w.btModify->isEnabled());
  EXPECT_FALSE(w.btDelete->isEnabled());
  (void)alpha;
}

TEST_F(TourOperEditors, AnOperatorStillInUseIsNotDeleted) {
  // Each case adds one row that refers to the operator (%1 becomes its id) and gives the words
  // expected in the refusal. Receipts and invoices share one label; the hotel case is a setting
  // that holds the id, so its text has no count.
  const struct {
    const char* what;
    const char* sql;
    const char* named;
  } cases[] = {
      {"booking", "INSERT INTO bookings (touroper_id) VALUES (%1)", "κρατήσεις: 1"},
      {"receipt", "INSERT INTO a_receipts (touroper_id) VALUES (%1)", "παραστατικά: 1"},
      {"invoice", "INSERT INTO b_invoices (touroper_id) VALUES (%1)", "παραστατικά: 1"},
      {"payment", "INSERT INTO payments (touroper_id) VALUES (%1)", "πληρωμές: 1"},
      {"hotel", "INSERT INTO params (key_name, value_int) VALUES ('Hotel2TourOperId', %1)", "παραμέτρους"},
  };
  for (const auto& c : cases) {
    // Every pass starts from empty tables; a row left by the previous case could add its own
    // reason to the message.
    exec("DELETE FROM touroper");
    for (const char* t : {"bookings", "a_receipts", "b_invoices", "payments", "params", "old_guests"})
      exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    const int id = addOper("Alpha", 1, 1);
    // This guest is what the delete would clear, so finding its id unchanged afterwards proves
    // that the refusal left no partial work.
    exec(QStringLiteral("INSERT INTO old_guests (touroper_id) VALUES (%1)").arg(id));
    exec(QString::fromLatin1(c.sql).arg(id));
    const TTourOperDeleteResult r = DeleteTourOper(*db, id);
    EXPECT_EQ(r.outcome, TTourOperDeleteOutcome::InUse) << c.what;
    EXPECT_TRUE(TourOperInUseMessage(r.use).startsWith("Η διαγραφή εγγραφής ΔΕΝ έγινε!")) << c.what;
    EXPECT_TRUE(TourOperInUseMessage(r.use).contains(QString::fromUtf8(c.named))) << c.what;
    EXPECT_EQ(count("SELECT COUNT(*) FROM touroper"), 1) << c.what;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM old_guests WHERE touroper_id = %1").arg(id)), 1) << c.what;
    // A refusal must also end the transaction, or later statements on this connection would run
    // inside it.
    EXPECT_FALSE(db->inTransaction()) << c.what;
  }

  // From the window: the reason is shown and the operator stays on show.
  TfrmTourOperModify w(*db);
  w.show();
  boxes().reset();
  w.btDelete->click();
  ASSERT_EQ(boxes().messages.size(), 1);
  EXPECT_TRUE(boxes().messages[0].startsWith("Η διαγραφή εγγραφής ΔΕΝ έγινε!\n"));
  EXPECT_EQ(comboItems(w.dblcbTourOper), QStringList({"Alpha"}));
}

TEST_F(TourOperEditors, AFailedDeleteRollsBackEverything) {
  const int alpha = addOper("Alpha", 1, 1);
  exec(QStringLiteral("INSERT INTO old_guests (touroper_id) VALUES (%1)").arg(alpha));
  // The guest does not block the delete, so the attempt gets as far as the operator's row, where
  // this trigger refuses it.
  exec(
      "CREATE TRIGGER touroper_keep BEFORE DELETE ON touroper FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'");
  TfrmTourOperModify w(*db);
  w.show();
  w.btDelete->click();
  ASSERT_EQ(boxes().messages.size(), 1);
  // The same headline as for an operator in use, followed on the next line by the server's own
  // text.
  EXPECT_TRUE(boxes().messages[0].startsWith("Η διαγραφή εγγραφής ΔΕΝ έγινε!\nkept"))
      << boxes().messages[0].toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM touroper"), 1);
  // The guest still carries Alpha's id, so clearing the guests and deleting the operator stand or
  // fall together.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM old_guests WHERE touroper_id = %1").arg(alpha)), 1);
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(w.dblcbTourOper->count(), 0);  // the list stays empty until the window is opened again
}

}  // namespace
