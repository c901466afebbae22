// The program's one clock: pinned, standing or running, put back, and followed by the server's
// CURDATE() and NOW() on every connection of the program.
#include "platform/core/Clock.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "support/TestDb.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

QDateTime At(int y, int m, int d, int h = 12, int min = 0, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

// Waits, up to a deadline, until the condition holds; true when it did.
template <typename F>
bool Eventually(F condition, int ms = 5000) {
  const QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(5);
  }
  return true;
}

TEST(Clock, AStandingPinHoldsItsMomentAndCrossesMidnightOnlyWhenMovedThere) {
  TClockPin pin(At(2027, 12, 31, 23, 59, 59));
  EXPECT_EQ(Today(), QDate(2027, 12, 31));
  EXPECT_EQ(Now(), At(2027, 12, 31, 23, 59, 59));
  QThread::msleep(20);  // real time passes; the pinned clock does not
  EXPECT_EQ(Now(), At(2027, 12, 31, 23, 59, 59));
  PinClock(At(2028, 1, 1, 0, 0, 0));
  EXPECT_EQ(Today(), QDate(2028, 1, 1));
  EXPECT_EQ(Today().addDays(-1), QDate(2027, 12, 31));
}

TEST(Clock, ARunningPinGoesOnWithRealTimeAcrossMidnight) {
  TClockPin pin(At(2028, 2, 28, 23, 59, 59, 900), TClockMotion::Runs);
  const QDateTime first = Now();
  EXPECT_GE(first, At(2028, 2, 28, 23, 59, 59, 900));
  EXPECT_TRUE(Eventually([] { return Today() == QDate(2028, 2, 29); }))
      << Now().toString(Qt::ISODateWithMs).toStdString();
  EXPECT_GT(Now(), first);
}

TEST(Clock, APinPutsBackWhatItFound) {
  const QDate runDay = Today();  // the test run's own pin
  const QDateTime before = Now();
  {
    TClockPin outer(At(2027, 2, 28));
    {
      TClockPin inner(At(2028, 2, 29));
      EXPECT_EQ(Today(), QDate(2028, 2, 29));
    }
    EXPECT_EQ(Today(), QDate(2027, 2, 28));
    {
      TClockPin free(At(2030, 1, 1));
      UnpinClock();
      EXPECT_FALSE(ClockIsPinned());
      const QDateTime real = QDateTime::currentDateTime();
      EXPECT_LE(qAbs(Now().msecsTo(real)), 1000);
    }
    EXPECT_TRUE(ClockIsPinned());
    EXPECT_EQ(Now(), At(2027, 2, 28));
  }
  // The run's running pin runs on as if it had never been pinned elsewhere.
  EXPECT_EQ(Today(), runDay);
  EXPECT_GE(Now(), before);
}

class ServerClock : public DbTest {
protected:
  // The server session's day and moment.
  QPair<QDate, QDateTime> serverNow(DbConnection& c) {
    DbQuery q(c, "SELECT CURDATE() AS d, NOW() AS n");
    q.open();
    return {q.asDate("d"), q.asDateTime("n")};
  }
};

TEST_F(ServerClock, EveryConnectionFollowsThePinnedClockToTheSecond) {
  // The run's pin holds already for the test's own connection.
  EXPECT_EQ(serverNow(*db).first, Today());
  struct Case {
    QDateTime moment;
  };
  const Case cases[] = {{At(2027, 12, 31, 23, 59, 59)},
                        {At(2028, 1, 1, 0, 0, 0)},
                        {At(2028, 2, 29, 8, 30, 0)},
                        {At(2028, 3, 1, 0, 0, 1)}};
  for (const Case& c : cases) {
    TClockPin pin(c.moment);
    DbConnection fresh("fresh_clock");
    fresh.open(settings());
    for (DbConnection* conn : {db.get(), &fresh}) {
      const auto [day, now] = serverNow(*conn);
      EXPECT_EQ(day, c.moment.date()) << c.moment.toString(Qt::ISODate).toStdString();
      EXPECT_EQ(now, c.moment) << c.moment.toString(Qt::ISODate).toStdString();
    }
    // Statements that keep the server's day select by it.
    DbQuery ins(*db, "INSERT INTO notes (`lines`) VALUES (CAST(CURDATE() AS CHAR))");
    ins.execute();
    DbQuery read(fresh, "SELECT `lines` FROM notes WHERE `lines` = :d");
    read.setText("d", c.moment.date().toString(Qt::ISODate));
    read.open();
    EXPECT_EQ(read.recordCount(), 1);
    exec("DELETE FROM notes");
  }
  // A pin moved inside a transaction is followed by its next statement, and the transaction
  // commits as ever.
  RunInTransaction(*db, [&] {
    TClockPin pin(At(2028, 2, 29, 23, 59, 59));
    EXPECT_EQ(serverNow(*db).first, QDate(2028, 2, 29));
    PinClock(At(2028, 3, 1, 0, 0, 0));
    EXPECT_EQ(serverNow(*db).first, QDate(2028, 3, 1));
    DbQuery(*db, "INSERT INTO notes (`lines`) VALUES ('x')").execute();
  });
  EXPECT_EQ(QueryRows(*db, "SELECT `lines` FROM notes"), QStringList({"x"}));
  // Back on the run's day.
  EXPECT_EQ(serverNow(*db).first, Today());
}

TEST_F(ServerClock, ARunningPinIsFollowedSecondBySecondAcrossMidnight) {
  TClockPin pin(At(2027, 12, 31, 23, 59, 58), TClockMotion::Runs);
  // The server's second lies between the program's seconds read just before and just after.
  auto onTheProgramsSecond = [&](DbConnection& c) {
    const qint64 before = Now().toSecsSinceEpoch();
    const qint64 server = serverNow(c).second.toSecsSinceEpoch();
    const qint64 after = Now().toSecsSinceEpoch();
    return before <= server && server <= after;
  };
  DbConnection fresh("running_clock");
  fresh.open(settings());
  EXPECT_TRUE(onTheProgramsSecond(*db));
  EXPECT_TRUE(onTheProgramsSecond(fresh));
  ASSERT_TRUE(Eventually([] { return Now() >= At(2028, 1, 1, 0, 0, 1); }));
  for (DbConnection* c : {db.get(), &fresh}) {
    EXPECT_TRUE(onTheProgramsSecond(*c)) << serverNow(*c).second.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(serverNow(*c).first, QDate(2028, 1, 1));
  }
}

TEST_F(ServerClock, TheRealClockLeavesTheServerItsOwnTime) {
  TClockPin pin(At(2030, 6, 1));
  UnpinClock();
  const QDate before = QDateTime::currentDateTime().date();
  const QDate server = serverNow(*db).first;
  const QDate after = QDateTime::currentDateTime().date();
  EXPECT_TRUE(server == before || server == after) << server.toString(Qt::ISODate).toStdString();
}

}  // namespace
