#include "ConditionEstimate.h"

#include <cmath>
#include <vector>

namespace msapprox::analysis {

namespace {

// x_i = (x_i - sum over k < i of m[i][k] x_k) / d_i for i = 0..n (no division when d is null):
// a triangular solve along the rows of m. Rows go four at a time, so that each x_k loaded serves
// four independent sums; the four rows then finish among themselves.
void ForwardRows(const TMatrix& m, const Extended* d, std::int32_t n, Extended* x) {
  std::int32_t i = 0;
  for (; i + 3 <= n; i += 4) {
    const Extended *r0 = m[i].data(), *r1 = m[i + 1].data(), *r2 = m[i + 2].data(),
                   *r3 = m[i + 3].data();
    Extended s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (std::int32_t k = 0; k < i; ++k) {
      const Extended v = x[k];
      s0 = s0 + r0[k] * v;
      s1 = s1 + r1[k] * v;
      s2 = s2 + r2[k] * v;
      s3 = s3 + r3[k] * v;
    }
    x[i] = x[i] - s0;
    if (d) x[i] = x[i] / d[i];
    s1 = s1 + r1[i] * x[i];
    s2 = s2 + r2[i] * x[i];
    s3 = s3 + r3[i] * x[i];
    x[i + 1] = x[i + 1] - s1;
    if (d) x[i + 1] = x[i + 1] / d[i + 1];
    s2 = s2 + r2[i + 1] * x[i + 1];
    s3 = s3 + r3[i + 1] * x[i + 1];
    x[i + 2] = x[i + 2] - s2;
    if (d) x[i + 2] = x[i + 2] / d[i + 2];
    s3 = s3 + r3[i + 2] * x[i + 2];
    x[i + 3] = x[i + 3] - s3;
    if (d) x[i + 3] = x[i + 3] / d[i + 3];
  }
  for (; i <= n; ++i) {
    Extended s = 0;
    for (std::int32_t k = 0; k < i; ++k) s = s + m[i][k] * x[k];
    x[i] = x[i] - s;
    if (d) x[i] = x[i] / d[i];
  }
}

// x_i = (x_i - sum over j > i of m[i][j] x_j) / d_i for i = n..0, rows four at a time likewise.
void BackwardRows(const TMatrix& m, const Extended* d, std::int32_t n, Extended* x) {
  std::int32_t i = n;
  for (; i - 3 >= 0; i -= 4) {
    const Extended *r0 = m[i].data(), *r1 = m[i - 1].data(), *r2 = m[i - 2].data(),
                   *r3 = m[i - 3].data();
    Extended s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (std::int32_t j = i + 1; j <= n; ++j) {
      const Extended v = x[j];
      s0 = s0 + r0[j] * v;
      s1 = s1 + r1[j] * v;
      s2 = s2 + r2[j] * v;
      s3 = s3 + r3[j] * v;
    }
    x[i] = x[i] - s0;
    if (d) x[i] = x[i] / d[i];
    s1 = s1 + r1[i] * x[i];
    s2 = s2 + r2[i] * x[i];
    s3 = s3 + r3[i] * x[i];
    x[i - 1] = x[i - 1] - s1;
    if (d) x[i - 1] = x[i - 1] / d[i - 1];
    s2 = s2 + r2[i - 1] * x[i - 1];
    s3 = s3 + r3[i - 1] * x[i - 1];
    x[i - 2] = x[i - 2] - s2;
    if (d) x[i - 2] = x[i - 2] / d[i - 2];
    s3 = s3 + r3[i - 2] * x[i - 2];
    x[i - 3] = x[i - 3] - s3;
    if (d) x[i - 3] = x[i - 3] / d[i - 3];
  }
  for (; i >= 0; --i) {
    Extended s = 0;
    for (std::int32_t j = i + 1; j <= n; ++j) s = s + m[i][j] * x[j];
    x[i] = x[i] - s;
    if (d) x[i] = x[i] / d[i];
  }
}

// x = A^-1 x: L y = x forward, then U x = y backward, along the rows of the factors.
void Solve(const TMatrix& f, const Extended* d, std::int32_t n, std::vector<Extended>& x) {
  ForwardRows(f, d, n, x.data());
  BackwardRows(f, nullptr, n, x.data());
}

// x = A^-T x: U^T y = x forward, then L^T x = y backward, along the rows of the transposed
// factors.
void SolveTransposed(const TMatrix& t, const Extended* d, std::int32_t n,
                     std::vector<Extended>& x) {
  ForwardRows(t, nullptr, n, x.data());
  BackwardRows(t, d, n, x.data());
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
