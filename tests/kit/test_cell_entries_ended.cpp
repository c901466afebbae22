// A cell of a grid edited in place ends its edit only when she ends it. She types a new text into
// the cell, clicks on another program's window (or a box comes up over hers) and comes back: the
// cell is still under edit with her text and caret, nothing was stored meanwhile, and her next
// keys go on in it. Her finish -- Enter, Tab, a click on another cell, the navigator's
// «Καταχώρηση», the window's close -- stores what the cell shows then, as the same keys typed at
// once store it. Every grid of the program edited in place is typed so. The ways out of a cell that
// take no focus (a click on a caption or a tool button, a shortcut, the menu bar) store it before
// they act, and a store that is told stops them, the cell under edit again as typed.
#include "common/UserSettings.h"
#include "kit/WidgetGridCellKept.h"
#include "mail/frmEMailsBook.h"
#include "masterdata/frmBarUsers.h"
#include "support/AnotherWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TypeKeys.h"
#include "support/WaysOut.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

// A grid edited in place, in its window: the rows before, the window shown with the grid on the
// cell she types into (the other row beside it), the keys typed before and after she looked away,
// and the rows stored (by key) before and once she finished.
struct TGridCase {
  const char* what;
  const char* rows;
  std::function<std::unique_ptr<QWidget>(DbConnection&)> open;
  std::function<QTableView*(QWidget&)> grid;
  const char* stored;  // the statement that reads the rows
  const char* before;
  const char* after;
  QStringList storedBefore;
  QStringList storedAfter;
};

enum class TAway { None, AnotherWindow, BoxOver };
const char* const AwayNames[] = {"typed at once", "another program's window between the keys",
                                 "a box over the window between the keys"};

enum class TCellFinish { Enter, Tab, ClickOtherCell, PostButton, WindowClose };
const char* const CellFinishNames[] = {"Enter", "Tab", "a click on another cell", "«Καταχώρηση»", "the window's close"};

// A box of the program come up over the window while she types (a notice of the desk), and closed
// again by her.
class TBoxOver {
public:
  explicit TBoxOver(QWidget* window) : box_(window) {
    box_.setWindowTitle(QStringLiteral("Lumarin"));
    (new QVBoxLayout(&box_))->addWidget(new QLabel(QStringLiteral("Ο διακομιστής δεν απαντά."), &box_));
  }
  // The program's windows hear the activation a moment after the window system tells it.
  bool Take() {
    box_.show();
    box_.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &box_; });
  }
  bool GiveBack(QWidget* window) {
    box_.hide();
    window->activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == window; });
  }

private:
  QDialog box_;
};

class EntriesEnded : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    savedUser_ = CurrentUserName;
    CurrentUserName = QStringLiteral("Ελένη");
  }
  void TearDown() override {
    ScriptedDialogs::instance().reset();
    CurrentUserName = savedUser_;
    DbTest::TearDown();
  }
  QString savedUser_;
};

// Names in one column, edited in place; a name the store cannot take («Λάθος») is told and kept
// under edit, as a window's store that fails does.
class TNamesModel : public QStandardItemModel {
public:
  QTableView* grid = nullptr;
  TNamesModel() : QStandardItemModel(2, 1) {
    setItem(0, new QStandardItem(QStringLiteral("Άννα")));
    setItem(1, new QStandardItem(QStringLiteral("Μαρία")));
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role == Qt::EditRole && value.toString() == QStringLiteral("Λάθος")) {
      KeepCellUnderEdit(grid, index, value.toString(), QStringLiteral("Το «Λάθος» δεν αποθηκεύτηκε."));
      return false;
    }
    return QStandardItemModel::setData(index, value, role);
  }
  QString names() const { return item(0)->text() + u'|' + item(1)->text(); }
};

// A window as the program's windows with a grid are: a caption, the grid, and the ways out that
// take no focus; each way out keeps the names stored when it acted.
struct TNamesWindow {
  QStringList acted;
  TNamesModel model;
  QWidget window;
  QVBoxLayout* column = new QVBoxLayout(&window);
  QLabel* caption = new QLabel(QStringLiteral("Ονόματα"), &window);
  QTableView* grid = new QTableView(&window);
  TWaysOut ways{window, *column, [this] { acted << model.names(); }};
  TNamesWindow() {
    column->addWidget(caption);
    column->addWidget(grid);
    column->addWidget(ways.button);
    grid->setModel(&model);
    model.grid = grid;
    EditCellsInPlace(grid);
  }
};

// The cell under edit, open: its editor.
QLineEdit* Editor(QTableView* grid) { return qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex())); }
std::string TypedInCell(QTableView* grid) {
  const QLineEdit* editor = Editor(grid);
  return editor ? editor->text().toStdString() : "(no cell under edit)";
}

}  // namespace

TEST_F(EntriesEnded, ACellOfEveryGridEditedInPlaceEndsOnlyAtHerFinish) {
  const TGridCase grids[] = {
      {"the address book",
       "DELETE FROM emails; INSERT INTO emails ( email_id, book, name, email, note ) VALUES "
       "( 1, 0, 'Άννα', 'anna@x.gr', '' ), ( 2, 0, 'Μαρία', 'maria@x.gr', '' )",
       [](DbConnection& db) -> std::unique_ptr<QWidget> {
         auto w = std::make_unique<TfrmEMailsBook>(db);
         w->show();
         w->cbxAddressBook->setCurrentIndex(abPersonal);
         emit w->cbxAddressBook->activated(abPersonal);
         w->dbgrEMails->setCurrentIndex(w->dbgrEMails->model()->index(0, 0));  // Άννα's name
         w->mnChange->trigger();
         return w;
       },
       [](QWidget& w) { return static_cast<TfrmEMailsBook&>(w).dbgrEMails; },
       "SELECT name FROM emails ORDER BY email_id",
       "Φίλ",
       "η",
       {"Άννα", "Μαρία"},
       {"Φίλη", "Μαρία"}},
      {"«Χρήστες μπάρ»",
       "DELETE FROM bar_users; INSERT INTO bar_users ( user_id, user_name ) VALUES ( 1, 'Άννα' ), ( 2, 'Μαρία' )",
       [](DbConnection& db) -> std::unique_ptr<QWidget> {
         auto w = std::make_unique<TfrmBarUsers>(db);
         w->show();  // on Άννα's name
         return w;
       },
       [](QWidget& w) { return static_cast<TfrmBarUsers&>(w).DBGrid1; },
       "SELECT user_name FROM bar_users ORDER BY user_id",
       "Νίκ",
       "ος",
       {"Άννα", "Μαρία"},
       {"Νίκος", "Μαρία"}},
  };
  const auto rows = [](const QStringList& l) { return l.join(u'|').toStdString(); };
  const auto play = [&](const TGridCase& g, TCellFinish finish, TAway away) {
    ScriptedDialogs::instance().reset();
    exec(QString::fromUtf8(g.rows));
    std::unique_ptr<QWidget> window = g.open(*db);
    QTableView* grid = g.grid(*window);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QModelIndex cell = grid->currentIndex();
    ASSERT_EQ(cell.row(), 0);
    grid->setFocus(Qt::TabFocusReason);
    TypeKeys(grid, QString::fromUtf8(g.before));
    const QPointer<QLineEdit> editor = Editor(grid);
    ASSERT_EQ(TypedInCell(grid), g.before) << "her keys started no edit of the cell";
    const int caret = editor->cursorPosition();

    if (away != TAway::None) {
      TAnotherWindow other;
      TBoxOver box(window.get());
      ASSERT_TRUE(away == TAway::AnotherWindow ? other.Take() : box.Take());
      EXPECT_EQ(rows(QueryRows(*db, g.stored)), rows(g.storedBefore)) << "stored while she was away";
      EXPECT_EQ(TypedInCell(grid), g.before) << "the cell's edit ended while she was away";
      ASSERT_TRUE(away == TAway::AnotherWindow ? other.GiveBack(window.get()) : box.GiveBack(window.get()));
      EXPECT_TRUE(editor && Editor(grid) == editor && editor->hasFocus()) << "she came back to another edit";
      EXPECT_EQ(editor ? editor->cursorPosition() : -1, caret);
    }
    TypeKeys(grid, QString::fromUtf8(g.after));
    EXPECT_EQ(TypedInCell(grid), std::string(g.before) + g.after);

    switch (finish) {
      case TCellFinish::Enter: TypeKeys(grid, QStringLiteral("{Enter}")); break;
      case TCellFinish::Tab: TypeKeys(grid, QStringLiteral("{Tab}")); break;
      case TCellFinish::ClickOtherCell: {
        const QModelIndex other = grid->model()->index(1, cell.column());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(other).center());
        break;
      }
      case TCellFinish::PostButton:
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("DBNavigator1Post")), Qt::LeftButton);
        break;
      case TCellFinish::WindowClose: EXPECT_TRUE(window->close()); break;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(rows(QueryRows(*db, g.stored)), rows(g.storedAfter));
    EXPECT_EQ(ScriptedDialogs::instance().messages.join(u'\n').toStdString(), "");
    // Tab goes on to the next cell's edit.
    if (finish != TCellFinish::Tab) EXPECT_EQ(TypedInCell(grid), "(no cell under edit)");
  };
  for (const TGridCase& g : grids)
    for (int f = 0; f < int(std::size(CellFinishNames)); ++f)
      for (int a = 0; a < int(std::size(AwayNames)); ++a) {
        SCOPED_TRACE(std::string(g.what) + ", finished by " + CellFinishNames[f] + ", " + AwayNames[a]);
        play(g, TCellFinish(f), TAway(a));
      }
}

TEST(EntryEnds, TheWaysOutOfACellThatTakeNoFocusStoreItBeforeTheyActAndATellingStoreStopsThem) {
  enum class TWay { Caption, ToolButton, Shortcut, MenuByMnemonic, MenuByKeys };
  const char* const wayNames[] = {"a click on a caption", "a click on a tool button", "a shortcut",
                                  "the menu's mnemonic", "the menu bar taken by its keys"};
  for (int w = 0; w < int(std::size(wayNames)); ++w) {
    for (const bool told : {false, true}) {
      const auto way = TWay(w);
      SCOPED_TRACE(std::string(wayNames[w]) + (told ? ", the store told" : ", stored"));
      ScriptedDialogs::instance().reset();
      TNamesWindow n;
      n.window.show();
      n.window.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&n.window));
      n.grid->setCurrentIndex(n.model.index(0, 0));
      n.grid->setFocus(Qt::TabFocusReason);
      const QString typed = told ? QStringLiteral("Λάθος") : QStringLiteral("Φίλη");
      TypeKeys(n.grid, typed);
      QLineEdit* editor = Editor(n.grid);
      ASSERT_TRUE(editor && editor->hasFocus());
      switch (way) {
        case TWay::Caption: QTest::mouseClick(n.caption, Qt::LeftButton); break;
        case TWay::ToolButton: QTest::mouseClick(n.ways.button, Qt::LeftButton); break;
        case TWay::Shortcut: n.ways.pressShortcut(); break;
        case TWay::MenuByMnemonic: n.ways.chooseByMnemonic(); break;
        case TWay::MenuByKeys: n.ways.chooseByKeys(n.grid); break;
      }
      QCoreApplication::processEvents();
      const QString after = told ? QStringLiteral("Άννα|Μαρία") : QStringLiteral("Φίλη|Μαρία");
      EXPECT_EQ(n.model.names().toStdString(), after.toStdString());
      EXPECT_EQ(n.acted.join(u',').toStdString(), told || way == TWay::Caption ? "" : after.toStdString());
      EXPECT_EQ(ScriptedDialogs::instance().messages.join(u'\n').toStdString(),
                told ? "Το «Λάθος» δεν αποθηκεύτηκε." : "");
      EXPECT_EQ(TypedInCell(n.grid), told ? "Λάθος" : "(no cell under edit)");
    }
  }
  ScriptedDialogs::instance().reset();
}
