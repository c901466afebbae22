// Maintenance notes of rooms: the writes on a real database and the two windows driven as the
// desk uses them.
#include "housekeeping/Maintenance.h"
#include "housekeeping/frmMaintenanceDamage.h"
#include "housekeeping/frmMaintenanceView.h"

#include "kit/WidgetNavigator.h"
#include "kit/WidgetTextEdit.h"
#include "platform/ui/WidgetModal.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableView>

namespace {

// Works on four rooms, two with a note. The numbers 9, 12, 12A and 101 are chosen so that sorting
// as text and sorting by number give different orders.
class Maintenance : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    exec(
        "INSERT INTO rooms ( room_number, room_note ) VALUES ( '101', 'ΣΠΑΣΜΕΝΟ ΠΟΜΟΛΟ' ), ( '9', '' ), "
        "( '12', 'ΣΤΑΖΕΙ Η ΒΡΥΣΗ' ), ( '12A', '' )");
  }
  void TearDown() override {
    SetModalHandler({});
    DbTest::TearDown();
  }
  // Sorted as text by the database: 101, 12, 12A, 9. The window lists 12 before 101, so the two
  // orders must not be mixed up in expectations.
  QStringList notes() { return QueryRows(*db, "SELECT room_number, room_note FROM rooms ORDER BY room_number"); }
  // Reads the grid's model rather than the table, so it checks what the window shows after its own
  // refresh.
  static QStringList Listed(const TfrmMaintenanceView& w) {
    QStringList rows;
    const auto* m = w.grdMaintance->model();
    for (int r = 0; r < m->rowCount(); ++r)
      rows << m->index(r, 0).data().toString() + "|" + m->index(r, 1).data().toString();
    return rows;
  }
};

TEST_F(Maintenance, WritesReplaceTrimAndCutTheNoteAndIgnoreBlanks) {
  EXPECT_TRUE(WriteRoomDamage(*db, "101", "  ΚΑΜΕΝΗ ΛΑΜΠΑ  "));
  EXPECT_TRUE(WriteRoomDamage(*db, "12A", "ΧΑΛΑΣΜΕΝΟ ΚΛΙΜΑΤΙΣΤΙΚΟ"));
  // Blanks trim to nothing, so the write is refused and reports false. Emptying a note is the job
  // of FixRoomDamage.
  EXPECT_FALSE(WriteRoomDamage(*db, "9", "    "));
  EXPECT_EQ(notes(), QStringList({"101|ΚΑΜΕΝΗ ΛΑΜΠΑ", "12|ΣΤΑΖΕΙ Η ΒΡΥΣΗ", "12A|ΧΑΛΑΣΜΕΝΟ ΚΛΙΜΑΤΙΣΤΙΚΟ", "9|"}));

  // A long Greek note is kept to the column's 160 characters instead of failing.
  ASSERT_TRUE(WriteRoomDamage(*db, "9", QString(170, QChar(0x0391))));
  EXPECT_EQ(QueryRows(*db, "SELECT room_note FROM rooms WHERE room_number = '9'"),
            QStringList{QString(160, QChar(0x0391))});

  FixRoomDamage(*db, "12");
  EXPECT_EQ(QueryRows(*db, "SELECT room_note FROM rooms WHERE room_number = '12'"), QStringList{""});
}

TEST_F(Maintenance, TheViewListsDamagedRoomsAndRepairsTheSelectedOne) {
  TfrmMaintenanceView w(*db);
  w.show();
  EXPECT_EQ(Listed(w), QStringList({"12|ΣΤΑΖΕΙ Η ΒΡΥΣΗ", "101|ΣΠΑΣΜΕΝΟ ΠΟΜΟΛΟ"}));
  w.grab().save(QDir::temp().filePath(QStringLiteral("lumarin-maintenance.png")));
  // Row 1 is room 101 in the window's order, so the repair must follow the selection and not
  // simply take the first row.
  TNavigator::SelectRow(w.grdMaintance, 1);
  w.btFixDamage->click();
  EXPECT_EQ(Listed(w), QStringList({"12|ΣΤΑΖΕΙ Η ΒΡΥΣΗ"}));
  // No row is selected by hand here: after a repair the list has to leave the remaining row
  // selected, or this click would do nothing.
  w.btFixDamage->click();
  EXPECT_TRUE(Listed(w).isEmpty());
  // Nothing left to repair: the button changes nothing.
  w.btFixDamage->click();
  EXPECT_EQ(notes(), QStringList({"101|", "12|", "12A|", "9|"}));
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
}

TEST_F(Maintenance, TheDamageDialogStartsAtTheSelectedRoomAndAnotherRoomTakesANewNote) {
  TfrmMaintenanceView w(*db);
  w.show();
  TNavigator::SelectRow(w.grdMaintance, 1);
  QString presetRoom, presetNote;
  SetModalHandler([&](QDialog& d) {
    auto& dialog = dynamic_cast<TfrmMaintenanceDamage&>(d);
    dialog.show();
    presetRoom = dialog.dblucbxRooms->currentText();
    presetNote = dialog.edDamage->text();
    dialog.grab().save(QDir::temp().filePath(QStringLiteral("lumarin-maintenance-damage.png")));
    // Another room chosen: the text typed is that room's whole note.
    const int at = dialog.dblucbxRooms->findText("12A");
    dialog.dblucbxRooms->setCurrentIndex(at);
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal is
    // sent by hand to run what a real choice would.
    emit dialog.dblucbxRooms->activated(at);
    EXPECT_TRUE(dialog.edDamage->text().isEmpty());
    dialog.edDamage->insert("  σπασμενο τζαμι ");
    dialog.Button1->click();
    dialog.hide();
    return dialog.result();
  });
  w.btNewDamage->click();
  EXPECT_EQ(presetRoom, "101");
  EXPECT_EQ(presetNote, "ΣΠΑΣΜΕΝΟ ΠΟΜΟΛΟ");
  // The note is trimmed but keeps its case, and the room joins the list at once.
  EXPECT_EQ(Listed(w), QStringList({"12|ΣΤΑΖΕΙ Η ΒΡΥΣΗ", "101|ΣΠΑΣΜΕΝΟ ΠΟΜΟΛΟ", "12A|σπασμενο τζαμι"}));

  // A note of blanks only is not saved.
  SetModalHandler([&](QDialog& d) {
    auto& dialog = dynamic_cast<TfrmMaintenanceDamage&>(d);
    dialog.show();
    dialog.edDamage->setText("   ");
    dialog.Button1->click();
    dialog.hide();
    return dialog.result();
  });
  w.btNewDamage->click();
  EXPECT_EQ(notes(), QStringList({"101|ΣΠΑΣΜΕΝΟ ΠΟΜΟΛΟ", "12|ΣΤΑΖΕΙ Η ΒΡΥΣΗ", "12A|σπασμενο τζαμι", "9|"}));
}

TEST_F(Maintenance, ANoteWithoutARoomIsRefusedWithAMessageAndKept) {
  // With no notes the list is empty, so there is no selected room for the dialog to start from.
  exec("UPDATE rooms SET room_note = ''");
  TfrmMaintenanceView w(*db);
  w.show();
  SetModalHandler([&](QDialog& d) {
    auto& dialog = dynamic_cast<TfrmMaintenanceDamage&>(d);
    dialog.show();
    EXPECT_EQ(dialog.dblucbxRooms->currentIndex(), -1);
    dialog.edDamage->insert("ΥΓΡΑΣΙΑ");
    dialog.Button1->click();
    // Checked inside the handler, while the dialog is still open: the refusal must neither close
    // it nor lose the text.
    EXPECT_EQ(ScriptedDialogs::instance().messages, QStringList{"Επιλέξτε δωμάτιο!"});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.edDamage->text(), "ΥΓΡΑΣΙΑ");
    // The index is set without the activated signal, so the text typed before stays and the second
    // click saves it for room 9.
    dialog.dblucbxRooms->setCurrentIndex(dialog.dblucbxRooms->findText("9"));
    dialog.Button1->click();
    dialog.hide();
    return dialog.result();
  });
  w.btNewDamage->click();
  EXPECT_EQ(Listed(w), QStringList({"9|ΥΓΡΑΣΙΑ"}));
}

}  // namespace
