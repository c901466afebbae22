// The plan on the benchmark data set (200 rooms, 25,000 bookings): a year loaded and laid out,
// a repaint of the shown plan at size 3 (1890 x 1000), a step of a day or a room, a crosshair
// move, and the year's printout laid out.
#include "common/ParamsColors.h"
#include "common/ParamsHotel.h"
#include "plan/PlanCanvas.h"
#include "plan/PlanData.h"
#include "plan/PlanExport.h"
#include "plan/PlanPrint.h"
#include "plan/WidgetPlanView.h"
#include "plan/frmBookingsPlan.h"
#include "support/BenchDb.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {
// The bench data's year as the plan loads it.
TPlanData BenchPlanYear() {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  return LoadPlan(db, BenchToday().year(), false, int(PlanLateCheckedOut));
}
}  // namespace

static void BM_PlanLoadYear(benchmark::State& state) {
  DbConnection db(QStringLiteral("bench"));
  db.open(BenchDatabase());
  TPlanCanvas canvas;
  canvas.SetPlanSize(3);
  canvas.SetFirstDate(BenchToday());
  size_t bars = 0;
  for (auto _ : state) {
    const TPlanData plan = LoadPlan(db, BenchToday().year(), false, int(PlanLateCheckedOut));
    canvas.SetData(&plan);
    canvas.RefreshPlan();
    bars = plan.bars.size();
  }
  state.counters["bars"] = double(bars);
}
BENCHMARK(BM_PlanLoadYear)->Unit(benchmark::kMillisecond);

namespace {
// The plan window shown at size 3 on the bench data, a day before the data's own day.
struct TShownPlan {
  DbConnection db{QStringLiteral("bench")};
  std::unique_ptr<TfrmBookingsPlan> w;
  TShownPlan() {
    db.open(BenchDatabase());
    PlanFromDate = BenchToday().addDays(-1);
    w = std::make_unique<TfrmBookingsPlan>(db);
    w->show();
    w->ChangePlanSize(3);
    QApplication::processEvents();
  }
};
}  // namespace

static void BM_PlanRepaint(benchmark::State& state) {
  TShownPlan plan;
  for (auto _ : state) plan.w->View()->repaint();
  state.counters["bars shown"] = double(plan.w->Canvas().VisibleBars().size());
}
BENCHMARK(BM_PlanRepaint)->Unit(benchmark::kMillisecond);

// Steps back and forth by 20; after each step the event loop paints what the step left to
// paint (the slider, the plan's changed parts), as the screen would show it: a day or a room.
namespace {
// Counts the paints of a widget, to show that each step was painted within its measure.
struct TPaintCount : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};
}  // namespace

static void StepAndRepaint(benchmark::State& state, void (TfrmBookingsPlan::*step)(int)) {
  TShownPlan plan;
  TPaintCount count;
  plan.w->View()->installEventFilter(&count);
  int i = 0;
  for (auto _ : state) {
    (plan.w.get()->*step)((i++ / 20) % 2 == 0 ? 1 : -1);
    QApplication::processEvents();
  }
  state.counters["paints per step"] = double(count.paints) / double(std::max(i, 1));
}
static void BM_PlanDayStep(benchmark::State& state) { StepAndRepaint(state, &TfrmBookingsPlan::StepDate); }
BENCHMARK(BM_PlanDayStep)->Unit(benchmark::kMillisecond);
static void BM_PlanRoomStep(benchmark::State& state) { StepAndRepaint(state, &TfrmBookingsPlan::StepRooms); }
BENCHMARK(BM_PlanRoomStep)->Unit(benchmark::kMillisecond);

static void BM_PlanCrosshairMove(benchmark::State& state) {
  TShownPlan plan;
  TPlanView* view = plan.w->View();
  int i = 0;
  for (auto _ : state) {
    view->SetCross(true, QPoint(300 + (i % 400), 200 + (i % 300)), 1, Qt::red);
    ++i;
    QApplication::processEvents();  // the strips repaint
  }
}
BENCHMARK(BM_PlanCrosshairMove)->Unit(benchmark::kMillisecond);

static void BM_PlanPrintoutLayout(benchmark::State& state) {
  const TPlanData plan = BenchPlanYear();
  const TPrintMetrics m = TPrintMetrics::a4(true, 8);
  int pages = 0;
  for (auto _ : state) pages = int(LayoutPlanPrint(m, plan, BenchToday(), {true, true, false}).pages.size());
  state.counters["pages"] = pages;
}
BENCHMARK(BM_PlanPrintoutLayout)->Unit(benchmark::kMillisecond);

// The two halves of a step: choosing the bars of the shown rooms, and drawing the plan.
static void BM_PlanCanvasRoomSelection(benchmark::State& state) {
  const TPlanData plan = BenchPlanYear();
  TPlanCanvas canvas;
  canvas.SetData(&plan);
  canvas.SetPlanSize(3);
  canvas.SetFirstDate(BenchToday());
  int i = 0;
  for (auto _ : state) {
    canvas.SetFirstRoom(1 + (i++ % 100));
    canvas.RefreshPlan();
  }
}
BENCHMARK(BM_PlanCanvasRoomSelection)->Unit(benchmark::kMillisecond);

static void BM_PlanCanvasPaint(benchmark::State& state) {
  const TPlanData plan = BenchPlanYear();
  TPlanCanvas canvas;
  canvas.SetData(&plan);
  canvas.SetPlanSize(3);
  canvas.SetMetrics(26, 24);
  canvas.SetFirstDate(BenchToday());
  canvas.RefreshPlan();
  QImage image(2200, 1100, QImage::Format_RGB32);
  const QFont font(QStringLiteral("DejaVu Sans"), 9);
  for (auto _ : state) {
    QPainter p(&image);
    canvas.Paint(p, QPalette(), font);
  }
}
BENCHMARK(BM_PlanCanvasPaint)->Unit(benchmark::kMillisecond);

// The year's printout written by the built-in PDF printer.
static void BM_PlanPrintoutPdf(benchmark::State& state) {
  const TPlanData plan = BenchPlanYear();
  QTemporaryDir dir;
  TPrinterSettings settings;
  settings.pdfFolder = dir.path();
  SetPrinterSettings(settings);
  QString error;
  if (!TPrinterObject::instance().select(BuiltinPdfPrinterName(), true, &error)) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  for (auto _ : state) {
    PrintPlan(plan, BenchToday(), {true, true, false});
    QFile::remove(TPrinterObject::instance().lastPdfFile());
  }
}
BENCHMARK(BM_PlanPrintoutPdf)->Unit(benchmark::kMillisecond);

// The year's export: the picture in cells and the workbook written.
static void BM_PlanExportYear(benchmark::State& state) {
  const TPlanData plan = BenchPlanYear();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("plan.xls"));
  for (auto _ : state) {
    QString error;
    if (!WritePlanWorkbook(BuildPlanSheet(plan), file, &error)) state.SkipWithError(error.toStdString().c_str());
  }
  state.counters["bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_PlanExportYear)->Unit(benchmark::kMillisecond);
