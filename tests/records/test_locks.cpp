// Record locks between workstations: refusals name the holder, the general lock needs an empty
// table, and concurrent attempts from real connections yield exactly one holder.
#include "data/Locks.h"
#include "platform/db/DbQuery.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QMutex>
#include <atomic>
#include <barrier>
#include <thread>

namespace {
const QString GeneralBy = QStringLiteral("Υπάρχει γενικό κλείδωμα από τον χρήστη %1.");
const QString EditedBy = QStringLiteral("Αυτή η κράτηση είναι υπό επεξεργασία από τον χρήστη %1.");

class RecordLocks : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    second = std::make_unique<DbConnection>(QStringLiteral("second_") + database_->name());
    second->open(settings());
  }
  void TearDown() override {
    second.reset();
    DbTest::TearDown();
  }
  QStringList& messages() { return ScriptedDialogs::instance().messages; }
  int rows() {
    DbQuery q(*db, "SELECT COUNT(*) AS n FROM lock_status");
    q.open();
    return int(q.asInt("n"));
  }
  std::unique_ptr<DbConnection> second;
};

TEST_F(RecordLocks, GeneralLockOnlyOnAnEmptyTableAndItBlocksEveryone) {
  TRecordLocks a(*db, "Άννα"), b(*second, "Βασίλης");
  ASSERT_TRUE(a.LockAll());
  DbQuery row(*db, "SELECT * FROM lock_status");
  row.open();
  EXPECT_EQ(row.asText("user_name"), QStringLiteral("Άννα"));
  EXPECT_EQ(row.asText("table_name"), "");
  EXPECT_EQ(row.asInt("record_id"), -1);
  EXPECT_EQ(row.asText("room_number"), "");

  EXPECT_FALSE(a.LockRecord("bookings", 17, ""));  // the holder's own general lock blocks too
  EXPECT_FALSE(b.LockRecord("rooms", -1, "101"));
  EXPECT_EQ(messages(), QStringList({GeneralBy.arg(QStringLiteral("Άννα")), GeneralBy.arg(QStringLiteral("Άννα"))}));
  messages().clear();
  EXPECT_FALSE(b.LockAll());
  EXPECT_EQ(messages(),
            QStringList(QStringLiteral("Γενικό κλείδωμα αδύνατο.\rΥπάρχει κάποιο κλείδωμα από άλλο χρήστη.")));

  EXPECT_TRUE(b.UnlockAll());  // empties the table whoever holds the rows
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(b.LockRecord("bookings", 17, ""));
  messages().clear();
  EXPECT_FALSE(a.LockAll());  // any row, even another user's booking lock, refuses it
  EXPECT_EQ(messages().size(), 1);
}

TEST_F(RecordLocks, BookingAndRoomLocksNameTheirHolder) {
  TRecordLocks a(*db, "A"), b(*second, "B");
  ASSERT_TRUE(a.LockRecord("bookings", 17, ""));
  EXPECT_FALSE(a.LockRecord("bookings", 17, ""));
  EXPECT_TRUE(b.IsRecordLocked("bookings", 17, ""));
  EXPECT_EQ(messages(), QStringList({EditedBy.arg("A"), EditedBy.arg("A")}));
  EXPECT_TRUE(b.LockRecord("bookings", 18, ""));

  EXPECT_FALSE(b.UnlockRecord("bookings", 17, ""));  // not B's lock: nothing deleted
  EXPECT_EQ(rows(), 2);
  EXPECT_TRUE(a.UnlockRecord("bookings", 17, ""));
  EXPECT_EQ(rows(), 1);

  ASSERT_TRUE(a.LockRecord("rooms", -1, "101"));
  EXPECT_TRUE(b.LockRecord("guests", -1, "101"));  // another table name
  EXPECT_FALSE(b.LockRecord("rooms", -1, "101"));
  EXPECT_TRUE(a.UnlockRecord("rooms", -1, "101"));  // every row of room 101 goes
  EXPECT_EQ(rows(), 1);
}

TEST_F(RecordLocks, ALongUserNameIsCutOnceAndStillReleasesItsLocks) {
  const QString longName = QString(50, QChar(0x03A9));  // 50 Greek letters: the column holds 40
  TRecordLocks a(*db, longName);
  EXPECT_EQ(a.holderName(), QString(40, QChar(0x03A9)));
  EXPECT_EQ(LockHolderName(longName), a.holderName());
  ASSERT_TRUE(a.LockRecord("bookings", 3, ""));
  EXPECT_TRUE(a.UnlockRecord("bookings", 3, ""));
  ASSERT_TRUE(a.LockRecord("rooms", -1, "7"));
  EXPECT_TRUE(a.UnlockRecord("rooms", -1, "7"));
  EXPECT_EQ(rows(), 0);
}

TEST_F(RecordLocks, ARoomNumberDifferingOnlyInCaseIsRefusedLikeTheRoomItNames) {
  TRecordLocks a(*db, "A"), b(*second, "B");
  ASSERT_TRUE(a.LockRecord("rooms", -1, "12A"));
  EXPECT_FALSE(b.LockRecord("rooms", -1, "12a"));
  EXPECT_EQ(messages(), QStringList(EditedBy.arg("A")));
}

// Refusals come from many threads at once: count them under a mutex.
class CountingDialogs : public ScriptedDialogs {
public:
  void message(const QString&, TMsgKind) override {
    QMutexLocker lock(&mutex);
    ++count;
  }
  QMutex mutex;
  int count = 0;
};

TEST_F(RecordLocks, ConcurrentWorkstationsNeverBothGetALock) {
  constexpr int Workstations = 8;
  CountingDialogs counting;
  ScopedDialogs countingHere(counting);
  struct Round {
    QString table;
    int recordId;
    QString room;
    bool generalToo;
  };
  const Round rounds[] = {
      {"bookings", 17, "", false}, {"rooms", -1, "101", false}, {"", -1, "", false}, {"bookings", 5, "", true}};
  for (const Round& round : rounds) {
    exec("DELETE FROM lock_status");
    std::atomic<int> granted{0}, generalGranted{0}, recordGranted{0};
    std::barrier start(Workstations);
    std::vector<std::thread> threads;
    for (int w = 0; w < Workstations; ++w) {
      threads.emplace_back([&, w] {
        DbConnection c(QStringLiteral("ws%1_%2").arg(w).arg(database_->name()));
        c.open(settings());
        TRecordLocks locks(c, QStringLiteral("user%1").arg(w));
        start.arrive_and_wait();
        // In the mixed round half the workstations ask for the general lock.
        if (round.generalToo && w % 2) {
          if (locks.LockAll()) ++generalGranted, ++granted;
        } else if (locks.LockRecord(round.table, round.recordId, round.room)) {
          ++recordGranted, ++granted;
        }
      });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(granted.load(), 1) << round.table.toStdString() << round.recordId;
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(generalGranted > 0 && recordGranted > 0);
  }
  EXPECT_EQ(counting.count, 4 * (Workstations - 1));
}
}  // namespace
