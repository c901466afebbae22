// The colour dialogs: they show the stored colour codes, copy between the two colours of a row,
// store on OK only, and give back untouched codes (system and default colours) unchanged.
#include "data/ParamStore.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "common/ParamsColors.h"
#include "masterdata/DlgBookingsPlanColors.h"
#include "masterdata/SettingsDialogs.h"
#include "masterdata/dlgLumarinColors.h"
#include "masterdata/frmBookingStatusColors.h"
#include "masterdata/frmCleaningColors.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QPushButton>

namespace {

// Each test opens a colour dialog against a real params table, works its buttons from code, then
// compares three places: the code a button holds, the global variable and the stored row. The
// dialogs take their starting colours from the globals, so a test that writes its own rows must
// call ReadParameters again before it builds a dialog.
class ColorDialogs : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    // What an earlier test read is dropped first, then the rows are written, and only then are the
    // globals filled from them. With ReadParameters before the SetParam calls, the globals would
    // miss these values.
    ForgetReadParams();
    SetParam(*db, "BookingsMain", 0x00C0FFEE, "");
    SetParam(*db, "BookingsMainAlt", 0x000000FF, "");
    // The value has its top bit set, so it goes into the signed column as a negative number;
    // stored() casts it back to quint32 and yields 0x80000011 again.
    SetParam(*db, "GuestsMain", qint32(0x80000011u), "");  // grey text, a system colour
    SetParam(*db, "GuestsMainAlt", qint32(ClDefault), "");
    SetParam(*db, "BookingsMainRows", 1, "");
    SetParam(*db, "PlanCross", 0x00123456, "");
    SetParam(*db, "NoShow", 0x00AAAAAA, "");
    ReadParameters(*db);
    ReadSeries(*db);
  }
  void TearDown() override {
    // The handler is global and outlives the test that set it. Clearing it here also covers a test
    // that an ASSERT ended early.
    SetModalHandler({});
    DbTest::TearDown();
  }
  // Reads the table itself, not the globals, so a test can tell a saved colour from one merely in
  // use. Keys are compared here in C++ and must match exactly, including case.
  quint32 stored(const QString& key) {
    DbQuery q(*db, "SELECT key_name, value_int FROM params");
    q.open();
    for (; !q.eof(); q.next())
      if (QString::fromUtf8(q.value("key_name").toByteArray()) == key) return quint32(q.asInt("value_int"));
    // A missing row fails the test without stopping it, so the caller goes on with 0. Where 0 is
    // also the expected code, this failure is the only sign that the row is absent.
    ADD_FAILURE() << "no row " << key.toStdString();
    return 0;
  }
};

TEST_F(ColorDialogs, LumarinCopyThenOkStoresTheCopiedColour) {
  TdlgLumarinColors d(*db);
  d.show();
  EXPECT_EQ(d.colorButton("cbtnBookingsMain")->colorCode(), 0x00C0FFEEu);
  EXPECT_TRUE(d.gridBox("cbBookingsRows")->isChecked());
  EXPECT_FALSE(d.gridBox("cbBookingsColumns")->isChecked());
  d.copyButton("btCopyBookings")->click();  // "->"
  EXPECT_EQ(d.colorButton("cbtnBookingsMainAlt")->colorCode(), 0x00C0FFEEu);
  EXPECT_EQ(stored("BookingsMainAlt"), 0x000000FFu);  // nothing stored before OK
  d.copyButton("btCopyGuests1")->click();             // "<-": the default colour onto the odd rows
  // ClDefault is no plain RGB value; the copy must carry the code itself, as a conversion through
  // a real colour would lose it.
  EXPECT_EQ(d.colorButton("cbtnGuestsMain")->colorCode(), ClDefault);
  d.gridBox("cbOldGuestsColumns")->setChecked(true);
  d.btOk->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(stored("BookingsMainAlt"), 0x00C0FFEEu);
  EXPECT_EQ(stored("BookingsMain"), 0x00C0FFEEu);
  EXPECT_EQ(stored("GuestsMain"), ClDefault);
  EXPECT_EQ(stored("GuestsMainAlt"), ClDefault);
  EXPECT_EQ(stored("OldGuestsMainColumns"), 1u);
  // The box was ticked from the start and never touched, so OK has to write it back as 1.
  EXPECT_EQ(stored("BookingsMainRows"), 1u);
  EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList({ColorsNextStartMessage}));
}

// The button with the suffix 1 copies right to left, the one without it left to right.
TEST_F(ColorDialogs, EveryCopyButtonCopiesItsOwnRow) {
  TdlgLumarinColors d(*db);
  d.show();
  const struct {
    const char* copy;
    const char* left;
    const char* right;
  } rows[] = {{"btCopyNav", "cbtnMainAppArrStatus", "cbtnMainAppDepStatus"},
              {"btCopyArrivals", "cbtnMainAppArrivals", "cbtnMainAppArrivalsAlt"},
              {"btCopyDepartures", "cbtnMainAppDepartures", "cbtnMainAppDeparturesAlt"},
              {"btCopyBookings", "cbtnBookingsMain", "cbtnBookingsMainAlt"},
              {"btCopyGuests", "cbtnGuestsMain", "cbtnGuestsMainAlt"},
              {"btCopyOldGuests", "cbtnOldGuestsMain", "cbtnOldGuestsMainAlt"}};
  // Codes differ within a row and between rows, so a copy in the wrong direction or from another
  // row shows up. The first row has 0x101 left and 0x102 right; "<-" makes the left 0x102, it is
  // then set to 0x103, and "->" makes the right 0x103. The next row starts at 0x111.
  TColor code = 0x000101;
  for (const auto& r : rows) {
    TColorButton* left = d.colorButton(r.left);
    TColorButton* right = d.colorButton(r.right);
    ASSERT_TRUE(left && right) << r.copy;
    left->setColorCode(code);
    right->setColorCode(code + 1);
    d.copyButton(QString(r.copy) + "1")->click();  // "<-"
    EXPECT_EQ(left->colorCode(), code + 1) << r.copy;
    left->setColorCode(code + 2);
    d.copyButton(r.copy)->click();  // "->"
    EXPECT_EQ(right->colorCode(), code + 2) << r.copy;
    code += 0x10;
  }
}

TEST_F(ColorDialogs, ClosingWithTheCloseBoxChangesNothing) {
  {
    TdlgLumarinColors d(*db);
    d.show();
    d.copyButton("btCopyBookings")->click();
    d.gridBox("cbBookingsRows")->setChecked(false);
    d.reject();
  }
  // The dialog is already destroyed here, so neither reject() nor the destructor may have written
  // the copied colour to the globals or the table.
  EXPECT_EQ(BookingsMainAlt, 0x000000FFu);
  EXPECT_TRUE(BookingsMainRows);
  EXPECT_EQ(stored("BookingsMainAlt"), 0x000000FFu);
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
}

TEST_F(ColorDialogs, PlanColourChosenInTheChooserIsStored) {
  TDlgBookingsPlanColors d(*db);
  d.show();
  EXPECT_EQ(d.colorButton("cbtnCross")->colorCode(), 0x00123456u);
  EXPECT_EQ(d.colorButton("cbtnCross")->text(), "Σταυρονήμα");
  SetModalHandler([](QDialog& chooser) {
    auto& c = static_cast<QColorDialog&>(chooser);
    EXPECT_EQ(c.currentColor(), QColor(0x56, 0x34, 0x12));  // the code is 0x00BBGGRR
    c.setCurrentColor(QColor(255, 0, 0));
    c.accept();
    return c.result();
  });
  d.colorButton("cbtnCross")->click();
  // Pure red has its 255 in the lowest byte, hence 0x000000FF and not 0x00FF0000.
  EXPECT_EQ(d.colorButton("cbtnCross")->colorCode(), 0x000000FFu);
  // A chooser closed without OK leaves the colour.
  SetModalHandler([](QDialog&) { return int(QDialog::Rejected); });
  d.colorButton("cbtnUnallocate")->click();
  EXPECT_EQ(d.colorButton("cbtnUnallocate")->colorCode(), 0u);
  d.btOk->click();
  EXPECT_EQ(stored("PlanCross"), 0x000000FFu);
  EXPECT_EQ(PlanCross, 0x000000FFu);
  // Unlike the dialog with the copy buttons, this one saves without a message.
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
}

TEST_F(ColorDialogs, AFailedSaveGivesTheOldColoursBackAndKeepsTheChosenOnes) {
  // The server refuses a new crosshair colour, stored after the allocated colour in one save.
  exec("ALTER TABLE params ADD CONSTRAINT cross_kept CHECK (key_name <> 'PlanCross' OR value_int = 1193046)");
  // The constraint accepts the row already there, as 1193046 is 0x123456, but refuses the
  // 0x000000FF chosen below. The allocated colour is kept to show that it too is undone, though
  // its own write broke no rule.
  const TColor allocated = PlanAllocated;
  TDlgBookingsPlanColors d(*db);
  d.colorButton("cbtnAllocated")->setColorCode(0x00112233);
  d.colorButton("cbtnCross")->setColorCode(0x000000FF);
  d.btOk->click();

  EXPECT_NE(d.result(), QDialog::Accepted);
  const QStringList& messages = ScriptedDialogs::instance().messages;
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("Τα χρώματα δεν αποθηκεύτηκαν:\n")) << messages[0].toStdString();
  EXPECT_EQ(PlanAllocated, allocated);
  EXPECT_EQ(PlanCross, 0x00123456u);
  EXPECT_EQ(stored("PlanAllocated"), allocated);
  EXPECT_EQ(stored("PlanCross"), 0x00123456u);
  // The buttons keep the user's choice after the failure, so a second OK can save it without
  // choosing again.
  EXPECT_EQ(d.colorButton("cbtnAllocated")->colorCode(), 0x00112233u);

  exec("ALTER TABLE params DROP CONSTRAINT cross_kept");
  d.btOk->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(stored("PlanAllocated"), 0x00112233u);
  EXPECT_EQ(stored("PlanCross"), 0x000000FFu);
  EXPECT_EQ(PlanCross, 0x000000FFu);
}

TEST_F(ColorDialogs, StatusColoursStoreOnOk) {
  TfrmBookingStatusColors d(*db);
  d.show();
  EXPECT_EQ(d.colorButton("cbtnNoShow")->colorCode(), 0x00AAAAAAu);
  d.colorButton("cbtnCanceled")->setColorCode(0x00404040);
  d.btOk->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(stored("Canceled"), 0x00404040u);
  EXPECT_EQ(stored("NoShow"), 0x00AAAAAAu);
}

TEST_F(ColorDialogs, CleaningDefaultsAreUsedAtOnceButStoredOnlyOnOk) {
  // Both values differ from the defaults, so the reset is visible in the buttons and its absence
  // is visible in the table.
  SetParam(*db, "CleanRoomsBackgr", 0x00112233, "");
  SetParam(*db, "CleanOldActions", 0x00445566, "");
  ReadParameters(*db);
  TfrmCleaningColors d(*db);
  d.show();
  EXPECT_EQ(d.colorButton("cbtnRoomsBackgr")->colorCode(), 0x00112233u);
  d.btnReset->click();
  // Every one of the eleven globals and buttons holds its default, nothing is stored yet.
  const std::vector<std::pair<const char*, TColor>> defaults = {
      {"cbtnRoomsBackgr", 0xF0CAA6},        {"cbtnDatesBackgr", 0xF0CAA6},       {"cbtnRoomsColor", 0x0000FF},
      {"cbtnDatesColor", 0xFF0000},         {"cbtnTodayColor", 0x0000FF},        {"cbtnArrDepartBackgr", 0x95FFFF},
      {"cbtnArrivalColor", 0xFF0000},       {"cbtnDepartureColor", 0x0000FF},    {"cbtnCleanCellSelect", 0xFFFF00},
      {"cbtnCleanFutureActions", 0x008000}, {"cbtnCleanOldActions", 0x80000011u}};
  for (const auto& [button, code] : defaults)
    EXPECT_EQ(d.colorButton(QString::fromLatin1(button))->colorCode(), code) << button;
  EXPECT_EQ(CleanRoomsBackgr, 0xF0CAA6u);
  EXPECT_EQ(CleanOldActions, 0x80000011u);
  // The picture is left in the temporary folder for viewing; no check depends on it.
  d.grab().save(QDir::temp().filePath(QStringLiteral("lumarin-cleaning-colors.png")));
  EXPECT_EQ(stored("CleanRoomsBackgr"), 0x00112233u);
  // Rejecting does not undo the reset in the globals: only the table keeps the old colours, as the
  // second dialog shows.
  d.reject();
  EXPECT_EQ(stored("CleanOldActions"), 0x00445566u);

  // The next showing starts from the globals in use; OK stores them.
  TfrmCleaningColors again(*db);
  again.show();
  EXPECT_EQ(again.colorButton("cbtnCleanOldActions")->colorCode(), 0x80000011u);
  again.colorButton("cbtnTodayColor")->setColorCode(0x00ABCDEF);
  again.findChild<QPushButton*>("btnOK")->click();
  EXPECT_EQ(again.result(), QDialog::Accepted);
  // OK writes the untouched colours as well as the changed one, so the defaults from the earlier
  // reset reach the table now.
  EXPECT_EQ(stored("CleanRoomsBackgr"), 0xF0CAA6u);
  EXPECT_EQ(stored("CleanOldActions"), 0x80000011u);
  EXPECT_EQ(stored("CleanTodayColor"), 0x00ABCDEFu);
  EXPECT_EQ(CleanTodayColor, 0x00ABCDEFu);
}

}  // namespace
