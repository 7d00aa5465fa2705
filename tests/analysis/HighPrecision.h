#pragma once

// Reference values for the analysis tests, computed here in 50-digit binary floating point
// (Boost.Multiprecision cpp_bin_float_50) with 30-point Gauss-Legendre rules (Boost.Math) on
// uniform panels: an independent computation of what the analysis computes in double-extended
// arithmetic on its own rules.

#include <cstdint>
#include <vector>

#include <boost/math/quadrature/gauss.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include "Extended.h"

namespace msapprox::test {

using Real = boost::multiprecision::cpp_bin_float_50;

inline Real F(const Real& x) {
  return 1 / (1 + 16 * x * x * x * x);
}

// Integral of g over [a, b] by the 30-point rule on `panels` equal panels: each panel of width w
// at distance d >= 0.35 w... from the poles errs by about (2d/w)^-60; P^2 of degree <= 58 is exact.
template <class G>
Real Integrate(G g, const Real& a, const Real& b, int panels) {
  Real sum = 0;
  for (int p = 0; p < panels; ++p) {
    const Real lo = a + (b - a) * p / panels;
    const Real hi = a + (b - a) * (p + 1) / panels;
    sum += boost::math::quadrature::gauss<Real, 30>::integrate(g, lo, hi);
  }
  return sum;
}

// P(x) = sum of coef[j] x^j with the coefficients taken exactly.
inline Real Polynomial(const std::vector<Extended>& coef, const Real& x) {
  Real s = 0;
  for (std::size_t j = coef.size(); j-- > 0;) s = s * x + Real(coef[j]);
  return s;
}

// ||f - P|| over [a, b].
inline Real L2Error(const std::vector<Extended>& coef, Extended a, Extended b, int panels) {
  const Real e2 = Integrate(
      [&](const Real& x) {
        const Real d = F(x) - Polynomial(coef, x);
        return d * d;
      },
      Real(a), Real(b), panels);
  return sqrt(e2);
}

// min over polynomials Q of degree <= n of ||f - Q||, from the Legendre coefficients of f:
// best^2 = ||f||^2 - sum over k <= n of <f, p_k>^2 (50 digits leave room for the cancellation).
inline Real BestL2Error(Extended a, Extended b, int n, int panels) {
  const Real ra(a), rb(b);
  const Real mid = (ra + rb) / 2, half = (rb - ra) / 2;
  Real norm2 = Integrate([](const Real& x) { return F(x) * F(x); }, ra, rb, panels);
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
        ra, rb, panels);
    norm2 -= c * c * (2 * k + 1) / (2 * half);
  }
  return sqrt(norm2);
}

}  // namespace msapprox::test
