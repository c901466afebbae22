// The log of sent mail: its orders (newest first, then a column ascending and descending by
// turns, from the menu or the grid's titles) and its deletions, each asked about first.
#include "mail/EmailSentLog.h"
#include "kit/WidgetNavigator.h"
#include "mail/frmEmailSent.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QAction>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

TEST(EmailSentSort, ColumnsTurnBetweenAscendingAndDescending) {
  TEmailSentSort s;
  EXPECT_EQ(s.Sql(), "SELECT * FROM email_sent ORDER BY sent_date DESC");
  struct Step {
    int choice;
    const char* sql;
  };
  const Step steps[] = {
      {scDate, "SELECT * FROM email_sent ORDER BY sent_date"},
      {scDate, "SELECT * FROM email_sent ORDER BY sent_date DESC"},
      {scFrom, "SELECT * FROM email_sent ORDER BY from_email"},
      {scFrom, "SELECT * FROM email_sent ORDER BY from_email DESC"},
      {scFrom, "SELECT * FROM email_sent ORDER BY from_email"},
      {scTo, "SELECT * FROM email_sent ORDER BY to_email"},
      {9, "SELECT * FROM email_sent ORDER BY to_email"},  // no such column: the order stays
      {scSubject, "SELECT * FROM email_sent ORDER BY subject"},
  };
  for (const Step& step : steps) {
    s.Choose(step.choice);
    EXPECT_EQ(s.Sql(), step.sql) << "after choosing " << step.choice;
  }
}

class SentLog : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    SetUpRows();
  }
  void SetUpRows() {
    exec(
        "INSERT INTO email_sent ( sent_date, from_email, to_email, subject, body ) VALUES "
        "( '2023-05-02 09:15:00', 'Κράτηση <a@x.gr>', 'b@y.com', 'Προσφορά', 'κείμενο 1' ), "
        "( '2023-05-02 17:40:00', 'Κράτηση <a@x.gr>', 'c@y.com', 'Ζ θέμα', 'κείμενο 2' ), "
        "( '2023-11-20 10:00:00', 'Άλλος <o@x.gr>', 'b@y.com  ** ΣΦΑΛΜΑ **', 'Προσφορά', 'κείμενο 3' ), "
        "( '2024-01-03 08:00:00', 'Άλλος <o@x.gr>', 'd@y.com', 'Α θέμα', 'κείμενο 4' )");
  }
  QStringList bodies() { return QueryRows(*db, "SELECT body FROM email_sent ORDER BY sent_date"); }
  // The grid's texts of one column, top to bottom.
  static QStringList column(TfrmEmailSent& w, int c) {
    QStringList out;
    for (int r = 0; r < w.DBGrid1->model()->rowCount(); ++r) out << w.DBGrid1->model()->index(r, c).data().toString();
    return out;
  }
  ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }
};

TEST_F(SentLog, OpensNewestFirstAndSortsFromTheMenuAndTheTitles) {
  TfrmEmailSent w(*db);
  w.show();
  EXPECT_EQ(column(w, 0),
            QStringList({"03/01/24   08:00", "20/11/23   10:00", "02/05/23   17:40", "02/05/23   09:15"}));
  EXPECT_EQ(w.DBMemo1->toPlainText(), "κείμενο 4");
  w.mnSortDate->trigger();
  EXPECT_EQ(column(w, 0).first(), "02/05/23   09:15");
  // The "Θέμα" title sorts as the menu's "Θέμα" does.
  emit w.DBGrid1->horizontalHeader()->sectionClicked(3);
  EXPECT_EQ(column(w, 3), QStringList({"Α θέμα", "Ζ θέμα", "Προσφορά", "Προσφορά"}));
  w.mnSortSubject->trigger();
  EXPECT_EQ(column(w, 3).first(), "Προσφορά");
  w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(3, 0));
  EXPECT_EQ(w.DBMemo1->toPlainText(), "κείμενο 4");
}

// Each group is asked about with its title; No deletes nothing, Yes the group of the current row
// (the date group: the whole day of the row).
TEST_F(SentLog, GroupDeletionsAskFirstAndTakeTheirGroup) {
  struct Case {
    QAction* TfrmEmailSent::*action;
    const char* title;
    QStringList left;
  };
  const Case cases[] = {
      {&TfrmEmailSent::mnDeleteSameDate,
       "Διαγραφή μυνημάτων με ημερομηνία αποστολής02/05/23",
       {"κείμενο 3", "κείμενο 4"}},
      {&TfrmEmailSent::mnDeleteSameFrom,
       "Διαγραφή μυνημάτων με αποστολέα Κράτηση <a@x.gr>",
       {"κείμενο 3", "κείμενο 4"}},
      {&TfrmEmailSent::mnDeleteSameTo,
       "Διαγραφή μυνημάτων με παραλήπτη b@y.com",
       {"κείμενο 2", "κείμενο 3", "κείμενο 4"}},
      {&TfrmEmailSent::mnDeleteSameSubject, "Διαγραφή μυνημάτων με θέμα Προσφορά", {"κείμενο 2", "κείμενο 4"}},
      {&TfrmEmailSent::mnDeleteYear, "Διαγραφή μυνημάτων σαιζόν 2023", {"κείμενο 4"}},
      {&TfrmEmailSent::mnDeleteAllMail, "Διαγραφή όλων των μυνημάτων", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TfrmEmailSent w(*db);
    w.show();
    w.mnSortDate->trigger();  // oldest first: the current row is the first message
    dialogs().reset();
    (w.*c.action)->trigger();  // answered No
    EXPECT_EQ(dialogs().titles, QStringList({QString(c.title)}));
    EXPECT_EQ(dialogs().messages, QStringList({"Θέλετε να συνεχίσω;"}));
    EXPECT_EQ(bodies().size(), 4);
    dialogs().answers.enqueue(TMsgButton::Yes);
    (w.*c.action)->trigger();
    EXPECT_EQ(bodies(), c.left);
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), c.left.size());  // the list is read again
    w.close();
    // Back to the four rows for the next case.
    exec("DELETE FROM email_sent");
    SetUpRows();
  }
}

TEST_F(SentLog, OneMessageIsDeletedAfterTheQuestionAndStaysListedUntilRefreshed) {
  TfrmEmailSent w(*db);
  w.show();
  dialogs().answers.enqueue(TMsgButton::Yes);
  w.mnDeleteMail->trigger();
  EXPECT_EQ(dialogs().titles, QStringList({"Διαγραφή μυνήματος"}));
  EXPECT_EQ(bodies(), QStringList({"κείμενο 1", "κείμενο 2", "κείμενο 3"}));
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 4);
  w.DBNavigator1->run(TNavigator::Refresh);
  EXPECT_EQ(w.DBGrid1->model()->rowCount(), 3);
}

}  // namespace
