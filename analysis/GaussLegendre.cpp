#include "GaussLegendre.h"

#include <cfloat>
#include <cmath>
#include <numbers>

#include "Parallel.h"

namespace msapprox::analysis {

namespace {

// P_n(t), P_{n-1}(t) and P_{n-2}(t) by Bonnet's recurrence
// (k + 1) P_{k+1} = (2k + 1) t P_k - k P_{k-1}, in extended precision.
void LegendreExtended(int n, Extended t, Extended& pn, Extended& pn1) {
  Extended p0 = 1, p1 = t;
  for (int k = 1; k < n; ++k) {
    const Extended p2 = ((2 * k + 1) * t * p1 - k * p0) / (k + 1);
    p0 = p1;
    p1 = p2;
  }
  pn = p1;
  pn1 = p0;
}

}  // namespace

TGaussRule GaussLegendreRule(int n, const TThreads& threads) {
  TGaussRule rule;
  rule.Nodes.resize(n);
  rule.Weights.resize(n);
  // Recurrence factors (2k + 1)/(k + 1) and k/(k + 1) in double-extended precision.
  std::vector<TPair> up(n + 1), down(n + 1);
  for (int k = 1; k < n; ++k) {
    up[k] = TPair(2 * k + 1) / TPair(k + 1);
    down[k] = TPair(k) / TPair(k + 1);
  }
  const Extended pi = std::numbers::pi_v<Extended>;
  ParallelFor(threads, (n + 1) / 2, [&](std::int64_t root) {
    const int i = static_cast<int>(root);
    // Root i + 1 counted from t = 1 downwards.
    const Extended theta = pi * (4 * (i + 1) - 1) / (4 * n + 2);
    Extended t = std::cos(theta) * (1 - static_cast<Extended>(n - 1) / (8.0L * n * n * n));
    for (int iteration = 0; iteration < 100; ++iteration) {
      Extended pn, pn1;
      LegendreExtended(n, t, pn, pn1);
      const Extended derivative = n * (t * pn - pn1) / (t * t - 1);
      const Extended step = pn / derivative;
      t -= step;
      if (std::fabs(step) <= 4 * LDBL_EPSILON * std::fabs(t) + LDBL_MIN) break;
    }
    if (2 * i + 1 == n) t = 0;  // the middle node of an odd rule
    // P_n, P_{n-1}, P_{n-2} at t in double-extended precision.
    TPair p0 = 1, p1 = t, pPrev = 1;
    for (int k = 1; k < n; ++k) {
      const TPair p2 = up[k] * (p1 * t) - down[k] * p0;
      pPrev = p0;
      p0 = p1;
      p1 = p2;
    }
    const TPair pn = p1, pn1 = p0, pn2 = pPrev;
    // 1 - t^2 = (1 - t)(1 + t), exact factors.
    const TPair oneMinusT2 = (TPair(1) - TPair(t)) * (TPair(1) + TPair(t));
    const TPair derivative = (pn1 - pn * t) * static_cast<Extended>(n) / oneMinusT2;
    const TPair step = pn / derivative;
    const TPair node = TPair(t) - step;
    // P_{n-1} at the refined node: one Taylor term, (1 - t^2) P'_{n-1} = (n - 1)(P_{n-2} - t
    // P_{n-1}).
    const Extended slope = (n - 1) * Value(pn2 - pn1 * t) / Value(oneMinusT2);
    const TPair pAtNode = pn1 - TPair(Value(step) * slope);
    const TPair oneMinusNode2 = (TPair(1) - node) * (TPair(1) + node);
    const TPair np = pAtNode * static_cast<Extended>(n);
    const TPair weight = oneMinusNode2 * 2 / (np * np);
    rule.Nodes[n - 1 - i] = node;
    rule.Weights[n - 1 - i] = weight;
    rule.Nodes[i] = -node;
    rule.Weights[i] = weight;
  });
  return rule;
}

}  // namespace msapprox::analysis
