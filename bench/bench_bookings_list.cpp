// The bookings list on the benchmark data (25,000 bookings, about 6,000 arriving in a year):
// the year's list as the mariadb command-line client fetches it and as the list shows it (the
// statement, the grid's model and a painted grid), a title-click re-sort, a filter and the .xls
// export of the year's list (read, built and written).
#include "plan/BookingsExport.h"
#include "plan/BookingsGrid.h"
#include "plan/BookingsList.h"
#include "platform/xls/XlsWriter.h"
#include "support/BenchDb.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QProcess>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {
// The statement with its values written in, for the command-line client.
QString InlineValues(const TListCondition& c, const QString& order) {
  QString sql = BookingsListStatement(c, order);
  for (const auto& p : c.params) {
    const QString value = p.second.metaType().id() == QMetaType::QDate
                              ? "'" + p.second.toDate().toString(Qt::ISODate) + "'"
                              : p.second.toString();
    sql.replace(":" + p.first, value);
  }
  return sql;
}

void ClientFetch(benchmark::State& state, int view) {
  const DbSettings s = BenchDatabase();
  const QString sql = InlineValues(ViewCondition(view, 0, BenchToday().year(), BenchToday()), DefaultBookingsOrder());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("MYSQL_PWD", s.password);
  qint64 bytes = 0;
  for (auto _ : state) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start("mariadb", {"--protocol=TCP", "-h", s.server, "-P", QString::number(s.port), "-u", s.user, "-D", s.database,
                        "-B", "-N", "-e", sql});
    p.waitForFinished(-1);
    bytes += p.readAllStandardOutput().size();
    if (p.exitCode() != 0) state.SkipWithError(p.readAllStandardError().constData());
  }
  state.counters["bytes"] = double(bytes) / double(state.iterations());
}

void ListShows(benchmark::State& state, int view) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TBookingsList list(db);
  list.ViewYear = BenchToday().year();
  TBookingsGridModel model(list.qryBookings);
  QTableView grid;
  grid.setModel(&model);
  grid.resize(1600, 800);
  grid.show();
  for (auto _ : state) {
    list.ApplyView(view, BenchToday());
    model.reloadRows();
    grid.repaint();
  }
  state.counters["rows"] = list.qryBookings.recordCount();
}
}  // namespace

static void BM_YearList_MariadbClient(benchmark::State& state) { ClientFetch(state, bvAll); }
BENCHMARK(BM_YearList_MariadbClient)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_YearList_Shown(benchmark::State& state) { ListShows(state, bvAll); }
BENCHMARK(BM_YearList_Shown)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_FromTodayList_MariadbClient(benchmark::State& state) { ClientFetch(state, bvFromToday); }
BENCHMARK(BM_FromTodayList_MariadbClient)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_FromTodayList_Shown(benchmark::State& state) { ListShows(state, bvFromToday); }
BENCHMARK(BM_FromTodayList_Shown)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_YearList_TitleClickResort(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TBookingsList list(db);
  list.ViewYear = BenchToday().year();
  TBookingsGridModel model(list.qryBookings);
  list.ApplyView(bvAll, BenchToday());
  const QStringList fields = {"arrival", "name_1", "room_number", "display_name"};
  int i = 0;
  for (auto _ : state) {
    list.TitleClick(fields[i++ % fields.size()]);
    model.reloadRows();
  }
  state.counters["rows"] = list.qryBookings.recordCount();
}
BENCHMARK(BM_YearList_TitleClickResort)->Unit(benchmark::kMillisecond);

static void BM_YearList_FilterByName(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TBookingsList list(db);
  list.ViewYear = BenchToday().year();
  TBookingsGridModel model(list.qryBookings);
  TBookingsFilter f;
  f.name = "ΠΑΠ";
  for (auto _ : state) {
    list.ApplyFilter(FilterCondition(f));
    model.reloadRows();
  }
  state.counters["rows"] = list.qryBookings.recordCount();
}
BENCHMARK(BM_YearList_FilterByName)->Unit(benchmark::kMillisecond);

static void BM_YearList_ExportXls(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TBookingsList list(db);
  list.ViewYear = BenchToday().year();
  list.ApplyView(bvAll, BenchToday());
  QTemporaryDir dir;
  qint64 size = 0;
  for (auto _ : state) {
    TXlsWorkbook book;
    FillBookingsWorkbook(book, BookingsExportRows(list.qryBookings));
    const QString file = dir.filePath(QStringLiteral("Κρατήσεις.xls"));
    if (!book.Save(file)) state.SkipWithError("not written");
    size = QFileInfo(file).size();
  }
  state.counters["rows"] = list.qryBookings.recordCount();
  state.counters["bytes"] = double(size);
}
BENCHMARK(BM_YearList_ExportXls)->Unit(benchmark::kMillisecond);
