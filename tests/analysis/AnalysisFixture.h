/*
 * Runs the engine to completion or fault while a test object is constructed, then lets tests
 * inspect the engine and compare or print optional figures.
 */
#pragma once

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/Approximation.h"
#include "engine/FloatingPointFault.h"

namespace msapprox::test {

// One run of the engine on the given inputs, with the fault that ended it, if any.
struct TRun {
  TRun(Extended a, Extended b, std::int32_t n, std::int32_t m, int rule) : rule(rule) {
    engine->A = a;
    engine->B = b;
    engine->N = n;
    engine->M = m;
    try {
      engine->BuildGraphs();
    } catch (const FloatingPointFault& f) {
      fault = f.Kind();
    }
  }
  // The engine's rule callback captures this, so a copy's engine would still read the original
  // object.
  TRun(const TRun&) = delete;

  int rule;
  TNullCurveReceiver receiver;
  std::unique_ptr<TApproximation> engine =
      std::make_unique<TApproximation>([this] { return rule; }, receiver);
  std::optional<FaultKind> fault;
};

// Two nulls match; 0.0 and -0.0 differ, while NaNs with identical bits match.
inline bool SameBits(const std::optional<double>& x, const std::optional<double>& y) {
  return x.has_value() == y.has_value() && (!x || std::memcmp(&*x, &*y, sizeof(double)) == 0);
}

inline std::string Show(const std::optional<double>& x) {
  return x ? std::to_string(*x) : std::string("null");
}

}  // namespace msapprox::test
