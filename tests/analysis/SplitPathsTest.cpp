// The fast paths that read each 80-bit operand as two doubles against the 80-bit paths, which
// take over where operands leave a double's range: scaling the operands by a power of two moves
// them there and must scale every result by the same power, bit for bit.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/ConditionEstimate.h"
#include "analysis/MonomialToLegendre.h"
#include "engine/FpuEnvironment.h"
#include "tests/analysis/AnalysisFixture.h"

namespace msapprox::test {
namespace {

TEST(SplitPaths, MonomialToLegendreCoefficientsBeyondTheDoubleRange) {
  FpuEnvironment env;
  struct TCase {
    Extended a, b;
  };
  for (const TCase& c : {TCase{-1, 1}, TCase{0, 3}, TCase{-7, -2}}) {
    SCOPED_TRACE(testing::Message()
                 << "[" << static_cast<double>(c.a) << ", " << static_cast<double>(c.b) << "]");
    const analysis::TPair mid(c.a / 2 + c.b / 2), half(c.b / 2 - c.a / 2);
    const analysis::TThreads serial(1);
    const analysis::TMonomialToLegendre transform(mid, half, 60, true, serial);
    std::vector<Extended> coef(61), scaled(61);
    for (int j = 0; j <= 60; ++j) {
      coef[j] = (j % 3 == 1 ? -1 : 1) * std::exp(-0.37L * j) / (j + 3);
      scaled[j] = std::ldexp(coef[j], 2000);
    }
    for (const int n : {1, 17, 60}) {
      const std::vector<analysis::TPair> plain = transform.Convert(coef.data(), n, serial);
      const std::vector<analysis::TPair> big = transform.Convert(scaled.data(), n, serial);
      for (int k = 0; k <= n; ++k) {
        EXPECT_EQ(std::ldexp(plain[k].hi, 2000), big[k].hi) << "n = " << n << ", k = " << k;
        EXPECT_EQ(std::ldexp(plain[k].lo, 2000), big[k].lo) << "n = " << n << ", k = " << k;
      }
    }
  }
}

// Multipliers and pivots scaled by 2^-1100 (below a double's range) scale A, and divide the
// estimate of ||A^-1|| by the same power; the unit upper factor stays as it is.
TEST(SplitPaths, ConditionEstimateOfFactorsBeyondTheDoubleRange) {
  for (const std::int32_t n : {1, 6, 23, 40}) {
    SCOPED_TRACE(testing::Message() << "N = " << n);
    TRun run(-1, 2, n, 50, kSimpsonRule);
    ASSERT_TRUE(run.engine->LastRunSolved());
    const TMatrix& factors = run.engine->Matrix;
    auto scaled = std::make_unique<TMatrix>(factors);
    std::vector<Extended> pivots(n + 1), scaledPivots(n + 1);
    for (std::int32_t i = 0; i <= n; ++i) {
      pivots[i] = run.engine->Pivots()[i];
      scaledPivots[i] = std::ldexp(pivots[i], -1100);
      for (std::int32_t k = 0; k < i; ++k) (*scaled)[i][k] = std::ldexp(factors[i][k], -1100);
    }
    FpuEnvironment env;
    const analysis::TThreads serial(1);
    const Extended plain = analysis::InverseOneNormEstimate(
        analysis::TFactorRows(factors, pivots.data(), n, true, serial), n);
    const Extended small = analysis::InverseOneNormEstimate(
        analysis::TFactorRows(*scaled, scaledPivots.data(), n, true, serial), n);
    ASSERT_TRUE(std::isfinite(plain) && plain > 0);
    EXPECT_EQ(std::ldexp(plain, 1100), small);
  }
}

}  // namespace
}  // namespace msapprox::test
