// The connection through a loopback proxy that loses replies, cuts statements, freezes and
// refuses: nothing runs twice, nothing is reported wrongly, and nothing waits for ever.
#include "data/Locks.h"
#include "platform/core/Clock.h"
#include "kit/WidgetListRefresh.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbScript.h"
#include "platform/db/DbStoreInDoubt.h"
#include "platform/db/DbTransaction.h"
#include "support/PrivateServer.h"
#include "support/QuietReading.h"
#include "support/RunningDesk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <iostream>

namespace {
const QString NoConnection = "Δεν υπάρχει σύνδεση με τη βάση δεδομένων.";
const QString ChangeInDoubt = "γνωστό αν η αλλαγή έγινε";
const QString TransactionLost = "Καμία αλλαγή της δεν αποθηκεύτηκε.";
const QString SessionLost = "μαζί της το κλείδωμα του διακομιστή";
const QString CommitUnknown = "δεν είναι γνωστό αν η αλλαγή αποθηκεύτηκε";
}  // namespace

class LinkFaults : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    proxy = std::make_unique<TestProxy>(settings().port, 120);
    DbSettings s = proxy->through(settings());
    s.connectTimeout = 2;
    s.readTimeout = 2;
    s.writeTimeout = 2;
    link = std::make_unique<DbConnection>();
    link->open(s);
  }
  void TearDown() override {
    link.reset();
    proxy.reset();
    DbTest::TearDown();
  }
  // Counted on the test's own connection, past the proxy.
  qint64 count(const QString& sql) {
    DbQuery q(*db, sql);
    q.open();
    return q.value(0, 0).toLongLong();
  }
  // Runs f and returns the text of the DbError it throws (empty when it throws none).
  template <typename F>
  QString errorOf(F f) {
    try {
      f();
    } catch (const DbError& e) {
      return e.text();
    }
    return {};
  }

  // The notes of the to-do list as a window shows them, read by nobody's action over the link:
  // what it shows and how often it was read.
  struct NotesList {
    explicit NotesList(DbConnection& link) : notes(link, "SELECT note FROM todo ORDER BY note") {}
    QLabel line;
    DbQuery notes;
    QString shown;
    int reads = 0;
    std::unique_ptr<TListRefresh> refresh;
  };
  std::unique_ptr<NotesList> notesList() {
    auto list = std::make_unique<NotesList>(*link);
    list->refresh = std::make_unique<TListRefresh>(
        &list->line,
        [list = list.get()](const QList<DbRowsRead>*) {
          return ReadingOf({{&list->notes, [](DbQuery&) {}}}, [list] {
            QStringList notes;
            for (int r = 0; r < list->notes.recordCount(); ++r) notes << list->notes.value(r, 0).toString();
            list->shown = notes.join(' ');
            ++list->reads;
          });
        },
        nullptr);
    list->refresh->SetConnection(link.get());
    return list;
  }

  std::unique_ptr<TestProxy> proxy;
  std::unique_ptr<DbConnection> link;
};

TEST_F(LinkFaults, TheNextStatementReopensOnceTheServerIsBack) {
  DbQuery q(*link, "SELECT COUNT(*) FROM rooms");
  q.open();
  proxy->refuse();
  proxy->cutAll();
  EXPECT_EQ(errorOf([&] { q.open(); }), NoConnection);
  EXPECT_EQ(errorOf([&] { q.open(); }), NoConnection);  // still down: tried again, same word
  proxy->accept();
  EXPECT_EQ(errorOf([&] { q.open(); }), "");
  EXPECT_EQ(q.value(0, 0).toInt(), 0);
}

TEST_F(LinkFaults, AFrozenServerEndsInAClearMessageAndIsUsedAgainOnceItAnswers) {
  const struct {
    const char* statement;
    bool change;
  } cases[] = {{"SELECT COUNT(*) FROM rooms", false}, {"INSERT INTO todo (note) VALUES ('ψυγείο')", true}};
  for (const auto& c : cases) {
    DbQuery q(*link, c.statement);
    proxy->freeze(20);
    QElapsedTimer clock;
    clock.start();
    const QString error = errorOf([&] { c.change ? (void)q.execute() : q.open(); });
    EXPECT_LT(clock.elapsed(), 8000) << c.statement;
    EXPECT_TRUE(error.startsWith("Ο διακομιστής της βάσης δεδομένων δεν απαντά")) << error.toStdString();
    // A change starts its own transaction first, which the frozen server never began: nothing
    // went out, so nothing is in doubt.
    EXPECT_FALSE(error.contains(ChangeInDoubt)) << error.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM todo"), 0) << c.statement;
    proxy->thaw();
    RunAWhile();  // her next action, once the event loop has turned (within one, it fails at once)
    DbQuery again(*link, "SELECT COUNT(*) FROM todo");
    EXPECT_EQ(errorOf([&] { again.open(); }), "") << c.statement;
  }
}

TEST_F(LinkFaults, OnlyAStatementThatCannotHaveRunTwiceIsSentAgain) {
  // A read whose reply was lost is read again; a change whose reply was lost is never repeated:
  // it ran in a transaction of its own, which its lost session rolled back, so it is reported as
  // not done; a change on a link that died while idle never left and runs on a new link.
  const struct {
    const char* what;
    std::function<void(TestProxy&, DbConnection&)> fault;
    const char* statement;
    QString error;
    int todoRows;
  } cases[] = {
      {"read, reply lost", [](TestProxy& p, DbConnection&) { p.dropReplyTo("FROM todo"); },
       "SELECT COUNT(*) FROM todo WHERE note = :note", "", 0},
      {"change, reply lost", [](TestProxy& p, DbConnection&) { p.dropReplyTo("INSERT INTO todo"); },
       "INSERT INTO todo (note) VALUES (:note)", TransactionLost, 0},
      {"change, reply to its commit lost", [](TestProxy& p, DbConnection&) { p.dropReplyTo("COMMIT"); },
       "INSERT INTO todo (note) VALUES (:note)", "", 1},
      {"change, link cut while idle", [](TestProxy& p, DbConnection&) { p.cutAll(); },
       "INSERT INTO todo (note) VALUES (:note)", "", 1},
  };
  for (const auto& c : cases) {
    exec("DELETE FROM todo");
    DbQuery q(*link, c.statement);
    q.setText("note", "Παραγγελία");
    const int faultsBefore = proxy->faults();
    c.fault(*proxy, *link);
    const QString error = errorOf([&] { q.sql().startsWith("SELECT") ? q.open() : (void)q.execute(); });
    if (c.error.isEmpty()) EXPECT_EQ(error, "") << c.what;
    else EXPECT_TRUE(error.contains(c.error)) << c.what << ": " << error.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM todo"), c.todoRows) << c.what;
    if (QByteArray(c.what).contains("lost")) {
      EXPECT_EQ(proxy->faults(), faultsBefore + 1) << c.what;
    }
  }
}

TEST_F(LinkFaults, AChangeThatWentOutIsNeverSentAgainWhateverTheClientLibrarySays) {
  // The change reaches the server and is done; then the link is reset under the work, and the
  // client library calls the failure of its next step "server has gone away" (2006), as it does
  // when a server restarts. That is no proof that nothing was sent: the change is reported as
  // in doubt and not run a second time on a new link.
  QString code;
  const QString error = errorOf([&] {
    link->run([&](QSqlQuery& q) {
      if (!q.exec("INSERT INTO todo (note) VALUES ('κράτηση')")) return false;
      proxy->resetAll();
      const bool ok = q.exec("SELECT ROW_COUNT()");
      code = q.lastError().nativeErrorCode();
      return ok;
    });
  });
  EXPECT_EQ(code, "2006");
  EXPECT_TRUE(error.contains(ChangeInDoubt)) << error.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM todo"), 1);
}

TEST_F(LinkFaults, ATransactionThatLostItsLinkFailsToItsEnd) {
  link->startTransaction();
  DbQuery first(*link, "INSERT INTO todo (note) VALUES ('πρώτη')");
  first.execute();
  DbQuery second(*link, "INSERT INTO todo (note) VALUES ('δεύτερη')");
  proxy->dropReplyTo("δεύτερη");
  EXPECT_TRUE(errorOf([&] { second.execute(); }).contains(TransactionLost));
  // A caller that goes on anyway must not store the rest piecemeal on a new link.
  DbQuery third(*link, "INSERT INTO todo (note) VALUES ('τρίτη')");
  EXPECT_TRUE(errorOf([&] { third.execute(); }).contains(TransactionLost));
  EXPECT_TRUE(errorOf([&] { link->commit(); }).contains(TransactionLost));
  link->rollback();
  EXPECT_FALSE(link->inTransaction());
  EXPECT_EQ(count("SELECT COUNT(*) FROM todo"), 0);
  first.execute();  // the connection itself works again
  EXPECT_EQ(count("SELECT COUNT(*) FROM todo"), 1);
}

TEST_F(LinkFaults, ACommitWhoseReplyWasLostIsReportedAsItEnded) {
  const struct {
    const char* what;
    std::function<void(TestProxy&)> fault;
    QString error;  // empty: commit() returns normally
    int rowsAfter;
  } cases[] = {
      {"reply lost, committed", [](TestProxy& p) { p.dropReplyTo("COMMIT"); }, "", 1},
      {"statement cut, not committed", [](TestProxy& p) { p.cutAt("COMMIT"); }, TransactionLost, 0},
      {"reply lost, server out of reach",
       [](TestProxy& p) {
         p.refuse();
         p.dropReplyTo("COMMIT");
       },
       CommitUnknown, 1},
  };
  for (const auto& c : cases) {
    exec("DELETE FROM todo");
    proxy->accept();
    const int faultsBefore = proxy->faults();
    QString error;
    try {
      RunInTransaction(*link, [&] {
        DbQuery(*link, "INSERT INTO todo (note) VALUES ('απόδειξη')").execute();
        c.fault(*proxy);
      });
    } catch (const DbError& e) {
      error = e.text();
    }
    EXPECT_EQ(proxy->faults(), faultsBefore + 1) << c.what;
    if (c.error.isEmpty()) EXPECT_EQ(error, "") << c.what;
    else EXPECT_TRUE(error.contains(c.error)) << c.what << ": " << error.toStdString();
    EXPECT_FALSE(link->inTransaction()) << c.what;
    EXPECT_EQ(count("SELECT COUNT(*) FROM todo"), c.rowsAfter) << c.what;
  }
}

TEST_F(LinkFaults, ACommitInDoubtCarriesTheMarkThatSettlesItOnceTheServerAnswers) {
  const struct {
    const char* what;
    std::function<void(TestProxy&)> fault;
    bool stored;
  } cases[] = {
      {"reply lost, server out of reach", [](TestProxy& p) { p.dropReplyTo("COMMIT"); }, true},
      {"statement cut, server out of reach", [](TestProxy& p) { p.cutAt("COMMIT"); }, false},
  };
  for (const auto& c : cases) {
    exec("DELETE FROM todo");
    proxy->accept();
    DbQuery insert(*link, "INSERT INTO todo (note) VALUES ('απόδειξη')");
    TStoreInDoubt doubt;
    QString error;
    try {
      proxy->refuse();
      c.fault(*proxy);
      insert.execute();
    } catch (const DbError& e) {
      error = e.text();
      doubt.Keep(e, insert.lastInsertId());
    }
    EXPECT_TRUE(error.contains(CommitUnknown)) << c.what << ": " << error.toStdString();
    ASSERT_TRUE(doubt.Kept()) << c.what;
    // The row the insert made is known, though its commit is not.
    EXPECT_GT(doubt.key().toLongLong(), 0) << c.what;
    // Still out of reach: the doubt stands.
    EXPECT_THROW(doubt.Stored(*link), DbError) << c.what;
    EXPECT_TRUE(doubt.Kept()) << c.what;
    proxy->accept();
    EXPECT_EQ(doubt.Stored(*link), c.stored) << c.what;
    EXPECT_FALSE(doubt.Kept()) << c.what;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM todo WHERE todo_id = %1").arg(doubt.key().toLongLong())),
              c.stored ? 1 : 0)
        << c.what;
  }
}

// A lock is one statement. Its reply lost, it is asked again on a new link, where its row is found
// and the lock granted, untold. With no new link to be had, nobody can tell whether it was stored:
// she is told so, no window opens on it, and a row stored is released once the link is back, so
// that she is not refused by her own row when she asks again.
TEST_F(LinkFaults, ALockWhoseReplyIsLostIsFoundOnANewLinkOrReleased) {
  TRecordLocks locks(*link, "Μαρία");
  const struct {
    const char* what;
    bool newLink;
  } cases[] = {
      {"its reply lost", true},
      {"its reply lost, and no new link to be had", false},
  };
  int record = 17;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDialogs::instance().reset();
    const int faultsBefore = proxy->faults();
    if (!c.newLink) proxy->refuse();
    proxy->dropReplyTo("INSERT INTO lock_status");
    bool granted = false;
    const QString error = errorOf([&] { granted = locks.LockRecord("bookings", record, ""); });
    proxy->accept();
    EXPECT_EQ(granted, c.newLink);
    EXPECT_EQ(error.isEmpty(), c.newLink) << error.toStdString();
    if (!c.newLink) EXPECT_TRUE(error.contains(QStringLiteral("δεν είναι γνωστό"))) << error.toStdString();
    EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
    EXPECT_EQ(proxy->faults(), faultsBefore + 1);
    EXPECT_TRUE(KeeperSettled(*link));
    EXPECT_EQ(count(QString("SELECT COUNT(*) FROM lock_status WHERE record_id = %1").arg(record)), c.newLink ? 1 : 0);
    EXPECT_TRUE(locks.LockRecord("bookings", record + 10, ""));
    if (!c.newLink) EXPECT_TRUE(locks.LockRecord("bookings", record, ""));
    EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty())
        << ScriptedDialogs::instance().messages.join(" / ").toStdString();
    ++record;
  }
}

// A lock section whose first statement is lost with its session has nothing in that session: the
// server lock's request never came, or came and ended with the session. It starts again on a new
// link and the lock is granted, untold.
TEST_F(LinkFaults, ALockSectionLostBeforeItsFirstAnswerStartsInANewSession) {
  const struct {
    const char* what;
    std::function<void(TestProxy&)> fault;
    int faults;
  } cases[] = {
      {"the server lock's request cut on its way", [](TestProxy& p) { p.cutAt("GET_LOCK(LEFT"); }, 1},
      {"the server lock's reply lost", [](TestProxy& p) { p.dropReplyTo("GET_LOCK(LEFT"); }, 1},
      {"the link cut before, the session living on", [](TestProxy& p) { p.cutClientSides(); }, 0},
  };
  TRecordLocks locks(*link, "Μαρία");
  int record = 17;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDialogs::instance().reset();
    const int faultsBefore = proxy->faults();
    c.fault(*proxy);
    bool granted = false;
    EXPECT_EQ(errorOf([&] { granted = locks.LockRecord("bookings", record, ""); }).toStdString(), "");
    EXPECT_TRUE(granted);
    EXPECT_TRUE(ScriptedDialogs::instance().messages.isEmpty());
    EXPECT_EQ(proxy->faults(), faultsBefore + c.faults);
    EXPECT_EQ(count(QString("SELECT COUNT(*) FROM lock_status WHERE record_id = %1").arg(record)), 1);
    ++record;
  }
}

TEST_F(LinkFaults, ASessionThatLivesOnAtTheServerIsEndedByTheReconnect) {
  // A link cut on the way: the server hears nothing, and the lost session keeps its open
  // transaction and the row it inserted until the reconnect ends it.
  const qint64 lost = link->connectionId();
  const QString alive = QString("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(lost);
  link->startTransaction();
  DbQuery(*link, "INSERT INTO todo (note) VALUES ('μισή')").execute();
  proxy->cutClientSides();
  DbQuery second(*link, "INSERT INTO todo (note) VALUES ('δεύτερη')");
  EXPECT_TRUE(errorOf([&] { second.execute(); }).contains(TransactionLost));
  link->rollback();
  ASSERT_EQ(count(alive), 1);
  EXPECT_NE(link->connectionId(), lost);
  const QDeadlineTimer deadline(10000);
  while (count(alive) != 0 && !deadline.hasExpired()) QThread::msleep(20);
  EXPECT_EQ(count(alive), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM todo"), 0);
}

TEST_F(LinkFaults, AScriptStopsWhenItsSessionIsLost) {
  // The read in the middle may be read again, but not in a session that lost the variable.
  proxy->dropReplyTo("FROM dual");
  const QString error = errorOf([&] {
    DbScript(*link).execute("SET @note = 'σεντόνια'; SELECT 1 FROM dual; INSERT INTO todo (note) VALUES (@note);");
  });
  EXPECT_TRUE(error.startsWith("Εντολή 2:") && error.contains(SessionLost)) << error.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM todo"), 0);
  DbScript(*link).execute("SET @note = 'σεντόνια'; INSERT INTO todo (note) VALUES (@note);");
  EXPECT_EQ(count("SELECT COUNT(*) FROM todo WHERE note = 'σεντόνια'"), 1);
}

// Another desk's work holds a row she changes, longer than her link's timeout: the server answers
// her that the row is held, before her link gives up; she is never told that it does not answer.
TEST_F(LinkFaults, AChangeWaitingForAnotherDesksRowIsToldAsHeldNeverAsNoAnswer) {
  exec("INSERT INTO todo (todo_id, note) VALUES (1, 'ψυγείο')");
  db->startTransaction();
  QueryRows(*db, "SELECT note FROM todo WHERE todo_id = 1 FOR UPDATE");
  QElapsedTimer clock;
  clock.start();
  const QString error =
      errorOf([&] { DbQuery(*link, "UPDATE todo SET note = 'φούρνος' WHERE todo_id = 1").execute(); });
  std::cout << "told after " << clock.elapsed() << " ms: " << error.toStdString() << "\n";
  db->rollback();
  EXPECT_TRUE(error.contains("Άλλος σταθμός εργασίας")) << error.toStdString();
  EXPECT_FALSE(error.contains("δεν απαντά")) << error.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM todo WHERE note = 'ψυγείο'"), 1);
}

TEST_F(LinkFaults, TwoConnectionsOfOneNameAreIndependent) {
  auto first = std::make_unique<DbConnection>("UniLumarin");
  DbConnection second("UniLumarin");
  first->open(settings());
  second.open(settings());
  EXPECT_EQ(second.name(), "UniLumarin");
  first.reset();
  DbQuery q(second, "SELECT COUNT(*) FROM rooms");
  EXPECT_EQ(errorOf([&] { q.open(); }), "");
  EXPECT_TRUE(second.isOpen());
}

// A list read again by nobody's action, over a link whose timeout is two seconds. It is read on
// her own link only once that link answers a look at once, and never holds the thread longer than
// that look: on a link whose replies come late (slow, not silent), or her own link alone stalled,
// it is read on the reader's link, whenever the server answers. The line says the server does not
// answer only once nothing at all has come back for longer than the link's timeout.
TEST_F(LinkFaults, AQuietReadingIsReadWheneverTheServerAnswersAndNeverHoldsTheThread) {
  enum class Link { Late, OwnStalled, AllFrozen };
  const struct {
    const char* what;
    Link link;
    int lateMs;
    bool silentSaid;   // «δεν απαντά» is said at some point
    bool freshBefore;  // read before the link passes again
  } cases[] = {
      {"every reply 0.5 s late", Link::Late, 500, false, true},
      {"every reply 1.5 s late", Link::Late, 1500, false, true},
      {"her own link alone stalled, the keeper's passing", Link::OwnStalled, 0, false, true},
      {"every link frozen", Link::AllFrozen, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM todo");
    const auto list = notesList();
    QLabel& line = list->line;
    const QString& shown = list->shown;
    const int& reads = list->reads;
    TListRefresh& refresh = *list->refresh;
    // Late replies of the case before may still be on their way.
    refresh.Run();
    ASSERT_TRUE(RunUntil([&] { return reads >= 1 && !refresh.Stale(); }, 10000));
    const int port = ServerSidePort(*link);
    RunFor(600);  // the last reply no longer vouches for the link
    exec("INSERT INTO todo (note) VALUES ('ψυγείο')");
    if (c.link == Link::Late) proxy->delayReplies(c.lateMs);
    if (c.link == Link::OwnStalled) proxy->stallLinkAt(port);
    if (c.link == Link::AllFrozen) proxy->freeze(60);

    THeartbeat beat(link.get());
    QElapsedTimer since;
    since.start();
    refresh.Run();
    QStringList lines;
    qint64 silentAt = -1;
    const auto watch = [&] {
      if (!line.text().isEmpty() && !lines.contains(line.text())) lines << line.text();
      if (silentAt < 0 && line.text().contains("δεν απαντά")) silentAt = since.elapsed();
      return shown == "ψυγείο" && !refresh.Stale();
    };
    // A new link, its session and the statement prepared and run: six replies' time, and more.
    const bool fresh = RunUntil(watch, c.freshBefore ? 10 * c.lateMs + 10000 : 4000);
    std::cout << c.what << ": " << (fresh ? "read" : "not read") << " in " << since.elapsed() << " ms; "
              << beat.waitsSaid() << "\n";
    EXPECT_EQ(fresh, c.freshBefore) << lines.join(" / ").toStdString();
    EXPECT_EQ(silentAt >= 0, c.silentSaid) << lines.join(" / ").toStdString();
    // Said only after the link's timeout of two seconds.
    if (silentAt >= 0) EXPECT_GE(silentAt, 2000);
    EXPECT_LT(beat.serverWaitMs(), QuietReadingWaitMs);
    if (!c.freshBefore) {
      EXPECT_EQ(shown, "");
      EXPECT_TRUE(line.text().startsWith("Τα στοιχεία δεν ανανεώθηκαν από τις ")) << line.text().toStdString();
      if (!c.silentSaid) EXPECT_TRUE(line.text().contains("αργεί να απαντήσει")) << line.text().toStdString();
    }
    proxy->delayReplies(0);
    proxy->thaw();
    EXPECT_TRUE(RunUntil(watch, 15000)) << lines.join(" / ").toStdString();
    EXPECT_TRUE(line.text().isEmpty()) << line.text().toStdString();
  }
}

// What a list read on the reader's link shows is what her own link reads: each value with its type
// (money, dates, times, NULL, Greek text, rows chosen by a bound text with a quote, the session's
// day under a pinned clock), on a good link at once and on a slow one late. After the server ended
// the reader's session, the next reading is read on a new one.
TEST_F(LinkFaults, TheReadersRowsAreTheRowsHerOwnLinkReads) {
  const TClockPin pin(QDateTime(QDate(2031, 5, 6), QTime(9, 30)));
  exec("DELETE FROM todo");
  exec("INSERT INTO todo (note) VALUES ('πρώτο'), ('δεύτερο')");
  DbQuery typed(*link,
                "SELECT CAST( :m AS DECIMAL(12,2) ) AS money, CAST( '2026-03-01' AS DATE ) AS d, "
                "CAST( '2026-03-01 10:20:30' AS DATETIME ) AS dt, CAST( NULL AS DATE ) AS n, 'Αλφα' AS t, 42 AS i, "
                "CURDATE() AS today, note FROM todo WHERE note <> :txt ORDER BY note");
  typed.setMoney("m", Money::fromString("1234.56"));
  typed.setText("txt", "Ωμέγα 'quote");
  DbQuery notes(*link, "SELECT note FROM todo ORDER BY note");
  QStringList shown;
  const auto show = [&] {
    shown.clear();
    for (int r = 0; r < typed.recordCount(); ++r)
      for (int c = 0; c < typed.fieldNames().size(); ++c) {
        const QVariant v = typed.value(r, c);
        shown << QStringLiteral("%1 %2 %3").arg(typed.fieldNames()[c], v.metaType().name(), v.toString());
      }
    for (int r = 0; r < notes.recordCount(); ++r) shown << notes.value(r, 0).toString();
  };
  // Her own link, as the user's own action reads.
  typed.open();
  notes.open();
  show();
  const QStringList inPlace = shown;
  ASSERT_TRUE(inPlace.contains("today QDate 2031-05-06")) << inPlace.join(" | ").toStdString();
  ASSERT_EQ(link->readerSession(), 0);

  QLabel line;
  TListRefresh refresh(
      &line,
      [&](const QList<DbRowsRead>*) {
        return ReadingOf({{&typed, [](DbQuery&) {}}, {&notes, [](DbQuery&) {}}}, show);
      },
      nullptr);
  refresh.SetConnection(link.get());
  for (const int lateMs : {0, 300}) {
    SCOPED_TRACE(lateMs);
    proxy->delayReplies(lateMs);
    shown.clear();
    refresh.Run();
    if (lateMs > 0) EXPECT_TRUE(shown.isEmpty());
    ASSERT_TRUE(RunUntil([&] { return !refresh.Stale() && !shown.isEmpty(); }, 10000)) << line.text().toStdString();
    EXPECT_NE(link->readerSession(), 0);
    EXPECT_EQ(shown, inPlace);
  }

  // The server ends the reader's session (its idle timeout, a restart of its link).
  exec(QStringLiteral("KILL %1").arg(link->readerSession()));
  exec("INSERT INTO todo (note) VALUES ('τρίτο')");
  refresh.Run();
  EXPECT_TRUE(RunUntil([&] { return !refresh.Stale() && shown.contains("τρίτο"); }, 10000))
      << line.text().toStdString();
  proxy->delayReplies(0);
}

// The reader only reads, whoever gives it a statement: one that is not a read is refused without
// being sent, and one that writes behind a read (a function that inserts) is refused by the server,
// as the reader's session is read-only there. Nothing is written; the reads before it are read.
TEST_F(LinkFaults, TheReaderRunsNothingButReads) {
  exec("DELETE FROM todo");
  db->run([](QSqlQuery& q) {
    return q.exec(
        "CREATE FUNCTION note_it() RETURNS INT MODIFIES SQL DATA BEGIN INSERT INTO todo (note) VALUES "
        "('γραμμένο'); RETURN 1; END");
  });
  const struct {
    const char* what;
    QString statement;
  } cases[] = {
      {"a change", "INSERT INTO todo (note) VALUES ('γραμμένο')"},
      {"a read that writes", "SELECT note_it()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QObject requester;
    bool answered = false;
    QList<DbRowsRead> read;
    std::optional<DbError> failure;
    link->readElsewhere({{"SELECT COUNT(*) FROM todo", {}}, {c.statement, {}}}, &requester,
                        [&](const QList<DbRowsRead>& rows, const std::optional<DbError>& f) {
                          answered = true;
                          read = rows;
                          failure = f;
                        });
    ASSERT_TRUE(RunUntil([&] { return answered; }, 10000));
    EXPECT_EQ(read.size(), 1);
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->connectionLost()) << failure->text().toStdString();
    std::cout << c.what << ": " << failure->text().toStdString() << "\n";
    EXPECT_EQ(count("SELECT COUNT(*) FROM todo"), 0);
  }
}

// The reader never holds the desk: its window goes while it reads (what it read reaches nobody), and
// the connection closes while the reader waits for a frozen link or for a link it opens.
TEST_F(LinkFaults, TheReaderNeverHoldsTheDeskAsItsWindowOrItsConnectionGoes) {
  int reads = 0;
  DbQuery notes(*link, "SELECT note FROM todo");
  const TQuietNaming reading = [&](const QList<DbRowsRead>*) {
    return ReadingOf({{&notes, [](DbQuery&) {}}}, [&] { ++reads; });
  };
  {
    QLabel line;
    auto refresh = std::make_unique<TListRefresh>(&line, reading, nullptr);
    refresh->SetConnection(link.get());
    proxy->delayReplies(400);
    refresh->Run();
    RunFor(300);
    refresh.reset();
    RunFor(4000);  // the reader's answer comes to nobody
    EXPECT_EQ(reads, 0);
    EXPECT_NE(link->readerSession(), 0);
    proxy->delayReplies(0);
  }
  for (const bool readerOpen : {true, false}) {
    SCOPED_TRACE(readerOpen ? "a statement under way" : "the reader's link being opened");
    if (!readerOpen) {
      link = std::make_unique<DbConnection>();
      DbSettings s = proxy->through(settings());
      s.connectTimeout = s.readTimeout = s.writeTimeout = 2;
      link->open(s);
    }
    QLabel line;
    TListRefresh refresh(&line, reading, nullptr);
    refresh.SetConnection(link.get());
    RunFor(600);
    proxy->freeze(30);
    refresh.Run();
    RunFor(300);
    THeartbeat beat;
    QElapsedTimer closing;
    closing.start();
    link->close();
    std::cout << (readerOpen ? "a statement under way" : "a link being opened") << ": closed in " << closing.elapsed()
              << " ms\n";
    EXPECT_LT(closing.elapsed(), 1000);
    proxy->thaw();
    RunFor(1000);  // a reader left to end on its own ends
  }
}

// After a server restart the numbers of sessions start again from the beginning, and every desk
// uses one account: desk B's new session may carry the number that desk A's lost one had. When
// desk A then reconnects, it must not end desk B's session, whose transaction and server lock
// live on.
TEST(ServerRestart, AReconnectEndsOnlyItsOwnLostSessionNeverAnotherDesksOfTheSameNumber) {
  TPrivateServer server;
  server.start();
  {
    DbConnection root("restart_setup");
    root.open(server.settings("mysql"));
    DbScript(root).execute("CREATE DATABASE desks; CREATE TABLE desks.todo (note VARCHAR(40)) ENGINE=InnoDB;");
  }
  const DbSettings s = server.settings("desks");
  // Sessions numbered well past those a starting server uses for itself, so that the restarted
  // server can be brought to hand desk A's number to desk B.
  qint64 next = 0;
  while (next < 20) {
    DbConnection filler("restart_filler");
    filler.open(s);
    next = filler.connectionId() + 1;
  }
  DbConnection a("desk_a"), b("desk_b");
  a.open(s);
  b.open(s);
  const qint64 numberOfA = a.connectionId();
  ASSERT_GT(b.connectionId(), numberOfA);

  server.kill();
  server.start();
  // Desk B's reconnect opens its keeper's session first, which finds B's lost one ended before B's
  // own new session opens: the number before A's goes to the keeper.
  for (next = 0; next < numberOfA - 1;) {
    DbConnection filler("restart_filler");
    filler.open(s);
    next = filler.connectionId() + 1;
  }
  ASSERT_EQ(next, numberOfA - 1) << "the restarted server did not number its sessions one by one";
  ASSERT_EQ(b.connectionId(), numberOfA);  // desk B reconnects first and gets desk A's old number

  // Desk B inside its section: a server lock and an open transaction.
  {
    DbSessionSection section(b);
    b.run([](QSqlQuery& q) { return q.exec("DO GET_LOCK('desks_section', 0)"); });
    b.startTransaction();
    DbQuery(b, "INSERT INTO todo (note) VALUES ('desk B')").execute();

    EXPECT_NE(a.connectionId(), numberOfA);  // desk A reconnects

    DbConnection look("restart_look");
    look.open(s);
    DbQuery held(look, "SELECT IS_USED_LOCK('desks_section') AS holder");
    held.open();
    EXPECT_EQ(held.asInt("holder"), numberOfA);
    EXPECT_NO_THROW(b.commit());
    if (b.inTransaction()) b.rollback();
  }
  DbQuery count(a, "SELECT COUNT(*) AS n FROM todo");
  count.open();
  EXPECT_EQ(count.asInt("n"), 1);
}
