/*
 * Runs the whole engine through RunEngine and inspects what reaches the recording receiver: two
 * clears, the function curve, the fitted curve, then a figure or the notice that there is none. A
 * fault ends the run where it occurs, so the number of points delivered shows how far the run
 * came. The fault table repeats its cases with one and four threads and expects the same stop.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "tests/engine/EngineFixture.h"

namespace msapprox::test {
namespace {

TEST(Run, CallsTheReceiverInOrder) {
  TEngineUnderTest e;
  e.Set(-1, 1, 4, 3, kSimpsonRule);
  ASSERT_EQ(RunEngine(e), std::nullopt);
  const auto& ev = e.receiver.events;
  // Two clears, 101 function points, 100 * M + 1 = 301 fitted points and the figure. Function
  // points fill indices 2 to 102, fitted ones 103 to 403.
  ASSERT_EQ(ev.size(), 2u + 101 + 301 + 1);
  EXPECT_EQ(ev[0].kind, TEvent::Clear);
  EXPECT_EQ(ev[0].curve, 0);
  EXPECT_EQ(ev[1].curve, 1);
  for (std::size_t i = 2; i < 103; ++i) ASSERT_EQ(ev[i].curve, 0);
  for (std::size_t i = 103; i < 404; ++i) ASSERT_EQ(ev[i].curve, 1);
  EXPECT_EQ(ev.back().kind, TEvent::Figure);
  // f is even: the function curve is symmetric about 0 and ends at the interval ends.
  EXPECT_EQ(ev[2].x, -1.0);
  EXPECT_EQ(ev[52].x, 0.0);
  EXPECT_EQ(ev[52].y, 1.0);
  EXPECT_EQ(ev[2].y, ev[102].y);
  // The plot step is ((B - A)/M)/100, kept after the run.
  EXPECT_EQ(e->Step, (2.0L / 3) / 100);
}

TEST(Run, DegreeOneIsAStraightLine) {
  TEngineUnderTest e;
  e.Set(0, 2, 1, 2, kTrapezoidRule);
  ASSERT_EQ(RunEngine(e), std::nullopt);
  EXPECT_EQ(e->Approx(0), e->Coef[0]);
  const Extended slope = e->Coef[1];
  EXPECT_LT(slope, 0);  // f falls on [0, 2]
}

TEST(Run, SingleSegmentShowsNoFigure) {
  TEngineUnderTest e;
  e.Set(0, 1, 3, 1, kTrapezoidRule);
  ASSERT_EQ(RunEngine(e), std::nullopt);
  EXPECT_EQ(e.receiver.Points(1), 101u);
  // The error estimate compares M segments with M / 2, and 1 / 2 is 0 in integer division, so
  // there is no coarser grid to compare with.
  EXPECT_EQ(e.receiver.events.back().kind, TEvent::NoFigure);
}

// What a fault leaves with the receiver: how many points of each curve, and no figure.
struct FaultCase {
  const char* name;
  Extended a, b;
  std::int32_t n, m;
  int rule;
  FaultKind fault;
  std::size_t functionPoints, approximationPoints;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class RunFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RunFaults, StopAtTheFirstFaultingOperation) {
  const FaultCase& c = GetParam();
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    TEngineUnderTest e;
    e->SetThreadCount(threads);
    e.Set(c.a, c.b, c.n, c.m, c.rule);
    EXPECT_EQ(Describe(RunEngine(e)), Describe(c.fault));
    EXPECT_EQ(e.receiver.Points(0), c.functionPoints);
    EXPECT_EQ(e.receiver.Points(1), c.approximationPoints);
    // The fitted curve is drawn after the solve, so points on it mean that the coefficients were
    // found, even when the later estimate faults.
    EXPECT_EQ(e->LastRunSolved(), c.approximationPoints > 0);
    for (const auto& ev : e.receiver.events) EXPECT_NE(ev.kind, TEvent::Figure);
  }
}

// An infinite end makes the step infinite without a fault; the first sample then forms 0 *
// infinity, which is invalid, before a point is delivered.
const Extended kInf = std::numeric_limits<Extended>::infinity();

// In the last case power 200 puts about 1.62e308 into both Simpson sums, which still fits a
// double. Times h / 6, the fine grid (h = 3.79) gives about 1.0e308, but the coarse one (h = 7.58)
// about 2.0e308, which overflows after the curve is complete.
INSTANTIATE_TEST_SUITE_P(
    Table, RunFaults,
    ::testing::Values(FaultCase{"equal ends", 0.3L, 0.3L, 5, 4, kTrapezoidRule,
                                FaultKind::InvalidOperation, 101, 0},
                      FaultCase{"b infinite", 0, kInf, 5, 4, kSimpsonRule,
                                FaultKind::InvalidOperation, 0, 0},
                      FaultCase{"a minus infinity", -kInf, 0, 5, 4, kSimpsonRule,
                                FaultKind::InvalidOperation, 0, 0},
                      // Step = 1e307: x = 18e307 is the first sample beyond the double range.
                      FaultCase{"b beyond the double range", 0, 1e309L, 2, 2, kTrapezoidRule,
                                FaultKind::Overflow, 18, 0},
                      FaultCase{"a beyond the double range", -1e400L, 0, 2, 2, kTrapezoidRule,
                                FaultKind::Overflow, 0, 0},
                      FaultCase{"b^1001 beyond the extended range", 0, 84600, 500, 1,
                                kTrapezoidRule, FaultKind::Overflow, 101, 0},
                      FaultCase{"Simpson's running sum beyond the double range", 0, 5, 450, 1,
                                kSimpsonRule, FaultKind::Overflow, 101, 0},
                      FaultCase{"Gram entries overflow", -1e200L, 1e200L, 30, 2, kTrapezoidRule,
                                FaultKind::Overflow, 101, 0},
                      FaultCase{"coarse moment beyond the double range in the estimate", 0, 37.9L,
                                200, 10, kSimpsonRule, FaultKind::Overflow, 101, 1001}),
    [](const auto& info) {
      std::string s = info.param.name;
      for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

TEST(Run, AfterAHigherDegreeRunLikeAFreshProgram) {
  TEngineUnderTest fresh;
  fresh.Set(-0.5L, 1.25L, 7, 5, kSimpsonRule);
  ASSERT_EQ(RunEngine(fresh), std::nullopt);

  TEngineUnderTest reused;
  reused.Set(-2, 3, 40, 9, kTrapezoidRule);
  ASSERT_EQ(RunEngine(reused), std::nullopt);
  // Events accumulate across runs, so those of the degree 40 run must go before the comparison.
  reused.receiver.events.clear();
  reused.Set(-0.5L, 1.25L, 7, 5, kSimpsonRule);
  ASSERT_EQ(RunEngine(reused), std::nullopt);
  EXPECT_EQ(reused.receiver.events, fresh.receiver.events);
}

TEST(Run, RefusesParametersOutsideTheStorage) {
  for (auto [n, m] : {std::pair{0, 1}, {501, 1}, {1, 0}, {1, 2001}, {-3, 5}}) {
    TEngineUnderTest e;
    e.Set(0, 1, n, m, kTrapezoidRule);
    // N may run from 1 to 500 and M from 1 to 2000; the refusal comes before the curves are even
    // cleared.
    EXPECT_THROW(e->BuildGraphs(), std::invalid_argument) << n << " " << m;
    EXPECT_TRUE(e.receiver.events.empty());
  }
}

}  // namespace
}  // namespace msapprox::test
