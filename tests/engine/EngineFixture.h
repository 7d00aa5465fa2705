#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Approximation.h"
#include "tests/engine/reference/RecordingReceiver.h"
#include "tests/engine/reference/ReferenceEngine.h"

namespace msapprox::test {

// An engine with a recording receiver and a rule selection the test sets.
struct TEngineUnderTest {
  TEngineUnderTest() = default;
  TEngineUnderTest(const TEngineUnderTest&) = delete;

  void Set(Extended a, Extended b, std::int32_t n, std::int32_t m, int r) {
    engine->A = a;
    engine->B = b;
    engine->N = n;
    engine->M = m;
    rule = r;
  }
  TApproximation& operator*() { return *engine; }
  TApproximation* operator->() { return engine.get(); }

  int rule = kTrapezoidRule;
  TRecordingReceiver receiver;
  std::unique_ptr<TApproximation> engine =
      std::make_unique<TApproximation>([this] { return rule; }, receiver);
};

// Runs BuildGraphs and returns the fault that ended it, if any.
inline std::optional<FaultKind> RunEngine(TEngineUnderTest& e) {
  return FaultOf([&] { e->BuildGraphs(); });
}

inline std::string Describe(std::optional<FaultKind> f) {
  return f ? std::string(FaultText(*f)) : std::string("no fault");
}

// The x87 control word of the calling thread.
inline std::uint16_t X87Control() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

inline void SetX87Control(std::uint16_t cw) {
  asm volatile("fldcw %0" : : "m"(cw));
}

// Bits of the 80-bit value, for exact comparison.
inline bool SameBits(Extended a, Extended b) {
  return std::memcmp(&a, &b, 10) == 0;
}

}  // namespace msapprox::test
