#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/Parallel.h"
#include "engine/Approximation.h"
#include "engine/Extended.h"

namespace msapprox::analysis {

// The factors that an elimination without pivoting left in the block 0..n of a matrix, held for
// triangular solves along rows: as they are, transposed, and both again as pairs of doubles.
//
// Loading an 80-bit operand costs the x87 unit about four times as much as a double, so each
// entry is also kept as hi + lo, two doubles whose sum gives the entry back exactly (a double's
// exponent range, no subnormal lo): a solve then loads a double and adds a double, which rebuilds
// the same 80-bit operand. A solve of degree m <= n takes that path when every entry of the
// block 0..m splits, else the 80-bit entries; both give the same bits. The pairs pay for
// themselves over many solves (a sweep's degrees), not over the few of one run's figures, which
// would spend more on making and first touching the copies: `withDoubles` chooses.
//
// It also holds L^-1 (1, ..., 1) for the block: its first m + 1 entries are those of the block
// 0..m (each row of a forward solve sums in increasing k), which every estimate starts from.
class TFactorRows {
 public:
  // `pivots` as the elimination left them, for rows 0..n at least.
  // The copies are made on `threads`, in blocks of `workspace` (none: blocks of their own).
  TFactorRows(const TMatrix& factors, const Extended* pivots, std::int32_t n, bool withDoubles,
              const TThreads& threads, TWorkspace* workspace = nullptr);
  ~TFactorRows();
  TFactorRows(const TFactorRows&) = delete;
  TFactorRows& operator=(const TFactorRows&) = delete;

  struct TSplit {
    double hi, lo;
  };
  const TMatrix& Factors() const { return factors_; }
  const Extended* Pivots() const { return pivots_; }
  // L^-1 (1, ..., 1), rows 0..n.
  const std::vector<Extended>& ForwardOnes() const { return forwardOnes_; }
  const TMatrix& Transposed() const { return *transposed_; }
  // Row i of the split factors, and of the split transposed factors (entry j at [j]).
  const TSplit* SplitRow(std::int32_t i) const { return split_.get() + i * stride_; }
  const TSplit* SplitTransposedRow(std::int32_t i) const {
    return splitTransposed_.get() + i * stride_;
  }
  // Whether every entry of the block 0..m splits.
  bool Splits(std::int32_t m) const { return m <= splitDegree_; }
  // Whether every entry (i, j) with i + j odd is zero, as on an interval symmetric about 0, where
  // the Gram entries of even index vanish and the elimination keeps them so: the equations of
  // even and of odd index are then two systems of their own.
  bool Alternating() const { return alternating_; }

 private:
  const TMatrix& factors_;
  const Extended* pivots_;
  std::int32_t stride_;
  TKeptArray<TMatrix> transposed_;
  TKeptArray<TSplit> split_, splitTransposed_;
  std::int32_t splitDegree_ = -1;
  bool alternating_ = true;
  std::vector<Extended> forwardOnes_;
};

// An estimate of ||A^-1||_1 for the (n + 1) x (n + 1) matrix A whose elimination without pivoting
// left `factors` (block 0..n or larger) with their pivots as the engine leaves them: A = L U with
// L[i][k] = factors[i][k] (i > k, the multipliers), L[k][k] = pivots[k], and U unit upper
// triangular with U[k][j] = factors[k][j] (j > k).
//
// Hager's method as refined by Higham (ACM TOMS 14 (1988) 381-396; LAPACK's xLACN2, used by
// xGECON): a few solves with A and with A^T move from the vector (1, ..., 1)/(n + 1) (solved as
// (1, ..., 1), its norm divided by n + 1 afterwards, so that the forward half is shared) to a unit
// vector e_j that maximises |A^-1 e_j|_1 locally, at most five steps, then the alternative vector
// x_i = (-1)^i (1 + i/n) guards against unlucky matrices. The estimate is a lower bound, in
// practice within a factor of 3 of the norm. Each solve costs (n + 1)^2 multiply-adds, four rows
// at a time (the order of the sums is this code's own: the estimate is the same bits wherever it
// is computed from the same factors); the solve of e_j starts at row j, since the rows above
// take nothing but zeros, and factors of alternating zeros (Alternating) are solved as their two
// systems, at half the cost. Extended arithmetic with faults masked (a non-finite estimate is
// possible and means "not available"). Needs an FpuEnvironment in scope.
Extended InverseOneNormEstimate(const TFactorRows& factors, std::int32_t n);

}  // namespace msapprox::analysis
