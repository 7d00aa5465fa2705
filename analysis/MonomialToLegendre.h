#pragma once

#include <memory>
#include <vector>

#include "analysis/PairArithmetic.h"
#include "analysis/Parallel.h"
#include "engine/Extended.h"

namespace msapprox::analysis {

// The coefficients of a polynomial in the monomial basis turned into coefficients in the
// orthonormal Legendre basis q_k of [a, b] (see TLegendreProjection), in double-extended
// precision, without evaluating the polynomial: P = sum c_j x^j = sum C_k q_k with
// C_k = sum_j c_j T[j][k].
//
// The table T comes from x q_k = m q_k + h (A_{k+1} q_{k+1} + A_k q_{k-1}):
//   T[j+1][l] = m T[j][l] + h (A_l T[j][l-1] + A_{l+1} T[j][l+1]),  T[0][0] = sqrt(2).
// With m >= 0 every term is non-negative, so each entry is correct to a few units of the
// double-extended rounding; an interval with m < 0 is reflected (T[j][k] changes sign with
// j + k). Rows are scaled by s^-j for a power of two s >= max(|a|, |b|), which keeps entries
// within range; the coefficients are scaled by s^j instead, exactly.
//
// C_k is a compensated dot product (Ogita, Rump and Oishi's Dot2) kept as a pair: its error is
// about 2^-128 of sum_j |c_j s^j T[j][k]|, which is what evaluating P by compensated Horner's rule
// would achieve, at O(N^2) per polynomial instead of O(N) per point. Cost of the table O(K^2).
//
// Loading an 80-bit operand costs the x87 unit about four times as much as a double, and each
// term of the dot product needs seven operands. So each entry and each coefficient is also kept
// as doubles that give it back exactly: the Veltkamp halves of the entry (32 bits each, their sum
// is the entry's high part), two doubles summing to its low part, and the halves of the
// coefficient. A column whose entries all split exactly, with coefficients that all split, is
// summed from the doubles; otherwise from the 80-bit values. Both give the same bits. The doubles
// pay for themselves over many conversions (a sweep's degrees), not over the two of one run's
// figures: `withDoubles` chooses.
class TMonomialToLegendre {
 public:
  // The rows of the table are shared out among `threads` (same entries for any number); its
  // blocks come from `workspace` (none: blocks of its own).
  TMonomialToLegendre(const TPair& mid, const TPair& half, int maxDegree, bool withDoubles,
                      const TThreads& threads, TWorkspace* workspace = nullptr);

  // C_0 .. C_n for coef[0..n], n <= maxDegree.
  // The columns are shared among `threads`, with the same values for any number of them.
  std::vector<TPair> Convert(const Extended* coef, int n, const TThreads& threads) const;

  // The moments, integral over [a, b] of g(x) x^k for k = 0..n, of a function g with Legendre
  // coefficients G_l = <g, q_l>/h (l = 0..n at least): x^k is the finite sum of T[k][l] q_l, so
  // the moment is exactly h * sum over l <= k of T[k][l] G_l. Summed in double-extended
  // precision and rounded to extended.
  // The moments are shared among `threads`, with the same values for any number of them.
  std::vector<Extended> Moments(const std::vector<TPair>& legendre, const TPair& half, int n,
                                const TThreads& threads) const;

 private:
  struct TEntry {
    Extended hi, lo;
  };
  // The same entry as doubles: hiHead + hiTail = hi, loHead + loTail = lo, exactly.
  struct TSplitEntry {
    double hiHead, hiTail, loHead, loTail;
  };
  // Stored by columns: column k holds rows j = k..maxDegree, so that each C_k reads along memory.
  std::size_t Index(int j, int k) const {
    return static_cast<std::size_t>(k) * (maxDegree_ + 1) -
           static_cast<std::size_t>(k) * (k - 1) / 2 + (j - k);
  }

  int maxDegree_;
  int scaleExponent_ = 0;
  bool reflected_ = false;
  // Whether every entry with j - k odd is zero, as on an interval symmetric about 0 (m = 0, where
  // the recurrence keeps the parity of j + k): each sum then takes every other term.
  bool alternating_ = false;
  TKeptArray<TEntry> table_;
  TKeptArray<TSplitEntry> split_;   // indexed as table_, when made
  std::vector<char> columnSplits_;  // whether every entry of column k splits exactly
};

}  // namespace msapprox::analysis
