/*
 * Calls ErrorEstimate directly, without a run before it, and compares it with hand-worked figures,
 * then at its limits, then bit for bit with RefErrorEstimate. The figure is the largest absolute
 * difference, over moments 0 to K, between the rule's result on M segments and on M / 2,
 * truncated. Set comes first in each test because the estimate takes the interval, M and the rule
 * from the engine.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace msapprox::test {
namespace {

struct Quoted {
  std::int32_t m, k;
  int rule;
  double figure;
  double tolerance;
};

// Figures on [0, 1] worked out by hand from the two rules (1/68 is 35/68 - 9/17).
TEST(ErrorEstimate, QuotedFiguresOnTheUnitInterval) {
  // In the M 3 row the coarse count is 3 / 2 = 1: moment 1 gives about 0.1560 against 1/34, and
  // that difference exceeds those of moments 0 and 2.
  const Quoted cases[] = {
      {2, 0, kTrapezoidRule, 1.0 / 68, 1e-12},      {2, 0, kSimpsonRule, 0.0304730139, 1e-10},
      {10, 3, kTrapezoidRule, 0.0028969899, 1e-10}, {10, 3, kSimpsonRule, 3.9395391e-6, 1e-13},
      {3, 2, kTrapezoidRule, 0.1265881249, 1e-10},
  };
  for (const auto& c : cases) {
    TEngineUnderTest e;
    e.Set(0, 1, 1, c.m, c.rule);
    EXPECT_NEAR(static_cast<double>(e->ErrorEstimate(c.k)), c.figure, c.tolerance)
        << "M " << c.m << " K " << c.k << " rule " << c.rule;
  }
}

TEST(ErrorEstimate, NothingComparedGivesZeroWithoutFault) {
  TEngineUnderTest e;
  e.Set(0, 1, 1, 1, kTrapezoidRule);
  // K -1 leaves no moment to compare, so the coarse count 1 / 2 = 0 is not divided by.
  EXPECT_EQ(e->ErrorEstimate(-1), 0);
  e.rule = -1;
  EXPECT_EQ(e->ErrorEstimate(5), 0);
  e.Set(0.5L, 0.5L, 1, 6, kSimpsonRule);
  EXPECT_EQ(e->ErrorEstimate(4), 0);  // all differences zero
}

TEST(ErrorEstimate, SingleSegmentHasNoCoarseCount) {
  TEngineUnderTest e;
  e.Set(0, 1, 1, 1, kSimpsonRule);
  EXPECT_EQ(Describe(FaultOf([&] { e->ErrorEstimate(0); })), Describe(FaultKind::DivisionByZero));
}

TEST(ErrorEstimate, MatchesTheReferenceBitForBit) {
  struct Case {
    Extended a, b;
    std::int32_t m, k;
  };
  const Case cases[] = {{0, 1, 10, 12},
                        {-1, 1, 7, 20},
                        {-3, 2.5L, 5, 9},
                        {0, 5, 2, 450},
                        {0, 1e30L, 4, 20},
                        {2, 3, 3, 0},
                        {0, 5, 3, 445},
                        {-1e-3L, 1e-3L, 9, 6},
                        // Simpson's coarse moment 200 leaves the double range, the fine one not.
                        {0, 37.9L, 10, 200}};
  for (const auto& c : cases)
    for (int rule : {kTrapezoidRule, kSimpsonRule}) {
      TEngineUnderTest e;
      e.Set(c.a, c.b, 1, c.m, rule);
      TReferenceState ref;
      ref.A = c.a, ref.B = c.b, ref.M = c.m, ref.Rule = rule;
      // Both start at 0 so that the bits still match when both calls fault before assigning.
      Extended expected = 0, actual = 0;
      const auto want = FaultOf([&] { expected = RefErrorEstimate(ref, c.k); });
      const auto got = FaultOf([&] { actual = e->ErrorEstimate(c.k); });
      EXPECT_EQ(Describe(got), Describe(want)) << c.a << " " << c.b << " rule " << rule;
      EXPECT_TRUE(SameBits(actual, expected)) << actual << " vs " << expected;
    }
}

}  // namespace
}  // namespace msapprox::test
