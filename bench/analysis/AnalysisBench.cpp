// The analysis against the run it follows, with the same thread count for both: a heaviest run
// (degree 500, 2000 segments) alone, with --diagnostics' figures after it, the figures alone, and
// the sweep over degrees 1..500, which should cost no more than three such runs; the figures and
// the sweep also with a workspace kept between them, as the window has.
//
// Arguments: the rule, the thread count (0: what the programs use, DefaultThreadCount(), which
// follows MSAPPROX_THREADS and the cores this process may run on, so that `taskset -c 0-3` gives
// a 4-core machine's count; 1: the single-thread path), the interval [a, b] and the degree (of
// the sweep: the last). [-1, 1] is the usual interval; on an interval symmetric about 0 half the
// Gram entries vanish and the analysis takes the even and the odd equations apart, so [0, 1]
// shows the cost without that; [-100, 100] needs many more Gauss-Legendre panels. On [-100, 100]
// the runs of degree 158 and more overflow in the elimination, so that their figures do not
// exist: the run there has degree 157, the sweep goes to 500 all the same.

#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/Diagnostics.h"
#include "analysis/Sweep.h"
#include "analysis/Workspace.h"
#include "engine/Approximation.h"
#include "engine/FloatingPointFault.h"
#include "engine/WorkerPool.h"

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

int Threads(const benchmark::State& state) {
  const int t = static_cast<int>(state.range(1));
  return t > 0 ? t : DefaultThreadCount();
}

struct TBenchRun {
  explicit TBenchRun(const benchmark::State& state)
      : rule(static_cast<int>(state.range(0))), threads(Threads(state)) {
    engine->A = static_cast<Extended>(state.range(2));
    engine->B = static_cast<Extended>(state.range(3));
    engine->N = static_cast<std::int32_t>(state.range(4));
    engine->M = 2000;
    engine->SetThreadCount(threads);
  }
  int rule;
  int threads;
  TCountingReceiver receiver;
  std::unique_ptr<TApproximation> engine =
      std::make_unique<TApproximation>([this] { return rule; }, receiver);
};

// The run; on [-100, 100] at degree 500 the polynomial curve overflows the double range after
// the solve, which ends the run with a fault but leaves its figures to compute.
void Build(TBenchRun& run) {
  try {
    run.engine->BuildGraphs();
  } catch (const FloatingPointFault&) {
  }
}

void SetLabel(benchmark::State& state, const TBenchRun& run) {
  state.SetLabel(std::string(run.rule == kTrapezoidRule ? "trapezoid" : "Simpson") + ", " +
                 std::to_string(run.threads) + " threads");
}

// Both rules, at the programs' thread count and at one thread, on [-1, 1]; Simpson on [0, 1] and
// [-100, 100].
void Cases(benchmark::internal::Benchmark* b, int wideDegree) {
  b->ArgNames({"rule", "threads", "a", "b", "n"});
  for (const int threads : {0, 1}) {
    b->Args({kTrapezoidRule, threads, -1, 1, 500});
    b->Args({kSimpsonRule, threads, -1, 1, 500});
    b->Args({kSimpsonRule, threads, 0, 1, 500});
    b->Args({kSimpsonRule, threads, -100, 100, wideDegree});
  }
  b->Unit(benchmark::kMillisecond);
}

void RunCases(benchmark::internal::Benchmark* b) {
  Cases(b, 157);
}

void SweepCases(benchmark::internal::Benchmark* b) {
  Cases(b, 500);
}

void BM_Run(benchmark::State& state) {
  TBenchRun run(state);
  for (auto _ : state) {
    Build(run);
    benchmark::DoNotOptimize(run.receiver.sink);
  }
  SetLabel(state, run);
}
BENCHMARK(BM_Run)->Apply(RunCases);

void BM_RunWithDiagnostics(benchmark::State& state) {
  TBenchRun run(state);
  for (auto _ : state) {
    Build(run);
    benchmark::DoNotOptimize(ComputeDiagnostics(*run.engine, run.threads));
  }
  SetLabel(state, run);
}
BENCHMARK(BM_RunWithDiagnostics)->Apply(RunCases);

// The figures alone, after one run: what --diagnostics adds to it.
void BM_Diagnostics(benchmark::State& state) {
  TBenchRun run(state);
  Build(run);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeDiagnostics(*run.engine, run.threads));
  SetLabel(state, run);
}
BENCHMARK(BM_Diagnostics)->Apply(RunCases);

// The same with a workspace kept from one to the next, as the window computes them.
void BM_DiagnosticsKept(benchmark::State& state) {
  TBenchRun run(state);
  Build(run);
  analysis::TWorkspace workspace;
  for (auto _ : state)
    benchmark::DoNotOptimize(ComputeDiagnostics(*run.engine, run.threads, &workspace));
  SetLabel(state, run);
}
BENCHMARK(BM_DiagnosticsKept)->Apply(RunCases);

void BM_Sweep(benchmark::State& state) {
  const TBenchRun run(state);
  const TSweepInputs inputs{run.engine->A, run.engine->B, 2000, run.rule, 1, run.engine->N};
  for (auto _ : state) benchmark::DoNotOptimize(RunSweep(inputs, {}, run.threads));
  SetLabel(state, run);
}
BENCHMARK(BM_Sweep)->Apply(SweepCases);

// The same with a workspace kept from one sweep to the next, as the degree window's queue does.
void BM_SweepKept(benchmark::State& state) {
  const TBenchRun run(state);
  const TSweepInputs inputs{run.engine->A, run.engine->B, 2000, run.rule, 1, run.engine->N};
  analysis::TWorkspace workspace;
  for (auto _ : state) benchmark::DoNotOptimize(RunSweep(inputs, {}, run.threads, &workspace));
  SetLabel(state, run);
}
BENCHMARK(BM_SweepKept)->Apply(SweepCases);

}  // namespace

BENCHMARK_MAIN();
