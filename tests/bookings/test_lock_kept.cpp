// A desk keeps the lock of the booking its change window stands open on, and never overwrites
// unseen what another desk saved. Desk ΜΑΡΙΑ holds booking 11 open under its lock when its session
// ends at the server: the server restarts, the session idles past the server's wait_timeout, or
// its link is cut. A desk of the same user name starts (it removes its user's ended lock rows),
// a desk of another user opens the booking, changes the lead name and saves, and then ΜΑΡΙΑ saves
// her change of that same name. Every round's outcome is checked: the other desk was refused the
// booking and ΜΑΡΙΑ's change is stored, or ΜΑΡΙΑ is told in Greek that the booking changed
// elsewhere and the other desk's change stays.
#include "bookings/BookingModify.h"
#include "data/Locks.h"
#include "data/RecordTable.h"
#include "data/Startup.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbScript.h"
#include "support/PrivateServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace {
enum class SessionEnd { Restart, Idle, Cut };

constexpr int Rounds = 20;
// The server's idle limit in the idle rounds (8 hours by default: a window left open overnight).
constexpr int WaitTimeoutSeconds = 3;

const QString ChangedElsewhere = QStringLiteral(
    "Η εγγραφή ανοίχτηκε και ίσως άλλαξε σε άλλον σταθμό εργασίας όσο ήταν ανοιχτή εδώ, γιατί το κλείδωμά της "
    "χάθηκε με τη σύνδεση. Ανοίξτε την ξανά για να κάνετε την αλλαγή.");

class LockKeptWhileTheWindowStands : public ::testing::TestWithParam<SessionEnd> {
protected:
  void SetUp() override {
    server.start();
    admin = std::make_unique<DbConnection>(QStringLiteral("kept_admin"));
    admin->open(server.settings(QStringLiteral("mysql")));
    DbScript(*admin).execute(
        QStringLiteral("CREATE DATABASE lumarin CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci; USE lumarin;"));
    QFile schema(LUMARIN_SOURCE_DIR "/db/schema.sql");
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    DbScript(*admin).execute(QString::fromUtf8(schema.readAll()));
    DbQuery(*admin,
            "INSERT INTO bookings (booking_id, booking_number, lead_name, arrival, departure, booking_status) "
            "VALUES (11, '11', 'ΑΡΧΙΚΟ', '2027-07-01', '2027-07-08', 0)")
        .execute();
    if (GetParam() == SessionEnd::Idle)
      DbQuery(*admin, QStringLiteral("SET GLOBAL wait_timeout = %1").arg(WaitTimeoutSeconds)).execute();
    if (GetParam() == SessionEnd::Cut) proxy = std::make_unique<TestProxy>(settings().port, 600);
  }
  void TearDown() override {
    admin.reset();
    proxy.reset();
  }
  DbSettings settings() const { return server.settings(QStringLiteral("lumarin")); }
  QString value(const QString& sql) { return QueryRows(*admin, sql).value(0); }
  bool sessionLives(qint64 id) {
    return value(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = %1").arg(id)) == "1";
  }
  // The program runs on while the test waits: its timers fire.
  static void runAWhile() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }

  // Ends the session of the desk, as the round's cause does, and comes back once the server is
  // through with it.
  void endSession(qint64 session) {
    switch (GetParam()) {
      case SessionEnd::Restart:
        server.kill();
        server.start();
        return;
      case SessionEnd::Idle: {
        // Until the server ended the idle session, or it would have done so by now.
        QDeadlineTimer past((WaitTimeoutSeconds + 1) * 1000);
        while (sessionLives(session) && !past.hasExpired()) runAWhile();
        return;
      }
      case SessionEnd::Cut: {
        proxy->cutAll();
        const QDeadlineTimer deadline(20000);
        while (sessionLives(session)) {
          ASSERT_FALSE(deadline.hasExpired()) << "the server keeps the session of the cut link";
          runAWhile();
        }
        return;
      }
    }
  }

  TPrivateServer server;
  std::unique_ptr<DbConnection> admin;
  std::unique_ptr<TestProxy> proxy;
};

TEST_P(LockKeptWhileTheWindowStands, AnotherDesksChangeIsNeverOverwrittenUnseen) {
  QStringList& messages = ScriptedDialogs::instance().messages;
  int othersSaved = 0;
  for (int round = 0; round < Rounds; ++round) {
    SCOPED_TRACE(round);
    DbQuery(*admin, "DELETE FROM lumarin.lock_status").execute();
    DbQuery(*admin, "UPDATE lumarin.bookings SET lead_name = 'ΑΡΧΙΚΟ' WHERE booking_id = 11").execute();
    messages.clear();

    // ΜΑΡΙΑ's change window, open under the booking's lock.
    DbConnection maria(QStringLiteral("kept_maria_%1").arg(round));
    maria.open(proxy ? proxy->through(settings()) : settings());
    TRecordLocks mariasLocks(maria, QStringLiteral("ΜΑΡΙΑ"));
    ASSERT_TRUE(mariasLocks.LockRecord("bookings", 11, ""));
    TBooking asRead;
    ASSERT_TRUE(ReadRecordByKey(maria, BookingTable(), 11, asRead));
    endSession(maria.connectionId());
    if (HasFailure()) return;

    // Another desk of her user name starts.
    {
      DbConnection desk(QStringLiteral("kept_desk_%1").arg(round));
      desk.open(settings());
      ReleaseUserLocks(desk, QStringLiteral("ΜΑΡΙΑ"));
    }
    // Another user opens the booking, changes its lead name and saves.
    bool otherSaved = false;
    {
      DbConnection other(QStringLiteral("kept_other_%1").arg(round));
      other.open(settings());
      TRecordLocks othersLocks(other, QStringLiteral("ΝΙΚΟΣ"));
      if (othersLocks.LockRecord("bookings", 11, "")) {
        TBooking theirs;
        ASSERT_TRUE(ReadRecordByKey(other, BookingTable(), 11, theirs));
        TBooking changed = theirs;
        changed.lead_name = QStringLiteral("ΤΟΥ ΝΙΚΟΥ");
        SaveModifiedBooking(other, theirs, changed);
        EXPECT_TRUE(othersLocks.UnlockRecord("bookings", 11, ""));
        otherSaved = true;
      } else {
        EXPECT_EQ(messages, QStringList(QStringLiteral("Αυτή η κράτηση είναι υπό επεξεργασία από τον χρήστη ΜΑΡΙΑ.")));
      }
    }
    // ΜΑΡΙΑ saves her change and closes the window.
    TBooking hers = asRead;
    hers.lead_name = QStringLiteral("ΤΗΣ ΜΑΡΙΑΣ");
    QString refusal;
    try {
      SaveModifiedBooking(maria, asRead, hers);
    } catch (const DbError& e) {
      refusal = e.text();
    }
    mariasLocks.UnlockRecord("bookings", 11, "");

    const QString stored = value("SELECT lead_name FROM lumarin.bookings WHERE booking_id = 11");
    if (otherSaved) {
      ++othersSaved;
      EXPECT_EQ(stored, "ΤΟΥ ΝΙΚΟΥ");
      EXPECT_EQ(refusal, ChangedElsewhere);
    } else {
      EXPECT_EQ(refusal, "");
      EXPECT_EQ(stored, "ΤΗΣ ΜΑΡΙΑΣ");
    }
    // Each desk's release removed its own row, and only that.
    EXPECT_EQ(value("SELECT COUNT(*) FROM lumarin.lock_status"), "0");
  }
  // A session kept alive through a night is no race: the other desk never gets the booking.
  if (GetParam() == SessionEnd::Idle) EXPECT_EQ(othersSaved, 0);
}

INSTANTIATE_TEST_SUITE_P(SessionEnds, LockKeptWhileTheWindowStands,
                         ::testing::Values(SessionEnd::Restart, SessionEnd::Idle, SessionEnd::Cut),
                         [](const ::testing::TestParamInfo<SessionEnd>& info) {
                           switch (info.param) {
                             case SessionEnd::Restart: return std::string("AfterAServerRestart");
                             case SessionEnd::Idle: return std::string("AfterANightIdle");
                             case SessionEnd::Cut: return std::string("AfterACutLink");
                           }
                           return std::string();
                         });
}  // namespace
