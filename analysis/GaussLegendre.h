#pragma once

#include <vector>

#include "analysis/PairArithmetic.h"
#include "analysis/Parallel.h"

namespace msapprox::analysis {

// The n-point Gauss-Legendre rule on [-1, 1]: integral of g over [-1, 1] ~ sum of w_i g(t_i),
// exact for polynomials of degree 2n - 1. Nodes ascending, nodes and weights in double-extended
// precision, so that the rule is exact to that precision too (extended nodes would leave errors
// of about 10^-14 for degree-500 integrands, from the slopes near the ends).
struct TGaussRule {
  std::vector<TPair> Nodes;
  std::vector<TPair> Weights;
};

// Newton's iteration on P_n from Tricomi's estimate of the roots, in extended precision, then
// one Newton step in double-extended precision (convergence is quadratic). The weights are
// 2(1 - t^2)/(n P_{n-1}(t))^2. Symmetric nodes are computed once. Cost O(n^2). Needs an
// FpuEnvironment in scope; the nodes are shared among `threads` workers.
TGaussRule GaussLegendreRule(int n, const TThreads& threads);

}  // namespace msapprox::analysis
