#pragma once

#include <optional>
#include <span>

#include "engine/Extended.h"

namespace msapprox {

// f(x), P(x) and f(x) - P(x) at one abscissa, for a display that must not stop on a fault.
// Each is nothing where the engine's checked arithmetic would raise a fault on the way to it (an
// overflow or an invalid operation; a value that is not finite comes only from one).
struct TPointValues {
  std::optional<Extended> F;
  std::optional<Extended> P;
  std::optional<Extended> Difference;
};

// The values at x of the engine's Func and of the polynomial with coefficients coef[0..N] (the
// engine's Approx: the sum over i of x^i * coef[i] in increasing i, x^i a running product), with
// the same operations in the same order, so with the same bits. An empty `coef` is no polynomial:
// P and Difference are nothing. Evaluated with faults masked in an FpuEnvironment of its own,
// which restores the caller's; never throws.
TPointValues PointValues(std::span<const Extended> coef, Extended x) noexcept;

}  // namespace msapprox
