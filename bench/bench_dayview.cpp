// The day view on the benchmark data set: refreshing both lists of a day (the queries alone and
// the whole panel with its grids), the lists read again as the main window comes back, closing the
// change window opened from an arrival and the list read after it, another desk's change shown on a
// slow link, and the free rooms of a type for a 14-night stay.
#include "app/AppDayView.h"
#include "app/DayView.h"
#include "data/FreeRooms.h"
#include "data/Parameters.h"
#include "data/Series.h"
#include "kit/WidgetListRefresh.h"
#include "platform/ui/WidgetModal.h"
#include "support/BenchDb.h"
#include "support/TestProxy.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {
// Days from 60 before to 60 after the data's own day, in turn.
QDate DayOf(int i) { return BenchToday().addDays(i % 121 - 60); }

// The panel as the main window shows it, over the connection.
void ShowDayView(TAppDayView& view, DbConnection& db) {
  view.resize(1600, 600);
  view.SetConnection(&db);
  view.show();
}
}  // namespace

static void BM_DayListsOfADay(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TDayLists lists(db);
  int i = 0;
  qint64 rows = 0;
  for (auto _ : state) {
    lists.setDay(DayOf(i++));
    lists.Open();
    rows += lists.qryTodayArrivals.recordCount() + lists.qryTodayDepartures.recordCount();
  }
  state.counters["rows/day"] = double(rows) / double(i);
}
BENCHMARK(BM_DayListsOfADay)->Unit(benchmark::kMillisecond);

static void BM_DayViewPanelRefresh(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TAppDayView view;
  ShowDayView(view, db);
  int i = 0;
  for (auto _ : state) {
    view.SetShownDate(DayOf(i++));
    view.repaint();  // the grids paint the new rows
  }
}
BENCHMARK(BM_DayViewPanelRefresh)->Unit(benchmark::kMillisecond);

// The main window comes back (a box or a window over it went): both lists of the day read again by
// nobody's action, the look at the link first, the grids painted.
static void BM_MainWindowActivationRefresh(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TAppDayView view;
  ShowDayView(view, db);
  view.SetShownDate(BenchToday());
  for (auto _ : state) {
    view.RefreshGrids();
    view.repaint();
  }
  if (view.Refresh()->Stale()) state.SkipWithError("the lists were not read");
}
BENCHMARK(BM_MainWindowActivationRefresh)->Unit(benchmark::kMillisecond);

// From an arrival's menu, «Αλλαγή στοιχείων»: the window is opened and shown outside the measure;
// measured is its close (the lock's release handed over) and the arrivals read again after it.
static void BM_ChangeWindowCloseAndTheListAfterIt(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  ReadParameters(db);
  ReadSeries(db);
  TAppDayView view;
  ShowDayView(view, db);
  view.SetShownDate(BenchToday());
  auto* grid = view.findChild<QTableView*>(QStringLiteral("grdTodayArrivals"));
  QAction* change = view.popArrivals->findChild<QAction*>(QStringLiteral("popArrivalsChangeData"));
  const int rows = grid->model()->rowCount();
  if (!change || rows == 0) {
    state.SkipWithError("no arrivals on the day");
    return;
  }
  SetModalHandler([&](QDialog& d) {
    d.show();
    state.ResumeTiming();
    d.reject();
    return int(QDialog::Rejected);
  });
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The release of the window before reaches the server first, as it does while she works.
    while (db.hasPending()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    grid->selectRow(i++ % rows);
    change->trigger();
  }
  SetModalHandler({});
  state.counters["arrivals"] = rows;
}
BENCHMARK(BM_ChangeWindowCloseAndTheListAfterIt)->Unit(benchmark::kMillisecond);

// Another desk renames an arrival of the day while every reply reaches the desk late by the
// argument's milliseconds (0.5 s: a link of 0.25 s each way); the main window comes back: measured
// is the time until the arrivals show the new name.
static void BM_ChangeShownOnASlowLink(benchmark::State& state) {
  const DbSettings settings = BenchDatabase();
  DbConnection other(QStringLiteral("other_desk"));
  other.open(settings);
  TestProxy proxy(settings.port, 3600);
  DbConnection db(QStringLiteral("bench"));
  db.open(proxy.through(settings));
  TAppDayView view;
  ShowDayView(view, db);
  view.SetShownDate(BenchToday());
  auto* grid = view.findChild<QTableView*>(QStringLiteral("grdTodayArrivals"));
  if (grid->model()->rowCount() == 0) {
    state.SkipWithError("no arrivals on the day");
    return;
  }
  const int nameColumn = 9;
  // The arrival shown first, by its name as the grid shows it, renamed and given its name back.
  const QString before = grid->model()->index(0, nameColumn).data().toString();
  DbQuery rename(other, QStringLiteral("UPDATE bookings SET name_1 = :to WHERE name_1 = :from AND arrival = :day"));
  rename.setDate(QStringLiteral("day"), BenchToday());
  view.RefreshGrids();
  proxy.delayReplies(int(state.range(0)));
  QString shown = before;
  int i = 0;
  for (auto _ : state) {
    const QString next = QStringLiteral("%1 %2").arg(before.left(20)).arg(++i);
    rename.setText(QStringLiteral("from"), shown);
    rename.setText(QStringLiteral("to"), next);
    rename.execute();
    view.RefreshGrids();
    while (grid->model()->index(0, nameColumn).data().toString() != next)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    shown = next;
  }
  proxy.delayReplies(0);
  rename.setText(QStringLiteral("from"), shown);
  rename.setText(QStringLiteral("to"), before);
  rename.execute();
}
BENCHMARK(BM_ChangeShownOnASlowLink)->Arg(500)->Arg(2000)->Iterations(4)->Unit(benchmark::kMillisecond);

static void BM_FindFreeRooms14Nights(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  DbQuery types(db, QStringLiteral("SELECT room_type_id FROM room_types ORDER BY room_type_id"));
  types.open();
  QList<int> ids;
  for (types.first(); !types.eof(); types.next()) ids << int(types.asInt("room_type_id"));
  int i = 0;
  qint64 free = 0;
  for (auto _ : state) {
    const QDate from = DayOf(i);
    FindFreeRooms(db, ids[i % ids.size()], from, from.addDays(14));
    free += FreeRooms.size();
    ++i;
  }
  state.counters["free/search"] = double(free) / double(i);
}
BENCHMARK(BM_FindFreeRooms14Nights)->Unit(benchmark::kMillisecond);
