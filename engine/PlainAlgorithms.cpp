#include "engine/PlainAlgorithms.h"

#include "engine/CheckedArithmetic.h"

namespace msapprox::plain {

using checked::Add;
using checked::Div;
using checked::Mul;
using checked::Sub;
using checked::ToDouble;

// f(x) = 1/(16x^4 + 1) as 1/((((x*16)*x)*x)*x + 1).
Extended Func(Extended x) {
  Extended t = Mul(x, 16);
  t = Mul(t, x);
  t = Mul(t, x);
  t = Mul(t, x);
  t = Add(t, 1);
  return Div(1, t);
}

Extended Power(std::int32_t k, Extended x) {
  Extended r = 1;
  for (std::int32_t i = 0; i < k; ++i) r = Mul(r, x);
  return r;
}

// h = (b - a)/n; S = (F(a) + F(b))/2 + sum of F at a + h, a + 2h, ... (by repeated addition);
// result S*h, with F(x) = Power(k, x)*Func(x).
Extended Trapezoid(Extended a, Extended b, std::int32_t n, std::int32_t k) {
  const Extended h = Div(Sub(b, a), n);
  Extended x = a;
  const Extended fa = Func(a);
  const Extended pa = Power(k, a);
  const Extended fb = Func(b);
  const Extended pb = Power(k, b);
  Extended s = Div(Add(Mul(pa, fa), Mul(pb, fb)), 2);
  for (std::int32_t i = 1; i < n; ++i) {
    x = Add(x, h);
    const Extended f = Func(x);
    s = Add(s, Mul(Power(k, x), f));
  }
  return Mul(s, h);
}

// Simpson's rule with each segment's midpoint as its middle node: the step, the interior
// abscissae, the running sum and the result are doubles; products, midpoints and the partial
// sum u are extended. Result (S*h)/6 rounded to double.
Extended Simpson(Extended a, Extended b, std::int32_t n, std::int32_t k) {
  const Extended fa = Func(a);
  const Extended ea = Mul(Power(k, a), fa);
  const Extended fb = Func(b);
  const Extended eb = Mul(Power(k, b), fb);
  double s = ToDouble(Add(eb, ea));
  const double h = ToDouble(Div(Sub(b, a), n));
  double x = ToDouble(a);
  for (std::int32_t i = 1; i < n; ++i) {
    x = ToDouble(Add(x, h));
    const Extended fx = Func(x);
    const Extended u = Add(Mul(Power(k, x), Mul(fx, 2)), s);
    const Extended m = Sub(x, Div(h, 2));
    const Extended fm = Func(m);
    s = ToDouble(Add(Mul(Power(k, m), Mul(fm, 4)), u));
  }
  const Extended m = Sub(b, Div(h, 2));
  const Extended fm = Func(m);
  s = ToDouble(Add(Mul(Power(k, m), Mul(fm, 4)), s));
  return ToDouble(Div(Mul(s, h), 6));
}

Extended Quadrature(int rule, Extended a, Extended b, std::int32_t n, std::int32_t k) {
  return rule == kTrapezoidRule ? Trapezoid(a, b, n, k) : Simpson(a, b, n, k);
}

Extended GramEntry(Extended a, Extended b, std::int32_t c) {
  const Extended pb = Power(c, b);
  const Extended pa = Power(c, a);
  return Div(Sub(pb, pa), c);
}

void FillGramRow(TMatrix& matrix, Extended a, Extended b, std::int32_t n, std::int32_t r) {
  matrix[r][r] = GramEntry(a, b, 2 * r + 1);
  for (std::int32_t j = r + 1; j <= n; ++j) {
    matrix[r][j] = GramEntry(a, b, r + j + 1);
    matrix[j][r] = GramEntry(a, b, r + j + 1);
  }
}

void Eliminate(TMatrix& matrix, std::int32_t n, Extended* pivots) {
  for (std::int32_t k = 0; k <= n; ++k) {
    auto& pivotRow = matrix[k];
    if (pivots) pivots[k] = pivotRow[k];
    for (std::int32_t j = k + 1; j <= n + 1; ++j) pivotRow[j] = Div(pivotRow[j], pivotRow[k]);
    pivotRow[k] = 1.0L;
    for (std::int32_t i = k + 1; i <= n; ++i) {
      auto& row = matrix[i];
      for (std::int32_t j = k + 1; j <= n + 1; ++j) row[j] = Sub(row[j], Mul(row[k], pivotRow[j]));
    }
  }
}

void BackSubstitute(const TMatrix& matrix, std::int32_t n, Extended* coef) {
  for (std::int32_t i = n; i >= 0; --i) {
    coef[i] = matrix[i][n + 1];
    for (std::int32_t j = n; j > i; --j) coef[i] = Sub(coef[i], Mul(matrix[i][j], coef[j]));
  }
}

}  // namespace msapprox::plain
