#pragma once

// The engine's algorithms as plainly as they can be written: every power formed afresh, every
// Gram entry evaluated twice, the elimination in its k-i-j order, and each operation followed by a
// look at the hardware's sticky exception flags, so that a fault is caught at the operation that
// raises it independently of how the engine detects faults. Slow (a run costs O(N^2*M + N^3)
// operations): for tests on small parameter sets only.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/Approximation.h"
#include "engine/FloatingPointFault.h"
#include "tests/engine/reference/RecordingReceiver.h"

namespace msapprox::test {

struct TReferenceState {
  Extended A = 0, B = 0;
  std::int32_t N = 0, M = 0;
  int Rule = kTrapezoidRule;
  std::array<Extended, kMaxDegree + 1> Coef{};
  // Filled by a solve: each step's pivot before the step sets it to 1.
  std::array<Extended, kMaxDegree + 1> Pivots{};
  // Filled by a run whose approximation curve completes: the largest |f(x) - P(x)| over its
  // abscissae, both in extended.
  std::optional<Extended> MaxError;
};

Extended RefFunc(Extended x);
Extended RefPower(std::int32_t k, Extended x);
Extended RefTrapezoid(const TReferenceState& s, std::int32_t n, std::int32_t k);
Extended RefSimpson(const TReferenceState& s, std::int32_t n, std::int32_t k);
Extended RefErrorEstimate(const TReferenceState& s, std::int32_t K);
// Fills and solves; the matrix is heap-allocated inside.
void RefSolve(TReferenceState& s);
// Eliminates the used block of degree n in place in k-i-j order and substitutes back into
// coef[0..n]; pivots[k] receives the pivot of step k. Throws FloatingPointFault at the first
// faulting operation; needs the environment RefBuildGraphs sets (exceptions masked).
void RefGauss(TMatrix& matrix, std::int32_t n, Extended* coef, Extended* pivots);

// The approximation curve alone: x = i*step + a, y = sum of RefPower(t, x)*coef[t], handed to
// curve 1 for i = 0..count-1; returns the fault that stopped it, if any.
std::optional<FaultKind> RefSampleCurve(const Extended* coef, std::int32_t n, Extended step,
                                        Extended a, std::int32_t count, TCurveReceiver& receiver);

// A whole run into `receiver`; returns the fault that ended it, if any. Runs in its own
// floating-point environment (faults masked, flags checked after each operation).
std::optional<FaultKind> RefBuildGraphs(TReferenceState& s, TCurveReceiver& receiver);

}  // namespace msapprox::test
