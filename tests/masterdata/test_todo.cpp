// The to-do list: notes added, changed, deleted from the list window, the reminders of a day,
// and the switch that silences them for the day.
#include "platform/core/Dates.h"
#include "common/UserSettings.h"
#include "data/Startup.h"
#include "masterdata/ToDo.h"
#include "masterdata/frmToDoNew.h"
#include "masterdata/frmToDoToday.h"
#include "masterdata/frmToDoViewAll.h"
#include "platform/ui/WidgetModal.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/WorkingFolder.h"
#include "platform/core/Clock.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

class ToDoList : public DbTest {
protected:
  void TearDown() override {
    // The handlers capture locals of a test body by reference, so none may stay installed once
    // that body has returned.
    SetModalHandler({});
    DbTest::TearDown();
  }
  // Flattens each row to "date days_before note", sorted by date and then id, so one comparison
  // checks the number of rows, their order and their contents.
  QStringList notes() {
    DbQuery q(*db, "SELECT * FROM todo ORDER BY date_todo, todo_id");
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
      out << DateToStr(q.asDate("date_todo")) + " " + QString::number(q.asInt("days_before")) + " " + q.asText("note");
    return out;
  }
  const QDate today = Today();
};

TEST_F(ToDoList, AddChangeAndDeleteFromTheList) {
  TfrmToDoViewAll w(*db);
  w.show();
  // New: the window starts with today, 0 days before and no text.
  SetModalHandler([&](QDialog& d) {
    // The cast is unchecked; it holds because only the action for a new note is triggered while
    // this handler is installed.
    auto& n = static_cast<TfrmToDoNew&>(d);
    EXPECT_EQ(n.dtpDateToDo->date(), today);
    EXPECT_EQ(n.edDaysBefore->value(), 0);
    EXPECT_EQ(n.edToDo->text(), "");
    n.dtpDateToDo->setDate(today.addDays(5));
    n.edDaysBefore->setValue(2);
    // The single quotes would end the literal in a statement built by pasting the text in; the
    // note must come back exactly as typed.
    n.edToDo->setText("Παραγγελία κρασιών 'Σαντορίνη'");
    n.btOK->click();
    return d.result();
  });
  w.mnToDoNew->trigger();
  EXPECT_EQ(notes(), QStringList({DateToStr(today.addDays(5)) + " 2 Παραγγελία κρασιών 'Σαντορίνη'"}));
  // Nothing here reloads the grid, so the new row shows that the window refreshes its own list
  // after a save.
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 1);

  // Closing the window any other way stores nothing.
  SetModalHandler([](QDialog& d) {
    static_cast<TfrmToDoNew&>(d).edToDo->setText("όχι");
    return int(QDialog::Rejected);
  });
  w.mnToDoNew->trigger();
  EXPECT_EQ(notes().size(), 1);

  // Change: the selected note comes in and is stored under its own id.
  w.DBGrid1->selectRow(0);
  SetModalHandler([&](QDialog& d) {
    auto& n = static_cast<TfrmToDoNew&>(d);
    EXPECT_EQ(n.edToDo->text(), "Παραγγελία κρασιών 'Σαντορίνη'");
    EXPECT_EQ(n.edDaysBefore->value(), 2);
    n.edToDo->setText("Παραγγελία νερών");
    n.btOK->click();
    return d.result();
  });
  w.mnToDoModify->trigger();
  // Still a single entry: the change updated the row and did not add a second one.
  EXPECT_EQ(notes(), QStringList({DateToStr(today.addDays(5)) + " 2 Παραγγελία νερών"}));

  // Delete asks first; only Yes deletes.
  w.DBGrid1->selectRow(0);
  w.mnToDoDelete->trigger();  // nothing queued: No
  EXPECT_EQ(notes().size(), 1);
  EXPECT_EQ(ScriptedDialogs::instance().titles.last(), "Να κάνω...");
  EXPECT_EQ(ScriptedDialogs::instance().messages.last(), "Διαγραφή καταχώρησης;");
  // The answer has to be queued first, because the question is asked and answered inside
  // trigger().
  ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
  w.mnToDoDelete->trigger();
  EXPECT_TRUE(notes().isEmpty());
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
}

TEST_F(ToDoList, DeleteOldKeepsTodayAndLater) {
  // With id -1 each save adds a row of its own. The three dates sit either side of the limit:
  // yesterday goes, today itself stays.
  SaveToDo(*db, {-1, today.addDays(-1), 0, "χθες"});
  SaveToDo(*db, {-1, today, 0, "σήμερα"});
  SaveToDo(*db, {-1, today.addDays(1), 0, "αύριο"});
  TfrmToDoViewAll w(*db);
  w.show();
  ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
  w.mnToDoDeleteOld->trigger();
  EXPECT_EQ(ScriptedDialogs::instance().titles.last(), "Διαγραφή παλαιών υπεθυνμήσεων");
  EXPECT_EQ(notes(), QStringList({DateToStr(today) + " 0 σήμερα", DateToStr(today.addDays(1)) + " 0 αύριο"}));
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 2);
}

TEST_F(ToDoList, ANoteIsDueOnItsDateAndItsDaysBefore) {
  SaveToDo(*db, {-1, QDate(2025, 3, 10), 3, "Ανανέωση άδειας"});
  for (int day = 5; day <= 11; ++day) {
    // Three days before 10 March is 7 March. The note is due on those two days alone; the 8th and
    // 9th in between stay silent.
    const bool due = day == 7 || day == 10;
    EXPECT_EQ(!ToDoReminderLines(*db, QDate(2025, 3, day)).isEmpty(), due) << day;
  }
  // Asked for the 7th, the lines still carry the note's own date, the 10th, and the entry ends
  // with two lines of one space.
  EXPECT_EQ(ToDoReminderLines(*db, QDate(2025, 3, 7)),
            QStringList({"10/03/25", "----------", "Ανανέωση άδειας", " ", " "}));
}

TEST_F(ToDoList, TodayAndTomorrowFromTheListMenu) {
  SaveToDo(*db, {-1, today.addDays(1), 0, "αύριο"});
  TfrmToDoViewAll w(*db);
  w.show();
  QStringList memos;
  SetModalHandler([&](QDialog& d) {
    memos << d.findChild<QPlainTextEdit*>("memToDo")->toPlainText();
    return int(QDialog::Rejected);
  });
  w.mnToDoToday->trigger();  // nothing due today: no window
  EXPECT_TRUE(memos.isEmpty());
  w.mnToDoTommorow->trigger();
  ASSERT_EQ(memos.size(), 1);
  EXPECT_TRUE(memos[0].contains("αύριο"));
}

TEST(ToDoToday, TheSwitchSilencesTheDayInUserIni) {
  QTemporaryDir dir;
  const ScopedWorkingFolder folder(dir.path());
  // Stops here if the move failed, before settings are read or written in the folder the run
  // started in.
  ASSERT_TRUE(folder.moved());
  ForgetReadUserSettings();
  ToDoNoViewDate = DayZero();
  ASSERT_TRUE(ReadUserSettings());
  auto iniLine = [] {
    QFile f(UserSettingsFileName());
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    const qsizetype at = text.indexOf("[ToDo]");
    return text.mid(at).section('\n', 1, 1).trimmed();
  };
  {
    TfrmToDoToday w;
    w.show();
    EXPECT_FALSE(w.cbNoShowAgainToday->isChecked());
    w.cbNoShowAgainToday->setChecked(true);
    // Ticking the box is enough: the date reaches both the global and the file with no button
    // pressed.
    EXPECT_EQ(ToDoNoViewDate, Today());
    EXPECT_EQ(iniLine(), "NoViewDate=" + DateToStr(Today()));
  }
  {
    TfrmToDoToday w;  // dismissed today: shows ticked
    w.show();
    EXPECT_TRUE(w.cbNoShowAgainToday->isChecked());
    w.cbNoShowAgainToday->setChecked(false);
    // Unticking stores a date long past instead of removing the entry, so no current day is
    // silenced.
    EXPECT_EQ(iniLine(), "NoViewDate=30/12/1899");
  }
  ToDoNoViewDate = DayZero();
}

// "Today" and "tomorrow" of the list's menu, and the switch that silences the reminders for the
// day, on the turn of the year and around 29 February: a note shows on its own day only, and a
// day silenced a second before midnight is not silenced after it.
TEST_F(ToDoList, TodayTomorrowAndTheSilencedDayOverMidnight) {
  QTemporaryDir dir;
  const ScopedWorkingFolder folder(dir.path());
  ASSERT_TRUE(folder.moved());
  ForgetReadUserSettings();
  ASSERT_TRUE(ReadUserSettings());
  // Each note's text carries its own date, so the memo shows which day's note was picked.
  for (const QDate& d :
       {QDate(2027, 12, 31), QDate(2028, 1, 1), QDate(2028, 2, 28), QDate(2028, 2, 29), QDate(2028, 3, 1)})
    SaveToDo(*db, {-1, d, 0, "σημείωμα " + DateToStr(d)});
  TfrmToDoViewAll list(*db);
  list.show();
  QStringList memos;
  SetModalHandler([&](QDialog& d) {
    memos << d.findChild<QPlainTextEdit*>("memToDo")->toPlainText();
    return int(QDialog::Rejected);
  });
  struct Case {
    QDateTime now;
    const char* today;
    const char* tomorrow;
  };
  const Case cases[] = {
      {{{2027, 12, 31}, {23, 59, 59}}, "31/12/27", "01/01/28"},
      {{{2028, 1, 1}, {0, 0, 0}}, "01/01/28", "02/01/28"},
      {{{2028, 2, 28}, {12, 0}}, "28/02/28", "29/02/28"},
      {{{2028, 2, 29}, {23, 59, 59}}, "29/02/28", "01/03/28"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
    // The pin belongs to one pass of the loop, so each case starts with its own time.
    TClockPin pin(c.now);
    for (QAction* entry : {list.mnToDoToday, list.mnToDoTommorow}) {
      memos.clear();
      entry->trigger();
      const QString day = entry == list.mnToDoToday ? c.today : c.tomorrow;
      // 2 January 2028 is the one expected day without a note; no window opens for it and memos
      // stays empty.
      const bool noted = day != "02/01/28";
      ASSERT_EQ(memos.size(), noted ? 1 : 0);
      // Exactly one note in the memo rules out a neighbouring day's note being shown along with
      // the right one.
      if (noted) EXPECT_EQ(memos[0].count("σημείωμα"), 1) << memos[0].toStdString();
      if (noted) EXPECT_TRUE(memos[0].contains("σημείωμα " + day)) << memos[0].toStdString();
    }
  }

  TClockPin pin(QDateTime({2028, 2, 29}, {23, 59, 59}));
  {
    TfrmToDoToday w;
    w.show();
    w.cbNoShowAgainToday->setChecked(true);
    EXPECT_FALSE(DueToday(ToDoNoViewDate));
  }
  // One second later it is 1 March, so the date stored on 29 February no longer matches and
  // reminders are due again.
  PinClock(QDateTime({2028, 3, 1}, {0, 0, 0}));
  EXPECT_TRUE(DueToday(ToDoNoViewDate));
  TfrmToDoToday w;
  w.show();
  EXPECT_FALSE(w.cbNoShowAgainToday->isChecked());
  ToDoNoViewDate = DayZero();
}
