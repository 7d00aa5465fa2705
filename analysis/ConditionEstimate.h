#pragma once

#include <cstdint>

#include "Approximation.h"
#include "Extended.h"

namespace msapprox::analysis {

// An estimate of ||A^-1||_1 for the (n + 1) x (n + 1) matrix A whose elimination without pivoting
// left `factors` and `pivots` as the engine leaves them: A = L U with L[i][k] = factors[i][k]
// (i > k, the multipliers), L[k][k] = pivots[k], and U unit upper triangular with
// U[k][j] = factors[k][j] (j > k).
//
// Hager's method as refined by Higham (ACM TOMS 14 (1988) 381-396; LAPACK's xLACN2, used by
// xGECON): a few solves with A and with A^T move from the vector (1, ..., 1)/(n + 1) to a unit
// vector e_j that maximises |A^-1 e_j|_1 locally, at most five steps, then the alternative vector
// x_i = (-1)^i (1 + i/n) guards against unlucky matrices. The estimate is a lower bound, in
// practice within a factor of 3 of the norm. Each solve costs (n + 1)^2 multiply-adds, four rows
// at a time (the order of the sums is this code's own: the estimate is the same bits wherever it
// is computed from the same factors). Extended
// arithmetic with faults masked (a non-finite estimate is possible and means "not available").
// `transposed` holds the factors transposed (transposed[j][i] = factors[i][j] for i, j <= n), so
// that every solve runs along rows. Needs an FpuEnvironment in scope.
Extended InverseOneNormEstimate(const TMatrix& factors, const TMatrix& transposed,
                                const Extended* pivots, std::int32_t n);

// `transposed` filled from the block 0..n of `factors`.
void Transpose(const TMatrix& factors, std::int32_t n, TMatrix& transposed);

}  // namespace msapprox::analysis
