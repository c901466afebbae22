// The lists of issued documents on the benchmark data (the demo's documents of its departed
// stays): a year's list of each kind as its window shows it (statement, model, painted grid;
// argument 1), and every document of the hotel (argument 0),
// and the .xls exports of a year (gathered from the list, built and written). A year's list
// should show in under 200 ms, its export take under 1 s.
#include "accounting/IssuedDocuments.h"
#include "accounting/frmVoucherInvoicesView.h"
#include "accounting/frmVoucherOvernightTaxView.h"
#include "accounting/frmVoucherReceiptsView.h"
#include "platform/xls/XlsWriter.h"
#include "support/BenchDb.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
template <class W>
void YearShown(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  W w(db);
  w.show();
  w.edYear->setValue(BenchToday().year());
  // Argument 0: every document of the hotel, the dates switch off (a longer list than a year's).
  if (state.range(0) == 0) w.cbWithDates->setChecked(false);
  for (auto _ : state) {
    w.SetWhere();
    w.dbgr->repaint();
  }
  state.counters["rows"] = w.qryList.recordCount();
}

// The year's list of hotel 1 as the window would hold it.
void OpenYear(DbQuery& list, TIssuedKind kind) {
  TIssuedFilter f;
  f.from = QDate(BenchToday().year(), 1, 1);
  f.to = QDate(BenchToday().year(), 12, 31);
  SetIssuedList(list, kind, f);
  list.open();
}

void YearExport(benchmark::State& state, TIssuedKind kind) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  DbQuery list(db);
  OpenYear(list, kind);
  QTemporaryDir dir;
  for (auto _ : state) {
    TXlsWorkbook wb;
    if (kind == TIssuedKind::OvernightTax) {
      BuildOvernightWorkbook(wb, list);
    } else if (kind == TIssuedKind::Receipts) {
      BuildReceiptsWorkbook(wb, GatherDocuments(list, kind), 10);
    } else {
      TInvoicesExport how;
      how.balance = true;
      how.withSentColumn = true;
      how.commission = 10;
      BuildInvoicesWorkbook(wb, GatherDocuments(list, kind), how);
    }
    if (!wb.Save(dir.filePath(QStringLiteral("year.xls")))) state.SkipWithError("not written");
  }
  state.counters["rows"] = list.recordCount();
}
}  // namespace

static void BM_ReceiptsYear_Shown(benchmark::State& s) { YearShown<TfrmVoucherReceiptsView>(s); }
BENCHMARK(BM_ReceiptsYear_Shown)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
static void BM_InvoicesYear_Shown(benchmark::State& s) { YearShown<TfrmVoucherInvoicesView>(s); }
BENCHMARK(BM_InvoicesYear_Shown)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
static void BM_OvernightTaxYear_Shown(benchmark::State& s) { YearShown<TfrmVoucherOvernightTaxView>(s); }
BENCHMARK(BM_OvernightTaxYear_Shown)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_ReceiptsYear_Export(benchmark::State& s) { YearExport(s, TIssuedKind::Receipts); }
BENCHMARK(BM_ReceiptsYear_Export)->Unit(benchmark::kMillisecond)->MinTime(2.0);
static void BM_InvoicesYear_BalanceExport(benchmark::State& s) { YearExport(s, TIssuedKind::Invoices); }
BENCHMARK(BM_InvoicesYear_BalanceExport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
static void BM_OvernightTaxYear_Export(benchmark::State& s) { YearExport(s, TIssuedKind::OvernightTax); }
BENCHMARK(BM_OvernightTaxYear_Export)->Unit(benchmark::kMillisecond)->MinTime(2.0);
