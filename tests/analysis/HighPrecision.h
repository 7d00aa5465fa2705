#pragma once

// Reference values for the analysis tests, computed here in 50-digit floating point
// (Boost.Multiprecision cpp_bin_float_50) with 30-point Gauss-Legendre rules (Boost.Math) on
// panels the test chooses: an independent computation of what the analysis computes in
// double-extended arithmetic on its own rules, by its own formulas (the best error through the
// Legendre coefficients of f subtracted from ||f||^2, which 50 digits afford).

#include <cstdint>
#include <vector>

#include <boost/math/quadrature/gauss.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include "engine/Extended.h"

namespace msapprox::test {

using Real = boost::multiprecision::cpp_bin_float_50;

inline Real F(const Real& x) {
  return 1 / (1 + 16 * x * x * x * x);
}

// Breakpoints of `panels` equal panels of [a, b].
inline std::vector<Real> UniformPanels(const Real& a, const Real& b, int panels) {
  std::vector<Real> breaks;
  for (int p = 0; p <= panels; ++p) breaks.push_back(a + (b - a) * p / panels);
  return breaks;
}

// Breakpoints for [0, b] with b > 1: [0, 1] in 16 panels, then each [2^k, 2^(k+1)] in 4.
inline std::vector<Real> GradedPanels(const Real& b) {
  std::vector<Real> breaks = UniformPanels(0, 1, 16);
  for (Real lo = 1; lo < b; lo *= 2) {
    const Real hi = lo * 2 < b ? lo * 2 : b;
    for (int p = 1; p <= 4; ++p) breaks.push_back(lo + (hi - lo) * p / 4);
  }
  return breaks;
}

// Integral of g by the 30-point rule on each panel: a panel of width w whose distance from the
// poles is at least w errs by about 5^-60; polynomials of degree up to 59 are exact.
template <class G>
Real Integrate(G g, const std::vector<Real>& breaks) {
  Real sum = 0;
  for (std::size_t p = 0; p + 1 < breaks.size(); ++p)
    sum += boost::math::quadrature::gauss<Real, 30>::integrate(g, breaks[p], breaks[p + 1]);
  return sum;
}

// P(x) = sum of coef[j] x^j with the coefficients taken exactly.
inline Real Polynomial(const std::vector<Extended>& coef, const Real& x) {
  Real s = 0;
  for (std::size_t j = coef.size(); j-- > 0;) s = s * x + Real(coef[j]);
  return s;
}

// ||f - P|| over [a, b].
inline Real L2Error(const std::vector<Extended>& coef, const std::vector<Real>& breaks) {
  const Real e2 = Integrate(
      [&](const Real& x) {
        const Real d = F(x) - Polynomial(coef, x);
        return d * d;
      },
      breaks);
  return sqrt(e2);
}

// min over polynomials Q of degree <= n of ||f - Q||, from the Legendre coefficients of f:
// best^2 = ||f||^2 - sum over k <= n of <f, p_k>^2 (50 digits leave room for the cancellation).
inline Real BestL2Error(const std::vector<Real>& breaks, int n) {
  const Real ra = breaks.front(), rb = breaks.back();
  const Real mid = (ra + rb) / 2, half = (rb - ra) / 2;
  Real norm2 = Integrate([](const Real& x) { return F(x) * F(x); }, breaks);
  for (int k = 0; k <= n; ++k) {
    // p_k(x) = sqrt((2k + 1)/(2 half)) P_k(t), orthonormal on [a, b].
    const Real c = Integrate(
        [&](const Real& x) {
          const Real t = (x - mid) / half;
          Real p0 = 1, p1 = t;
          if (k == 0) return F(x);
          for (int j = 1; j < k; ++j) {
            const Real p2 = ((2 * j + 1) * t * p1 - j * p0) / (j + 1);
            p0 = p1;
            p1 = p2;
          }
          return F(x) * p1;
        },
        breaks);
    norm2 -= c * c * (2 * k + 1) / (2 * half);
  }
  return sqrt(norm2);
}

}  // namespace msapprox::test

namespace msapprox::test {

// The 1-norm condition number of the Gram matrix (b^(r+j+1) - a^(r+j+1))/(r + j + 1), r, j = 0..n,
// from its inverse by Gauss-Jordan elimination with partial pivoting in 50 digits.
inline Real GramCondition(Extended a, Extended b, int n) {
  const int size = n + 1;
  std::vector<std::vector<Real>> g(size, std::vector<Real>(2 * size, Real(0)));
  auto entry = [&](int c) { return (pow(Real(b), c) - pow(Real(a), c)) / c; };
  Real norm = 0;
  for (int j = 0; j < size; ++j) {
    Real column = 0;
    for (int r = 0; r < size; ++r) {
      g[r][j] = entry(r + j + 1);
      column += abs(g[r][j]);
    }
    norm = column > norm ? column : norm;
    g[j][size + j] = 1;
  }
  for (int k = 0; k < size; ++k) {
    int p = k;
    for (int r = k + 1; r < size; ++r)
      if (abs(g[r][k]) > abs(g[p][k])) p = r;
    std::swap(g[k], g[p]);
    const Real pivot = g[k][k];
    for (Real& v : g[k]) v /= pivot;
    for (int r = 0; r < size; ++r) {
      if (r == k) continue;
      const Real l = g[r][k];
      for (int j = 0; j < 2 * size; ++j) g[r][j] -= l * g[k][j];
    }
  }
  Real inverseNorm = 0;
  for (int j = 0; j < size; ++j) {
    Real column = 0;
    for (int r = 0; r < size; ++r) column += abs(g[r][size + j]);
    inverseNorm = column > inverseNorm ? column : inverseNorm;
  }
  return norm * inverseNorm;
}

}  // namespace msapprox::test
