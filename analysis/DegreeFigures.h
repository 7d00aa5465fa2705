#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/ConditionEstimate.h"
#include "analysis/LegendreProjection.h"
#include "analysis/MonomialToLegendre.h"
#include "analysis/Parallel.h"
#include "engine/Approximation.h"
#include "engine/Extended.h"

namespace msapprox::analysis {

// What the figures of every degree on one interval share: the Gram entries, the Legendre
// projection of f and the monomial-to-Legendre table. They depend on a and b alone, never on the
// degree of a run, so that a run's figures and a sweep's row of the same degree are the same
// bits. Needs an FpuEnvironment in scope.
class TIntervalAnalysis {
 public:
  // `manyDegrees`: the figures of many degrees follow (a sweep), so that the conversion keeps its
  // table as doubles too (see TMonomialToLegendre). The table's blocks come from `workspace`
  // (none: blocks of its own).
  TIntervalAnalysis(Extended a, Extended b, const TThreads& threads, bool manyDegrees,
                    TWorkspace* workspace = nullptr);

  Extended A() const { return a_; }
  Extended B() const { return b_; }
  // Gram entry (Power(c, b) - Power(c, a))/c for c = 1..1001, computed as the engine computes it,
  // with faults masked (non-finite where the engine would fault).
  const std::vector<Extended>& Gram() const { return gram_; }
  // The 1-norm of the Gram block of degree n, the largest column sum: the Gram block is a Hankel
  // matrix, so column j sums |Gram(c)| over c = j + 1 .. j + n + 1, a difference of two running
  // sums (kept in double-extended precision, which leaves the largest column correct to about
  // 10^-35 of itself).
  Extended GramOneNorm(std::int32_t n) const;
  // The largest degree (at most 500) whose Gram block is finite: no run of a higher degree solves
  // its normal equations. The projection and the table reach this degree.
  int MaxDegree() const { return maxDegree_; }
  const TLegendreProjection& Projection() const { return *projection_; }
  const TMonomialToLegendre& Transform() const { return *transform_; }

 private:
  Extended a_, b_;
  std::vector<Extended> gram_;
  std::vector<TPair> gramSums_;  // gramSums_[c] = sum of |Gram(c')| for c' <= c
  int maxDegree_ = 0;
  std::optional<TLegendreProjection> projection_;
  std::optional<TMonomialToLegendre> transform_;
};

// The figures of one degree n from its solved normal equations, as extended values (NaN or
// infinite where not available).
struct TDegreeFigures {
  Extended L2Error, BestL2Error, L2Ratio, ConditionEstimate, PivotRatio;
  // The polynomial's Legendre coefficients, for further figures.
  std::vector<TPair> Legendre;
};

// `factors` and `pivots` as the elimination of degree n left them (rows and columns 0..n; the
// factors may hold a larger block), `coef` the coefficients 0..n;
// n <= interval.MaxDegree(). The conversion to the Legendre basis is shared among `threads` (one
// thread within a worker's job). Needs an FpuEnvironment in scope.
TDegreeFigures FiguresOfDegree(const TIntervalAnalysis& interval, const TFactorRows& factors,
                               const Extended* pivots, const Extended* coef, std::int32_t n,
                               const TThreads& threads);

// sqrt(h * sum over k of (x_k - y_k)^2): the L2 distance of two polynomials given by their
// Legendre coefficients.
Extended LegendreDistance(const TIntervalAnalysis& interval, const std::vector<TPair>& x,
                          const std::vector<TPair>& y);

// A figure as a double, or nothing when it is not finite there.
std::optional<double> Figure(Extended value);

}  // namespace msapprox::analysis
