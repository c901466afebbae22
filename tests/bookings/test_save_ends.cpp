// A save told stored is stored. Desk ΜΑΡΙΑ holds booking 11 under its lock and saves a change of
// its lead name, or asks for a lock, while the server answers one statement of that transaction
// (the work's own statement, the commit mark, or COMMIT) with an error or loses its link. Every
// row ends one of two ways: stored and told stored, or not stored and told so. Either way the
// server keeps no transaction open for her, her next save is stored, she gets her own record
// again, and another desk's request for it is answered at once.
//
// The server's answers come from a real server: a trigger that refuses the statement with the
// chosen error number once (or every time), the server made read-only between the mark and
// COMMIT, a query killed while it waits for a row, and a link cut or a reply lost on the way
// (tests/support/TestProxy).
#include "bookings/BookingModify.h"
#include "bookings/FrmBookingModify.h"
#include "bookings/OpenBookingModify.h"
#include "common/UserSettings.h"
#include "data/dmLumarin.h"
#include "kit/WidgetMenuEntries.h"
#include "masterdata/frmRoomTypeModify.h"
#include "platform/ui/WidgetModal.h"
#include "support/TypeKeys.h"
#include "data/Locks.h"
#include "data/RecordTable.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbScript.h"
#include "platform/db/DbTransaction.h"
#include "support/PrivateHotel.h"
#include "support/PrivateServer.h"
#include "support/RunningDesk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QTest>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace {

// Which statement of the transaction meets the fault.
enum class SaveStep { Work, Mark, Commit };
// How the server answers it.
enum class SaveFault {
  Refused,        // the server refuses it with the row's error number (a trigger's SIGNAL)
  ReadOnly,       // the server turned read-only just before it arrives (real; COMMIT)
  KilledWaiting,  // KILL QUERY while it waits for a row another session holds (real; the work)
  LinkCut,        // the link cut as it goes out: it never reaches the server
  ReplyLost,      // it reaches the server, its reply never reaches the desk
};

const char* StepTarget(SaveStep step) {
  switch (step) {
    case SaveStep::Work: return "work";
    case SaveStep::Mark: return "mark";
    case SaveStep::Commit: return "commit";
  }
  return "";
}

// The hotel of a private server (read-only and killed queries touch the whole server), with a
// desk account that the server's read-only mode binds, booking 11, and triggers that refuse the
// next statements of a kind as fault_plan says. fault_plan is a MEMORY table, so that what a
// trigger counted down stays when the transaction it refused is rolled back.
void StartSavingHotel(TPrivateServer& server, DbConnection& admin) {
  StartPrivateHotel(server, admin);
  if (::testing::Test::HasFatalFailure()) return;
  DbQuery(admin, "CREATE TABLE fault_plan (target VARCHAR(10) PRIMARY KEY, code INT, times INT) ENGINE=MEMORY")
      .execute();
  const struct {
    const char* name;
    const char* when;
    const char* target;
  } triggers[] = {
      {"refuse_booking_update", "BEFORE UPDATE ON bookings", "work"},
      {"refuse_lock_insert", "BEFORE INSERT ON lock_status", "work"},
      {"refuse_mark", "BEFORE INSERT ON commit_marks", "mark"},
  };
  for (const auto& t : triggers)
    DbQuery(admin,
            QStringLiteral("CREATE TRIGGER %1 %2 FOR EACH ROW BEGIN "
                           "DECLARE c INT DEFAULT (SELECT code FROM fault_plan WHERE target = '%3' AND times > 0); "
                           "IF c IS NOT NULL THEN "
                           "UPDATE fault_plan SET times = times - 1 WHERE target = '%3'; "
                           "SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = c, MESSAGE_TEXT = 'refused for the test'; "
                           "END IF; END")
                .arg(t.name, t.when, t.target))
        .execute();
  DbQuery(admin, "CREATE USER 'desk'@'127.0.0.1' IDENTIFIED BY 'γραφείο'").execute();
  DbQuery(admin, "GRANT ALL ON lumarin.* TO 'desk'@'127.0.0.1'").execute();
  // The test's own statements commit without a mark of the hotel's, which the triggers refuse.
  DbScript(admin).execute(QStringLiteral("USE mysql;"));
}

// KILL QUERY of each statement of the desk's session that starts with start while it runs (it
// waits for a row another session holds), until the desk's call has returned (done): a kill that
// comes between two tries of the work finds nothing to kill, and the next try is killed instead.
// From a connection of its own, for a thread beside the desk's.
void KillWhileItWaits(const DbSettings& root, qint64 deskSession, const char* start, const std::atomic<bool>& done) {
  DbConnection side(QStringLiteral("ends_killer"));
  side.open(root);
  const QDeadlineTimer deadline(60000);
  while (!done && !deadline.hasExpired()) {
    if (QueryRows(side, QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = %1 AND "
                                       "info LIKE '%2%'")
                            .arg(deskSession)
                            .arg(QLatin1String(start)))
            .value(0) == "1")
      DbQuery(side, QStringLiteral("KILL QUERY %1").arg(deskSession)).execute();
    QThread::msleep(5);
  }
}

class SaveEnds : public ::testing::Test {
protected:
  void SetUp() override {
    server.start();
    admin = std::make_unique<DbConnection>(QStringLiteral("ends_admin"));
    StartSavingHotel(server, *admin);
    if (HasFatalFailure()) return;
    proxy = std::make_unique<TestProxy>(server.settings(QStringLiteral("lumarin")).port, 600);
    ScriptedDialogs::instance().messages.clear();
  }
  void TearDown() override {
    admin.reset();
    proxy.reset();
  }
  DbSettings deskSettings() const {
    DbSettings s = proxy->through(server.settings(QStringLiteral("lumarin")));
    s.user = QStringLiteral("desk");
    s.password = QStringLiteral("γραφείο");
    return s;
  }
  QString value(const QString& sql) { return QueryRows(*admin, sql).value(0); }
  QString leadName() { return value("SELECT lead_name FROM lumarin.bookings WHERE booking_id = 11"); }
  // The sessions' transactions open on the server now, each as the server describes it (its
  // session, its locks, its statement). Read from the storage engine's monitor, which lists them
  // afresh at every call: information_schema.innodb_trx is a copy that the server renews only
  // once nobody has read it for a tenth of a second, so asked every few milliseconds it shows the
  // transaction it first caught, a statement half done, for ever. The server's own background
  // work (a purge) has no session and is left out.
  QStringList openTransactionsNow() {
    const QString status = QueryRows(*admin, "SHOW ENGINE INNODB STATUS").value(0).section('|', 2);
    QStringList open;
    QString current;
    for (const QString& line : status.split('\n')) {
      if (line.startsWith(QStringLiteral("---")) || line.startsWith(QStringLiteral("==="))) {
        if (current.contains(QStringLiteral("thread id"))) open << current;
        current.clear();
        if (line.startsWith(QStringLiteral("---TRANSACTION ")) && line.contains(QStringLiteral(", ACTIVE")))
          current = line;
        continue;
      }
      if (!current.isEmpty()) current += QStringLiteral(" / ") + line;
    }
    return open;
  }
  int openTransactions() { return int(openTransactionsNow().size()); }
  void planFault(SaveStep step, int code, int times) {
    DbQuery(*admin, QStringLiteral("REPLACE INTO lumarin.fault_plan VALUES ('%1', %2, %3)")
                        .arg(QLatin1String(StepTarget(step)))
                        .arg(code)
                        .arg(times))
        .execute();
  }

  // Once the proxy holds a reply of the desk's, the server turns read-only and the reply goes on:
  // the desk's next statement meets a read-only server. From a connection of its own, for a
  // thread beside the desk's.
  void readOnlyOnceAReplyIsHeld() {
    const QDeadlineTimer deadline(20000);
    while (proxy->heldReplies() == 0 && !deadline.hasExpired()) QThread::msleep(5);
    DbConnection side(QStringLiteral("ends_side_ro"));
    side.open(server.settings(QStringLiteral("mysql")));
    DbQuery(side, "SET GLOBAL read_only = 1").execute();
    proxy->letHeldRepliesGo();
  }

  // Arms the fault of a row that the server or the link gives (not a trigger's), and returns
  // what must run beside the desk's blocking call until it has hit: on a thread of its own, with
  // a connection of its own.
  std::function<void()> arm(SaveStep step, SaveFault fault, qint64 deskSession) {
    const DbSettings root = server.settings(QStringLiteral("mysql"));
    switch (fault) {
      case SaveFault::Refused: return {};
      case SaveFault::LinkCut:
        proxy->cutAt(step == SaveStep::Work   ? QByteArray("UPDATE bookings")
                     : step == SaveStep::Mark ? QByteArray("commit_marks")
                                              : QByteArray("COMMIT"));
        return {};
      case SaveFault::ReplyLost:
        proxy->dropReplyTo(step == SaveStep::Work   ? QByteArray("UPDATE bookings")
                           : step == SaveStep::Mark ? QByteArray("commit_marks")
                                                    : QByteArray("COMMIT"));
        return {};
      case SaveFault::ReadOnly:
        // The mark's reply is held until the server is read-only, so that COMMIT comes after.
        proxy->holdReplyTo("commit_marks");
        return [this] { readOnlyOnceAReplyIsHeld(); };
      case SaveFault::KilledWaiting:
        return [this, root, deskSession] { KillWhileItWaits(root, deskSession, "UPDATE bookings", deskDone); };
    }
    return {};
  }

  // What ΜΑΡΙΑ is told by the call: nothing, or the error's text.
  static QString told(const std::function<void()>& call) {
    try {
      call();
    } catch (const DbError& e) {
      return e.text().isEmpty() ? QStringLiteral("(an error without text)") : e.text();
    }
    return {};
  }

  // After the row's fault: no transaction of hers stays, her next save is stored, she gets her
  // own record again, and another desk is answered at once.
  void checkTheDeskGoesOn(DbConnection& maria, TRecordLocks& locks) {
    EXPECT_TRUE(RunUntil([&] { return openTransactions() == 0; }, 10000))
        << "transactions open on the server: " << openTransactionsNow().join('\n').toStdString();
    TBooking asRead;
    ASSERT_TRUE(ReadRecordByKey(maria, BookingTable(), 11, asRead));
    TBooking next = asRead;
    next.lead_name = QStringLiteral("ΕΠΟΜΕΝΗ");
    EXPECT_EQ(told([&] { SaveModifiedBooking(maria, asRead, next); }).toStdString(), "");
    EXPECT_EQ(leadName(), "ΕΠΟΜΕΝΗ") << "her next save, told stored, was not stored";
    // Another desk asks while she holds it: refused at once, naming her.
    {
      DbConnection other(QStringLiteral("ends_other"));
      other.open(server.settings(QStringLiteral("lumarin")));
      TRecordLocks othersLocks(other, QStringLiteral("ΝΙΚΟΣ"));
      QStringList& messages = ScriptedDialogs::instance().messages;
      messages.clear();
      QElapsedTimer took;
      took.start();
      EXPECT_FALSE(othersLocks.LockRecord("bookings", 11, ""));
      EXPECT_LT(took.elapsed(), 5000) << "another desk waited for her record";
      EXPECT_EQ(messages.value(0).toStdString(), "Αυτή η κράτηση είναι υπό επεξεργασία από τον χρήστη ΜΑΡΙΑ.");
    }
    // She closes it and opens it again.
    locks.UnlockRecord("bookings", 11, "");
    EXPECT_TRUE(RunUntil([&] { return value("SELECT COUNT(*) FROM lumarin.lock_status") == "0"; }, 10000))
        << "her release never reached the server";
    ScriptedDialogs::instance().messages.clear();
    EXPECT_TRUE(locks.LockRecord("bookings", 11, "")) << ScriptedDialogs::instance().messages.join('|').toStdString();
  }

  TPrivateServer server;
  std::unique_ptr<DbConnection> admin;
  std::unique_ptr<TestProxy> proxy;
  std::atomic<bool> deskDone{false};  // the desk's call under a fault has returned
};

struct TSaveEndCase {
  const char* what;
  SaveStep step;
  SaveFault fault;
  int code;              // the error number of a refusal
  int times;             // how many statements in a row the server refuses (a lock conflict is tried again)
  bool stored;           // the outcome: stored and told stored, or not stored and told so
  const char* toldPart;  // a part of what she is told when it is not stored
};

const TSaveEndCase SaveCases[] = {
    {"the work, a lock wait that ran out, once (tried again)", SaveStep::Work, SaveFault::Refused, 1205, 1, true, ""},
    {"the work, a deadlock, once (tried again)", SaveStep::Work, SaveFault::Refused, 1213, 1, true, ""},
    {"the work, a deadlock at every try", SaveStep::Work, SaveFault::Refused, 1213, 3, false, "Δοκιμάστε ξανά"},
    {"the work, read-only", SaveStep::Work, SaveFault::Refused, 1290, 1, false, "μόνο για ανάγνωση"},
    {"the work, killed", SaveStep::Work, SaveFault::Refused, 1317, 1, false, "διακόπηκε"},
    {"the work, killed while it waits for the row", SaveStep::Work, SaveFault::KilledWaiting, 0, 0, false, "διακόπηκε"},
    {"the work, out of its time", SaveStep::Work, SaveFault::Refused, 1969, 1, false, "ξεπέρασε τον χρόνο"},
    {"the work, a full table", SaveStep::Work, SaveFault::Refused, 1114, 1, false, "γέμισε"},
    {"the work, the link cut", SaveStep::Work, SaveFault::LinkCut, 0, 0, false, "χάθηκε"},
    {"the work, its reply lost", SaveStep::Work, SaveFault::ReplyLost, 0, 0, false, "χάθηκε"},
    {"the mark, a lock wait that ran out, once (tried again)", SaveStep::Mark, SaveFault::Refused, 1205, 1, true, ""},
    {"the mark, a deadlock, once (tried again)", SaveStep::Mark, SaveFault::Refused, 1213, 1, true, ""},
    {"the mark, a lock wait at every try", SaveStep::Mark, SaveFault::Refused, 1205, 3, false, "Δοκιμάστε ξανά"},
    {"the mark, read-only", SaveStep::Mark, SaveFault::Refused, 1290, 1, false, "μόνο για ανάγνωση"},
    {"the mark, killed", SaveStep::Mark, SaveFault::Refused, 1317, 1, false, "διακόπηκε"},
    {"the mark, out of its time", SaveStep::Mark, SaveFault::Refused, 1969, 1, false, "ξεπέρασε τον χρόνο"},
    {"the mark, a full disk", SaveStep::Mark, SaveFault::Refused, 1021, 1, false, "γέμισε"},
    {"the mark, the link cut", SaveStep::Mark, SaveFault::LinkCut, 0, 0, false, "χάθηκε"},
    {"the mark, its reply lost", SaveStep::Mark, SaveFault::ReplyLost, 0, 0, false, "χάθηκε"},
    {"COMMIT, the server read-only", SaveStep::Commit, SaveFault::ReadOnly, 0, 0, false, "μόνο για ανάγνωση"},
    {"COMMIT, the link cut before it", SaveStep::Commit, SaveFault::LinkCut, 0, 0, false, "χάθηκε"},
    {"COMMIT, its reply lost (the mark says stored)", SaveStep::Commit, SaveFault::ReplyLost, 0, 0, true, ""},
};

}  // namespace

TEST_F(SaveEnds, ASaveEndsStoredAndToldSoOrNotStoredAndToldSo) {
  int round = 0;
  for (const TSaveEndCase& c : SaveCases) {
    SCOPED_TRACE(c.what);
    DbQuery(*admin, "DELETE FROM lumarin.lock_status").execute();
    DbQuery(*admin, "UPDATE lumarin.bookings SET lead_name = 'ΑΡΧΙΚΟ' WHERE booking_id = 11").execute();
    DbConnection maria(QStringLiteral("ends_maria_%1").arg(round++));
    maria.open(deskSettings());
    TRecordLocks locks(maria, QStringLiteral("ΜΑΡΙΑ"));
    ASSERT_TRUE(locks.LockRecord("bookings", 11, ""));
    TBooking asRead;
    ASSERT_TRUE(ReadRecordByKey(maria, BookingTable(), 11, asRead));
    TBooking hers = asRead;
    hers.lead_name = QStringLiteral("ΤΗΣ ΜΑΡΙΑΣ");

    // A row held by another session for the killed query to wait for.
    std::unique_ptr<DbConnection> holder;
    if (c.fault == SaveFault::KilledWaiting) {
      holder = std::make_unique<DbConnection>(QStringLiteral("ends_holder"));
      holder->open(server.settings(QStringLiteral("lumarin")));
      holder->startTransaction();
      QueryRows(*holder, "SELECT booking_id FROM bookings WHERE booking_id = 11 FOR UPDATE");
    }
    if (c.fault == SaveFault::Refused) planFault(c.step, c.code, c.times);
    deskDone = false;
    const std::function<void()> beside = arm(c.step, c.fault, maria.connectionId());
    std::thread side;
    if (beside) side = std::thread(beside);
    const QString said = told([&] { SaveModifiedBooking(maria, asRead, hers); });
    deskDone = true;
    if (side.joinable()) side.join();
    if (holder) holder->rollback();
    DbQuery(*admin, "SET GLOBAL read_only = 0").execute();
    DbQuery(*admin, "DELETE FROM lumarin.fault_plan").execute();

    const bool stored = leadName() == "ΤΗΣ ΜΑΡΙΑΣ";
    EXPECT_EQ(stored, c.stored) << "told: " << said.toStdString();
    EXPECT_EQ(said.isEmpty(), stored) << "told: «" << said.toStdString() << "», stored: " << stored;
    if (!c.stored) EXPECT_NE(said.indexOf(QString::fromUtf8(c.toldPart)), -1) << said.toStdString();
    // What she was told stays true after her next work: a transaction the server kept open
    // would be committed by the next one she starts.
    EXPECT_NO_THROW(RunInTransaction(maria, [&] { QueryRows(maria, "SELECT 1"); }));
    EXPECT_EQ(leadName() == "ΤΗΣ ΜΑΡΙΑΣ", c.stored) << "her next work changed what she was told";
    checkTheDeskGoesOn(maria, locks);
    locks.UnlockRecord("bookings", 11, "");
    RunUntil([&] { return value("SELECT COUNT(*) FROM lumarin.lock_status") == "0"; }, 10000);
  }
}

// The same for the lock itself: the row a lock is granted by is inserted by a statement of its
// own, a booking's lock and the general lock alike, tried again after a deadlock or a lock wait.
// Granted means its row is there, and a lock refused leaves no row and no transaction.
TEST_F(SaveEnds, ALockIsGrantedExactlyWhenItsRowIsStored) {
  const struct {
    const char* what;
    const char* table;
    int recordId;
    SaveStep step;
    SaveFault fault;
    int code;
    int times;
    bool granted;
  } cases[] = {
      {"a booking's row, read-only", "bookings", 11, SaveStep::Work, SaveFault::Refused, 1290, 1, false},
      {"a booking's row, killed", "bookings", 11, SaveStep::Work, SaveFault::Refused, 1317, 1, false},
      {"a booking's row, a deadlock once", "bookings", 11, SaveStep::Work, SaveFault::Refused, 1213, 1, true},
      {"a booking's row, a deadlock every time", "bookings", 11, SaveStep::Work, SaveFault::Refused, 1213, 3, false},
      {"a booking's row, out of its time", "bookings", 11, SaveStep::Work, SaveFault::Refused, 1969, 1, false},
      {"the general lock's row, killed", "", -1, SaveStep::Work, SaveFault::Refused, 1317, 1, false},
      {"the general lock's row, a lock wait once", "", -1, SaveStep::Work, SaveFault::Refused, 1205, 1, true},
      {"the general lock's row, a full table", "", -1, SaveStep::Work, SaveFault::Refused, 1114, 1, false},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DbQuery(*admin, "DELETE FROM lumarin.lock_status").execute();
    DbConnection maria(QStringLiteral("ends_lock_maria_%1").arg(round++));
    maria.open(deskSettings());
    TRecordLocks locks(maria, QStringLiteral("ΜΑΡΙΑ"));
    planFault(c.step, c.code, c.times);
    ScriptedDialogs::instance().messages.clear();
    bool granted = false;
    const QString said = told([&] { granted = locks.LockRecord(c.table, c.recordId, ""); });
    DbQuery(*admin, "DELETE FROM lumarin.fault_plan").execute();
    const int rows = value("SELECT COUNT(*) FROM lumarin.lock_status").toInt();
    EXPECT_EQ(granted, c.granted) << "told: " << said.toStdString();
    EXPECT_EQ(rows, granted ? 1 : 0) << "granted: " << granted;
    EXPECT_EQ(said.isEmpty(), granted) << said.toStdString();
    EXPECT_TRUE(RunUntil([&] { return openTransactions() == 0; }, 10000));
    if (granted) locks.UnlockRecord(c.table, c.recordId, "");
    EXPECT_TRUE(RunUntil([&] { return value("SELECT COUNT(*) FROM lumarin.lock_status") == "0"; }, 10000));
    // She asks again, is granted, and saves under it.
    ASSERT_TRUE(locks.LockRecord("bookings", 11, "")) << ScriptedDialogs::instance().messages.join('|').toStdString();
    checkTheDeskGoesOn(maria, locks);
    locks.UnlockRecord("bookings", 11, "");
    RunUntil([&] { return value("SELECT COUNT(*) FROM lumarin.lock_status") == "0"; }, 10000);
  }
}

// The count of open transactions every test here ends on is the server's as it stands at each
// asking, however often it is asked: a transaction caught half done and ended since is not counted.
TEST_F(SaveEnds, TheOpenTransactionsAreCountedAsTheyStandAtEachAsking) {
  DbConnection other(QStringLiteral("ends_open"));
  other.open(server.settings(QStringLiteral("lumarin")));
  other.startTransaction();
  DbQuery(other, "SELECT COUNT(*) FROM bookings FOR UPDATE").open();
  EXPECT_EQ(openTransactions(), 1);
  other.rollback();
  EXPECT_TRUE(RunUntil([&] { return openTransactions() == 0; }, 5000))
      << openTransactionsNow().join('\n').toStdString();
}

// From the change window, as she works: she types a new lead name into booking 11's window and
// presses «Αλλαγή» while the server turns read-only between her change and its commit mark. She
// is told it was not stored, and closes the window. Then she changes booking 12 the same way:
// told nothing, her change is stored, and no transaction or lock row of hers stays.
TEST_F(SaveEnds, TheChangeWindowsSaveRefusedThenTheNextSaveIsStored) {
  DbQuery(*admin,
          "INSERT INTO lumarin.bookings (booking_id, booking_number, lead_name, arrival, departure, booking_status) "
          "VALUES (12, '12', 'ΔΕΥΤΕΡΗ', '2027-07-01', '2027-07-08', 0)")
      .execute();
  // The window's own checks pass: the nights charged are the nights of the stay.
  DbQuery(*admin, "UPDATE lumarin.bookings SET days_1 = 7, pax = 2").execute();
  const QString user = std::exchange(CurrentUserName, QStringLiteral("ΜΑΡΙΑ"));
  DbConnection maria(QStringLiteral("ends_window_maria"));
  maria.open(deskSettings());
  QStringList& messages = ScriptedDialogs::instance().messages;
  // Types the name and presses the window's save; beside runs meanwhile, on a thread of its own.
  const auto changeName = [&](int bookingId, const QString& name, const std::function<void()>& beside) {
    bool shown = false;
    SetModalHandler([&](QDialog& d) {
      auto* w = qobject_cast<TFrmBookingModify*>(&d);
      if (!w) return int(QDialog::Rejected);
      shown = true;
      w->show();
      w->edLeadName->setFocus();
      TypeKeys(w->edLeadName, QStringLiteral("{Ctrl+A}") + name);
      std::thread side;
      if (beside) side = std::thread(beside);
      QTest::mouseClick(w->btChange, Qt::LeftButton);
      if (side.joinable()) side.join();
      return int(QDialog::Rejected);
    });
    messages.clear();
    OpenBookingModify(nullptr, maria, bookingId, true);
    SetModalHandler({});
    EXPECT_TRUE(shown);
  };

  proxy->holdReplyTo("UPDATE bookings");
  changeName(11, QStringLiteral("ΤΗΣ ΜΑΡΙΑΣ"), [&] { readOnlyOnceAReplyIsHeld(); });
  DbQuery(*admin, "SET GLOBAL read_only = 0").execute();
  EXPECT_EQ(messages.size(), 1);
  EXPECT_NE(messages.value(0).indexOf(QStringLiteral("ΔΕΝ αποθηκεύτηκε")), -1) << messages.join('|').toStdString();
  EXPECT_NE(messages.value(0).indexOf(QStringLiteral("μόνο για ανάγνωση")), -1) << messages.join('|').toStdString();
  EXPECT_EQ(value("SELECT lead_name FROM lumarin.bookings WHERE booking_id = 11"), "ΑΡΧΙΚΟ");

  changeName(12, QStringLiteral("ΕΠΟΜΕΝΗ"), {});
  EXPECT_EQ(messages, QStringList());
  EXPECT_EQ(value("SELECT lead_name FROM lumarin.bookings WHERE booking_id = 12"), "ΕΠΟΜΕΝΗ");
  EXPECT_TRUE(RunUntil([&] { return openTransactions() == 0; }, 10000))
      << openTransactionsNow().join('\n').toStdString();
  EXPECT_TRUE(RunUntil([&] { return value("SELECT COUNT(*) FROM lumarin.lock_status") == "0"; }, 10000))
      << "a lock row of hers stays";
  CurrentUserName = user;
}

// A window the general lock is taken for, from its menu entry: the lock's row waits for another
// session's locking read and is killed (KILL QUERY). She is told what the server did and the
// window does not open; no lock row, no transaction and no lock of the lock table stay. Another
// desk asks for the general lock and gets it at once; so does she, once it is let go, and the
// window opens.
TEST_F(SaveEnds, TheGeneralLockKilledWhileItWaitsLeavesNothingHeld) {
  const QString user = std::exchange(CurrentUserName, QStringLiteral("ΜΑΡΙΑ"));
  TdmLumarin dm;
  TdmLumarin* const before = std::exchange(dmLumarin, &dm);
  dm.UniLumarin.open(deskSettings());
  const qint64 deskSession = dm.UniLumarin.connectionId();
  QStringList& messages = ScriptedDialogs::instance().messages;
  int opened = 0;
  SetModalHandler([&](QDialog& d) {
    if (qobject_cast<TfrmRoomTypeModify*>(&d)) ++opened;
    return int(QDialog::Rejected);
  });
  const auto openFromTheMenu = [&] {
    messages.clear();
    try {
      Locked<TfrmRoomTypeModify>(false)(nullptr);
    } catch (const DbError& e) {
      messages << e.text();
    }
  };

  // Another session's locking read holds the gap every new lock row goes into.
  DbConnection marks(QStringLiteral("ends_marks"));
  marks.open(server.settings(QStringLiteral("lumarin")));
  marks.startTransaction();
  QueryRows(marks, "SELECT lock_id FROM lock_status FOR UPDATE");
  std::atomic<bool> asked{false};
  std::thread killer([root = server.settings(QStringLiteral("mysql")), deskSession, &asked] {
    KillWhileItWaits(root, deskSession, "INSERT INTO lock_status", asked);
  });
  openFromTheMenu();
  asked = true;
  killer.join();
  marks.rollback();
  EXPECT_EQ(opened, 0);
  EXPECT_NE(messages.join('|').indexOf(QStringLiteral("διακόπηκε")), -1) << messages.join('|').toStdString();
  EXPECT_EQ(value("SELECT COUNT(*) FROM lumarin.lock_status"), "0");
  EXPECT_TRUE(RunUntil([&] { return openTransactions() == 0; }, 10000));

  {
    DbConnection other(QStringLiteral("ends_general_other"));
    other.open(server.settings(QStringLiteral("lumarin")));
    TRecordLocks othersLocks(other, QStringLiteral("ΝΙΚΟΣ"));
    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(othersLocks.LockAll()) << messages.join('|').toStdString();
    EXPECT_LT(took.elapsed(), 5000);
    othersLocks.UnlockAll();
  }
  openFromTheMenu();
  EXPECT_EQ(opened, 1) << messages.join('|').toStdString();
  EXPECT_TRUE(RunUntil([&] { return value("SELECT COUNT(*) FROM lumarin.lock_status") == "0"; }, 10000));
  SetModalHandler({});
  dmLumarin = before;
  CurrentUserName = user;
}
