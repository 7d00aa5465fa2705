// The analysis against the run it follows: a heaviest run (degree 500, 2000 segments) alone, with
// --diagnostics' figures after it, and the sweep over degrees 1..500, which should cost no more
// than three such runs. The last argument is the analysis's thread count (0: all hardware
// threads); the engine's own run is the same in each.

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "Approximation.h"
#include "Diagnostics.h"
#include "Sweep.h"

namespace {

using namespace msapprox;

class TCountingReceiver : public TCurveReceiver {
 public:
  void ClearCurve(int) override {}
  void AddCurvePoint(int, double x, double y) override { sink += x + y; }
  void ShowErrorFigure(Extended) override {}
  void ShowNoErrorFigure() override {}
  double sink = 0;
};

struct TBenchRun {
  explicit TBenchRun(int r) : rule(r) {
    engine->A = -1;
    engine->B = 1;
    engine->N = 500;
    engine->M = 2000;
  }
  int rule;
  TCountingReceiver receiver;
  std::unique_ptr<TApproximation> engine =
      std::make_unique<TApproximation>([this] { return rule; }, receiver);
};

int Threads(const benchmark::State& state) {
  const int t = static_cast<int>(state.range(1));
  return t > 0 ? t : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

const char* RuleName(int rule) {
  return rule == kTrapezoidRule ? "trapezoid" : "Simpson";
}

void BM_Run(benchmark::State& state) {
  TBenchRun run(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    run.engine->BuildGraphs();
    benchmark::DoNotOptimize(run.receiver.sink);
  }
  state.SetLabel(RuleName(run.rule));
}
BENCHMARK(BM_Run)
    ->ArgNames({"rule", "threads"})
    ->Args({kTrapezoidRule, 0})
    ->Args({kSimpsonRule, 0})
    ->Unit(benchmark::kMillisecond);

void BM_RunWithDiagnostics(benchmark::State& state) {
  TBenchRun run(static_cast<int>(state.range(0)));
  const int threads = Threads(state);
  for (auto _ : state) {
    run.engine->BuildGraphs();
    benchmark::DoNotOptimize(ComputeDiagnostics(*run.engine, threads));
  }
  state.SetLabel(RuleName(run.rule));
}
BENCHMARK(BM_RunWithDiagnostics)
    ->ArgNames({"rule", "threads"})
    ->Args({kTrapezoidRule, 0})
    ->Args({kSimpsonRule, 0})
    ->Args({kSimpsonRule, 1})
    ->Unit(benchmark::kMillisecond);

// The figures alone, after one run: what --diagnostics adds to it.
void BM_Diagnostics(benchmark::State& state) {
  TBenchRun run(static_cast<int>(state.range(0)));
  run.engine->BuildGraphs();
  const int threads = Threads(state);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeDiagnostics(*run.engine, threads));
  state.SetLabel(RuleName(run.rule));
}
BENCHMARK(BM_Diagnostics)
    ->ArgNames({"rule", "threads"})
    ->Args({kSimpsonRule, 0})
    ->Args({kSimpsonRule, 1})
    ->Unit(benchmark::kMillisecond);

void BM_Sweep(benchmark::State& state) {
  const int rule = static_cast<int>(state.range(0));
  const int threads = Threads(state);
  for (auto _ : state) benchmark::DoNotOptimize(RunSweep({-1, 1, 2000, rule, 1, 500}, {}, threads));
  state.SetLabel(RuleName(rule));
}
BENCHMARK(BM_Sweep)
    ->ArgNames({"rule", "threads"})
    ->Args({kTrapezoidRule, 0})
    ->Args({kSimpsonRule, 0})
    ->Args({kSimpsonRule, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
