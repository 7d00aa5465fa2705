#include "NormalEquations.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "FpuEnvironment.h"
#include "MomentSweep.h"
#include "PlainAlgorithms.h"

namespace msapprox {

void FillNormalEquations(TMatrix& matrix, int rule, Extended a, Extended b, std::int32_t n,
                         std::int32_t m, std::vector<Extended>* moments) {
  if (rule != kTrapezoidRule && rule != kSimpsonRule) return;
  if (moments) moments->clear();
  if (n < 0) return;
  TMomentSweep sweep(rule, a, b, m);

  // gram[c] = (Power(c, b) - Power(c, a))/c for c = 1..2n+1, from running powers. The plain
  // evaluation of an entry faults exactly when a power or the difference leaves the range, which
  // leaves it infinite here; rows that reach such a c are rebuilt by the plain construction,
  // which raises the fault at its operation.
  const std::int32_t cMax = 2 * n + 1;
  std::vector<Extended> gram(cMax + 1);
  std::int32_t firstFaulty = INT_MAX;
  FpuEnvironment::ClearFlags();
  Extended pb = 1, pa = 1;
  for (std::int32_t c = 1; c <= cMax; ++c) {
    pb = pb * b;
    pa = pa * a;
    const Extended diff = pb - pa;
    gram[c] = diff / c;
    if (firstFaulty == INT_MAX && !std::isfinite(diff)) firstFaulty = c;
  }
  if (firstFaulty == INT_MAX && FpuEnvironment::FaultFlagged()) firstFaulty = 1;
  FpuEnvironment::ClearFlags();

  for (std::int32_t r = 0; r <= n; ++r) {
    const Extended rhs = sweep.Next();
    matrix[r][n + 1] = rhs;
    if (moments) moments->push_back(rhs);
    if (r + n + 1 >= firstFaulty) {
      plain::FillGramRow(matrix, a, b, n, r);
      continue;
    }
    matrix[r][r] = gram[2 * r + 1];
    for (std::int32_t j = r + 1; j <= n; ++j) {
      matrix[r][j] = gram[r + j + 1];
      matrix[j][r] = gram[r + j + 1];
    }
  }
}

namespace {

// Elimination in a different order with the same result. At pivot k the plain algorithm applies
// row[i][j] -= row[i][k]*row[k][j] to every i, j > k. Entry (i, j) thus receives the updates of
// pivots k = 0 .. min(i, j) - 1 in increasing order, with row[i][k] as it stands after its own
// updates and row[k][j] normalised. Applying them row by row (left-looking) with the entry held
// in a register gives the same bits; rows are taken two at a time and columns two at a time, so
// that each loaded operand serves two updates. `ut` holds the normalised rows transposed, for
// contiguous column access. Faults are masked here; the caller tests the sticky flags.
void EliminateLeftLooking(TMatrix& mx, std::int32_t n, Extended* ut, Extended* pivots) {
  const std::int32_t cols = n + 2;
  const std::int32_t stride = n + 1;
  auto column = [&](std::int32_t j) { return ut + static_cast<std::size_t>(j) * stride; };
  auto normalise = [&](std::int32_t i) {
    auto& row = mx[i];
    const Extended d = row[i];
    if (pivots) pivots[i] = d;
    for (std::int32_t j = i + 1; j < cols; ++j) {
      row[j] = row[j] / d;
      column(j)[i] = row[j];
    }
    row[i] = 1.0L;
  };
  // Entry (r, c) with the updates of pivots k0 .. k1 - 1.
  auto apply = [&](std::int32_t r, std::int32_t c, std::int32_t k0, std::int32_t k1) {
    Extended v = mx[r][c];
    const Extended* u = column(c);
    for (std::int32_t k = k0; k < k1; ++k) v = v - mx[r][k] * u[k];
    mx[r][c] = v;
  };

  std::int32_t i = 0;
  for (; i + 1 <= n; i += 2) {
    Extended* r0 = mx[i].data();
    Extended* r1 = mx[i + 1].data();
    std::int32_t j = 0;
    for (; j + 1 < cols; j += 2) {
      const std::int32_t kc = std::min(i, j);
      Extended a00 = r0[j], a01 = r0[j + 1], a10 = r1[j], a11 = r1[j + 1];
      const Extended* u0 = column(j);
      const Extended* u1 = column(j + 1);
      for (std::int32_t k = 0; k < kc; ++k) {
        const Extended l0 = r0[k], l1 = r1[k];
        const Extended v0 = u0[k];
        a00 = a00 - l0 * v0;
        a10 = a10 - l1 * v0;
        const Extended v1 = u1[k];
        a01 = a01 - l0 * v1;
        a11 = a11 - l1 * v1;
      }
      // Left of the diagonal, column j + 1 also takes pivot j, whose multiplier is column j.
      if (j < i) {
        const Extended u = u1[j];
        a01 = a01 - a00 * u;
        a11 = a11 - a10 * u;
      }
      r0[j] = a00;
      r0[j + 1] = a01;
      r1[j] = a10;
      r1[j + 1] = a11;
    }
    for (; j < cols; ++j) {
      apply(i, j, 0, std::min(i, j));
      apply(i + 1, j, 0, std::min(i, j));
    }
    // Row i is complete; row i + 1 still lacks pivot i right of column i.
    normalise(i);
    const Extended l = r1[i];
    for (std::int32_t c = i + 1; c < cols; ++c) r1[c] = r1[c] - l * r0[c];
    normalise(i + 1);
  }
  for (; i <= n; ++i) {
    for (std::int32_t j = 0; j < cols; ++j) apply(i, j, 0, std::min(i, j));
    normalise(i);
  }
}

}  // namespace

void SolveNormalEquations(TMatrix& matrix, std::int32_t n, Extended* coef,
                          std::vector<Extended>& scratch, Extended* pivots) {
  if (n < 0) return;
  const std::size_t rows = static_cast<std::size_t>(n) + 1;
  const std::size_t cols = rows + 1;
  // The input block, kept for a replay, then the transposed normalised rows.
  const std::size_t need = rows * cols + cols * rows;
  if (scratch.size() < need) scratch.resize(need);
  Extended* saved = scratch.data();
  Extended* ut = saved + rows * cols;
  for (std::size_t r = 0; r < rows; ++r) std::copy_n(matrix[r].data(), cols, saved + r * cols);

  FpuEnvironment::ClearFlags();
  EliminateLeftLooking(matrix, n, ut, pivots);
  if (FpuEnvironment::FaultFlagged()) {
    // Some operation faulted: the plain order decides which fault comes first.
    for (std::size_t r = 0; r < rows; ++r) std::copy_n(saved + r * cols, cols, matrix[r].data());
    plain::Eliminate(matrix, n, pivots);
  }
  plain::BackSubstitute(matrix, n, coef);
}

}  // namespace msapprox
