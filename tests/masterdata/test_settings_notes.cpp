// The notepad keeps its lines (blank ones too) in order and saves on close only after a change;
// the bar users are added trimmed, renamed and deleted.
#include "masterdata/Notes.h"
#include "masterdata/frmBarUsers.h"
#include "masterdata/frmNotes.h"
#include "platform/db/DbQuery.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TypeKeys.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

class Notepad : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ScriptedDialogs::instance().reset();
  }
  QStringList stored() { return ReadNotes(*db); }
  QStringList barUsers() {
    DbQuery q(*db, "SELECT user_name FROM bar_users ORDER BY user_name");
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) out << q.asText("user_name");
    return out;
  }
};

TEST(MemoLinesOf, TheMemoText) {
  EXPECT_EQ(MemoLines(""), QStringList());
  EXPECT_EQ(MemoLines("α"), QStringList({"α"}));
  EXPECT_EQ(MemoLines("α\n\nβ"), QStringList({"α", "", "β"}));
  EXPECT_EQ(MemoLines("α\n"), QStringList({"α", ""}));
}

TEST_F(Notepad, SavesAndShowsTheLinesInOrderBlankOnesToo) {
  exec("INSERT INTO notes VALUES ('παλιά')");
  TfrmNotes w(*db);
  w.show();
  EXPECT_EQ(w.Memo1->toPlainText(), "παλιά");
  EXPECT_FALSE(w.modified());
  w.Memo1->setPlainText("Πρώτη γραμμή 'με εισαγωγικά'\n\nΤρίτη; DROP TABLE notes");
  EXPECT_TRUE(w.modified());
  w.btSave->click();
  EXPECT_FALSE(w.modified());
  EXPECT_EQ(stored(), QStringList({"Πρώτη γραμμή 'με εισαγωγικά'", "", "Τρίτη; DROP TABLE notes"}));
  w.hide();
  exec("INSERT INTO notes VALUES ('από άλλο σταθμό')");
  w.show();  // every showing reads the table again
  EXPECT_EQ(w.Memo1->toPlainText(), "Πρώτη γραμμή 'με εισαγωγικά'\n\nΤρίτη; DROP TABLE notes\nαπό άλλο σταθμό");
}

TEST_F(Notepad, AnEmptyMemoLeavesNoLines) {
  exec("INSERT INTO notes VALUES ('α'), ('β')");
  TfrmNotes w(*db);
  w.show();
  w.Memo1->clear();
  w.btSave->click();
  EXPECT_EQ(stored(), QStringList());
}

TEST_F(Notepad, ClosingSavesOnlyAfterAChange) {
  exec("INSERT INTO notes VALUES ('α')");
  {
    TfrmNotes w(*db);
    w.show();
    exec("DELETE FROM notes");  // would be rewritten if closing saved
    w.close();
    EXPECT_EQ(stored(), QStringList());
  }
  TfrmNotes w(*db);
  w.show();
  w.Memo1->setPlainText("καινούργια");
  w.close();
  EXPECT_EQ(stored(), QStringList({"καινούργια"}));
  EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
}

TEST_F(Notepad, AFailedSaveKeepsTheStoredLinesAndTheWindow) {
  exec("INSERT INTO notes VALUES ('α'), ('β')");
  TfrmNotes w(*db);
  w.show();
  // The second line is longer than a row can hold: nothing of the rewrite may stay.
  w.Memo1->setPlainText("γ\n" + QString(70000, 'x'));
  w.close();
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.modified());
  EXPECT_EQ(ScriptedDialogs::instance().messages.size(), 1);
  EXPECT_EQ(stored(), QStringList({"α", "β"}));
}

TEST_F(Notepad, BarUsersAddedTrimmedInTheirSortedPlace) {
  exec("INSERT INTO bar_users (user_name) VALUES ('Μαρία'), ('Άννα')");
  TfrmBarUsers w(*db);
  w.show();
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 2);
  EXPECT_EQ(w.edNewUser->maxLength(), 8);
  w.edNewUser->setText(" Γιάννης");  // eight characters, the most it takes
  w.btnNewRoom->click();
  EXPECT_EQ(w.edNewUser->text(), "");
  EXPECT_EQ(barUsers(), QStringList({"Άννα", "Γιάννης", "Μαρία"}));
  EXPECT_EQ(w.DBGrid1->currentIndex().data().toString(), "Γιάννης");
  // Blanks only: nothing added, the edit emptied all the same.
  w.edNewUser->setText("   ");
  w.btnNewRoom->click();
  EXPECT_EQ(w.edNewUser->text(), "");
  EXPECT_EQ(barUsers().size(), 3);
}

TEST_F(Notepad, BarUsersRenamedInTheGridAndDeletedAfterTheQuestion) {
  exec("INSERT INTO bar_users (user_name) VALUES ('Άννα'), ('Μαρία')");
  TfrmBarUsers w(*db);
  w.show();
  QAbstractItemModel* m = w.DBGrid1->model();
  const QModelIndex anna = w.DBGrid1->currentIndex();
  ASSERT_EQ(anna.data().toString(), "Άννα");
  EXPECT_TRUE(m->flags(anna) & Qt::ItemIsEditable);
  EXPECT_TRUE(m->setData(anna, "Ιωάννα"));
  EXPECT_EQ(barUsers(), QStringList({"Ιωάννα", "Μαρία"}));

  w.DBGrid1->setCurrentIndex(m->index(1, anna.column()));  // Μαρία
  ScriptedDialogs::instance().answers.enqueue(TMsgButton::No);
  w.findChild<QToolButton*>("DBNavigator1Delete")->click();
  EXPECT_EQ(barUsers().size(), 2);
  ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
  w.findChild<QToolButton*>("DBNavigator1Delete")->click();
  EXPECT_EQ(barUsers(), QStringList({"Ιωάννα"}));
}

// The names typed at the keyboard: renamed in the grid's cell (a key starts the edit, Enter
// stores it, Esc or a click on «Ακύρωση» leaves it), and a new one typed into its box past its
// eight characters.
TEST_F(Notepad, BarUsersTypedAtTheKeyboard) {
  struct Case {
    const char* what;
    bool inGrid;  // the keys go to Άννα's cell; else to the new name's box, then "Νέος"
    const char* keys;
    const char* clicked;  // the button clicked after the keys, if any
    QStringList stored;
  };
  const Case cases[] = {
      {"renamed in the grid", true, "Ιωάννα{Enter}", nullptr, {"Ιωάννα", "Μαρία"}},
      {"a rename left with Esc", true, "Ιωάννα{Esc}", nullptr, {"Άννα", "Μαρία"}},
      {"a rename left with «Ακύρωση»", true, "Ιωάννα", "DBNavigator1Cancel", {"Άννα", "Μαρία"}},
      {"a new name past its length", false, "Κωνσταντίνος", nullptr, {"Άννα", "Κωνσταντ", "Μαρία"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM bar_users; INSERT INTO bar_users (user_name) VALUES ('Μαρία'), ('Άννα')");
    TfrmBarUsers w(*db);
    w.show();
    QWidget* box = c.inGrid ? static_cast<QWidget*>(w.DBGrid1) : w.edNewUser;
    EnterByTab(box);
    TypeKeys(box, QString::fromUtf8(c.keys));
    if (c.clicked) QTest::mouseClick(w.findChild<QToolButton*>(c.clicked), Qt::LeftButton);
    if (!c.inGrid) {
      EnterByTab(w.btnNewRoom);
      TypeKeys(w.btnNewRoom, " ");
    }
    EXPECT_EQ(barUsers().join(u',').toStdString(), c.stored.join(u',').toStdString());
  }
}

}  // namespace
