// The correction of an issued receipt or invoice row: the document's customer, guest and
// payment on every row of that document (and no other), this row's amounts with their VAT
// recomputed, and a row that changed meanwhile refused.
#include "accounting/DocumentCorrection.h"
#include "accounting/OpenDocumentCorrection.h"
#include "accounting/frmVoucherModify.h"
#include "common/NumberFormat.h"
#include "common/ParamsGeneral.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetTextEdit.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Sets the two global VAT rates for a scope and puts the former ones back at its end. Scopes may
// nest: the fixture holds 13 and 13, and a test can lay its own rates over them, since the inner
// object is destroyed first.
class VatRates {
public:
  // The initializer list saves the old rates before the body overwrites them; saving after the
  // assignments would restore the new values.
  VatRates(int rooms, int food) : rooms_(VATRooms), food_(VATFood) {
    VATRooms = rooms;
    VATFood = food;
  }
  ~VatRates() {
    VATRooms = rooms_;
    VATFood = food_;
  }

private:
  int rooms_, food_;
};

// The entered amounts include VAT. At 13%, a gross of 10 holds 10 * 13 / 113 = 1.1504.. of VAT,
// rounded to 1.15, which leaves 8.85 net. Net and VAT must add up to the gross to the cent, which
// the Total() check confirms.
TEST(DocumentCorrection, AmountsSplitIntoNetAndVat) {
  VatRates rates(13, 24);
  const struct {
    const char *rooms, *food;
    const char *roomsNet, *roomsVat, *foodNet, *foodVat;
  } cases[] = {
      {"113", "0", "100", "13", "0", "0"},
      {"10", "10", "8.85", "1.15", "8.06", "1.94"},  // 1.150442…, 1.935483…: to the cent
      {"0.05", "0", "0.04", "0.01", "0", "0"},       // 0.00575…
      {"382.90", "0", "338.85", "44.05", "0", "0"},  // 44.0513…
  };
  for (const auto& c : cases) {
    const TCorrectedAmounts a = SplitCorrectedAmounts(Money::fromString(c.rooms), Money::fromString(c.food));
    EXPECT_EQ(a.rooms_net, Money::fromString(c.roomsNet)) << c.rooms;
    EXPECT_EQ(a.rooms_vat, Money::fromString(c.roomsVat)) << c.rooms;
    EXPECT_EQ(a.food_net, Money::fromString(c.foodNet)) << c.food;
    EXPECT_EQ(a.food_vat, Money::fromString(c.foodVat)) << c.food;
    EXPECT_EQ(a.Total(), Money::fromString(c.rooms) + Money::fromString(c.food));
  }
}

TEST(DocumentCorrection, TotalInTheShortestNotation) {
  // The number format is global, so it is copied here and put back at the end. A failed EXPECT
  // doesn't leave the function, so the restoring line is still reached.
  const TNumberFormatSettings saved = NumberFormatSettings;
  NumberFormatSettings.DecimalSeparator = u',';
  EXPECT_EQ(ShortestAmountText(Money::fromString("113")), "113");
  EXPECT_EQ(ShortestAmountText(Money::fromString("113.5")), "113,5");
  // All four decimals are kept when they matter, while 113 gets neither a separator nor zeros.
  EXPECT_EQ(ShortestAmountText(Money::fromString("0.0125")), "0,0125");
  EXPECT_EQ(ShortestAmountText(Money()), "0");
  NumberFormatSettings = saved;
}

// Seeds one receipt spread over three rooms, a receipt with the same number and day in another
// series, and one invoice. The first three rows must change together in the document's fields; the
// fourth shows whether a save reaches beyond its document.
class DocumentCorrectionDb : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    exec(
        "INSERT INTO touroper (touroper_id, display_name, display_order) VALUES (1, 'SUNWAYS', 1), (2, 'ΗΛΙΟΣ', 2);"
        // Receipt Α57 of three rooms, and Β57 of the same day in another series.
        "INSERT INTO a_receipts (receipt_id, receipt_series, receipt_number, issue_date, payment, touroper_id, "
        "booking_number, room_number, guest_name, rooms_net, rooms_vat, food_net, food_vat) VALUES "
        "(1, 'Α', 57, '2026-07-04', 0, 1, 'G1', '101', 'ΝΙΚΟΣ', 100, 13, 20, 2.6),"
        "(2, 'Α', 57, '2026-07-04', 0, 1, 'G1', '102', 'ΝΙΚΟΣ', 100, 13, 20, 2.6),"
        "(3, 'Α', 57, '2026-07-04', 0, 1, 'G1', '103', 'ΝΙΚΟΣ', 100, 13, 20, 2.6),"
        "(4, 'Β', 57, '2026-07-04', 0, 1, 'G2', '201', 'ΜΑΡΙΑ', 50, 6.5, 0, 0);"
        "INSERT INTO b_invoices (invoice_id, invoice_series, invoice_number, issue_date, payment, touroper_id, "
        "room_number, guest_name, rooms_net, rooms_vat) VALUES (7, 'Τ', 9, '2026-07-04', 3, 1, '301', 'JOHN', 200, "
        "26)");
  }
  void TearDown() override {
    // The handler may hold references to locals of the finished test, so it is removed before
    // another test can call it.
    SetModalHandler({});
    DbTest::TearDown();
  }
  // Returns the whole table as one text per row in a fixed order, so a write to the wrong row or
  // column shows up in a plain comparison.
  QStringList receipts() {
    return QueryRows(*db,
                     "SELECT receipt_id, receipt_series, touroper_id, guest_name, payment, rooms_net, rooms_vat, "
                     "food_net, food_vat FROM a_receipts ORDER BY receipt_id");
  }
  // GoogleTest builds a new fixture object for each test, so the rates are set before SetUp and
  // restored after TearDown.
  VatRates rates_{13, 13};
};

TEST_F(DocumentCorrectionDb, DocumentFieldsOnItsRowsAmountsOnThisRowOnly) {
  TVoucherLine row;
  // With false and 1 the row comes from a_receipts, with true and 2 from b_invoices; the next
  // number is the row's id. The row read here is handed back on saving, as the state that the
  // table must still have.
  ASSERT_TRUE(ReadVoucherRow(*db, false, 1, 2, row));
  TVoucherCorrection c;
  c.touroper_id = 2;
  // The spaces around the name are there on purpose: the stored name must come out trimmed.
  c.guest_name = QStringLiteral("  ΠΑΠΑΔΟΠΟΥΛΟΣ  ");
  c.payment = 2;
  // 113 at 13% is stored as 100 + 13, and the zero food amount clears this row's 20 + 2.60. Rows 1
  // and 3 keep their food amounts.
  c.roomsGross = Money::fromString("113");
  c.foodGross = Money();
  SaveVoucherCorrection(*db, false, 1, row, c);
  EXPECT_EQ(receipts(), (QStringList{
                            "1|Α|2|ΠΑΠΑΔΟΠΟΥΛΟΣ|2|100.0000|13.0000|20.0000|2.6000",
                            "2|Α|2|ΠΑΠΑΔΟΠΟΥΛΟΣ|2|100.0000|13.0000|0.0000|0.0000",
                            "3|Α|2|ΠΑΠΑΔΟΠΟΥΛΟΣ|2|100.0000|13.0000|20.0000|2.6000",
                            "4|Β|1|ΜΑΡΙΑ|0|50.0000|6.5000|0.0000|0.0000",  // another series: untouched
                        }));
}

// The corrected row's VAT is worked out at today's rates, and the row stores them with its
// amounts, so its reprint names the rates its amounts were split by; the other rows keep theirs.
TEST_F(DocumentCorrectionDb, ACorrectedRowStoresTheRatesOfItsVat) {
  // Laid over the fixture's 13 and 13, so that the rooms' rate differs from the one the seeded
  // amounts were split by.
  const VatRates today(24, 13);
  TVoucherLine row;
  ASSERT_TRUE(ReadVoucherRow(*db, false, 1, 2, row));
  EXPECT_EQ(row.vat_rooms, -1);  // stored before the rates were
  TVoucherCorrection c;
  c.guest_name = row.guest_name;
  // 124 at 24% splits into 100 + 24, and 22.60 at 13% into 20 + 2.60. Only row 2 takes the new
  // rates; row 1 keeps its -1 marks.
  c.roomsGross = Money::fromString("124");
  c.foodGross = Money::fromString("22.60");
  SaveVoucherCorrection(*db, false, 1, row, c);
  EXPECT_EQ(QueryRows(*db,
                      "SELECT receipt_id, rooms_net, rooms_vat, food_net, food_vat, vat_rooms, vat_food FROM "
                      "a_receipts WHERE receipt_id <= 2 ORDER BY receipt_id"),
            (QStringList{"1|100.0000|13.0000|20.0000|2.6000|-1|-1", "2|100.0000|24.0000|20.0000|2.6000|24|13"}));
}

TEST_F(DocumentCorrectionDb, NoChoiceKeepsTheDocumentsOperatorAndPayment) {
  TVoucherLine row;
  ASSERT_TRUE(ReadVoucherRow(*db, true, 2, 7, row));
  // The operator and payment are left at their defaults, which mean no choice: the invoice keeps
  // operator 1 and payment 3. The guest name and amounts are still written, 226 as 200 + 26.
  TVoucherCorrection c;
  c.guest_name = QStringLiteral("JOHN SMITH");
  c.roomsGross = Money::fromString("226");
  SaveVoucherCorrection(*db, true, 2, row, c);
  EXPECT_EQ(QueryRows(*db, "SELECT touroper_id, guest_name, payment, rooms_net, rooms_vat FROM b_invoices"),
            QStringList{"1|JOHN SMITH|3|200.0000|26.0000"});
}

TEST_F(DocumentCorrectionDb, RowChangedOrWithdrawnMeanwhileIsRefusedWithNothingWritten) {
  TVoucherLine row;
  ASSERT_TRUE(ReadVoucherRow(*db, false, 1, 2, row));
  TVoucherCorrection c;
  c.touroper_id = 2;
  c.guest_name = QStringLiteral("ΑΛΛΟΣ");
  c.roomsGross = Money::fromString("1");
  // A second connection plays the other desk, so its changes land after the row was read and
  // without this connection's knowledge.
  DbConnection other(QStringLiteral("second_") + database_->name());
  other.open(settings());
  const auto otherDesk = [&](const char* sql) {
    DbQuery q(other, QString::fromUtf8(sql));
    q.execute();
  };
  otherDesk("UPDATE a_receipts SET guest_name = 'ΔΙΟΡΘΩΜΕΝΟ' WHERE receipt_id = 2");
  const QStringList before = receipts();
  // The row in hand still has the old guest name, so the save must throw. The comparison after it
  // covers all rows, as the document's other rows must not be written either.
  EXPECT_THROW(SaveVoucherCorrection(*db, false, 1, row, c), DbError);
  EXPECT_EQ(receipts(), before);
  // Reading again brings the copy up to date, so the next refusal can only come from the deletion.
  ASSERT_TRUE(ReadVoucherRow(*db, false, 1, 2, row));
  otherDesk("DELETE FROM a_receipts WHERE receipt_id = 2");
  EXPECT_THROW(SaveVoucherCorrection(*db, false, 1, row, c), DbError);
  EXPECT_EQ(receipts().size(), 3);
}

TEST_F(DocumentCorrectionDb, WindowShowsTheRowAndSavesOnOk) {
  const TNumberFormatSettings saved = NumberFormatSettings;
  NumberFormatSettings.DecimalSeparator = u',';
  // Stands in for the dialog's modal loop: it gets the opened dialog, works it as a user would,
  // and returns its result to the caller. The cast relies on the opener showing this type of
  // dialog.
  SetModalHandler([&](QDialog& d) {
    auto& w = static_cast<TfrmVoucherModify&>(d);
    w.show();
    EXPECT_EQ(w.edVoucherType->text(), "ΑΠΥ");
    EXPECT_EQ(w.edVoucherNumber->text(), "Α 57");
    EXPECT_EQ(w.edBookingNumber->text(), "G1");
    EXPECT_EQ(w.dblcbTouroper->currentText(), "SUNWAYS");
    EXPECT_EQ(w.cbxPayment->currentText(), "Μετρητά");
    // The total includes VAT: 100 + 13 + 20 + 2.60 = 135.60, shown without the last zero. With 120
    // for the rooms it becomes 120 + 22.60 = 142.60.
    EXPECT_EQ(w.edTotal->text(), "135,6");
    w.dblcbTouroper->setKeyValue(2);
    w.edLeaderName->setText("ΝΕΟΣ ΠΕΛΑΤΗΣ");
    w.cbxPayment->setCurrentIndex(1);
    w.edRoomsCharge->setText("120");
    EXPECT_EQ(w.edTotal->text(), "142,6");
    w.edFoodCharge->setText("abc");
    EXPECT_EQ(w.edTotal->text(), "142,6");  // with the amount the box held before
    w.btOK->click();                        // refused: the amount is not one
    // A refused OK must leave the window open, so that the amount can be corrected and saved in
    // the same session.
    EXPECT_TRUE(w.isVisible());
    w.edFoodCharge->setText("22,6");
    EXPECT_EQ(w.edTotal->text(), "142,6");
    w.grab().save(QDir::temp().filePath("frmVoucherModify.png"));
    w.btOK->click();
    return w.result();
  });
  EXPECT_TRUE(OpenDocumentCorrection(nullptr, *db, false, 1, 3));
  // The one message is the refusal of the amount that was not a number; the successful save says
  // nothing.
  EXPECT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  // The rooms' 120 is split again at 13%: 13.81 of VAT leaves 106.19 net. The food amount, typed
  // again as 22.60, gives back the same 20 + 2.60.
  EXPECT_EQ(QueryRows(*db,
                      "SELECT touroper_id, guest_name, payment, rooms_net, rooms_vat, food_net, food_vat "
                      "FROM a_receipts WHERE receipt_id = 3"),
            QStringList{"2|ΝΕΟΣ ΠΕΛΑΤΗΣ|1|106.1900|13.8100|20.0000|2.6000"});  // VAT 13.8053.. to the cent
  NumberFormatSettings = saved;
  // A row that is gone is said, and no window opens.
  EXPECT_FALSE(OpenDocumentCorrection(nullptr, *db, false, 1, 99));
  EXPECT_EQ(ScriptedDialogs::instance().messages.size(), 2);
}

}  // namespace
