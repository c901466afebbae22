// The series dialog and the partner hotel's particulars: a save stores only what was changed
// in the dialog, over counters read again under a lock, so a document that another workstation
// issued meanwhile keeps its number.
#include "accounting/DlgParametersOverBooking.h"
#include "accounting/DocumentSeries.h"
#include "accounting/dlgParametersVouchers.h"
#include "common/ParamsHotel.h"
#include "common/ParamsSeries.h"
#include "data/ParamStore.h"
#include "data/Series.h"
#include "kit/WidgetTextEdit.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QDir>
#include <QPushButton>
#include <QSpinBox>

class DocumentSeries : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    exec(
        "INSERT INTO params (key_name, value_int, value_str) VALUES ('APYLetter1', 0, 'Α'), ('TPYLetter1', 0, 'Τ'), "
        "('TDLetter1', 0, 'Δ'), ('APYLetter2', 0, 'Β'), ('TPYLetter2', 0, 'Χ'), ('TDLetter2', 0, 'Ψ'), "
        "('APYNumber1', 11, ''), ('TPYNumber1', 5, ''), ('TDNumber1', 30, ''), ('APYNumber2', 21, ''), "
        "('TPYNumber2', 6, ''), ('TD\u039Dumber2', 40, '')");
    other.open(settings());
  }
  // The other workstation issues a receipt of hotel 1: its counter moves on the server only.
  int issueOnOtherDesk() {
    int number = 0;
    RunInTransaction(other, [&] { number = TakeNextNumber(other, SeriesNumberKey(dkReceipt, 1)); });
    return number;
  }
  QStringList stored() {
    return QueryRows(*db,
                     "SELECT key_name, value_int, value_str FROM params WHERE key_name LIKE '%Letter%' OR "
                     "key_name LIKE '%umber%' ORDER BY key_name");
  }
  QString row(const QString& key) {
    for (const QString& r : stored())
      if (r.startsWith(key + "|")) return r;
    return {};
  }

  DbConnection other{QStringLiteral("second_") + QString::number(quintptr(this))};
};

TEST_F(DocumentSeries, UnchangedCounterKeepsTheNumberAnotherDeskTookMeanwhile) {
  const TSeriesSettings shown = ReadSeriesSettings(*db);
  EXPECT_EQ(shown.numbers[0], 11);
  EXPECT_EQ(issueOnOtherDesk(), 11);
  TSeriesSettings edited = shown;
  edited.letters[1] = QStringLiteral("Ι");  // only the invoice letter of hotel 1
  const TSeriesSettings result = SaveSeriesSettings(*db, shown, edited);
  EXPECT_EQ(row("APYNumber1"), "APYNumber1|12|");
  EXPECT_EQ(row("TPYLetter1"), "TPYLetter1|0|Ι");
  EXPECT_EQ(result.numbers[0], 12);
  EXPECT_EQ(APYNumber1, 12);  // the shown next number follows the server
  EXPECT_EQ(TPYLetter1, "Ι");
  EXPECT_EQ(issueOnOtherDesk(), 12);  // and the next document is not given 11 again
}

TEST_F(DocumentSeries, ChangedValuesAreStoredAsTypedEvenBelowIssuedNumbers) {
  const TSeriesSettings shown = ReadSeriesSettings(*db);
  issueOnOtherDesk();
  TSeriesSettings edited = shown;
  edited.numbers[0] = 5;                        // below what was issued: accepted, documents repeat numbers
  edited.numbers[5] = 41;                       // hotel 2's stay-tax counter, key with a Greek Nu
  edited.letters[3] = QStringLiteral("ΑΒΓΔΕ");  // cut to 4 characters
  const QStringList before = stored();
  SaveSeriesSettings(*db, shown, edited);
  EXPECT_EQ(row("APYNumber1"), "APYNumber1|5|");
  EXPECT_EQ(row("TD\u039Dumber2"), "TD\u039Dumber2|41|");
  EXPECT_EQ(row("APYLetter2"), "APYLetter2|0|ΑΒΓΔ");
  EXPECT_EQ(TDNumber2, 41);
  // Nothing else moved.
  int changed = 0;
  const QStringList after = stored();
  for (int i = 0; i < after.size(); ++i) changed += after[i] != before.value(i);
  EXPECT_EQ(changed, 3);
}

TEST_F(DocumentSeries, FailedSaveLeavesRowsAndGlobals) {
  const TSeriesSettings shown = ReadSeriesSettings(*db);
  TSeriesSettings edited = shown;
  edited.numbers[1] = 99;
  exec("CREATE TRIGGER refuse BEFORE UPDATE ON params FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no'");
  const QStringList before = stored();
  EXPECT_ANY_THROW(SaveSeriesSettings(*db, shown, edited));
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(TPYNumber1, 5);
}

TEST_F(DocumentSeries, DialogShowsStoredValuesAndSavesWhatWasTyped) {
  ReadSeries(*db);
  issueOnOtherDesk();  // before the dialog opens: it shows 12, not the 11 this desk read earlier
  TdlgParametersVouchers w(*db);
  w.show();
  EXPECT_EQ(w.edAPY1->text(), "Α");
  EXPECT_EQ(w.edNumAPY1->value(), 12);
  EXPECT_EQ(w.edNumTDN2->value(), 40);
  EXPECT_EQ(w.edTDN2->maxLength(), 1);
  issueOnOtherDesk();  // while it is open: 12 is taken
  w.edTPY2->setText("Ω");
  w.edNumTPY2->setValue(100);
  w.grab().save(QDir::temp().filePath("dlgParametersVouchers.png"));
  w.btOK->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(row("APYNumber1"), "APYNumber1|13|");
  EXPECT_EQ(row("TPYLetter2"), "TPYLetter2|0|Ω");
  EXPECT_EQ(row("TPYNumber2"), "TPYNumber2|100|");
}

TEST_F(DocumentSeries, PartnerHotelIsStoredTrimmedAndOnlyWhatChanged) {
  exec(
      "INSERT INTO params (key_name, value_int, value_str) VALUES ('HotelOverBook1', 0, 'ΦΑΡΟΣ'), "
      "('HotelOverBook2', 0, 'ΦΑΡΟΣ ΑΕ'), ('HotelOverBook3', 0, 'ΟΔΟΣ 1'), ('HotelOverBook4', 0, 'ΧΑΝΙΑ')");
  TDlgParametersOverBooking w(*db);
  w.show();
  EXPECT_EQ(w.edTitle->text(), "ΦΑΡΟΣ ΑΕ");
  EXPECT_EQ(w.edAddress2->text(), "ΧΑΝΙΑ");
  // Another desk changes the first address line while the dialog is open.
  DbQuery(other, "UPDATE params SET value_str = 'ΟΔΟΣ 2' WHERE key_name = 'HotelOverBook3'").execute();
  w.edDisplayName->setText("  ΦΑΡΟΣ ΝΕΟΣ  ");
  w.edAddress2->setText("   ");
  w.edAFM->setText("099999999");
  w.grab().save(QDir::temp().filePath("DlgParametersOverBooking.png"));
  w.btOK->click();
  EXPECT_EQ(QueryRows(*db,
                      "SELECT key_name, value_str FROM params WHERE key_name LIKE 'HotelOverBook%' "
                      "ORDER BY key_name"),
            (QStringList{"HotelOverBook1|ΦΑΡΟΣ ΝΕΟΣ", "HotelOverBook2|ΦΑΡΟΣ ΑΕ", "HotelOverBook3|ΟΔΟΣ 2",
                         "HotelOverBook4|", "HotelOverBook5|099999999", "HotelOverBook6|", "HotelOverBook7|"}));
  EXPECT_EQ(OverbookHotelData[1], "ΦΑΡΟΣ ΝΕΟΣ");
  EXPECT_EQ(OverbookHotelData[4], "");
}
