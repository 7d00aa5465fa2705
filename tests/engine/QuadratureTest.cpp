/*
 * Checks Trapezoid and Simpson at the edges of their ranges, then TMomentSweep against the
 * reference rules. Both rules take a segment count and a power k and integrate x^k * f(x) over [A,
 * B]. The parameterised test drives one sweep per rule, moment after moment, until the moments run
 * out or both sides fault alike.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FpuEnvironment.h"
#include "engine/MomentSweep.h"
#include "tests/engine/EngineFixture.h"

namespace msapprox::test {
namespace {

void Expect(FaultKind kind, const std::function<void()>& f) {
  EXPECT_EQ(Describe(FaultOf(f)), Describe(kind));
}

TEST(Quadrature, DoubleRangeOfSimpsonsRunningSumOnZeroToFive) {
  TEngineUnderTest e;
  // Simpson keeps its running sum as a double, starting from 5^k * f(5) with f(5) = 1/10001. That
  // is about 5.5e307 for k = 446 but 2.75e308 for k = 447, over the double maximum of 1.8e308.
  // Trapezoid sums in extended precision and passes.
  e.Set(0, 5, 1, 1, kSimpsonRule);
  EXPECT_NEAR(static_cast<double>(e->Simpson(1, 446) / 4.5856e307L), 1.0, 1e-4);
  Expect(FaultKind::Overflow, [&] { e->Simpson(1, 447); });
  EXPECT_NEAR(static_cast<double>(e->Trapezoid(1, 447) / 6.8784e308L), 1.0, 1e-4);
}

TEST(Quadrature, SingleSegmentAndZeroWidth) {
  TEngineUnderTest e;
  e.Set(0, 1, 1, 1, kTrapezoidRule);
  // (b - a)*(F(0) + F(1))/2 with F = f: (1 + 1/17)/2.
  EXPECT_EQ(e->Trapezoid(1, 0), (1 + 1 / 17.0L) / 2);
  EXPECT_EQ(e->Trapezoid(1, 3), (0 + 1 / 17.0L) / 2);  // Power(3, 0) = 0 at a
  e.Set(0.25L, 0.25L, 1, 1, kTrapezoidRule);
  for (int n : {1, 2, 7}) {
    EXPECT_EQ(e->Trapezoid(n, 2), 0);
    EXPECT_EQ(e->Simpson(n, 2), 0);
  }
}

TEST(Quadrature, ZeroSegmentsFault) {
  TEngineUnderTest e;
  e.Set(0, 1, 1, 1, kTrapezoidRule);
  // The step (b - a)/n is 1/0 here and 0/0 for the equal ends below, hence the two fault kinds.
  Expect(FaultKind::DivisionByZero, [&] { e->Trapezoid(0, 0); });
  Expect(FaultKind::DivisionByZero, [&] { e->Simpson(0, 0); });
  e.Set(1, 1, 1, 1, kTrapezoidRule);
  Expect(FaultKind::InvalidOperation, [&] { e->Trapezoid(0, 0); });
  Expect(FaultKind::InvalidOperation, [&] { e->Simpson(0, 0); });
}

// The sweep that computes all moments of a grid together gives each moment's bits, and the
// plain rule's fault for the first moment that faults.
struct SweepCase {
  Extended a, b;
  std::int32_t n;
  int moments;
};

void PrintTo(const SweepCase& c, std::ostream* os) {
  *os << "[" << c.a << ", " << c.b << "] n=" << c.n << " moments 0.." << c.moments - 1;
}

class MomentSweepMatchesPlainRule : public ::testing::TestWithParam<SweepCase> {};

TEST_P(MomentSweepMatchesPlainRule, BitForBit) {
  const SweepCase c = GetParam();
  for (int rule : {kTrapezoidRule, kSimpsonRule}) {
    TReferenceState ref;
    ref.A = c.a;
    ref.B = c.b;
    FpuEnvironment env;
    TMomentSweep sweep(rule, c.a, c.b, c.n);
    // Next takes no index: successive calls yield moments 0, 1, 2 and so on, so they must keep in
    // step with the reference's k.
    for (int k = 0; k < c.moments; ++k) {
      Extended want = 0, got = 0;
      const auto expected = FaultOf([&] {
        want = rule == kTrapezoidRule ? RefTrapezoid(ref, c.n, k) : RefSimpson(ref, c.n, k);
      });
      const auto actual = FaultOf([&] { got = sweep.Next(); });
      ASSERT_EQ(Describe(actual), Describe(expected)) << "rule " << rule << " moment " << k;
      if (expected) break;
      ASSERT_TRUE(SameBits(got, want))
          << "rule " << rule << " moment " << k << ": " << got << " vs " << want;
    }
  }
}

// Some grids are there for their faults: on [0, 1e309] with n = 2, Simpson's step of 5e308 does
// not fit a double, while the trapezoid rule holds it in extended precision.
INSTANTIATE_TEST_SUITE_P(Grids, MomentSweepMatchesPlainRule,
                         ::testing::Values(SweepCase{0, 1, 10, 30}, SweepCase{-1, 1, 7, 30},
                                           SweepCase{-3, 2.5L, 13, 41}, SweepCase{0, 5, 1, 460},
                                           SweepCase{0.1L, 0.1L, 4, 9},
                                           SweepCase{1e-3L, 2e-3L, 3, 12},
                                           SweepCase{0, 1e30L, 5, 30},
                                           SweepCase{-1e300L, 1e300L, 2, 20}, SweepCase{0, 1, 0, 2},
                                           SweepCase{2, 2, 0, 2}, SweepCase{0, 1e309L, 2, 3},
                                           SweepCase{-1e309L, 0, 3, 3}, SweepCase{-2, -1, 1, 6},
                                           SweepCase{0, 1e2000L, 3, 5}));

}  // namespace
}  // namespace msapprox::test
