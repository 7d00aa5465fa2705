#include "analysis/Diagnostics.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "analysis/ConditionEstimate.h"
#include "analysis/DegreeFigures.h"
#include "analysis/Parallel.h"
#include "engine/FastFunc.h"
#include "engine/FpuEnvironment.h"

namespace msapprox {

using analysis::Figure;
using analysis::TPair;

namespace {

// The largest |f(x) - P(x)| over x = i*step + a, i = 0..count-1, with P evaluated as the curve
// evaluates it (running powers, s = s + p*coef[t]) and every operation masked: NaN or infinity
// when some deviation is not finite.
Extended CurveDeviation(const Extended* coef, std::int32_t n, Extended step, Extended a,
                        std::int32_t count, const analysis::TThreads& threads) {
  constexpr std::int32_t kChunk = 4096;
  const std::int32_t chunks = (count + kChunk - 1) / kChunk;
  std::vector<Extended> largest(chunks, 0);
  analysis::ParallelFor(threads, chunks, [&](std::int64_t c) {
    Extended m = 0;
    const std::int32_t end =
        std::min<std::int32_t>(count, (static_cast<std::int32_t>(c) + 1) * kChunk);
    for (std::int32_t i = static_cast<std::int32_t>(c) * kChunk; i < end; ++i) {
      const Extended x = static_cast<Extended>(i) * step + a;
      Extended s = 0, p = 1;
      s = s + coef[0];
      for (std::int32_t t = 1; t <= n; ++t) {
        p = p * x;
        s = s + p * coef[t];
      }
      const Extended d = std::fabs(fast::Func(x) - s);
      if (!(d <= m)) m = d;  // a NaN stays
      if (std::isnan(m)) break;
    }
    largest[c] = m;
  });
  Extended m = 0;
  for (const Extended v : largest)
    if (!(v <= m)) m = v;
  return m;
}

// The right-hand side `rhs` taken through the elimination that left `factors` and `pivots`
// (multiply-subtract by the multipliers in pivot order, then the division by the row's pivot),
// then back substitution: the operations the full elimination would apply to that column.
std::vector<Extended> SolveWithFactors(const TMatrix& factors, const Extended* pivots,
                                       std::int32_t n, std::vector<Extended> rhs) {
  for (std::int32_t i = 0; i <= n; ++i) {
    Extended v = rhs[i];
    for (std::int32_t k = 0; k < i; ++k) v = v - factors[i][k] * rhs[k];
    rhs[i] = v / pivots[i];
  }
  std::vector<Extended> coef(n + 1);
  for (std::int32_t i = n; i >= 0; --i) {
    Extended c = rhs[i];
    for (std::int32_t j = n; j > i; --j) c = c - factors[i][j] * coef[j];
    coef[i] = c;
  }
  return coef;
}

}  // namespace

std::optional<TDiagnostics> ComputeDiagnostics(const TApproximation& run) {
  return ComputeDiagnostics(run, analysis::AnalysisThreads());
}

std::optional<TDiagnostics> ComputeDiagnostics(const TApproximation& run, int threadCount,
                                               analysis::TWorkspace* workspace) {
  if (!run.LastRunSolved()) return std::nullopt;
  FpuEnvironment env;
  const analysis::TThreads threads(threadCount);
  const std::int32_t n = run.N;
  TDiagnostics d;

  if (const std::optional<Extended> curve = run.LastRunMaxError()) {
    d.MaxError = Figure(*curve);
  } else {
    // The curve was cut short by a fault: the same deviation over all of its abscissae.
    d.MaxError =
        Figure(CurveDeviation(run.Coef.data(), n, run.Step, run.A, 100 * run.M + 1, threads));
  }

  Extended pivotsLargest = 0, pivotsSmallest = INFINITY;
  for (std::int32_t k = 0; k <= n; ++k) {
    pivotsLargest = std::max(pivotsLargest, std::fabs(run.Pivots()[k]));
    pivotsSmallest = std::min(pivotsSmallest, std::fabs(run.Pivots()[k]));
  }

  const analysis::TIntervalAnalysis interval(run.A, run.B, threads, false, workspace);
  if (n > interval.MaxDegree()) {
    d.PivotRatio = Figure(pivotsSmallest / pivotsLargest);
    return d;
  }
  const analysis::TFactorRows factors(run.Matrix, run.Pivots().data(), n, false, threads,
                                      workspace);
  const analysis::TDegreeFigures figures = analysis::FiguresOfDegree(
      interval, factors, run.Pivots().data(), run.Coef.data(), n, threads);
  d.L2Error = Figure(figures.L2Error);
  d.BestL2Error = Figure(figures.BestL2Error);
  d.L2Ratio = Figure(figures.L2Ratio);
  d.ConditionEstimate = Figure(figures.ConditionEstimate);
  d.PivotRatio = Figure(figures.PivotRatio);

  const std::vector<Extended> exactCoef =
      SolveWithFactors(run.Matrix, run.Pivots().data(), n,
                       interval.Transform().Moments(interval.Projection().Coefficients(),
                                                    interval.Projection().Half(), n, threads));
  const std::vector<TPair> exact = interval.Transform().Convert(exactCoef.data(), n, threads);
  const std::vector<TPair>& best = interval.Projection().Coefficients();
  d.QuadraturePart = Figure(analysis::LegendreDistance(interval, figures.Legendre, exact));
  d.ArithmeticPart = Figure(analysis::LegendreDistance(
      interval, exact, std::vector<TPair>(best.begin(), best.begin() + n + 1)));
  return d;
}

}  // namespace msapprox
