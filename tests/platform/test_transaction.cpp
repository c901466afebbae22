// The transaction guard against the real server: an owner commits or rolls back all of it, a
// guard inside a caller's transaction joins it (its commit leaves the commit to the owner), a
// failure anywhere rolls back the whole change, and work that mirrors the rows runs only after
// the commit.
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "support/TestDb.h"

#include <stdexcept>

namespace {

class Transactions : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    other = std::make_unique<DbConnection>(QStringLiteral("second_station"));
    other->open(settings());
  }
  void TearDown() override {
    other.reset();
    DbTest::TearDown();
  }
  void note(const QString& text) {
    DbQuery q(*db, "INSERT INTO todo (note) VALUES (:note)");
    q.setText("note", text);
    q.execute();
  }
  // The notes as another workstation sees them: only what was committed.
  QStringList committed() {
    DbQuery q(*other, "SELECT note FROM todo ORDER BY todo_id");
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) out << q.asText("note");
    return out;
  }
  std::unique_ptr<DbConnection> other;
};

TEST_F(Transactions, JoiningKeepsTheCallersWorkAndTheOwnerCommits) {
  TDbTransaction outer(*db);
  EXPECT_FALSE(outer.joined());
  note("του καλούντος");
  {
    TDbTransaction inner(*db);
    EXPECT_TRUE(inner.joined());
    note("εσωτερική");
    RunInTransaction(*db, [&] { note("τρίτο επίπεδο"); });
    inner.commit();
  }
  // The parts' commits committed nothing: the transaction is still the caller's.
  EXPECT_TRUE(db->inTransaction());
  EXPECT_EQ(committed(), QStringList());
  outer.commit();
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(committed(), QStringList({"του καλούντος", "εσωτερική", "τρίτο επίπεδο"}));
}

TEST_F(Transactions, AnErrorAnywhereRollsBackEverything) {
  // A failing statement at each depth; the error reaches the caller and nothing stays.
  for (int depth = 0; depth <= 2; ++depth) {
    auto fail = [&] { DbQuery(*db, "INSERT INTO todo (no_such_column) VALUES (1)").execute(); };
    EXPECT_THROW(RunInTransaction(*db,
                                  [&] {
                                    note("πρώτο");
                                    if (depth == 0) fail();
                                    RunInTransaction(*db, [&] {
                                      note("δεύτερο");
                                      if (depth == 1) fail();
                                      RunInTransaction(*db, [&] {
                                        note("τρίτο");
                                        fail();
                                      });
                                    });
                                  }),
                 DbError)
        << depth;
    EXPECT_FALSE(db->inTransaction()) << depth;
    EXPECT_EQ(committed(), QStringList()) << depth;
  }
  // The connection is usable again.
  RunInTransaction(*db, [&] { note("μετά"); });
  EXPECT_EQ(committed(), QStringList({"μετά"}));
}

TEST_F(Transactions, DestructorDuringAnExceptionRollsBack) {
  try {
    TDbTransaction transaction(*db);
    note("μισή δουλειά");
    throw std::runtime_error("not a database error");
  } catch (const std::runtime_error&) {}
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(committed(), QStringList());
  // Leaving without commit and without an exception rolls back too.
  {
    TDbTransaction forgotten(*db);
    note("ξεχασμένο");
  }
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(committed(), QStringList());
}

TEST_F(Transactions, APartThatFailedCannotBeCommittedEvenWhenItsErrorWasSwallowed) {
  TDbTransaction outer(*db);
  note("του καλούντος");
  try {
    TDbTransaction part(*db);
    note("μέρος");
    DbQuery(*db, "INSERT INTO todo (no_such_column) VALUES (1)").execute();
    part.commit();
  } catch (const DbError&) {
    // swallowed on the way: the owner must still not commit half a change
  }
  EXPECT_THROW(outer.commit(), DbError);
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(committed(), QStringList());
}

TEST_F(Transactions, AfterCommitRunsOnlyOnceTheOwnerCommitted) {
  QStringList ran;
  {
    TDbTransaction outer(*db);
    outer.afterCommit([&] { ran << "owner"; });
    RunInTransaction(*db, [&] {
      TDbTransaction part(*db);
      part.afterCommit([&] { ran << "part"; });
      part.commit();
    });
    EXPECT_EQ(ran, QStringList());  // the parts are done, the change is not
    outer.commit();
  }
  EXPECT_EQ(ran, QStringList({"owner", "part"}));

  ran.clear();
  EXPECT_THROW(RunInTransaction(*db,
                                [&] {
                                  TDbTransaction part(*db);
                                  part.afterCommit([&] { ran << "rolled back"; });
                                  part.commit();
                                  throw DbError("later failure");
                                }),
               DbError);
  EXPECT_EQ(ran, QStringList());
}

TEST_F(Transactions, TryInTransactionReturnsItsOwnErrorButPassesAJoinedOneOn) {
  auto failing = [&] {
    note("μισή δουλειά");
    DbQuery(*db, "INSERT INTO todo (no_such_column) VALUES (1)").execute();
  };
  const std::optional<DbError> own = TryInTransaction(*db, failing);
  ASSERT_TRUE(own.has_value());
  EXPECT_TRUE(own->text().contains("no_such_column")) << own->text().toStdString();
  EXPECT_FALSE(db->inTransaction());
  EXPECT_FALSE(TryInTransaction(*db, [&] { note("καλό"); }).has_value());

  TDbTransaction outer(*db);
  EXPECT_THROW(TryInTransaction(*db, failing), DbError);
  EXPECT_EQ(committed(), QStringList({"καλό"}));
}

// A transaction open with no guard to end it would never be committed: a guard that joined it
// would tell its work stored. It is rolled back and the work refused, and the next one is stored.
TEST_F(Transactions, AGuardNeverJoinsATransactionNobodyOwns) {
  db->startTransaction();
  note("ανοιχτή");
  EXPECT_THROW(RunInTransaction(*db, [&] { note("μέρος"); }), DbError);
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(committed(), QStringList());
  RunInTransaction(*db, [&] { note("επόμενη"); });
  EXPECT_EQ(committed(), QStringList({"επόμενη"}));
}

}  // namespace
