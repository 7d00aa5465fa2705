/*
 * Computes once what depends on the interval alone, then measures a solved degree against it. The
 * constructor fills the Gram table and its running sums, finds the largest degree with finite
 * entries, and builds the projection and the transform up to that degree. FiguresOfDegree gets the
 * errors from Legendre coefficients and the condition number from GramOneNorm and the inverse
 * estimate. Non-finite results stay in the figures until Figure turns them into nothing.
 */
#include "analysis/DegreeFigures.h"

#include <algorithm>
#include <cmath>

#include "analysis/ConditionEstimate.h"

namespace msapprox::analysis {

namespace {

constexpr int kMaxGramIndex = 2 * kMaxDegree + 1;

}  // namespace

TIntervalAnalysis::TIntervalAnalysis(Extended a, Extended b, const TThreads& threads,
                                     bool manyDegrees, TWorkspace* workspace)
    : a_(a), b_(b) {
  // As the engine fills its table: running powers, the difference, then a true division.
  gram_.assign(kMaxGramIndex + 1, 0);
  Extended pb = 1, pa = 1;
  // One past the table means that every entry is finite. If c = 10 is the first bad one, the limit
  // is (10 - 2)/2 = 4, whose block ends at c = 9.
  int firstNonFinite = kMaxGramIndex + 1;
  for (int c = 1; c <= kMaxGramIndex; ++c) {
    pb = pb * b;
    pa = pa * a;
    const Extended diff = pb - pa;
    gram_[c] = diff / c;
    if (firstNonFinite > kMaxGramIndex &&
        !(std::isfinite(diff) && std::isfinite(pb) && std::isfinite(pa)))
      firstNonFinite = c;
  }
  gramSums_.assign(kMaxGramIndex + 1, TPair(0));
  for (int c = 1; c <= kMaxGramIndex; ++c)
    gramSums_[c] = gramSums_[c - 1] + TPair(std::fabs(gram_[c]));
  // Degree n needs c up to 2n + 1.
  maxDegree_ = std::min(kMaxDegree, (firstNonFinite - 2) / 2);
  // The negated test also catches NaN bounds. Both optionals stay empty here, so Projection() and
  // Transform() must not be used.
  if (maxDegree_ < 1 || !(b > a)) {
    maxDegree_ = 0;
    return;
  }
  projection_.emplace(a, b, maxDegree_, threads, workspace);
  transform_.emplace(projection_->Mid(), projection_->Half(), maxDegree_, manyDegrees, threads,
                     workspace);
}

Extended TIntervalAnalysis::GramOneNorm(std::int32_t n) const {
  Extended norm = 0;
  for (std::int32_t j = 0; j <= n; ++j) {
    // For n = 2 and j = 1 this is gramSums_[4] - gramSums_[1], the entries c = 2..4.
    const Extended column = Value(gramSums_[j + n + 1] - gramSums_[j]);
    if (!(column <= norm) && !std::isnan(norm)) norm = column;  // a NaN stays
  }
  return norm;
}

Extended LegendreDistance(const TIntervalAnalysis& interval, const std::vector<TPair>& x,
                          const std::vector<TPair>& y) {
  Extended sum = 0;
  // The length of x governs, so y needs at least as many entries.
  for (std::size_t k = 0; k < x.size(); ++k) {
    const Extended d = Value(x[k] - y[k]);
    sum += d * d;
  }
  return std::sqrt(sum * Value(interval.Projection().Half()));
}

TDegreeFigures FiguresOfDegree(const TIntervalAnalysis& interval, const TFactorRows& factors,
                               const Extended* pivots, const Extended* coef, std::int32_t n,
                               const TThreads& threads) {
  TDegreeFigures figures;
  const std::vector<TPair>& best = interval.Projection().Coefficients();
  figures.Legendre = interval.Transform().Convert(coef, n, threads);
  // Pythagoras: f - P = (f - P*) + (P* - P) with P* - P a polynomial of degree n orthogonal to
  // f - P*, so ||f - P||^2 = best^2 + ||P* - P||^2, both sums of squares.
  const Extended best2 = interval.Projection().BestSquares()[n];
  // The projection reaches MaxDegree(), so its coefficients are cut to the n + 1 that match this
  // degree.
  const std::vector<TPair> leading(best.begin(), best.begin() + n + 1);
  const Extended gap = LegendreDistance(interval, figures.Legendre, leading);
  figures.BestL2Error = std::sqrt(best2);
  figures.L2Error = std::sqrt(best2 + gap * gap);
  figures.L2Ratio = figures.L2Error / figures.BestL2Error;

  figures.ConditionEstimate = interval.GramOneNorm(n) * InverseOneNormEstimate(factors, n);

  Extended smallest = INFINITY, largest = 0;
  for (std::int32_t k = 0; k <= n; ++k) {
    smallest = std::min(smallest, std::fabs(pivots[k]));
    largest = std::max(largest, std::fabs(pivots[k]));
  }
  figures.PivotRatio = smallest / largest;
  return figures;
}

std::optional<double> Figure(Extended value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double d = static_cast<double>(value);
  // A finite extended value beyond the double range, such as 1e400, becomes infinite only in the
  // conversion.
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

}  // namespace msapprox::analysis
