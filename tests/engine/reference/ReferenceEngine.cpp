/*
 * Recomputes the engine's results one checked operation at a time, to give tests the expected bits
 * and the expected first fault. The arithmetic wrappers throw on a fault, so reordering even
 * algebraically equal steps can change both roundings and faults. RefBuildGraphs walks the whole
 * run: function curve, RefSolve with RefGauss, fitted curve, error estimate. TReferenceState
 * carries the parameters in and the coefficients, pivots and MaxError out. RefBuildGraphs and
 * RefSampleCurve return the fault kind, while the other functions let the exception pass.
 */
#include "tests/engine/reference/ReferenceEngine.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <memory>
#include <vector>

namespace msapprox::test {

namespace {

// Each operation: clear the flags, force the operands to be read after that, compute, force the
// result to be stored, test the flags.
[[gnu::noinline]] void CheckFlags() {
  // Inexact and underflowed results are not faults: 1/3 passes.
  const int f = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if (f & FE_INVALID) throw FloatingPointFault(FaultKind::InvalidOperation);
  if (f & FE_DIVBYZERO) throw FloatingPointFault(FaultKind::DivisionByZero);
  if (f & FE_OVERFLOW) throw FloatingPointFault(FaultKind::Overflow);
}

// The barriers keep the compiler from folding the operation or moving it across the flag calls,
// which would leave the test with the wrong flags.
#define REF_BINARY(name, op)                                \
  [[gnu::noinline]] Extended name(Extended a, Extended b) { \
    std::feclearexcept(FE_ALL_EXCEPT);                      \
    asm volatile("" : "+m"(a), "+m"(b));                    \
    Extended r = a op b;                                    \
    asm volatile("" : "+m"(r));                             \
    CheckFlags();                                           \
    return r;                                               \
  }
REF_BINARY(RAdd, +)
REF_BINARY(RSub, -)
REF_BINARY(RMul, *)
REF_BINARY(RDiv, /)
#undef REF_BINARY

[[gnu::noinline]] double RDouble(Extended a) {
  std::feclearexcept(FE_ALL_EXCEPT);
  asm volatile("" : "+m"(a));
  double r = static_cast<double>(a);
  asm volatile("" : "+m"(r));
  CheckFlags();
  return r;
}

Extended RefQuadrature(const TReferenceState& s, int rule, std::int32_t n, std::int32_t k) {
  return rule == kTrapezoidRule ? RefTrapezoid(s, n, k) : RefSimpson(s, n, k);
}

Extended RefApprox(const TReferenceState& s, Extended x) {
  Extended sum = 0;
  for (std::int32_t i = 0; i <= s.N; ++i) sum = RAdd(sum, RMul(RefPower(i, x), s.Coef[i]));
  return sum;
}

}  // namespace

// Gives 1/(16x^4 + 1), for example 1/2 at x = 0.5. The factor 16 goes in first, which fixes where
// a large x overflows.
Extended RefFunc(Extended x) {
  Extended t = RMul(x, 16);
  t = RMul(t, x);
  t = RMul(t, x);
  t = RMul(t, x);
  t = RAdd(t, 1);
  return RDiv(1, t);
}

// Multiplies by one factor at a time, not by squaring, which fixes the rounding. For k <= 0 the
// result is 1 without touching x.
Extended RefPower(std::int32_t k, Extended x) {
  Extended r = 1;
  if (k > 0)
    for (std::int32_t i = 0; i < k; ++i) r = RMul(r, x);
  return r;
}

// The step comes first, so n = 0 faults before f is evaluated. x advances by adding h, and its
// accumulated rounding is part of the expected bits. On [0, 1] with n = 2, k = 0: (9/17 + 1/2) *
// 0.5 = 35/68.
Extended RefTrapezoid(const TReferenceState& s, std::int32_t n, std::int32_t k) {
  const Extended h = RDiv(RSub(s.B, s.A), n);
  Extended x = s.A;
  const Extended fa = RefFunc(s.A);
  const Extended pa = RefPower(k, s.A);
  const Extended fb = RefFunc(s.B);
  const Extended pb = RefPower(k, s.B);
  Extended sum = RDiv(RAdd(RMul(pa, fa), RMul(pb, fb)), 2);
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    x = RAdd(x, h);
    const Extended f = RefFunc(x);
    const Extended p = RefPower(k, x);
    sum = RAdd(sum, RMul(p, f));
  }
  return RMul(sum, h);
}

// Weights are 1 at the ends, 2 at inner nodes and 4 at midpoints. The sum, h and x are rounded to
// double whenever they are stored. The last midpoint is taken from B, not from the accumulated x.
// On [0, 1] with n = 1, k = 0: (1 + 1/17 + 4/2)/6 = 26/51.
Extended RefSimpson(const TReferenceState& s, std::int32_t n, std::int32_t k) {
  const Extended fa = RefFunc(s.A);
  const Extended ea = RMul(RefPower(k, s.A), fa);
  const Extended fb = RefFunc(s.B);
  const Extended eb = RMul(RefPower(k, s.B), fb);
  double sum = RDouble(RAdd(eb, ea));
  const double h = RDouble(RDiv(RSub(s.B, s.A), n));
  double x = RDouble(s.A);
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    x = RDouble(RAdd(x, h));
    const Extended fx = RefFunc(x);
    const Extended u = RAdd(RMul(RefPower(k, x), RMul(fx, 2)), sum);
    const Extended m = RSub(x, RDiv(h, 2));
    const Extended fm = RefFunc(m);
    sum = RDouble(RAdd(RMul(RefPower(k, m), RMul(fm, 4)), u));
  }
  const Extended m = RSub(s.B, RDiv(h, 2));
  const Extended fm = RefFunc(m);
  sum = RDouble(RAdd(RMul(RefPower(k, m), RMul(fm, 4)), sum));
  return RDouble(RDiv(RMul(sum, h), 6));
}

Extended RefErrorEstimate(const TReferenceState& s, std::int32_t K) {
  Extended e = 0;
  if (s.Rule != kTrapezoidRule && s.Rule != kSimpsonRule) return 0;
  if (K < 0) return 0;
  // Rounded down: 5 becomes 2. M = 1 would give 0 segments and a fault, so RefBuildGraphs tests
  // for that before calling.
  const std::int32_t c = s.M / 2;
  for (std::int32_t i = 0; i <= K; ++i) {
    Extended q = RefQuadrature(s, s.Rule, s.M, i);
    Extended r = RefQuadrature(s, s.Rule, c, i);
    Extended d = std::fabs(RSub(q, r));
    if (d > e) {
      // The plain estimate computes both quadratures again and takes the maximum from them.
      q = RefQuadrature(s, s.Rule, s.M, i);
      r = RefQuadrature(s, s.Rule, c, i);
      e = std::fabs(RSub(q, r));
    }
  }
  return e;
}

void RefSolve(TReferenceState& s) {
  auto holder = std::make_unique<TMatrix>();
  TMatrix& mx = *holder;
  const std::int32_t n = s.N;
  // Integral of x^(c - 1) over [A, B]; c is at least 1, as r and j start at 0.
  auto gram = [&](std::int32_t c) {
    const Extended pb = RefPower(c, s.B);
    const Extended pa = RefPower(c, s.A);
    return RDiv(RSub(pb, pa), c);
  };
  // With no rule selected nothing is filled, and the elimination works on what the matrix holds.
  for (std::int32_t r = 0; r <= n && (s.Rule == kTrapezoidRule || s.Rule == kSimpsonRule); ++r) {
    // The moment precedes the row's Gram entries, which decides the fault when both would
    // overflow.
    mx[r][n + 1] = RefQuadrature(s, s.Rule, s.M, r);
    mx[r][r] = gram(2 * r + 1);
    for (std::int32_t j = r + 1; j <= n; ++j) {
      mx[r][j] = gram(r + j + 1);
      mx[j][r] = gram(r + j + 1);
    }
  }
  RefGauss(mx, n, s.Coef.data(), s.Pivots.data());
}

void RefGauss(TMatrix& mx, std::int32_t n, Extended* coef, Extended* pivots) {
  for (std::int32_t k = 0; k <= n; ++k) {
    // Saved before the diagonal becomes 1, which in turn waits until the row is divided, because
    // that loop still reads mx[k][k].
    pivots[k] = mx[k][k];
    for (std::int32_t j = k + 1; j <= n + 1; ++j) mx[k][j] = RDiv(mx[k][j], mx[k][k]);
    mx[k][k] = 1.0L;
    for (std::int32_t i = k + 1; i <= n; ++i)
      for (std::int32_t j = k + 1; j <= n + 1; ++j)
        mx[i][j] = RSub(mx[i][j], RMul(mx[i][k], mx[k][j]));
  }
  for (std::int32_t i = n; i >= 0; --i) {
    coef[i] = mx[i][n + 1];
    for (std::int32_t j = n; j >= i + 1; --j) coef[i] = RSub(coef[i], RMul(mx[i][j], coef[j]));
  }
}

std::optional<FaultKind> RefSampleCurve(const Extended* coef, std::int32_t n, Extended step,
                                        Extended a, std::int32_t count, TCurveReceiver& receiver) {
  TReferenceState s;
  s.N = n;
  std::copy(coef, coef + n + 1, s.Coef.begin());
  std::fenv_t saved;
  std::fegetenv(&saved);
  std::fesetenv(FE_DFL_ENV);
  std::optional<FaultKind> fault;
  try {
    for (std::int32_t i = 0; i < count; ++i) {
      const Extended x = RAdd(RMul(i, step), a);
      const Extended y = RefApprox(s, x);
      // Both conversions come before the call, so a point whose y does not fit a double is not
      // delivered at all.
      const double dx = RDouble(x);
      const double dy = RDouble(y);
      receiver.AddCurvePoint(1, dx, dy);
    }
  } catch (const FloatingPointFault& f) {
    fault = f.Kind();
  }
  std::fesetenv(&saved);
  return fault;
}

std::optional<FaultKind> RefBuildGraphs(TReferenceState& s, TCurveReceiver& receiver) {
  std::fenv_t saved;
  std::fegetenv(&saved);
  std::fesetenv(FE_DFL_ENV);
  std::optional<FaultKind> fault;
  try {
    receiver.ClearCurve(0);
    receiver.ClearCurve(1);
    Extended step = RDiv(RSub(s.B, s.A), 100);
    for (std::int32_t i = 0; i <= 100; ++i) {
      const Extended x = RAdd(RMul(i, step), s.A);
      const Extended y = RefFunc(x);
      const double dx = RDouble(x);
      const double dy = RDouble(y);
      receiver.AddCurvePoint(0, dx, dy);
    }
    step = RDiv(RSub(s.B, s.A), s.M);
    RefSolve(s);
    step = RDiv(step, 100);
    Extended maxError = 0;
    for (std::int32_t i = 0; i <= 100 * s.M; ++i) {
      const Extended x = RAdd(RMul(i, step), s.A);
      const Extended y = RefApprox(s, x);
      const double dx = RDouble(x);
      const double dy = RDouble(y);
      receiver.AddCurvePoint(1, dx, dy);
      maxError = std::max(maxError, std::fabs(RefFunc(x) - y));
    }
    // Set once the whole curve is through, so it remains available if the estimate below faults.
    s.MaxError = maxError;
    if (s.M / 2 == 0) {
      receiver.ShowNoErrorFigure();
    } else {
      receiver.ShowErrorFigure(RefErrorEstimate(s, s.N));
    }
  } catch (const FloatingPointFault& f) {
    fault = f.Kind();
  }
  std::fesetenv(&saved);
  return fault;
}

}  // namespace msapprox::test
