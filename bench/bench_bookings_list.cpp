// The bookings list on the benchmark data (25,000 bookings, about 6,000 arriving in a year):
// the year's list as the mariadb command-line client fetches it and as the list shows it (the
// statement, the grid's model and a painted grid), a title-click re-sort, a filter and the .xls
// export of the year's list (read, built and written). The ratio of the list shown to the client's
// fetch is measured in one run, the two alternating.
#include "plan/BookingsExport.h"
#include "plan/BookingsGrid.h"
#include "plan/BookingsList.h"
#include "platform/xls/XlsWriter.h"
#include "support/BenchDb.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QProcess>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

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

// One fetch of the statement by the mariadb client, as text to its standard output; the bytes
// it printed, or -1 with the error in *error.
qint64 ClientFetchOnce(const DbSettings& s, const QString& sql, QByteArray* error) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("MYSQL_PWD", s.password);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start("mariadb", {"--protocol=TCP", "-h", s.server, "-P", QString::number(s.port), "-u", s.user, "-D", s.database,
                      "-B", "-N", "-e", sql});
  p.waitForFinished(-1);
  if (p.exitCode() != 0) {
    *error = p.readAllStandardError();
    return -1;
  }
  return p.readAllStandardOutput().size();
}

QString ClientStatement(int view) {
  return InlineValues(ViewCondition(view, 0, BenchToday().year(), BenchToday()), DefaultBookingsOrder());
}

void ClientFetch(benchmark::State& state, int view) {
  const DbSettings s = BenchDatabase();
  const QString sql = ClientStatement(view);
  qint64 bytes = 0;
  for (auto _ : state) {
    QByteArray error;
    const qint64 got = ClientFetchOnce(s, sql, &error);
    if (got < 0) state.SkipWithError(error.constData());
    bytes += got;
  }
  state.counters["bytes"] = double(bytes) / double(state.iterations());
}

// The list on screen: the statement, the grid's model and a painted grid.
struct TShownList {
  DbConnection db{QStringLiteral("bench")};
  std::unique_ptr<TBookingsList> list;
  std::unique_ptr<TBookingsGridModel> model;
  QTableView grid;

  TShownList() {
    db.open(BenchDatabase());
    list = std::make_unique<TBookingsList>(db);
    list->ViewYear = BenchToday().year();
    model = std::make_unique<TBookingsGridModel>(list->qryBookings);
    grid.setModel(model.get());
    grid.resize(1600, 800);
    grid.show();
  }
  ~TShownList() { grid.setModel(nullptr); }
  void show(int view) {
    list->ApplyView(view, BenchToday());
    model->reloadRows();
    grid.repaint();
  }
};

void ListShows(benchmark::State& state, int view) {
  TShownList shown;
  for (auto _ : state) shown.show(view);
  state.counters["rows"] = shown.list->qryBookings.recordCount();
}

// The list shown and the client's fetch of the same statement, alternating in one run so that
// both meet the same load of the machine; the ratio is the list's time over the client's.
void ShownOverClient(benchmark::State& state, int view) {
  TShownList shown;
  const DbSettings s = BenchDatabase();
  const QString sql = ClientStatement(view);
  double listMs = 0, clientMs = 0;
  qint64 bytes = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    shown.show(view);
    listMs += double(t.nsecsElapsed()) / 1e6;
    t.restart();
    QByteArray error;
    const qint64 got = ClientFetchOnce(s, sql, &error);
    clientMs += double(t.nsecsElapsed()) / 1e6;
    if (got < 0) state.SkipWithError(error.constData());
    bytes = got;
  }
  const double n = double(state.iterations());
  state.counters["list_ms"] = listMs / n;
  state.counters["client_ms"] = clientMs / n;
  state.counters["ratio"] = clientMs > 0 ? listMs / clientMs : 0;
  state.counters["client_bytes"] = double(bytes);
  state.counters["rows"] = shown.list->qryBookings.recordCount();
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

static void BM_YearList_ShownOverClient(benchmark::State& state) { ShownOverClient(state, bvAll); }
BENCHMARK(BM_YearList_ShownOverClient)->Unit(benchmark::kMillisecond)->MinTime(4.0);

static void BM_FromTodayList_ShownOverClient(benchmark::State& state) { ShownOverClient(state, bvFromToday); }
BENCHMARK(BM_FromTodayList_ShownOverClient)->Unit(benchmark::kMillisecond)->MinTime(4.0);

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
    FillBookingsWorkbook(book, list.qryBookings);
    const QString file = dir.filePath(QStringLiteral("Κρατήσεις.xls"));
    if (!book.Save(file)) state.SkipWithError("not written");
    size = QFileInfo(file).size();
  }
  state.counters["rows"] = list.qryBookings.recordCount();
  state.counters["bytes"] = double(size);
}
BENCHMARK(BM_YearList_ExportXls)->Unit(benchmark::kMillisecond);
