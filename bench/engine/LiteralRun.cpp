/*
 * Fits a polynomial of degree n to F on [a, b] by least squares and sends both curves to the
 * receiver. Quadrature gives the moments of F for the right-hand side, exact power integrals give
 * the matrix, and elimination with back substitution gives the coefficients. The error figure
 * comes last, from repeating the quadrature on half the segments.
 */
#include "bench/engine/LiteralRun.h"

#include <cmath>
#include <memory>

#include "engine/FastFunc.h"

namespace msapprox::bench {

namespace {

Extended F(Extended x) {
  return fast::Func(x);
}

// Takes k multiplications; k = 0 gives 1 for any x, including 0.
Extended P(std::int32_t k, Extended x) {
  Extended r = 1;
  for (std::int32_t i = 0; i < k; ++i) r = r * x;
  return r;
}

Extended Trap(Extended a, Extended b, std::int32_t n, std::int32_t k) {
  const Extended h = (b - a) / n;
  Extended x = a;
  const Extended fa = F(a), pa = P(k, a), fb = F(b), pb = P(k, b);
  Extended s = (pa * fa + pb * fb) / 2;
  for (std::int32_t i = 1; i < n; ++i) {
    x = x + h;
    const Extended f = F(x);
    s = s + P(k, x) * f;
  }
  return s * h;
}

Extended Simp(Extended a, Extended b, std::int32_t n, std::int32_t k) {
  const Extended fa = F(a);
  const Extended ea = P(k, a) * fa;
  const Extended fb = F(b);
  const Extended eb = P(k, b) * fb;
  // The sum, step and node are cut to double at each store while the terms are formed in Extended,
  // so regrouping these expressions can change the last digits.
  double s = static_cast<double>(eb + ea);
  const double h = static_cast<double>((b - a) / n);
  double x = static_cast<double>(a);
  for (std::int32_t i = 1; i < n; ++i) {
    x = static_cast<double>(x + static_cast<Extended>(h));
    const Extended u = P(k, x) * (F(x) * 2) + s;
    const Extended m = x - static_cast<Extended>(h) / 2;
    s = static_cast<double>(P(k, m) * (F(m) * 4) + u);
  }
  // The loop adds the midpoint to the left of each inner node, which leaves the last segment's: on
  // [-1, 1] with n = 2 it adds -0.5, and this adds 0.5.
  const Extended m = b - static_cast<Extended>(h) / 2;
  s = static_cast<double>(P(k, m) * (F(m) * 4) + s);
  return static_cast<double>((s * static_cast<Extended>(h)) / 6);
}

}  // namespace

void LiteralBuildGraphs(Extended a, Extended b, std::int32_t n, std::int32_t m, int rule,
                        TCurveReceiver& receiver) {
  auto matrix = std::make_unique<TMatrix>();
  // Indexed 0 to n, so the caller must keep n within kMaxDegree.
  Extended coef[kMaxDegree + 1];
  auto q = [&](std::int32_t segments, std::int32_t k) {
    return rule == kTrapezoidRule ? Trap(a, b, segments, k) : Simp(a, b, segments, k);
  };
  receiver.ClearCurve(0);
  receiver.ClearCurve(1);
  Extended step = (b - a) / 100;
  for (std::int32_t i = 0; i <= 100; ++i) {
    const Extended x = i * step + a;
    receiver.AddCurvePoint(0, static_cast<double>(x), static_cast<double>(F(x)));
  }
  step = (b - a) / m;
  auto& mx = *matrix;
  for (std::int32_t r = 0; r <= n; ++r) {
    mx[r][n + 1] = q(m, r);
    mx[r][r] = (P(2 * r + 1, b) - P(2 * r + 1, a)) / (2 * r + 1);
    for (std::int32_t j = r + 1; j <= n; ++j) {
      mx[r][j] = (P(r + j + 1, b) - P(r + j + 1, a)) / (r + j + 1);
      mx[j][r] = (P(r + j + 1, b) - P(r + j + 1, a)) / (r + j + 1);
    }
  }
  for (std::int32_t k = 0; k <= n; ++k) {
    // The pivot must stay intact until its row is divided, so it becomes 1 only afterwards.
    for (std::int32_t j = k + 1; j <= n + 1; ++j) mx[k][j] = mx[k][j] / mx[k][k];
    mx[k][k] = 1;
    for (std::int32_t i = k + 1; i <= n; ++i)
      for (std::int32_t j = k + 1; j <= n + 1; ++j) mx[i][j] = mx[i][j] - mx[i][k] * mx[k][j];
  }
  // Runs downwards because each coefficient needs all the higher ones; entries left below the
  // diagonal are never read.
  for (std::int32_t i = n; i >= 0; --i) {
    coef[i] = mx[i][n + 1];
    for (std::int32_t j = n; j > i; --j) coef[i] = coef[i] - mx[i][j] * coef[j];
  }
  step = step / 100;
  for (std::int32_t i = 0; i <= 100 * m; ++i) {
    const Extended x = i * step + a;
    Extended s = 0;
    for (std::int32_t t = 0; t <= n; ++t) s = s + P(t, x) * coef[t];
    receiver.AddCurvePoint(1, static_cast<double>(x), static_cast<double>(s));
  }
  Extended e = 0;
  for (std::int32_t i = 0; i <= n; ++i) {
    // The halving is integer division: m = 5 is compared with 2 segments.
    Extended d = std::fabs(q(m, i) - q(m / 2, i));
    if (d > e) {
      d = std::fabs(q(m, i) - q(m / 2, i));
      e = d;
    }
  }
  receiver.ShowErrorFigure(e);
}

}  // namespace msapprox::bench
