#include "ConditionEstimate.h"

#include <cmath>
#include <vector>

namespace msapprox::analysis {

namespace {

// sum of a[i] x[i], i < count, in four interleaved partial sums: the solves are chains of these,
// and one running sum would wait on each addition.
Extended Dot(const Extended* a, const Extended* x, std::int32_t count) {
  Extended s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  std::int32_t i = 0;
  for (; i + 3 < count; i += 4) {
    s0 = s0 + a[i] * x[i];
    s1 = s1 + a[i + 1] * x[i + 1];
    s2 = s2 + a[i + 2] * x[i + 2];
    s3 = s3 + a[i + 3] * x[i + 3];
  }
  for (; i < count; ++i) s0 = s0 + a[i] * x[i];
  return (s0 + s1) + (s2 + s3);
}

// x = A^-1 x: L y = x forward, then U x = y backward, by rows of the factors.
void Solve(const TMatrix& f, const Extended* d, std::int32_t n, std::vector<Extended>& x) {
  for (std::int32_t i = 0; i <= n; ++i) x[i] = (x[i] - Dot(f[i].data(), x.data(), i)) / d[i];
  for (std::int32_t i = n; i >= 0; --i)
    x[i] = x[i] - Dot(f[i].data() + i + 1, x.data() + i + 1, n - i);
}

// x = A^-T x: U^T y = x forward, then L^T x = y backward, by rows of the transposed factors.
void SolveTransposed(const TMatrix& t, const Extended* d, std::int32_t n,
                     std::vector<Extended>& x) {
  for (std::int32_t i = 0; i <= n; ++i) x[i] = x[i] - Dot(t[i].data(), x.data(), i);
  for (std::int32_t i = n; i >= 0; --i)
    x[i] = (x[i] - Dot(t[i].data() + i + 1, x.data() + i + 1, n - i)) / d[i];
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

Extended InverseOneNormEstimate(const TMatrix& factors, const TMatrix& transposed,
                                const Extended* pivots, std::int32_t n) {
  const std::size_t size = static_cast<std::size_t>(n) + 1;
  std::vector<Extended> x(size, 1.0L / static_cast<Extended>(size));
  Solve(factors, pivots, n, x);
  if (size == 1) return std::fabs(x[0]);
  Extended estimate = OneNorm(x);
  std::vector<Extended> sign(size);
  for (std::size_t i = 0; i < size; ++i) sign[i] = SignOf(x[i]);
  std::vector<Extended> z = sign;
  SolveTransposed(transposed, pivots, n, z);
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
    SolveTransposed(transposed, pivots, n, z);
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

void Transpose(const TMatrix& factors, std::int32_t n, TMatrix& transposed) {
  for (std::int32_t i = 0; i <= n; ++i)
    for (std::int32_t j = 0; j <= n; ++j) transposed[j][i] = factors[i][j];
}

}  // namespace msapprox::analysis
