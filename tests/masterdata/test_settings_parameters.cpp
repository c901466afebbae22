// The parameters dialog: it shows the globals, stores them on OK (and only on OK), keeps the
// passwords' rules, splits the footers, and keeps the hotels' operators when nothing is chosen.
#include "data/ParamStore.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "common/Installation.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "masterdata/SettingsDialogs.h"
#include "masterdata/dlgParameters.h"
#include "platform/db/DbQuery.h"
#include "support/TypeKeys.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetLookupCombo.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Each test starts with rows written straight to the tables and then read into the globals, so it
// can compare three places: the controls, the globals and, through row(), the database. A test
// that writes further rows itself has to forget and read the parameters again before it opens the
// dialog.
class ParametersDialog : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    // The globals outlive a single test, so what an earlier one read is dropped before this test's
    // rows are written and read.
    ForgetReadParams();
    // Must be the key given to EncodePassword here and in the expectations; with another one the
    // seeded passwords would not read back as typed.
    Installation.passwordKey = 0x5A;
    // The display order runs against the ids, so a list sorted by id would show. The disabled
    // operator has the lowest order and would come first if it were not filtered out.
    exec(
        "INSERT INTO touroper (touroper_id, enabled, display_name, display_order) VALUES "
        "(1, 1, 'Ξενοδοχείο Α', 2), (2, 1, 'Ξενοδοχείο Β', 1), (3, 0, 'Παλιός', 0)");
    // Set 7 has a row for each of two room types, yet the combo must offer it once: three rows,
    // two entries.
    exec(
        "INSERT INTO rates (rates_set_id, rates_set_name, room_type_id) VALUES "
        "(7, 'ΚΑΛΟΚΑΙΡΙ', 1), (7, 'ΚΑΛΟΚΑΙΡΙ', 2), (9, 'ΧΕΙΜΩΝΑΣ', 1)");
    // The integer beside a password is its "ask" flag: 1 here ticks the user's check box, 0 below
    // leaves the owner's clear. The text is one character longer than the edit shows.
    SetParam(*db, "UserPassword", 1, EncodePassword("χρήστης1234", 0x5A));  // 11 characters
    SetParam(*db, "SuperUserPassword", 0, EncodePassword("owner", 0x5A));
    SetParam(*db, "OvernightTax1", 150, "");
    SetParam(*db, "HotelData7A", 0, "Αρ. Μητρώου ΜΗΤΕ 1234");
    SetParam(*db, "HotelData8A", 0, " - Τηλ. 22890");
    SetParam(*db, "Hotel1TourOperId", 1, "");
    SetParam(*db, "Hotel2TourOperId", 3, "");  // a disabled operator
    SetParam(*db, "LateCheckOutRatesId", 9, "");
    SetParam(*db, "RoundMode", 2, "");
    // Only after the rows above are in place: the dialog shows the globals, not the table, so a
    // row written later would go unseen.
    ReadParameters(*db);
    ReadSeries(*db);
  }
  // Reads the whole table and compares the names here, so the match is exact, letter case
  // included. A missing key fails the test but does not stop it, and the caller goes on with an
  // empty value.
  TParamValue row(const QString& key) {
    DbQuery q(*db, "SELECT key_name, value_int, value_str FROM params");
    q.open();
    for (; !q.eof(); q.next())
      if (QString::fromUtf8(q.value("key_name").toByteArray()) == key)
        return {qint32(q.asInt("value_int")), q.asText("value_str")};
    ADD_FAILURE() << "no row " << key.toStdString();
    return {};
  }
  QStringList messages() { return ScriptedDialogs::instance().messages; }
};

TEST_F(ParametersDialog, ShowsTheGlobals) {
  TdlgParameters d(*db);
  d.show();
  EXPECT_EQ(d.edUserPassword->text(), "χρήστης123");  // the first 10 characters
  EXPECT_EQ(d.edUserPassword->echoMode(), QLineEdit::Password);
  EXPECT_EQ(d.edSuperUserPassword->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(d.cbxAskUserPassword->isChecked());
  EXPECT_FALSE(d.cbxAskSuperUserPassword->isChecked());
  // Amounts are stored in hundredths, while Money counts ten-thousandths: the row's 150 is 1.50,
  // or 15000 units. Text that is no amount would give zero and fail here.
  EXPECT_EQ(d.edOvernightTax1->value().value_or(Money()).units(), 15000);
  EXPECT_EQ(d.edFooterHotel1->text(), "Αρ. Μητρώου ΜΗΤΕ 1234 - Τηλ. 22890");
  EXPECT_EQ(d.cbxRoundMode->currentText(), "Επάνω");
  // Enabled operators only, in display order; the disabled operator of hotel 2 is not chosen.
  ASSERT_EQ(d.dblcbTourOper1->count(), 2);
  EXPECT_EQ(d.dblcbTourOper1->itemText(0), "Ξενοδοχείο Β");
  EXPECT_EQ(d.dblcbTourOper1->currentText(), "Ξενοδοχείο Α");
  // An index of -1 means nothing is chosen. OK must then keep the stored id, as the next test
  // checks with this same operator.
  EXPECT_EQ(d.dblcbTourOper2->currentIndex(), -1);
  EXPECT_EQ(d.dblcbRatesSetName->count(), 2);
  EXPECT_EQ(d.dblcbRatesSetName->currentText(), "ΧΕΙΜΩΝΑΣ");
}

TEST_F(ParametersDialog, OkStoresTheEditsAndSplitsTheFooter) {
  TdlgParameters d(*db);
  d.show();
  // The first part is exactly 40 characters, the length of one stored footer line, and the second
  // is 15. The cut therefore falls between them, and the assertion on 55 guards that.
  const QString footer = QString("Υποσημείωση: σαράντα χαρακτήρες ακριβώς!") + "και δεκαπέντε..";
  ASSERT_EQ(footer.size(), 55);
  d.edFooterHotel1->setText(footer);
  d.edVATRooms->setValue(13);
  d.edOvernightTax2->setText("2.35");
  // 10.00 is the highest amount this field takes, so the limit itself must be accepted; it is
  // stored as 1000.
  d.edSafe->setText("10");
  d.dtpEarlyBooking->setDate(QDate(2025, 3, 31));
  d.cbMenuAC->setChecked(true);
  d.dblcbTourOper1->setCurrentIndex(0);  // Ξενοδοχείο Β
  d.dblcbRatesSetName->setCurrentIndex(d.dblcbRatesSetName->findText("ΚΑΛΟΚΑΙΡΙ"));
  d.edTitleB[1]->setText("ΞΕΝΟΔΟΧΕΙΟ ΘΑΛΑΣΣΑ");
  d.edSuperUserPassword->setText(" ιδιοκτ ");
  d.btOk->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(messages().isEmpty());

  EXPECT_EQ(row("HotelData7A").valueStr, footer.left(40));
  EXPECT_EQ(row("HotelData8A").valueStr, "και δεκαπέντε..");
  EXPECT_EQ(row("VATRooms").valueInt, 13);
  EXPECT_EQ(row("OvernightTax2").valueInt, 235);
  EXPECT_EQ(row("Safe").valueInt, 1000);
  // Dates are stored as the number of days since 30 December 1899: 31 March 2025 becomes 45747.
  EXPECT_EQ(row("EarlyBooking").valueInt, QDate(1899, 12, 30).daysTo(QDate(2025, 3, 31)));
  EXPECT_EQ(row("MenuAC").valueInt, 1);
  EXPECT_TRUE(MenuAC);  // what the menu reads after the dialog closes
  EXPECT_EQ(row("Hotel1TourOperId").valueInt, 2);
  EXPECT_EQ(row("Hotel2TourOperId").valueInt, 3);  // nothing chosen: kept
  EXPECT_EQ(row("LateCheckOutRatesId").valueInt, 7);
  EXPECT_EQ(row("HotelData1B").valueStr, "ΞΕΝΟΔΟΧΕΙΟ ΘΑΛΑΣΣΑ");
  // Passwords only through the codec, trimmed; the untouched one keeps its stored text.
  EXPECT_EQ(row("SuperUserPassword").valueStr, EncodePassword("ιδιοκτ", 0x5A));
  // The edit held only the first 10 of the 11 seeded characters, and OK stores what the edit
  // holds, so the row now has the shorter password. The ask flag stays 1.
  EXPECT_EQ(row("UserPassword").valueStr, EncodePassword("χρήστης123", 0x5A));
  EXPECT_EQ(row("UserPassword").valueInt, 1);

  // The next opening shows the footer joined again.
  TdlgParameters again(*db);
  again.show();
  EXPECT_EQ(again.edFooterHotel1->text(), footer);
}

TEST_F(ParametersDialog, OkStoresEveryChangedParameterNotOnlyItsOwn) {
  // The dialog is opened and accepted with no control touched, so this name can reach its row only
  // if OK saves from the globals at large.
  LinenNames[1] = "ΣΕΝΤΟΝΙ";  // changed in memory by another window, not yet stored
  TdlgParameters d(*db);
  d.show();
  d.btOk->click();
  EXPECT_EQ(row("Linen1").valueStr, "ΣΕΝΤΟΝΙ");
}

TEST_F(ParametersDialog, StoredValuesBeyondTheControlsLimitsSurviveAnOk) {
  // 58 characters, over the 50 that new input may have: setting the limit on the edit must not cut
  // a line already stored.
  const QString longLine = QString("Λεωφόρος Ποσειδώνος 120, Παραλία Καμαρίου, 84700 Σαντορίνη");
  ASSERT_GT(longLine.size(), 50);
  SetParam(*db, "HotelData2A", 0, longLine);
  SetParam(*db, "ACApt", 2550, "");  // 25.50, above the 20 the control offers
  SetParam(*db, "VATFood", 60, "");
  // SetUp has already read the parameters, so the rows just written reach the globals only through
  // a second reading.
  ForgetReadParams();
  ReadParameters(*db);
  ReadSeries(*db);
  TdlgParameters d(*db);
  d.show();
  EXPECT_EQ(d.edTitleA[2]->text(), longLine);
  d.edVATRooms->setValue(13);
  d.btOk->click();
  ASSERT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(row("HotelData2A").valueStr, longLine);
  EXPECT_EQ(row("ACApt").valueInt, 2550);
  EXPECT_EQ(row("VATFood").valueInt, 60);
  // New input keeps to the limits.
  EXPECT_EQ(d.edTitleA[3]->maxLength(), 50);
  EXPECT_EQ(d.edACStd->maximum().units(), Money::fromInt(20).units());
}

TEST_F(ParametersDialog, AnAmountThatIsNotOneStoresNothing) {
  const qint32 stored = row("Safe").valueInt;
  // Above the field's 10.00, and one decimal too many: neither is an amount it takes.
  for (const char* typed : {"25", "1.005"}) {
    ScriptedDialogs::instance().reset();
    TdlgParameters d(*db);
    d.show();
    // A valid change beside the bad amount: it must not be stored either, which shows that the
    // amounts are checked before anything is written.
    d.edVATRooms->setValue(13);
    d.edSafe->setText(typed);
    d.btOk->click();
    EXPECT_NE(d.result(), QDialog::Accepted) << typed;
    EXPECT_EQ(messages(), QStringList({QStringLiteral("Το «%1» που γράφτηκε στο πεδίο «Safe Ημέρα» δεν είναι έγκυρο "
                                                      "ποσό: γράψτε ποσό από 0.00 έως 10.00, με δύο δεκαδικά το πολύ "
                                                      "και χωρίς διαχωριστικό χιλιάδων.")
                                           .arg(typed)}))
        << typed;
    EXPECT_EQ(row("Safe").valueInt, stored) << typed;
    EXPECT_NE(row("VATRooms").valueInt, 13) << typed;
  }
}

TEST_F(ParametersDialog, ClosingOtherwiseChangesNothing) {
  const TParametersForm before = ParametersFormFromGlobals();
  {
    // The dialog lives in its own block, so the checks below also cover its destruction.
    TdlgParameters d(*db);
    d.show();
    d.edVATFood->setValue(6);
    d.edFooterHotel1->setText("άλλο");
    d.cbxAskSuperUserPassword->setChecked(true);
    d.reject();
  }
  EXPECT_EQ(VATFood, before.vatFood);
  EXPECT_EQ(Hotel1Data[7], "Αρ. Μητρώου ΜΗΤΕ 1234");
  EXPECT_FALSE(SuperUserPasswordEnabled);
  EXPECT_EQ(row("VATFood").valueInt, 0);
}

TEST_F(ParametersDialog, AFailedSaveGivesTheOldValuesBackAndKeepsWhatWasTyped) {
  // The server refuses VATFood, which is stored right after VATRooms in the same save.
  exec("ALTER TABLE params ADD CONSTRAINT vat_food_low CHECK (key_name <> 'VATFood' OR value_int < 20)");
  const TParametersForm before = ParametersFormFromGlobals();
  TdlgParameters d(*db);
  d.edVATRooms->setValue(24);
  d.edVATFood->setValue(24);
  d.edTitleA[1]->setText("ΝΕΑ ΕΠΩΝΥΜΙΑ");
  d.btOk->click();

  EXPECT_NE(d.result(), QDialog::Accepted);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith("Οι παράμετροι δεν αποθηκεύτηκαν:\n")) << messages()[0].toStdString();
  // Memory and database alike: both still hold the old values.
  EXPECT_EQ(VATRooms, before.vatRooms);
  EXPECT_EQ(VATFood, before.vatFood);
  EXPECT_EQ(Hotel1Data[1], before.titles1[1]);
  EXPECT_EQ(row("VATRooms").valueInt, before.vatRooms);
  EXPECT_EQ(row("HotelData1A").valueStr, before.titles1[1]);
  // The dialog keeps what was typed, and once the cause is gone the same OK stores it all.
  EXPECT_EQ(d.edVATRooms->value(), 24);
  EXPECT_EQ(d.edTitleA[1]->text(), "ΝΕΑ ΕΠΩΝΥΜΙΑ");
  exec("ALTER TABLE params DROP CONSTRAINT vat_food_low");
  // Nothing is retyped. The globals went back to the old values, but the controls did not, so this
  // OK has the same edits to store.
  d.btOk->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(row("VATRooms").valueInt, 24);
  EXPECT_EQ(row("VATFood").valueInt, 24);
  EXPECT_EQ(row("HotelData1A").valueStr, "ΝΕΑ ΕΠΩΝΥΜΙΑ");
  EXPECT_EQ(VATRooms, 24);
}

TEST_F(ParametersDialog, UpperCaseEditsTurnTypedTextUpper) {
  TdlgParameters d(*db);
  d.show();
  d.edFoodHB1->setFocus();
  type(d.edFoodHB1, "ημιδιατροφή");
  // The accent goes too: the final ή becomes Η, not Ή.
  EXPECT_EQ(d.edFoodHB1->text(), "ΗΜΙΔΙΑΤΡΟΦΗ");
}

// Both texts are compared and measured without their outer blanks, and four characters are enough:
// "   abc  " counts as three. An empty password is too short while the other one is set, but two
// empty ones pass, although they are equal.
TEST(PasswordRules, LeavingAPasswordEdit) {
  const struct {
    QString own, other;
    TPasswordExit expected;
  } cases[] = {
      {"", "owner", TPasswordExit::TooShort},
      {"abc", "owner", TPasswordExit::TooShort},
      {"   abc  ", "owner", TPasswordExit::TooShort},
      {"αβγ", "owner", TPasswordExit::TooShort},  // three letters, though six bytes
      {"αβγδ", "owner", TPasswordExit::Ok},
      {"abcd", "owner", TPasswordExit::Ok},
      {"owner", "owner", TPasswordExit::SameAsOther},
      {" owner ", "owner", TPasswordExit::SameAsOther},
      {"", "", TPasswordExit::Ok},  // no passwords yet: nothing to compare, the field may be left
      {"  ", " ", TPasswordExit::Ok},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckPasswordExit(c.own, c.other), c.expected) << c.own.toStdString() << "/" << c.other.toStdString();
}

TEST(PasswordRules, WhatOkRefuses) {
  const struct {
    bool askUser;
    QString user;
    bool askOwner;
    QString owner;
    QString message;
    // The edit to return to: 1 the user's, 2 the owner's, 0 none.
    int focus;
  } cases[] = {
      {false, "", false, "", "", 0},  // a new installation: nothing set, nothing asked
      {true, "user", true, "owner", "", 0},
      {true, "", false, "owner", PasswordLengthMessage, 1},  // asked but empty: nobody could log in
      {false, "user", true, "  ", PasswordLengthMessage, 2},
      {false, "abc", false, "", PasswordLengthMessage, 1},
      {true, "same", true, " same ", SamePasswordsMessage, 1},
  };
  // An empty message means the save may go on. A password that is set must be long enough even
  // when it is not asked for, as "abc" shows.
  for (const auto& c : cases) {
    TParametersForm f;
    f.askUserPassword = c.askUser;
    f.userPassword = c.user;
    f.askSuperUserPassword = c.askOwner;
    f.superUserPassword = c.owner;
    // Starts at a value no case expects, so a check that never sets the focus is caught, also
    // where 0 is due.
    int focus = -1;
    EXPECT_EQ(CheckPasswordsForSave(f, focus), c.message) << c.user.toStdString() << "/" << c.owner.toStdString();
    EXPECT_EQ(focus, c.focus);
  }
}

TEST_F(ParametersDialog, LeavingAPasswordLikeTheOtherSaysSoAndKeepsTheFocus) {
  TdlgParameters d(*db);
  d.show();
  d.activateWindow();
  // Equals the 10 characters the user's edit shows, not the 11 in the global: the comparison is
  // between the two edits.
  d.edSuperUserPassword->setText("χρήστης123");
  d.edSuperUserPassword->setFocus();
  // Focus arrives only once the window is active, so the events run first; otherwise the Tab below
  // would not be leaving this edit.
  QApplication::processEvents();
  ASSERT_TRUE(d.edSuperUserPassword->hasFocus());
  press(d.edSuperUserPassword, Qt::Key_Tab);  // a move of the user's own
  QApplication::processEvents();
  EXPECT_EQ(messages(), QStringList({SamePasswordsMessage}));
  EXPECT_TRUE(d.edSuperUserPassword->hasFocus());

  // Too short: back again, without a message.
  ScriptedDialogs::instance().reset();
  d.edSuperUserPassword->setText("αβγδ");
  EXPECT_TRUE(d.edSuperUserPasswordExit());
  d.edSuperUserPassword->setText("αβγ");  // three letters, though six bytes
  EXPECT_FALSE(d.edSuperUserPasswordExit());
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ParametersDialog, BothPasswordsEmptyLetTheUserMoveOnAndSave) {
  TdlgParameters d(*db);
  d.show();
  d.activateWindow();
  // Needed for the OK at the end, which refuses a password that is asked for but empty.
  d.cbxAskUserPassword->setChecked(false);
  d.edUserPassword->clear();
  d.edSuperUserPassword->clear();
  d.edUserPassword->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(d.edUserPassword->hasFocus());
  press(d.edUserPassword, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
  EXPECT_FALSE(d.edUserPassword->hasFocus());
  d.edVATRooms->setValue(24);
  d.btOk->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(row("VATRooms").valueInt, 24);
  EXPECT_EQ(UserPassword, "");
}

TEST_F(ParametersDialog, OkWithAnAskedEmptyPasswordStoresNothing) {
  TdlgParameters d(*db);
  d.show();
  // The seeded row has the user's password asked for, so emptying the edit is enough for OK to
  // refuse.
  d.edUserPassword->clear();
  d.edVATRooms->setValue(24);
  d.btOk->click();
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_EQ(messages(), QStringList({PasswordLengthMessage}));
  // Still all 11 characters: the refusal came before anything was copied from the controls, as
  // even an unchanged edit would have left 10.
  EXPECT_EQ(UserPassword, "χρήστης1234");
  EXPECT_EQ(VATRooms, 0);
  EXPECT_EQ(row("VATRooms").valueInt, 0);
}

}  // namespace
