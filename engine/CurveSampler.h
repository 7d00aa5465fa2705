#pragma once

#include <cstdint>

#include "engine/CurveReceiver.h"
#include "engine/Extended.h"

namespace msapprox {

class TWorkerPool;

// Points per stretch whose sticky flags are tested together; also the unit of work a thread
// takes.
inline constexpr std::int32_t kCurveChunk = 1024;

// Hands the approximation curve to the receiver: for i = 0 .. count - 1, x = i*step + a and
// y = P(x) = sum over t = 0..n of Power(t, x)*coef[t] (s = 0, then s = s + term in increasing
// t), both rounded to double. Values and the first fault exactly as evaluating each point on its
// own; the points before a fault reach the receiver. When `maxError` is not null and the curve
// completes, it receives the largest |Func(x) - P(x)| over the points, with f and P in extended
// (a by-product for the run's diagnostics; it changes nothing handed out).
//
// With a pool of more than one thread and enough work, the stretches are computed on all of
// its threads; the receiver is still called only on the calling thread, in order. Needs an
// FpuEnvironment in scope.
void SampleApproximationCurve(TCurveReceiver& receiver, const Extended* coef, std::int32_t n,
                              Extended step, Extended a, std::int32_t count,
                              Extended* maxError = nullptr, TWorkerPool* pool = nullptr);

// P(x) with every operation checked.
Extended ApproxChecked(const Extended* coef, std::int32_t n, Extended x);

}  // namespace msapprox
