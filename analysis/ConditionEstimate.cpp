#include "ConditionEstimate.h"

#include <cmath>
#include <vector>

namespace msapprox::analysis {

namespace {

// x = A^-1 x: L y = x forward, then U x = y backward.
void Solve(const TMatrix& f, const Extended* d, std::int32_t n, std::vector<Extended>& x) {
  for (std::int32_t i = 0; i <= n; ++i) {
    Extended v = x[i];
    for (std::int32_t k = 0; k < i; ++k) v = v - f[i][k] * x[k];
    x[i] = v / d[i];
  }
  for (std::int32_t i = n; i >= 0; --i) {
    Extended v = x[i];
    for (std::int32_t j = i + 1; j <= n; ++j) v = v - f[i][j] * x[j];
    x[i] = v;
  }
}

// x = A^-T x: U^T y = x forward, then L^T x = y backward, both by rows of the factors.
void SolveTransposed(const TMatrix& f, const Extended* d, std::int32_t n,
                     std::vector<Extended>& x) {
  for (std::int32_t k = 0; k <= n; ++k) {
    const Extended v = x[k];
    for (std::int32_t i = k + 1; i <= n; ++i) x[i] = x[i] - f[k][i] * v;
  }
  for (std::int32_t j = n; j >= 0; --j) {
    x[j] = x[j] / d[j];
    const Extended v = x[j];
    for (std::int32_t i = 0; i < j; ++i) x[i] = x[i] - f[j][i] * v;
  }
}

Extended OneNorm(const std::vector<Extended>& x) {
  Extended s = 0;
  for (const Extended v : x) s += std::fabs(v);
  return s;
}

std::size_t LargestEntry(const std::vector<Extended>& x) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < x.size(); ++i)
    if (std::fabs(x[i]) > std::fabs(x[best])) best = i;
  return best;
}

Extended SignOf(Extended v) {
  return v >= 0 ? 1 : -1;
}

}  // namespace

Extended InverseOneNormEstimate(const TMatrix& factors, const Extended* pivots, std::int32_t n) {
  const std::size_t size = static_cast<std::size_t>(n) + 1;
  std::vector<Extended> x(size, 1.0L / static_cast<Extended>(size));
  Solve(factors, pivots, n, x);
  if (size == 1) return std::fabs(x[0]);
  Extended estimate = OneNorm(x);
  std::vector<Extended> sign(size);
  for (std::size_t i = 0; i < size; ++i) sign[i] = SignOf(x[i]);
  std::vector<Extended> z = sign;
  SolveTransposed(factors, pivots, n, z);
  std::size_t j = LargestEntry(z);
  constexpr int kMaxIterations = 5;
  for (int iteration = 2;; ++iteration) {
    std::fill(x.begin(), x.end(), 0.0L);
    x[j] = 1;
    Solve(factors, pivots, n, x);
    const Extended previous = estimate;
    estimate = OneNorm(x);
    bool signsRepeat = true;
    for (std::size_t i = 0; i < size; ++i) signsRepeat = signsRepeat && SignOf(x[i]) == sign[i];
    // Not (estimate > previous) also ends on a NaN.
    if (signsRepeat || !(estimate > previous)) break;
    for (std::size_t i = 0; i < size; ++i) sign[i] = SignOf(x[i]);
    z = sign;
    SolveTransposed(factors, pivots, n, z);
    const std::size_t last = j;
    j = LargestEntry(z);
    if (!(std::fabs(z[last]) != std::fabs(z[j])) || iteration >= kMaxIterations) break;
  }
  // The alternative vector, with its estimate 2 |A^-1 x|_1 / (3 (n + 1)).
  for (std::size_t i = 0; i < size; ++i) {
    const Extended magnitude = 1 + static_cast<Extended>(i) / static_cast<Extended>(size - 1);
    x[i] = i % 2 == 0 ? magnitude : -magnitude;
  }
  Solve(factors, pivots, n, x);
  const Extended alternative = 2 * OneNorm(x) / (3 * static_cast<Extended>(size));
  if (alternative > estimate || std::isnan(alternative)) estimate = alternative;
  return estimate;
}

}  // namespace msapprox::analysis
