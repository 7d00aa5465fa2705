#pragma once

// Double-extended arithmetic: a value is the unevaluated sum hi + lo of two extended numbers with
// |lo| <= ulp(hi)/2, about 128 significant bits (relative rounding error of an operation below
// 2^-125). The analysis needs it where extended arithmetic loses the figure to cancellation:
// f - P is 10^-16 of f where the error figures still need 8 digits, and P's monomial terms can be
// 10^13 times their sum.
//
// The error-free transformations are Knuth's TwoSum and Dekker's TwoProduct with Veltkamp's
// splitting (2^32 + 1 for the 64-bit significand); they need rounding to nearest at 64-bit
// precision, which FpuEnvironment sets. No fused multiply-add is used (the build forbids
// contraction). The combinations follow the double-double algorithms of Dekker and of Bailey's QD
// library, with extended numbers in place of doubles.

#include <cmath>

#include "engine/Extended.h"

namespace msapprox::analysis {

struct TPair {
  Extended hi = 0;
  Extended lo = 0;
  TPair() = default;
  TPair(Extended h) : hi(h) {}  // NOLINT: an extended value is an exact pair
  TPair(Extended h, Extended l) : hi(h), lo(l) {}
};

// s + e = a + b exactly.
inline void TwoSum(Extended a, Extended b, Extended& s, Extended& e) {
  s = a + b;
  const Extended bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}

// s + e = a + b exactly, given |a| >= |b| (or a = 0).
inline void FastTwoSum(Extended a, Extended b, Extended& s, Extended& e) {
  s = a + b;
  e = b - (s - a);
}

// hi + lo = a with hi holding the upper 32 significant bits, lo the rest.
inline void Split(Extended a, Extended& hi, Extended& lo) {
  constexpr Extended kSplitter = 4294967297.0L;  // 2^32 + 1
  const Extended t = kSplitter * a;
  hi = t - (t - a);
  lo = a - hi;
}

// p + e = a * b exactly (barring underflow).
inline void TwoProduct(Extended a, Extended b, Extended& p, Extended& e) {
  Extended ah, al, bh, bl;
  Split(a, ah, al);
  Split(b, bh, bl);
  p = a * b;
  e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

inline TPair operator-(const TPair& x) {
  return {-x.hi, -x.lo};
}

inline TPair operator+(const TPair& x, const TPair& y) {
  Extended s, e, t, f;
  TwoSum(x.hi, y.hi, s, e);
  TwoSum(x.lo, y.lo, t, f);
  e = e + t;
  FastTwoSum(s, e, s, e);
  e = e + f;
  FastTwoSum(s, e, s, e);
  return {s, e};
}

inline TPair operator-(const TPair& x, const TPair& y) {
  return x + (-y);
}

inline TPair operator*(const TPair& x, const TPair& y) {
  Extended p, e;
  TwoProduct(x.hi, y.hi, p, e);
  e = e + (x.hi * y.lo + x.lo * y.hi);
  FastTwoSum(p, e, p, e);
  return {p, e};
}

inline TPair operator*(const TPair& x, Extended c) {
  Extended p, e;
  TwoProduct(x.hi, c, p, e);
  e = e + x.lo * c;
  FastTwoSum(p, e, p, e);
  return {p, e};
}

// A pair with its high part split (Split) once, for the products it takes part in.
struct TSplitPair {
  TPair v;
  Extended head = 0, tail = 0;
  TSplitPair() = default;
  explicit TSplitPair(const TPair& x) : v(x) { Split(x.hi, head, tail); }
};

// x.v * y.v from the halves made beforehand: the same pair as operator*.
inline TPair Multiply(const TSplitPair& x, const TSplitPair& y) {
  Extended p = x.v.hi * y.v.hi;
  Extended e = ((x.head * y.head - p) + x.head * y.tail + x.tail * y.head) + x.tail * y.tail;
  e = e + (x.v.hi * y.v.lo + x.v.lo * y.v.hi);
  FastTwoSum(p, e, p, e);
  return {p, e};
}

// Long division: two quotient digits and a correction.
inline TPair operator/(const TPair& x, const TPair& y) {
  const Extended q1 = x.hi / y.hi;
  TPair r = x - y * q1;
  const Extended q2 = r.hi / y.hi;
  r = r - y * q2;
  const Extended q3 = r.hi / y.hi;
  Extended s, e;
  FastTwoSum(q1, q2, s, e);
  return TPair(s, e) + TPair(q3);
}

// One Newton step from the extended square root: s + (x - s^2)/(2s).
inline TPair Sqrt(const TPair& x) {
  const Extended s = std::sqrt(x.hi);
  if (!(x.hi > 0) || !std::isfinite(s)) return TPair(s);
  Extended p, e;
  TwoProduct(s, s, p, e);
  const TPair r = x - TPair(p, e);
  Extended h, l;
  FastTwoSum(s, r.hi / (2 * s), h, l);
  return {h, l};
}

// x rounded to extended.
inline Extended Value(const TPair& x) {
  return x.hi + x.lo;
}

}  // namespace msapprox::analysis
