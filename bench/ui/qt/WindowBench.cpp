// The window from the Start click to the finished chart, offscreen: the engine's run (the points
// go into the chart's buffer), the hand-over of the buffered points to the series (ranges, ticks,
// decimation per pixel column), and the first paint of the window with both curves; the window's
// share alone, with a recorded run's points; then a zoom on the finished chart and its repaint;
// last the pointer readout: a move over the plot, and painting and zooming with the box shown.
//
// Arguments: degree N and segments M; the heaviest run, N = 500 and M = 2000, hands 200,001
// points to the approximation curve. Counters: points = what the chart keeps, drawn = what the
// approximation series got.
#include <chrono>
#include <cstdlib>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "engine/Approximation.h"
#include "engine/CurveReceiver.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/chart/PointReadout.h"
#include "ui/qt/common/ProcessSettings.h"
#include "ui/qt/mainform/MainFormInit.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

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

void CountPoints(benchmark::State& state, TMainForm& form) {
  state.counters["points"] = double(form.Graf->Points(1).size());
  state.counters["drawn"] = double(form.Series2->count());
}

// Pure blue pixels on the painted chart: the approximation curve (and its legend mark).
int BluePixels(TMainForm& form) {
  const QImage picture = form.Graf->grab().toImage();
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if ((picture.pixel(x, y) & 0xffffff) == 0x0000ff) ++count;
  return count;
}

void Enter(TMainForm& form, int n, int m) {
  form.GetA->setText(QStringLiteral("-1"));
  form.GetB->setText(QStringLiteral("1"));
  form.GetN->setText(QString::number(n));
  form.GetM->setText(QString::number(m));
  form.ChooseMethod->Item(1)->setChecked(true);
}

// An average over the iterations, in milliseconds, of a total in seconds.
benchmark::Counter Milliseconds(double total) {
  return benchmark::Counter(total * 1e3, benchmark::Counter::kAvgIterations);
}

// Times every iteration in three stages: `fill`, which puts a run's points into the chart's
// buffer (false: it could not, an error), the hand-over to the series (Flush, what the window
// does once after the run) and the paint of the window (repaint(), the paint the window system
// would ask for next). Sets the counters `fillName`, handover_ms and first_paint_ms; returns the
// total of the last two, in seconds.
template <class Fill>
double TimeStages(benchmark::State& state, TMainForm& form, const char* fillName, Fill fill) {
  double filled = 0, handOver = 0, paint = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (!fill()) {
      state.SkipWithError("the input check refused the run");
      break;
    }
    const auto t1 = Clock::now();
    form.Graf->Flush();
    const auto t2 = Clock::now();
    form.repaint();
    const auto t3 = Clock::now();
    filled += Seconds(t0, t1);
    handOver += Seconds(t1, t2);
    paint += Seconds(t2, t3);
    state.SetIterationTime(Seconds(t0, t3));
  }
  state.counters[fillName] = Milliseconds(filled);
  state.counters["handover_ms"] = Milliseconds(handOver);
  state.counters["first_paint_ms"] = Milliseconds(paint);
  return handOver + paint;
}

// The Start command in its parts: CheckInput and the engine's run fill the chart's buffer, then
// the hand-over and the paint.
void BM_StartToFinishedChart(benchmark::State& state) {
  TMainForm& form = Window();
  Enter(form, int(state.range(0)), int(state.range(1)));
  const double handOverAndPaint = TimeStages(state, form, "engine_ms", [&] {
    if (!form.CheckInput()) return false;
    form.State().BuildGraphs();
    return true;
  });
  state.counters["handover_paint_ms"] = Milliseconds(handOverAndPaint);
  CountPoints(state, form);
}
BENCHMARK(BM_StartToFinishedChart)
    ->Args({6, 10})
    ->Args({100, 500})
    ->Args({500, 2000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The whole click as the user makes it: StartClick (check, run, hand-over) and the paint. A
// chart without the approximation curve (its legend mark alone is about 100 pixels) is an error,
// not a result.
void BM_StartClick(benchmark::State& state) {
  TMainForm& form = Window();
  Enter(form, int(state.range(0)), int(state.range(1)));
  double click = 0, paint = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    form.StartClick();
    const auto t1 = Clock::now();
    form.repaint();
    const auto t2 = Clock::now();
    click += Seconds(t0, t1);
    paint += Seconds(t1, t2);
  }
  state.counters["click_ms"] = Milliseconds(click);
  state.counters["paint_ms"] = Milliseconds(paint);
  CountPoints(state, form);
  const int blue = BluePixels(form);
  state.counters["blue_pixels"] = blue;
  if (blue < 1000) state.SkipWithError("the approximation curve is not on the chart");
}
BENCHMARK(BM_StartClick)->Args({500, 2000})->Unit(benchmark::kMillisecond)->UseRealTime();

// A run's points, recorded once.
class TRecordedRun : public msapprox::TCurveReceiver {
 public:
  void ClearCurve(int curve) override { curves[curve].clear(); }
  void AddCurvePoint(int curve, double x, double y) override { curves[curve].push_back({x, y}); }
  void ShowErrorFigure(msapprox::Extended) override {}
  void ShowNoErrorFigure() override {}
  std::vector<std::pair<double, double>> curves[2];
};

// The window's share of the click without the engine: a recorded run handed to the window as the
// run hands it (ClearCurve, then AddCurvePoint for each point), the hand-over to the series and
// the paint.
void BM_WindowShare(benchmark::State& state) {
  TMainForm& form = Window();
  Enter(form, int(state.range(0)), int(state.range(1)));
  TRecordedRun run;
  if (!form.CheckInput()) {
    state.SkipWithError("the input check refused the run");
    return;
  }
  {
    msapprox::TApproximation recorder([] { return 1; }, run);
    recorder.A = form.State().A;
    recorder.B = form.State().B;
    recorder.N = form.State().N;
    recorder.M = form.State().M;
    recorder.BuildGraphs();
  }
  TimeStages(state, form, "receive_ms", [&] {
    for (int curve = 0; curve < 2; ++curve) {
      form.ClearCurve(curve);
      for (const auto& [x, y] : run.curves[curve]) form.AddCurvePoint(curve, x, y);
    }
    return true;
  });
  CountPoints(state, form);
}
BENCHMARK(BM_WindowShare)->Args({500, 2000})->Unit(benchmark::kMillisecond)->UseManualTime();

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
  CountPoints(state, form);
}
BENCHMARK(BM_ZoomAndRepaint)->Args({500, 2000})->Unit(benchmark::kMillisecond)->UseRealTime();

// A point of the plot, as fractions of its size, in the viewport's coordinates.
QPoint InPlot(const TGrafChart& chart, double fx, double fy) {
  const QRectF plot =
      chart.viewportTransform().mapRect(chart.chart()->mapRectToScene(chart.chart()->plotArea()));
  return QPointF(plot.left() + fx * plot.width(), plot.top() + fy * plot.height()).toPoint();
}

// The pointer moving over the viewport, as the window system delivers it (no button held).
void MovePointer(TGrafChart& chart, QPoint position) {
  QWidget* viewport = chart.viewport();
  QMouseEvent move(QEvent::MouseMove, QPointF(position), QPointF(viewport->mapToGlobal(position)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
}

// The heaviest run in the window, its chart painted.
TGrafChart& FinishedChart() {
  TMainForm& form = Window();
  Enter(form, 500, 2000);
  form.StartClick();
  QApplication::processEvents();
  return *form.Graf;
}

void RequireReadout(benchmark::State& state, const TGrafChart& chart, bool shown) {
  if (chart.Readout()->isVisible() != shown)
    state.SkipWithError(shown ? "the readout is not shown" : "the readout is shown");
}

// One move of the pointer over the plot of the N = 500 run: x from the pointer, f and P there
// (one evaluation of the polynomial), the box's texts; then the repaint that the window system
// makes next, of the box alone.
void BM_ReadoutMove(benchmark::State& state) {
  TGrafChart& chart = FinishedChart();
  const QPoint positions[2] = {InPlot(chart, 0.3, 0.6), InPlot(chart, 0.31, 0.6)};
  int i = 0;
  for (auto _ : state) {
    MovePointer(chart, positions[i++ % 2]);
    QApplication::processEvents();
  }
  RequireReadout(state, chart, true);
}
BENCHMARK(BM_ReadoutMove)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Repainting the finished chart of the heaviest run, with the readout hidden (0) or shown (1).
void BM_RepaintChart(benchmark::State& state) {
  TGrafChart& chart = FinishedChart();
  const bool readout = state.range(0) != 0;
  if (readout) MovePointer(chart, InPlot(chart, 0.4, 0.5));
  for (auto _ : state) chart.viewport()->repaint();
  RequireReadout(state, chart, readout);
}
BENCHMARK(BM_RepaintChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Zooming in and out and the event loop's pass after it, without the readout (0) and with it in
// use (1): each zoom hides the box and repaints the chart, and the pointer's next move shows the
// box again.
void BM_ZoomWithReadout(benchmark::State& state) {
  TGrafChart& chart = FinishedChart();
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
    if (state.range(0) != 0) MovePointer(chart, InPlot(chart, 0.4, 0.5));
    QApplication::processEvents();
  }
  RequireReadout(state, chart, state.range(0) != 0);
}
BENCHMARK(BM_ZoomWithReadout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  UseWindowProcessSettings();
  QApplication application(argc, argv);
  UseWindowCacheLimits();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
