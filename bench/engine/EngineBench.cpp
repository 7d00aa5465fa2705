// Engine speed: the heaviest run (degree 500, 2000 segments) with either rule, its stages, a
// faulting run, and the engine against the literal transcription at a size the latter finishes
// in (degree 100, 200 segments).

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/engine/LiteralRun.h"
#include "engine/Approximation.h"
#include "engine/CurveSampler.h"
#include "engine/FloatingPointFault.h"
#include "engine/FpuEnvironment.h"
#include "engine/WorkerPool.h"

namespace {

using namespace msapprox;

// Counts what arrives; keeps nothing.
class TCountingReceiver : public TCurveReceiver {
 public:
  void ClearCurve(int) override {}
  void AddCurvePoint(int curve, double x, double y) override {
    ++points[curve];
    sink += x + y;
  }
  void ShowErrorFigure(Extended f) override { figure = f; }
  void ShowNoErrorFigure() override {}
  long points[2] = {0, 0};
  double sink = 0;
  Extended figure = 0;
};

struct TBenchEngine {
  explicit TBenchEngine(int r) : rule(r) {}
  int rule;
  TCountingReceiver receiver;
  std::unique_ptr<TApproximation> engine =
      std::make_unique<TApproximation>([this] { return rule; }, receiver);
};

void BM_Run(benchmark::State& state) {
  TBenchEngine e(static_cast<int>(state.range(0)));
  e.engine->A = -1;
  e.engine->B = 1;
  e.engine->N = static_cast<std::int32_t>(state.range(1));
  e.engine->M = static_cast<std::int32_t>(state.range(2));
  for (auto _ : state) {
    e.engine->BuildGraphs();
    benchmark::DoNotOptimize(e.receiver.sink);
  }
  state.SetLabel(e.rule == kTrapezoidRule ? "trapezoid" : "Simpson");
}
BENCHMARK(BM_Run)
    ->ArgNames({"rule", "N", "M"})
    ->Args({kTrapezoidRule, 500, 2000})
    ->Args({kSimpsonRule, 500, 2000})
    ->Args({kTrapezoidRule, 100, 200})
    ->Args({kSimpsonRule, 100, 200})
    ->Args({kTrapezoidRule, 300, 600})
    ->Args({kSimpsonRule, 300, 600})
    ->Unit(benchmark::kMillisecond);

// The literal transcription at sizes it finishes in. The polynomial curve dominates it: each
// point forms its powers afresh, N(N + 1)/2 multiplications against the engine's N, so the
// ratio grows with the degree.
void BM_LiteralRun(benchmark::State& state) {
  const int rule = static_cast<int>(state.range(0));
  TCountingReceiver receiver;
  for (auto _ : state) {
    bench::LiteralBuildGraphs(-1, 1, static_cast<std::int32_t>(state.range(1)),
                              static_cast<std::int32_t>(state.range(2)), rule, receiver);
    benchmark::DoNotOptimize(receiver.sink);
  }
  state.SetLabel(rule == kTrapezoidRule ? "trapezoid" : "Simpson");
}
BENCHMARK(BM_LiteralRun)
    ->ArgNames({"rule", "N", "M"})
    ->Args({kTrapezoidRule, 100, 200})
    ->Args({kSimpsonRule, 100, 200})
    ->Args({kTrapezoidRule, 300, 600})
    ->Args({kSimpsonRule, 300, 600})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The stages of the heaviest run on their own.
void BM_FillMatrix(benchmark::State& state) {
  TBenchEngine e(static_cast<int>(state.range(0)));
  e.engine->A = -1, e.engine->B = 1, e.engine->N = 500, e.engine->M = 2000;
  for (auto _ : state) e.engine->FillMatrix(e.engine->Matrix);
}
BENCHMARK(BM_FillMatrix)->Arg(kTrapezoidRule)->Arg(kSimpsonRule)->Unit(benchmark::kMillisecond);

void BM_Gauss(benchmark::State& state) {
  TBenchEngine e(kTrapezoidRule);
  e.engine->A = -1, e.engine->B = 1, e.engine->N = 500, e.engine->M = 2000;
  e.engine->FillMatrix(e.engine->Matrix);
  auto filled = std::make_unique<TMatrix>(e.engine->Matrix);
  for (auto _ : state) {
    state.PauseTiming();
    e.engine->Matrix = *filled;
    state.ResumeTiming();
    e.engine->Gauss(e.engine->Matrix);
  }
}
BENCHMARK(BM_Gauss)->Unit(benchmark::kMillisecond);

// The polynomial curve of the heaviest run on its own (200,001 points of degree 500), on
// range(0) threads (0: the default count); the counter gives CPU cycles a term would cost at
// the TSC rate, so that it reads against the x87 floor.
void BM_SampleCurve(benchmark::State& state) {
  TBenchEngine e(kTrapezoidRule);
  e.engine->A = -1, e.engine->B = 1, e.engine->N = 500, e.engine->M = 2000;
  e.engine->SetThreadCount(1);
  e.engine->BuildGraphs();
  const int threads = state.range(0) ? static_cast<int>(state.range(0)) : DefaultThreadCount();
  TWorkerPool pool(threads);
  FpuEnvironment env;
  for (auto _ : state) {
    SampleApproximationCurve(e.receiver, e.engine->Coef.data(), 500, e.engine->Step, -1, 200001,
                             nullptr, &pool);
    benchmark::DoNotOptimize(e.receiver.sink);
  }
  state.counters["threads"] = threads;
  state.counters["terms"] =
      benchmark::Counter(200001.0 * 501, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SampleCurve)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ErrorEstimate(benchmark::State& state) {
  TBenchEngine e(static_cast<int>(state.range(0)));
  e.engine->A = -1, e.engine->B = 1, e.engine->N = 500, e.engine->M = 2000;
  for (auto _ : state) benchmark::DoNotOptimize(e.engine->ErrorEstimate(500));
}
BENCHMARK(BM_ErrorEstimate)->Arg(kTrapezoidRule)->Arg(kSimpsonRule)->Unit(benchmark::kMillisecond);

// A run whose elimination faults late costs the run up to there plus one replay of the
// elimination in the plain order.
void BM_RunFaultingInElimination(benchmark::State& state) {
  TBenchEngine e(kTrapezoidRule);
  e.engine->A = 3, e.engine->B = 3, e.engine->N = 500, e.engine->M = 2000;
  for (auto _ : state) {
    try {
      e.engine->BuildGraphs();
    } catch (const FloatingPointFault&) {
    }
  }
}
BENCHMARK(BM_RunFaultingInElimination)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
