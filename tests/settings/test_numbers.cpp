// Document numbers taken by two workstations at the same moment: each document gets its own
// number, the numbers follow each other without a gap, and a rolled-back document gives its
// number back.

#include "data/ParamStore.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "common/ParamsSeries.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "support/TestDb.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <optional>
#include <thread>

namespace {

class NumbersTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    ForgetReadParams();
    exec(
        QStringLiteral("CREATE TABLE test_documents (id INT AUTO_INCREMENT PRIMARY KEY, number INT NOT NULL, "
                       "station INT NOT NULL) ENGINE=InnoDB"));
    ReadSeries(*db);  // creates the counters
  }

  QVector<int> storedNumbers() {
    DbQuery q(*db, QStringLiteral("SELECT number FROM test_documents ORDER BY number"));
    q.open();
    QVector<int> n;
    for (q.first(); !q.eof(); q.next()) n << int(q.asInt(QStringLiteral("number")));
    return n;
  }
  int counter(const QString& key) {
    DbQuery q(*db, QStringLiteral("SELECT value_int FROM params WHERE key_name = :k"));
    q.setText(QStringLiteral("k"), key);
    q.open();
    return int(q.asInt(QStringLiteral("value_int")));
  }
};

// One workstation issuing documents: each in its own transaction with the number it takes;
// every seventh is rolled back after taking its number, as a failed departure is. Both
// workstations start each document together at `start`; one that failed goes on arriving there,
// so that the other is never left waiting.
void IssueDocuments(const DbSettings& settings, int station, int count, const QString& key, std::barrier<>& start,
                    std::atomic<int>& committed, QString& error) {
  std::optional<DbConnection> c;
  std::optional<DbQuery> insert;
  try {
    c.emplace(QStringLiteral("station_%1").arg(station));
    c->open(settings);
    insert.emplace(*c, QStringLiteral("INSERT INTO test_documents (number, station) VALUES (:number, :station)"));
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  for (int i = 0; i < count; ++i) {
    start.arrive_and_wait();
    if (!error.isEmpty()) continue;
    try {
      c->startTransaction();
      const int number = TakeNextNumber(*c, key);
      insert->setInt(QStringLiteral("number"), number);
      insert->setInt(QStringLiteral("station"), station);
      insert->execute();
      if (i % 7 == 3) {
        c->rollback();
        continue;
      }
      c->commit();
      ++committed;
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    }
  }
}

TEST_F(NumbersTest, TwoWorkstationsGetConsecutiveNumbersWithoutDuplicates) {
  const QString key = SeriesNumberKey(dkReceipt, 1);
  SetParam(*db, key, 100, {});
  constexpr int PerStation = 400;
  std::atomic<int> committed{0};
  QString error1, error2;
  const DbSettings s = settings();
  std::barrier start(2);
  std::thread t1([&] { IssueDocuments(s, 1, PerStation, key, start, committed, error1); });
  std::thread t2([&] { IssueDocuments(s, 2, PerStation, key, start, committed, error2); });
  t1.join();
  t2.join();
  ASSERT_EQ(error1, QString());
  ASSERT_EQ(error2, QString());

  const QVector<int> numbers = storedNumbers();
  ASSERT_EQ(numbers.size(), committed.load());
  EXPECT_GT(committed.load(), PerStation);
  for (int i = 0; i < numbers.size(); ++i) ASSERT_EQ(numbers[i], 100 + i) << "gap or duplicate at " << i;
  EXPECT_EQ(counter(key), 100 + numbers.size());

  // Both stations really issued documents while the other did.
  DbQuery q(*db, QStringLiteral("SELECT COUNT(DISTINCT station) AS n FROM test_documents"));
  q.open();
  EXPECT_EQ(q.asInt(QStringLiteral("n")), 2);
}

TEST_F(NumbersTest, TakesFromTheStoredCounterNotFromMemory) {
  const QString key = SeriesNumberKey(dkOvernightTax, 2);
  // Another workstation issued documents since this one read the series.
  exec(QStringLiteral("UPDATE params SET value_int = 57 WHERE key_name = 'TD\u039Dumber2'"));
  EXPECT_EQ(TDNumber2, 0);
  RunNumberedTransaction(*db, [&] {
    EXPECT_EQ(TakeNextNumber(*db, key), 57);
    EXPECT_EQ(TakeNextNumber(*db, key), 58);
  });
  EXPECT_EQ(TDNumber2, 59);
  EXPECT_EQ(counter(key), 59);
  // The Latin-N twin is a different key and stays untouched.
  EXPECT_EQ(counter(QStringLiteral("TDNumber2")), 0);
  // The series writer does not write back a counter it did not change.
  exec(QStringLiteral("UPDATE params SET value_int = 80 WHERE key_name = 'TD\u039Dumber2'"));
  WriteSeries(*db);
  EXPECT_EQ(counter(key), 80);
}

TEST_F(NumbersTest, NumberOutsideATransactionIsRefused) {
  EXPECT_THROW(TakeNextNumber(*db, SeriesNumberKey(dkInvoice, 1)), DbError);
  EXPECT_EQ(counter(SeriesNumberKey(dkInvoice, 1)), 0);
}

TEST_F(NumbersTest, DeletedLastDocumentGivesItsNumberBack) {
  const QString key = SeriesNumberKey(dkInvoice, 2);
  int a = 0, b = 0;
  RunNumberedTransaction(*db, [&] {
    a = TakeNextNumber(*db, key);
    b = TakeNextNumber(*db, key);
  });
  RunNumberedTransaction(*db, [&] {
    EXPECT_FALSE(GiveBackNumber(*db, key, a));  // not the last one issued
    EXPECT_TRUE(GiveBackNumber(*db, key, b));
  });
  EXPECT_EQ(counter(key), b);
  EXPECT_EQ(TPYNumber2, b);
}

TEST_F(NumbersTest, RolledBackDocumentLeavesTheNumberInMemoryAsItWas) {
  const QString key = SeriesNumberKey(dkReceipt, 2);
  SetParam(*db, key, 40, {});
  ReadSeries(*db);
  ASSERT_EQ(APYNumber2, 40);
  // The document took its number, then its transaction failed (a departure whose documents
  // could not be stored).
  EXPECT_THROW(RunNumberedTransaction(*db,
                                      [&] {
                                        EXPECT_EQ(TakeNextNumber(*db, key), 40);
                                        throw DbError(QStringLiteral("the document could not be stored"));
                                      }),
               DbError);
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(counter(key), 40);
  EXPECT_EQ(APYNumber2, 40);
  // The next document takes the same number, and memory follows once it is stored.
  RunNumberedTransaction(*db, [&] { EXPECT_EQ(TakeNextNumber(*db, key), 40); });
  EXPECT_EQ(APYNumber2, 41);
  EXPECT_EQ(counter(key), 41);
  // Inside a transaction of the caller's, memory waits for the caller (who re-reads the series).
  {
    TDbTransaction callers(*db);
    RunNumberedTransaction(*db, [&] { EXPECT_EQ(TakeNextNumber(*db, key), 41); });
  }  // rolled back
  EXPECT_EQ(APYNumber2, 41);
}

}  // namespace

// Hotel 1's documents are in the a_ tables and counted by its counters; any other hotel value
// takes hotel 2's, as its printouts carry hotel 2's letterhead.
TEST(DocumentTables, HotelOneTakesTheATablesAndEveryOtherValueHotelTwos) {
  struct Case {
    TDocumentKind kind;
    int hotel;
    const char* table;
    int documentHotel;
  } cases[] = {
      {dkReceipt, 1, "a_receipts", 1}, {dkInvoice, 1, "a_invoices", 1}, {dkOvernightTax, 1, "a_overnight_tax", 1},
      {dkReceipt, 2, "b_receipts", 2}, {dkInvoice, 2, "b_invoices", 2}, {dkOvernightTax, 2, "b_overnight_tax", 2},
      {dkReceipt, 0, "b_receipts", 2}, {dkInvoice, 3, "b_invoices", 2}, {dkOvernightTax, -1, "b_overnight_tax", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " of hotel " << c.hotel);
    EXPECT_EQ(DocumentTable(c.kind, c.hotel), c.table);
    EXPECT_EQ(DocumentHotel(c.hotel), c.documentHotel);
    // The counter of the same hotel numbers it.
    EXPECT_EQ(SeriesNumberKey(c.kind, DocumentHotel(c.hotel)).right(1).toInt(), c.documentHotel);
  }
  EXPECT_THROW(DocumentTable(TDocumentKind(3), 1), std::out_of_range);
}
