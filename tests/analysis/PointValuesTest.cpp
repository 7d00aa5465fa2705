// f, P and f - P at one point with faults masked: the same bits as the engine's checked Func and
// Approx where those return, nothing where they throw, and the caller's arithmetic left alone.
#include <cfenv>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/PointValues.h"
#include "tests/analysis/AnalysisFixture.h"

namespace msapprox::test {
namespace {

bool SameBits(const std::optional<Extended>& got, Extended want) {
  // The 80-bit value occupies the first 10 bytes of a long double.
  return got && std::memcmp(&*got, &want, 10) == 0;
}

// The checked engine's value, or nothing where it raises a fault.
template <class F>
std::optional<Extended> Checked(F f) {
  try {
    return f();
  } catch (const FloatingPointFault&) {
    return std::nullopt;
  }
}

struct TRunCase {
  Extended a, b;
  int n, m, rule;
};

TEST(PointValues, SameBitsAsTheEnginesFuncAndApprox) {
  const TRunCase runs[] = {
      {-1, 1, 6, 10, kTrapezoidRule},
      {-1, 1, 500, 2000, kSimpsonRule},
      {0.25L, 3, 40, 7, kTrapezoidRule},
  };
  for (const TRunCase& c : runs) {
    TRun run(c.a, c.b, c.n, c.m, c.rule);
    ASSERT_TRUE(run.engine->LastRunSolved());
    const std::vector<Extended> coef(run.engine->Coef.begin(), run.engine->Coef.begin() + c.n + 1);
    // The ends, points between them and beyond them (the view can show more than [a, b]).
    for (const Extended t : {0.0L, 0.1L, 0.37L, 0.5L, 0.999L, 1.0L, -0.3L, 1.4L}) {
      const Extended x = static_cast<double>(c.a + (c.b - c.a) * t);
      const TPointValues values = PointValues(coef, x);
      const auto f = Checked([&] { return Func(x); });
      const auto p = Checked([&] { return run.engine->Approx(x); });
      ASSERT_TRUE(f && p);
      EXPECT_TRUE(SameBits(values.F, *f)) << "n " << c.n << " x " << double(x);
      EXPECT_TRUE(SameBits(values.P, *p)) << "n " << c.n << " x " << double(x);
      EXPECT_TRUE(SameBits(values.Difference, *f - *p)) << "n " << c.n << " x " << double(x);
    }
  }
}

// Where the checked arithmetic faults, the value is nothing, also when the masked result would
// be finite (1/(inf + 1) = 0 for f beyond 1e1233).
TEST(PointValues, NothingWhereTheCheckedArithmeticFaults) {
  struct TCase {
    const char* what;
    std::vector<Extended> coef;
    Extended x;
    bool f, p;
  } cases[] = {
      {"no polynomial", {}, 0.5L, true, false},
      {"P overflows", {0, 0, 0, 0, 0, 1}, 1e1000L, true, false},
      {"f overflows", {1, 1}, 1e1300L, false, true},
      {"a power overflows, times a zero coefficient", {1, 0, 0, 0, 0, 0}, 1e1000L, true, false},
      {"largest double", {1, -1}, 1.7976931348623157e308L, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TPointValues values = PointValues(c.coef, c.x);
    EXPECT_EQ(values.F.has_value(), c.f);
    EXPECT_EQ(values.P.has_value(), c.p);
    EXPECT_EQ(values.Difference.has_value(), c.f && c.p);
    EXPECT_EQ(values.F.has_value(), Checked([&] { return Func(c.x); }).has_value());
  }
}

// A caller's rounding, precision and sticky flags are back afterwards, also after a fault.
TEST(PointValues, LeavesTheCallersEnvironment) {
  std::fenv_t before;
  std::fegetenv(&before);
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_UPWARD);
  std::feraiseexcept(FE_INEXACT);
  const TPointValues values = PointValues(std::vector<Extended>{1, 1}, 1e1300L);
  const int round = std::fegetround();
  const int flags = std::fetestexcept(FE_ALL_EXCEPT);
  std::fesetenv(&before);
  EXPECT_FALSE(values.F.has_value());
  EXPECT_EQ(round, FE_UPWARD);
  EXPECT_EQ(flags, FE_INEXACT);
}

}  // namespace
}  // namespace msapprox::test
