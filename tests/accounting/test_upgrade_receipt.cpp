// The extra-service receipt: its line, its number from the stored series, and the printout that
// follows only a stored receipt.
#include "accounting/OpenVoucherRoomUpgrade.h"
#include "accounting/frmVoucherRoomUpgrade.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "common/ParamsSeries.h"
#include "data/Series.h"
#include "kit/WidgetMoneyEdit.h"
#include "platform/db/DbQuery.h"
#include "platform/print/PrintFrame.h"
#include "platform/ui/WidgetModal.h"
#include "support/PdfPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

// Issues a booking's extra-service receipt through its real window and checks what reaches the
// database, the counters in memory and the printer's folder. The fixture stores a series for each
// of two hotels, loads both, and saves the globals it overwrites so that they can be put back. A
// test gives issue() a function that plays the user, and the modal handler runs it on the window
// while OpenVoucherRoomUpgrade waits for the result. Hotel 1's receipts are looked for in
// a_receipts, hotel 2's in b_receipts.
class UpgradeReceipt : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    vatRooms_ = VATRooms;
    hotel1_ = Hotel1Data;
    hotel2_ = Hotel2Data;
    VATRooms = 13;
    Hotel1Data[1] = "ΑΚΡΟΓΙΑΛΙ";
    Hotel2Data[1] = "ΘΑΛΑΣΣΑ";
    // Booking 1 has status 2 and gets the window; booking 2 has status 0 and is refused as not
    // checked in. The hotels differ in letter, number and operator id, so a stored receipt shows
    // which of them it was issued for.
    exec(
        "INSERT INTO params (key_name, value_int, value_str) VALUES ('APYLetter1', 0, 'Α'), ('APYLetter2', 0, 'Β'), "
        "('APYNumber1', 11, ''), ('APYNumber2', 21, ''), ('Hotel1TourOperId', 3, ''), ('Hotel2TourOperId', 4, '');"
        "INSERT INTO room_types (room_type_id, room_type_name) VALUES (1, 'ΔΙΚΛΙΝΟ');"
        "INSERT INTO rooms (room_number, room_type_id, hotel_id) VALUES ('101', 1, 1);"
        "INSERT INTO bookings (booking_id, booking_number, room_number, booking_status, hotel_id, arrival, departure, "
        "lead_name, pax) VALUES (1, 'G1', '101', 2, 1, '2026-07-01', '2026-07-04', 'ΓΙΑΝΝΗΣ', 2), "
        "(2, 'G2', '101', 0, 1, '2026-07-01', '2026-07-04', 'ΜΑΡΙΑ', 2)");
    // Has to follow the inserts: it brings the stored series into memory, where APYNumber1 then
    // stands at 11 and APYNumber2 at 21.
    ReadSeries(*db);
  }
  void TearDown() override {
    SetModalHandler({});
    VATRooms = vatRooms_;
    Hotel1Data = hotel1_;
    Hotel2Data = hotel2_;
    DbTest::TearDown();
  }
  // Opens the window on booking 1 and plays the user there.
  void issue(const std::function<void(TfrmVoucherRoomUpgrade&)>& play) {
    SetModalHandler([&](QDialog& d) {
      auto& w = static_cast<TfrmVoucherRoomUpgrade&>(d);
      // The handler replaces the modal loop, so it shows the window itself; otherwise the
      // isVisible() checks in the tests would fail.
      w.show();
      play(w);
      w.hide();
      return w.result();
    });
    OpenVoucherRoomUpgrade(nullptr, *db, 1);
  }
  QStringList messages() const { return ScriptedDialogs::instance().messages; }

  ScopedPdfPrinter printer;

private:
  int vatRooms_ = 0;
  OneBased<QString, HotelDataLines> hotel1_, hotel2_;
};

TEST_F(UpgradeReceipt, OtherHotelsSeriesAndTableAndThePdfOfTheStoredReceipt) {
  issue([](TfrmVoucherRoomUpgrade& w) {
    EXPECT_EQ(w.edSeries->text(), "Α");
    EXPECT_EQ(w.edVoucherNum->text(), "11");
    w.cbxHotelName->setCurrentIndex(1);
    // Setting the index in code does not emit the combo's activated signal, so the handler of a
    // user's choice is called directly.
    w.cbxHotelNameSelect();
    EXPECT_EQ(w.edVoucherNum->text(), "21");
    w.cbxFacilities->setCurrentIndex(1);  // "UPGR ROOM"
    w.cbxPayment->setCurrentIndex(2);     // "Έμβασμα"
    w.edUpgradeAmmount->setText("50");
    w.cbPDF->setChecked(true);
    w.grab().save(QDir::temp().filePath("frmVoucherRoomUpgrade.png"));
    w.btOK->click();
  });
  DbQuery q(*db, "SELECT * FROM b_receipts");
  q.open();
  ASSERT_EQ(q.recordCount(), 1);
  EXPECT_EQ(q.asText("receipt_series"), "Β");
  EXPECT_EQ(q.asInt("receipt_number"), 21);
  EXPECT_EQ(q.asInt("touroper_id"), 4);
  EXPECT_EQ(q.asInt("payment"), 2);
  // The service's name takes the place of the room number 101, while the type and the guest still
  // come from the booking.
  EXPECT_EQ(q.asText("room_number"), "UPGR ROOM");
  EXPECT_EQ(q.asText("room_type"), "ΔΙΚΛΙΝΟ");
  EXPECT_EQ(q.asText("guest_name"), "ΓΙΑΝΝΗΣ");
  // The 50 typed includes VAT at 13%: 50 * 13 / 113 = 5.75 rounded, which leaves 44.25 net.
  EXPECT_EQ(q.asMoney("rooms_vat"), Money::fromString("5.75"));
  EXPECT_EQ(q.asMoney("rooms_net"), Money::fromString("44.25"));
  EXPECT_EQ(q.asMoney("food_net"), Money());
  EXPECT_EQ(APYNumber2, 22);
  EXPECT_EQ(messages().value(0), "Έκδοση απόδειξης : Επιτυχής!");
  ASSERT_EQ(printer.files().size(), 1);
  const QString text = PdfText(QDir(printer.folder()).filePath(printer.files()[0]));
  EXPECT_TRUE(text.contains("ΑΠΟΔΕΙΞΗ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ")) << text.toStdString();
  EXPECT_TRUE(text.contains("21"));
}

TEST_F(UpgradeReceipt, FailedStoreIsSaidAndNothingIsPrintedOrNumbered) {
  // The hotel is left as the window opens it, hotel 1, so the trigger on a_receipts makes the
  // server itself reject the insert.
  exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON a_receipts FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no space'");
  issue([](TfrmVoucherRoomUpgrade& w) {
    w.edUpgradeAmmount->setText("50");
    w.cbPDF->setChecked(true);
    w.btOK->click();
    EXPECT_TRUE(w.isVisible());  // the window stays for another try
  });
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages()[0].startsWith("Έκδοση απόδειξης : ΜΗ επιτυχής!"));
  EXPECT_TRUE(messages()[0].contains("no space"));
  EXPECT_TRUE(printer.files().isEmpty());
  // The number must stay unused both in memory and in params, so that the next try gets 11 again.
  EXPECT_EQ(APYNumber1, 11);
  DbQuery q(*db, "SELECT value_int FROM params WHERE key_name = 'APYNumber1'");
  q.open();
  EXPECT_EQ(q.asInt("value_int"), 11);
}

TEST_F(UpgradeReceipt, AmountOfZeroIsAskedAgainAndABookingNotCheckedInNeverGetsThere) {
  issue([](TfrmVoucherRoomUpgrade& w) {
    w.btOK->click();
    EXPECT_TRUE(w.isVisible());
  });
  EXPECT_EQ(messages().size(), 1);
  DbQuery q(*db, "SELECT COUNT(*) AS n FROM a_receipts");
  q.open();
  EXPECT_EQ(q.asInt("n"), 0);

  ScriptedDialogs::instance().messages.clear();
  int shown = 0;
  // Counts each window shown and closes it as rejected; the count staying 0 proves that the
  // refusal comes before a window opens.
  SetModalHandler([&](QDialog&) { return ++shown, int(QDialog::Rejected); });
  OpenVoucherRoomUpgrade(nullptr, *db, 2);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(messages(), QStringList{"Η κράτηση δεν έχει κάνει Checkin!"});
}
