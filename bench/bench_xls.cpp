// Writing a year's bookings list as an .xls workbook: 6,000 rows of the export's 19 columns
// (text, dates, numbers, amounts) under a bold yellow header, and the totals row. The export of
// a year's list should take under 1 s; this is the writer's share of it.
#include "platform/xls/XlsWriter.h"

#include <benchmark/benchmark.h>

namespace {

void BM_XlsYearOfBookings(benchmark::State& state) {
  const int rows = int(state.range(0));
  const TXlsStyle header = TXlsStyle().Bold().Fill(QColor(255, 255, 0)).Align(TXlsAlign::Centre);
  const TXlsStyle centre = TXlsStyle().Align(TXlsAlign::Centre);
  const TXlsStyle amount = TXlsStyle().Align(TXlsAlign::Right).Format("0.00");
  for (auto _ : state) {
    TXlsWorkbook wb;
    wb.SetDefaultFont("Calibri", 11);
    TXlsSheet& s = wb.AddSheet("ΚΡΑΤΗΣΕΙΣ");
    for (int c = 0; c < 19; ++c) {
      s.SetColumnWidth(c, 12);
      s.WriteText(0, c, QStringLiteral("ΣΤΗΛΗ %1").arg(c), header);
    }
    for (int r = 1; r <= rows; ++r) {
      s.WriteText(r, 0, QStringLiteral("A-%1").arg(r), centre);
      s.WriteDate(r, 1, QDate(2026, 1, 1).addDays(r % 300), centre);
      s.WriteText(r, 2, QStringLiteral("ΠΡΑΚΤΟΡΑΣ %1").arg(r % 40));
      s.WriteText(r, 3, QStringLiteral("HB"), centre);
      s.WriteText(r, 4, QStringLiteral("ΔΙΚΛΙΝΟ ΘΕΑ ΘΑΛΑΣΣΑ"));
      s.WriteText(r, 5, QString::number(100 + r % 200), centre);
      s.WriteDate(r, 6, QDate(2026, 5, 1).addDays(r % 150), centre);
      s.WriteDate(r, 7, QDate(2026, 5, 8).addDays(r % 150), centre);
      for (int c = 8; c < 12; ++c) s.WriteNumber(r, c, (r + c) % 5, centre);
      s.WriteText(r, 12, QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙΟΣ %1").arg(r));
      for (int c = 13; c < 19; ++c) s.WriteNumber(r, c, (r * 37 % 100000) / 100.0, amount);
    }
    for (int c = 13; c < 19; ++c) s.WriteSum(rows + 2, c, 1, rows, TXlsStyle(amount).Bold());
    benchmark::DoNotOptimize(wb.ToBytes());
  }
}
BENCHMARK(BM_XlsYearOfBookings)->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace
