// Copy and delete of a year's rates, new, renamed and deleted rate sets, through their dialogs.
#include "masterdata/Rates.h"
#include "masterdata/frmRatesSaizonCopy.h"
#include "masterdata/frmRatesSaizonDelete.h"
#include "masterdata/frmRatesSetDelete.h"
#include "masterdata/frmRatesSetName.h"
#include "masterdata/frmRatesSetNew.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetTextEdit.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "platform/core/Clock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>

class RatesOperations : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
  }
  // Numbers the types from 1 without gaps, so the tests can name a type by its number when they
  // add rates.
  void roomTypes(int count) {
    for (int t = 1; t <= count; ++t)
      exec(QStringLiteral("INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES "
                          "(%1, 'Τύπος %1', 'T%1')")
               .arg(t));
  }
  // Season 9 gets the price plus one. The first and the last price column therefore differ, and a
  // copy that mixed them up or left the last one out would show.
  void rate(int set, const QString& name, int type, int year, const QString& price) {
    exec(QStringLiteral("INSERT INTO rates (year, room_type_id, rates_set_id, rates_set_name, saizon_1, "
                        "saizon_9) VALUES (%1, %2, %3, '%4', %5, %5 + 1)")
             .arg(year)
             .arg(type)
             .arg(set)
             .arg(name, price));
  }
  // "set/type/year name price1 price9" of every row, in a fixed order.
  QStringList rows(const QString& where = QStringLiteral("1")) {
    // The default condition "1" is true for all rows. The fixed order lets whole lists be
    // compared, and it puts the year before the set, which explains the order of the expected rows
    // below.
    DbQuery q(*db, "SELECT * FROM rates WHERE " + where + " ORDER BY year, rates_set_id, room_type_id");
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
      out << QStringLiteral("%1/%2/%3 %4 %5 %6")
                 .arg(q.asInt("rates_set_id"))
                 .arg(q.asInt("room_type_id"))
                 .arg(q.asInt("year"))
                 .arg(q.asText("rates_set_name"), q.asMoney("saizon_1").toString(), q.asMoney("saizon_9").toString());
    return out;
  }
  int count(const QString& where) { return rows(where).size(); }
  QStringList& messages() { return ScriptedDialogs::instance().messages; }
  // Sends one key press for each character, so the field's own handling of typed keys takes part.
  // Setting the text directly would pass it by.
  static void type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
    }
  }
  const int year = Today().year();
};

TEST_F(RatesOperations, CopyGivesEveryRowOfTheYearToAnEmptyYear) {
  roomTypes(5);
  // Three sets of five types make 15 rows with different prices, from 11.25 to 35.25, so a row
  // copied to the wrong set or type would be noticed.
  for (int set = 1; set <= 3; ++set)
    for (int t = 1; t <= 5; ++t)
      rate(set, QStringLiteral("ΣΕΤ %1").arg(set), t, 2030, QStringLiteral("%1.25").arg(10 * set + t));
  rate(1, "ΣΕΤ 1", 1, 2029, "1");
  TfrmRatesSaizonCopy w(*db);
  w.show();
  EXPECT_EQ(w.edFromYear->value(), year);
  EXPECT_EQ(w.edToYear->value(), year + 1);
  w.edFromYear->setValue(2030);
  w.edToYear->setValue(2031);
  w.btCopy->click();
  EXPECT_EQ(messages(), QStringList{"Έγινε αντιγραφή τιμών!"});
  // The expected rows are the source rows with the year exchanged. The slash and the blank around
  // the year keep the replacement away from names and prices.
  QStringList expected = rows("year = 2030");
  expected.replaceInStrings("/2030 ", "/2031 ");
  EXPECT_EQ(rows("year = 2031"), expected);
  EXPECT_EQ(expected.size(), 15);
  EXPECT_EQ(count("year = 2030"), 15);
  // A second copy onto the same year is refused and adds nothing.
  w.btCopy->click();
  EXPECT_EQ(messages().last(), "Υπάρχουν τιμές!");
  EXPECT_EQ(count("year = 2031"), 15);
}

TEST_F(RatesOperations, CopyIsRefusedWithoutRowsToCopyOrOntoAYearThatHasSome) {
  roomTypes(1);
  rate(1, "Α", 1, 2030, "50");
  rate(1, "Α", 1, 2032, "60");
  struct Case {
    int from, to;
    const char* message;
  };
  // The same year twice falls under the ordinary rules: 2030 onto 2030 is refused because the
  // target has prices, and 2031 onto 2031 because there is nothing to copy.
  for (const Case& c : {Case{2030, 2030, "Υπάρχουν τιμές!"}, Case{2031, 2031, "Δέν υπάρχουν τιμές!"},
                        Case{2030, 2032, "Υπάρχουν τιμές!"}, Case{2029, 2033, "Δέν υπάρχουν τιμές!"}}) {
    messages().clear();
    TfrmRatesSaizonCopy w(*db);
    w.show();
    w.edFromYear->setValue(c.from);
    w.edToYear->setValue(c.to);
    w.btCopy->click();
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)}) << c.from << " " << c.to;
  }
  // None of the four refusals may add, change or remove a row.
  EXPECT_EQ(rows(), QStringList({"1/1/2030 Α 50.0000 51.0000", "1/1/2032 Α 60.0000 61.0000"}));
}

TEST_F(RatesOperations, AFailedCopyLeavesTheTargetYearEmptySoItCanBeTriedAgain) {
  roomTypes(3);
  for (int t = 1; t <= 3; ++t) rate(1, "Α", t, 2030, "40");
  // The trigger refuses room type 3 only, so the failure comes from a single row of the three
  // while the others could be inserted.
  exec(
      "DELIMITER ;;\nCREATE TRIGGER rates_fail BEFORE INSERT ON rates FOR EACH ROW "
      "IF NEW.room_type_id = 3 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rates test failure'; END IF ;;\n"
      "DELIMITER ;\n");
  TfrmRatesSaizonCopy w(*db);
  w.show();
  w.edFromYear->setValue(2030);
  w.edToYear->setValue(2031);
  w.btCopy->click();
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].contains("rates test failure")) << messages()[0].toStdString();
  // The copy is all or nothing. Rows left from the failed attempt would make the next one stop
  // with the message that prices exist, and the user could not repeat it.
  EXPECT_EQ(count("year = 2031"), 0);
  exec("DROP TRIGGER rates_fail");
  // The same window is used again after the cause is gone, so a failed copy must leave it ready
  // for another click.
  w.btCopy->click();
  EXPECT_EQ(messages().last(), "Έγινε αντιγραφή τιμών!");
  EXPECT_EQ(count("year = 2031"), 3);
}

TEST_F(RatesOperations, DeleteYearAsksAndTakesOnlyThatYear) {
  roomTypes(2);
  // Two years, two sets and two room types make eight rows, four for each year.
  for (int y : {2030, 2031})
    for (int set : {1, 2}) rate(set, "Σ", 1, y, "10"), rate(set, "Σ", 2, y, "20");
  // "No" comes first and must leave all eight rows, so that "Yes" then works on the same data.
  for (TMsgButton answer : {TMsgButton::No, TMsgButton::Yes}) {
    messages().clear();
    ScriptedDialogs::instance().answers.enqueue(answer);
    TfrmRatesSaizonDelete w(*db);
    w.show();
    // The window proposes last year, so neither the current year nor a coming one is offered for
    // deletion by default.
    EXPECT_EQ(w.edDeleteYear->value(), year - 1);
    w.edDeleteYear->setValue(2030);
    w.btDelete->click();
    // The window closes as accepted after either answer; the result does not tell whether anything
    // was deleted.
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(ScriptedDialogs::instance().titles.last(), "Διαγραφή χρόνου");
    if (answer == TMsgButton::No) {
      EXPECT_EQ(messages(), QStringList{"Να προχωρήσω;"});
      EXPECT_EQ(count("1"), 8);
    } else {
      EXPECT_EQ(messages(), QStringList({"Να προχωρήσω;", "Έγινε η διαγραφή!"}));
      EXPECT_EQ(count("year = 2030"), 0);
      EXPECT_EQ(count("year = 2031"), 4);
    }
  }
}

TEST_F(RatesOperations, NewSetGetsTheNextNumberAndOneZeroRowPerRoomType) {
  roomTypes(3);
  {
    TfrmRatesSetNew w(*db);  // an empty table: set 1
    w.show();
    EXPECT_EQ(w.newSetId(), 1);
    type(w.edRatesSetName, "καλοκαίρι 1");
    // Typing small letters gives capitals without the accent, so "καλοκαίρι 1" is stored as
    // "ΚΑΛΟΚΑΙΡΙ 1".
    EXPECT_EQ(w.edRatesSetName->text(), "ΚΑΛΟΚΑΙΡΙ 1");
    w.btInsert->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_EQ(messages(), QStringList{"Το νέο σετ τιμών δημιουργήθηκε."});
  const QString y = QString::number(year);
  // The rows are made for the current year with zero prices, one for each room type, and wait for
  // the editor to fill them.
  EXPECT_EQ(rows(), QStringList({"1/1/" + y + " ΚΑΛΟΚΑΙΡΙ 1 0.0000 0.0000", "1/2/" + y + " ΚΑΛΟΚΑΙΡΙ 1 0.0000 0.0000",
                                 "1/3/" + y + " ΚΑΛΟΚΑΙΡΙ 1 0.0000 0.0000"}));
  // The number shown was 8; another workstation made set 8 meanwhile: this one becomes 9.
  rate(7, "Χ", 1, 2020, "1");
  TfrmRatesSetNew w(*db);
  w.show();
  // The number follows the highest one in use, 7, and the unused numbers 2 to 6 are not filled.
  EXPECT_EQ(w.newSetId(), 8);
  // Stored after the window took its number. The insert has to look for the next number again, or
  // its rows would mix with those of the other set 8.
  rate(8, "ΑΛΛΟΣ", 1, 2020, "1");
  w.btInsert->click();  // an empty name is not refused
  EXPECT_EQ(rows("rates_set_id = 9"), QStringList({"9/1/" + y + "  0.0000 0.0000", "9/2/" + y + "  0.0000 0.0000",
                                                   "9/3/" + y + "  0.0000 0.0000"}));
}

TEST_F(RatesOperations, NewSetWithoutRoomTypesIsNotReportedAsMade) {
  TfrmRatesSetNew w(*db);
  w.show();
  type(w.edRatesSetName, "ΧΕΙΜΩΝΑΣ");
  w.btInsert->click();
  // Without room types there is no row to insert, and a set exists only through its rows. The
  // single message replaces the usual report of success.
  EXPECT_EQ(messages(), QStringList{NoRoomTypesForSetMessage()});
  EXPECT_TRUE(rows().isEmpty());
}

TEST_F(RatesOperations, RenameNamesEveryRowOfTheSetWithoutBlanks) {
  roomTypes(2);
  rate(1, "ΠΡΩΤΟ", 1, 2030, "1");
  rate(1, "ΠΡΩΤΟ", 2, 2031, "1");
  rate(2, "ΔΕΥΤΕΡΟ", 1, 2030, "1");
  TfrmRatesSetName w(*db);
  w.show();
  // Set 1 has two rows in different years and still appears once in the list.
  ASSERT_EQ(w.dblcbRatesSetName->count(), 2);
  const int second = w.dblcbRatesSetName->findText("ΔΕΥΤΕΡΟ");
  const int first = w.dblcbRatesSetName->findText("ΠΡΩΤΟ");
  // Going to the second set and back to the first makes sure that the name field follows the
  // choice and does not keep the name it had at the start.
  w.dblcbRatesSetName->setCurrentIndex(second);
  EXPECT_EQ(w.edRatesSetName->text(), "ΔΕΥΤΕΡΟ");
  w.dblcbRatesSetName->setCurrentIndex(first);
  EXPECT_EQ(w.edRatesSetName->text(), "ΠΡΩΤΟ");
  // The blanks at both ends are removed before storing, while the one between the words stays.
  w.edRatesSetName->setText("  ΚΥΡΙΟ ΣΕΤ ");
  w.btUpdateName->click();
  EXPECT_EQ(messages(), QStringList{"Το όνομα ανανεώθηκε!"});
  // Both rows of set 1 get the new name although they belong to different years, since a name left
  // behind would show one set under two names. Set 2 is untouched.
  EXPECT_EQ(rows(), QStringList({"1/1/2030 ΚΥΡΙΟ ΣΕΤ 1.0000 2.0000", "2/1/2030 ΔΕΥΤΕΡΟ 1.0000 2.0000",
                                 "1/2/2031 ΚΥΡΙΟ ΣΕΤ 1.0000 2.0000"}));
}

TEST_F(RatesOperations, DeleteSetIsRefusedWhileAnEnabledOperatorUsesIt) {
  roomTypes(1);
  rate(1, "ΠΡΩΤΟ", 1, 2030, "1");
  rate(1, "ΠΡΩΤΟ", 1, 2031, "1");
  rate(2, "ΔΕΥΤΕΡΟ", 1, 2030, "1");
  // Three operators use set 1, with enabled at 1, 0 and 2. Just the value 1 holds the set back,
  // which the second delete proves: the operator with 2 is still there and the set goes.
  exec(
      "INSERT INTO touroper (touroper_id, enabled, display_name, rates_set_id) VALUES "
      "(1, 1, 'Ενεργός', 1), (2, 0, 'Ανενεργός', 1), (3, 2, 'Όχι ενεργός', 1)");
  // A new window is opened for each attempt. It closes as accepted both when the delete is refused
  // and when it is done, so the message and the rows have to tell the two apart.
  auto deleteFirst = [&] {
    TfrmRatesSetDelete w(*db);
    w.show();
    w.dblcbRatesSetName->setCurrentIndex(w.dblcbRatesSetName->findText("ΠΡΩΤΟ"));
    w.btDelete->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  };
  deleteFirst();
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Η διαγραφή είναι αδύνατη.\n\rΥπάρχουν συνδεμένοι πράκτορες!")});
  EXPECT_EQ(count("1"), 3);
  exec("UPDATE touroper SET enabled = 0 WHERE touroper_id = 1");
  messages().clear();
  deleteFirst();
  EXPECT_EQ(messages(), QStringList{"Η διαγραφή έγινε!"});
  // Both years of set 1 are gone, and the other set keeps its row.
  EXPECT_EQ(rows(), QStringList{"2/1/2030 ΔΕΥΤΕΡΟ 1.0000 2.0000"});
}

TEST_F(RatesOperations, EmptySetListsReadNoKey) {
  TfrmRatesSetDelete del(*db);
  del.show();
  // With an empty list there is no current entry to take a number from. Both windows must say so
  // before they reach the database, and each gives the same message.
  del.btDelete->click();
  TfrmRatesSetName name(*db);
  name.show();
  name.btUpdateName->click();
  EXPECT_EQ(messages(), QStringList({NoRateSetMessage(), NoRateSetMessage()}));
}
