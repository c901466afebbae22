// The guests in house window driven offscreen: the list and its sorts, the search, the current
// room's guests and charges, and the request and note change under the booking's lock.
#include "GuestsFixture.h"

#include "accounting/frmChargesView.h"
#include "bookings/frmBookingModifyReqNote.h"
#include "common/ParamsColors.h"
#include "guests/frmGuestsView.h"
#include "kit/WidgetTextEdit.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>

class GuestsView : public GuestsFixture {
protected:
  void SetUp() override {
    GuestsFixture::SetUp();
    TStay s;
    s.arrival = QDate(2026, 7, 3);
    s.departure = QDate(2026, 7, 9);
    s.room = "201";
    moveIn(addBooking(s), "201", {"ΚΩΣΤΑΣ ΑΛΦΑ", "ΕΛΕΝΗ ΑΛΦΑ"});
    s.number = "G2";
    s.room = "101";
    s.arrival = QDate(2026, 7, 1);
    s.departure = QDate(2026, 7, 12);
    moveIn(addBooking(s), "101", {"ΝΙΚΟΣ ΒΗΤΑ", "ΚΩΝΣΤΑΝΤΙΝΑ ΓΑΜΜΑ"});
    // Guests without a booking behind them.
    exec(
        "UPDATE rooms SET name_1 = 'ΑΓΝΩΣΤΟΣ' WHERE room_number = '301';"
        "INSERT INTO charges (room_number, guest_name, charge_name, charge_date, ammount) VALUES "
        "('101', 'ΝΙΚΟΣ ΒΗΤΑ', 'BAR', '1899-12-30', 12.5), ('101', 'ΝΙΚΟΣ ΒΗΤΑ', 'BAR', '2026-12-14', 3)");
    colors_ = {GuestsStatus, GuestsMain, GuestsMainAlt};
    GuestsStatus = GuestsMain = GuestsMainAlt = ClDefault;  // the colours of a new installation
    SetModalHandler([this](QDialog& d) {
      shown << d.objectName();
      return play ? play(d) : int(QDialog::Rejected);
    });
  }
  void TearDown() override {
    SetModalHandler({});
    GuestsStatus = colors_[0];
    GuestsMain = colors_[1];
    GuestsMainAlt = colors_[2];
    GuestsFixture::TearDown();
  }
  static QStringList Column(QTableView* grid, int column) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, column).data().toString();
    return out;
  }

  QStringList shown;
  std::function<int(QDialog&)> play;

private:
  std::array<TColor, 3> colors_{};
};

TEST_F(GuestsView, ListsTheRoomsInHouseSortsThemAndShowsTheCurrentRoom) {
  TfrmGuestsView w(*db);
  w.show();
  EXPECT_EQ(Column(w.grdGuests, 2), QStringList({"101", "201", "301"}));
  EXPECT_EQ(Column(w.grdGuests, 0), QStringList({"■", "■", "■"}));
  // A room without a booking shows only its mark, type and number.
  EXPECT_EQ(w.grdGuests->model()->index(2, 1).data().toString(), "STU");
  EXPECT_EQ(w.grdGuests->model()->index(2, 9).data().toString(), "");
  EXPECT_EQ(w.edName[1]->text(), "ΚΩΝΣΤΑΝΤΙΝΑ ΓΑΜΜΑ");
  EXPECT_EQ(w.edBirthday[0]->text(), "17/05/80");
  EXPECT_EQ(w.edSummary->text(), "15.50");
  // The charges in the program's formats: "dd/mm/yy" (no date shows empty) and "#,##0.00".
  EXPECT_EQ(Column(w.dbgCharges, 2), QStringList({"14/12/26", ""}));
  EXPECT_EQ(Column(w.dbgCharges, 3), QStringList({"3.00", "12.50"}));

  w.SortClick(1);  // arrival ascending
  EXPECT_EQ(Column(w.grdGuests, 2), QStringList({"301", "101", "201"}));
  w.SortClick(1);  // and descending
  EXPECT_EQ(Column(w.grdGuests, 2), QStringList({"201", "101", "301"}));
  w.SortClick(2);  // departure ascending
  EXPECT_EQ(Column(w.grdGuests, 2), QStringList({"301", "201", "101"}));
  EXPECT_TRUE(w.mnSort[1]->isChecked());
  EXPECT_FALSE(w.mnSort[0]->isChecked());
  w.grab().save(QDir::temp().filePath("frmGuestsView.png"));
}

TEST_F(GuestsView, SearchFindsANameThatBeginsWithTheTextAndGoesOnToTheNext) {
  TfrmGuestsView w(*db);
  w.show();
  auto& d = ScriptedDialogs::instance();
  d.inputs.enqueue("κωνσταντ");  // the search holds capitals
  w.mnSearchGuestClick(1);
  EXPECT_EQ(w.CurrentRoom.room_number, "101");  // the second name of 101
  d.inputs.enqueue("ΚΩ");
  w.mnSearchGuestClick(1);
  EXPECT_EQ(w.CurrentRoom.room_number, "101");
  w.mnSearchGuestClick(2);
  EXPECT_EQ(w.CurrentRoom.room_number, "201");
  w.mnSearchGuestClick(2);  // nothing after: back to the first row
  EXPECT_EQ(w.CurrentRoom.room_number, "101");
  d.inputs.enqueue("ΑΛΦΑ");  // only inside a name, never at its start
  w.mnSearchGuestClick(1);
  EXPECT_EQ(w.CurrentRoom.room_number, "101");
  EXPECT_TRUE(messages().size() == 3);  // the three prompts, no message of a failed search

  // "Αναζήτηση και Αλλαγή Στοιχείων": the room found goes into the guests editor.
  shown.clear();
  d.inputs.enqueue("ΕΛΕΝΗ");
  w.mnSearchGuestClick(3);
  EXPECT_EQ(w.CurrentRoom.room_number, "201");
  EXPECT_EQ(shown, QStringList{"frmGuestsModify"});
  d.inputs.enqueue("");  // cancelled: no search, no editor
  w.mnSearchGuestClick(3);
  EXPECT_EQ(shown, QStringList{"frmGuestsModify"});
}

TEST_F(GuestsView, RequestAndNoteAreChangedUnderTheLockWithoutUndoingOtherChanges) {
  TfrmGuestsView w(*db);
  w.show();
  play = [this](QDialog& d) {
    auto& dialog = static_cast<TfrmBookingModifyReqNote&>(d);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status WHERE table_name = 'bookings'"), 1);
    // Another desk changes the booking's departure while the dialog is open.
    exec("UPDATE bookings SET departure = '2026-07-20' WHERE booking_number = 'G2'");
    dialog.edRequest->setText("ΘΕΑ ΘΑΛΑΣΣΑ");
    dialog.btnOKClick();
    return dialog.result();
  };
  w.mnModifyRequestClick();
  EXPECT_EQ(text("SELECT request FROM bookings WHERE booking_number = 'G2'"), "ΘΕΑ ΘΑΛΑΣΣΑ");
  EXPECT_EQ(text("SELECT departure FROM bookings WHERE booking_number = 'G2'"), "2026-07-20");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);
  EXPECT_EQ(w.edRequest->text(), "ΘΕΑ ΘΑΛΑΣΣΑ");

  play = nullptr;  // cancelled: nothing written, nothing left locked
  w.mnModifyRequestClick();
  EXPECT_EQ(text("SELECT request FROM bookings WHERE booking_number = 'G2'"), "ΘΕΑ ΘΑΛΑΣΣΑ");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);
}

TEST_F(GuestsView, ChargeDeletedFromThePopUpAndTheChargesWindowWithoutARoom) {
  TfrmGuestsView w(*db);
  w.show();
  w.dbgCharges->selectRow(0);
  w.popChargesDeleteClick();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM charges"), 1);
  EXPECT_EQ(w.edSummary->text(), "12.50");

  exec("UPDATE rooms SET name_1 = '', booking_id = -1");
  w.RefreshGuests();
  EXPECT_TRUE(w.IsRoomEmpty());
  QString room = "?";
  play = [&](QDialog& d) {
    auto& v = static_cast<TfrmChargesView&>(d);
    v.show();
    room = v.dblcbRoomNumber->currentText();
    v.hide();
    return int(QDialog::Rejected);
  };
  w.mnChargesViewClick();
  EXPECT_EQ(shown, QStringList{"frmChargesView"});
  EXPECT_EQ(room, "");
  w.mnChargesInsertClick();  // nothing in house: no entry dialog
  EXPECT_EQ(shown.size(), 1);
}

TEST_F(GuestsView, TheGuestsEditorsAndListsOpenFromItsMenus) {
  TfrmGuestsView w(*db);
  w.show();
  auto trigger = [&w](const char* name) {
    QAction* a = w.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_TRUE(a && a->isEnabled()) << name;
    if (a) a->trigger();
  };
  trigger("mnModifyGuestData");  // the persons' editor of the current room
  ASSERT_EQ(shown.size(), 1);
  shown.clear();
  trigger("mnViewAges");
  EXPECT_EQ(shown.size(), 1);
  for (const char* name : {"mnModifyGuestDelete", "mnRoomyEmptyRoom", "mnRoomBrokenBookingFix", "mnGuestsRepeater",
                           "mnViewAverageAge", "mnViewGuestsNames", "mnNationalities", "mnBirthdays",
                           "mnEmptyPassports", "popModifyGuestData"}) {
    QAction* a = w.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_TRUE(a && a->isEnabled()) << name;
  }
}
