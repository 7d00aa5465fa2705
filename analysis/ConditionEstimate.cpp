#include "ConditionEstimate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace msapprox::analysis {

namespace {

// Rows of the factors as they are.
struct TPlainRows {
  const TMatrix& m;
  const Extended* Row(std::int32_t i) const { return m[i].data(); }
  static Extended At(const Extended* row, std::int32_t k) { return row[k]; }
};

// Rows of the split factors: the double pair rebuilds the 80-bit entry exactly.
struct TSplitRows {
  const TFactorRows& f;
  bool transposed;
  const TFactorRows::TSplit* Row(std::int32_t i) const {
    return transposed ? f.SplitTransposedRow(i) : f.SplitRow(i);
  }
  static Extended At(const TFactorRows::TSplit* row, std::int32_t k) {
    return static_cast<Extended>(row[k].hi) + row[k].lo;
  }
};

// x_i = (x_i - sum over k < i of m[i][k] x_k) / d_i for i = 0..n (no division when d is null):
// a triangular solve along the rows of m, given x_i = 0 for i < first (those stay 0, and the
// sums take only zeros from them). Rows go four at a time, so that each x_k loaded serves four
// independent sums; the four rows then finish among themselves. Each row sums in increasing k,
// however the rows are grouped.
template <class Rows>
void ForwardRows(const Rows& m, const Extended* d, std::int32_t n, Extended* x,
                 std::int32_t first) {
  std::int32_t i = first;
  for (; i + 3 <= n; i += 4) {
    const auto *r0 = m.Row(i), *r1 = m.Row(i + 1), *r2 = m.Row(i + 2), *r3 = m.Row(i + 3);
    Extended s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (std::int32_t k = first; k < i; ++k) {
      const Extended v = x[k];
      s0 = s0 + Rows::At(r0, k) * v;
      s1 = s1 + Rows::At(r1, k) * v;
      s2 = s2 + Rows::At(r2, k) * v;
      s3 = s3 + Rows::At(r3, k) * v;
    }
    x[i] = x[i] - s0;
    if (d) x[i] = x[i] / d[i];
    s1 = s1 + Rows::At(r1, i) * x[i];
    s2 = s2 + Rows::At(r2, i) * x[i];
    s3 = s3 + Rows::At(r3, i) * x[i];
    x[i + 1] = x[i + 1] - s1;
    if (d) x[i + 1] = x[i + 1] / d[i + 1];
    s2 = s2 + Rows::At(r2, i + 1) * x[i + 1];
    s3 = s3 + Rows::At(r3, i + 1) * x[i + 1];
    x[i + 2] = x[i + 2] - s2;
    if (d) x[i + 2] = x[i + 2] / d[i + 2];
    s3 = s3 + Rows::At(r3, i + 2) * x[i + 2];
    x[i + 3] = x[i + 3] - s3;
    if (d) x[i + 3] = x[i + 3] / d[i + 3];
  }
  for (; i <= n; ++i) {
    const auto* r = m.Row(i);
    Extended s = 0;
    for (std::int32_t k = first; k < i; ++k) s = s + Rows::At(r, k) * x[k];
    x[i] = x[i] - s;
    if (d) x[i] = x[i] / d[i];
  }
}

// x_i = (x_i - sum over j > i of m[i][j] x_j) / d_i for i = n..0, rows four at a time likewise.
template <class Rows>
void BackwardRows(const Rows& m, const Extended* d, std::int32_t n, Extended* x) {
  std::int32_t i = n;
  for (; i - 3 >= 0; i -= 4) {
    const auto *r0 = m.Row(i), *r1 = m.Row(i - 1), *r2 = m.Row(i - 2), *r3 = m.Row(i - 3);
    Extended s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (std::int32_t j = i + 1; j <= n; ++j) {
      const Extended v = x[j];
      s0 = s0 + Rows::At(r0, j) * v;
      s1 = s1 + Rows::At(r1, j) * v;
      s2 = s2 + Rows::At(r2, j) * v;
      s3 = s3 + Rows::At(r3, j) * v;
    }
    x[i] = x[i] - s0;
    if (d) x[i] = x[i] / d[i];
    s1 = s1 + Rows::At(r1, i) * x[i];
    s2 = s2 + Rows::At(r2, i) * x[i];
    s3 = s3 + Rows::At(r3, i) * x[i];
    x[i - 1] = x[i - 1] - s1;
    if (d) x[i - 1] = x[i - 1] / d[i - 1];
    s2 = s2 + Rows::At(r2, i - 1) * x[i - 1];
    s3 = s3 + Rows::At(r3, i - 1) * x[i - 1];
    x[i - 2] = x[i - 2] - s2;
    if (d) x[i - 2] = x[i - 2] / d[i - 2];
    s3 = s3 + Rows::At(r3, i - 2) * x[i - 2];
    x[i - 3] = x[i - 3] - s3;
    if (d) x[i - 3] = x[i - 3] / d[i - 3];
  }
  for (; i >= 0; --i) {
    const auto* r = m.Row(i);
    Extended s = 0;
    for (std::int32_t j = i + 1; j <= n; ++j) s = s + Rows::At(r, j) * x[j];
    x[i] = x[i] - s;
    if (d) x[i] = x[i] / d[i];
  }
}

// x = A^-1 x: L y = x forward, then U x = y backward, along the rows of the factors; x_i = 0
// for i < first.
void Solve(const TFactorRows& f, const Extended* d, std::int32_t n, std::vector<Extended>& x,
           std::int32_t first = 0) {
  if (f.Splits(n)) {
    const TSplitRows rows{f, false};
    ForwardRows(rows, d, n, x.data(), first);
    BackwardRows(rows, nullptr, n, x.data());
  } else {
    const TPlainRows rows{f.Factors()};
    ForwardRows(rows, d, n, x.data(), first);
    BackwardRows(rows, nullptr, n, x.data());
  }
}

// x = A^-T x: U^T y = x forward, then L^T x = y backward, along the rows of the transposed
// factors.
void SolveTransposed(const TFactorRows& f, const Extended* d, std::int32_t n,
                     std::vector<Extended>& x) {
  if (f.Splits(n)) {
    const TSplitRows rows{f, true};
    ForwardRows(rows, nullptr, n, x.data(), 0);
    BackwardRows(rows, d, n, x.data());
  } else {
    const TPlainRows rows{f.Transposed()};
    ForwardRows(rows, nullptr, n, x.data(), 0);
    BackwardRows(rows, d, n, x.data());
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

TFactorRows::TFactorRows(const TMatrix& factors, std::int32_t n, bool withDoubles)
    : factors_(factors), stride_(n + 1) {
  if (withDoubles) {
    split_.reset(new TSplit[static_cast<std::size_t>(n + 1) * (n + 1)]);
    splitTransposed_.reset(new TSplit[static_cast<std::size_t>(n + 1) * (n + 1)]);
    splitDegree_ = n;
  }
  for (std::int32_t i = 0; withDoubles && i <= n; ++i) {
    for (std::int32_t j = 0; j <= n; ++j) {
      // u - hi is exact (at most 11 significant bits); when it is a double too, hi + lo gives u
      // back exactly.
      const Extended u = factors[i][j];
      const double hi = static_cast<double>(u);
      const Extended rest = u - hi;
      const double lo = static_cast<double>(rest);
      split_[i * stride_ + j] = splitTransposed_[j * stride_ + i] = {hi, lo};
      if (!(std::isfinite(hi) && lo == rest))
        splitDegree_ = std::min(splitDegree_, std::max(i, j) - 1);
    }
  }
  if (splitDegree_ < n) {
    transposed_ = std::make_unique<TMatrix>();
    for (std::int32_t i = 0; i <= n; ++i)
      for (std::int32_t j = 0; j <= n; ++j) (*transposed_)[j][i] = factors[i][j];
  }
}

TFactorRows::~TFactorRows() = default;

Extended InverseOneNormEstimate(const TFactorRows& factors, const Extended* pivots,
                                std::int32_t n) {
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
    Solve(factors, pivots, n, x, static_cast<std::int32_t>(j));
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
