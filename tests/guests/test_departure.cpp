// The departure with its documents against the real server: the rows stored for each document
// kind and hotel, numbering from the stored counters, the documents dialog's choices, and the
// failures: a failed write, more than 20 rooms, a link killed at each step of the write, and the
// general lock lost while the documents dialog was open.
#include "GuestsFixture.h"

#include "accounting/frmVoucherReceiptInvoice.h"
#include "accounting/RoomUpgradeReceipt.h"
#include "common/Board.h"
#include "common/Documents.h"
#include "common/ParamsBoard.h"
#include "common/ParamsGeneral.h"
#include "common/ParamsHotel.h"
#include "common/ParamsSeries.h"
#include "data/Locks.h"
#include "data/Series.h"
#include "plan/WidgetDeparture.h"
#include "support/PdfPrinter.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>

namespace {
const QDate Arrival(2026, 7, 1);
const QDate Leaving(2026, 7, 4);  // three nights
}  // namespace

// Runs DepartureWithDocuments for group G1 with the real documents dialog, operated by code
// instead of a user. SetUp overwrites global settings, stores known counters and routes modal
// dialogs to the dialog member. A test seeds rooms with stay, sets dialog or progress if it needs
// to act midway, queues answers to questions, calls depart and compares the tables, counters and
// messages. The VAT rates, split, taxes and hotel data are process-wide, so TearDown must put them
// back or later tests would calculate with these values.
class Departure : public GuestsFixture {
protected:
  void SetUp() override {
    // The base comes first because exec and ReadSeries below need its connection.
    GuestsFixture::SetUp();
    // Tests with several cases call TearDown and SetUp again on the same object, so old entries
    // must go. The dialog and progress members are not reset here and carry over from case to
    // case.
    shown.clear();
    // The globals are saved before the first of them is overwritten; TearDown restores from these
    // copies.
    vatRooms_ = VATRooms;
    vatFood_ = VATFood;
    split_ = ChargeSplitAccomm;
    tax1_ = OvernightTax1;
    tax2_ = OvernightTax2;
    hotel1Data_ = Hotel1Data;
    hotel2Data_ = Hotel2Data;
    VATRooms = 13;
    VATFood = 24;
    // The array counts from 1, hence the + 1. With 85, a half-board total of 360 splits into 306
    // for accommodation and 54 for food.
    ChargeSplitAccomm[BoardIndex("HB") + 1] = 85;
    OvernightTax1 = Money::fromString("1.50");
    OvernightTax2 = Money::fromString("0.50");
    Hotel1Data[1] = "ΑΚΡΟΓΙΑΛΙ";
    Hotel1Data[2] = "ΑΚΡΟΓΙΑΛΙ Α.Ε.";
    Hotel2Data[1] = "ΘΑΛΑΣΣΑ";
    // The voucher types are 0 for a receipt, 1 for an invoice and 2 for asking at check-out. The
    // six counters start a hundred apart, so a stored number tells which counter it came from.
    // Operators 3 and 4 stand for the two hotels themselves, through the two TourOperId keys.
    exec(
        QString::fromUtf8("INSERT INTO touroper (touroper_id, enabled, display_name, name, voucher_type) VALUES "
                          "(3, 1, 'ΑΚΡΟΓΙΑΛΙ', 'ΑΚΡΟΓΙΑΛΙ Α.Ε.', 0), (4, 1, 'ΘΑΛΑΣΣΑ', 'ΘΑΛΑΣΣΑ Ε.Π.Ε.', 1), "
                          "(5, 1, 'ASK', 'ASK TRAVEL', 2);"
                          "INSERT INTO params (key_name, value_int, value_str) VALUES "
                          "('APYLetter1', 0, 'Α'), ('TPYLetter1', 0, 'Τ'), ('TDLetter1', 0, 'Δ'), "
                          "('APYLetter2', 0, 'Β'), ('TPYLetter2', 0, 'Ι'), ('TDLetter2', 0, 'Ε'), "
                          "('APYNumber1', 101, ''), ('TPYNumber1', 201, ''), ('TDNumber1', 301, ''), "
                          "('APYNumber2', 401, ''), ('TPYNumber2', 501, ''), ('TDΝumber2', 601, ''), "
                          "('Hotel1TourOperId', 3, ''), ('Hotel2TourOperId', 4, '')"));
    // Loads the series and counters into globals such as APYNumber1, so it must follow the insert
    // into params.
    ReadSeries(*db);
    // The cast is unchecked, so it holds only while the tested code opens no other kind of modal
    // dialog. The dialog is really shown because Qt reports isVisible as false for the children of
    // a hidden window, and the tests check which fields are visible. An empty dialog member counts
    // as Rejected.
    SetModalHandler([this](QDialog& d) {
      shown << d.objectName();
      auto& w = static_cast<TfrmVoucherReceiptInvoice&>(d);
      w.show();
      const int r = dialog ? dialog(w) : int(QDialog::Rejected);
      w.hide();
      return r;
    });
  }
  void TearDown() override {
    // The handler captures this fixture, so it is removed before the fixture goes.
    SetModalHandler({});
    VATRooms = vatRooms_;
    VATFood = vatFood_;
    ChargeSplitAccomm = split_;
    OvernightTax1 = tax1_;
    OvernightTax2 = tax2_;
    Hotel1Data = hotel1Data_;
    Hotel2Data = hotel2Data_;
    GuestsFixture::TearDown();
  }

  // A checked-in room of the group: 3 nights at 100 and half board at 20 a day (360 in all).
  int stay(const QString& room, int hotel = 1, int touroper = 1, int status = 2) {
    TStay s;
    s.room = room;
    s.hotel = hotel;
    s.touroper = touroper;
    s.arrival = Arrival;
    s.departure = Leaving;
    // A checked-in stay is first stored with status 0 and then moved in, so that the booking and
    // the room row change together.
    s.status = status == 2 ? 0 : status;
    s.lead = "ΓΙΑΝΝΗΣ " + room;
    const int id = addBooking(s);
    // The total is written directly: 3 x 100 + 3 x 20 = 360. The voucher type is copied from the
    // operator, so the operator chosen by the test decides the kind of document.
    exec(QStringLiteral("UPDATE bookings SET days_1 = 3, rate_1 = 100, food_days = 3, food_rate = 20, "
                        "booking_total = 360, inf = 1, "
                        "voucher_type = (SELECT voucher_type FROM touroper WHERE touroper_id = %1) "
                        "WHERE booking_id = %2")
             .arg(touroper)
             .arg(id));
    if (status == 2) moveIn(id, room, {s.lead});
    return id;
  }
  // The current date is passed in instead of read from the clock. By default it equals the
  // departure, so no question about a future date comes up.
  TDepartureOutcome depart(int tag = dtDeparture, const QDate& today = Leaving) {
    TDepartureSteps steps;
    steps.documents = [](TCheckOutDocuments& docs) { return ShowCheckOutDocuments(nullptr, docs); };
    // The hook is handed over at the call, so a test has to set progress before it calls depart.
    steps.progress = progress;
    return DepartureWithDocuments(*db, "G1", Leaving, tag, steps, today);
  }
  // "Συνέχεια" as the dialog was shown.
  static int goOn(TfrmVoucherReceiptInvoice& w) {
    // Clicking the button runs the dialog's own handling; the result it leaves is passed on as the
    // outcome of the modal run.
    w.btOK->click();
    return w.result();
  }
  // Reads the stored counter and not the global loaded by ReadSeries. The value is the next number
  // to give out: 101 before receipt 101 is issued, 102 after.
  qint64 counter(const QString& key) {
    DbQuery q(*db, "SELECT value_int FROM params WHERE key_name = :k");
    q.setText("k", key);
    q.open();
    return q.asInt("value_int");
  }
  // Gives one string per row with the cells joined by "|", such as "Α|101". A null is written as
  // NULL so that it differs from an empty text.
  QStringList rows(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
      QStringList cells;
      for (int c = 0; c < q.fieldNames().size(); ++c) {
        const QVariant v = q.value(q.row(), c);
        cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
      }
      out << cells.join(QLatin1Char('|'));
    }
    return out;
  }

  QStringList shown;
  // Plays the user: it may inspect or change the open dialog and returns the dialog's result. Set
  // it to nullptr to dismiss the dialog.
  std::function<int(TfrmVoucherReceiptInvoice&)> dialog = goOn;
  // Called with the name of a step while the documents are being written, which lets a test
  // interfere in the middle of the write.
  std::function<void(const QString&)> progress;

private:
  int vatRooms_ = 0, vatFood_ = 0;
  OneBased<int, 10> split_;
  Money tax1_, tax2_;
  OneBased<QString, HotelDataLines> hotel1Data_, hotel2Data_;
};

// The columns of a receipt or invoice line as stored, from the series to the board VAT.
const char* const LineColumns =
    "%1_series, %1_number, issue_date, payment, touroper_id, booking_number, food, room_type, room_number, "
    "guest_name, arrival, departure, pax, rooms_net, rooms_vat, food_net, food_vat";

// Two rooms share one document number and give two lines, one per room, but a single stay-tax row
// for the group.
TEST_F(Departure, GroupStoresTheRowsOfEachDocumentKindInItsHotelsTables) {
  struct Case {
    const char* name;
    int hotel;
    int touroper;
    int chosenKind;  // for the operator who asks at check-out
    const char* table;
    const char* column;
    const char* series;
    int number;
    const char* stayTaxTable;
    const char* stayTaxSeries;
    int stayTaxNumber;
    const char* numberKey;
    const char* voucherName;
  } cases[] = {
      {"receipt, hotel 1", 1, 1, -1, "a_receipts", "receipt", "Α", 101, "a_overnight_tax", "Δ", 301, "APYNumber1",
       "ΑΠΥ"},
      {"invoice, hotel 1", 1, 2, -1, "a_invoices", "invoice", "Τ", 201, "a_overnight_tax", "Δ", 301, "TPYNumber1",
       "ΤΠΥ"},
      {"receipt, hotel 2", 2, 1, -1, "b_receipts", "receipt", "Β", 401, "b_overnight_tax", "Ε", 601, "APYNumber2",
       "ΑΠΥ"},
      {"invoice, hotel 2", 2, 2, -1, "b_invoices", "invoice", "Ι", 501, "b_overnight_tax", "Ε", 601, "TPYNumber2",
       "ΤΠΥ"},
      {"asked, invoice chosen", 1, 5, 1, "a_invoices", "invoice", "Τ", 201, "a_overnight_tax", "Δ", 301, "TPYNumber1",
       "ΤΠΥ"},
      {"asked, receipt kept", 2, 5, 0, "b_receipts", "receipt", "Β", 401, "b_overnight_tax", "Ε", 601, "APYNumber2",
       "ΑΠΥ"},
      // A booking stored without a hotel: its documents go with hotel 2's, numbers and tables alike,
      // as their printouts carry hotel 2's letterhead; the stay fee stays hotel 1's rate.
      {"receipt, no hotel stored", 0, 1, -1, "b_receipts", "receipt", "Β", 401, "b_overnight_tax", "Ε", 601,
       "APYNumber2", "ΑΠΥ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once, so each pass closes that state and starts afresh;
    // the TearDown after the test then matches the last SetUp.
    TearDown();
    SetUp();
    const QString room2 = c.hotel == 1 ? "102" : "201";
    // Outside hotel 1 the rooms are 301 and then 201, stored in descending order, so the ascending
    // lines expected below cannot come from the order of booking.
    stay(c.hotel == 1 ? "101" : "301", c.hotel, c.touroper);
    stay(room2, c.hotel, c.touroper);
    const QDate issued = Leaving.addDays(1);
    dialog = [&](TfrmVoucherReceiptInvoice& w) {
      EXPECT_EQ(w.cbxDocumentKind->isVisible(), c.chosenKind >= 0);
      // The kind is chosen before the series and number are read, because the choice changes them:
      // index 1 turns the proposal into invoice Τ 201.
      if (c.chosenKind >= 0) w.cbxDocumentKind->setCurrentIndex(c.chosenKind);
      EXPECT_EQ(w.edSeries1->text(), c.series);
      EXPECT_EQ(w.edVoucherNum1->text(), QString::number(c.number));
      w.cbxPaymentVoucher->setCurrentIndex(2);  // "Έμβασμα": bank transfer, code 2
      w.dtpIssueDate->setDate(issued);
      return goOn(w);
    };
    answer(TMsgButton::Yes);  // the group check-out's question
    ASSERT_EQ(depart(), TDepartureOutcome::Issued);

    // The rooms are sorted as text: the first line is the first room.
    const QString hotelRoom1 = c.hotel == 1 ? "101" : "301";
    // 360 a room: 85 % accommodation at 13 % VAT, the rest board at 24 %; stored in cents (VAT
    // 35.2035.. and 10.4516..), net + VAT = gross.
    auto line = [&](const QString& room) {
      return QStringLiteral(
                 "%1|%2|%3|2|%4|G1|HB|ΔΙΚΛΙΝΟ|%5|ΓΙΑΝΝΗΣ %5|2026-07-01|2026-07-04|3|270.8000|35.2000|"
                 "43.5500|10.4500")
          .arg(c.series)
          .arg(c.number)
          .arg(issued.toString(Qt::ISODate))
          .arg(c.touroper)
          .arg(room);
    };
    // std::min and std::max compare the room numbers as text, which gives 101 before 102 and 201
    // before 301.
    const QStringList expected = {line(std::min(hotelRoom1, room2)), line(std::max(hotelRoom1, room2))};
    EXPECT_EQ(rows(QStringLiteral("SELECT ") + QString::fromLatin1(LineColumns).arg(c.column) +
                   QStringLiteral(" FROM %1 ORDER BY %2_id").arg(c.table, c.column)),
              expected);
    // The row names the document it belongs to by kind, series and number, and carries the number
    // of rooms and the guest of the first room.
    EXPECT_EQ(rows(QStringLiteral("SELECT overnight_series, overnight_number, voucher_name, voucher_series, "
                                  "voucher_number, issue_date, booking_number, num_of_rooms, guest_name, arrival, "
                                  "departure, tax_per_night FROM %1")
                       .arg(c.stayTaxTable)),
              QStringList{QStringLiteral("%1|%2|%3|%4|%5|%6|G1|2|ΓΙΑΝΝΗΣ %7|2026-07-01|2026-07-04|%8")
                              .arg(c.stayTaxSeries)
                              .arg(c.stayTaxNumber)
                              .arg(c.voucherName, c.series)
                              .arg(c.number)
                              .arg(issued.toString(Qt::ISODate))
                              .arg(hotelRoom1 < room2 ? hotelRoom1 : room2)
                              .arg(c.hotel == 2 ? "0.5000" : "1.5000")});
    // The sum over all four tables equals the two lines already found, so nothing was also written
    // for the other hotel or the other kind.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM a_receipts") + scalar("SELECT COUNT(*) FROM a_invoices") +
                  scalar("SELECT COUNT(*) FROM b_receipts") + scalar("SELECT COUNT(*) FROM b_invoices"),
              2);
    EXPECT_EQ(counter(c.numberKey), c.number + 1);
    // DISTINCT folds both bookings into one row only if they carry the same values. Status 3 is a
    // finished check-out.
    EXPECT_EQ(
        rows("SELECT DISTINCT invoiced, voucher_series, voucher_number, overbooking, booking_status FROM bookings"),
        QStringList{QStringLiteral("1|%1|%2|0|3").arg(c.series).arg(c.number)});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM old_guests"), 2);
    EXPECT_TRUE(KeeperSettled(*db));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);
    EXPECT_EQ(shown, QStringList{"frmVoucherReceiptInvoice"});
  }
}

// The operator the departure reads is the customer of the invoice the dialog prints.
TEST_F(Departure, InvoicePrintedFromTheDialogNamesTheOperatorAsCustomer) {
  exec("UPDATE touroper SET address_1 = 'ΟΔΟΣ ΕΡΜΟΥ 5', afm = '099887766' WHERE touroper_id = 2");
  stay("101", 1, 2);
  ScopedPdfPrinter printer;
  dialog = [](TfrmVoucherReceiptInvoice& w) {
    w.btPrintPDF->click();
    // The page is printed before the dialog is rejected, so it carries the proposed number 201
    // although no invoice is issued.
    return int(QDialog::Rejected);
  };
  EXPECT_EQ(depart(), TDepartureOutcome::Cancelled);
  ASSERT_EQ(printer.files().size(), 1);
  const QString text = PdfTextSqueezed(QDir(printer.folder()).filePath(printer.files()[0]));
  for (const char* line : {"ΤΙΜΟΛΟΓΙΟ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ", "ΑΡΙΘΜΟΣ ΠΑΡΑΣΤ/ΚΟΥ: Τ201", "Επωνυμία : BETA TOURS",
                           "Διεύθυνση : ΟΔΟΣ ΕΡΜΟΥ 5", "- 099887766"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
}

TEST_F(Departure, OverbookedStayAddsThePartnersInvoiceAndTheStayTaxIsHotel2s) {
  stay("101");
  stay("102");
  answer(TMsgButton::Yes);
  dialog = [](TfrmVoucherReceiptInvoice& w) {
    EXPECT_TRUE(w.edVoucherNum2->isVisible());
    EXPECT_EQ(w.edVoucherNum2->text(), "501");
    EXPECT_EQ(w.edOvernightTaxNumber2->text(), "601");
    return goOn(w);
  };
  // One departure writes two documents here: the guests' receipt from hotel 1 and an invoice from
  // hotel 2.
  ASSERT_EQ(depart(dtOverbooking), TDepartureOutcome::Issued);
  EXPECT_EQ(rows("SELECT receipt_series, receipt_number FROM a_receipts"), QStringList({"Α|101", "Α|101"}));
  // Operator 4 is the one stored under Hotel2TourOperId in SetUp.
  EXPECT_EQ(rows("SELECT invoice_series, invoice_number, touroper_id, payment FROM b_invoices"),
            QStringList({"Ι|501|4|3", "Ι|501|4|3"}));
  // The stay tax refers to invoice Ι 501 and not to receipt Α 101, and uses hotel 2's rate and
  // counter, which is why hotel 1's counter stays at 301 below.
  EXPECT_EQ(rows("SELECT overnight_series, overnight_number, voucher_name, voucher_series, voucher_number, "
                 "tax_per_night FROM b_overnight_tax"),
            QStringList{"Ε|601|ΤΠY|Ι|501|0.5000"});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM a_overnight_tax"), 0);
  EXPECT_EQ(counter("TDNumber1"), 301);
  EXPECT_EQ(scalar("SELECT DISTINCT overbooking FROM bookings"), 1);
}

TEST_F(Departure, CancelledDialogStoresNothingAndTheNextDepartureGetsTheSameNumbers) {
  stay("101");
  dialog = nullptr;
  EXPECT_EQ(depart(), TDepartureOutcome::Cancelled);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM a_receipts"), 0);
  // The dialog only proposes a number; the counter moves when the documents are written.
  EXPECT_EQ(counter("APYNumber1"), 101);
  EXPECT_TRUE(KeeperSettled(*db));
  // The lock has to be gone after a cancel too, or the second departure below would be refused.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);
  EXPECT_EQ(scalar("SELECT booking_status FROM bookings"), 2);
  dialog = goOn;
  answer(TMsgButton::Yes);
  EXPECT_EQ(depart(), TDepartureOutcome::Issued);
  EXPECT_EQ(text("SELECT receipt_number FROM a_receipts"), "101");
}

TEST_F(Departure, GroupWithNobodyCheckedInOrOutTakesNoStayTaxNumber) {
  stay("101", 1, 1, 0);  // allocated, never checked in
  dialog = [](TfrmVoucherReceiptInvoice& w) {
    EXPECT_FALSE(w.cbProceedToCheckout->isVisible());
    EXPECT_FALSE(w.edOvernightTaxNumber1->isVisible());
    return goOn(w);
  };
  // No answer is queued, as there is nobody to check out. The receipt is still issued, so its
  // counter moves to 102 while the stay-tax counter stays at 301.
  EXPECT_EQ(depart(dtDocuments), TDepartureOutcome::Issued);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM a_overnight_tax"), 0);
  EXPECT_EQ(counter("TDNumber1"), 301);
  EXPECT_EQ(counter("APYNumber1"), 102);
}

TEST_F(Departure, FailedDocumentWriteIsShownChecksNothingOutAndReleasesTheLock) {
  stay("101");
  exec(
      "CREATE TRIGGER refuse_receipt BEFORE INSERT ON a_receipts FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'");
  EXPECT_EQ(depart(), TDepartureOutcome::Failed);
  ASSERT_EQ(messages().size(), 1);  // no check-out question follows
  EXPECT_TRUE(messages()[0].startsWith("Η έκδοση παραστατικών ΔΕΝ έγινε!"));
  EXPECT_TRUE(messages()[0].contains("disk full")) << messages()[0].toStdString();
  // Both counters keep their values although the write had begun, so the next departure gets the
  // same numbers.
  EXPECT_EQ(counter("APYNumber1"), 101);
  EXPECT_EQ(counter("TDNumber1"), 301);
  // The copy in memory must not move either, or the next dialog would propose 102 while the server
  // still stood at 101.
  EXPECT_EQ(APYNumber1, 101);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM a_overnight_tax"), 0);
  EXPECT_EQ(scalar("SELECT invoiced FROM bookings"), 0);
  EXPECT_EQ(text("SELECT name_1 FROM rooms WHERE room_number = '101'"), "ΓΙΑΝΝΗΣ 101");
  EXPECT_TRUE(KeeperSettled(*db));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);
}

TEST_F(Departure, LinkKilledAtEachStepLeavesNoHalfDocumentNoNumberNoCheckOutAndNoLock) {
  // These names must match what the departure reports. A name that never arrives would leave the
  // link alive, and the test would fail on the outcome.
  for (const char* step : {"numbers", "document", "stay tax", "invoiced"}) {
    SCOPED_TRACE(step);
    TearDown();
    SetUp();
    stay("101");
    progress = [&](const QString& s) {
      if (s != QLatin1String(step)) return;
      // The kill comes from a connection of its own and ends the departure's session between two
      // of its steps. The server rolls back an open transaction when its session ends, which is
      // what the unchanged rows below rely on.
      DbConnection killer("killer");
      killer.open(settings());
      DbQuery kill(killer, "KILL CONNECTION :id");
      kill.setInt("id", db->connectionId());
      kill.execute();
    };
    EXPECT_EQ(depart(), TDepartureOutcome::Failed);
    // The hook refers to this pass's step, so it is dropped before the pass ends.
    progress = nullptr;
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith("Η έκδοση παραστατικών ΔΕΝ έγινε!"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM a_receipts"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM a_overnight_tax"), 0);
    // counter reads through the same connection object whose session was killed, so these checks
    // also need the link to be up again.
    EXPECT_EQ(counter("APYNumber1"), 101);
    EXPECT_EQ(counter("TDNumber1"), 301);
    EXPECT_EQ(scalar("SELECT invoiced FROM bookings"), 0);
    EXPECT_EQ(scalar("SELECT booking_status FROM bookings"), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM old_guests"), 0);
    EXPECT_TRUE(KeeperSettled(*db));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);
  }
}

TEST_F(Departure, SecondWorkstationNumberingMeanwhileGetsTheNextNumberNeverTheSame) {
  stay("101");
  // A receipt of hotel 1 that draws on the same counter as the departure. It is built here so that
  // the second thread only has to issue it.
  const TVoucherLine receipt = BuildUpgradeReceipt(TUpgradeStay{}, 1, "AC-SAFE", 0, Money::fromInt(50), Leaving, "Χ");
  // Written by the second thread and read by this one, hence atomic.
  std::atomic<int> otherNumber{0};
  std::atomic<qint64> otherConnection{0};
  std::atomic<bool> otherDone{false};
  // Declared outside the callback because the thread can finish only after the callback has
  // returned and the departure has ended its transaction. Joining it inside the callback would
  // block both for good.
  std::thread other;
  const DbSettings where = settings();
  progress = [&](const QString& s) {
    if (s != "numbers") return;
    // This departure holds receipt 101; the other desk's receipt waits for it and takes 102.
    other = std::thread([&] {
      DbConnection second("second desk");
      second.open(where);
      // Published before the receipt is issued, so the watcher knows which session to look for.
      // Until then the id is 0 and no session is counted.
      otherConnection = second.connectionId();
      const TIssuedReceipt r = IssueUpgradeReceipt(second, receipt);
      otherNumber = r.line ? r.line->number : -1;
      otherDone = true;
    });
    // Go on only once the server shows the other desk inside its counter statement: it can only
    // be waiting there for this transaction's lock, so the two really meet.
    DbConnection watcher("watcher");
    watcher.open(where);
    // PROCESSLIST shows in INFO the statement a session is running at the moment; the pattern
    // matches the one that advances a counter.
    DbQuery waiting(watcher,
                    "SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST "
                    "WHERE ID = :id AND INFO LIKE 'INSERT INTO params%'");
    // Bounds the wait at 60 seconds, so that a desk which gets stuck elsewhere ends in a failed
    // expectation and not in an endless loop.
    const QDeadlineTimer deadline(60000);
    bool seen = false;
    while (!seen && !otherDone && !deadline.hasExpired()) {
      waiting.setInt("id", otherConnection.load());
      waiting.open();
      seen = waiting.asInt("n") > 0;
      waiting.close();
      if (!seen) QThread::msleep(5);
    }
    EXPECT_TRUE(seen) << "the other desk never waited for the counter";
    // Had the other desk got its number without waiting, it could be done by now, and the two
    // would not have competed.
    EXPECT_FALSE(otherDone.load());
  };
  answer(TMsgButton::Yes);
  EXPECT_EQ(depart(), TDepartureOutcome::Issued);
  // The departure's transaction is over, so the waiting desk can go on. Its number may be read
  // only after the join.
  other.join();
  EXPECT_EQ(text("SELECT receipt_number FROM a_receipts WHERE room_number = '101'"), "101");
  EXPECT_EQ(otherNumber.load(), 102);
  // Both numbers were used, 101 and 102, so the next one is 103.
  EXPECT_EQ(counter("APYNumber1"), 103);
}

TEST_F(Departure, GeneralLockLostWhileTheDialogWasOpenIssuesNothing) {
  stay("101");
  // Lives until the end of the test, so the other desk's session is still open when the departure
  // looks for its lock and when lock_status is read last.
  DbConnection other("other desk");
  other.open(settings());
  dialog = [&](TfrmVoucherReceiptInvoice& w) {
    // The desk's row went while its session looked ended (a desk of its user name started), and
    // another desk took the general lock.
    exec("DELETE FROM lock_status");
    EXPECT_TRUE(TRecordLocks(other, "ΝΙΚΟΣ").LockAll());
    // The user still confirms, so the loss has to be noticed after the dialog closes and before
    // anything is stored.
    return goOn(w);
  };
  EXPECT_EQ(depart(), TDepartureOutcome::Failed);
  ASSERT_EQ(messages().size(), 1);  // no check-out question follows
  EXPECT_TRUE(messages()[0].startsWith("Η έκδοση παραστατικών ΔΕΝ έγινε!")) << messages()[0].toStdString();
  EXPECT_TRUE(
      messages()[0].endsWith("γιατί το γενικό κλείδωμα χάθηκε με τη σύνδεση. Ανοίξτε το παράθυρο ξανά για να "
                             "κάνετε την αλλαγή."))
      << messages()[0].toStdString();
  EXPECT_EQ(counter("APYNumber1"), 101);
  EXPECT_EQ(counter("TDNumber1"), 301);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM a_receipts"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM a_overnight_tax"), 0);
  EXPECT_EQ(scalar("SELECT invoiced FROM bookings"), 0);
  EXPECT_EQ(text("SELECT name_1 FROM rooms WHERE room_number = '101'"), "ΓΙΑΝΝΗΣ 101");
  // The other desk's lock outlived this desk's release.
  EXPECT_EQ(QueryRows(*db, "SELECT user_name FROM lock_status"), QStringList("ΝΙΚΟΣ"));
}

TEST_F(Departure, NumberTakenElsewhereWhileTheDialogWasOpenIsSaid) {
  stay("101");
  dialog = [this](TfrmVoucherReceiptInvoice& w) {
    // Another desk issues receipt 101 while this dialog shows it.
    DbConnection second("second desk");
    second.open(settings());
    const TIssuedReceipt r = IssueUpgradeReceipt(
        second, BuildUpgradeReceipt(TUpgradeStay{}, 1, "AC-SAFE", 0, Money::fromInt(50), Leaving, "Χ"));
    EXPECT_EQ(r.line->number, 101);
    // The other desk has finished by now, so nothing has to wait here. The dialog goes on with 101
    // on display, and the write takes the next free number, 102.
    return goOn(w);
  };
  answer(TMsgButton::Yes);
  EXPECT_EQ(depart(), TDepartureOutcome::Issued);
  EXPECT_EQ(text("SELECT receipt_number FROM a_receipts WHERE room_number = '101'"), "102");
  // The stay-tax row must point to the number really stored and not to the one the dialog showed.
  EXPECT_EQ(text("SELECT voucher_number FROM a_overnight_tax"), "102");
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages()[0].contains("102")) << messages()[0].toStdString();
}

TEST_F(Departure, UnpaidChargesAreLookedUpInTheRoomTheGuestsMovedTo) {
  const int id = stay("101");
  // The guests moved to 102 during the stay; 101 now holds somebody else's charges.
  exec(QStringLiteral("UPDATE bookings SET break_date = '2026-07-02', break_room_number = '102', break_done = 1 "
                      "WHERE booking_id = %1; UPDATE rooms SET booking_id = -1, name_1 = '' WHERE room_number = '101'; "
                      "UPDATE rooms SET booking_id = %1, name_1 = 'ΓΙΑΝΝΗΣ 101' WHERE room_number = '102';"
                      "INSERT INTO charges (room_number, charge_name, ammount) VALUES ('102', 'BAR', 45.5), "
                      "('101', 'BAR', 9)")
           .arg(id));
  // Dismissing the dialog is enough, because the notice about unpaid charges does not depend on
  // issuing anything.
  dialog = nullptr;
  EXPECT_EQ(depart(), TDepartureOutcome::Cancelled);
  ASSERT_EQ(messages().size(), 1);
  // Only the 45.5 of room 102 is named, with two decimals; the 9 charged to room 101 is left out.
  EXPECT_EQ(messages()[0], "Δωμάτιο : 102\nΧρωστάνε :  45.50 ευρώ");
}

TEST_F(Departure, MoreThanTwentyRoomsIsRefusedBeforeNumbering) {
  // seq_1_to_21 is a generated table of MariaDB's sequence engine with the numbers 1 to 21. The
  // rooms become 91 to 99 and 910 to 921.
  exec("INSERT INTO rooms (room_number, room_type_id, hotel_id) SELECT CONCAT('9', seq), 1, 1 FROM seq_1_to_21");
  for (int i = 1; i <= 21; ++i) stay(QStringLiteral("9%1").arg(i), 1, 1, 0);
  // 21 is the first number above the limit. The refusal comes before the dialog opens, and the
  // counters and the lock table are as they were.
  EXPECT_EQ(depart(), TDepartureOutcome::NotStarted);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].contains("21 δωμάτια"));
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(counter("APYNumber1"), 101);
  EXPECT_TRUE(KeeperSettled(*db));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);
}

TEST_F(Departure, RefusalsBeforeTheDocuments) {
  struct Case {
    const char* name;
    // A function and not ready data, because its rows must be inserted after the SetUp of its own
    // pass.
    std::function<void()> arrange;
    int tag;
    QString message;
  } cases[] = {
      {"mixed hotels",
       [&] {
         stay("101");
         stay("301", 2);
       },
       dtDeparture, "Όλες οι κρατήσεις πρέπει να είναι σε ένα ξενοδοχείο!"},
      {"overbooking from hotel 2", [&] { stay("301", 2); }, dtOverbooking,
       "Δεν γίνεται overbooking αναχώρηση από το ξενοδοχείο ΘΑΛΑΣΣΑ"},
      {"overbooking with no-show",
       [&] {
         stay("101");
         // A booking without a room and with status 5, so stay moves nobody in for it.
         stay("", 1, 1, 5);
       },
       dtOverbooking, "Δεν γίνεται overbooking αναχώρηση σε No Show και Unallocated κρατήσεις!"},
      {"general lock held",
       [&] {
         stay("101");
         // An empty table name with record -1 is how the general lock is stored; here another user
         // holds it.
         exec("INSERT INTO lock_status (user_name, table_name, record_id) VALUES ('ΜΑΡΙΑ', '', -1)");
       },
       dtDeparture, "Γενικό κλείδωμα αδύνατο"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange();
    // Counted before the call: 1 where the other user holds the lock, 0 in the other cases. The
    // refused departure must neither leave a lock of its own nor remove the other user's.
    const qint64 locks = scalar("SELECT COUNT(*) FROM lock_status");
    EXPECT_EQ(depart(c.tag), TDepartureOutcome::NotStarted);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(c.message)) << messages()[0].toStdString();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(KeeperSettled(*db));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), locks);
  }
}

TEST_F(Departure, FutureDepartureAsksFirstAndNoTakesNoLock) {
  stay("101");
  answer(TMsgButton::No);
  // With 3 July as today, the departure on 4 July lies in the future. Declining ends the call
  // before the documents dialog opens.
  EXPECT_EQ(depart(dtDeparture, Leaving.addDays(-1)), TDepartureOutcome::NotStarted);
  EXPECT_EQ(ScriptedDialogs::instance().titles, QStringList{"Έκδοση τιμολογίου"});
  EXPECT_TRUE(shown.isEmpty());
}

// The issue date proposed is the departure, or today when the guests leave before it; the rows
// stored and the stay-tax receipt carry it.
TEST_F(Departure, EarlyCheckOutProposesTodayAsTheIssueDate) {
  // The earlier of the two dates wins: 3 July against 4 July gives 3 July, while 6 July against 4
  // July gives 4 July.
  const struct {
    const char* what;
    QDate today;
    const char* issued;
  } cases[] = {
      {"the day before the departure", Leaving.addDays(-1), "2026-07-03"},
      {"on the day of the departure", Leaving, "2026-07-04"},
      {"after the departure", Leaving.addDays(2), "2026-07-04"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    stay("101");
    stay("102");
    QDate proposed;
    dialog = [&](TfrmVoucherReceiptInvoice& w) {
      // Read before the dialog is confirmed, so it is the proposal itself and not a date changed
      // later.
      proposed = w.dtpIssueDate->date();
      return goOn(w);
    };
    if (c.today < Leaving) answer(TMsgButton::Yes);  // "Η ημερομηνία αναχώρησης είναι μελλοντική!"
    // Issued speaks of the documents, which are stored before the check-out question is asked, so
    // no answer to that question is queued here.
    EXPECT_EQ(depart(dtDeparture, c.today), TDepartureOutcome::Issued);
    EXPECT_EQ(proposed, QDate::fromString(c.issued, Qt::ISODate));
    EXPECT_EQ(rows("SELECT issue_date FROM a_receipts"), QStringList({c.issued, c.issued}));
    EXPECT_EQ(text("SELECT issue_date FROM a_overnight_tax"), c.issued);
  }
}

TEST_F(Departure, InvoicedGroupOnlyChecksOutAndHandWrittenMarksThisYearsBookings) {
  stay("101");
  // Documents already count as issued, so the departure skips the dialog and goes straight to the
  // check-out question, which gives CheckedOut and not Issued.
  exec("UPDATE bookings SET invoiced = 1");
  answer(TMsgButton::Yes);
  EXPECT_EQ(depart(), TDepartureOutcome::CheckedOut);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(scalar("SELECT booking_status FROM bookings"), 3);

  // Removes the invoiced booking, so the second half starts with a group that has no documents
  // yet.
  exec("DELETE FROM bookings");
  stay("102");
  answer(TMsgButton::Yes);
  // For documents written by hand the bookings are marked as invoiced without a dialog result or
  // any stored receipt line. The date is given explicitly, as the year matters for which bookings
  // are marked.
  EXPECT_EQ(depart(dtHandWritten, QDate(2026, 7, 4)), TDepartureOutcome::CheckedOut);
  EXPECT_EQ(scalar("SELECT invoiced FROM bookings"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM a_receipts"), 0);
}

TEST_F(Departure, DialogSavesTheReceiptWithItsStayTaxAsPdfDatedAsChosen) {
  ScopedPdfPrinter printer;
  stay("101");
  stay("102");
  dialog = [](TfrmVoucherReceiptInvoice& w) {
    // One day after the proposed 4 July, so a page or row still using the proposal would show.
    w.dtpIssueDate->setDate(QDate(2026, 7, 5));
    w.btPrintPDF->click();
    return goOn(w);
  };
  answer(TMsgButton::Yes);
  EXPECT_EQ(depart(), TDepartureOutcome::Issued);
  // The name is built from the document number, the day and the month.
  ASSERT_EQ(printer.files(), QStringList{"101-05-07.pdf"});
  const QString pdf = PdfText(QDir(printer.folder()).filePath("101-05-07.pdf"));
  // The stay tax is 1.50 x 3 nights x 2 rooms = 9.00, and the total is 2 x 360 + 9 = 729.00.
  for (const char* part : {"ΑΠΟΔΕΙΞΗ ΠΑΡΟΧΗΣ ΥΠΗΡΕΣΙΩΝ", "Α101", "ΕΚΔΟΣΗΣ          : 05/07/26", "102      ΔΙΚΛΙΝΟ",
                           "ΤΕΛΟΣ ΔΙΑΜΟΝΗΣ                        9.00", "729.00"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(part))) << part << "\n" << pdf.toStdString();
  // The stored documents carry the date of the printout.
  EXPECT_EQ(text("SELECT DISTINCT issue_date FROM a_receipts"), "2026-07-05");
  EXPECT_EQ(text("SELECT issue_date FROM a_overnight_tax"), "2026-07-05");
}
