// The single-thread floor of the heaviest run (degree 500, 2000 segments): the time the x87 unit
// needs for the operations the run must perform, in their order, with nothing else around them.
//
// - Polynomial curve: each of the 200,001 points forms 500 running powers and adds 500 products,
//   two dependent chains per point. Eight x87 registers hold two points at a time (x, power and
//   sum of each, the coefficient and a product), so the floor is the bare two-point loop over
//   coefficients in L1: no abscissae, no rounding to double, no hand-over, no fault test.
//   (A third point in flight needs its x reloaded every term; written out in assembly it is no
//   faster, and neither is a hand-scheduled two-point loop, within 2 %.)
// - Elimination: 500*501*502/3 = 41.9 million multiply-subtract steps. A block of two rows by
//   two columns held in registers (again all eight) needs one operand load per step; the floor is
//   that bare inner loop over operands in L1, with the cheapest exact loads (the multipliers as
//   80-bit values, the normalised row as a pair of doubles whose sum is exact).
// - Moments and error figure: the engine's own sweeps, as a run does them (fine moments with the
//   normal equations, coarse moments in the estimate); a few per cent of the run.
//
// BM_RunFloor reports the sum; compare it with BM_Run on one thread (MSAPPROX_THREADS=1).
// BM_X87MultiplyLatency gives the time of one dependent x87 multiplication, the unit of the
// curve's chains: a term of the two-point loop costs about two thirds of it per point.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Approximation.h"
#include "engine/ErrorEstimate.h"
#include "engine/FpuEnvironment.h"
#include "engine/NormalEquations.h"

namespace {

using namespace msapprox;

constexpr std::int32_t kN = 500;
constexpr std::int32_t kPoints = 100 * 2000 + 1;

[[gnu::noinline]] void CurveTerms(const Extended* coef, Extended x0, Extended x1, Extended* y) {
  Extended s0 = 0, s1 = 0, p0 = 1, p1 = 1;
  for (std::int32_t t = 1; t <= kN; ++t) {
    const Extended c = coef[t];
    p0 = p0 * x0;
    p1 = p1 * x1;
    s0 = s0 + p0 * c;
    s1 = s1 + p1 * c;
  }
  y[0] = s0;
  y[1] = s1;
}

struct TSplit {
  double hi, lo;
};

[[gnu::noinline]] void EliminationSteps(const Extended* l0s, const Extended* l1s, const TSplit* u0s,
                                        const TSplit* u1s, std::int32_t count, Extended* a) {
  Extended a00 = a[0], a01 = a[1], a10 = a[2], a11 = a[3];
  for (std::int32_t k = 0; k < count; ++k) {
    const Extended l0 = l0s[k], l1 = l1s[k];
    const Extended v0 = static_cast<Extended>(u0s[k].hi) + u0s[k].lo;
    a00 = a00 - l0 * v0;
    a10 = a10 - l1 * v0;
    const Extended v1 = static_cast<Extended>(u1s[k].hi) + u1s[k].lo;
    a01 = a01 - l0 * v1;
    a11 = a11 - l1 * v1;
  }
  a[0] = a00, a[1] = a01, a[2] = a10, a[3] = a11;
}

void CurveFloor(const Extended* coef) {
  Extended y[2];
  for (std::int32_t i = 0; i < kPoints; i += 2) {
    CurveTerms(coef, 0.5L + i * 1e-6L, 0.25L - i * 1e-6L, y);
    benchmark::DoNotOptimize(y);
  }
}

void EliminationFloor(const std::vector<Extended>& l, const std::vector<TSplit>& u) {
  constexpr std::int64_t kSteps = static_cast<std::int64_t>(kN) * (kN + 1) * (kN + 2) / 3;
  const std::int32_t run = static_cast<std::int32_t>(l.size()) / 2;
  Extended a[4] = {1, 1, 1, 1};
  for (std::int64_t done = 0; done < kSteps; done += 4 * run) {
    EliminationSteps(l.data(), l.data() + run, u.data(), u.data() + run, run, a);
    benchmark::DoNotOptimize(a);
  }
}

std::vector<Extended> Coefficients() {
  std::vector<Extended> coef(kN + 1);
  for (std::int32_t t = 0; t <= kN; ++t) coef[t] = (t % 2 ? -1.0L : 1.0L) / (t + 3);
  return coef;
}

void BM_CurveFloor(benchmark::State& state) {
  const auto coef = Coefficients();
  FpuEnvironment env;
  for (auto _ : state) CurveFloor(coef.data());
}
BENCHMARK(BM_CurveFloor)->Unit(benchmark::kMillisecond);

void BM_EliminationFloor(benchmark::State& state) {
  std::vector<Extended> l(2 * kN, 0.5L);
  std::vector<TSplit> u(2 * kN, TSplit{0.25, 0x1p-60});
  FpuEnvironment env;
  for (auto _ : state) EliminationFloor(l, u);
}
BENCHMARK(BM_EliminationFloor)->Unit(benchmark::kMillisecond);

void BM_RunFloor(benchmark::State& state) {
  const int rule = static_cast<int>(state.range(0));
  const auto coef = Coefficients();
  std::vector<Extended> l(2 * kN, 0.5L);
  std::vector<TSplit> u(2 * kN, TSplit{0.25, 0x1p-60});
  auto matrix = std::make_unique<TMatrix>();
  std::vector<Extended> moments;
  FpuEnvironment env;
  for (auto _ : state) {
    FillNormalEquations(*matrix, rule, -1, 1, kN, 2000, &moments);
    benchmark::DoNotOptimize(EstimateQuadratureError(rule, -1, 1, 2000, kN, &moments));
    EliminationFloor(l, u);
    CurveFloor(coef.data());
  }
  state.SetLabel(rule == kTrapezoidRule ? "trapezoid" : "Simpson");
}
// A chain of dependent multiplications, one after the other, as a running power is.
void BM_X87MultiplyLatency(benchmark::State& state) {
  FpuEnvironment env;
  Extended p = 1;
  const Extended x = 1.0000000001L;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) p = p * x;
    benchmark::DoNotOptimize(p);
    p = 1;
  }
  state.counters["ns per multiplication"] = benchmark::Counter(
      1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_X87MultiplyLatency);

BENCHMARK(BM_RunFloor)->Arg(kTrapezoidRule)->Arg(kSimpsonRule)->Unit(benchmark::kMillisecond);

}  // namespace
