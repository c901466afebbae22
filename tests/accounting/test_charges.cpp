// Room charges and payments: the entry dialog and the charges window on the real server.
#include "accounting/frmChargeInsert.h"
#include "accounting/frmChargesView.h"
#include "data/RecordIO.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "platform/db/DbQuery.h"
#include "kit/WidgetLookupCombo.h"
#include "support/AnotherWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "platform/core/Clock.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Drives the charge entry dialog and the charges window against a real test database and reads the
// outcome back with SQL. SetUp seeds three charges worth 53.50, of which 45.50 is on room 12, and
// clears the shared record of message boxes. The dialog tests fill Room, and where needed Charge,
// before show(), then press OK. The last test pins the clock, because the rule that keeps a charge
// out of the future depends on today.
class Charges : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    // Later figures rest on these rows: room 12 owes 30 + 15.50 = 45.50, and room 7 adds 8 for
    // 53.50. Room 7's charge goes in last, so its place at the top of the list can't come from
    // insertion order.
    exec(
        "INSERT INTO rooms (room_number, booking_id, name_1, name_2, name_3) VALUES "
        "('12', 5, 'ΑΝΝΑ', 'ΒΑΣΩ', 'ΓΙΩΡΓΟΣ'), ('7', 6, 'ΔΗΜΗΤΡΗΣ', '', ''), ('9', -1, '', '', '');"
        "INSERT INTO bar_users (user_name) VALUES ('ΜΠΑΡ'), ('ΡΕΣΕΨΙΟΝ');"
        "INSERT INTO charges (room_number, guest_name, charge_date, charge_name, ammount, user_name) VALUES "
        "('12', 'ΑΝΝΑ', '2026-07-02', 'BAR', 30, 'ΜΠΑΡ'), ('12', 'ΓΙΩΡΓΟΣ', '2026-07-03', 'SAFE', 15.5, 'ΜΠΑΡ'), "
        "('7', 'ΔΗΜΗΤΡΗΣ', '2026-07-03', 'BAR', 8, 'ΜΠΑΡ')");
    room.room_number = "12";
    room.name_1 = "ΑΝΝΑ";
    room.name_2 = "ΒΑΣΩ";
    room.name_3 = "ΓΙΩΡΓΟΣ";
  }
  QStringList messages() const { return ScriptedDialogs::instance().messages; }
  // The first stored charge of that name.
  TCharge stored(const char* name) {
    // The query sets no order, so callers ask for a name that one row holds. The name is spliced
    // into the SQL as it is and must contain no quote.
    DbQuery q(*db, QStringLiteral("SELECT * FROM charges WHERE charge_name = '%1'").arg(QString::fromUtf8(name)));
    q.open();
    TCharge c;
    ReadCharge(q, c);
    return c;
  }
  qint64 scalar(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(0, 0).toLongLong();
  }
  TRoom room;
};

TEST_F(Charges, PaymentOfWhatTheRoomOwesSettlesIt) {
  TfrmChargeInsert d(*db);
  d.Room = room;
  d.Charge.room_number = "12";
  // The caller hands the room's debt to the dialog. Ticking the payment box negates it, so 45.50
  // owed becomes -45.50 and the room's sum ends at 0.
  d.RoomChargesTotal = Money::fromString("45.50");
  d.show();
  EXPECT_EQ(d.btOK->text(), "Εισαγωγή");
  EXPECT_EQ(d.cbxGuestName->count(), 3);
  d.cbPay->setChecked(true);
  EXPECT_EQ(d.edChargeName->text(), "ΠΛΗΡΩΜΗ");
  EXPECT_EQ(d.edAmmount->value(), Money::fromString("-45.50"));
  // Only the user is chosen by hand. The guest is left alone, so the stored row shows the default,
  // the room's first name.
  d.dblucbUserName->setCurrentIndex(1);
  d.btOK->click();
  EXPECT_EQ(scalar("SELECT SUM(ammount) FROM charges WHERE room_number = '12'"), 0);
  DbQuery q(*db, "SELECT * FROM charges WHERE charge_name = 'ΠΛΗΡΩΜΗ'");
  q.open();
  EXPECT_EQ(q.asText("guest_name"), "ΑΝΝΑ");
  EXPECT_EQ(q.asText("user_name"), "ΡΕΣΕΨΙΟΝ");
  EXPECT_EQ(q.asDate("charge_date"), Today());
}

TEST_F(Charges, TypedPaymentIsStoredNegativeAndAChangeKeepsItsGuest) {
  {
    // The inner scope destroys the insert dialog before a second one is opened for the change.
    TfrmChargeInsert d(*db);
    d.Room = room;
    d.show();
    d.cbPay->setChecked(true);
    // The user types a plain 20; with the payment box ticked it must reach the table as -20.
    d.edAmmount->setText("20");
    // A date of tomorrow must be stored as today. The check further down uses the server's
    // CURDATE(), so the server and this process must be on the same day.
    d.dtpDate->setDate(Today().addDays(1));
    d.btOK->click();
  }
  EXPECT_EQ(scalar("SELECT CAST(ammount AS SIGNED) FROM charges WHERE charge_name = 'ΠΛΗΡΩΜΗ'"), -20);
  EXPECT_EQ(scalar("SELECT DATEDIFF(charge_date, CURDATE()) FROM charges WHERE charge_name = 'ΠΛΗΡΩΜΗ'"), 0);

  TfrmChargeInsert d(*db);
  d.Room = room;
  // A charge read from the table turns the dialog from insert to change, which the button's text
  // shows. Its guest is the room's third name, so a fall back to the first name would be noticed.
  d.Charge = stored("SAFE");
  d.show();
  EXPECT_EQ(d.btOK->text(), "Αλλαγή");
  EXPECT_EQ(d.cbxGuestName->currentText(), "ΓΙΩΡΓΟΣ");
  d.edChargeName->setText("SAFE BOX");
  d.btOK->click();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM charges WHERE charge_name = 'SAFE BOX' AND guest_name = 'ΓΙΩΡΓΟΣ'"), 1);
  // Three seeded rows plus the payment make 4: the change rewrote its row and added none.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM charges"), 4);
}

TEST_F(Charges, EmptyChargeNameClosesWithoutSaving) {
  TfrmChargeInsert d(*db);
  d.Room = room;
  d.show();
  d.edAmmount->setText("10");
  d.btOK->click();
  // Accepted here doesn't mean that a row was written: with an empty charge name the dialog closes
  // the same way and the table keeps its 3 rows.
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM charges"), 3);
}

TEST_F(Charges, ListOfAllRoomsOrOneRoomAndItsDeletes) {
  TfrmChargesView w(*db);
  w.show();
  EXPECT_TRUE(w.cbAllRooms->isChecked());
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 3);
  EXPECT_EQ(w.edSummary->text(), "53.50");
  // Rooms in number order: 7 before 12.
  EXPECT_EQ(w.DBGrid1->model()->index(0, 0).data().toString(), "7");
  w.dblcbRoomNumber->setCurrentIndex(w.dblcbRoomNumber->findText("12"));
  // The test calls the selection handler itself after setting the index from code. Afterwards the
  // all-rooms box is off and the list holds room 12's two rows, 30 + 15.50.
  w.dblcbRoomNumberSelect();
  EXPECT_FALSE(w.cbAllRooms->isChecked());
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 2);
  EXPECT_EQ(w.edSummary->text(), "45.50");

  // The answer must be queued before the action is triggered, as the question is asked while
  // trigger() runs.
  ScriptedDialogs::instance().answers.enqueue(TMsgButton::No);
  w.mnChargesDeleteRecord->trigger();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM charges"), 3);
  EXPECT_EQ(messages().value(0), "Το ποσό : 30.00€ θα διαγραφή.\n\rΘέλετε να συνεχίσω;");
  ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
  // This removes both charges of room 12 and leaves room 7's one. The sum of the emptied list is
  // blank, not 0.00.
  w.mnChargesDeleteRoom->trigger();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM charges"), 1);
  EXPECT_EQ(w.edSummary->text(), "");
  w.grab().save(QDir::temp().filePath("frmChargesView.png"));
  w.hide();

  TfrmChargesView one(*db);
  // SetData comes before show(), so the window opens already narrowed to that room. Ticking all
  // rooms later clears the room choice to -1.
  one.SetData("7");
  one.show();
  EXPECT_FALSE(one.cbAllRooms->isChecked());
  EXPECT_EQ(one.dblcbRoomNumber->currentText(), "7");
  EXPECT_EQ(one.DBGrid1->model()->rowCount(), 1);
  one.cbAllRooms->setChecked(true);
  EXPECT_EQ(one.dblcbRoomNumber->currentIndex(), -1);
  one.hide();
}

// A charge's date typed again with another program's window between its keys is stored as typed,
// as without it: the window's rule that keeps a charge out of the future runs on her finish only,
// and never on the date held while she is away (here one a desk with its clock two days ahead
// stored), which would drop what she had typed.
TEST_F(Charges, TheDateIsStoredAsTypedThoughAnotherWindowCameBetweenItsKeys) {
  // Today is 10 July for the whole test: the stored 12 July lies in the future, while the typed 5
  // July is past and must not be moved.
  TClockPin pinned(QDateTime(QDate(2026, 7, 10), QTime(10, 0)));
  for (const TFinishWay finish : FinishWays) {
    for (const bool away : {true, false}) {
      SCOPED_TRACE(std::string(FinishWayName(finish)) + (away ? ", another window between 05/0 and 7" : ""));
      // Every pass starts from one fresh row, so a count of 1 at its end proves that the save
      // changed that row.
      exec("DELETE FROM charges");
      exec(
          "INSERT INTO charges (room_number, guest_name, charge_date, charge_name, ammount, user_name) VALUES "
          "('12', 'ΒΑΣΩ', '2026-07-12', 'BAR', 12, 'ΜΠΑΡ')");
      TfrmChargeInsert d(*db);
      d.Room = room;
      d.Charge = stored("BAR");
      d.show();
      ClickInto(d.dtpDate);
      // The two halves make 05/07/2026. Between them the field must still hold 12 July: neither
      // the half-typed text nor the future rule may touch it.
      TypeWithAnotherWindowBetween(d.dtpDate, "{Ctrl+A}05/0", "7/2026", away, [&] {
        EXPECT_EQ(d.dtpDate->date().toString(Qt::ISODate).toStdString(), "2026-07-12") << "the date held moved";
      });
      FinishTyping(d.dtpDate, finish, d.findChild<QLabel*>("Label5"), d.btOK);
      // Some ways of finishing may already have closed the dialog, so OK is clicked only while it
      // is still open.
      if (d.isVisible()) QTest::mouseClick(d.btOK, Qt::LeftButton);
      DbQuery q(*db, "SELECT * FROM charges");
      q.open();
      ASSERT_EQ(q.recordCount(), 1);
      EXPECT_EQ(q.asDate("charge_date").toString(Qt::ISODate).toStdString(), "2026-07-05");
      EXPECT_EQ(q.asText("guest_name").toStdString(), "ΒΑΣΩ");
      EXPECT_EQ(messages().join(u'|').toStdString(), "");
    }
  }
}
