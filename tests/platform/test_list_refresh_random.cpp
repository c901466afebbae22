// A window's lists read again by nobody's action, against a reader whose answers come late, out
// of order, failed or never, with another desk's changes between: random steps from a seed, and an
// oracle that knows nothing of how the refresh works, only what the server held when (the test
// makes every change) and what the window shows. At every moment each list shows one whole reading
// of the server, never an older one than it showed before, of the window's filter; once the faults
// end and the link answers, every list shows what the server held when it was last asked for, the
// newest once asked again, and the line is gone; her own reading of every list leaves no line; the
// program's thread is never held.
#include "kit/WidgetListRefresh.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "support/Aside.h"
#include "support/RunningDesk.h"
#include "support/TestDb.h"
#include "support/TestProxy.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSet>
#include <QSqlQuery>
#include <QWidget>

#include <iostream>
#include <map>
#include <random>

namespace {
// The table of the other desk's changes: at version v it holds the rows k = 1 .. RowsAt(v), each
// (k, v). A change replaces them all in one transaction, so one reading of it sees one version whole;
// the number of rows changes with the version, so that rows of two readings put together show.
int RowsAt(int version) { return 4 + version % 3; }

// The keys a list shows at a version: its parity's (1: odd, 0: even), from the window's filter on.
QList<int> KeysAt(int version, int parity, int from) {
  QList<int> keys;
  for (int k = 1; k <= RowsAt(version); ++k)
    if (k % 2 == parity && k >= from) keys << k;
  return keys;
}

// A part of a statement no statement contains: armed in place of a hold, it disarms it.
const QByteArray NoStatement = "\x01 no statement holds this \x01";
// What every list statement contains (and nothing else the desk sends): the reader's next one is
// held by it.
const QByteArray ListStatement = "FROM rt ";
const QString LinePrefix = QStringLiteral("Τα στοιχεία δεν ανανεώθηκαν από τις ");
// The program's thread is held no longer than this by a reading nobody asked for.
constexpr qint64 HeldAtMostMs = 300;
// Once the faults end: a reader's link that gave up says so after its timeout of two seconds, and
// a failed reading is asked again two seconds later; the link is made anew on the way.
constexpr int AskedShownWithinMs = 12000;
// An activation on a link that answers.
constexpr int NewestShownWithinMs = 4000;

// A window: two lists over the table (odd and even keys, from its filter on), read whole by its
// activation, the first list alone by a part of it, and by her own action on her own link.
struct TWindow {
  explicit TWindow(DbConnection& link)
      : lists{DbQuery(link, ListSql(1)), DbQuery(link, ListSql(0))},
        line(MakeStaleLine(&host, QStringLiteral("lbNotFresh"))),
        refresh(
            line, [this](const QList<DbRowsRead>*) { return Reading(2); }, nullptr) {
    refresh.SetConnection(&link);
  }
  static QString ListSql(int parity) {
    return QStringLiteral("SELECT k, v FROM rt WHERE MOD(k, 2) = %1 AND k >= :from ORDER BY k").arg(parity);
  }
  void SetUp(DbQuery& q) const { q.setInt(QStringLiteral("from"), from); }
  // The reading of the first n lists, as the window names it.
  TQuietReading Reading(int n) {
    QList<TQuietList> named;
    for (int i = 0; i < n; ++i) named << TQuietList{&lists[i], [this](DbQuery& q) { SetUp(q); }};
    return ReadingOf(named, [this, n] { shown(n); });
  }
  TQuietNaming Part() {
    return [this](const QList<DbRowsRead>*) { return Reading(1); };
  }
  // Her own reading: each list set up and opened on her link, then shown.
  void ReadHerself() {
    for (DbQuery& q : lists) {
      SetUp(q);
      q.open();
    }
    shown(2);
  }

  DbQuery lists[2];
  int from = 1;
  // Called as the first n lists were put in at once.
  std::function<void(int n)> shown = [](int) {};
  QWidget host;
  QLabel* line;
  TListRefresh refresh;
};

// What the oracle knows of one window: what each list showed last and what the server held when
// each was last asked for (her own reading, an activation, a part).
struct TSeen {
  int shown[2] = {-1, -1};
  int asked[2] = {-1, -1};
};

struct TTally {
  int seeds = 0;
  int steps = 0;
  int shows = 0;
  int settles = 0;
  qint64 longestHeldMs = 0;
  QString longestHeldBy;
  qint64 settlingMs = 0;
  QStringList violations;
  std::map<QString, int> lines;  // the lines shown, by what they said
};

class ListRefreshAtRandom : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    exec("CREATE TABLE rt (k INT NOT NULL PRIMARY KEY, v INT NOT NULL) ENGINE=InnoDB");
    other = std::make_unique<TAsideConnection>(QStringLiteral("other_desk"));
    other->open(settings());
  }
  void TearDown() override {
    other.reset();
    DbTest::TearDown();
  }

  // The other desk's change: every row of the table replaced by those of the next version. On a
  // thread of the test's own: never timed as her desk's.
  void Change(int version) {
    other->with([&](DbConnection& c) {
      TDbTransaction tx(c);
      DbQuery(c, "DELETE FROM rt").execute();
      QStringList rows;
      for (int k = 1; k <= RowsAt(version); ++k) rows << QStringLiteral("(%1, %2)").arg(k).arg(version);
      DbQuery(c, "INSERT INTO rt (k, v) VALUES " + rows.join(", ")).execute();
      tx.commit();
    });
  }

  // The other desk, and the test's looks at the server.
  std::unique_ptr<TAsideConnection> other;

  // Her connection through the proxy, with timeouts of two seconds.
  static DbSettings Through(const TestProxy& proxy, DbSettings s) {
    s = proxy.through(s);
    s.connectTimeout = s.readTimeout = s.writeTimeout = 2;
    return s;
  }

  // One seeded run of steps over two windows on one connection (one reader).
  void RunSeed(quint32 seed, int steps, TTally& tally) {
    std::mt19937 random(seed);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    TestProxy proxy(settings().port, 3600);
    const DbSettings s = Through(proxy, settings());
    DbConnection link;
    link.open(s);
    int version = 0;
    Change(version);
    TWindow windows[2] = {TWindow(link), TWindow(link)};
    TSeen seen[2];
    QString lastLine[2];
    QStringList trace;
    int step = 0;
    const auto violation = [&](const QString& what) {
      // One fault seen at every look tells no more after a while.
      if (tally.violations.size() >= 200) return;
      tally.violations << QStringLiteral("seed %1, step %2: %3\n    since the faults last ended: %4")
                              .arg(seed)
                              .arg(step)
                              .arg(what, trace.join(QStringLiteral(" / ")));
    };

    // The oracle: what a window shows now, against what the server held.
    const auto check = [&](int w) {
      TWindow& window = windows[w];
      for (int l = 0; l < 2; ++l) {
        const DbQuery& q = window.lists[l];
        const QString list = QStringLiteral("window %1, list %2").arg(w).arg(l);
        if (q.recordCount() == 0) {
          violation(list + QStringLiteral(": empty"));
          continue;
        }
        const int shownVersion = q.value(0, 1).toInt();
        QList<int> keys;
        QStringList rows;
        bool oneVersion = true;
        for (int r = 0; r < q.recordCount(); ++r) {
          keys << q.value(r, 0).toInt();
          rows << QStringLiteral("%1:%2").arg(q.value(r, 0).toInt()).arg(q.value(r, 1).toInt());
          oneVersion = oneVersion && q.value(r, 1).toInt() == shownVersion;
        }
        if (!oneVersion || keys != KeysAt(shownVersion, l == 0 ? 1 : 0, window.from))
          violation(QStringLiteral("%1: rows %2 are no reading of the server (filter from %3)")
                        .arg(list, rows.join(u' '))
                        .arg(window.from));
        else if (shownVersion > version)
          violation(QStringLiteral("%1: version %2 the server never held (it holds %3)")
                        .arg(list)
                        .arg(shownVersion)
                        .arg(version));
        else if (shownVersion < seen[w].shown[l])
          violation(QStringLiteral("%1: version %2 shown after %3").arg(list).arg(shownVersion).arg(seen[w].shown[l]));
        seen[w].shown[l] = qMax(seen[w].shown[l], shownVersion);
      }
      const QString line = window.line->isHidden() ? QString() : window.line->text();
      if (!line.isEmpty() && !line.startsWith(LinePrefix))
        violation(QStringLiteral("window %1: the line says «%2»").arg(w).arg(line));
      // What the runs met, told by the line.
      if (line != lastLine[w] && !line.isEmpty()) {
        const QString why = line.contains(QStringLiteral("αργεί"))        ? QStringLiteral("slow")
                            : line.contains(QStringLiteral("δεν απαντά")) ? QStringLiteral("no reply")
                            : line.contains(QStringLiteral("χάθηκε"))     ? QStringLiteral("lost")
                                                                          : line.mid(LinePrefix.size() + 10, 40);
        ++tally.lines[why];
      }
      lastLine[w] = line;
    };
    const auto checkAll = [&] {
      for (int w = 0; w < 2; ++w) check(w);
    };
    for (int w = 0; w < 2; ++w)
      windows[w].shown = [&, w](int n) {
        ++tally.shows;
        check(w);
        // One reading reads its lists in order: the second never from before the first.
        const int first = windows[w].lists[0].value(0, 1).toInt(), second = windows[w].lists[1].value(0, 1).toInt();
        if (n == 2 && second < first)
          violation(QStringLiteral("window %1: one reading put in version %2 and, read after it, version %3")
                        .arg(w)
                        .arg(first)
                        .arg(second));
      };
    // The program runs on for ms, looked at between its events.
    const auto pass = [&](int ms) {
      const QDeadlineTimer until(ms);
      do {
        RunAWhile();
        checkAll();
      } while (!until.hasExpired());
    };
    const auto readerPort = [&] {
      const qint64 session = link.readerSession();
      int port = 0;
      if (session != 0) other->with([&](DbConnection& c) { port = ServerSidePortOf(c, session); });
      return port;
    };
    QSet<int> delayed;
    const auto herOwnReading = [&](int w) {
      // Her link is no reader's: a hold armed for the reader and not yet met is taken back.
      proxy.holdReplyTo(NoStatement);
      try {
        windows[w].ReadHerself();
      } catch (const DbError& e) {
        violation(QStringLiteral("window %1: her own reading failed: %2").arg(w).arg(e.text()));
        return;
      }
      for (int l = 0; l < 2; ++l) {
        if (seen[w].shown[l] != version)
          violation(QStringLiteral("window %1, list %2: her own reading shows version %3, the server holds %4")
                        .arg(w)
                        .arg(l)
                        .arg(seen[w].shown[l])
                        .arg(version));
        seen[w].asked[l] = version;
      }
      // She has just read every list: nothing shown is older than the server's.
      if (!windows[w].line->isHidden())
        violation(QStringLiteral("window %1: her own reading of every list left the line «%2»")
                      .arg(w)
                      .arg(windows[w].line->text()));
    };
    // The faults end; every list shows at least what the server held when it was last asked for,
    // with no line; then, asked again, the newest.
    const auto settle = [&] {
      ++tally.settles;
      QElapsedTimer settling;
      settling.start();
      proxy.thaw();
      proxy.letHeldRepliesGo();
      proxy.holdReplyTo(NoStatement);
      for (const int port : std::as_const(delayed)) proxy.delayRepliesAt(port, 0);
      delayed.clear();
      const auto caughtUp = [&](bool newest) {
        for (int w = 0; w < 2; ++w) {
          if (!windows[w].line->isHidden()) return false;
          for (int l = 0; l < 2; ++l)
            if (seen[w].shown[l] < (newest ? version : seen[w].asked[l])) return false;
        }
        return true;
      };
      const auto missed = [&](const QString& what) {
        QStringList state;
        for (int w = 0; w < 2; ++w)
          state << QStringLiteral("window %1 shows %2 and %3, asked at %4 and %5, line «%6»")
                       .arg(w)
                       .arg(seen[w].shown[0])
                       .arg(seen[w].shown[1])
                       .arg(seen[w].asked[0])
                       .arg(seen[w].asked[1])
                       .arg(windows[w].line->isHidden() ? QString() : windows[w].line->text());
        violation(what + QStringLiteral(" (the server holds %1): ").arg(version) + state.join(QStringLiteral("; ")));
      };
      QElapsedTimer since;
      since.start();
      while (!caughtUp(false) && since.elapsed() < AskedShownWithinMs) pass(20);
      if (!caughtUp(false))
        missed(QStringLiteral("what was asked for is not shown %1 s after the faults ended")
                   .arg(AskedShownWithinMs / 1000));
      for (int w = 0; w < 2; ++w) {
        windows[w].refresh.Run();
        seen[w].asked[0] = seen[w].asked[1] = version;
        pass(0);
      }
      since.start();
      while (!caughtUp(true) && since.elapsed() < NewestShownWithinMs) pass(20);
      if (!caughtUp(true))
        missed(QStringLiteral("the newest is not shown %1 s after an activation on a link that answers")
                   .arg(NewestShownWithinMs / 1000));
      trace.clear();
      tally.settlingMs += settling.elapsed();
    };

    // As the windows open: her own reading.
    for (int w = 0; w < 2; ++w) herOwnReading(w);
    // Steps come in bursts, as they do while a reading is under way: a few at once, then the time
    // the burst took, within the link's timeout or past it; now and then the faults end and the
    // windows are looked at.
    enum Kind { OtherDesk, Activation, Part, Own, Filter, Late, Hold, LetGo, Stall, Thaw, Kill, Cut, Reopen, Time };
    const int weights[] = {12, 14, 8, 10, 3, 8, 8, 3, 6, 3, 4, 4, 2, 6};
    std::discrete_distribution<int> kinds(std::begin(weights), std::end(weights));
    // The program's thread, while nobody acted: opening the connection again is her action (or a
    // restore's), and waits for its link.
    const auto heldFor = [&](const THeartbeat& beat) {
      if (beat.longestMs() > tally.longestHeldMs) {
        tally.longestHeldMs = beat.longestMs();
        tally.longestHeldBy = trace.isEmpty() ? QStringLiteral("the faults ending") : trace.last();
      }
      if (beat.longestMs() > HeldAtMostMs)
        violation(QStringLiteral("the program's thread was held %1 ms").arg(beat.longestMs()));
    };
    const bool traced = qEnvironmentVariableIsSet("LUMARIN_REFRESH_TRACE");
    for (step = 1; step <= steps;) {
      for (int burst = pick(1, 8); burst > 0 && step <= steps; --burst, ++step) {
        ++tally.steps;
        const int w = pick(0, 1);
        const Kind kind = Kind(kinds(random));
        THeartbeat beat;
        switch (kind) {
          case OtherDesk:
            // The server holds the next version from the moment the change commits; her desk reads
            // on meanwhile, so it may show either.
            Change(++version);
            trace << QStringLiteral("change to %1").arg(version);
            break;
          case Activation:
            trace << QStringLiteral("window %1 activated").arg(w);
            windows[w].refresh.Run();
            seen[w].asked[0] = seen[w].asked[1] = version;
            break;
          case Part:
            trace << QStringLiteral("window %1 reads its first list").arg(w);
            windows[w].refresh.Run(windows[w].Part());
            seen[w].asked[0] = version;
            break;
          case Own:
            trace << QStringLiteral("window %1 read by her").arg(w);
            herOwnReading(w);
            break;
          case Filter:
            windows[w].from = 1 + (windows[w].from + pick(0, 1)) % 3;
            trace << QStringLiteral("window %1 filtered from %2 by her").arg(w).arg(windows[w].from);
            herOwnReading(w);
            break;
          case Late: {
            const int port = readerPort();
            // Mostly within the link's timeout; now and then past it.
            const int ms = pick(0, 3) == 0 ? 3000 : pick(0, 1800);
            trace << QStringLiteral("the reader's link %1 ms late").arg(ms);
            if (port == 0) break;
            proxy.delayRepliesAt(port, ms);
            delayed << port;
            break;
          }
          case Hold:
            trace << QStringLiteral("the reader's next reply held");
            proxy.holdReplyTo(ListStatement);
            break;
          case LetGo:
            trace << QStringLiteral("held replies let go");
            proxy.letHeldRepliesGo();
            break;
          case Stall: {
            const int port = readerPort();
            trace << QStringLiteral("the reader's link stalled");
            if (port == 0) break;
            proxy.stallLinkAt(port);
            break;
          }
          case Thaw:
            trace << QStringLiteral("the link thawed");
            proxy.thaw();
            break;
          case Kill: {
            const qint64 session = link.readerSession();
            trace << QStringLiteral("the reader's session killed");
            // Gone already, when the reader has just let its link go.
            if (session != 0) {
              try {
                other->sql(QStringLiteral("KILL %1").arg(session));
              } catch (const DbError&) {}
            }
            break;
          }
          case Cut: {
            const int port = readerPort();
            trace << QStringLiteral("the reader's link cut");
            if (port != 0) proxy.cutLinkAt(port);
            break;
          }
          case Reopen:
            trace << QStringLiteral("her connection opened again");
            try {
              link.open(s);
            } catch (const DbError& e) {
              violation(QStringLiteral("her connection was not opened again: %1").arg(e.text()));
            }
            break;
          case Time: {
            const int ms = pick(20, 400);
            trace << QStringLiteral("%1 ms").arg(ms);
            pass(ms);
            break;
          }
        }
        pass(0);
        if (traced) std::cout << step << " " << trace.last().toStdString() << std::endl;
        if (kind != Reopen) heldFor(beat);
      }
      {
        THeartbeat beat;
        const int ms = pick(0, 3000);
        trace << QStringLiteral("%1 ms").arg(ms);
        pass(ms);
        heldFor(beat);
      }
      if (pick(0, 2) == 0 || step > steps) {
        THeartbeat beat;
        settle();
        heldFor(beat);
      }
    }
    ++tally.seeds;
  }
};
}  // namespace

TEST_F(ListRefreshAtRandom, TheRowsShownAreOneWholeReadingNeverOlderAndTheServersOnceItAnswers) {
  const quint32 seed = qEnvironmentVariableIsSet("LUMARIN_REFRESH_SEED")
                           ? quint32(qEnvironmentVariableIntValue("LUMARIN_REFRESH_SEED"))
                           : 9307u;
  const int seeds =
      qEnvironmentVariableIsSet("LUMARIN_REFRESH_SEEDS") ? qEnvironmentVariableIntValue("LUMARIN_REFRESH_SEEDS") : 1;
  const int steps =
      qEnvironmentVariableIsSet("LUMARIN_REFRESH_STEPS") ? qEnvironmentVariableIntValue("LUMARIN_REFRESH_STEPS") : 100;
  TTally tally;
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < seeds; ++i) RunSeed(seed + quint32(i), steps, tally);
  std::cout << "List refresh at random (seeds " << seed << ".." << seed + quint32(seeds) - 1 << "): " << tally.steps
            << " steps, " << tally.shows << " shows, " << tally.settles << " settles (" << tally.settlingMs / 1000.0
            << " s), the thread held " << tally.longestHeldMs << " ms at most (by «"
            << tally.longestHeldBy.toStdString() << "»), " << tally.violations.size() << " violations, "
            << clock.elapsed() / 1000.0 << " s; lines:";
  for (const auto& [why, count] : tally.lines) std::cout << " " << why.toStdString() << " " << count;
  std::cout << "\n";
  EXPECT_EQ(tally.violations.size(), 0) << tally.violations.mid(0, 20).join(QStringLiteral("\n")).toStdString();
}

// A reading asked while the reader reads is read after it, also when the reading under way fails
// after her own reading showed every list: hers is older than the one asked meanwhile.
TEST_F(ListRefreshAtRandom, AReadingAskedWhileTheReaderReadsIsReadAfterItAlsoWhenItFails) {
  const struct {
    const char* what;
    bool part;  // the reading asked meanwhile is a part (the first list), else the whole
    bool held;  // the reading under way: its reply held, else its link stalled
  } cases[] = {
      {"an activation meanwhile, the reader's link stalled", false, false},
      {"a part meanwhile, the reader's reply held", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestProxy proxy(settings().port, 600);
    DbConnection link;
    link.open(Through(proxy, settings()));
    Change(0);
    TWindow window(link);
    window.ReadHerself();
    window.refresh.Run();
    ASSERT_TRUE(RunUntil([&] { return link.readerSession() != 0 && window.line->isHidden(); }, 10000));
    if (c.held) proxy.holdReplyTo(ListStatement);
    else proxy.stallLinkAt(ServerSidePortOf(*db, link.readerSession()));
    window.refresh.Run();
    if (c.held) ASSERT_TRUE(RunUntil([&] { return proxy.heldReplies() > 0; }, 5000));
    Change(1);
    window.ReadHerself();
    Change(2);
    if (c.part) window.refresh.Run(window.Part());
    else window.refresh.Run();
    // The reading under way fails once the link's timeout has passed.
    const auto shows = [&](int list) { return window.lists[list].value(0, 1).toInt(); };
    const bool read = RunUntil([&] { return shows(0) == 2 && (c.part || shows(1) == 2); }, 8000);
    EXPECT_TRUE(read) << "shows " << shows(0) << " and " << shows(1);
    EXPECT_TRUE(RunUntil([&] { return window.line->isHidden(); }, 4000)) << window.line->text().toStdString();
    proxy.thaw();
    proxy.letHeldRepliesGo();
  }
}
