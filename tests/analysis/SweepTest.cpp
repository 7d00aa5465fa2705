// Sweep rows against single runs of each degree, faults included.
#include <stdexcept>

#include <gtest/gtest.h>

#include "analysis/Diagnostics.h"
#include "analysis/Sweep.h"
#include "tests/analysis/AnalysisFixture.h"
#include "tests/engine/ThreadStarts.h"

namespace msapprox::test {
namespace {

// Puts an absent fault into words too, so two optional faults can be compared as strings and a
// mismatch prints readable text on both sides.
std::string Describe(const std::optional<FaultKind>& f) {
  return f ? std::string(FaultText(*f)) : std::string("no fault");
}

// Each row is what a run of its degree gives: the fault that ends the run before its
// coefficients are complete, or the run's diagnostics bit for bit.
void ExpectRowsMatchRuns(const TSweepInputs& in, const TSweepResult& result, std::int32_t every) {
  // Both ends of the range count: 115 to 130 needs 16 rows. Stopping here on a mismatch keeps the
  // loop from comparing a truncated sweep.
  ASSERT_EQ(result.Rows.size(), static_cast<std::size_t>(in.To - in.From + 1));
  for (const TSweepRow& row : result.Rows) {
    // Samples long sweeps, since each compared degree costs a full run. From 1 with every = 71
    // this takes 1, 72 and so on to 498, and the second condition adds 500, so the top degree is
    // compared whatever the step.
    if ((row.Degree - in.From) % every != 0 && row.Degree != in.To) continue;
    SCOPED_TRACE(testing::Message() << "degree " << row.Degree);
    TRun run(in.A, in.B, row.Degree, in.M, in.Rule);
    if (!run.engine->LastRunSolved()) {
      EXPECT_EQ(Describe(row.Fault), Describe(run.fault));
      // Without this, a run that neither solved nor faulted would match a faultless row, as both
      // sides read "no fault".
      EXPECT_TRUE(run.fault);
      continue;
    }
    // run.fault is deliberately not compared here: a run may fault after its solve, as with one
    // segment, and its row must still carry figures and no fault.
    ASSERT_EQ(Describe(row.Fault), "no fault");
    const std::optional<TDiagnostics> d = ComputeDiagnostics(*run.engine);
    ASSERT_TRUE(d);
    EXPECT_TRUE(SameBits(row.L2Error, d->L2Error)) << Show(row.L2Error) << " " << Show(d->L2Error);
    EXPECT_TRUE(SameBits(row.BestL2Error, d->BestL2Error));
    EXPECT_TRUE(SameBits(row.L2Ratio, d->L2Ratio));
    EXPECT_TRUE(SameBits(row.ConditionEstimate, d->ConditionEstimate));
    EXPECT_TRUE(SameBits(row.PivotRatio, d->PivotRatio));
  }
}

struct TSweepCase {
  const char* what;
  TSweepInputs in;
  std::int32_t every;  // compare every so many degrees with a run
};

TEST(Sweep, RowsAreTheSingleRunsOfTheirDegree) {
  // The inputs are positional: A, B, segments, rule, first degree, last degree. The number after
  // them is the sampling step.
  const TSweepCase cases[] = {
      {"ordinary", {-1, 1, 40, kSimpsonRule, 1, 60}, 1},
      {"degree 500", {-1, 1, 2000, kSimpsonRule, 1, 500}, 71},
      {"Gram entries overflow from degree 123", {0, 1e20L, 10, kTrapezoidRule, 115, 130}, 1},
      {"equal ends: 0/0 at the first pivot", {1, 1, 3, kTrapezoidRule, 1, 5}, 1},
      {"a division by zero at degree 1, invalid operations above",
       {1, 1.0000000001L, 3, kTrapezoidRule, 1, 8},
       1},
      {"zero pivots from underflow from degree 2", {1e-1300L, 1e-1290L, 3, kSimpsonRule, 1, 8}, 1},
      {"Simpson's moments overflow the double range", {0, 1e10L, 2, kSimpsonRule, 20, 60}, 1},
      {"the function curve faults: every degree", {0, 1e309L, 2, kTrapezoidRule, 1, 4}, 1},
      {"one segment: the error estimate faults after the solve",
       {-2, 3, 1, kSimpsonRule, 1, 12},
       1},
  };
  for (const TSweepCase& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRowsMatchRuns(c.in, RunSweep(c.in), c.every);
  }
}

// Six threads asked for, and as many as the system gives when it refuses some: the rows of one.
TEST(Sweep, SameRowsForAnyNumberOfThreads) {
  const TSweepInputs in{-3, 4, 30, kTrapezoidRule, 1, 120};
  const TSweepResult one = RunSweep(in, {}, 1);
  // Five workers and the calling thread make up the six; with 0 the sweep has to finish on the
  // calling thread alone.
  for (const int started : {5, 2, 0}) {
    SCOPED_TRACE(testing::Message() << started << " workers started");
    // Declared inside the loop and ahead of the sweep, so each count applies to one sweep and the
    // reference rows above are computed without it.
    const TLimitedThreadStarts starts(started);
    const TSweepResult many = RunSweep(in, {}, 6);
    ASSERT_EQ(one.Rows.size(), many.Rows.size());
    for (std::size_t i = 0; i < one.Rows.size(); ++i) {
      EXPECT_TRUE(SameBits(one.Rows[i].L2Error, many.Rows[i].L2Error));
      EXPECT_TRUE(SameBits(one.Rows[i].BestL2Error, many.Rows[i].BestL2Error));
      EXPECT_TRUE(SameBits(one.Rows[i].ConditionEstimate, many.Rows[i].ConditionEstimate));
    }
  }
}

// The best error falls with the degree while the computed one stalls where the arithmetic runs
// out: the picture the sweep exists for.
TEST(Sweep, BestErrorFallsWhileTheComputedOneStalls) {
  const TSweepResult result = RunSweep({-1, 1, 2000, kSimpsonRule, 1, 120});
  ASSERT_EQ(result.Rows.size(), 120u);
  // The sweep starts at degree 1, so a row's index is its degree less one.
  const TSweepRow& at10 = result.Rows[9];
  const TSweepRow& at120 = result.Rows[119];
  // The figures are optional and are dereferenced below, so a missing one must end the test here.
  ASSERT_TRUE(at10.BestL2Error && at120.BestL2Error && at10.L2Ratio && at120.L2Ratio);
  EXPECT_LT(*at120.BestL2Error, 1e-15 * *at10.BestL2Error);
  EXPECT_NEAR(*at10.L2Ratio, 1, 1e-6);
  EXPECT_GT(*at120.L2Ratio, 1e6);
}

TEST(Sweep, ReportsProgressAndStopsWhenCancelled) {
  const TSweepInputs in{-1, 1, 20, kTrapezoidRule, 5, 80};
  std::vector<std::int32_t> seen;
  // The total is the number of degrees, 80 - 5 + 1 = 76. Returning true lets the sweep go on.
  const TSweepResult all = RunSweep(in, [&](std::int32_t done, std::int32_t total) {
    EXPECT_EQ(total, 76);
    seen.push_back(done);
    return true;
  });
  EXPECT_FALSE(all.Cancelled);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 76);
  // Sorted allows equal neighbours, so a count may be reported twice but must not go back.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

  int calls = 0;
  // The first call gives 1 < 2 and continues; the second gives 2 < 2 and cancels.
  const TSweepResult cancelled =
      RunSweep(in, [&](std::int32_t, std::int32_t) { return ++calls < 2; });
  EXPECT_TRUE(cancelled.Cancelled);
  EXPECT_LT(cancelled.Rows.size(), all.Rows.size());
  // What is left after a cancel must be an unbroken run of degrees from the first one, without
  // gaps from rows still unfinished.
  for (std::size_t i = 0; i < cancelled.Rows.size(); ++i)
    EXPECT_EQ(cancelled.Rows[i].Degree, all.Rows[i].Degree);
}

TEST(Sweep, RefusesDegreesSegmentsAndRulesOutsideTheirRanges) {
  // One input is wrong in each: first degree 0, first above last, last degree 501, no segments,
  // 2001 segments, rule -1.
  for (const TSweepInputs& in :
       {TSweepInputs{0, 1, 2, kSimpsonRule, 0, 3}, TSweepInputs{0, 1, 2, kSimpsonRule, 4, 3},
        TSweepInputs{0, 1, 2, kSimpsonRule, 1, 501}, TSweepInputs{0, 1, 0, kSimpsonRule, 1, 3},
        TSweepInputs{0, 1, 2001, kSimpsonRule, 1, 3}, TSweepInputs{0, 1, 2, -1, 1, 3}})
    EXPECT_THROW(RunSweep(in), std::invalid_argument);
}

}  // namespace
}  // namespace msapprox::test
