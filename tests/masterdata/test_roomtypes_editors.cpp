// The room-type editors: entering, changing and deleting room types (with their rates, in one
// transaction), the empty-description check, the colour sample and the legend beside the editor.
#include "data/Caches.h"
#include "data/Series.h"
#include "masterdata/RoomTypes.h"
#include "masterdata/WidgetRoomTypeFields.h"
#include "masterdata/WidgetRoomTypeSample.h"
#include "masterdata/dlgRoomTypesColors.h"
#include "masterdata/frmRoomTypeModify.h"
#include "masterdata/frmRoomTypeNew.h"
#include "kit/WidgetColorButton.h"
#include "platform/ui/WidgetModal.h"
#include "support/RunningDesk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TypeKeys.h"
#include "kit/WidgetTextEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

QString RoomTypeRow(DbQuery& q) {
  return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
      .arg(q.asText("room_type_name"), q.asText("short_name"))
      .arg(q.asInt("rank"))
      .arg(q.asInt("num_of_rooms"))
      .arg(q.asInt("pax"))
      .arg(q.asInt("inf"))
      .arg(q.asInt("double_ac"))
      .arg(q.asInt("color_font"), 0, 16)
      .arg(q.asInt("color_background"), 0, 16);
}

// Picks a colour in the chooser that a colour button opens.
void ChooseColor(TColorButton* button, const QColor& color) {
  SetModalHandler([color](QDialog& d) {
    static_cast<QColorDialog&>(d).setCurrentColor(color);
    return int(QDialog::Accepted);
  });
  button->click();
  SetModalHandler({});
}

}  // namespace

class RoomTypeEditors : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
    RoomTypeCount = 0;
  }
  void TearDown() override {
    SetModalHandler({});
    RoomTypeCount = 0;
    DbTest::TearDown();
  }
  QStringList roomTypes() {
    DbQuery q(*db, "SELECT * FROM room_types ORDER BY room_type_id");
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) out << RoomTypeRow(q);
    return out;
  }
  int count(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return int(q.value(0, 0).toInt());
  }
  void twoTypes() {
    exec(
        "INSERT INTO room_types (room_type_id, `rank`, room_type_name, short_name, pax, inf, num_of_rooms, "
        "color_font, color_background) VALUES "
        "(1, 1, 'Δίκλινο', 'DBL', 2, 1, 20, 0, 16777215), (2, 3, 'Σουίτα', 'SU', 4, 2, 3, 255, 65280)");
    exec(
        "INSERT INTO rates (year, room_type_id, rates_set_id, saizon_1) VALUES "
        "(2026, 1, 1, 50), (2026, 2, 1, 90), (2027, 2, 1, 95)");
    exec("INSERT INTO rooms (room_number, room_type_id) VALUES ('101', 2)");
  }
  ScriptedDialogs& dialogs = ScriptedDialogs::instance();
};

TEST_F(RoomTypeEditors, NewTypesAreStoredAndTheFormReturnsToItsDefaultsButTheWorth) {
  TfrmRoomTypeNew w(*db);
  w.show();
  auto* f = w.Fields;
  EXPECT_EQ(w.windowTitle(), "Νέος τυπος δωματίων");
  EXPECT_EQ(f->edRank->value(), 1);
  EXPECT_EQ(f->edPax->value(), 2);
  EXPECT_EQ(f->edInf->value(), 0);
  EXPECT_EQ(f->edNumOfRooms->value(), 0);
  EXPECT_EQ(f->cbtnFont->colorCode(), 0x000000u);
  EXPECT_EQ(f->cbtnBackground->colorCode(), 0xFFFFFFu);

  // A description of 40 Greek letters takes the whole 80 bytes of the column.
  const QString longName = QString(40, QChar(u'Ω'));
  f->edRoomType->setText(longName);
  f->edRoomShort->setText("ΣΟΥ");
  f->edRank->setValue(7);
  f->edNumOfRooms->setValue(12);
  f->edPax->setValue(3);
  f->edInf->setValue(1);
  f->cbDoubleAC->setChecked(true);
  ChooseColor(f->cbtnFont, QColor(0x11, 0x22, 0x33));
  ChooseColor(f->cbtnBackground, QColor(0xAA, 0xBB, 0xCC));
  // The sample follows the code and the colours.
  EXPECT_EQ(f->pbSample->text(), " ΣΟΥ  0000 ");
  w.btInsert->click();

  EXPECT_EQ(roomTypes(), QStringList({longName + "|ΣΟΥ|7|12|3|1|1|332211|ccbbaa"}));
  EXPECT_EQ(dialogs.messages, QStringList({"Η εγγραφή καταχωρήθηκε!"}));
  EXPECT_EQ(f->edRank->value(), 7);
  EXPECT_EQ(f->edRoomType->text(), "");
  EXPECT_EQ(f->edRoomShort->text(), "");
  EXPECT_EQ(f->edNumOfRooms->value(), 0);
  EXPECT_EQ(f->edPax->value(), 2);
  EXPECT_EQ(f->edInf->value(), 0);
  EXPECT_FALSE(f->cbDoubleAC->isChecked());
  EXPECT_EQ(f->cbtnFont->colorCode(), 0x000000u);
  EXPECT_EQ(f->cbtnBackground->colorCode(), 0xFFFFFFu);
  // Inserting does not reload the cache; the menu does when the window closes.
  EXPECT_EQ(RoomTypeCount, 0);

  // A colour choice that is cancelled keeps the colour.
  SetModalHandler([](QDialog& d) {
    static_cast<QColorDialog&>(d).setCurrentColor(Qt::red);
    return int(QDialog::Rejected);
  });
  f->cbtnFont->click();
  EXPECT_EQ(f->cbtnFont->colorCode(), 0x000000u);
}

TEST_F(RoomTypeEditors, LeavingAnEmptyDescriptionSaysSoAndTakesTheFocusBack) {
  TfrmRoomTypeNew w(*db);
  w.show();
  QApplication::setActiveWindow(&w);
  auto* f = w.Fields;
  auto leave = [](QLineEdit* edit) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
  };
  f->edRoomType->setText("   ");
  leave(f->edRoomShort);
  EXPECT_EQ(dialogs.messages, QStringList({"Δέν πρέπει να είναι κενό!"}));
  f->edRank->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(f->edRoomType->hasFocus());
  // A message box taking the focus is no exit; a filled description passes.
  QFocusEvent toBox(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(f->edRoomType, &toBox);
  f->edRoomType->setText("Μονόκλινο");
  leave(f->edRoomType);
  EXPECT_EQ(dialogs.messages.size(), 1);
}

// An empty description left for the code beside it, by Tab or a click, is told once: the focus
// the check puts back into the description leaves the code by the program's move, which is no
// exit of the code to be checked again.
TEST_F(RoomTypeEditors, AnEmptyDescriptionLeftForTheCodeIsToldOnce) {
  for (const bool byTab : {true, false}) {
    SCOPED_TRACE(byTab ? "Tab" : "a click on the code");
    dialogs.messages.clear();
    TfrmRoomTypeNew w(*db);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* f = w.Fields;
    QTest::mouseClick(f->edRoomType, Qt::LeftButton);
    ASSERT_TRUE(f->edRoomType->hasFocus());
    if (byTab) TypeKeys(f->edRoomType, "{Tab}");
    else QTest::mouseClick(f->edRoomShort, Qt::LeftButton);
    ASSERT_TRUE(f->edRoomShort->hasFocus() || !dialogs.messages.isEmpty());
    // The focus goes back once the move that left the description has ended.
    EXPECT_TRUE(RunUntil([&] { return f->edRoomType->hasFocus(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages, QStringList({"Δέν πρέπει να είναι κενό!"}));
  }
}

TEST_F(RoomTypeEditors, ChangeWindowStepsThroughTypesAndStoresTheOneOnShow) {
  twoTypes();
  TfrmRoomTypeModify w(*db);
  w.show();
  auto* f = w.Fields;
  EXPECT_EQ(f->edRoomType->text(), "Δίκλινο");
  w.findChild<QToolButton*>("dbnvRoomsTypeNext")->click();
  EXPECT_EQ(f->edRoomType->text(), "Σουίτα");
  EXPECT_EQ(f->edRank->value(), 3);
  EXPECT_EQ(f->pbSample->text(), " SU  0000 ");
  f->edRoomShort->setText("SUI");
  f->edNumOfRooms->setValue(4);
  ChooseColor(f->cbtnBackground, QColor(0, 0, 0xFF));
  w.btModify->click();

  EXPECT_EQ(roomTypes(), QStringList({"Δίκλινο|DBL|1|20|2|1|0|0|ffffff", "Σουίτα|SUI|3|4|4|2|0|ff|ff0000"}));
  EXPECT_EQ(dialogs.messages, QStringList({"Η αλλαγή έγινε!"}));
  // The cache is reloaded and the window stays on the type it changed.
  ASSERT_EQ(RoomTypeCount, 2);
  EXPECT_EQ(RoomTypes[RoomTypeIndex(2)].short_name, "SUI");
  EXPECT_EQ(w.RoomType.room_type_id, 2);
  w.findChild<QToolButton*>("dbnvRoomsTypePrior")->click();
  EXPECT_EQ(f->edRoomShort->text(), "DBL");
}

TEST_F(RoomTypeEditors, DeleteTakesTheRatesOfTheTypeAlongAndRefusesATypeRoomsStillName) {
  twoTypes();
  TfrmRoomTypeModify w(*db);
  w.show();
  w.findChild<QToolButton*>("dbnvRoomsTypeLast")->click();
  ASSERT_EQ(w.RoomType.room_type_id, 2);

  dialogs.answers.enqueue(TMsgButton::No);
  w.btDelete->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM room_types"), 2);
  EXPECT_EQ(dialogs.messages, QStringList({"θέλετε να γίνει η διαγραφή;"}));
  EXPECT_EQ(dialogs.titles, QStringList({"Διαγραφή"}));

  // Room 101 has the type, and another desk gave it to room 12 after the window read the types:
  // refused, naming both in room order; nothing deleted.
  exec("INSERT INTO rooms (room_number, room_type_id) VALUES ('12', 2)");
  dialogs.reset();
  dialogs.answers.enqueue(TMsgButton::Yes);
  w.btDelete->click();
  EXPECT_EQ(dialogs.messages, QStringList({"θέλετε να γίνει η διαγραφή;",
                                           "Η διαγραφή εγγραφής ΔΕΝ έγινε!\nΤον τύπο έχουν τα δωμάτια: 12, 101.\n"
                                           "Δώστε πρώτα σε αυτά τα δωμάτια άλλον τύπο."}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM room_types WHERE room_type_id = 2"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rates WHERE room_type_id = 2"), 2);
  EXPECT_FALSE(db->inTransaction());

  exec("UPDATE rooms SET room_type_id = 1");
  w.findChild<QToolButton*>("dbnvRoomsTypeLast")->click();
  dialogs.reset();
  dialogs.answers.enqueue(TMsgButton::Yes);
  w.btDelete->click();
  EXPECT_EQ(dialogs.messages, QStringList({"θέλετε να γίνει η διαγραφή;", "Η διαγραφή εγγραφής έγινε!"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM room_types WHERE room_type_id = 2"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rates WHERE room_type_id = 2"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rates WHERE room_type_id = 1"), 1);
  // Back on the first row, with the cache and the legend recounted.
  EXPECT_EQ(w.RoomType.room_type_id, 1);
  EXPECT_EQ(RoomTypeCount, 1);
  QApplication::processEvents();
  EXPECT_EQ(w.Legend->RowCount(), 1);
}

TEST_F(RoomTypeEditors, AFailedDeleteRollsBackAndSaysSo) {
  twoTypes();
  exec("UPDATE rooms SET room_type_id = 1");
  exec("SET SESSION innodb_lock_wait_timeout = 1");
  // Another workstation holds the rates of type 2: the second statement times out.
  DbConnection other(QStringLiteral("other"));
  other.open(settings());
  other.startTransaction();
  DbQuery hold(other, "SELECT * FROM rates WHERE room_type_id = 2 FOR UPDATE");
  hold.open();

  TfrmRoomTypeModify w(*db);
  w.show();
  w.findChild<QToolButton*>("dbnvRoomsTypeLast")->click();
  dialogs.answers.enqueue(TMsgButton::Yes);
  w.btDelete->click();
  other.rollback();

  EXPECT_TRUE(dialogs.messages.last().startsWith("Η διαγραφή εγγραφής ΔΕΝ έγινε!\nΆλλος σταθμός εργασίας"))
      << dialogs.messages.last().toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM room_types"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rates"), 3);
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(w.RoomType.room_type_id, 1);
}

TEST_F(RoomTypeEditors, ChangeWindowWithoutTypesSaysSoAndCloses) {
  TfrmRoomTypeModify w(*db);
  w.show();
  EXPECT_EQ(dialogs.messages, QStringList({"Δέν υπαρχουν δωμάτια!"}));
  QApplication::processEvents();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(RoomTypeEditors, LegendStandsBesideTheEditorAndDrawsEachTypeInItsColours) {
  twoTypes();
  ReloadRoomTypes(*db);
  TfrmRoomTypeModify w(*db);
  w.move(100, 50);
  w.show();
  TdlgRoomTypesColors& legend = *w.Legend;
  // It follows once the editor stands on the screen, above it and without its focus.
  EXPECT_FALSE(legend.isVisible());
  QApplication::processEvents();
  ASSERT_TRUE(legend.isVisible());
  EXPECT_TRUE(legend.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(legend.windowTitle(), "Χρώματα");
  EXPECT_EQ(legend.LegendTop, w.frameGeometry().top());
  EXPECT_EQ(legend.LegendLeft, w.frameGeometry().right() + 1 + 2);
  EXPECT_EQ(legend.RowCount(), 2);
  EXPECT_EQ(legend.width(), 220);
  EXPECT_EQ(legend.height(), 80);

  // Row i has the type's background behind its text at (10, 10 + 40 (i - 1)).
  const QImage image = legend.grab().toImage();
  EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(12, 52), QColor(0, 0xFF, 0));

  // A type added while the legend is open is counted only when it is shown again.
  RoomTypeCount = 3;
  RoomTypes[3] = RoomTypes[2];
  legend.update();
  EXPECT_EQ(legend.RowCount(), 2);
  legend.hide();
  legend.show();
  EXPECT_EQ(legend.RowCount(), 3);

  // The legend goes when the editor closes.
  w.reject();
  EXPECT_FALSE(legend.isVisible());

  // Shown on its own with LegendLeft 0 it stays where it was put.
  TdlgRoomTypesColors alone;
  alone.move(30, 40);
  alone.show();
  EXPECT_EQ(alone.pos(), QPoint(30, 40));
}

// Enter after a number in any of the boxes of either room type window presses no button of the
// window: the windows have no main button that Enter stands for, and the colour buttons are
// choosers. Also after a colour button had the focus (a click on it, the chooser cancelled) and
// after Delete had it (the question answered No).
TEST_F(RoomTypeEditors, EnterInABoxOpensNoChooserAndPressesNoButton) {
  twoTypes();
  QStringList modals;
  SetModalHandler([&modals](QDialog& d) {
    modals << QString::fromLatin1(d.metaObject()->className());
    return int(QDialog::Rejected);
  });
  TfrmRoomTypeNew created(*db);
  TfrmRoomTypeModify changed(*db);
  const QList<std::pair<QDialog*, TRoomTypeFields*>> windows = {{&created, created.Fields}, {&changed, changed.Fields}};
  for (const auto& [w, f] : windows) {
    w->show();
    QApplication::setActiveWindow(w);
    const QStringList before = roomTypes();
    for (const char* first : {"", "colour", "delete"}) {
      if (QLatin1String(first) == QLatin1String("colour")) QTest::mouseClick(f->cbtnBackground, Qt::LeftButton);
      if (QLatin1String(first) == QLatin1String("delete")) {
        auto* del = w->findChild<QPushButton*>(QStringLiteral("btDelete"));
        if (!del) continue;
        QTest::mouseClick(del, Qt::LeftButton);  // asked, answered No
      }
      for (QSpinBox* box : {f->edNumOfRooms, f->edPax, f->edInf, f->edRank}) {
        SCOPED_TRACE(w->objectName().toStdString() + ", " + first + ", " + box->objectName().toStdString());
        modals.clear();
        dialogs.messages.clear();
        EnterByTab(box);
        TypeKeys(box, QStringLiteral("{Ctrl+A}5{Enter}"));
        EXPECT_EQ(box->value(), 5);
        EXPECT_TRUE(modals.isEmpty()) << modals.join(u',').toStdString();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
        EXPECT_TRUE(w->isVisible());
      }
    }
    EXPECT_EQ(roomTypes(), before);
    w->close();
  }
}
