// The program's end, asked for by a close of the main window (its close button, Alt+F4, the
// window manager's close, also while another window stands over it): every other window closes
// as its own close closes it, topmost first, and only then does the program end. What was typed
// is stored or asked about; a window that stays keeps the program.
//
// The close of a main window that a modal window blocks comes only from a window manager: those
// tests run on an X screen (ctest: ProgramEnd.OnAnXScreen), the others offscreen.
#include "MainWindowFixture.h"

#include "app/AppDayView.h"
#include "data/Backup.h"
#include "mail/frmEMailSend.h"
#include "mail/frmEMailsBook.h"
#include "mail/frmEmailSubjects.h"
#include "masterdata/frmBarUsers.h"
#include "masterdata/Notes.h"
#include "masterdata/frmDatabaseParams.h"
#include "platform/ui/WidgetScreenDialogs.h"
#include "support/BackupWatcher.h"
#include "support/RunningDesk.h"
#include "support/ScreenUser.h"
#include "support/SmtpTestServer.h"
#include "support/TestProxy.h"
#include "support/TypeKeys.h"
#include "support/WindowManagerClose.h"
#include "support/WindowManagerKeys.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

namespace {
class ProgramEnd : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    proxy = std::make_unique<TestProxy>(settings().port, 600);
    connectThrough(*proxy);
    storeColors();
    // At the program's end: what else still stood then.
    TAppLumarin::Hooks().endProgram = [this](int code) {
      endCodes << code;
      standingAtTheEnd = standing();
      toldByTheEnd = messages();
    };
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    proxy.reset();
  }

  // The windows on screen other than the main window, by object name.
  static QStringList standing() {
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != AppLumarin && w->isVisible()) names << w->objectName();
    return names;
  }
  static QWidget* window(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(name)) return w;
    return nullptr;
  }
  // «Σημειώσεις» from the main menu, and what it shows typed over with text.
  QWidget* typeNotes(const QString& text) {
    AppLumarin->mnNotes->trigger();
    QWidget* notes = window("frmNotes");
    if (!notes || !notes->isVisible()) return nullptr;
    auto* memo = notes->findChild<QPlainTextEdit*>("Memo1");
    memo->setFocus();
    TypeKeys(memo, "{Ctrl+A}" + text);
    return notes;
  }

  // A case of the link at the main window's close: gone is refused and cut, stalled frozen.
  enum TLink { Good, Gone, Stalled };
  struct TLinkCase {
    const char* name;
    TLink link;
    bool backAfter;  // the link back before the second close
  };
  // A good link, and one gone at the close that is still gone, or back, at the second close.
  static constexpr TLinkCase GoodOrGone[] = {
      {"a good link", Good, true},
      {"the link gone, still gone at the second close", Gone, false},
      {"the link gone, back at the second close", Gone, true},
  };
  void takeLink(TLink link) {
    if (link == Gone) {
      proxy->refuse();
      proxy->cutAll();
    } else if (link == Stalled) {
      proxy->freeze(120);
    }
  }
  // The program started afresh over the rows of setUp, nothing of an earlier case counted.
  void startOver(const std::function<void()>& setUp) {
    setUp();
    endCodes.clear();
    start();
  }

  // A window holding typed work: its rows, how it is opened (its menu entry, its name; modal: the
  // work runs inside its showing), how she types into it, what it holds of that, what she typed,
  // and what is stored. The notes, a row editor («Θέματα email»), then the three whose grid or
  // list the end's round alone used to store: the exclusion list, the bar users, the address book.
  struct TTypedWindow {
    const char* name;
    const char* rows;
    const char* entry;
    const char* object;
    bool modal;
    std::function<void(QWidget&)> type;
    std::function<QString(QWidget&)> held;
    const char* typed;
    const char* sql;
    const char* storedBefore;
    QList<TMsgButton> before;  // the answers of the questions before the failure
    const char* named;         // how the failure names what is not stored
  };
  static QString cellUnderEdit(QTableView* grid) {
    auto* edit = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    return edit ? edit->text() : QString("(no cell under edit)");
  }
  static const QList<TTypedWindow>& TypedWindows() {
    static const QList<TTypedWindow> windows = {
        {"the notes",
         "INSERT INTO notes (`lines`) VALUES ('Παλιά')",
         "mnNotes",
         "frmNotes",
         false,
         [](QWidget& w) {
           auto* memo = w.findChild<QPlainTextEdit*>("Memo1");
           memo->setFocus();
           TypeKeys(memo, "{Ctrl+A}Κλειδιά στο 12");
         },
         [](QWidget& w) { return w.findChild<QPlainTextEdit*>("Memo1")->toPlainText(); },
         "Κλειδιά στο 12",
         "SELECT `lines` FROM notes",
         "Παλιά",
         {},
         "Οι σημειώσεις δεν αποθηκεύτηκαν:"},
        {"a row editor",
         "INSERT INTO email_subjects ( subject ) VALUES ( 'Παλιό θέμα' )",
         "mnEmailsSubjects",
         "frmEmailSubjects",
         true,
         [](QWidget& w) {
           auto& editor = static_cast<TfrmEmailSubjects&>(w);
           editor.btEdit->click();
           editor.DBEdit1->setFocus();
           TypeKeys(editor.DBEdit1, "{Ctrl+A}Νέο θέμα");
         },
         [](QWidget& w) { return static_cast<TfrmEmailSubjects&>(w).DBEdit1->text(); },
         "Νέο θέμα",
         "SELECT subject FROM email_subjects",
         "Παλιό θέμα",
         {TMsgButton::Yes},
         "Οι αλλαγές της εγγραφής δεν αποθηκεύτηκαν:"},
        {"the exclusion list",
         "INSERT INTO exclude_sync VALUES ('A100')",
         "mnBookingsExclude",
         "frmExcludeBookings",
         false,
         [](QWidget& w) {
           auto* memo = w.findChild<QPlainTextEdit*>("Memo1");
           memo->setFocus();
           TypeKeys(memo, "{Ctrl+A}A100{Enter}B200");
         },
         [](QWidget& w) { return w.findChild<QPlainTextEdit*>("Memo1")->toPlainText(); },
         "A100\nB200",
         "SELECT booking_number FROM exclude_sync ORDER BY booking_number",
         "A100",
         {},
         "Ο κατάλογος «Εξαίρεση κρατήσεων» δεν αποθηκεύτηκε:"},
        {"the bar users",
         "INSERT INTO bar_users (user_name) VALUES ('Μαρία')",
         "mnBarUsers",
         "frmBarUsers",
         true,
         [](QWidget& w) {
           auto& users = static_cast<TfrmBarUsers&>(w);
           QTableView* grid = users.DBGrid1;
           grid->setCurrentIndex(grid->model()->index(0, users.qryBarUsers.fieldIndex("user_name")));
           EnterByTab(grid);
           TypeKeys(grid, "{F2}{Ctrl+A}Νίκος");
         },
         [](QWidget& w) { return cellUnderEdit(static_cast<TfrmBarUsers&>(w).DBGrid1); },
         "Νίκος",
         "SELECT user_name FROM bar_users",
         "Μαρία",
         {},
         "Η αλλαγή του χρήστη μπάρ «Μαρία» σε «Νίκος» δεν αποθηκεύτηκε:"},
        {"the address book",
         "INSERT INTO emails ( book, name, email, note ) VALUES ( 0, 'Φίλος', 'friend@x.gr', '' )",
         "mnEmailsAddressBook",
         "frmEMailsBook",
         false,
         [](QWidget& w) {
           auto& book = static_cast<TfrmEMailsBook&>(w);
           QTableView* grid = book.dbgrEMails;
           grid->setCurrentIndex(grid->model()->index(0, 0));
           book.mnChange->trigger();
           EnterByTab(grid);
           TypeKeys(grid, "{F2}{Ctrl+A}Φίλη");
         },
         [](QWidget& w) { return cellUnderEdit(static_cast<TfrmEMailsBook&>(w).dbgrEMails); },
         "Φίλη",
         "SELECT name FROM emails",
         "Φίλος",
         {},
         "Η αλλαγή της επαφής «Φίλος» στη στήλη «Όνομα» («Φίλη») δεν αποθηκεύτηκε:"},
    };
    return windows;
  }

  // The main menu's entry, and once the window of a dump it makes stands, she closes the main
  // window (the link stalled first when stalled); true when she did.
  bool closeWhileTheDumpRuns(const char* entry, bool stalled) {
    bool closed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      const QWidget* top = QApplication::activeModalWidget();
      if (closed || !top || top->objectName() != QLatin1String("dlgWorkRunning")) return;
      closed = true;
      if (stalled) proxy->freeze(60);
      AppLumarin->close();
    });
    closer.start(50);
    (*AppLumarin->Entries.find(entry))(AppLumarin);
    return closed;
  }

  // The one mail account, on the test's server reached through smtp.
  static void useMailServer(const TSmtpTestServer& server, const TSmtpTestServer::Options& options,
                            const TestProxy& smtp) {
    EMailAccounts[0] = {"Ξενοδοχείο", options.user,   options.password, "127.0.0.1", QString::number(smtp.port()),
                        true,         server.caFile()};
    EMailAccountCount = 1;
  }
  int logged() { return count("SELECT COUNT(*) FROM email_sent"); }

  std::unique_ptr<TestProxy> proxy;
  QStringList standingAtTheEnd;
  QStringList toldByTheEnd;  // the messages and questions before the end
};

// She opens the notes, types a line and closes the main window: the line is stored, and the
// program ends after the notes window closed.
TEST_F(ProgramEnd, TheNotesTypedAreStoredWhenTheMainWindowCloses) {
  exec("INSERT INTO notes (`lines`) VALUES ('Πρώτη γραμμή')");
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  QWidget* notes = typeNotes("Πρώτη γραμμή{Enter}Κλειδιά στο 12");
  ASSERT_TRUE(notes);

  EXPECT_TRUE(AppLumarin->close());
  EXPECT_EQ(ReadNotes(*db), QStringList({"Πρώτη γραμμή", "Κλειδιά στο 12"}));
  EXPECT_EQ(endCodes, QList<int>({0}));
  EXPECT_EQ(standingAtTheEnd, QStringList());
  EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

// In the address book she types a new name into a cell, the edit still open, and closes the
// main window: the name is stored as a click elsewhere would store it, then the program ends.
// On a link that is gone or stalled it cannot be: she is told which cell is not stored and
// chooses. «Όχι» keeps the program with the cell under edit as typed; at the next close the
// name is stored once the link is back, or, the link gone, «Ναι» ends the program without it.
TEST_F(ProgramEnd, ACellTypedInTheAddressBookIsStoredOrNamedWhenTheMainWindowCloses) {
  const TLinkCase cases[] = {
      {"a good link", Good, true},
      {"the link gone, still gone at the second close", Gone, false},
      {"the link gone, back at the second close", Gone, true},
      {"the link stalled, gone at the second close", Stalled, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startOver([&] {
      exec("DELETE FROM emails");
      exec("INSERT INTO emails ( book, name, email, note ) VALUES ( 0, 'Φίλος', 'friend@x.gr', '' )");
    });
    ASSERT_TRUE(AppLumarin->StartedUp());
    (*AppLumarin->Entries.find("mnEmailsAddressBook"))(AppLumarin);
    auto* book = static_cast<TfrmEMailsBook*>(window("frmEMailsBook"));
    ASSERT_TRUE(book && book->isVisible());
    QTableView* grid = book->dbgrEMails;
    grid->setCurrentIndex(grid->model()->index(0, 0));
    book->mnChange->trigger();
    EnterByTab(grid);
    TypeKeys(grid, "{F2}{Ctrl+A}Φίλη");
    ASSERT_EQ(QueryRows(*db, "SELECT name FROM emails"), QStringList({"Φίλος"}));
    messages().clear();
    takeLink(c.link);

    if (c.link != Good) {
      ScriptedDialogs::instance().answers.enqueue(TMsgButton::No);
      EXPECT_FALSE(AppLumarin->close());
      const QStringList asked = messages().filter("Να τερματιστεί το πρόγραμμα");
      ASSERT_EQ(asked.size(), 1) << messages().join("\n").toStdString();
      EXPECT_TRUE(asked[0].startsWith("Η αλλαγή της επαφής «Φίλος» στη στήλη «Όνομα» («Φίλη») δεν αποθηκεύτηκε"))
          << asked[0].toStdString();
      EXPECT_TRUE(endCodes.isEmpty());
      EXPECT_TRUE(book->isVisible());
      auto* cell = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(0, 0)));
      ASSERT_TRUE(cell) << "the cell is no longer under edit";
      EXPECT_EQ(cell->text(), "Φίλη");
      if (c.backAfter) {
        proxy->thaw();
        proxy->accept();
      } else {
        proxy->refuse();
        proxy->cutAll();
        ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
      }
    }
    EXPECT_TRUE(AppLumarin->close()) << messages().join("\n").toStdString();
    EXPECT_EQ(endCodes, QList<int>({0}));
    EXPECT_EQ(standingAtTheEnd, QStringList());
    proxy->thaw();
    proxy->accept();
    EXPECT_EQ(QueryRows(*db, "SELECT name FROM emails"), QStringList({c.backAfter ? "Φίλη" : "Φίλος"}));
    if (c.link == Good) EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    FreeForms();
  }
}

// «Εξαίρεση κρατήσεων» open with a number typed, and the main window closed: the list is stored
// as the window's own close stores it, then the program ends. On a link that is gone it cannot
// be: she is told that the list is not stored and chooses. «Όχι» keeps the program with the list
// as typed; at the next close it is stored once the link is back, or, the link still gone, «Ναι»
// ends the program without it.
TEST_F(ProgramEnd, AnExclusionListTypedIsStoredOrNamedWhenTheMainWindowCloses) {
  for (const auto& c : GoodOrGone) {
    SCOPED_TRACE(c.name);
    startOver([&] {
      exec("DELETE FROM exclude_sync");
      exec("INSERT INTO exclude_sync VALUES ('A100')");
    });
    ASSERT_TRUE(AppLumarin->StartedUp());
    (*AppLumarin->Entries.find("mnBookingsExclude"))(AppLumarin);
    QWidget* list = window("frmExcludeBookings");
    ASSERT_TRUE(list && list->isVisible());
    auto* memo = list->findChild<QPlainTextEdit*>("Memo1");
    memo->setFocus();
    TypeKeys(memo, "{Ctrl+A}A100{Enter}B200");
    messages().clear();
    takeLink(c.link);
    if (c.link == Gone) {
      ScriptedDialogs::instance().answers.enqueue(TMsgButton::No);
      EXPECT_FALSE(AppLumarin->close());
      ASSERT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
      EXPECT_TRUE(messages()[0].startsWith("Ο κατάλογος «Εξαίρεση κρατήσεων» δεν αποθηκεύτηκε:"))
          << messages()[0].toStdString();
      EXPECT_TRUE(messages()[0].contains("Να τερματιστεί το πρόγραμμα χωρίς να αποθηκευτούν;"));
      EXPECT_TRUE(endCodes.isEmpty());
      EXPECT_TRUE(list->isVisible());
      EXPECT_EQ(memo->toPlainText(), "A100\nB200");
      if (c.backAfter) {
        proxy->accept();
      } else {
        ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
      }
    }
    EXPECT_TRUE(AppLumarin->close()) << messages().join("\n").toStdString();
    EXPECT_EQ(endCodes, QList<int>({0}));
    EXPECT_EQ(standingAtTheEnd, QStringList());
    proxy->accept();
    EXPECT_EQ(QueryRows(*db, "SELECT booking_number FROM exclude_sync ORDER BY booking_number"),
              c.backAfter ? QStringList({"A100", "B200"}) : QStringList({"A100"}));
    if (c.link == Good) EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    FreeForms();
  }
}

// «Χρήστες μπάρ» (a modal window) with a new name typed into a cell still under edit, and the
// main window closed: the name is stored as the end of the edit stores it. On a link that is gone
// she is told which name is not stored and chooses, as in the address book.
TEST_F(ProgramEnd, ABarUserNameTypedIsStoredOrNamedWhenTheMainWindowCloses) {
  for (const auto& c : GoodOrGone) {
    SCOPED_TRACE(c.name);
    startOver([&] {
      exec("DELETE FROM bar_users");
      exec("INSERT INTO bar_users (user_name) VALUES ('Μαρία')");
    });
    ASSERT_TRUE(AppLumarin->StartedUp());
    bool firstClose = false, secondClose = false, stayedAsTyped = false;
    modals.enqueue([&](QDialog& d) {
      auto& users = static_cast<TfrmBarUsers&>(d);
      d.show();
      QTableView* grid = users.DBGrid1;
      grid->setCurrentIndex(grid->model()->index(0, users.qryBarUsers.fieldIndex("user_name")));
      EnterByTab(grid);
      TypeKeys(grid, "{F2}{Ctrl+A}Νίκος");
      messages().clear();
      takeLink(c.link);
      if (c.link == Good) {
        firstClose = AppLumarin->close();
        return d.result();
      }
      ScriptedDialogs::instance().answers.enqueue(TMsgButton::No);
      firstClose = AppLumarin->close();
      auto* cell = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
      stayedAsTyped = d.isVisible() && cell && cell->text() == "Νίκος";
      if (c.backAfter) proxy->accept();
      else ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
      secondClose = AppLumarin->close();
      return d.result();
    });
    (*AppLumarin->Entries.find("mnBarUsers"))(AppLumarin);
    if (c.link == Good) {
      EXPECT_TRUE(firstClose) << messages().join("\n").toStdString();
      EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    } else {
      EXPECT_FALSE(firstClose);
      EXPECT_TRUE(stayedAsTyped);
      EXPECT_TRUE(secondClose) << messages().join("\n").toStdString();
      ASSERT_FALSE(messages().isEmpty());
      EXPECT_TRUE(messages()[0].startsWith("Η αλλαγή του χρήστη μπάρ «Μαρία» σε «Νίκος» δεν αποθηκεύτηκε:"))
          << messages()[0].toStdString();
      EXPECT_TRUE(messages()[0].contains("Να τερματιστεί το πρόγραμμα χωρίς να αποθηκευτούν;"));
      EXPECT_EQ(messages().size(), c.backAfter ? 1 : 2) << messages().join("\n").toStdString();
    }
    EXPECT_EQ(endCodes, QList<int>({0}));
    EXPECT_EQ(standingAtTheEnd, QStringList());
    proxy->accept();
    EXPECT_EQ(QueryRows(*db, "SELECT user_name FROM bar_users"), QStringList({c.backAfter ? "Νίκος" : "Μαρία"}));
    FreeForms();
  }
}

// The same on a link that is gone: the notes cannot be stored. She is told what is not stored
// and chooses: «Όχι» keeps the program with the notes in front, as typed; «Ναι» ends it.
TEST_F(ProgramEnd, NotesThatCannotBeStoredAreToldAndTheProgramEndsWhenSheSaysSo) {
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  QWidget* notes = typeNotes("Κλειδιά στο 12");
  ASSERT_TRUE(notes);
  messages().clear();
  proxy->refuse();
  proxy->cutAll();

  ScriptedDialogs::instance().answers.enqueue(TMsgButton::No);
  EXPECT_FALSE(AppLumarin->close());
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith("Οι σημειώσεις δεν αποθηκεύτηκαν:")) << messages()[0].toStdString();
  EXPECT_TRUE(
      messages()[0].endsWith("Να τερματιστεί το πρόγραμμα χωρίς να αποθηκευτούν; Με «Όχι» το παράθυρο "
                             "μένει ανοιχτό."))
      << messages()[0].toStdString();
  EXPECT_TRUE(endCodes.isEmpty());
  EXPECT_TRUE(AppLumarin->isVisible());
  EXPECT_TRUE(notes->isVisible());
  EXPECT_EQ(notes->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), "Κλειδιά στο 12");

  ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
  EXPECT_TRUE(AppLumarin->close());
  EXPECT_EQ(messages().size(), 2);
  EXPECT_EQ(endCodes, QList<int>({0}));
  EXPECT_EQ(standingAtTheEnd, QStringList());
  proxy->accept();
  EXPECT_EQ(ReadNotes(*db), QStringList());
}

// A subject changed in «Θέματα email» when the link goes, and the main window closed: she wants
// it stored, it cannot be; told, she goes back to it (the program stays, the subject as typed),
// and at the next close she ends without it.
TEST_F(ProgramEnd, ARowEditorWhoseStoreFailsAtTheEndKeepsTheProgramUntilSheSaysSo) {
  exec("INSERT INTO email_subjects ( subject ) VALUES ( 'Παλιό θέμα' )");
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  bool firstClose = true, secondClose = false;
  QStringList shownAfterFirst;
  modals.enqueue([&](QDialog& d) {
    auto& editor = static_cast<TfrmEmailSubjects&>(d);
    d.show();
    editor.btEdit->click();
    editor.DBEdit1->setFocus();
    TypeKeys(editor.DBEdit1, "{Ctrl+A}Νέο θέμα");
    messages().clear();
    proxy->refuse();
    proxy->cutAll();
    ScriptedDialogs::instance().answers << TMsgButton::Yes << TMsgButton::No;
    firstClose = AppLumarin->close();
    shownAfterFirst = standing();
    EXPECT_EQ(editor.DBEdit1->text(), "Νέο θέμα");
    ScriptedDialogs::instance().answers << TMsgButton::Yes << TMsgButton::Yes;
    secondClose = AppLumarin->close();
    return d.result();
  });
  (*AppLumarin->Entries.find("mnEmailsSubjects"))(AppLumarin);
  EXPECT_FALSE(firstClose);
  EXPECT_EQ(shownAfterFirst, QStringList({"frmEmailSubjects"}));
  EXPECT_TRUE(secondClose);
  ASSERT_EQ(messages().size(), 4) << messages().join("\n").toStdString();
  for (int i : {0, 2}) EXPECT_EQ(messages()[i], "Να αποθηκευτούν οι αλλαγές της εγγραφής;");
  for (int i : {1, 3})
    EXPECT_TRUE(messages()[i].startsWith("Οι αλλαγές της εγγραφής δεν αποθηκεύτηκαν:")) << messages()[i].toStdString();
  EXPECT_EQ(endCodes, QList<int>({0}));
  EXPECT_EQ(standingAtTheEnd, QStringList());
  proxy->accept();
  EXPECT_EQ(QueryRows(*db, "SELECT subject FROM email_subjects"), QStringList({"Παλιό θέμα"}));
}

// Notes typed, the link gone, and a change of connection to another hotel: she keeps the notes
// («Όχι»), so the program stays on its own hotel, and nothing of the change remains: the profile
// file is as it was, and a backup, from the menu and on exit, is of the database in use, named
// after its hotel.
TEST_F(ProgramEnd, AChangeOfConnectionThatDidNotHappenChangesNothing) {
  Installation.profileKey = "Kx9#mnbvcq";
  ConnectionProfiles[1] = {"Ξενοδοχείο Β", "lumarin_b", "user_b", "pw_b", "127.0.0.1"};
  SaveConnectionProfiles();
  const TConnectionProfiles profilesBefore = ConnectionProfiles;
  const auto fileBytes = [] {
    QFile f(ProfileFileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray fileBefore = fileBytes();
  QTemporaryDir folder;
  writeUserIni(("[Backup]\r\nBackupOnExit=1\r\nBackupFolder1=" + folder.path() + "\r\n").toUtf8());
  TAppLumarin::Hooks().exitBackup = [] { RunExitBackup(); };
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  ASSERT_TRUE(typeNotes("Κλειδιά στο 12"));
  proxy->refuse();
  proxy->cutAll();
  messages().clear();
  ScriptedDialogs::instance().answers.enqueue(TMsgButton::No);
  modals.enqueue([](QDialog& d) {
    auto& connection = static_cast<TfrmDatabaseParams&>(d);
    d.show();
    connection.cbxHotels->setCurrentIndex(1);
    connection.cbxHotelsCloseUp();
    connection.btnConnect->click();
    return d.result();
  });
  AppLumarin->mnFileConnection->trigger();
  EXPECT_EQ(messages().filter("Οι σημειώσεις δεν αποθηκεύτηκαν:").size(), 1) << messages().join("\n").toStdString();
  EXPECT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
  EXPECT_TRUE(endCodes.isEmpty());
  EXPECT_TRUE(ConnectionProfiles == profilesBefore);
  EXPECT_EQ(fileBytes(), fileBefore);
  EXPECT_EQ(AppLumarin->windowTitle(), "Lumarin : Ακρογιάλι");

  proxy->accept();
  const QString made = BackupGenerationFile(BackupBaseName(folder.path(), "Ακρογιάλι", Today()), 1);
  const auto dumpedDatabase = [&made] {
    QFile f(made);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QString text = QString::fromUtf8(f.readAll());
    const QRegularExpressionMatch m = QRegularExpression("Database: (\\S+)").match(text);
    return DumpIsComplete(text.right(200).toUtf8()) && m.hasMatch() ? m.captured(1) : QString();
  };
  for (const char* when : {"from the menu", "on exit"}) {
    SCOPED_TRACE(when);
    QFile::remove(made);
    messages().clear();
    if (QLatin1String(when) == QLatin1String("on exit")) EXPECT_TRUE(AppLumarin->close());
    else (*AppLumarin->Entries.find("mnBackup"))(AppLumarin);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_EQ(dumpedDatabase(), settings().database);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({QFileInfo(made).fileName()}));
  }
  EXPECT_EQ(endCodes, QList<int>({0}));
  EXPECT_EQ(ReadNotes(*db), QStringList({"Κλειδιά στο 12"}));
  EXPECT_EQ(fileBytes(), fileBefore);
  ForgetReadUserSettings();
  Installation.profileKey.clear();
}

// «Backup on exit» is set and the link stops passing anything; she closes the main window. A
// window over it shows that the backup runs, the desk answers throughout, and the program ends
// once she stops the dump, or once the server has been silent past the link's read timeout:
// told, no unfinished file, the last good copy as it was, and no window left standing.
TEST_F(ProgramEnd, WithBackupOnExitTheProgramEndsOnceTheDumpIsStoppedOrTheServerIsSilent) {
  const struct {
    const char* name;
    bool stop;
    QString told;
  } cases[] = {
      {"stopped by her", true, "Το αντίγραφο ασφαλείας διακόπηκε."},
      {"the server silent", false, "Ο διακομιστής δεν απάντησε για 30 δευτερόλεπτα"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    const QString lastGood = BackupGenerationFile(BackupBaseName(folder.path(), "Ακρογιάλι", Today()), 1);
    {
      QFile f(lastGood);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("-- Dump completed\n");
    }
    writeUserIni(("[Backup]\r\nBackupOnExit=1\r\nBackupFolder1=" + folder.path() + "\r\n").toUtf8());
    TAppLumarin::Hooks().exitBackup = [] { RunExitBackup(); };
    endCodes.clear();
    start();
    ASSERT_TRUE(AppLumarin->StartedUp());
    proxy->freeze(50);

    ScreenWithoutDesktop screen;
    BackupWatcher she(c.stop ? 1500 : -1);
    THeartbeat beat;
    EXPECT_TRUE(AppLumarin->close());
    std::cout << c.name << ": the program ended after " << she.elapsed() << " ms, the thread held " << beat.longestMs()
              << " ms at most\n";
    proxy->thaw();
    EXPECT_LT(beat.longestMs(), 1000);
    EXPECT_FALSE(she.timesShown.isEmpty());
    EXPECT_EQ(endCodes, QList<int>({0}));
    EXPECT_EQ(standingAtTheEnd, QStringList());
    // Past the link's timeout the keeper may have said the server does not answer, too.
    const QStringList told = she.seen.filter("Το αντίγραφο ασφαλείας");
    ASSERT_EQ(told.size(), 1) << she.seen.join("\n").toStdString();
    EXPECT_TRUE(told[0].contains(c.told)) << told[0].toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({QFileInfo(lastGood).fileName()}));
    QFile kept(lastGood);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "-- Dump completed\n");
    FreeForms();
    ForgetReadUserSettings();
  }
}

// «Α.Ασφαλείας» into two folders, and the main window closed while the backup's window stands: the
// backup is part of the end. On a good link it finishes, both folders written, and only then does
// the program end. On a stalled link it runs until she stops it, or until the server has been
// silent past the link's read timeout: she is told that the first folder got no copy and the
// second none either, and the program ends after that, no unfinished file left.
TEST_F(ProgramEnd, TheMainWindowsCloseWaitsForTheMenusBackup) {
  const struct {
    const char* name;
    bool stalled;
    qint64 stopAfterMs;  // she presses «Διακοπή» (never when negative)
    const char* told;    // of the first folder
  } cases[] = {
      {"a good link", false, -1, nullptr},
      {"the link stalled, she stops it", true, 1500, "Το αντίγραφο ασφαλείας διακόπηκε."},
      {"the link stalled, the server silent", true, -1, "Ο διακομιστής δεν απάντησε για 30 δευτερόλεπτα"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir one, two;
    writeUserIni(("[Backup]\r\nBackupFolder1=" + one.path() + "\r\nBackupFolder2=" + two.path() + "\r\n").toUtf8());
    endCodes.clear();
    start();
    ASSERT_TRUE(AppLumarin->StartedUp());
    const auto written = [&] {
      return QDir(one.path()).entryList(QDir::Files) + QDir(two.path()).entryList(QDir::Files);
    };
    ScreenWithoutDesktop screen;
    BackupWatcher she(c.stopAfterMs);
    QStringList toldAtTheEnd, writtenAtTheEnd, standingThen;
    TAppLumarin::Hooks().endProgram = [&](int code) {
      endCodes << code;
      toldAtTheEnd = she.seen;
      writtenAtTheEnd = written();
      standingThen = standing();
    };
    EXPECT_TRUE(closeWhileTheDumpRuns("mnBackup", c.stalled));
    EXPECT_TRUE(RunUntil([&] { return !endCodes.isEmpty(); }, 60000));
    std::cout << c.name << ": the program ended " << she.elapsed() << " ms after the backup started\n";
    proxy->thaw();
    EXPECT_EQ(endCodes, QList<int>({0}));
    EXPECT_EQ(standingThen, QStringList());
    const QString firstFile =
        QFileInfo(BackupGenerationFile(BackupBaseName(one.path(), "Ακρογιάλι", Today()), 1)).fileName();
    if (!c.stalled) {
      EXPECT_EQ(writtenAtTheEnd, QStringList({firstFile, firstFile})) << toldAtTheEnd.join("\n").toStdString();
      EXPECT_TRUE(toldAtTheEnd.isEmpty()) << toldAtTheEnd.join("\n").toStdString();
    } else {
      EXPECT_EQ(writtenAtTheEnd, QStringList());
      const QStringList told = toldAtTheEnd.filter("Το αντίγραφο ασφαλείας στον φάκελο");
      ASSERT_EQ(told.size(), 2) << toldAtTheEnd.join("\n").toStdString();
      EXPECT_TRUE(told[0].startsWith("Το αντίγραφο ασφαλείας στον φάκελο " + one.path() + " δεν έγινε."))
          << told[0].toStdString();
      EXPECT_TRUE(told[0].contains(c.told)) << told[0].toStdString();
      EXPECT_TRUE(told[1].startsWith("Το αντίγραφο ασφαλείας στον φάκελο " + two.path() + " δεν έγινε."))
          << told[1].toStdString();
    }
    FreeForms();
    ForgetReadUserSettings();
  }
}

// «Επαναφορά βάσης δεδομένων», and the main window closed while the copy of the database as it
// stands, made before the restore, is being written: the restore is part of the end. On a good link
// the copy is made, the database restored and she is told so, and the program restarts, as after
// every restore, rather than ends. On a stalled link she stops the copy: she is told that the
// restore did not happen and the database is as it was, and only then does the program end.
TEST_F(ProgramEnd, TheMainWindowsCloseWaitsForTheRestore) {
  const struct {
    const char* name;
    bool stalled;
    qint64 stopAfterMs;  // she presses «Διακοπή» (never when negative)
  } cases[] = {
      {"a good link", false, -1},
      {"the link stalled, she stops the copy", true, 1500},
  };
  // The questions of the restore answered «Ναι», the file chosen at once; the rest on the screen.
  class RestoreScreen : public ScreenWithoutDesktop {
  public:
    QString file;
    TMsgButton question(const QString&, const QList<TMsgButton>&, const QString&) override { return TMsgButton::Yes; }
    QString openFileName(const QString&, const QString&, const QString&) override { return file; }
  };
  // Named with its database: the restore drops and makes again the database of the test's session.
  const QString added = "SELECT COUNT(*) FROM `" + settings().database + "`.notes WHERE `lines` = 'Μετά το αντίγραφο'";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir one;
    writeUserIni(("[Backup]\r\nBackupFolder1=" + one.path() + "\r\n").toUtf8());
    endCodes.clear();
    restarts = 0;
    start();
    ASSERT_TRUE(AppLumarin->StartedUp());
    // The file she restores, and a line written after it.
    exec("DELETE FROM notes WHERE `lines` = 'Μετά το αντίγραφο'");
    const QString file = QDir(one.path()).filePath("Ακρογιάλι_παλιό.sql");
    ASSERT_TRUE(DumpToFile(DumpSourceInUse(), file).ok);
    exec("INSERT INTO notes (`lines`) VALUES ('Μετά το αντίγραφο')");

    RestoreScreen screen;
    screen.file = file;
    BackupWatcher she(c.stopAfterMs);
    QStringList toldAtTheEnd, standingThen, toldAtTheRestart;
    TAppLumarin::Hooks().endProgram = [&](int code) {
      endCodes << code;
      toldAtTheEnd = she.seen;
      standingThen = standing();
    };
    TAppLumarin::Hooks().restart = [&] {
      ++restarts;
      toldAtTheRestart = she.seen;
    };
    EXPECT_TRUE(closeWhileTheDumpRuns("mnRestore", c.stalled));
    EXPECT_TRUE(RunUntil([&] { return !endCodes.isEmpty() || restarts > 0; }, 60000));
    std::cout << c.name << ": " << (restarts ? "restarted " : "ended ") << she.elapsed()
              << " ms after the restore started\n";
    proxy->thaw();
    const QString unchanged = "Η επαναφορά δεν έγινε· η βάση δεδομένων δεν άλλαξε.";
    if (!c.stalled) {
      EXPECT_EQ(restarts, 1);
      EXPECT_TRUE(endCodes.isEmpty()) << endCodes.size();
      EXPECT_TRUE(toldAtTheRestart.value(0).startsWith("Η επαναφορά τελείωσε."))
          << toldAtTheRestart.join("\n").toStdString();
      EXPECT_EQ(toldAtTheRestart.size(), 1);
      EXPECT_EQ(count(added), 0);
    } else {
      EXPECT_EQ(restarts, 0);
      EXPECT_EQ(endCodes, QList<int>({0}));
      EXPECT_EQ(standingThen, QStringList());
      EXPECT_EQ(toldAtTheEnd.size(), 1) << toldAtTheEnd.join("\n").toStdString();
      const QString told = toldAtTheEnd.value(0);
      EXPECT_TRUE(
          told.startsWith("Δεν κρατήθηκε αντίγραφο ασφαλείας της τωρινής βάσης δεδομένων.\n"
                          "Το αντίγραφο ασφαλείας διακόπηκε."))
          << told.toStdString();
      EXPECT_TRUE(told.endsWith(unchanged)) << told.toStdString();
      EXPECT_EQ(count(added), 1);
      // No unfinished copy is left beside the file she chose.
      EXPECT_EQ(QDir(one.path()).entryList(QDir::Files), QStringList({QFileInfo(file).fileName()}));
    }
    FreeForms();
    ForgetReadUserSettings();
  }
}

// A send under way in «Αποστολή e-mail» (a «Μαζική αποστολή» to the book, or one message), and a
// close comes: the main window's, so the program's end, or the window's own. Neither stops the
// sending unasked: she is asked, with how many went so far. «Όχι», or the question closed, goes
// back: the window stays and the sending runs to its end, told, and the program stays until she
// closes again. «Ναι» stops it, and she is told how many messages went, as the log and the server
// hold them, and how many did not; then the window closes, and the program ends only after that.
// On a good link, a slow mail server and a silent one.
TEST_F(ProgramEnd, ASendUnderWayStopsOnlyWhenSheSaysSoAndTheStopIsTold) {
  enum TSmtpLink { GoodSmtp, SlowSmtp, SilentSmtp };
  const struct {
    const char* name;
    TSmtpLink link;
    int book;            // the addresses of the bulk run; 0: one message to one address
    bool mainWindow;     // the main window's close, else the window's own
    const char* answer;  // the question's button, or "Escape"
  } cases[] = {
      {"a good link, the main window closed, «Ναι»", GoodSmtp, 200, true, "Ναι"},
      {"a good link, the main window closed, the question closed", GoodSmtp, 200, true, "Escape"},
      {"a slow server, the main window closed, «Όχι»", SlowSmtp, 8, true, "Όχι"},
      {"a slow server, the window's own close, «Ναι»", SlowSmtp, 8, false, "Ναι"},
      {"a slow server, the window's own close, the question closed", SlowSmtp, 8, false, "Escape"},
      {"a silent server, the main window closed, «Ναι»", SilentSmtp, 8, true, "Ναι"},
      {"one message, a silent server, the main window closed, «Ναι»", SilentSmtp, 0, true, "Ναι"},
  };
  TSmtpTestServer::Options options;
  TSmtpTestServer server(options);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool bulk = c.book > 0;
    const int total = bulk ? c.book : 1;
    exec("DELETE FROM email_sent");
    exec("DELETE FROM emails");
    for (int i = 1; i <= c.book; ++i)
      exec(QString("INSERT INTO emails (book, name, email) VALUES (0, 'x', 'g%1@x.test')").arg(i));
    TestProxy smtp(server.port(), 180);
    if (c.link == SlowSmtp) smtp.delayReplies(40);
    endCodes.clear();
    start();
    ASSERT_TRUE(AppLumarin->StartedUp());
    useMailServer(server, options, smtp);
    const int before = server.messageCount();

    ScreenWithoutDesktop screen;
    QStringList asked, told, toldAtTheEnd, standingThen;
    int loggedAtTheEnd = -1;
    TAppLumarin::Hooks().endProgram = [&](int code) {
      endCodes << code;
      toldAtTheEnd = told;
      standingThen = standing();
      loggedAtTheEnd = logged();
    };
    // Her answers: a message read and closed with its button, the question answered as the case says.
    QTimer she;
    QObject::connect(&she, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      if (box->buttons().size() == 1) {
        if (told.isEmpty() || told.last() != box->text()) told << box->text();
        QTimer::singleShot(0, box, [box] { box->buttons().constFirst()->click(); });
        return;
      }
      if (!asked.isEmpty() && asked.last() == box->text()) return;
      asked << box->text();
      QTimer::singleShot(0, box, [box, answer = QString(c.answer)] {
        if (answer == "Escape") QTest::keyClick(box, Qt::Key_Escape);
        for (QAbstractButton* b : box->buttons())
          if (b->text() == answer) b->click();
      });
    });
    she.start(50);
    // The window, a send started in it as she starts one.
    QPointer<TfrmEMailSend> editor;
    modals.enqueue([&](QDialog& d) {
      editor = &dynamic_cast<TfrmEMailSend&>(d);
      QTimer::singleShot(0, &d, [&] {
        if (bulk) QTest::mouseClick(editor->cbMultiSend, Qt::LeftButton);
        else {
          editor->edRecepient->setFocus();
          TypeKeys(editor->edRecepient, "g1@x.test");
        }
        editor->edSubject->setFocus();
        TypeKeys(editor->edSubject, "Προσφορά");
        if (c.link == SilentSmtp) smtp.freeze(120);
        QTest::mouseClick(editor->btnSend, Qt::LeftButton);
      });
      return d.exec();
    });
    // Once two messages went (to a silent server, or one message: once it is under way), she
    // closes; once the sending she let go on is over, she closes again.
    int closes = 0;
    QTimer closer;
    const auto closeAsTheCaseSays = [&] {
      ++closes;
      if (c.mainWindow) AppLumarin->close();
      else editor->close();
    };
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (!editor || QApplication::activeModalWidget() != editor) return;
      if (closes == 0 && editor->Sending() &&
          server.messageCount() - before >= (bulk && c.link != SilentSmtp ? 2 : 0)) {
        closeAsTheCaseSays();
      } else if (closes == 1 && !editor->Sending() && !told.isEmpty()) {
        closeAsTheCaseSays();
      }
    });
    closer.start(50);
    (*AppLumarin->Entries.find("mnEmailSend"))(AppLumarin);
    EXPECT_TRUE(RunUntil([&] { return !editor && (!c.mainWindow || !endCodes.isEmpty()); }, 60000));
    closer.stop();
    she.stop();
    smtp.thaw();
    const int sent = server.messageCount() - before;
    std::cout << c.name << ": " << sent << " of " << total << " went, " << logged()
              << " logged, told: " << told.join(" | ").toStdString() << "\n";

    EXPECT_EQ(asked.size(), 1) << asked.join("\n").toStdString();
    const QString question = asked.value(0), message = told.value(0);
    EXPECT_TRUE(question.startsWith(bulk ? "Η αποστολή συνεχίζεται: στάλθηκαν " : "Η αποστολή του email συνεχίζεται."))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith("Να διακοπεί; Με «Όχι» η αποστολή συνεχίζεται και το παράθυρο μένει ανοιχτό."))
        << question.toStdString();
    EXPECT_EQ(told.size(), 1) << told.join("\n").toStdString();
    if (QString(c.answer) == "Ναι") {
      // Stopped: what went is logged, on the server and told, and so is what did not.
      EXPECT_EQ(closes, 1);
      EXPECT_EQ(sent, logged());
      EXPECT_LT(sent, total);
      if (c.link == SilentSmtp) EXPECT_EQ(sent, 0);
      EXPECT_EQ(message, bulk ? QString("Σταλθέντα μυνήματα : %1\nΗ αποστολή διακόπηκε: τα υπόλοιπα %2 από τα %3 "
                                        "μηνύματα δεν στάλθηκαν.")
                                    .arg(sent)
                                    .arg(total - sent)
                                    .arg(total)
                              : QString("Η αποστολή διακόπηκε. Το email δεν στάλθηκε!"));
    } else {
      // Gone back: the sending ran to its end, all of it logged and told.
      EXPECT_EQ(closes, 2);
      EXPECT_EQ(sent, total);
      EXPECT_EQ(logged(), total);
      EXPECT_EQ(message, QString("Σταλθέντα μυνήματα : %1").arg(total));
    }
    if (c.mainWindow) {
      // The program ended after she was told, and only then.
      EXPECT_EQ(endCodes, QList<int>({0}));
      EXPECT_EQ(toldAtTheEnd, told);
      EXPECT_EQ(loggedAtTheEnd, logged());
      EXPECT_EQ(standingThen, QStringList());
    } else {
      EXPECT_TRUE(endCodes.isEmpty()) << endCodes.size();
      EXPECT_TRUE(AppLumarin->isVisible());
    }
    FreeForms();
    EMailAccountCount = 0;
  }
}

// «Μαζική αποστολή» to a book of 303 addresses over a desk's link to its server (replies 2 ms late,
// as on a network). Three messages go; then the mail server's link is reset and refused, so that
// every other message fails at once, each logged as it comes. She closes the main window while the
// messages fail, or once the box that tells the outcome stands. The program's thread answers
// throughout; her close is asked about, with how many went so far («Ναι» stops what is left, «Όχι»
// lets it run out); the outcome is told, the failures counted and logged; and a close that comes
// while that box stands leaves it for her to read: the program ends only once she has closed it.
TEST_F(ProgramEnd, ABulkSendWhoseEveryMessageFailsAsksAboutTheCloseAndTheOutcomeIsRead) {
  enum TWhen { WhileFailing, AtTheOutcome };
  const struct {
    const char* name;
    TWhen when;
    const char* answer;  // to the question about the close
  } cases[] = {
      {"closed while the messages fail, «Ναι»", WhileFailing, "Ναι"},
      {"closed while the messages fail, «Όχι»", WhileFailing, "Όχι"},
      {"closed while the outcome's box stands", AtTheOutcome, nullptr},
  };
  const int total = 303;
  TSmtpTestServer::Options options;
  TSmtpTestServer server(options);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM email_sent");
    exec("DELETE FROM emails");
    QStringList rows;
    for (int i = 1; i <= total; ++i) rows << QString("(0, 'x', 'g%1@x.test')").arg(i);
    exec("INSERT INTO emails (book, name, email) VALUES " + rows.join(", "));
    TestProxy smtp(server.port(), 180);
    endCodes.clear();
    start();
    ASSERT_TRUE(AppLumarin->StartedUp());
    proxy->delayReplies(2);
    useMailServer(server, options, smtp);
    const int before = server.messageCount();

    ScreenWithoutDesktop screen;
    QStringList asked, told, toldAtTheEnd, standingThen;
    int loggedAtTheEnd = -1, closes = 0;
    bool failing = false, outcomeStoodTheClose = false;
    TAppLumarin::Hooks().endProgram = [&](int code) {
      endCodes << code;
      toldAtTheEnd = told;
      standingThen = standing();
      loggedAtTheEnd = logged();
    };
    QPointer<TfrmEMailSend> editor;
    QPointer<QMessageBox> reading;
    const auto closeTheMainWindow = [&] {
      ++closes;
      QTimer::singleShot(0, AppLumarin, [] { AppLumarin->close(); });
    };
    // Her: the question answered as the case says; a message read, and where the case says so,
    // the main window closed while it stands and the message closed only a while after.
    QTimer she;
    QObject::connect(&she, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      if (box->buttons().size() > 1) {
        if (!asked.isEmpty() && asked.last() == box->text()) return;
        asked << box->text();
        QAbstractButton* b = box->button(QString(c.answer) == "Ναι" ? QMessageBox::Yes : QMessageBox::No);
        QTimer::singleShot(0, b, [b] { b->click(); });
        return;
      }
      if (told.isEmpty() || told.last() != box->text()) {
        told << box->text();
        if (c.when == AtTheOutcome && closes == 0) {
          closeTheMainWindow();
          return;
        }
      }
      if (box == reading) return;
      reading = box;
      // Closed after a while: the close that came meanwhile has left it standing, the program too.
      const int after = c.when == AtTheOutcome ? 1000 : 0;
      QTimer::singleShot(after, box, [&, box] {
        outcomeStoodTheClose = outcomeStoodTheClose || (closes == 1 && endCodes.isEmpty() && box->isVisible());
        box->buttons().constFirst()->click();
      });
    });
    she.start(50);
    // The window, the bulk send started in it as she starts one; once three messages went, as the
    // window counts them, every other fails at once.
    modals.enqueue([&](QDialog& d) {
      editor = &dynamic_cast<TfrmEMailSend&>(d);
      QTimer::singleShot(0, &d, [&] {
        QTest::mouseClick(editor->cbMultiSend, Qt::LeftButton);
        editor->edSubject->setFocus();
        TypeKeys(editor->edSubject, "Προσφορά");
        QTest::mouseClick(editor->btnSend, Qt::LeftButton);
      });
      return d.exec();
    });
    QTimer link;
    QObject::connect(&link, &QTimer::timeout, [&] {
      if (failing || !editor || editor->pbSend->value() < 3) return;
      failing = true;
      smtp.refuse();
      smtp.resetAll();
      if (c.when == WhileFailing) closeTheMainWindow();
    });
    link.start(5);
    // Once the sending she let go on is over and told, she closes again.
    QTimer again;
    QObject::connect(&again, &QTimer::timeout, [&] {
      if (closes == 1 && QString(c.answer) == "Όχι" && editor && !editor->Sending() && !told.isEmpty() &&
          QApplication::activeModalWidget() == editor)
        closeTheMainWindow();
    });
    again.start(50);
    THeartbeat beat;
    (*AppLumarin->Entries.find("mnEmailSend"))(AppLumarin);
    EXPECT_TRUE(RunUntil([&] { return !editor && !endCodes.isEmpty(); }, 90000));
    link.stop();
    again.stop();
    she.stop();
    // As the program counts them: a message whose link was reset as its end went may have reached
    // the server, yet its sender heard only the failure.
    const int failed = count("SELECT COUNT(*) FROM email_sent WHERE to_email LIKE '%ΣΦΑΛΜΑ%'");
    const int sent = logged() - failed;
    std::cout << c.name << ": " << sent << " went, " << failed << " failed, " << logged() << " logged, "
              << server.messageCount() - before << " on the server; the thread held " << beat.longestMs()
              << " ms at most; asked: " << asked.join(" | ").toStdString()
              << "; told: " << told.join(" | ").toStdString() << "\n";

    EXPECT_LT(beat.longestMs(), 1000);
    EXPECT_GE(sent, 3);
    EXPECT_GE(server.messageCount() - before, sent);
    EXPECT_GT(failed, 0);
    if (c.when == WhileFailing) {
      // With how many went by then (a result may still have been on its way).
      ASSERT_EQ(asked.size(), 1) << asked.join("\n").toStdString();
      const QRegularExpressionMatch went =
          QRegularExpression(QString("^Η αποστολή συνεχίζεται: στάλθηκαν (\\d+) από τα %1 μηνύματα\\.").arg(total))
              .match(asked[0]);
      ASSERT_TRUE(went.hasMatch()) << asked[0].toStdString();
      EXPECT_LE(went.captured(1).toInt(), sent);
    } else {
      EXPECT_TRUE(asked.isEmpty()) << asked.join("\n").toStdString();
      EXPECT_TRUE(outcomeStoodTheClose) << "the outcome's box went with the close";
    }
    // The outcome, told once: what went, what failed and, when she stopped it, what was left.
    ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
    EXPECT_TRUE(told[0].startsWith(QString("Σταλθέντα μυνήματα : %1\nΑπέτυχαν : %2 (σημειώθηκαν στα απεσταλμένα "
                                           "με «ΣΦΑΛΜΑ»)")
                                       .arg(sent)
                                       .arg(failed)))
        << told[0].toStdString();
    const int left = total - sent - failed;
    if (left > 0)
      EXPECT_TRUE(told[0].endsWith(
          QString("Η αποστολή διακόπηκε: τα υπόλοιπα %1 από τα %2 μηνύματα δεν στάλθηκαν.").arg(left).arg(total)))
          << told[0].toStdString();
    else EXPECT_EQ(failed, total - sent);
    if (QString(c.answer) == "Όχι") EXPECT_EQ(left, 0);
    // The program ended after she had read it, all of it logged by then.
    EXPECT_EQ(endCodes, QList<int>({0}));
    EXPECT_EQ(toldAtTheEnd, told);
    EXPECT_EQ(loggedAtTheEnd, logged());
    EXPECT_EQ(standingThen, QStringList());
    proxy->delayReplies(0);
    FreeForms();
    EMailAccountCount = 0;
  }
}

// A window holding typed work, the link gone, and the window's own close (not the program's end):
// what is not stored is named, and she chooses. «Όχι», or the question closed, keeps the window
// with what she typed, and its next close stores it once the link is back; «Ναι» closes it without
// it. The notes, a row editor («Θέματα email»), the exclusion list, the bar users and the address
// book alike.
TEST_F(ProgramEnd, AWindowsOwnCloseOnADeadLinkNamesWhatIsNotStoredAndGoesBackToIt) {
  const struct {
    const char* name;
    TMsgButton answer;
    bool stays;
  } answers[] = {
      {"«Όχι»", TMsgButton::No, true},
      {"the question closed", TMsgButton::Cancel, true},
      {"«Ναι»", TMsgButton::Yes, false},
  };
  const QString question = "\n\nΝα κλείσει το παράθυρο χωρίς να αποθηκευτούν; Με «Όχι» το παράθυρο μένει ανοιχτό.";
  for (const TTypedWindow& w : TypedWindows())
    for (const auto& a : answers) {
      SCOPED_TRACE(std::string(w.name) + ", " + a.name);
      startOver([&] {
        for (const char* table : {"notes", "email_subjects", "exclude_sync", "bar_users", "emails"})
          exec(QString("DELETE FROM ") + table);
        exec(w.rows);
      });
      ASSERT_TRUE(AppLumarin->StartedUp());
      bool stayed = false, closedAfter = false;
      QString heldAfter;
      QStringList asked;
      const auto work = [&](QWidget& window) {
        w.type(window);
        messages().clear();
        proxy->refuse();
        proxy->cutAll();
        ScriptedDialogs::instance().answers << w.before << a.answer;
        window.close();
        asked = messages();
        stayed = window.isVisible();
        heldAfter = stayed ? w.held(window) : QString();
        proxy->accept();
        if (stayed) {
          ScriptedDialogs::instance().answers << w.before;
          window.close();
        }
        closedAfter = !window.isVisible();
      };
      if (w.modal) {
        modals.enqueue([&](QDialog& d) {
          d.show();
          work(d);
          return d.result();
        });
        (*AppLumarin->Entries.find(w.entry))(AppLumarin);
      } else {
        (*AppLumarin->Entries.find(w.entry))(AppLumarin);
        QWidget* shown = window(w.object);
        ASSERT_TRUE(shown && shown->isVisible());
        work(*shown);
      }
      const QStringList named = asked.filter(w.named);
      ASSERT_EQ(named.size(), 1) << asked.join("\n").toStdString();
      EXPECT_TRUE(named[0].endsWith(question)) << named[0].toStdString();
      EXPECT_EQ(stayed, a.stays);
      if (a.stays) EXPECT_EQ(heldAfter, w.typed);
      EXPECT_TRUE(closedAfter);
      EXPECT_TRUE(endCodes.isEmpty());
      EXPECT_EQ(QueryRows(*db, w.sql).join("\n"), a.stays ? w.typed : w.storedBefore);
      FreeForms();
    }
}

// In the address book a name typed into a cell, the edit still open, and the link gone. She turns
// to the main window and back: that ends nothing, so nothing is stored or told, and the cell is
// under edit as she typed it. She ends it with «Καταχώρηση»: its store fails, she is told which
// cell is not stored, and the cell stays under edit as she typed it; once the link is back,
// «Καταχώρηση» stores it.
TEST_F(ProgramEnd, ACellLeftOnADeadLinkStaysUnderEditAsTyped) {
  exec("INSERT INTO emails ( book, name, email, note ) VALUES ( 0, 'Φίλος', 'friend@x.gr', '' )");
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  (*AppLumarin->Entries.find("mnEmailsAddressBook"))(AppLumarin);
  auto* book = static_cast<TfrmEMailsBook*>(window("frmEMailsBook"));
  ASSERT_TRUE(book && book->isVisible());
  book->activateWindow();
  ASSERT_TRUE(RunUntil([&] { return QApplication::activeWindow() == book; }));
  QTableView* grid = book->dbgrEMails;
  grid->setCurrentIndex(grid->model()->index(0, 0));
  book->mnChange->trigger();
  EnterByTab(grid);
  TypeKeys(grid, "{F2}{Ctrl+A}Φίλη");
  messages().clear();
  proxy->refuse();
  proxy->cutAll();
  const auto typedInCell = [&] {
    auto* cell = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(0, 0)));
    return cell ? cell->text().toStdString() : "(no cell under edit)";
  };

  AppLumarin->activateWindow();
  EXPECT_TRUE(RunUntil([&] { return QApplication::activeWindow() == AppLumarin; }));
  RunFor(200);
  EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
  book->activateWindow();
  ASSERT_TRUE(RunUntil([&] { return QApplication::activeWindow() == book; }));
  EXPECT_EQ(typedInCell(), "Φίλη");

  QToolButton* post = book->DBNavigator1->findChild<QToolButton*>("DBNavigator1Post");
  QTest::mouseClick(post, Qt::LeftButton);
  RunFor(200);
  EXPECT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages().last().startsWith("Η αλλαγή της επαφής «Φίλος» στη στήλη «Όνομα» («Φίλη») δεν αποθηκεύτηκε:"))
      << messages().last().toStdString();
  EXPECT_EQ(typedInCell(), "Φίλη");

  proxy->accept();
  QTest::mouseClick(post, Qt::LeftButton);
  EXPECT_EQ(QueryRows(*db, "SELECT name FROM emails"), QStringList({"Φίλη"}));
  EXPECT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
}

// Counts the window system's closes (client messages) sent to a window, and the Escape keys
// pressed on one, as they come in, before the program does anything with them.
class TClosesDelivered : public QAbstractNativeEventFilter {
public:
  TClosesDelivered() { qApp->installNativeEventFilter(this); }
  ~TClosesDelivered() override { qApp->removeNativeEventFilter(this); }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t kind = event->response_type & 0x7f;
    if (kind == XCB_KEY_PRESS && escape_ != 0 && static_cast<const xcb_key_press_event_t*>(message)->detail == escape_)
      ++closes;
    if (kind != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (AppLumarin && AppLumarin->windowHandle() && client->window == AppLumarin->windowHandle()->winId()) ++count;
    if (client->format == 32 && client->data.data32[0] == deleteWindow_) ++closes;
    return false;
  }
  int count = 0;  // client messages to the main window
  // Closes that reached the program: the window manager's (WM_DELETE_WINDOW) to any window of
  // it, and Escape pressed on one, which no window manager sends.
  int closes = 0;

private:
  const xcb_keycode_t escape_ = [] {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->connection() ? KeyCodeOf(XKeyEscape) : xcb_keycode_t(0);
  }();
  const xcb_atom_t deleteWindow_ = [] {
    xcb_connection_t* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                              ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection()
                              : nullptr;
    if (!x) return xcb_atom_t(XCB_ATOM_NONE);
    std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, 16, "WM_DELETE_WINDOW"), nullptr), std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  }();
};

// Presses the main window's close from a thread of its own once the program's thread has been
// held for a second (a save waits on the link), as a person presses again when nothing seems to
// happen; never past its deadline.
class TPressWhenHeld {
public:
  explicit TPressWhenHeld(QWidget* window) : window_(xcb_window_t(window->windowHandle()->winId())) {
    clock_.start();
    QObject::connect(&beat_, &QTimer::timeout, [this] { lastBeat_ = clock_.elapsed(); });
    beat_.start(50);
    thread_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      while (!stop_ && clock_.elapsed() < 90000) {
        if (clock_.elapsed() - lastBeat_ > 1000) {
          PressCloseButton(window_);
          pressed_ = true;
          return;
        }
        wake_.wait_for(lock, std::chrono::milliseconds(50));
      }
    });
  }
  ~TPressWhenHeld() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  bool pressed() const { return pressed_; }

private:
  xcb_window_t window_;
  QElapsedTimer clock_;
  QTimer beat_;
  std::atomic<qint64> lastBeat_{0};
  std::atomic<bool> pressed_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

// On an X screen, where the window manager's close of the main window comes while a modal
// window blocks it.
class ProgramEndOnX : public ProgramEnd {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs an X screen: run as ProgramEnd.OnAnXScreen";
    ProgramEnd::SetUp();
    // The windows' own modal loops, as the program runs them.
    SetModalHandler({});
  }

  // The main window on screen, its window system's window with it.
  static bool mainStands() {
    return AppLumarin && AppLumarin->isVisible() && AppLumarin->windowHandle() && AppLumarin->windowHandle()->handle();
  }

  // What a close pressed again while a question stood left standing.
  struct TAtQuestion {
    QString asked;
    bool mainStood = false;
    bool questionStood = false;
    QStringList told;  // the messages that came meanwhile (the desk's own, of the link)
  };
  // Once a question box stands, the main window's close is pressed again (unless another press
  // is on its way: then until `delivered` closes came in); once the window system delivered it
  // and what it set going has run, what stands is noted and the box answered with `answer`.
  // A message box over it is read and answered with its only button.
  void atQuestion(bool press, int delivered, const QString& answer, TAtQuestion& seen) {
    question_ = std::make_unique<QTimer>();
    QObject::connect(question_.get(), &QTimer::timeout, [this, press, delivered, answer, &seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box && box != asking_ && box->buttons().size() == 1) {
        if (seen.told.isEmpty() || seen.told.last() != box->text()) seen.told << box->text();
        QTimer::singleShot(0, box, [box] { box->buttons().constFirst()->click(); });
        return;
      }
      if (stage_ == 0) {
        if (!box) return;
        seen.asked = box->text();
        asking_ = box;
        if (press) PressCloseButton(AppLumarin);
        stage_ = 1;
      } else if (stage_ == 1) {
        if (closes_.count >= delivered) stage_ = 2;
      } else {
        question_->stop();
        seen.mainStood = mainStands();
        seen.questionStood = asking_ && asking_->isVisible();
        if (!asking_) return;
        for (QAbstractButton* b : asking_->buttons())
          if (b->text() == answer) b->click();
      }
    });
    stage_ = 0;
    question_->start(50);
  }

  // Once the window named stands as the modal window, work is done in it and the main window's
  // close is pressed; true when that happened. The window's own loop runs meanwhile.
  void onceItStands(const char* name, const std::function<void(QWidget&)>& work) {
    watch_ = std::make_unique<QTimer>();
    QObject::connect(watch_.get(), &QTimer::timeout, [this, name, work] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal->objectName() != QLatin1String(name) || !modal->isVisible()) return;
      watch_->stop();
      work(*modal);
      pressed = true;
      PressCloseButton(AppLumarin);
      // A close that never came: the test ends the window itself after its deadline.
      QTimer::singleShot(10000, modal, [modal] { modal->close(); });
    });
    watch_->start(100);
  }

  bool pressed = false;
  TClosesDelivered closes_;

private:
  std::unique_ptr<QTimer> watch_;
  std::unique_ptr<QTimer> question_;
  int stage_ = 0;
  QPointer<QMessageBox> asking_;
};

// Notes typed, the link stalled or gone, and the main window's close pressed twice: again while
// the notes' save waits on the link, or while the question about them stands. The question stays
// until she answers it; «Όχι» keeps the program with the notes as typed, and once the link is
// back the next close stores them and ends the program.
TEST_F(ProgramEndOnX, ASecondCloseLeavesTheNotesQuestionStanding) {
  const struct {
    const char* name;
    bool stalled;
  } cases[] = {
      {"the link stalled, pressed again while the save waits", true},
      {"the link gone, pressed again while the question stands", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM notes");
    endCodes.clear();
    start();
    ASSERT_TRUE(AppLumarin->StartedUp());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(AppLumarin));
    QWidget* notes = typeNotes("Κλειδιά στο 12");
    ASSERT_TRUE(notes);
    ScreenWithoutDesktop screen;
    TAtQuestion seen;
    const int before = closes_.count;
    atQuestion(!c.stalled, before + 2, "Όχι", seen);
    std::unique_ptr<TPressWhenHeld> again;
    if (c.stalled) {
      proxy->freeze(120);
      again = std::make_unique<TPressWhenHeld>(AppLumarin);
    } else {
      proxy->refuse();
      proxy->cutAll();
    }
    QElapsedTimer clock;
    clock.start();
    PressCloseButton(AppLumarin);
    EXPECT_TRUE(RunUntil([&] { return !seen.asked.isEmpty() && !QApplication::activeModalWidget(); }, 90000));
    std::cout << c.name << ": the question came and was answered after " << clock.elapsed() << " ms\n";
    if (again) EXPECT_TRUE(again->pressed());
    EXPECT_TRUE(seen.asked.contains("σημειώσεις")) << seen.asked.toStdString();
    EXPECT_TRUE(seen.asked.endsWith("Με «Όχι» το παράθυρο μένει ανοιχτό.")) << seen.asked.toStdString();
    EXPECT_TRUE(seen.questionStood);
    EXPECT_TRUE(seen.mainStood);
    EXPECT_TRUE(mainStands());
    EXPECT_TRUE(notes->isVisible());
    EXPECT_EQ(notes->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), "Κλειδιά στο 12");
    EXPECT_TRUE(endCodes.isEmpty());

    proxy->thaw();
    proxy->accept();
    AppLumarin->close();
    EXPECT_EQ(endCodes, QList<int>({0}));
    EXPECT_EQ(ReadNotes(*db), QStringList({"Κλειδιά στο 12"}));
    FreeForms();
  }
}

// «Θέματα email», a subject changed, and the main window's close under it: the editor asks its
// question; «Ναι» stores the change and «Όχι» drops it; then the program ends. The close pressed
// again while the question stands changes nothing: the question stays until she answers it.
TEST_F(ProgramEndOnX, ARowEditorUnderTheMainWindowsCloseAsksItsQuestion) {
  const struct {
    const char* answer;
    bool again;
    const char* stored;
  } cases[] = {
      {"Ναι", false, "Νέο θέμα"},
      {"Όχι", false, "Παλιό θέμα"},
      {"Ναι", true, "Νέο θέμα"},
      {"Όχι", true, "Παλιό θέμα"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + (c.again ? ", pressed again" : ""));
    exec("DELETE FROM email_subjects");
    exec("INSERT INTO email_subjects ( subject ) VALUES ( 'Παλιό θέμα' )");
    endCodes.clear();
    pressed = false;
    start();
    ASSERT_TRUE(AppLumarin->StartedUp());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(AppLumarin));
    ScreenWithoutDesktop screen;
    TAtQuestion seen;
    atQuestion(c.again, closes_.count + (c.again ? 2 : 1), c.answer, seen);
    onceItStands("frmEmailSubjects", [](QWidget& window) {
      auto& editor = static_cast<TfrmEmailSubjects&>(window);
      editor.btEdit->click();
      QLineEdit* subject = editor.DBEdit1;
      subject->setFocus();
      TypeKeys(subject, "{Ctrl+A}Νέο θέμα");
    });
    (*AppLumarin->Entries.find("mnEmailsSubjects"))(AppLumarin);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(seen.asked, "Να αποθηκευτούν οι αλλαγές της εγγραφής;");
    EXPECT_TRUE(seen.questionStood);
    EXPECT_TRUE(seen.mainStood);
    EXPECT_TRUE(seen.told.isEmpty()) << seen.told.join("\n").toStdString();
    EXPECT_EQ(QueryRows(*db, "SELECT subject FROM email_subjects"), QStringList({c.stored}));
    EXPECT_TRUE(RunUntil([&] { return count("SELECT COUNT(*) FROM lock_status") == 0; }));
    EXPECT_EQ(endCodes, QList<int>({0}));
    EXPECT_EQ(standingAtTheEnd, QStringList());
    FreeForms();
  }
}

// «Backup on exit» on a stalled link, and the main window's close pressed again while the backup's
// window stands: the backup goes on as the first close started it, the program stays until she
// stops it, and she is told that it stopped.
TEST_F(ProgramEndOnX, ASecondCloseLeavesTheBackupOnExitRunning) {
  QTemporaryDir folder;
  writeUserIni(("[Backup]\r\nBackupOnExit=1\r\nBackupFolder1=" + folder.path() + "\r\n").toUtf8());
  TAppLumarin::Hooks().exitBackup = [] { RunExitBackup(); };
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(AppLumarin));
  proxy->freeze(60);
  ScreenWithoutDesktop screen;
  BackupWatcher she(3000);
  int stage = 0, delivered = 0;
  bool mainStood = false, backupStood = false;
  QTimer again;
  QObject::connect(&again, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    const bool backupStands = top && top->objectName() == QLatin1String("dlgWorkRunning");
    if (stage == 0 && backupStands) {
      delivered = closes_.count + 1;
      PressCloseButton(AppLumarin);
      stage = 1;
    } else if (stage == 1 && closes_.count >= delivered) {
      stage = 2;
    } else if (stage == 2) {
      mainStood = mainStands();
      backupStood = backupStands;
      again.stop();
    }
  });
  again.start(50);
  PressCloseButton(AppLumarin);
  EXPECT_TRUE(RunUntil([&] { return !endCodes.isEmpty(); }, 60000));
  proxy->thaw();
  EXPECT_EQ(stage, 2);
  EXPECT_TRUE(mainStood);
  EXPECT_TRUE(backupStood);
  EXPECT_GE(she.elapsed(), 3000);
  EXPECT_EQ(endCodes, QList<int>({0}));
  const QStringList told = she.seen.filter("Το αντίγραφο ασφαλείας");
  ASSERT_EQ(told.size(), 1) << she.seen.join("\n").toStdString();
  EXPECT_TRUE(told[0].contains("Το αντίγραφο ασφαλείας διακόπηκε.")) << told[0].toStdString();
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
  ForgetReadUserSettings();
}

// «Αλλαγή στοιχείων» of an arrival, a name typed into «Όνομα 2», and the main window's close: the
// change window ends as its own close ends it (nothing stored, the booking free again), and only
// then the program.
TEST_F(ProgramEndOnX, TheChangeWindowEndsAsItsOwnCloseEndsItThenTheProgram) {
  exec("INSERT INTO touroper (touroper_id, display_name) VALUES (1, 'ΤΑΞΙΔΙΑ')");
  exec("INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES (1, 'ΔΙΚΛΙΝΟ', 'DBL')");
  exec("INSERT INTO rooms (room_number, room_type_id, hotel_id) VALUES ('11', 1, 1)");
  exec(QStringLiteral("INSERT INTO bookings (booking_id, booking_number, touroper_id, room_number, arrival, departure, "
                      "booking_status, name_1, lead_name, days_1) VALUES (1, '101', 1, '11', '%1', '%2', 0, 'ΑΛΦΑ', "
                      "'ΑΛΦΑ', 7)")
           .arg(Today().toString("yyyy-MM-dd"), Today().addDays(7).toString("yyyy-MM-dd")));
  start();
  ASSERT_TRUE(AppLumarin->StartedUp());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(AppLumarin));
  auto* arrivals = AppLumarin->DayView->findChild<QTableView*>("grdTodayArrivals");
  QTest::mouseClick(arrivals->viewport(), Qt::LeftButton, {},
                    arrivals->visualRect(arrivals->model()->index(0, 9)).center());
  messages().clear();
  onceItStands("FrmBookingModify", [](QWidget& change) {
    auto* name2 = change.findChild<QLineEdit*>("edName2");
    name2->setFocus();
    TypeKeys(name2, "ΒΗΤΑ");
  });
  AppLumarin->DayView->popArrivals->findChild<QAction*>("popArrivalsChangeData")->trigger();
  EXPECT_TRUE(pressed);
  EXPECT_EQ(endCodes, QList<int>({0}));
  EXPECT_EQ(standingAtTheEnd, QStringList());
  EXPECT_EQ(QueryRows(*db, "SELECT name_2 FROM bookings"), QStringList({""}));
  EXPECT_TRUE(RunUntil([&] { return count("SELECT COUNT(*) FROM lock_status") == 0; }));
  EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}
// Under a real window manager (openbox), whose own key Alt+F4 closes the active window, also held
// down (the key repeats), and whose title bars carry a close button.
class ProgramEndUnderAWindowManager : public ProgramEndOnX {
protected:
  void SetUp() override {
    if (!WindowManagerRuns()) GTEST_SKIP() << "needs a window manager: run as ProgramEnd.UnderAWindowManager";
    ProgramEndOnX::SetUp();
  }
  void TearDown() override {
    if (WindowManagerRuns()) KeysUp({XKeyF4, XKeyAltL});
    ProgramEndOnX::TearDown();
  }

  // The question box standing, if one does.
  static QMessageBox* question() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }
  static void answer(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
      if (b->text() == text) QTimer::singleShot(0, b, [b] { b->click(); });
  }

  // The ways she closes a question without answering it.
  struct TQuestionClose {
    const char* name;
    std::function<void(QMessageBox*)> close;
    int heldMs;  // Alt+F4 held down this long (none: 0)
  };
  static inline const TQuestionClose QuestionCloses[] = {
      {"Alt+F4",
       [](QMessageBox*) {
         PressKeys({XKeyAltL, XKeyF4});
       },
       0},
      {"its ✕", [](QMessageBox* box) { ClickOnScreen(TitleBarCloseButton(box)); }, 0},
      {"the window manager's close", [](QMessageBox* box) { PressCloseButton(box); }, 0},
      {"Escape", [](QMessageBox*) { PressKeys({XKeyEscape}); }, 0},
      {"Alt+F4 held down",
       [](QMessageBox*) {
         KeysDown({XKeyAltL, XKeyF4});
       },
       2000},
  };

  // Once the question that starts with `asked` stands, it is closed her way; once that is over (a
  // held key let go) and no question stood for a while, or one still stands after the key was let
  // go, `settled` runs. The timer's loop runs inside the windows' own. A case that does not end
  // within its deadline fails, saying where it stood, and is then ended (giveUp).
  void closeQuestion(const QString& asked, const TQuestionClose& how, const std::function<void()>& settled) {
    stage_ = 0;
    clickedToFront_ = false;
    ender_.reset();
    since_.start();
    driver_ = std::make_unique<QTimer>();
    deadline_ = std::make_unique<QTimer>();
    deadline_->setSingleShot(true);
    QObject::connect(deadline_.get(), &QTimer::timeout, [this, &how] {
      if (endCodes.isEmpty())
        giveUp(std::string(how.name) + ": the case did not end within 90 s, at step " + std::to_string(stage_) +
               " of the question's close; " + focusState());
    });
    deadline_->start(90000);
    QObject::connect(driver_.get(), &QTimer::timeout, [this, asked, &how, settled] {
      QMessageBox* box = question();
      if (stage_ == 0) {
        if (!box || !box->text().startsWith(asked) || !box->isVisible()) {
          if (since_.elapsed() > 60000)
            giveUp(std::string(how.name) + ": the question never stood within 60 s; " + focusState());
          return;
        }
        // Once the window manager gave it the keyboard, as it does a question that comes up. One
        // that came up without it she clicks on, on its title bar, as a person does.
        if (!HasKeyboardFocus(box)) {
          if (!clickedToFront_ && since_.elapsed() > 5000) {
            std::cerr << how.name << ": the question came up without the keyboard; " << focusState()
                      << "; clicked on its title bar" << std::endl;
            ClickOnScreen(TitleBarMiddle(box));
            clickedToFront_ = true;
          } else if (since_.elapsed() > 60000) {
            giveUp(std::string(how.name) + ": the question never had the keyboard within 60 s; " + focusState());
          }
          return;
        }
        closesBefore_ = closes_.closes;
        closed_ = box;
        closedAgain_ = 0;
        how.close(box);
        clock_.start();
        stage_ = 1;
      } else if (stage_ == 1) {
        if (how.heldMs && clock_.elapsed() >= how.heldMs) {
          KeysUp({XKeyF4, XKeyAltL});
          closesWhileHeld = closes_.closes - closesBefore_;
          clock_.start();
          stage_ = 2;
        } else if (!how.heldMs) {
          stage_ = 2;
        }
      } else if (stage_ == 2) {
        if (box) {
          quiet_.invalidate();
          // The same question standing a while after a close that never reached the program (the
          // window manager sent it no close, the key went to no window of it): she closes it
          // again, as a person does. A close that reached it (Escape too) and left it standing,
          // or another question, is what the case notes: what the program did with her first.
          if (!how.heldMs && box == closed_ && closes_.closes == closesBefore_ && clock_.elapsed() >= 3000 &&
              closedAgain_ < 3) {
            std::cerr << how.name << ": the question still stood 3 s after a close that never reached the program; "
                      << focusState() << "; closed again" << std::endl;
            ++closedAgain_;
            how.close(box);
            clock_.start();
            return;
          }
          if (clock_.elapsed() < (how.heldMs ? 700 : 10000)) return;
        } else if (!quiet_.isValid()) {
          quiet_.start();
          return;
        } else if (quiet_.elapsed() < 700) {
          return;
        }
        driver_->stop();
        settled();
      }
    });
    driver_->start(50);
  }

  int closesWhileHeld = 0;  // the closes the window manager sent while the key was held down

private:
  // Where the keyboard is, and the windows it could be on.
  static std::string focusState() {
    const auto id = [](const QWidget* w) {
      return w && w->windowHandle() ? QString::number(w->windowHandle()->winId(), 16).toStdString() : std::string("-");
    };
    QMessageBox* box = question();
    QWidget* modal = QApplication::activeModalWidget();
    return "question " + (box ? "«" + box->text().toStdString() + "» " + id(box) : std::string("none")) + ", modal " +
           (modal ? modal->objectName().toStdString() + " " + id(modal) : std::string("none")) + ", main window " +
           id(AppLumarin) + ", the keyboard on " + KeyboardFocusWindow();
  }
  // The case failed: every question is answered «Ναι» (or its only button) and every window
  // closed, until the program ended, so the next case and the test program go on.
  void giveUp(const std::string& why) {
    ADD_FAILURE() << why;
    std::cerr << "gave up: " << why << std::endl;
    driver_->stop();
    deadline_->stop();
    KeysUp({XKeyF4, XKeyAltL});
    ender_ = std::make_unique<QTimer>();
    QObject::connect(ender_.get(), &QTimer::timeout, [this] {
      if (!endCodes.isEmpty()) {
        ender_->stop();
      } else if (QMessageBox* box = question()) {
        QAbstractButton* yes = box->buttons().constFirst();
        for (QAbstractButton* b : box->buttons())
          if (b->text() == "Ναι") yes = b;
        QTimer::singleShot(0, yes, [yes] { yes->click(); });
      } else if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
      } else if (AppLumarin) {
        AppLumarin->close();
      }
    });
    ender_->start(300);
  }

  std::unique_ptr<QTimer> driver_, deadline_, ender_;
  int stage_ = 0;
  int closesBefore_ = 0;
  bool clickedToFront_ = false;
  QPointer<QMessageBox> closed_;  // the question she closed
  int closedAgain_ = 0;           // the times she closed it again
  QElapsedTimer clock_, quiet_, since_;
};

// «Θέματα email», a subject changed, and the main window closed: the row editor asks «Να
// αποθηκευτούν οι αλλαγές της εγγραφής;». She closes the question without answering it: by
// Alt+F4, its ✕, the window manager's close, Escape, or Alt+F4 held down. The question goes, the
// editor stays with the subject as typed and the program stays; at her next close «Ναι» stores it
// and the program ends.
TEST_F(ProgramEndUnderAWindowManager, ClosingTheRowEditorsQuestionGoesBackToTheRecord) {
  for (const TQuestionClose& how : QuestionCloses) {
    SCOPED_TRACE(how.name);
    exec("DELETE FROM email_subjects");
    exec("INSERT INTO email_subjects ( subject ) VALUES ( 'Παλιό θέμα' )");
    endCodes.clear();
    pressed = false;
    start();
    ASSERT_TRUE(AppLumarin->StartedUp());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(AppLumarin));
    ScreenWithoutDesktop screen;
    QPointer<TfrmEmailSubjects> editor;
    bool editorStood = false, mainStood = false, endedMeanwhile = true, questionStood = false;
    QString typed;
    TAtQuestion seenAtTheEnd;
    closeQuestion("Να αποθηκευτούν οι αλλαγές της εγγραφής;", how, [&] {
      QMessageBox* box = question();
      questionStood = box != nullptr;
      editorStood = editor && editor->isVisible();
      typed = editor ? editor->DBEdit1->text() : QString();
      mainStood = mainStands();
      endedMeanwhile = !endCodes.isEmpty();
      // Her answer now: «Ναι» to the question that stands, or to the one her next close brings.
      if (box) {
        answer(box, "Ναι");
      } else {
        atQuestion(false, 0, "Ναι", seenAtTheEnd);
        PressCloseButton(AppLumarin);
      }
    });
    onceItStands("frmEmailSubjects", [&](QWidget& window) {
      editor = static_cast<TfrmEmailSubjects*>(&window);
      editor->btEdit->click();
      editor->DBEdit1->setFocus();
      TypeKeys(editor->DBEdit1, "{Ctrl+A}Νέο θέμα");
    });
    (*AppLumarin->Entries.find("mnEmailsSubjects"))(AppLumarin);
    if (endCodes.isEmpty()) AppLumarin->close();
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(endedMeanwhile);
    EXPECT_TRUE(mainStood);
    EXPECT_TRUE(editorStood);
    EXPECT_EQ(typed, "Νέο θέμα");
    if (!how.heldMs) EXPECT_FALSE(questionStood);
    // Held down, the key repeats: closes keep coming, of the question, the editor and the main window.
    else EXPECT_GT(closesWhileHeld, 3);
    std::cout << how.name << ": " << closesWhileHeld << " closes while held" << std::endl;
    EXPECT_EQ(QueryRows(*db, "SELECT subject FROM email_subjects"), QStringList({"Νέο θέμα"}));
    EXPECT_EQ(endCodes, QList<int>({0}));
    EXPECT_TRUE(RunUntil([&] { return count("SELECT COUNT(*) FROM lock_status") == 0; }));
    FreeForms();
  }
}

// Typed work in the exclusion list, the bar users or the address book, the link gone, and the main
// window closed: the window's close cannot store it and asks. Alt+F4 held down over it then closes
// that question, the window that stays, the main window again, and each question that comes: the
// program stays, with what she typed; once the link is back, her next close stores it and the
// program ends.
TEST_F(ProgramEndUnderAWindowManager, AltF4HeldDownAtTheEndKeepsTheProgramAndTheWork) {
  const TQuestionClose& held = QuestionCloses[4];
  // The exclusion list, the bar users and the address book.
  for (const TTypedWindow& w : TypedWindows().mid(2)) {
    SCOPED_TRACE(w.name);
    exec("DELETE FROM exclude_sync");
    exec("DELETE FROM bar_users");
    exec("DELETE FROM emails");
    exec(w.rows);
    endCodes.clear();
    pressed = false;
    start();
    ASSERT_TRUE(AppLumarin->StartedUp());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(AppLumarin));
    ScreenWithoutDesktop screen;
    QPointer<QWidget> shown;
    bool shownStood = false, mainStood = false, endedMeanwhile = true;
    QString typed;
    closeQuestion(w.named, held, [&] {
      const auto settle = [&] {
        shownStood = shown && shown->isVisible();
        typed = shown ? w.held(*shown) : QString();
        mainStood = mainStands();
        endedMeanwhile = !endCodes.isEmpty();
        // The link back, her next close stores it.
        proxy->accept();
        PressCloseButton(AppLumarin);
      };
      // A question the last repeat brought: she goes back to her work.
      if (QMessageBox* box = question()) {
        answer(box, "Όχι");
        QTimer::singleShot(700, settle);
      } else {
        settle();
      }
    });
    const auto typeAndClose = [&](QWidget& window) {
      shown = &window;
      w.type(window);
      proxy->refuse();
      proxy->cutAll();
    };
    if (w.modal) {
      onceItStands(w.object, typeAndClose);
      (*AppLumarin->Entries.find(w.entry))(AppLumarin);
    } else {
      (*AppLumarin->Entries.find(w.entry))(AppLumarin);
      shown = window(w.object);
      ASSERT_TRUE(shown && QTest::qWaitForWindowExposed(shown));
      shown->activateWindow();
      typeAndClose(*shown);
      PressCloseButton(AppLumarin);
    }
    EXPECT_TRUE(RunUntil([&] { return !endCodes.isEmpty(); }, 30000));
    std::cout << w.name << ": " << closesWhileHeld << " closes while Alt+F4 was held down" << std::endl;
    EXPECT_GT(closesWhileHeld, 3);
    EXPECT_FALSE(endedMeanwhile);
    EXPECT_TRUE(mainStood);
    EXPECT_TRUE(shownStood);
    EXPECT_EQ(typed, w.typed);
    EXPECT_EQ(endCodes, QList<int>({0}));
    proxy->accept();
    EXPECT_EQ(QueryRows(*db, w.sql).join("\n"), w.typed);
    FreeForms();
  }
}

}  // namespace
