// A desk's link cut on the way while the server keeps its side, so that the session lives on at
// the server with whatever it held, on an account the server allows the desk's three sessions: the
// session given up is ended before the link opens another, whichever link it was and whatever holds
// the program's thread, also when the program ends right after.
#include "DeskSessions.h"

#include "support/ScriptedDialogs.h"

#include <QElapsedTimer>

#include <iostream>

namespace {
const QString LimitText = QStringLiteral("δεν δέχεται άλλες συνδέσεις");
const QString NotKnownText = QStringLiteral("δεν είναι γνωστό");
// What she is told when the work stopped with the link and nothing of it stayed: to try again.
const QString ToldSessionLost = QStringLiteral("μαζί της το κλείδωμα του διακομιστή");
const QString ToldTransactionLost = QStringLiteral("Καμία αλλαγή της δεν αποθηκεύτηκε");

// What one action of hers came to: done (the lock granted, the row stored), or the text she read.
struct TOutcome {
  bool done = false;
  QString told;
};

// Her lock of a booking, as a window asks for it: what she read comes from the box or the error.
TOutcome HerLock(TRecordLocks& locks, int booking) {
  ScriptedDialogs::instance().reset();
  TOutcome o;
  try {
    o.done = locks.LockRecord("bookings", booking, "");
  } catch (const DbError& e) {
    o.told = e.text();
  }
  if (!o.done && o.told.isEmpty()) o.told = ScriptedDialogs::instance().messages.join(" / ");
  return o;
}

// Her save of a note, a change of rows in a transaction of its own.
TOutcome HerSave(DbConnection& link, const QString& note) {
  TOutcome o;
  try {
    DbQuery insert(link, "INSERT INTO todo (note) VALUES (:note)");
    insert.setText("note", note);
    insert.execute();
    o.done = true;
  } catch (const DbError& e) {
    o.told = e.text();
  }
  return o;
}

std::string SaidOf(const TOutcome& o) { return o.done ? "done" : o.told.toStdString(); }
}  // namespace

class LostSessions : public DeskSessions {
protected:
  int rows(const QString& sql) { return QueryRows(*db, sql).value(0).toInt(); }
};

// Her link cut on the way, the server's side kept, at her lock's one statement, at each statement
// of her save and of its COMMIT (before any of it, or as the statement's reply comes): her lock is granted, or
// her save stored, or she is told to try again, as without the limit; what the server stored is
// told stored, never "not known"; her next lock and save are granted and stored, never refused for
// the limit; and the lost session, with the lock table's server lock it may hold, is gone within a
// second, whether she acts again at once or the program runs on meanwhile.
TEST_F(LostSessions, HerLinkCutWithItsSessionLivingOnIsEndedBeforeHerNextSession) {
  enum class Work { Lock, Save };
  const struct {
    const char* what;
    Work work;
    const char* at;  // the statement whose reply the cut takes (null: the link cut before the work)
    bool done;       // granted or stored; else she is told to try again and nothing is stored
  } cases[] = {
      {"her lock, the link cut before it", Work::Lock, nullptr, true},
      {"her lock, at its one statement", Work::Lock, "INSERT INTO lock_status", true},
      {"her save, the link cut before it", Work::Save, nullptr, true},
      {"her save, at its transaction's start", Work::Save, "START TRANSACTION", true},
      {"her save, at its insert", Work::Save, "INSERT INTO todo", false},
      {"her save, at the commit mark", Work::Save, "INSERT INTO commit_marks", false},
      {"her save, at the COMMIT", Work::Save, "COMMIT", true},
  };
  for (const bool atOnce : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (atOnce ? ", she acts again at once" : ", the program runs on"));
      openDayDesk();
      const qint64 own = link->connectionId();
      const int faults = proxy->faults();
      if (c.at) proxy->cutClientSideAtReplyTo(c.at);
      else proxy->cutClientSideAt(ServerSidePortOf(*admin, own));

      QElapsedTimer since;
      since.start();
      const TOutcome first = c.work == Work::Lock ? HerLock(*locks, 17) : HerSave(*link, "β");
      const qint64 firstMs = since.elapsed();
      EXPECT_EQ(proxy->faults(), faults + (c.at ? 1 : 0));
      EXPECT_EQ(first.done, c.done) << SaidOf(first);
      EXPECT_FALSE(first.told.contains(LimitText)) << SaidOf(first);
      EXPECT_FALSE(first.told.contains(NotKnownText)) << SaidOf(first);
      if (!c.done)
        EXPECT_TRUE(first.told.contains(ToldSessionLost) || first.told.contains(ToldTransactionLost)) << SaidOf(first);
      const int stored = c.work == Work::Lock ? rows("SELECT COUNT(*) FROM lock_status WHERE record_id = 17")
                                              : rows("SELECT COUNT(*) FROM todo WHERE note = 'β'");
      EXPECT_EQ(stored, c.done ? 1 : 0);

      // The lost session and what it held go, within a second, while nothing of hers holds the
      // thread; or by her next action, which waits for its link anyway.
      const auto gone = [&] { return !alive(own) && lockTableFree(); };
      qint64 goneMs = -1;
      if (!atOnce && RunUntil(gone, 1000)) goneMs = since.elapsed();
      const TOutcome nextLock = HerLock(*locks, 18);
      const TOutcome nextSave = HerSave(*link, "γ");
      if (atOnce && RunUntil(gone, 1000)) goneMs = since.elapsed();
      EXPECT_GE(goneMs, 0) << "the lost session " << own << (alive(own) ? " lives on" : " ended")
                           << (lockTableFree() ? "" : "; the lock table's server lock is held");
      EXPECT_TRUE(nextLock.done) << SaidOf(nextLock);
      EXPECT_TRUE(nextSave.done) << SaidOf(nextSave);
      EXPECT_EQ(rows("SELECT COUNT(*) FROM lock_status WHERE record_id = 18"), 1);
      EXPECT_EQ(rows("SELECT COUNT(*) FROM todo WHERE note = 'γ'"), 1);
      EXPECT_LE(sessions(), 3);
      std::cout << c.what << (atOnce ? ", at once" : ", later") << ": " << SaidOf(first) << " after " << firstMs
                << " ms; the lost session gone after " << goneMs << " ms; next lock " << SaidOf(nextLock)
                << ", next save " << SaidOf(nextSave) << "\n";
    }
  }
}

// The keeper's link cut on the way, the server's side kept: its session lives on with the desk's
// names. Its next session opens only once that one is ended from her link, so she is never refused
// for the limit: her lock is granted, at once or after the program ran on, and the keeper's lost
// session is gone within a second.
TEST_F(LostSessions, TheKeepersLinkCutWithItsSessionLivingOnIsEndedBeforeItsNextSession) {
  const struct {
    const char* what;
    bool atRelease;  // the cut takes the reply to a window's release that the keeper runs
  } cases[] = {
      {"the keeper's link cut while idle", false},
      {"the keeper's link cut as its release's reply comes", true},
  };
  for (const bool atOnce : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (atOnce ? ", she locks at once" : ", the program runs on"));
      openDayDesk();
      const qint64 keeper = link->keptNamesSession();
      ASSERT_NE(keeper, 0);
      QElapsedTimer since;
      if (c.atRelease) {
        ASSERT_TRUE(HerLock(*locks, 17).done);
        proxy->cutClientSideAtReplyTo("DELETE FROM lock_status");
        since.start();
        locks->UnlockRecord("bookings", 17, "");
        ASSERT_TRUE(RunUntil([&] { return proxy->faults() == 1; }, 2000));
      } else {
        proxy->cutClientSideAt(ServerSidePortOf(*admin, keeper));
        since.start();
      }
      qint64 goneMs = -1;
      if (!atOnce && RunUntil([&] { return !alive(keeper); }, 1000)) goneMs = since.elapsed();
      const TOutcome lock = HerLock(*locks, 18);
      if (atOnce && RunUntil([&] { return !alive(keeper); }, 1000)) goneMs = since.elapsed();
      EXPECT_TRUE(lock.done) << SaidOf(lock);
      EXPECT_FALSE(lock.told.contains(LimitText)) << SaidOf(lock);
      EXPECT_GE(goneMs, 0) << "the keeper's lost session " << keeper << " lives on";
      EXPECT_TRUE(RunUntil([&] { return rows("SELECT COUNT(*) FROM lock_status WHERE record_id = 17") == 0; }, 2000));
      EXPECT_NE(link->keptNamesSession(), keeper);
      EXPECT_LE(sessions(), 3);
      std::cout << c.what << (atOnce ? ", at once" : ", later") << ": lock " << SaidOf(lock)
                << "; the keeper's lost session gone after " << goneMs << " ms\n";
    }
  }
}

// The program ends right after a link of the desk was cut with its session living on at the server
// (her lock in doubt, its row stored there, her save with its
// transaction still open there, her COMMIT stored, or the keeper's link with the desk's names): no
// session of the desk is left at the server within a second of the end, and the lock table's server
// lock is free.
TEST_F(LostSessions, TheProgramEndedRightAfterALinkWasCutLeavesNoSessionOfTheDesk) {
  enum class Cut { HerLock, HerSave, HerCommit, Keeper };
  const struct {
    const char* what;
    Cut cut;
  } cases[] = {
      {"her lock cut at its statement", Cut::HerLock},
      {"her save cut at its insert", Cut::HerSave},
      {"her save cut at its COMMIT", Cut::HerCommit},
      {"the keeper's link cut", Cut::Keeper},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openDayDesk();
    const qint64 own = link->connectionId();
    const qint64 keeper = link->keptNamesSession();
    switch (c.cut) {
      case Cut::HerLock:
        // And no new link to ask again on: her lock is in doubt as the program ends.
        proxy->refuse();
        proxy->cutClientSideAtReplyTo("FROM lock_status");
        EXPECT_FALSE(HerLock(*locks, 17).done);
        proxy->accept();
        break;
      case Cut::HerSave:
        proxy->cutClientSideAtReplyTo("INSERT INTO todo");
        EXPECT_FALSE(HerSave(*link, "β").done);
        break;
      case Cut::HerCommit:
        proxy->cutClientSideAtReplyTo("COMMIT");
        EXPECT_TRUE(HerSave(*link, "β").done);
        break;
      case Cut::Keeper: proxy->cutClientSideAt(ServerSidePortOf(*admin, keeper)); break;
    }
    QElapsedTimer since;
    since.start();
    list.reset();
    locks.reset();
    link.reset();
    const qint64 endMs = since.elapsed();
    const bool none = RunUntil([&] { return sessions() == 0 && lockTableFree(); }, 1000);
    EXPECT_TRUE(none) << sessions() << " sessions left; her lost one " << (alive(own) ? "lives" : "ended")
                      << ", the keeper's " << (alive(keeper) ? "lives" : "ended");
    EXPECT_LT(endMs, 1500);
    std::cout << c.what << ": the end took " << endMs << " ms; no session left after " << since.elapsed() << " ms\n";
  }
}
