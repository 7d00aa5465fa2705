// The workspace's keeping of blocks, and figures and sweep rows computed in blocks left behind by
// other computations: the same bits as in fresh ones.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/Diagnostics.h"
#include "analysis/Sweep.h"
#include "analysis/Workspace.h"
#include "tests/analysis/AnalysisFixture.h"

namespace msapprox::test {
namespace {

using analysis::TKeptArray;
using analysis::TWorkspace;

TEST(Workspace, HandsBackTheSmallestKeptBlockThatFits) {
  TWorkspace workspace;
  const char* small;
  const char* large;
  {
    TKeptArray<char> a(1000, &workspace), b(5000, &workspace);
    small = a.get();
    large = b.get();
  }
  EXPECT_EQ(workspace.KeptBytes(), 6000u);
  {
    TKeptArray<char> fits(900, &workspace);
    EXPECT_EQ(fits.get(), small);
    TKeptArray<char> next(1001, &workspace);
    EXPECT_EQ(next.get(), large);
    EXPECT_EQ(workspace.KeptBytes(), 0u);
  }
  EXPECT_EQ(workspace.KeptBytes(), 6000u);
  workspace.Release();
  EXPECT_EQ(workspace.KeptBytes(), 0u);
}

// A request larger than every kept block frees the largest of them, so that the workspace never
// keeps more blocks than were taken at once, whatever sizes come in turn.
TEST(Workspace, KeepsNoMoreBlocksThanWereTakenAtOnce) {
  TWorkspace workspace;
  for (const std::size_t size : {100, 200, 400, 300, 800, 50}) {
    TKeptArray<double> a(size, &workspace), b(size / 2, &workspace);
    a[size - 1] = 1;
    b[0] = 2;
  }
  // The two blocks of the largest pair (800 and 400 doubles) are what is left.
  EXPECT_EQ(workspace.KeptBytes(), (800 + 400) * sizeof(double));
}

TEST(Workspace, ArrayWithoutOneOwnsItsBlock) {
  TKeptArray<int> a(10, nullptr);
  a[9] = 7;
  TKeptArray<int> b = std::move(a);
  EXPECT_FALSE(a);
  EXPECT_EQ(b[9], 7);
}

void ExpectSameRows(const TSweepResult& fresh, const TSweepResult& reused) {
  ASSERT_EQ(fresh.Rows.size(), reused.Rows.size());
  for (std::size_t i = 0; i < fresh.Rows.size(); ++i) {
    const TSweepRow& f = fresh.Rows[i];
    const TSweepRow& r = reused.Rows[i];
    SCOPED_TRACE(testing::Message() << "degree " << f.Degree);
    EXPECT_EQ(f.Fault, r.Fault);
    EXPECT_TRUE(SameBits(f.L2Error, r.L2Error));
    EXPECT_TRUE(SameBits(f.BestL2Error, r.BestL2Error));
    EXPECT_TRUE(SameBits(f.L2Ratio, r.L2Ratio));
    EXPECT_TRUE(SameBits(f.ConditionEstimate, r.ConditionEstimate));
    EXPECT_TRUE(SameBits(f.PivotRatio, r.PivotRatio));
  }
}

// One workspace through sweeps that follow each other as in a window: symmetric and not, larger
// and smaller, one whose high degrees fault (its blocks hold the last sweep's numbers, and the
// tables must start from zero again).
TEST(Workspace, SweepsInKeptBlocksGiveTheRowsOfFreshOnes) {
  const TSweepInputs sweeps[] = {
      {-1, 1, 300, kSimpsonRule, 1, 200},    {0, 1, 200, kTrapezoidRule, 1, 150},
      {-3, 4, 30, kTrapezoidRule, 1, 120},   {-1, 1, 300, kSimpsonRule, 100, 200},
      {-100, 100, 50, kSimpsonRule, 1, 180}, {0, 1, 200, kTrapezoidRule, 1, 150},
  };
  TWorkspace workspace;
  for (const TSweepInputs& in : sweeps) {
    SCOPED_TRACE(testing::Message() << "[" << static_cast<double>(in.A) << ", "
                                    << static_cast<double>(in.B) << "] to " << in.To);
    ExpectSameRows(RunSweep(in, {}, 3), RunSweep(in, {}, 3, &workspace));
    EXPECT_GT(workspace.KeptBytes(), 0u);
  }
}

TEST(Workspace, FiguresInKeptBlocksAreThoseOfFreshOnes) {
  struct TCase {
    Extended a, b;
    std::int32_t n, m;
  } const runs[] = {{-1, 1, 300, 400}, {0, 1, 120, 300}, {-1, 1, 40, 100}, {-2, 3, 200, 500}};
  TWorkspace workspace;
  for (const TCase& c : runs) {
    SCOPED_TRACE(testing::Message() << "degree " << c.n);
    TRun run(c.a, c.b, c.n, c.m, kSimpsonRule);
    const std::optional<TDiagnostics> fresh = ComputeDiagnostics(*run.engine, 3);
    const std::optional<TDiagnostics> reused = ComputeDiagnostics(*run.engine, 3, &workspace);
    ASSERT_EQ(fresh.has_value(), reused.has_value());
    if (!fresh) continue;
    for (auto field :
         {&TDiagnostics::MaxError, &TDiagnostics::L2Error, &TDiagnostics::BestL2Error,
          &TDiagnostics::L2Ratio, &TDiagnostics::QuadraturePart, &TDiagnostics::ArithmeticPart,
          &TDiagnostics::ConditionEstimate, &TDiagnostics::PivotRatio})
      EXPECT_TRUE(SameBits((*fresh).*field, (*reused).*field)) << Show((*fresh).*field);
  }
}

}  // namespace
}  // namespace msapprox::test
