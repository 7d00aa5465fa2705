#include <gtest/gtest.h>

#include "engine/CurveSampler.h"
#include "engine/FpuEnvironment.h"
#include "tests/engine/EngineFixture.h"

namespace msapprox::test {
namespace {

// The polynomial curve with coefficients chosen to fault part-way, in the middle of a stretch
// and across stretches: the points before the fault arrive, then the fault.
struct CurveCase {
  const char* name;
  std::vector<Extended> coef;
  Extended step, a;
  std::int32_t count;
  std::optional<FaultKind> fault;
  std::size_t points;
};

TEST(CurveSampler, FaultsWhereTheReferenceFaults) {
  std::vector<Extended> high(21, 0);
  high[20] = 1e-4800L;  // x^20 leaves the extended range once x > 10^246.6
  const CurveCase cases[] = {
      {"value beyond the double range", {1, 1e4000L}, 1, 0, 10, FaultKind::Overflow, 1},
      {"running power overflows at point 3027", high, 10.0L / 3000 * 3.98e245L, 0, 5000,
       FaultKind::Overflow, 3027},
      {"term beyond the extended range", {0, 0, 1e4000L}, 1e300L, 0, 100, FaultKind::Overflow, 1},
      {"no fault, odd count", {0.5L, -2, 3, 1e-3L}, 1e-3L, -2, 4097, std::nullopt, 4097},
  };
  for (const auto& c : cases) {
    const std::int32_t n = static_cast<std::int32_t>(c.coef.size()) - 1;
    TRecordingReceiver want;
    const auto wantFault = RefSampleCurve(c.coef.data(), n, c.step, c.a, c.count, want);
    TRecordingReceiver got;
    const auto gotFault = FaultOf([&] {
      FpuEnvironment env;
      SampleApproximationCurve(got, c.coef.data(), n, c.step, c.a, c.count);
    });
    EXPECT_EQ(Describe(wantFault), Describe(c.fault)) << c.name;
    EXPECT_EQ(want.Points(1), c.points) << c.name;
    EXPECT_EQ(Describe(gotFault), Describe(wantFault)) << c.name;
    EXPECT_EQ(got.events, want.events) << c.name;
  }
}

}  // namespace
}  // namespace msapprox::test
