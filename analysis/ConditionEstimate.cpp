#include "analysis/ConditionEstimate.h"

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

// x_i = (x_i - sum over k < i of m[i][k] x_k) / d_i for i = first, first + step, ... <= n (no
// division when d is null), k taking the same steps from `first`: a triangular solve along the
// rows of m, given x_i = 0 for the rows of these steps before `first` (those stay 0, and the sums
// take only zeros from them). With step 2 the rows of the other parity must hold zeros in these
// columns: the system of one parity is solved on its own. Rows go four at a time, so that each
// x_k loaded serves four independent sums; the four rows then finish among themselves. Each row
// sums in increasing k, however the rows are grouped, and leaves out only exact zeros.
template <class Rows>
void ForwardRows(const Rows& m, const Extended* d, std::int32_t n, Extended* x, std::int32_t first,
                 std::int32_t step) {
  const std::int32_t s1 = step, s2 = 2 * step, s3 = 3 * step;
  std::int32_t i = first;
  for (; i + s3 <= n; i += 4 * step) {
    const auto *r0 = m.Row(i), *r1 = m.Row(i + s1), *r2 = m.Row(i + s2), *r3 = m.Row(i + s3);
    Extended a0 = 0, a1 = 0, a2 = 0, a3 = 0;
    for (std::int32_t k = first; k < i; k += step) {
      const Extended v = x[k];
      a0 = a0 + Rows::At(r0, k) * v;
      a1 = a1 + Rows::At(r1, k) * v;
      a2 = a2 + Rows::At(r2, k) * v;
      a3 = a3 + Rows::At(r3, k) * v;
    }
    x[i] = x[i] - a0;
    if (d) x[i] = x[i] / d[i];
    a1 = a1 + Rows::At(r1, i) * x[i];
    a2 = a2 + Rows::At(r2, i) * x[i];
    a3 = a3 + Rows::At(r3, i) * x[i];
    x[i + s1] = x[i + s1] - a1;
    if (d) x[i + s1] = x[i + s1] / d[i + s1];
    a2 = a2 + Rows::At(r2, i + s1) * x[i + s1];
    a3 = a3 + Rows::At(r3, i + s1) * x[i + s1];
    x[i + s2] = x[i + s2] - a2;
    if (d) x[i + s2] = x[i + s2] / d[i + s2];
    a3 = a3 + Rows::At(r3, i + s2) * x[i + s2];
    x[i + s3] = x[i + s3] - a3;
    if (d) x[i + s3] = x[i + s3] / d[i + s3];
  }
  for (; i <= n; i += step) {
    const auto* r = m.Row(i);
    Extended a = 0;
    for (std::int32_t k = first; k < i; k += step) a = a + Rows::At(r, k) * x[k];
    x[i] = x[i] - a;
    if (d) x[i] = x[i] / d[i];
  }
}

// x_i = (x_i - sum over j > i of m[i][j] x_j) / d_i for i = last, last - step, ... >= 0, j taking
// the same steps up to `last`; rows four at a time likewise.
template <class Rows>
void BackwardRows(const Rows& m, const Extended* d, std::int32_t last, Extended* x,
                  std::int32_t step) {
  const std::int32_t s1 = step, s2 = 2 * step, s3 = 3 * step;
  std::int32_t i = last;
  for (; i - s3 >= 0; i -= 4 * step) {
    const auto *r0 = m.Row(i), *r1 = m.Row(i - s1), *r2 = m.Row(i - s2), *r3 = m.Row(i - s3);
    Extended a0 = 0, a1 = 0, a2 = 0, a3 = 0;
    for (std::int32_t j = i + step; j <= last; j += step) {
      const Extended v = x[j];
      a0 = a0 + Rows::At(r0, j) * v;
      a1 = a1 + Rows::At(r1, j) * v;
      a2 = a2 + Rows::At(r2, j) * v;
      a3 = a3 + Rows::At(r3, j) * v;
    }
    x[i] = x[i] - a0;
    if (d) x[i] = x[i] / d[i];
    a1 = a1 + Rows::At(r1, i) * x[i];
    a2 = a2 + Rows::At(r2, i) * x[i];
    a3 = a3 + Rows::At(r3, i) * x[i];
    x[i - s1] = x[i - s1] - a1;
    if (d) x[i - s1] = x[i - s1] / d[i - s1];
    a2 = a2 + Rows::At(r2, i - s1) * x[i - s1];
    a3 = a3 + Rows::At(r3, i - s1) * x[i - s1];
    x[i - s2] = x[i - s2] - a2;
    if (d) x[i - s2] = x[i - s2] / d[i - s2];
    a3 = a3 + Rows::At(r3, i - s2) * x[i - s2];
    x[i - s3] = x[i - s3] - a3;
    if (d) x[i - s3] = x[i - s3] / d[i - s3];
  }
  for (; i >= 0; i -= step) {
    const auto* r = m.Row(i);
    Extended a = 0;
    for (std::int32_t j = i + step; j <= last; j += step) a = a + Rows::At(r, j) * x[j];
    x[i] = x[i] - a;
    if (d) x[i] = x[i] / d[i];
  }
}

// The forward and the backward solve of the block 0..n, x_i = 0 for i < first; on factors of
// alternating zeros, for each parity on its own.
template <class Rows>
void SolveRows(const Rows& rows, const Extended* forwardD, const Extended* backwardD,
               std::int32_t n, Extended* x, std::int32_t first, bool alternating) {
  if (!alternating) {
    ForwardRows(rows, forwardD, n, x, first, 1);
    BackwardRows(rows, backwardD, n, x, 1);
    return;
  }
  for (std::int32_t parity = 0; parity < 2; ++parity) {
    ForwardRows(rows, forwardD, n, x, first + (first + parity) % 2, 2);
    BackwardRows(rows, backwardD, n - (n + parity) % 2, x, 2);
  }
}

// x = A^-1 x: L y = x forward, then U x = y backward, along the rows of the factors; x_i = 0
// for i < first.
void Solve(const TFactorRows& f, const Extended* d, std::int32_t n, std::vector<Extended>& x,
           std::int32_t first = 0) {
  if (f.Splits(n)) {
    SolveRows(TSplitRows{f, false}, d, nullptr, n, x.data(), first, f.Alternating());
  } else {
    SolveRows(TPlainRows{f.Factors()}, d, nullptr, n, x.data(), first, f.Alternating());
  }
}

// x = U^-1 x, backward along the rows of the factors.
void SolveBackward(const TFactorRows& f, std::int32_t n, std::vector<Extended>& x) {
  const std::int32_t step = f.Alternating() ? 2 : 1;
  for (std::int32_t parity = 0; parity < step; ++parity) {
    const std::int32_t last = n - (n + parity) % step;
    if (f.Splits(n)) {
      BackwardRows(TSplitRows{f, false}, nullptr, last, x.data(), step);
    } else {
      BackwardRows(TPlainRows{f.Factors()}, nullptr, last, x.data(), step);
    }
  }
}

// x = A^-T x: U^T y = x forward, then L^T x = y backward, along the rows of the transposed
// factors.
void SolveTransposed(const TFactorRows& f, const Extended* d, std::int32_t n,
                     std::vector<Extended>& x) {
  if (f.Splits(n)) {
    SolveRows(TSplitRows{f, true}, nullptr, d, n, x.data(), 0, f.Alternating());
  } else {
    SolveRows(TPlainRows{f.Transposed()}, nullptr, d, n, x.data(), 0, f.Alternating());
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

TFactorRows::TFactorRows(const TMatrix& factors, const Extended* pivots, std::int32_t n,
                         bool withDoubles, const TThreads& threads, TWorkspace* workspace)
    : factors_(factors), pivots_(pivots), stride_(n + 1) {
  if (withDoubles) {
    split_ = TKeptArray<TSplit>(static_cast<std::size_t>(n + 1) * (n + 1), workspace);
    splitTransposed_ = TKeptArray<TSplit>(static_cast<std::size_t>(n + 1) * (n + 1), workspace);
    splitDegree_ = n;
  }
  // Blocks of 16 rows on the threads; a block keeps its own smallest unsplit degree and parity.
  // Each copy is written by blocks of its own rows, so that a page of it is first touched by one
  // thread: blocks writing columns would all fault on every page at once, and concurrent faults
  // on the same pages cost far more than the copy.
  constexpr std::int32_t kRows = 16;
  const std::int32_t blocks = (n + kRows) / kRows;
  std::vector<std::int32_t> blockSplitDegree(blocks, n);
  std::vector<char> blockAlternating(blocks, 1);
  ParallelFor(threads, blocks, [&](std::int64_t b) {
    const std::int32_t first = static_cast<std::int32_t>(b) * kRows;
    const std::int32_t last = std::min(n, first + kRows - 1);
    for (std::int32_t i = first; i <= last; ++i) {
      for (std::int32_t j = (i + 1) % 2; j <= n; j += 2)
        if (factors[i][j] != 0) blockAlternating[b] = 0;
      for (std::int32_t j = 0; withDoubles && j <= n; ++j) {
        // u - hi is exact (at most 11 significant bits); when it is a double too, hi + lo
        // gives u back exactly.
        const Extended u = factors[i][j];
        const double hi = static_cast<double>(u);
        const Extended rest = u - hi;
        const double lo = static_cast<double>(rest);
        split_[i * stride_ + j] = {hi, lo};
        if (!(std::isfinite(hi) && lo == rest))
          blockSplitDegree[b] = std::min(blockSplitDegree[b], std::max(i, j) - 1);
      }
    }
  });
  if (withDoubles) {
    splitDegree_ = *std::min_element(blockSplitDegree.begin(), blockSplitDegree.end());
    // Rows j of the transposed copy from column j of the split rows, written along each row.
    ParallelFor(threads, blocks, [&](std::int64_t b) {
      const std::int32_t first = static_cast<std::int32_t>(b) * kRows;
      const std::int32_t last = std::min(n, first + kRows - 1);
      for (std::int32_t i = 0; i <= n; ++i)
        for (std::int32_t j = first; j <= last; ++j)
          splitTransposed_[j * stride_ + i] = split_[i * stride_ + j];
    });
  }
  alternating_ =
      std::all_of(blockAlternating.begin(), blockAlternating.end(), [](char c) { return c != 0; });
  if (splitDegree_ < n) {
    transposed_ = TKeptArray<TMatrix>(1, workspace);  // only the block 0..n is read
    ParallelFor(threads, blocks, [&](std::int64_t b) {
      const std::int32_t first = static_cast<std::int32_t>(b) * kRows;
      const std::int32_t last = std::min(n, first + kRows - 1);
      for (std::int32_t i = 0; i <= n; ++i)
        for (std::int32_t j = first; j <= last; ++j) (*transposed_)[j][i] = factors[i][j];
    });
  }
  forwardOnes_.assign(static_cast<std::size_t>(n) + 1, 1.0L);
  const std::int32_t step = alternating_ ? 2 : 1;
  for (std::int32_t parity = 0; parity < step; ++parity) {
    if (Splits(n)) {
      ForwardRows(TSplitRows{*this, false}, pivots, n, forwardOnes_.data(), parity, step);
    } else {
      ForwardRows(TPlainRows{factors}, pivots, n, forwardOnes_.data(), parity, step);
    }
  }
}

TFactorRows::~TFactorRows() = default;

Extended InverseOneNormEstimate(const TFactorRows& factors, std::int32_t n) {
  const Extended* pivots = factors.Pivots();
  const std::size_t size = static_cast<std::size_t>(n) + 1;
  std::vector<Extended> x(factors.ForwardOnes().begin(), factors.ForwardOnes().begin() + size);
  SolveBackward(factors, n, x);
  if (size == 1) return std::fabs(x[0]);
  Extended estimate = OneNorm(x) / static_cast<Extended>(size);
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
