#include "Approximation.h"

#include <cmath>
#include <stdexcept>

#include "CheckedArithmetic.h"
#include "FpuEnvironment.h"

namespace msapprox {

using checked::Add;
using checked::Div;
using checked::Mul;
using checked::Sub;
using checked::ToDouble;

namespace {

Extended FuncChecked(Extended x) {
  Extended t = Mul(x, 16);
  t = Mul(t, x);
  t = Mul(t, x);
  t = Mul(t, x);
  t = Add(t, 1);
  return Div(1, t);
}

Extended PowerChecked(std::int32_t k, Extended x) {
  Extended r = 1;
  for (std::int32_t i = 0; i < k; ++i) r = Mul(r, x);
  return r;
}

}  // namespace

Extended Func(Extended x) {
  FpuEnvironment env;
  return FuncChecked(x);
}

Extended Power(std::int32_t k, Extended x) {
  FpuEnvironment env;
  return PowerChecked(k, x);
}

TApproximation::TApproximation(std::function<int()> ruleSelection, TCurveReceiver& receiver)
    : ruleSelection_(std::move(ruleSelection)), receiver_(receiver) {}

Extended TApproximation::Approx(Extended x) const {
  FpuEnvironment env;
  Extended s = 0;
  for (std::int32_t i = 0; i <= N; ++i) s = Add(s, Mul(PowerChecked(i, x), Coef[i]));
  return s;
}

Extended TApproximation::Trapezoid(std::int32_t n, std::int32_t k) const {
  FpuEnvironment env;
  const Extended h = Div(Sub(B, A), n);
  Extended x = A;
  const Extended fa = FuncChecked(A);
  const Extended pa = PowerChecked(k, A);
  const Extended fb = FuncChecked(B);
  const Extended pb = PowerChecked(k, B);
  Extended s = Div(Add(Mul(pa, fa), Mul(pb, fb)), 2);
  for (std::int32_t i = 1; i < n; ++i) {
    x = Add(x, h);
    const Extended f = FuncChecked(x);
    s = Add(s, Mul(PowerChecked(k, x), f));
  }
  return Mul(s, h);
}

Extended TApproximation::Simpson(std::int32_t n, std::int32_t k) const {
  FpuEnvironment env;
  const Extended fa = FuncChecked(A);
  const Extended ea = Mul(PowerChecked(k, A), fa);
  const Extended fb = FuncChecked(B);
  const Extended eb = Mul(PowerChecked(k, B), fb);
  double s = ToDouble(Add(eb, ea));
  const double h = ToDouble(Div(Sub(B, A), n));
  double x = ToDouble(A);
  const Extended halfH = Div(h, 2);
  for (std::int32_t i = 1; i < n; ++i) {
    x = ToDouble(Add(x, h));
    const Extended fx = FuncChecked(x);
    const Extended u = Add(Mul(PowerChecked(k, x), Mul(fx, 2)), s);
    const Extended m = Sub(x, halfH);
    const Extended fm = FuncChecked(m);
    s = ToDouble(Add(Mul(PowerChecked(k, m), Mul(fm, 4)), u));
  }
  const Extended m = Sub(B, halfH);
  const Extended fm = FuncChecked(m);
  s = ToDouble(Add(Mul(PowerChecked(k, m), Mul(fm, 4)), s));
  return ToDouble(Div(Mul(s, h), 6));
}

void TApproximation::FillMatrix(TMatrix& matrix) const {
  const int rule = ruleSelection_();
  if (rule != kTrapezoidRule && rule != kSimpsonRule) return;
  FpuEnvironment env;
  auto gram = [&](std::int32_t c) {
    return Div(Sub(PowerChecked(c, B), PowerChecked(c, A)), c);
  };
  for (std::int32_t r = 0; r <= N; ++r) {
    matrix[r][N + 1] = rule == kTrapezoidRule ? Trapezoid(M, r) : Simpson(M, r);
    matrix[r][r] = gram(2 * r + 1);
    for (std::int32_t j = r + 1; j <= N; ++j) {
      matrix[r][j] = gram(r + j + 1);
      matrix[j][r] = gram(r + j + 1);
    }
  }
}

void TApproximation::Gauss(TMatrix& matrix) {
  FpuEnvironment env;
  for (std::int32_t k = 0; k <= N; ++k) {
    for (std::int32_t j = k + 1; j <= N + 1; ++j) matrix[k][j] = Div(matrix[k][j], matrix[k][k]);
    matrix[k][k] = 1.0L;
    for (std::int32_t i = k + 1; i <= N; ++i)
      for (std::int32_t j = k + 1; j <= N + 1; ++j)
        matrix[i][j] = Sub(matrix[i][j], Mul(matrix[i][k], matrix[k][j]));
  }
  for (std::int32_t i = N; i >= 0; --i) {
    Coef[i] = matrix[i][N + 1];
    for (std::int32_t j = N; j > i; --j) Coef[i] = Sub(Coef[i], Mul(matrix[i][j], Coef[j]));
  }
}

Extended TApproximation::ErrorEstimate(std::int32_t K) const {
  FpuEnvironment env;
  Extended e = 0;
  const int rule = ruleSelection_();
  if (rule != kTrapezoidRule && rule != kSimpsonRule) return 0;
  if (K < 0) return 0;
  const std::int32_t coarse = M / 2;
  for (std::int32_t i = 0; i <= K; ++i) {
    const Extended q = rule == kTrapezoidRule ? Trapezoid(M, i) : Simpson(M, i);
    const Extended r = rule == kTrapezoidRule ? Trapezoid(coarse, i) : Simpson(coarse, i);
    const Extended d = std::fabs(Sub(q, r));
    if (d > e) e = d;
  }
  return e;
}

void TApproximation::BuildGraphs() {
  if (N < 1 || N > kMaxDegree) throw std::invalid_argument("degree outside 1..500");
  if (M < 1 || M > kMaxSegments) throw std::invalid_argument("segment count outside 1..2000");
  FpuEnvironment env;
  receiver_.ClearCurve(0);
  receiver_.ClearCurve(1);
  Step = Div(Sub(B, A), 100);
  for (std::int32_t i = 0; i <= 100; ++i) {
    const Extended x = Add(Mul(i, Step), A);
    const Extended y = FuncChecked(x);
    const double dx = ToDouble(x);
    const double dy = ToDouble(y);
    receiver_.AddCurvePoint(0, dx, dy);
  }
  Step = Div(Sub(B, A), M);
  FillMatrix(Matrix);
  Gauss(Matrix);
  Step = Div(Step, 100);
  for (std::int32_t i = 0; i <= 100 * M; ++i) {
    const Extended x = Add(Mul(i, Step), A);
    const Extended y = Approx(x);
    const double dx = ToDouble(x);
    const double dy = ToDouble(y);
    receiver_.AddCurvePoint(1, dx, dy);
  }
  if (M / 2 == 0) {
    receiver_.ShowNoErrorFigure();
  } else {
    receiver_.ShowErrorFigure(ErrorEstimate(N));
  }
}

}  // namespace msapprox
