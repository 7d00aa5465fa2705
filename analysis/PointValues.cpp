#include "analysis/PointValues.h"

#include <cmath>

#include "engine/FastFunc.h"
#include "engine/FpuEnvironment.h"

namespace msapprox {

namespace {

// The value of a stretch computed since the flags were last cleared, unless it raised a fault.
// `value` is volatile so that it is in memory before the flags are read.
std::optional<Extended> Unfaulted(const volatile Extended& value) {
  const Extended v = value;
  if (FpuEnvironment::FaultFlagged() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

TPointValues PointValues(std::span<const Extended> coef, Extended x) noexcept {
  FpuEnvironment env;
  TPointValues values;
  volatile Extended f = fast::Func(x);
  values.F = Unfaulted(f);
  if (coef.empty()) return values;

  FpuEnvironment::ClearFlags();
  Extended s = 0;
  Extended power = 1;
  for (std::size_t i = 0; i < coef.size(); ++i) {
    if (i > 0) power = power * x;
    s = s + power * coef[i];
  }
  volatile Extended p = s;
  values.P = Unfaulted(p);
  if (!values.F || !values.P) return values;

  FpuEnvironment::ClearFlags();
  volatile Extended difference = *values.F - *values.P;
  values.Difference = Unfaulted(difference);
  return values;
}

}  // namespace msapprox
