#pragma once

#include <cstdint>
#include <vector>

#include "analysis/PairArithmetic.h"
#include "analysis/Parallel.h"
#include "engine/Extended.h"

namespace msapprox::analysis {

// A composite Gauss-Legendre rule on [a, b]: integral of g ~ sum of W[i] g(X[i]).
struct TCompositeRule {
  std::vector<TPair> X;
  std::vector<TPair> W;
};

// The rule that integrates g*f, g*f^2 and g, for g any polynomial of degree up to k, to about
// 10^-45 relative, f = 1/(1 + 16x^4) with its poles z (z^4 = -1/16, |Im z| = 0.354).
//
// Each panel has n = k + 21 nodes, so that a polynomial of degree 2k is integrated exactly. For
// the part analytic in the ellipse with foci at the panel's ends through the nearest pole
// (parameter rho), the n-point rule errs by O(rho^-(2n - 1 - k)) (Trefethen, "Is Gauss quadrature
// better than Clenshaw-Curtis?", SIAM Review 50 (2008), Theorem 4.5, with the polynomial factor
// absorbed by a best approximation of degree 2n - 1 - k). Each panel is as long as
// (2n - 1 - k) ln rho >= 130 allows, which leaves rho^0.8 as a margin for the size of f on the
// ellipse. So [-1, 1] and [0, 1] need one panel for k >= 300, [-100, 100] four for k = 500,
// [0, 1e20] about 26 graded towards 0 for k = 122.
// Needs an FpuEnvironment in scope.
TCompositeRule CompositeRule(Extended a, Extended b, int k, const TThreads& threads);

// The orthonormal Legendre basis of [a, b] and the projection of f onto it:
//   q_k(x) = sqrt(k + 1/2) P_k(t), t = (x - m)/h, m = (a + b)/2, h = (b - a)/2,
// so that the integral over [a, b] of q_j q_k is h for j = k and 0 otherwise; a polynomial
// sum of C_k q_k has squared L2 norm h * sum of C_k^2.
//
// The coefficients of f, B_k = <f, q_k>/h, and the squared distance of f from the polynomials of
// degree N, best2[N] = ||f - sum_{k<=N} B_k q_k||^2, come from modified Gram-Schmidt on the
// rule's nodes in double-extended precision: the residual r starts as f, and for k = 0, 1, ...
// B_k = <r, q_k>/h, r -= B_k q_k, best2[k] = <r, r>. The q_k follow the three-term recurrence
// t q_k = A_{k+1} q_{k+1} + A_k q_{k-1}, A_k = k/sqrt(4k^2 - 1). Each best2[N] is a sum of
// squares, so its accuracy does not suffer from ||f|| >> best: with the rule's 10^-45, about
// 30 digits are right at best = 10^-16 ||f||. Cost O(nodes * K).
class TLegendreProjection {
 public:
  // Needs an FpuEnvironment in scope; `threads` workers share the nodes, with the same results
  // for any number of them. The basis values it keeps between its passes come from `workspace`
  // (none: a block of their own).
  TLegendreProjection(Extended a, Extended b, int maxDegree, const TThreads& threads,
                      TWorkspace* workspace = nullptr);

  int MaxDegree() const { return maxDegree_; }
  const TPair& Mid() const { return mid_; }
  const TPair& Half() const { return half_; }
  // B_0 .. B_K.
  const std::vector<TPair>& Coefficients() const { return coefficients_; }
  // best2[0 .. K].
  const std::vector<Extended>& BestSquares() const { return bestSquares_; }
  // The moments of f, integral of f(x) x^k over [a, b] for k = 0..n (n <= K), each rounded to
  // extended from a double-extended sum.
  std::vector<Extended> Moments(int n, const TThreads& threads) const;

 private:
  int maxDegree_;
  TPair mid_, half_;
  TCompositeRule rule_;
  std::vector<TPair> f_;
  std::vector<TPair> coefficients_;
  std::vector<Extended> bestSquares_;
};

// f(x) in double-extended precision.
TPair FuncPair(const TPair& x);

}  // namespace msapprox::analysis
