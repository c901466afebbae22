// The display order of the enabled tour operators: the four moves, Ctrl and the wheel, and OK
// storing 0 .. n-1 while the switched-off operators keep theirs.
#include "masterdata/TourOpers.h"
#include "masterdata/frmTourOperSetOrder.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "kit/WidgetLookupCombo.h"
#include "kit/WidgetTextEdit.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QWheelEvent>

namespace {

// Checks the four moves twice: on plain lists, then through the buttons and the wheel of
// TfrmTourOperSetOrder on a test database. Both halves write an order as space-separated names, so
// one comparison covers the whole list. The window tests insert their operators before the window
// is built and read the table back with SQL, which keeps what is shown apart from what is stored.
TTourOperOrder Order(const QString& names) {
  TTourOperOrder order;
  for (const QString& n : names.split(' ', Qt::SkipEmptyParts)) order.push_back({n.at(0).unicode(), n});
  return order;
}

QString Names(const TTourOperOrder& order) {
  QStringList names;
  for (const auto& e : order) names << e.display_name;
  return names.join(' ');
}

TEST(TourOperOrderMoves, EachMoveOnTheSelectedLine) {
  using TMove = int (*)(TTourOperOrder&, int);
  // A move edits the list in place and returns where the moved line ends up. MoveToTop on index 2
  // of A B C D takes C to the front, shifts A and B down and returns 0. A move that cannot happen
  // returns the index it was given, also -1, and 0 on an empty list.
  const struct {
    const char* before;
    TMove move;
    int selected;
    const char* after;
    int selectedAfter;
  } cases[] = {
      {"A B C D", MoveToTop, 2, "C A B D", 0},
      {"C A B D", MoveToBottom, 1, "C B D A", 3},
      {"A B C D", MoveUpOne, 2, "A C B D", 1},
      {"A B C D", MoveDownOne, 1, "A C B D", 2},
      {"A B C D", MoveUpOne, 0, "A B C D", 0},  // the first line goes no higher
      {"A B C D", MoveToTop, 0, "A B C D", 0},
      {"A B C D", MoveDownOne, 3, "A B C D", 3},  // the last line goes no lower
      {"A B C D", MoveToBottom, 3, "A B C D", 3},
      {"A B C D", MoveToTop, -1, "A B C D", -1},  // no selected line moves nothing
      {"", MoveDownOne, 0, "", 0},
  };
  for (const auto& c : cases) {
    TTourOperOrder order = Order(c.before);
    EXPECT_EQ(c.move(order, c.selected), c.selectedAfter) << c.before << " " << c.selected;
    EXPECT_EQ(Names(order), c.after) << c.before << " " << c.selected;
  }
}

class TourOperOrderWindow : public DbTest {
protected:
  int addOper(const QString& name, int enabled, int order) {
    DbQuery q(*db, "INSERT INTO touroper (display_name, enabled, display_order) VALUES (:d, :e, :o)");
    q.setText("d", name);
    q.setInt("e", enabled);
    q.setInt("o", order);
    q.execute();
    return int(q.lastInsertId());
  }
  QString storedOrder() {
    // The name breaks ties between equal display orders, so the joined text is the same on every
    // run.
    DbQuery q(*db, "SELECT display_name, display_order FROM touroper ORDER BY display_order, display_name");
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) out << q.asText("display_name") + "=" + QString::number(q.asInt("display_order"));
    return out.join(' ');
  }
  QString listed(const TfrmTourOperSetOrder& w) {
    QStringList out;
    for (int i = 0; i < w.lbxTourOper->count(); ++i) out << w.lbxTourOper->item(i)->text();
    return out.join(' ');
  }
  void wheel(TfrmTourOperSetOrder& w, int dy, Qt::KeyboardModifiers modifiers) {
    QWidget* viewport = w.lbxTourOper->viewport();
    // The event carries only an angle delta. In Qt's units 120 is one notch of an ordinary wheel,
    // and a positive value turns it away from the user, which means up.
    QWheelEvent e(QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, dy), Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the list can be checked on the next line. It goes to the
    // viewport, where a Qt scroll area receives its wheel events.
    QApplication::sendEvent(viewport, &e);
  }
};

TEST_F(TourOperOrderWindow, MovesAndStoresTheOrderShown) {
  // Inserted as B A D C with gaps in the numbers, so neither the insertion order nor a 0 .. n-1
  // numbering can pass for the stored order.
  addOper("B", 1, 5);
  addOper("A", 1, 2);
  addOper("Off", 0, LastDisplayOrder);
  addOper("D", 1, 9);
  addOper("C", 1, 7);
  TfrmTourOperSetOrder w(*db);
  w.show();
  EXPECT_EQ(listed(w), "A B C D");
  EXPECT_EQ(w.lbxTourOper->currentRow(), 0);

  w.lbxTourOper->setCurrentRow(2);
  w.findChild<QPushButton*>("btTop")->click();
  EXPECT_EQ(listed(w), "C A B D");
  EXPECT_EQ(w.lbxTourOper->currentRow(), 0);
  w.lbxTourOper->setCurrentRow(1);
  w.findChild<QPushButton*>("btBottom")->click();
  EXPECT_EQ(listed(w), "C B D A");
  EXPECT_EQ(w.lbxTourOper->currentRow(), 3);
  // No row is set here: the selection followed A to row 3, so the button acts on A again.
  w.findChild<QPushButton*>("btUpOne")->click();
  EXPECT_EQ(listed(w), "C B A D");
  w.findChild<QPushButton*>("btDownOne")->click();
  EXPECT_EQ(listed(w), "C B D A");

  // Ctrl and the wheel move the selected operator; the wheel alone does not.
  wheel(w, 120, Qt::ControlModifier);
  EXPECT_EQ(listed(w), "C B A D");
  EXPECT_EQ(w.lbxTourOper->currentRow(), 2);
  wheel(w, -120, Qt::ControlModifier);
  EXPECT_EQ(listed(w), "C B D A");
  wheel(w, 120, Qt::NoModifier);
  // Ctrl with Shift must not move either. A handler that only looked for the Ctrl bit would take A
  // up here.
  wheel(w, 120, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(listed(w), "C B D A");

  // Nothing is stored before OK.
  EXPECT_EQ(storedOrder(), "A=2 B=5 C=7 D=9 Off=9999");
  w.findChild<QPushButton*>("btOK")->click();
  EXPECT_EQ(w.result(), int(QDialog::Accepted));
  // The four listed operators get their row numbers in place of 2, 5, 7 and 9.
  EXPECT_EQ(storedOrder(), "C=0 B=1 D=2 A=3 Off=9999");
}

TEST_F(TourOperOrderWindow, AnEmptyListMovesNothingAndStoresNothing) {
  addOper("Off", 0, 4);
  TfrmTourOperSetOrder w(*db);
  w.show();
  EXPECT_EQ(w.lbxTourOper->count(), 0);
  // The only operator is switched off, so there is no line for the buttons to act on.
  for (const char* b : {"btTop", "btUpOne", "btDownOne", "btBottom"}) w.findChild<QPushButton*>(b)->click();
  w.btOK->click();
  EXPECT_EQ(storedOrder(), "Off=4");
}

TEST_F(TourOperOrderWindow, AFailedSaveStoresNothingAndStaysOpen) {
  addOper("A", 1, 0);
  addOper("B", 1, 1);
  // The second update fails: the first must not stay.
  DbQuery(*db,
          "CREATE TRIGGER touroper_order_guard BEFORE UPDATE ON touroper FOR EACH ROW "
          "BEGIN IF NEW.display_name = 'A' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'κλειδωμένο'; "
          "END IF; END")
      .execute();
  TfrmTourOperSetOrder w(*db);
  w.show();
  // This puts B's update, from 1 to 0, ahead of A's, which the trigger refuses. With A still first
  // nothing would have been written before the failure, and the test could not show that B's
  // change is undone.
  w.btBottom->click();  // B A
  w.btOK->click();
  EXPECT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_NE(w.result(), int(QDialog::Accepted));
  EXPECT_EQ(storedOrder(), "A=0 B=1");
}

}  // namespace
