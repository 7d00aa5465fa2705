#pragma once

#include <cstdint>

#include "CurveReceiver.h"
#include "Extended.h"

namespace msapprox {

// Hands the approximation curve to the receiver: for i = 0 .. count - 1, x = i*step + a and
// y = P(x) = sum over t = 0..n of Power(t, x)*coef[t] (s = 0, then s = s + term in increasing
// t), both rounded to double. Values and the first fault exactly as evaluating each point on its
// own; the points before a fault reach the receiver. Needs an FpuEnvironment in scope.
void SampleApproximationCurve(TCurveReceiver& receiver, const Extended* coef, std::int32_t n,
                              Extended step, Extended a, std::int32_t count);

// P(x) with every operation checked.
Extended ApproxChecked(const Extended* coef, std::int32_t n, Extended x);

}  // namespace msapprox
