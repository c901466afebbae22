// A change whose COMMIT reaches the server while its reply is lost, and so is the answer to the
// question whether it was stored: the window says that nobody knows whether it was done, never
// that it was not (told "not done", the user would do it again). It was stored all the same.
// She stays with what she typed and stores it again: the store in doubt is looked for first,
// once the server answers, so a new record is stored once and a change she made since, a change
// back included, is what is stored; she is told what was found.
#include "common/NumberFormat.h"
#include "common/UserSettings.h"
#include "data/Locks.h"
#include "data/ParamStore.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "kit/WidgetMoneyEdit.h"
#include "kit/WidgetNavigator.h"
#include "kit/WidgetTextEdit.h"
#include "mail/dlgNewContact.h"
#include "mail/frmEMailsBook.h"
#include "mail/frmEmailSubjects.h"
#include "mail/frmEmailTemplates.h"
#include "masterdata/frmBarUsers.h"
#include "masterdata/frmFoodPrices.h"
#include "masterdata/WidgetRoomTypeFields.h"
#include "masterdata/frmNotes.h"
#include "masterdata/frmRoomTypeModify.h"
#include "masterdata/frmRoomTypeNew.h"
#include "masterdata/frmToDoNew.h"
#include "masterdata/frmTourOperModify.h"
#include "masterdata/frmTourOperNew.h"
#include "plan/frmExcludeBookings.h"
#include "platform/core/Clock.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/WidgetModal.h"
#include "support/ProxiedDesk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"
#include "support/TypeKeys.h"
#include "support/WindowWaysOut.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace {

// What she is told: the store in doubt, the doubt still standing at a store again, and what the
// store again found.
const QString InDoubt = "δεν είναι γνωστό αν η αλλαγή αποθηκεύτηκε";
const QString StillInDoubt = "Δεν είναι ακόμη γνωστό αν έγινε η προηγούμενη αποθήκευση";
const QString FoundStored = "η προηγούμενη αποθήκευση, για την οποία δεν ήταν γνωστό αν έγινε, είχε γίνει";
const QString FoundNotStored = "η προηγούμενη αποθήκευση, για την οποία δεν ήταν γνωστό αν έγινε, δεν είχε γίνει";
// Any "not done" word of the program's texts.
bool SaysNotDone(const QString& said) { return said.contains("δεν αποθηκεύτηκ") || said.contains("ΔΕΝ"); }

class ChangesInDoubt : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    savedUser_ = CurrentUserName;
    CurrentUserName = "Ελένη";
    savedFormats_ = NumberFormatSettings;
    NumberFormatSettings.DecimalSeparator = u',';
    NumberFormatSettings.ThousandSeparator = u'.';
  }
  void TearDown() override {
    SetModalHandler({});
    CurrentUserName = savedUser_;
    NumberFormatSettings = savedFormats_;
    ForgetReadParams();
    DbTest::TearDown();
  }
  qint64 count(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(0, 0).toLongLong();
  }
  static ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }
  static QString said() { return dialogs().messages.join('|'); }

  QString savedUser_;
  TNumberFormatSettings savedFormats_;
};

TEST_F(ChangesInDoubt, TheWindowSaysTheOutcomeIsUnknownNeverNotDone) {
  exec("INSERT INTO touroper (touroper_id, display_name, name, enabled) VALUES (7, 'Alpha', 'Alpha', 1)");
  exec("INSERT INTO room_types (room_type_id, room_type_name, short_name) VALUES (1, 'Δίκλινο', 'DBL')");
  const struct {
    const char* what;
    std::function<void(DbConnection&)> change;  // shows the window and changes what it shows
    const char* stored;                         // counts 1 once the change was stored
  } cases[] = {
      {"tour operator",
       [](DbConnection& desk) {
         TfrmTourOperModify w(desk);
         w.show();
         w.btDelete->click();
       },
       "SELECT COUNT(*) = 0 FROM touroper"},
      {"room type",
       [](DbConnection& desk) {
         TfrmRoomTypeModify w(desk);
         w.show();
         ScriptedDialogs::instance().answers.enqueue(TMsgButton::Yes);
         w.btDelete->click();
       },
       "SELECT COUNT(*) = 0 FROM room_types"},
      {"notes",
       [](DbConnection& desk) {
         TfrmNotes w(desk);
         w.show();
         w.Memo1->setPlainText("ΚΛΕΙΔΙ ΣΤΗ ΡΕΣΕΨΙΟΝ");
         w.btSave->click();
       },
       "SELECT COUNT(*) FROM notes WHERE `lines` = 'ΚΛΕΙΔΙ ΣΤΗ ΡΕΣΕΨΙΟΝ'"},
  };
  for (const auto& c : cases) {
    TestProxy proxy(settings().port, 120);
    DbConnection desk("desk");
    desk.open(proxy.through(settings()));
    ScriptedDialogs::instance().reset();
    proxy.loseCommitOutcome();
    c.change(desk);
    EXPECT_EQ(proxy.faults(), 2) << c.what;
    EXPECT_EQ(count(QString::fromUtf8(c.stored)), 1) << c.what;
    const QString said = ScriptedDialogs::instance().messages.join('|');
    EXPECT_TRUE(said.contains("δεν είναι γνωστό αν η αλλαγή")) << c.what << ": " << said.toStdString();
    EXPECT_FALSE(said.contains("ΔΕΝ έγινε") || said.contains("δεν αποθηκεύτηκαν"))
        << c.what << ": " << said.toStdString();
  }
}

// How she stays with a record once told that its store is in doubt: the message of the store,
// or at a close that stored it, «Όχι» to closing without it or the question closed.
enum class TWayBack { Message, No, QuestionClosed };

const char* WayName(TWayBack way) {
  return way == TWayBack::Message ? "the message" : way == TWayBack::No ? "«Όχι»" : "the question closed";
}

// A window where she types a new record: how it is opened on a desk, her work run inside its
// showing; what she types first and what she changes then; her store, told a failure as the way
// back says; whether the record ended (stored: the window closed, the box emptied).
struct TNewRecordWindow {
  const char* name;
  const char* table;
  std::function<void(DbConnection&, const std::function<void(QWidget&)>&)> open;
  std::function<void(QWidget&)> typeFirst;
  std::function<void(QWidget&)> typeLater;
  std::function<void(QWidget&, TWayBack)> store;
  std::function<bool(QWidget&)> ended;
  QList<TWayBack> ways;
  TWayBack again;    // how she stores it again: the way back should it fail once more
  const char* sql;   // its rows
  const char* rows;  // what they are once her later change is stored
};

const QList<TNewRecordWindow>& NewRecordWindows() {
  static const QList<TNewRecordWindow> windows = {
      {"a template",
       "email_templates",
       [](DbConnection& desk, const std::function<void(QWidget&)>& work) {
         TfrmEmailTemplates w(desk);
         w.show();
         w.btInsert->click();
         work(w);
       },
       [](QWidget& w) {
         auto& t = static_cast<TfrmEmailTemplates&>(w);
         EnterByTab(t.DBEdit1);
         TypeKeys(t.DBEdit1, "Καλωσόρισμα");
         EnterByTab(t.DBMemo1);
         TypeKeys(t.DBMemo1, "Αγαπητέ επισκέπτη,");
       },
       [](QWidget& w) {
         auto& t = static_cast<TfrmEmailTemplates&>(w);
         EnterByTab(t.DBMemo1);
         TypeKeys(t.DBMemo1, "{End}{Enter}σας περιμένουμε.");
       },
       [](QWidget& w, TWayBack way) {
         auto& t = static_cast<TfrmEmailTemplates&>(w);
         if (way == TWayBack::Message) return t.btPost->click();
         ScriptedDialogs::instance().answers << TMsgButton::Yes
                                             << (way == TWayBack::No ? TMsgButton::No : TMsgButton::Cancel);
         t.close();
       },
       [](QWidget& w) { return !w.isVisible(); },
       {TWayBack::Message, TWayBack::No, TWayBack::QuestionClosed},
       TWayBack::No,
       "SELECT header, body FROM email_templates",
       "Καλωσόρισμα|Αγαπητέ επισκέπτη,\nσας περιμένουμε."},
      {"a contact of the address book",
       "emails",
       [](DbConnection& desk, const std::function<void(QWidget&)>& work) {
         TfrmEMailsBook book(desk);
         book.show();
         SetModalHandler([&](QDialog& d) {
           d.show();
           work(d);
           return d.result();
         });
         book.mnNewEmail->trigger();
         SetModalHandler({});
       },
       [](QWidget& w) {
         auto& c = static_cast<TdlgNewContact&>(w);
         EnterByTab(c.edName);
         TypeKeys(c.edName, "Κυρία Σμιθ");
         EnterByTab(c.edEmail);
         TypeKeys(c.edEmail, "smith@vip.com");
       },
       [](QWidget& w) {
         auto& c = static_cast<TdlgNewContact&>(w);
         EnterByTab(c.edNote);
         TypeKeys(c.edNote, "σουίτα");
       },
       [](QWidget& w, TWayBack) { static_cast<TdlgNewContact&>(w).btOK->click(); },
       [](QWidget& w) { return !w.isVisible(); },
       {TWayBack::Message},
       TWayBack::Message,
       "SELECT name, email, note FROM emails",
       "Κυρία Σμιθ|smith@vip.com|σουίτα"},
      {"a bar user",
       "bar_users",
       [](DbConnection& desk, const std::function<void(QWidget&)>& work) {
         TfrmBarUsers w(desk);
         w.show();
         work(w);
       },
       [](QWidget& w) {
         auto& u = static_cast<TfrmBarUsers&>(w);
         EnterByTab(u.edNewUser);
         TypeKeys(u.edNewUser, "Μαρία");
       },
       [](QWidget& w) {
         auto& u = static_cast<TfrmBarUsers&>(w);
         EnterByTab(u.edNewUser);
         TypeKeys(u.edNewUser, "{End}{Backspace}να");
       },
       [](QWidget& w, TWayBack) { static_cast<TfrmBarUsers&>(w).btnNewRoom->click(); },
       [](QWidget& w) { return static_cast<TfrmBarUsers&>(w).edNewUser->text().isEmpty(); },
       {TWayBack::Message},
       TWayBack::Message,
       "SELECT user_name FROM bar_users",
       "Μαρίνα"},
      {"a tour operator",
       "touroper",
       [](DbConnection& desk, const std::function<void(QWidget&)>& work) {
         TfrmTourOperNew w(desk);
         w.show();
         work(w);
       },
       [](QWidget& w) {
         auto& t = static_cast<TfrmTourOperNew&>(w);
         EnterByTab(t.edDisplayName);
         TypeKeys(t.edDisplayName, "Alpha");
         EnterByTab(t.edName);
         TypeKeys(t.edName, "Alpha Travel");
       },
       [](QWidget& w) {
         auto& t = static_cast<TfrmTourOperNew&>(w);
         EnterByTab(t.edCountry);
         TypeKeys(t.edCountry, "Ελλάδα");
       },
       [](QWidget& w, TWayBack) { static_cast<TfrmTourOperNew&>(w).btInsert->click(); },
       [](QWidget& w) { return static_cast<TfrmTourOperNew&>(w).edName->text().isEmpty(); },
       {TWayBack::Message},
       TWayBack::Message,
       "SELECT display_name, name, country FROM touroper",
       "Alpha|Alpha Travel|Ελλάδα"},
      {"a room type",
       "room_types",
       [](DbConnection& desk, const std::function<void(QWidget&)>& work) {
         TfrmRoomTypeNew w(desk);
         w.show();
         work(w);
       },
       [](QWidget& w) {
         TRoomTypeFields* f = static_cast<TfrmRoomTypeNew&>(w).Fields;
         EnterByTab(f->edRoomType);
         TypeKeys(f->edRoomType, "Δίκλινο");
         EnterByTab(f->edRoomShort);
         TypeKeys(f->edRoomShort, "DBL");
       },
       [](QWidget& w) {
         TRoomTypeFields* f = static_cast<TfrmRoomTypeNew&>(w).Fields;
         EnterByTab(f->edRoomShort);
         TypeKeys(f->edRoomShort, "{Ctrl+A}ΔΙΚ");
       },
       [](QWidget& w, TWayBack) { static_cast<TfrmRoomTypeNew&>(w).btInsert->click(); },
       [](QWidget& w) { return static_cast<TfrmRoomTypeNew&>(w).Fields->edRoomType->text().isEmpty(); },
       {TWayBack::Message},
       TWayBack::Message,
       "SELECT room_type_name, short_name FROM room_types",
       "Δίκλινο|ΔΙΚ"},
      {"a to-do note",
       "todo",
       [](DbConnection& desk, const std::function<void(QWidget&)>& work) {
         TfrmToDoNew w(desk);
         w.show();
         work(w);
       },
       [](QWidget& w) {
         auto& n = static_cast<TfrmToDoNew&>(w);
         EnterByTab(n.edToDo);
         TypeKeys(n.edToDo, "Παραγγελία κρασιών");
       },
       [](QWidget& w) {
         auto& n = static_cast<TfrmToDoNew&>(w);
         EnterByTab(n.edToDo);
         TypeKeys(n.edToDo, "{End} και νερών");
       },
       [](QWidget& w, TWayBack) { static_cast<TfrmToDoNew&>(w).btOK->click(); },
       [](QWidget& w) { return !w.isVisible(); },
       {TWayBack::Message},
       TWayBack::Message,
       "SELECT note FROM todo",
       "Παραγγελία κρασιών και νερών"},
  };
  return windows;
}

// A new record (a row editor's, the address book's, a bar user, a tour operator, a room type, a
// to-do note), its store told in doubt, and she stays with it (the message, «Όχι», the question
// closed) and changes it; she stores it again once the link is back, or first while it is not
// (told that the store before is still not known, nothing stored twice, and she stays), then
// once it is. One row, with her later change, and she is told what was found: the COMMIT that
// went through, or one cut while the server was out of reach (then it is stored now).
TEST_F(ChangesInDoubt, ANewRecordStoredAgainAfterADoubtIsStoredOnceWithWhatSheChangedSince) {
  struct TCase {
    const TNewRecordWindow* window;
    TWayBack way;
    bool linkBack;  // back when she stores again; else she tries once while it is not
    bool stored;    // the COMMIT in doubt went through
  };
  QList<TCase> cases;
  for (const TNewRecordWindow& w : NewRecordWindows()) {
    for (TWayBack way : w.ways)
      for (bool linkBack : {true, false}) cases << TCase{&w, way, linkBack, true};
    cases << TCase{&w, w.ways.first(), true, false};
  }
  for (const TCase& c : cases) {
    const TNewRecordWindow& w = *c.window;
    SCOPED_TRACE(std::string(w.name) + ", " + WayName(c.way) + (c.linkBack ? ", the link back" : ", not yet") +
                 (c.stored ? "" : ", the COMMIT cut"));
    exec(QStringLiteral("DELETE FROM %1").arg(w.table));
    dialogs().reset();
    TestProxy proxy(settings().port, 120);
    DbSettings through = proxy.through(settings());
    // A COMMIT cut is told in doubt once the server was out of reach for the link's patience.
    if (!c.stored) through.connectTimeout = 1, through.readTimeout = 2;
    DbConnection desk("desk");
    desk.open(through);
    bool stayed = false, ended = false;
    QString toldMeanwhile;
    w.open(desk, [&](QWidget& window) {
      w.typeFirst(window);
      if (c.stored) {
        proxy.loseCommitOutcome();
      } else {
        proxy.refuse();
        proxy.cutAt("COMMIT");
      }
      w.store(window, c.way);
      proxy.accept();
      EXPECT_TRUE(said().contains(InDoubt)) << said().toStdString();
      w.typeLater(window);
      if (!c.linkBack) {
        proxy.refuse();
        dialogs().messages.clear();
        w.store(window, w.again);
        toldMeanwhile = said();
        stayed = !w.ended(window);
        proxy.accept();
      }
      dialogs().messages.clear();
      w.store(window, w.again);
      ended = w.ended(window);
    });
    if (!c.linkBack) {
      EXPECT_TRUE(stayed);
      EXPECT_TRUE(toldMeanwhile.contains(StillInDoubt)) << toldMeanwhile.toStdString();
      EXPECT_FALSE(SaysNotDone(toldMeanwhile)) << toldMeanwhile.toStdString();
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(QueryRows(*db, w.sql).join('\n').toStdString(), w.rows);
    EXPECT_TRUE(said().contains(c.stored ? FoundStored : FoundNotStored)) << said().toStdString();
  }
}

// A write of a setting told in doubt (its COMMIT went through, or was cut while the server was out
// of reach); another desk sets it then, and the desk reads the settings afresh, as a settings
// window does on opening. That reading is what the server holds: her next write, of another
// setting, loads nothing of the doubt back and writes nothing of it, and the setting stays as the
// other desk set it, on the server and on the desk.
TEST_F(ChangesInDoubt, AFreshReadingOfTheSettingsEndsADoubtOfThem) {
  const QStringList first{"BreakfastChild1"}, second{"BreakfastChild2"};
  for (const bool stored : {true, false}) {
    SCOPED_TRACE(stored ? "the COMMIT through" : "the COMMIT cut");
    ForgetReadParams();
    exec("DELETE FROM params WHERE key_name IN ('BreakfastChild1', 'BreakfastChild2')");
    SetParam(*db, "BreakfastChild1", 300, {});
    SetParam(*db, "BreakfastChild2", 400, {});
    TestProxy proxy(settings().port, 120);
    DbSettings through = proxy.through(settings());
    if (!stored) through.connectTimeout = 1, through.readTimeout = 2;
    DbConnection desk("desk");
    desk.open(through);
    ReadParamKeys(desk, first + second);
    ParamDef("BreakfastChild1").load({500, {}});
    if (stored) {
      proxy.loseCommitOutcome();
    } else {
      proxy.refuse();
      proxy.cutAt("COMMIT");
    }
    EXPECT_THROW(WriteParamKeys(desk, first), DbError);
    proxy.accept();
    const auto value = [&](const char* key) {
      return count(QStringLiteral("SELECT value_int FROM params WHERE key_name = '%1'").arg(key));
    };
    ASSERT_EQ(value("BreakfastChild1"), stored ? 500 : 300);
    exec("UPDATE params SET value_int = 700 WHERE key_name = 'BreakfastChild1'");  // another desk
    ReadParamKeys(desk, first);
    ASSERT_EQ(ParamDef("BreakfastChild1").store().valueInt, 700);
    ParamDef("BreakfastChild2").load({450, {}});
    WriteParamKeys(desk, second);
    EXPECT_EQ(ParamDef("BreakfastChild1").store().valueInt, 700);
    EXPECT_EQ(value("BreakfastChild1"), 700);
    EXPECT_EQ(value("BreakfastChild2"), 450);
  }
}

// A new record of a row editor told in doubt (its COMMIT went through, or was cut while the server
// was out of reach); once the link is back she drops it with ✗. The doubt is settled and told as
// found, and the list is read again: it shows what the server holds, standing on her record when
// it was stored, so nothing sends her to enter it a second time. Closed while the server is still
// away (her record not stored on the editor's question), she is told it is not known yet and
// chooses: «Όχι» keeps the window and the doubt, settled by her ✗ once the link is back; «Ναι»
// closes it, telling nothing found.
TEST_F(ChangesInDoubt, ARowEditorsCancelAfterADoubtTellsWhatWasFoundAndShowsIt) {
  struct TEditor {
    const char* name;
    const char* table;
    std::function<std::unique_ptr<QWidget>(DbConnection&)> make;
    std::function<QLineEdit*(QWidget&)> field;
    std::function<std::array<QToolButton*, 3>(QWidget&)> buttons;  // +, ✓, ✗
  };
  const TEditor editors[] = {
      {"templates", "email_templates", [](DbConnection& desk) { return std::make_unique<TfrmEmailTemplates>(desk); },
       [](QWidget& w) { return static_cast<TfrmEmailTemplates&>(w).DBEdit1; },
       [](QWidget& w) {
         auto& t = static_cast<TfrmEmailTemplates&>(w);
         return std::array{t.btInsert, t.btPost, t.btCancel};
       }},
      {"subjects", "email_subjects", [](DbConnection& desk) { return std::make_unique<TfrmEmailSubjects>(desk); },
       [](QWidget& w) { return static_cast<TfrmEmailSubjects&>(w).DBEdit1; },
       [](QWidget& w) {
         auto& t = static_cast<TfrmEmailSubjects&>(w);
         return std::array{t.btInsert, t.btPost, t.btCancel};
       }},
  };
  enum class TWayOut { Cancel, CloseAwayStay, CloseAwayLeave };
  for (const TEditor& e : editors)
    for (const bool stored : {true, false})
      for (const TWayOut way : {TWayOut::Cancel, TWayOut::CloseAwayStay, TWayOut::CloseAwayLeave}) {
        SCOPED_TRACE(std::string(e.name) + (stored ? ", the COMMIT through" : ", the COMMIT cut") +
                     (way == TWayOut::Cancel          ? ", ✗"
                      : way == TWayOut::CloseAwayStay ? ", closed while away, «Όχι»"
                                                      : ", closed while away, «Ναι»"));
        exec(QStringLiteral("DELETE FROM %1").arg(e.table));
        exec(QString::fromUtf8(e.table) == "email_templates"
                 ? "INSERT INTO email_templates (header, body) VALUES ('Υποδοχή', 'Καλώς ήρθατε')"
                 : "INSERT INTO email_subjects (subject) VALUES ('Υποδοχή')");
        dialogs().reset();
        TestProxy proxy(settings().port, 120);
        DbSettings through = proxy.through(settings());
        if (!stored) through.connectTimeout = 1, through.readTimeout = 2;
        DbConnection desk("desk");
        desk.open(through);
        const std::unique_ptr<QWidget> window = e.make(desk);
        window->show();
        const auto [insert, post, cancel] = e.buttons(*window);
        insert->click();
        EnterByTab(e.field(*window));
        TypeKeys(e.field(*window), "Αναχώρηση");
        if (stored) {
          proxy.loseCommitOutcome();
        } else {
          proxy.refuse();
          proxy.cutAt("COMMIT");
        }
        post->click();
        if (way != TWayOut::Cancel) proxy.refuse();
        ASSERT_TRUE(said().contains(InDoubt)) << said().toStdString();
        dialogs().messages.clear();
        if (way != TWayOut::Cancel) {
          dialogs().answers.enqueue(TMsgButton::No);  // her record is not stored again
          dialogs().answers.enqueue(way == TWayOut::CloseAwayStay ? TMsgButton::No : TMsgButton::Yes);
          window->close();
          EXPECT_TRUE(said().contains(StillInDoubt)) << said().toStdString();
          EXPECT_FALSE(said().contains("είχε γίνει")) << said().toStdString();
          EXPECT_EQ(window->isVisible(), way == TWayOut::CloseAwayStay);
          proxy.accept();
          if (way == TWayOut::CloseAwayLeave) {
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(e.table)), stored ? 2 : 1);
            continue;
          }
          dialogs().messages.clear();
        }
        proxy.accept();
        cancel->click();
        EXPECT_TRUE(said().contains(stored ? "είχε γίνει: η εγγραφή υπάρχει όπως αποθηκεύτηκε τότε"
                                           : "δεν είχε γίνει: η εγγραφή δεν αποθηκεύτηκε"))
            << said().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(e.table)), stored ? 2 : 1);
        // The list she looks in: its last record, and the one shown.
        window->findChild<TNavigator*>("DBNavigator1")->button(TNavigator::Last)->click();
        EXPECT_EQ(e.field(*window)->text().toStdString(), stored ? "Αναχώρηση" : "Υποδοχή");
      }
}

// A new record told in doubt, which went through; before she stores it again another workstation
// deletes the row it made, or a day goes by and its mark is swept. Her store is told so, with no
// word of anything stored: deleted, nothing is stored; past its mark, it cannot be known, and
// nothing is stored again; she stays with what she typed.
TEST_F(ChangesInDoubt, ANewRecordFoundDeletedSinceOrPastItsMarkIsToldSoAndStoredNoMore) {
  const QString gone = "Η εγγραφή δεν υπάρχει πια: τη διέγραψε άλλος σταθμός εργασίας.";
  const QString unknowable = "Δεν μπορεί πια να βρεθεί αν έγινε η προηγούμενη αποθήκευση";
  for (const TNewRecordWindow& w : NewRecordWindows())
    for (const bool deleted : {true, false}) {
      SCOPED_TRACE(std::string(w.name) + (deleted ? ", deleted since" : ", its mark swept"));
      exec(QStringLiteral("DELETE FROM %1").arg(w.table));
      dialogs().reset();
      TestProxy proxy(settings().port, 120);
      DbConnection desk("desk");
      desk.open(proxy.through(settings()));
      bool stayed = false;
      QString toldAgain;
      w.open(desk, [&](QWidget& window) {
        w.typeFirst(window);
        proxy.loseCommitOutcome();
        w.store(window, TWayBack::Message);
        ASSERT_TRUE(said().contains(InDoubt)) << said().toStdString();
        ASSERT_EQ(QueryRows(*db, w.sql).size(), 1);
        w.typeLater(window);
        std::optional<TClockPin> dayLater;
        if (deleted) {
          exec(QStringLiteral("DELETE FROM %1").arg(w.table));
        } else {
          exec("DELETE FROM commit_marks");
          dayLater.emplace(Now().addSecs(25 * 3600), TClockMotion::Runs);
        }
        dialogs().messages.clear();
        w.store(window, TWayBack::Message);
        toldAgain = said();
        stayed = !w.ended(window);
      });
      EXPECT_TRUE(toldAgain.contains(deleted ? gone : unknowable)) << toldAgain.toStdString();
      EXPECT_FALSE(toldAgain.contains(FoundStored)) << toldAgain.toStdString();
      EXPECT_FALSE(toldAgain.contains("καταχωρήθηκε")) << toldAgain.toStdString();
      EXPECT_TRUE(stayed);
      EXPECT_EQ(QueryRows(*db, w.sql).size(), deleted ? 0 : 1);
    }
}

// A new record told in doubt, which went through; before she stores it again another workstation
// opens the row it made. Her store finds the row there and is refused its lock, naming the holder:
// the record stays open and nothing is added. Once the other lets it go, her store goes into it.
TEST_F(ChangesInDoubt, ARecordFoundWhileAnotherDeskHoldsItWaitsForItsLock) {
  const QMap<QString, QString> keys = {{"email_templates", "template_id"}, {"emails", "email_id"}};
  for (const TNewRecordWindow& w : NewRecordWindows()) {
    if (!keys.contains(w.table)) continue;  // a bar user is added without a lock
    SCOPED_TRACE(w.name);
    exec(QStringLiteral("DELETE FROM %1").arg(w.table));
    dialogs().reset();
    TestProxy proxy(settings().port, 120);
    DbConnection desk("desk");
    desk.open(proxy.through(settings()));
    DbConnection other("other_" + database_->name());
    other.open(settings());
    TRecordLocks otherLocks(other, "Νίκος");
    int made = 0;
    bool stayed = false, ended = false;
    w.open(desk, [&](QWidget& window) {
      w.typeFirst(window);
      proxy.loseCommitOutcome();
      w.store(window, TWayBack::Message);
      made = QueryRows(*db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(keys[w.table], w.table)).value(0).toInt();
      ASSERT_TRUE(otherLocks.LockRecord(w.table, made, ""));
      w.typeLater(window);
      dialogs().messages.clear();
      w.store(window, TWayBack::Message);
      stayed = !w.ended(window);
      EXPECT_TRUE(said().contains(FoundStored)) << said().toStdString();
      EXPECT_TRUE(said().endsWith("Αυτή η εγγραφή είναι υπό επεξεργασία από τον χρήστη Νίκος."))
          << said().toStdString();
      otherLocks.UnlockRecord(w.table, made, "");
      ASSERT_TRUE(KeeperSettled(other));
      w.store(window, w.again);
      ended = w.ended(window);
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(ended);
    EXPECT_EQ(QueryRows(*db, w.sql).join('\n').toStdString(), w.rows);
  }
}

// A stored record she changes, the change told in doubt (it went through); she stays with it and
// changes it back to what it was, then stores it again: what is stored is what she sees, told
// that the first change had been stored. Every window that stores a change she can store again:
// a row editor, a record editor (a tour operator), the cells of the address book and of the bar
// users, the exclusion list, the notes, a settings window (a board price). Stored again while the
// link is not back yet, it is told as still not known, never as not done.
TEST_F(ChangesInDoubt, AChangeStoredAgainAfterADoubtStoresWhatSheSees) {
  struct TEditWindow {
    const char* name;
    std::function<void()> prepare;  // its stored record, on the test's own link
    std::function<std::unique_ptr<QWidget>(DbConnection&)> make;
    std::function<void(QWidget&)> begin;                     // she opens the record for a change
    std::function<void(QWidget&, const QString&)> typeOver;  // keys over the field's text
    std::function<void(QWidget&)> store;                     // told a failure, she stays
    const char* write;                                       // the change's statement
    const char* changed;                                     // what she types first
    const char* before;                                      // the value stored, typed back
    const char* sql;
  };
  const auto memoOf = [](QWidget& w) { return w.findChild<QPlainTextEdit*>("Memo1"); };
  const auto cellTyped = [](QTableView* grid, const QString& keys) { TypeKeys(grid, "{F2}{Ctrl+A}" + keys); };
  const TEditWindow windows[] = {
      {"a template",
       [this] {
         exec("DELETE FROM email_templates");
         exec("INSERT INTO email_templates (header, body) VALUES ('Υποδοχή', 'Καλώς ήρθατε')");
       },
       [](DbConnection& desk) { return std::make_unique<TfrmEmailTemplates>(desk); },
       [](QWidget& w) {
         auto& t = static_cast<TfrmEmailTemplates&>(w);
         t.btEdit->click();
         EnterByTab(t.DBEdit1);
       },
       [](QWidget& w, const QString& keys) {
         TypeKeys(static_cast<TfrmEmailTemplates&>(w).DBEdit1, "{Ctrl+A}" + keys);
       },
       [](QWidget& w) { static_cast<TfrmEmailTemplates&>(w).btPost->click(); }, "UPDATE email_templates", "Καλωσόρισμα",
       "Υποδοχή", "SELECT header FROM email_templates"},
      {"a tour operator",
       [this] {
         exec("DELETE FROM touroper");
         exec("INSERT INTO touroper (touroper_id, display_name, name, enabled) VALUES (7, 'Alpha', 'Alpha', 1)");
       },
       [](DbConnection& desk) { return std::make_unique<TfrmTourOperModify>(desk); },
       [](QWidget& w) { EnterByTab(static_cast<TfrmTourOperModify&>(w).edDisplayName); },
       [](QWidget& w, const QString& keys) {
         TypeKeys(static_cast<TfrmTourOperModify&>(w).edDisplayName, "{Ctrl+A}" + keys);
       },
       [](QWidget& w) { static_cast<TfrmTourOperModify&>(w).btModify->click(); }, "UPDATE touroper", "Beta", "Alpha",
       "SELECT display_name FROM touroper"},
      {"a cell of the address book",
       [this] {
         exec("DELETE FROM emails");
         exec("INSERT INTO emails ( book, name, email, note ) VALUES ( 0, 'Φίλος', 'friend@x.gr', '' )");
       },
       [](DbConnection& desk) { return std::make_unique<TfrmEMailsBook>(desk); },
       [](QWidget& w) {
         auto& book = static_cast<TfrmEMailsBook&>(w);
         book.dbgrEMails->setCurrentIndex(book.dbgrEMails->model()->index(0, 0));
         book.mnChange->trigger();
         EnterByTab(book.dbgrEMails);
       },
       [cellTyped](QWidget& w, const QString& keys) { cellTyped(static_cast<TfrmEMailsBook&>(w).dbgrEMails, keys); },
       [](QWidget& w) { TypeKeys(static_cast<TfrmEMailsBook&>(w).dbgrEMails, "{Enter}"); }, "UPDATE emails", "Φίλη",
       "Φίλος", "SELECT name FROM emails"},
      {"a cell of the bar users",
       [this] {
         exec("DELETE FROM bar_users");
         exec("INSERT INTO bar_users (user_name) VALUES ('Μαρία')");
       },
       [](DbConnection& desk) { return std::make_unique<TfrmBarUsers>(desk); },
       [](QWidget& w) {
         auto& users = static_cast<TfrmBarUsers&>(w);
         users.DBGrid1->setCurrentIndex(users.DBGrid1->model()->index(0, users.qryBarUsers.fieldIndex("user_name")));
         EnterByTab(users.DBGrid1);
       },
       [cellTyped](QWidget& w, const QString& keys) { cellTyped(static_cast<TfrmBarUsers&>(w).DBGrid1, keys); },
       [](QWidget& w) { TypeKeys(static_cast<TfrmBarUsers&>(w).DBGrid1, "{Enter}"); }, "UPDATE bar_users", "Νίκος",
       "Μαρία", "SELECT user_name FROM bar_users"},
      {"the exclusion list",
       [this] {
         exec("DELETE FROM exclude_sync");
         exec("INSERT INTO exclude_sync VALUES ('A100')");
       },
       [](DbConnection& desk) { return std::make_unique<TfrmExcludeBookings>(desk); },
       [memoOf](QWidget& w) { EnterByTab(memoOf(w)); },
       [memoOf](QWidget& w, const QString& keys) { TypeKeys(memoOf(w), "{Ctrl+A}" + keys); },
       [](QWidget& w) {
         dialogs().answers << TMsgButton::No;
         w.close();
       },
       "INSERT INTO exclude_sync", "A100{Enter}B200", "A100",
       "SELECT booking_number FROM exclude_sync ORDER BY booking_number"},
      {"the notes",
       [this] {
         exec("DELETE FROM notes");
         exec("INSERT INTO notes (`lines`) VALUES ('Παλιά')");
       },
       [](DbConnection& desk) { return std::make_unique<TfrmNotes>(desk); },
       [memoOf](QWidget& w) { EnterByTab(memoOf(w)); },
       [memoOf](QWidget& w, const QString& keys) { TypeKeys(memoOf(w), "{Ctrl+A}" + keys); },
       [](QWidget& w) { static_cast<TfrmNotes&>(w).btSave->click(); }, "INSERT INTO notes", "Κλειδιά στο 12", "Παλιά",
       "SELECT `lines` FROM notes"},
      {"a board price",
       [this] {
         ForgetReadParams();
         SetParam(*db, "BreakfastChild1", 550, {});
         ReadParameters(*db);
         ReadSeries(*db);
       },
       [](DbConnection& desk) { return std::make_unique<TfrmFoodPrices>(desk); },
       [](QWidget& w) { EnterByTab(static_cast<TfrmFoodPrices&>(w).ChildEdit(1, 1)); },
       [](QWidget& w, const QString& keys) {
         TypeKeys(static_cast<TfrmFoodPrices&>(w).ChildEdit(1, 1), "{Ctrl+A}" + keys);
       },
       [](QWidget& w) { static_cast<TfrmFoodPrices&>(w).btOK->click(); }, "INSERT INTO params", "9,99", "5,50",
       "SELECT value_int FROM params WHERE key_name = 'BreakfastChild1'"},
  };
  const QMap<QString, QString> storedBefore = {{"9,99", "999"}, {"5,50", "550"}, {"A100{Enter}B200", "A100\nB200"}};
  for (const TEditWindow& w : windows)
    for (bool linkBack : {true, false}) {
      SCOPED_TRACE(std::string(w.name) + (linkBack ? ", the link back" : ", not yet"));
      w.prepare();
      dialogs().reset();
      TestProxy proxy(settings().port, 120);
      DbConnection desk("desk");
      desk.open(proxy.through(settings()));
      const std::unique_ptr<QWidget> window = w.make(desk);
      window->show();
      w.begin(*window);
      w.typeOver(*window, w.changed);
      proxy.loseCommitOutcomeAfter(w.write);
      w.store(*window);
      QCoreApplication::processEvents();  // a cell whose store failed is under edit again
      ASSERT_EQ(proxy.faults(), 2) << said().toStdString();
      EXPECT_EQ(QueryRows(*db, w.sql).join('\n').toStdString(), storedBefore.value(w.changed, w.changed).toStdString());
      EXPECT_TRUE(said().contains(InDoubt)) << said().toStdString();
      // She changes it back to what it was.
      w.typeOver(*window, w.before);
      if (!linkBack) {
        proxy.refuse();
        dialogs().messages.clear();
        w.store(*window);
        QCoreApplication::processEvents();
        EXPECT_TRUE(said().contains(StillInDoubt)) << said().toStdString();
        EXPECT_FALSE(SaysNotDone(said())) << said().toStdString();
        proxy.accept();
      }
      dialogs().messages.clear();
      dialogs().answers.clear();
      w.store(*window);
      QCoreApplication::processEvents();
      EXPECT_EQ(QueryRows(*db, w.sql).join('\n').toStdString(), storedBefore.value(w.before, w.before).toStdString());
      EXPECT_TRUE(said().contains(FoundStored)) << said().toStdString();
    }
}

}  // namespace

// The address book's new contact told in doubt, then left with Escape or its ✕ once the server
// answers: the doubt is settled on the way out and told as the server holds it (stored, deleted
// by another desk since, not stored), and the book is read again, so it shows the contact when it
// is there and she has no cause to enter it a second time.
TEST_F(ChangesInDoubt, ANewContactLeftInDoubtIsSettledOnHerWayOutAndTheBookShowsIt) {
  for (const bool stored : {true, false})
    for (const bool deleted : {false, true})
      for (const bool escape : {true, false}) {
        if (deleted && !stored) continue;
        SCOPED_TRACE(std::string(stored ? "the COMMIT through" : "the COMMIT cut") +
                     (deleted ? ", deleted at another desk since" : "") + (escape ? ", Escape" : ", its ✕"));
        exec("DELETE FROM emails");
        dialogs().reset();
        TProxiedDesk link(settings());
        TestProxy& proxy = link.proxy;
        TfrmEMailsBook book(link.desk);
        book.show();
        bool closed = false;
        SetModalHandler([&](QDialog& d) {
          d.show();
          auto& contact = static_cast<TdlgNewContact&>(d);
          EnterByTab(contact.edName);
          TypeKeys(contact.edName, "Κυρία Σμιθ");
          EnterByTab(contact.edEmail);
          TypeKeys(contact.edEmail, "smith@vip.com");
          CommitInDoubt(proxy, stored);
          contact.btOK->click();
          proxy.accept();
          EXPECT_TRUE(said().contains(InDoubt)) << said().toStdString();
          if (deleted) exec("DELETE FROM emails");
          dialogs().messages.clear();
          if (escape) QTest::keyClick(&d, Qt::Key_Escape);
          else d.close();
          closed = !d.isVisible();
          return d.result();
        });
        book.mnNewEmail->trigger();
        SetModalHandler({});
        EXPECT_TRUE(closed);
        EXPECT_TRUE(said().contains(deleted  ? GoneSinceText
                                    : stored ? TStoreInDoubt::FoundLetGo
                                             : TStoreInDoubt::NotFoundLetGo))
            << said().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM emails"), stored && !deleted ? 1 : 0);
        EXPECT_EQ(book.qryEMails.recordCount(), stored && !deleted ? 1 : 0);
      }
}

namespace {

// A row editor of the mail (its stored templates and subjects), with one record stored before.
struct TRowEditorWindow {
  const char* name;
  const char* table;
  const char* column;  // the text her box stores
  std::function<std::unique_ptr<QWidget>(DbConnection&)> make;
  std::function<QLineEdit*(QWidget&)> field;
  std::function<std::array<QToolButton*, 3>(QWidget&)> buttons;  // +, ✓, ✗
};

const TRowEditorWindow RowEditorWindows[] = {
    {"templates", "email_templates", "header",
     [](DbConnection& desk) { return std::make_unique<TfrmEmailTemplates>(desk); },
     [](QWidget& w) { return static_cast<TfrmEmailTemplates&>(w).DBEdit1; },
     [](QWidget& w) {
       auto& t = static_cast<TfrmEmailTemplates&>(w);
       return std::array{t.btInsert, t.btPost, t.btCancel};
     }},
    {"subjects", "email_subjects", "subject",
     [](DbConnection& desk) { return std::make_unique<TfrmEmailSubjects>(desk); },
     [](QWidget& w) { return static_cast<TfrmEmailSubjects&>(w).DBEdit1; },
     [](QWidget& w) {
       auto& t = static_cast<TfrmEmailSubjects&>(w);
       return std::array{t.btInsert, t.btPost, t.btCancel};
     }},
};

class RowEditorsInDoubt : public ChangesInDoubt {
protected:
  // The editor's table holds one record stored before, «Υποδοχή»; a window on it, shown on the
  // desk, her new record «Αναχώρηση» typed and told in doubt (its COMMIT went through).
  std::unique_ptr<QWidget> newRecordInDoubt(const TRowEditorWindow& e, DbConnection& desk, TestProxy& proxy) {
    exec(QStringLiteral("DELETE FROM %1").arg(e.table));
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('Υποδοχή')").arg(e.table, e.column));
    std::unique_ptr<QWidget> window = e.make(desk);
    window->show();
    e.buttons(*window)[0]->click();
    EnterByTab(e.field(*window));
    TypeKeys(e.field(*window), "Αναχώρηση");
    proxy.loseCommitOutcome();
    e.buttons(*window)[1]->click();
    EXPECT_TRUE(said().contains(InDoubt)) << said().toStdString();
    EXPECT_EQ(rows(e), 2);
    return window;
  }
  qint64 rows(const TRowEditorWindow& e) { return count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(e.table)); }
  // The text of the last record the editor's list shows.
  static QString lastShown(const TRowEditorWindow& e, QWidget& window) {
    window.findChild<TNavigator*>("DBNavigator1")->button(TNavigator::Last)->click();
    return e.field(window)->text();
  }
};

}  // namespace

// A row editor's new record told in doubt; then nothing more, another desk deletes it or changes
// it, or her next ✓, which finds it, is cut on its way (the link lost); and she leaves the record
// (✗; Escape, the window's ✕ or the program's end, with «Όχι» to storing it). She is told what the
// server holds now, and the list she looks in (the same window after ✗, else the window opened
// again) is read again and shows it. Told deleted, she enters the record anew: one row, never two.
TEST_F(RowEditorsInDoubt, HerWayOutTellsWhatTheServerHoldsNowAndTheListShowsIt) {
  enum class TSince { Nothing, Deleted, Changed, WriteOverCut, MarkSwept };
  const char* sinceNames[] = {"nothing since", "deleted at another desk since", "changed at another desk since",
                              "her ✓ over the record found cut", "her ✓ a day later, past its mark"};
  // ✗, or a way out of the window.
  const std::optional<TWindowWayOut> ways[] = {std::nullopt, TWindowWayOut::Escape, TWindowWayOut::Close,
                                               TWindowWayOut::ProgramEnd};
  for (const TRowEditorWindow& e : RowEditorWindows)
    for (const TSince since :
         {TSince::Nothing, TSince::Deleted, TSince::Changed, TSince::WriteOverCut, TSince::MarkSwept})
      for (const std::optional<TWindowWayOut> way : ways) {
        SCOPED_TRACE(std::string(e.name) + ", " + sinceNames[int(since)] + ", " + (way ? WindowWayOutName(*way) : "✗"));
        dialogs().reset();
        TProxiedDesk link(settings());
        TestProxy& proxy = link.proxy;
        std::unique_ptr<QWidget> window = newRecordInDoubt(e, link.desk, proxy);
        TypeKeys(e.field(*window), " πρωί");
        const QString mine = QStringLiteral("WHERE %1 = 'Αναχώρηση'").arg(e.column);
        std::optional<TClockPin> dayLater;
        switch (since) {
          case TSince::Nothing: break;
          case TSince::Deleted: exec(QStringLiteral("DELETE FROM %1 ").arg(e.table) + mine); break;
          case TSince::Changed:
            exec(QStringLiteral("UPDATE %1 SET %2 = 'Αναχώρηση 2' ").arg(e.table, e.column) + mine);
            break;
          case TSince::WriteOverCut:
            proxy.cutAt(QStringLiteral("UPDATE %1").arg(e.table).toUtf8());
            e.buttons(*window)[1]->click();
            ASSERT_EQ(proxy.faults(), 3) << said().toStdString();
            ASSERT_TRUE(window->isVisible());
            break;
          case TSince::MarkSwept:
            exec("DELETE FROM commit_marks");
            dayLater.emplace(Now().addSecs(25 * 3600), TClockMotion::Runs);
            dialogs().messages.clear();
            e.buttons(*window)[1]->click();
            ASSERT_TRUE(said().contains("Δεν μπορεί πια να βρεθεί αν έγινε η προηγούμενη αποθήκευση"))
                << said().toStdString();
            ASSERT_TRUE(window->isVisible());
            break;
        }
        dialogs().messages.clear();
        if (way) {
          dialogs().answers.enqueue(TMsgButton::No);  // her record not stored
          EXPECT_TRUE(LeaveWindow(*window, *way));
        } else {
          e.buttons(*window)[2]->click();
        }
        // Past its mark nothing more can be told: the list shows what the server holds.
        const QString told = said();
        if (since != TSince::MarkSwept)
          EXPECT_TRUE(told.contains(since == TSince::Deleted ? GoneSinceText : TStoreInDoubt::FoundLetGo))
              << told.toStdString();
        EXPECT_EQ(window->isVisible(), !way);
        EXPECT_EQ(rows(e), since == TSince::Deleted ? 1 : 2);
        if (way) {
          window = e.make(link.desk);
          window->show();
        }
        const char* shown = since == TSince::Deleted   ? "Υποδοχή"
                            : since == TSince::Changed ? "Αναχώρηση 2"
                                                       : "Αναχώρηση";
        EXPECT_EQ(lastShown(e, *window).toStdString(), shown);
        if (since != TSince::Deleted) continue;
        // Told it is not there, she enters it anew.
        e.buttons(*window)[0]->click();
        EnterByTab(e.field(*window));
        TypeKeys(e.field(*window), "Αναχώρηση πρωί");
        e.buttons(*window)[1]->click();
        EXPECT_EQ(rows(e), 2);
      }
}

// A row editor's new record told in doubt (it went through), and her next ✓ finds it; the lock of
// the row found or its read then meets a lost link, a lost reply (the lock's outcome not known) or
// another desk holding it. Her record stays open with what she typed, never told deleted while the
// row is there; once the link is back (the other desk gone), her next ✓ stores it over the row
// found: one row, with what she typed last.
TEST_F(RowEditorsInDoubt, ARecordFoundIsStoredOverOnceWhateverItsLockOrReadMeets) {
  struct TFault {
    const char* what;
    std::function<void(TestProxy&, const TRowEditorWindow&)> set;
    bool held;  // another desk holds the row's lock
  };
  const TFault faults[] = {
      {"the lock's link lost", [](TestProxy& p, const TRowEditorWindow&) { p.cutAt("INSERT INTO lock_status"); },
       false},
      {"the lock's outcome lost",
       [](TestProxy& p, const TRowEditorWindow&) { p.loseCommitOutcomeAfter("INSERT INTO lock_status"); }, false},
      {"the lock held by another desk", [](TestProxy&, const TRowEditorWindow&) {}, true},
      {"the read's link lost",
       [](TestProxy& p, const TRowEditorWindow& e) {
         p.cutAt(QStringLiteral("SELECT * FROM %1 WHERE").arg(e.table).toUtf8());
       },
       false},
      {"the read's reply lost",
       [](TestProxy& p, const TRowEditorWindow& e) {
         p.dropReplyTo(QStringLiteral("SELECT * FROM %1 WHERE").arg(e.table).toUtf8());
       },
       false},
      // A read whose link is lost is sent again; one not answered within the link's patience is
      // given up.
      {"the read not answered",
       [](TestProxy& p, const TRowEditorWindow& e) {
         p.holdReplyTo(QStringLiteral("SELECT * FROM %1 WHERE").arg(e.table).toUtf8());
       },
       false},
  };
  for (const TRowEditorWindow& e : RowEditorWindows)
    for (const TFault& fault : faults) {
      SCOPED_TRACE(std::string(e.name) + ", " + fault.what);
      dialogs().reset();
      TProxiedDesk link(settings());
      TestProxy& proxy = link.proxy;
      DbConnection other("other_" + database_->name());
      other.open(settings());
      TRecordLocks otherLocks(other, "Νίκος");
      std::unique_ptr<QWidget> window = newRecordInDoubt(e, link.desk, proxy);
      const int made =
          QueryRows(*db, QStringLiteral("SELECT MAX(%1) FROM %2")
                             .arg(QString(e.table) == "email_templates" ? "template_id" : "subject_id", e.table))
              .value(0)
              .toInt();
      if (fault.held) ASSERT_TRUE(otherLocks.LockRecord(e.table, made, ""));
      TypeKeys(e.field(*window), " πρωί");
      fault.set(proxy, e);
      dialogs().messages.clear();
      e.buttons(*window)[1]->click();
      proxy.letHeldRepliesGo();
      QCoreApplication::processEvents();
      QString told = said();
      EXPECT_TRUE(window->isVisible());
      EXPECT_EQ(e.field(*window)->text().toStdString(), "Αναχώρηση πρωί");
      if (fault.held) {
        otherLocks.UnlockRecord(e.table, made, "");
        ASSERT_TRUE(KeeperSettled(other));
      }
      dialogs().messages.clear();
      e.buttons(*window)[1]->click();
      told += '|' + said();
      EXPECT_FALSE(told.contains(TStoreInDoubt::RowGone)) << told.toStdString();
      EXPECT_TRUE(told.contains(FoundStored)) << told.toStdString();
      EXPECT_EQ(
          QueryRows(*db, QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(e.column, e.table)).join('|').toStdString(),
          "Αναχώρηση πρωί|Υποδοχή");
      EXPECT_FALSE(e.buttons(*window)[1]->isEnabled()) << "the record stored, the editor browses";
    }
}

// A row editor's new record told in doubt (it went through); another desk deletes the row before
// her next ✓. She is told so, and stays with her record as she typed it, as in every other window:
// her next ✓ stores it anew, one row.
TEST_F(RowEditorsInDoubt, ARecordFoundDeletedSinceIsToldAndHerTypingStays) {
  for (const TRowEditorWindow& e : RowEditorWindows) {
    SCOPED_TRACE(e.name);
    dialogs().reset();
    TProxiedDesk link(settings());
    std::unique_ptr<QWidget> window = newRecordInDoubt(e, link.desk, link.proxy);
    TypeKeys(e.field(*window), " πρωί");
    exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 'Αναχώρηση'").arg(e.table, e.column));
    dialogs().messages.clear();
    e.buttons(*window)[1]->click();
    EXPECT_TRUE(said().contains(TStoreInDoubt::RowGone)) << said().toStdString();
    EXPECT_EQ(e.field(*window)->text().toStdString(), "Αναχώρηση πρωί");
    EXPECT_TRUE(e.buttons(*window)[1]->isEnabled()) << "her record stays open";
    EXPECT_EQ(rows(e), 1);
    e.buttons(*window)[1]->click();
    EXPECT_EQ(
        QueryRows(*db, QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(e.column, e.table)).join('|').toStdString(),
        "Αναχώρηση πρωί|Υποδοχή");
  }
}
