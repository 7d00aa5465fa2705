// The figures of one run against 50-digit references computed in the test.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/Diagnostics.h"
#include "tests/analysis/AnalysisFixture.h"
#include "tests/analysis/HighPrecision.h"

namespace msapprox::test {
namespace {

struct TAccuracyCase {
  Extended a, b;
  std::int32_t n, m;
  int rule;
  std::vector<Real> panels;  // the reference's breakpoints
};

// l2_error and best_l2_error to 8 digits and more (the references carry about 40), on plain,
// shifted, wide, tiny and huge intervals, with errors from 0.6 down to 1e-12.
TEST(Diagnostics, L2AndBestErrorsAgreeWithHighPrecision) {
  const TAccuracyCase cases[] = {
      {-1, 1, 10, 100, kSimpsonRule, UniformPanels(-1, 1, 64)},
      {-1, 1, 30, 2000, kSimpsonRule, UniformPanels(-1, 1, 64)},
      {0, 1, 20, 50, kTrapezoidRule, UniformPanels(0, 1, 64)},
      {-3, 5, 40, 300, kSimpsonRule, UniformPanels(-3, 5, 256)},
      {-40, 45, 30, 2, kSimpsonRule, UniformPanels(-40, 45, 512)},
      {0.1L, 0.3L, 12, 30, kSimpsonRule, UniformPanels(Real(0.1L), Real(0.3L), 8)},
      {1e-3L, 2e-3L, 3, 10, kTrapezoidRule, UniformPanels(Real(1e-3L), Real(2e-3L), 4)},
      {0, 1e20L, 5, 100, kTrapezoidRule, GradedPanels(Real(1e20L))},
  };
  for (const TAccuracyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << static_cast<double>(c.a) << ", "
                                    << static_cast<double>(c.b) << "] N = " << c.n);
    TRun run(c.a, c.b, c.n, c.m, c.rule);
    ASSERT_FALSE(run.fault);
    const std::optional<TDiagnostics> d = ComputeDiagnostics(*run.engine);
    ASSERT_TRUE(d && d->L2Error && d->BestL2Error && d->L2Ratio);
    const std::vector<Extended> coef(run.engine->Coef.begin(), run.engine->Coef.begin() + c.n + 1);
    const double l2 = static_cast<double>(L2Error(coef, c.panels));
    const double best = static_cast<double>(BestL2Error(c.panels, c.n));
    EXPECT_NEAR(*d->L2Error / l2, 1, 1e-12) << *d->L2Error << " against " << l2;
    EXPECT_NEAR(*d->BestL2Error / best, 1, 1e-12) << *d->BestL2Error << " against " << best;
    EXPECT_GE(*d->L2Ratio, 1);
  }
}

// ||P - P*||^2 = l2^2 - best^2, and the quadrature and arithmetic parts bound ||P - P*||.
TEST(Diagnostics, PartsBoundTheDistanceFromTheBestPolynomial) {
  struct TCase {
    Extended a, b;
    std::int32_t n, m;
    int rule;
  };
  for (const TCase& c :
       {TCase{-1, 1, 8, 20, kTrapezoidRule}, TCase{0, 1, 25, 2000, kSimpsonRule},
        TCase{-1, 1, 500, 2000, kSimpsonRule}, TCase{-2, 7, 60, 9, kSimpsonRule}}) {
    SCOPED_TRACE(testing::Message() << "N = " << c.n);
    TRun run(c.a, c.b, c.n, c.m, c.rule);
    const std::optional<TDiagnostics> d = ComputeDiagnostics(*run.engine);
    ASSERT_TRUE(d && d->L2Error && d->BestL2Error && d->QuadraturePart && d->ArithmeticPart);
    const double gap2 = *d->L2Error * *d->L2Error - *d->BestL2Error * *d->BestL2Error;
    const double bound = *d->QuadraturePart + *d->ArithmeticPart;
    EXPECT_GE(gap2, 0);
    EXPECT_LE(std::sqrt(gap2), bound * (1 + 1e-9));
  }
  // With Simpson's rule on 2000 segments the moments are nearly exact at low degrees: the
  // quadrature part is small and P is close to P*.
  TRun run(0, 1, 6, 2000, kSimpsonRule);
  const std::optional<TDiagnostics> d = ComputeDiagnostics(*run.engine);
  ASSERT_TRUE(d && d->QuadraturePart && d->L2Ratio);
  EXPECT_LT(*d->QuadraturePart, 1e-12);
  EXPECT_NEAR(*d->L2Ratio, 1, 1e-9);
}

// Within a factor of 10 of the exact 1-norm condition of the Gram block while that is below
// 1e15; the estimate is a lower bound.
TEST(Diagnostics, ConditionEstimateWithinAFactorOfTen) {
  const std::pair<Extended, Extended> intervals[] = {{0, 1}, {-1, 1}, {-2, 3}, {0.5L, 4}, {-7, -1}};
  for (const auto& [a, b] : intervals) {
    for (std::int32_t n = 1; n <= 16; ++n) {
      const double exact = static_cast<double>(GramCondition(a, b, n));
      if (exact > 1e15) break;
      SCOPED_TRACE(testing::Message() << "[" << static_cast<double>(a) << ", "
                                      << static_cast<double>(b) << "] N = " << n);
      TRun run(a, b, n, 4, kTrapezoidRule);
      const std::optional<TDiagnostics> d = ComputeDiagnostics(*run.engine);
      ASSERT_TRUE(d && d->ConditionEstimate);
      EXPECT_LE(*d->ConditionEstimate, exact * (1 + 1e-6));
      EXPECT_GE(*d->ConditionEstimate, exact / 10);
    }
  }
}

// The largest |f - P| over the curve's abscissae, also when a fault cut the curve short: here the
// last abscissa lies just beyond the double range (its point cannot be shown), while the function
// curve's last one does not.
TEST(Diagnostics, MaxErrorOverAllAbscissaeOfTheCurve) {
  const Extended top = std::nextafter(std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970), 0.0L);
  TRun cut(0, top, 1, 5, kTrapezoidRule);
  ASSERT_EQ(cut.fault, FaultKind::Overflow);
  ASSERT_TRUE(cut.engine->LastRunSolved());
  ASSERT_FALSE(cut.engine->LastRunMaxError());
  TRun complete(-1, 1, 9, 7, kSimpsonRule);
  ASSERT_TRUE(complete.engine->LastRunMaxError());
  for (TRun* run : {&cut, &complete}) {
    const TApproximation& e = *run->engine;
    Real largest = 0;
    for (std::int32_t i = 0; i <= 100 * e.M; ++i) {
      const Extended x = static_cast<Extended>(i) * e.Step + e.A;  // the curve's abscissa
      const Real d =
          abs(F(Real(x)) - Polynomial({e.Coef.begin(), e.Coef.begin() + e.N + 1}, Real(x)));
      largest = d > largest ? d : largest;
    }
    const std::optional<TDiagnostics> d = ComputeDiagnostics(e);
    ASSERT_TRUE(d && d->MaxError);
    EXPECT_NEAR(*d->MaxError / static_cast<double>(largest), 1, 1e-12);
  }
}

TEST(Diagnostics, SameFiguresForAnyNumberOfThreads) {
  TRun run(-1, 1, 200, 300, kSimpsonRule);
  const std::optional<TDiagnostics> one = ComputeDiagnostics(*run.engine, 1);
  const std::optional<TDiagnostics> many = ComputeDiagnostics(*run.engine, 5);
  ASSERT_TRUE(one && many);
  for (auto field :
       {&TDiagnostics::MaxError, &TDiagnostics::L2Error, &TDiagnostics::BestL2Error,
        &TDiagnostics::L2Ratio, &TDiagnostics::QuadraturePart, &TDiagnostics::ArithmeticPart,
        &TDiagnostics::ConditionEstimate, &TDiagnostics::PivotRatio})
    EXPECT_TRUE(SameBits((*one).*field, (*many).*field)) << Show((*one).*field);
}

// Only a run that solved its normal equations has figures; figures that overflow a double are
// null.
TEST(Diagnostics, NoneBeforeTheSolveAndNullWhereNotFinite) {
  TRun equalEnds(1, 1, 3, 2, kTrapezoidRule);
  ASSERT_EQ(equalEnds.fault, FaultKind::InvalidOperation);
  EXPECT_FALSE(ComputeDiagnostics(*equalEnds.engine));
  // [0, 1e20] at degree 100: the Gram block's 1-norm alone is about 1e4000.
  TRun huge(0, 1e20L, 100, 20, kTrapezoidRule);
  ASSERT_FALSE(huge.fault);
  const std::optional<TDiagnostics> d = ComputeDiagnostics(*huge.engine);
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->ConditionEstimate);
  EXPECT_TRUE(d->BestL2Error);
}

}  // namespace
}  // namespace msapprox::test
