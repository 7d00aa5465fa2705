#pragma once

// Extended arithmetic that raises FloatingPointFault at the operation that faults. Each operation
// is the plain IEEE operation; the fault is read off its operands and result by the IEEE rules:
//   invalid operation  a NaN result from operands that are not NaN (inf - inf, 0 * inf, 0/0,
//                      inf/inf);
//   division by zero   a finite non-zero dividend divided by zero;
//   overflow           an infinite result from finite operands (a division by zero aside),
//                      and an extended value rounded to a double beyond the double range.
// Needs the default floating-point mode: exceptions masked, rounding to nearest, 64-bit
// precision (FpuEnvironment sets it).

#include <cmath>

#include "engine/Extended.h"
#include "engine/FloatingPointFault.h"

namespace msapprox::checked {

[[noreturn]] void Raise(FaultKind kind);

namespace detail {
inline void CheckNonFinite(Extended r, Extended a, Extended b) {
  if (std::isnan(r)) {
    if (!std::isnan(a) && !std::isnan(b)) Raise(FaultKind::InvalidOperation);
  } else if (std::isfinite(a) && std::isfinite(b)) {
    Raise(FaultKind::Overflow);
  }
}
}  // namespace detail

inline Extended Add(Extended a, Extended b) {
  const Extended r = a + b;
  if (!std::isfinite(r)) [[unlikely]]
    detail::CheckNonFinite(r, a, b);
  return r;
}

inline Extended Sub(Extended a, Extended b) {
  const Extended r = a - b;
  if (!std::isfinite(r)) [[unlikely]]
    detail::CheckNonFinite(r, a, b);
  return r;
}

inline Extended Mul(Extended a, Extended b) {
  const Extended r = a * b;
  if (!std::isfinite(r)) [[unlikely]]
    detail::CheckNonFinite(r, a, b);
  return r;
}

inline Extended Div(Extended a, Extended b) {
  if (b == 0) [[unlikely]] {
    if (a == 0) Raise(FaultKind::InvalidOperation);
    if (std::isfinite(a)) Raise(FaultKind::DivisionByZero);
  }
  const Extended r = a / b;
  if (!std::isfinite(r)) [[unlikely]]
    detail::CheckNonFinite(r, a, b);
  return r;
}

// Rounds to the nearest double; a finite value beyond the double range overflows.
inline double ToDouble(Extended x) {
  const double d = static_cast<double>(x);
  if (std::isinf(d) && std::isfinite(x)) [[unlikely]]
    Raise(FaultKind::Overflow);
  return d;
}

}  // namespace msapprox::checked
