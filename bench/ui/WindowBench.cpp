// The window from the Start click to the finished chart, offscreen: the engine's run (the points
// go into the chart's buffer), the hand-over of the buffered points to the series, and the first
// paint of the window with both curves; then a zoom on the finished chart and its repaint.
//
// Arguments: degree N and segments M; the heaviest run, N = 500 and M = 2000, hands 200,001
// points to the approximation curve.
#include <chrono>
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "GrafChart.h"
#include "MainFormInit.h"
#include "RadioGroup.h"
#include "SpinEdit.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// One shown window for all benchmarks, as the program has one.
TMainForm& Window() {
  static TMainForm* window = [] {
    auto* form = new TMainForm(Qt::LeftToRight);
    form->ShowBox = [](const TMessageBox&) { std::abort(); };  // no run here may fault
    form->show();
    QApplication::processEvents();
    return form;
  }();
  return *window;
}

void Enter(TMainForm& form, int n, int m) {
  form.GetA->setText(QStringLiteral("-1"));
  form.GetB->setText(QStringLiteral("1"));
  form.GetN->setText(QString::number(n));
  form.GetM->setText(QString::number(m));
  form.ChooseMethod->Item(1)->setChecked(true);
}

// The Start command in its parts. CheckInput and the engine's run fill the chart's buffer;
// Flush hands it to the series (what the window does once after the run); repaint() paints the
// window at once, the paint the window system would ask for next.
void BM_StartToFinishedChart(benchmark::State& state) {
  TMainForm& form = Window();
  Enter(form, int(state.range(0)), int(state.range(1)));
  double engine = 0, handOver = 0, paint = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (!form.CheckInput()) {
      state.SkipWithError("the input check refused the run");
      break;
    }
    form.State().BuildGraphs();
    const auto t1 = Clock::now();
    form.Graf->Flush();
    const auto t2 = Clock::now();
    form.repaint();
    const auto t3 = Clock::now();
    engine += Seconds(t0, t1);
    handOver += Seconds(t1, t2);
    paint += Seconds(t2, t3);
    state.SetIterationTime(Seconds(t0, t3));
  }
  const auto average = [](double total) {
    return benchmark::Counter(total * 1e3, benchmark::Counter::kAvgIterations);
  };
  state.counters["engine_ms"] = average(engine);
  state.counters["handover_ms"] = average(handOver);
  state.counters["first_paint_ms"] = average(paint);
  state.counters["handover_paint_ms"] = average(handOver + paint);
  state.counters["points"] = double(form.Series2->count());
}
BENCHMARK(BM_StartToFinishedChart)
    ->Args({6, 10})
    ->Args({100, 500})
    ->Args({500, 2000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The whole click as the user makes it: StartClick (check, run, hand-over) and the paint.
void BM_StartClick(benchmark::State& state) {
  TMainForm& form = Window();
  Enter(form, int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    form.StartClick();
    form.repaint();
  }
  state.counters["points"] = double(form.Series2->count());
}
BENCHMARK(BM_StartClick)->Args({500, 2000})->Unit(benchmark::kMillisecond)->UseRealTime();

// Zooming into the middle of the finished chart and back: each step maps and strokes the curve
// for the new ranges and repaints the chart.
void BM_ZoomAndRepaint(benchmark::State& state) {
  TMainForm& form = Window();
  Enter(form, int(state.range(0)), int(state.range(1)));
  form.StartClick();
  TGrafChart& chart = *form.Graf;
  const double x0 = chart.AxisX()->min(), x1 = chart.AxisX()->max();
  const double y0 = chart.AxisY()->min(), y1 = chart.AxisY()->max();
  bool zoomIn = true;
  for (auto _ : state) {
    if (zoomIn) {
      chart.ZoomTo(x0 + (x1 - x0) * 0.3, x0 + (x1 - x0) * 0.6, y0 + (y1 - y0) * 0.2,
                   y0 + (y1 - y0) * 0.9);
    } else {
      chart.ResetZoom();
    }
    zoomIn = !zoomIn;
    chart.viewport()->repaint();
  }
  state.counters["points"] = double(form.Series2->count());
}
BENCHMARK(BM_ZoomAndRepaint)->Args({500, 2000})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
