#include "analysis/GaussLegendre.h"

#include <cfloat>
#include <cmath>
#include <numbers>

#include "analysis/Parallel.h"

namespace msapprox::analysis {

namespace {

// P_n(t) and P_{n-1}(t) by Bonnet's recurrence (k + 1) P_{k+1} = (2k + 1) t P_k - k P_{k-1}, in
// extended precision, with the reciprocals 1/(k + 1) from `reciprocal`.
void LegendreExtended(int n, Extended t, const std::vector<Extended>& reciprocal, Extended& pn,
                      Extended& pn1) {
  Extended p0 = 1, p1 = t, k = 1;
  for (int i = 1; i < n; ++i, k += 1) {
    const Extended p2 = ((k + k + 1) * t * p1 - k * p0) * reciprocal[i + 1];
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
  std::vector<Extended> reciprocal(n + 1);
  for (int k = 1; k <= n; ++k) reciprocal[k] = 1.0L / k;
  // The monic Legendre polynomials M_k = P_k / g_k, g_k = prod over i <= k of (2i - 1)/i:
  //   M_{k+1} = t M_k - b_k M_{k-1},  b_k = k^2 / (4k^2 - 1),
  // two products a step in double-extended precision; the factors g_k enter only through the
  // ratios r_k = g_k / g_{k-1} = (2k - 1)/k and through g_{n-1} in the weights.
  std::vector<TPair> b(n + 1);
  for (int k = 1; k < n; ++k) b[k] = TPair(static_cast<Extended>(k) * k) / TPair(4.0L * k * k - 1);
  TPair g = 1;  // g_{n-1}
  for (int i = 1; i < n; ++i) g = g * (TPair(2 * i - 1) / TPair(i));
  const TPair ratio = TPair(2 * n - 1) / TPair(n);              // r_n
  const TPair previousRatio = TPair(2 * n - 3) / TPair(n - 1);  // r_{n-1}
  const Extended pi = std::numbers::pi_v<Extended>;
  ParallelFor(threads, (n + 1) / 2, [&](std::int64_t root) {
    const int i = static_cast<int>(root);
    // Root i + 1 counted from t = 1 downwards.
    const Extended theta = pi * (4 * (i + 1) - 1) / (4 * n + 2);
    Extended t = std::cos(theta) * (1 - static_cast<Extended>(n - 1) / (8.0L * n * n * n));
    for (int iteration = 0; iteration < 100; ++iteration) {
      Extended pn, pn1;
      LegendreExtended(n, t, reciprocal, pn, pn1);
      const Extended derivative = n * (t * pn - pn1) / (t * t - 1);
      const Extended step = pn / derivative;
      t -= step;
      if (std::fabs(step) <= 4 * LDBL_EPSILON * std::fabs(t) + LDBL_MIN) break;
    }
    if (2 * i + 1 == n) t = 0;  // the middle node of an odd rule
    // M_n, M_{n-1}, M_{n-2} at t in double-extended precision.
    TPair m0 = 1, m1 = t, mPrevious = 1;
    for (int k = 1; k < n; ++k) {
      const TPair m2 = m1 * t - b[k] * m0;
      mPrevious = m0;
      m0 = m1;
      m1 = m2;
    }
    const TPair mn = m1, mn1 = m0, mn2 = mPrevious;
    // 1 - t^2 = (1 - t)(1 + t), exact factors.
    const TPair oneMinusT2 = (TPair(1) - TPair(t)) * (TPair(1) + TPair(t));
    // Newton's step P_n/P'_n with P'_n = n (P_{n-1} - t P_n)/(1 - t^2), over g_{n-1}:
    // P_n = r_n g_{n-1} M_n, P_{n-1} = g_{n-1} M_{n-1}.
    const TPair scaledPn = ratio * mn;
    const TPair derivative = (mn1 - scaledPn * t) * static_cast<Extended>(n) / oneMinusT2;
    const TPair step = scaledPn / derivative;
    const TPair node = TPair(t) - step;
    // P_{n-1} at the refined node: one Taylor term, (1 - t^2) P'_{n-1} = (n - 1)(P_{n-2} - t
    // P_{n-1}), with P_{n-2} = g_{n-1} M_{n-2} / r_{n-1}.
    const Extended slope = (n - 1) * Value(mn2 / previousRatio - mn1 * t) / Value(oneMinusT2);
    const TPair pAtNode = (mn1 - TPair(Value(step) * slope)) * g;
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
