// The guests in house window driven offscreen: the list and its sorts, the search, the current
// room's guests and charges, and the request and note change under the booking's lock.
#include "GuestsFixture.h"

#include "accounting/frmChargesView.h"
#include "bookings/frmBookingModifyReqNote.h"
#include "common/ParamsColors.h"
#include "guests/dlgGetGuestName.h"
#include "guests/frmGuestsNamesAge.h"
#include "guests/frmGuestsView.h"
#include "kit/WidgetTextEdit.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "support/PdfPrinter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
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
  // The search dialog is answered as a user types: the edit turns letters into capitals.
  auto search = [&](const QString& typed) {
    play = [typed](QDialog& d) {
      auto& dialog = static_cast<TdlgGetGuestName&>(d);
      dialog.show();
      dialog.edName->insert(typed);
      dialog.btnOK->click();
      return dialog.result();
    };
    w.mnSearchGuestClick(1);
  };
  search("  κωνσταντ ");
  EXPECT_EQ(w.CurrentRoom.room_number, "101");  // the second name of 101
  search("ΚΩ");
  EXPECT_EQ(w.CurrentRoom.room_number, "101");
  w.mnSearchGuestClick(2);
  EXPECT_EQ(w.CurrentRoom.room_number, "201");
  w.mnSearchGuestClick(2);  // nothing after: back to the first row
  EXPECT_EQ(w.CurrentRoom.room_number, "101");
  w.grdGuests->selectRow(1);
  search("ΑΛΦΑ");  // only inside a name, never at its start: back to the first row
  EXPECT_EQ(w.CurrentRoom.room_number, "101");
  EXPECT_EQ(shown, QStringList(3, "dlgGetGuestName"));
  EXPECT_TRUE(messages().isEmpty());  // no message of a failed search

  // Cancelled: the list stays where it is and the last search goes on.
  w.grdGuests->selectRow(1);
  play = nullptr;
  w.mnSearchGuestClick(1);
  EXPECT_EQ(w.CurrentRoom.room_number, "201");
}

TEST_F(GuestsView, SearchAndChangeEditsTheGuestsOfTheRoomFound) {
  TfrmGuestsView w(*db);
  w.show();
  QStringList edited;
  play = [&](QDialog& d) {
    if (auto* dialog = qobject_cast<TdlgGetGuestName*>(&d)) {
      dialog->show();
      dialog->edName->insert(QStringLiteral("ελ"));
      dialog->btnOK->click();
      return dialog->result();
    }
    d.show();
    edited << d.findChild<QLabel*>("lbRoomNumber")->text();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status WHERE table_name = 'rooms' AND room_number = '201'"), 1);
    d.hide();
    return int(QDialog::Rejected);
  };
  QAction* f12 = w.findChild<QAction*>("mnSearchModifyGuest");
  ASSERT_TRUE(f12 && f12->isEnabled());
  EXPECT_EQ(f12->shortcut(), QKeySequence(Qt::Key_F12));
  f12->trigger();
  EXPECT_EQ(shown, (QStringList{"dlgGetGuestName", "frmGuestsModify"}));
  EXPECT_EQ(edited, QStringList{"Δωμάτιο : 201"});
  EXPECT_TRUE(KeeperSettled(*db));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);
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
  EXPECT_TRUE(KeeperSettled(*db));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM lock_status"), 0);
  EXPECT_EQ(w.edRequest->text(), "ΘΕΑ ΘΑΛΑΣΣΑ");

  play = nullptr;  // cancelled: nothing written, nothing left locked
  w.mnModifyRequestClick();
  EXPECT_EQ(text("SELECT request FROM bookings WHERE booking_number = 'G2'"), "ΘΕΑ ΘΑΛΑΣΣΑ");
  EXPECT_TRUE(KeeperSettled(*db));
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
  for (const char* name :
       {"mnModifyGuestDelete", "mnRoomyEmptyRoom", "mnRoomBrokenBookingFix", "mnGuestsRepeater", "mnViewAverageAge",
        "mnViewGuestsNames", "mnNationalities", "mnBirthdays", "mnEmptyPassports", "popModifyGuestData"}) {
    QAction* a = w.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_TRUE(a && a->isEnabled()) << name;
  }
}

TEST_F(GuestsView, ListsWalkTheRoomsInTheWindowsOrderAndThePrintPictureWritesTheNames) {
  TfrmGuestsView w(*db);
  w.show();
  w.SortClick(1);
  w.SortClick(1);  // arrival descending: 201, 101, then 301 without a booking
  w.grdGuests->selectRow(2);
  QStringList lines;
  play = [&](QDialog& d) {
    lines = static_cast<TfrmGuestsNamesAge&>(d).Lines();
    return int(QDialog::Rejected);
  };
  auto firstColumn = [&lines] {
    QStringList rooms;
    for (const QString& line : std::as_const(lines)) rooms << line.left(5).trimmed();
    return rooms;
  };
  for (const char* name : {"mnViewGuestsNames", "mnViewAges"}) {
    SCOPED_TRACE(name);
    lines.clear();
    w.findChild<QAction*>(QString::fromLatin1(name))->trigger();
    EXPECT_EQ(firstColumn(), QStringList({"201", "101", "301"}));
    EXPECT_EQ(w.CurrentRoom.room_number, "201") << "the list is left on its first row";
  }

  // The print picture prints the names list in the same order, on the PDF printer when "PDF"
  // is checked.
  ScopedPdfPrinter printer;
  w.cbGuestsPDF->setChecked(true);
  ASSERT_TRUE(w.imgPrintArrivals->isEnabled());
  w.imgPrintArrivals->click();
  ASSERT_EQ(printer.files().size(), 1);
  const QString pdf = PdfText(QDir(printer.folder()).filePath(printer.files().first()));
  const qsizetype at201 = pdf.indexOf("201"), at101 = pdf.indexOf("101"), at301 = pdf.indexOf("301");
  EXPECT_TRUE(at201 >= 0 && at201 < at101 && at101 < at301) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains("ΚΩΝΣΤΑΝΤΙΝΑ ΓΑΜΜ")) << pdf.toStdString();
  EXPECT_EQ(shown.size(), 2) << "the printout opens no window";
}
