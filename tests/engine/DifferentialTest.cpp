#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/EngineFixture.h"

// Whole runs of the engine against the plain reference: every call that reaches the receiver,
// bit for bit and in order, the fault that ends the run, and the coefficients.

namespace msapprox::test {
namespace {

struct DiffCase {
  Extended a, b;
  std::int32_t n, m;
};

std::ostream& operator<<(std::ostream& os, const DiffCase& c) {
  return os << "[" << c.a << ", " << c.b << "] N=" << c.n << " M=" << c.m;
}

class EngineMatchesReference : public ::testing::TestWithParam<DiffCase> {};

TEST_P(EngineMatchesReference, SameCallsSameFaultSameCoefficients) {
  const DiffCase c = GetParam();
  for (int rule : {kTrapezoidRule, kSimpsonRule}) {
    SCOPED_TRACE(rule == kTrapezoidRule ? "trapezoid" : "Simpson");
    TReferenceState ref;
    ref.A = c.a, ref.B = c.b, ref.N = c.n, ref.M = c.m, ref.Rule = rule;
    TRecordingReceiver expected;
    const auto wantFault = RefBuildGraphs(ref, expected);

    // One thread, and several whether or not the machine has the cores.
    for (int threads : {1, 4}) {
      SCOPED_TRACE(threads);
      TEngineUnderTest e;
      e->SetThreadCount(threads);
      e.Set(c.a, c.b, c.n, c.m, rule);
      const auto gotFault = RunEngine(e);

      EXPECT_EQ(Describe(gotFault), Describe(wantFault));
      const auto& got = e.receiver.events;
      const auto& want = expected.events;
      ASSERT_EQ(got.size(), want.size());
      for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], want[i]) << "call " << i;
      if (e->LastRunSolved()) {
        for (int i = 0; i <= c.n; ++i) ASSERT_TRUE(SameBits(e->Coef[i], ref.Coef[i])) << i;
        for (int k = 0; k <= c.n; ++k) ASSERT_TRUE(SameBits(e->Pivots()[k], ref.Pivots[k])) << k;
      }
      ASSERT_EQ(e->LastRunMaxError().has_value(), ref.MaxError.has_value());
      if (ref.MaxError) {
        EXPECT_TRUE(SameBits(*e->LastRunMaxError(), *ref.MaxError));
      }
    }
  }
}

const Extended kInf = std::numeric_limits<Extended>::infinity();

INSTANTIATE_TEST_SUITE_P(Ordinary, EngineMatchesReference,
                         ::testing::Values(DiffCase{0, 1, 1, 1}, DiffCase{0, 1, 5, 10},
                                           DiffCase{-1, 1, 6, 2}, DiffCase{-1, 1, 7, 3},
                                           DiffCase{-3, 2.5L, 9, 4}, DiffCase{0.125L, 2, 12, 7},
                                           DiffCase{-2, -1, 4, 5}, DiffCase{2, 2.000001L, 3, 2},
                                           DiffCase{-0.3L, 0.7L, 20, 6}, DiffCase{0, 1, 25, 13}));

// Runs that end in a fault: in the function curve, the normal equations, the elimination, the
// polynomial curve or the closing stage.
INSTANTIATE_TEST_SUITE_P(
    Faults, EngineMatchesReference,
    ::testing::Values(DiffCase{0.5L, 0.5L, 3, 2}, DiffCase{0, kInf, 2, 2}, DiffCase{-kInf, 1, 2, 2},
                      DiffCase{kInf, kInf, 2, 2}, DiffCase{0, 1e309L, 2, 2},
                      DiffCase{-1e400L, 0, 2, 2}, DiffCase{0, 1e30L, 20, 3},
                      DiffCase{-1e200L, 1e200L, 12, 2}, DiffCase{0, 1e100L, 6, 2},
                      DiffCase{1e-300L, 3e-300L, 4, 2}, DiffCase{0, 1e-2000L, 3, 2},
                      DiffCase{-1e-10L, 1e-10L, 8, 2}, DiffCase{0, 60, 24, 3},
                      DiffCase{-40, 45, 30, 2}, DiffCase{1e150L, 2e150L, 2, 3},
                      DiffCase{0, 5, 60, 1}));

}  // namespace
}  // namespace msapprox::test
