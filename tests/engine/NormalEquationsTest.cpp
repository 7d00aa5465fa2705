/*
 * Checks the filling of the augmented matrix and its elimination against closed forms, hand-worked
 * systems and the reference routines. FillMatrix writes the Gram entries and, in column N + 1, the
 * quadrature moments; Gauss then reduces the same matrix in place and leaves the solution in Coef.
 * The comparisons use no tolerance, so a reordering that alters one rounding can fail a test. Some
 * tests write N and Matrix by hand and skip the fill.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/engine/EngineFixture.h"

namespace msapprox::test {
namespace {

TEST(FillMatrix, DegreeOneBlock) {
  TEngineUnderTest e;
  e.Set(-0.5L, 2, 1, 3, kTrapezoidRule);
  e->FillMatrix(e->Matrix);
  const Extended a = -0.5L, b = 2;
  // Entry [r][j] is the integral of x^(r + j) over [a, b]: with c = r + j + 1 it is (b^c - a^c)/c,
  // here 2.5, 1.875 and 8.125/3.
  EXPECT_EQ(e->Matrix[0][0], b - a);
  EXPECT_EQ(e->Matrix[0][1], (b * b - a * a) / 2);
  EXPECT_EQ(e->Matrix[1][0], e->Matrix[0][1]);
  EXPECT_EQ(e->Matrix[1][1], (b * b * b - a * a * a) / 3);
  EXPECT_TRUE(SameBits(e->Matrix[0][2], e->Trapezoid(3, 0)));
  EXPECT_TRUE(SameBits(e->Matrix[1][2], e->Trapezoid(3, 1)));
}

TEST(FillMatrix, GramEntriesOnUnitAndSymmetricIntervals) {
  TEngineUnderTest e;
  e.Set(0, 1, 40, 2, kSimpsonRule);
  e->FillMatrix(e->Matrix);
  for (int r = 0; r <= 40; ++r)
    for (int j = 0; j <= 40; ++j) ASSERT_EQ(e->Matrix[r][j], 1.0L / (r + j + 1)) << r << "," << j;
  e.Set(-1, 1, 40, 2, kSimpsonRule);
  e->FillMatrix(e->Matrix);
  // The ends give (1 - (-1)^c)/c with c = r + j + 1. An odd r + j has an even c and cancels to
  // exactly 0; an even one leaves 2/c, such as 2/3 at [1][1].
  for (int r = 0; r <= 40; ++r)
    for (int j = 0; j <= 40; ++j)
      ASSERT_EQ(e->Matrix[r][j], (r + j) % 2 ? 0.0L : 2.0L / (r + j + 1)) << r << "," << j;
}

TEST(FillMatrix, OverflowOfHighPowersAtDegree500) {
  TEngineUnderTest e;
  // The last diagonal entry needs b^(2N + 1) = b^1001. 84600^1001 is about 2e4932, above the
  // extended maximum of about 1.19e4932, while 84500^1001 is about 6e4931 and fits.
  e.Set(0, 84600, 500, 1, kTrapezoidRule);
  EXPECT_EQ(FaultOf([&] { e->FillMatrix(e->Matrix); }), FaultKind::Overflow);
  e.Set(0, 84500, 500, 1, kTrapezoidRule);
  EXPECT_EQ(FaultOf([&] { e->FillMatrix(e->Matrix); }), std::nullopt);
}

TEST(Gauss, SolvesTheTwoByTwoExampleExactly) {
  TEngineUnderTest e;
  e->N = 1;
  e->Matrix[0] = {};
  e->Matrix[1] = {};
  e->Matrix[0][0] = 1, e->Matrix[0][1] = 0.5L, e->Matrix[0][2] = 1;
  e->Matrix[1][0] = 0.5L, e->Matrix[1][1] = 1 / 3.0L, e->Matrix[1][2] = 0.5L;
  // Row 1 becomes 1/3 - 0.5 * 0.5 = 1/12 with right side 0.5 - 0.5 * 1 = 0, so Coef[1] is 0 and
  // Coef[0] is 1.
  e->Gauss(e->Matrix);
  EXPECT_EQ(e->Coef[0], 1);
  EXPECT_EQ(e->Coef[1], 0);
  EXPECT_EQ(e->Matrix[0][0], 1);
  EXPECT_EQ(e->Matrix[0][1], 0.5L);
  EXPECT_EQ(e->Matrix[0][2], 1);
  // The elimination leaves the entry below the diagonal as it was, while the pivot beside it is
  // replaced by 1.
  EXPECT_EQ(e->Matrix[1][0], 0.5L);
  EXPECT_EQ(e->Matrix[1][1], 1);
  EXPECT_EQ(e->Matrix[1][2], 0);
}

TEST(Gauss, EqualEndsGiveInvalidOperationAndKeepTheCoefficients) {
  TEngineUnderTest e;
  e.Set(0.5L, 0.5L, 3, 2, kTrapezoidRule);
  e->Coef[0] = 7, e->Coef[3] = 9;
  e->FillMatrix(e->Matrix);
  for (int r = 0; r <= 3; ++r)
    for (int j = 0; j <= 3; ++j) EXPECT_EQ(e->Matrix[r][j], 0);
  // The first normalisation divides 0 by 0. It faults before back substitution, the step that
  // writes Coef, so the values planted above survive.
  EXPECT_EQ(FaultOf([&] { e->Gauss(e->Matrix); }), FaultKind::InvalidOperation);
  EXPECT_EQ(e->Coef[0], 7);
  EXPECT_EQ(e->Coef[3], 9);
}

// The first fault is the one the k-i-j order meets first, though the engine eliminates in
// another order.
TEST(Gauss, FirstFaultInThePlainOrder) {
  struct Case {
    const char* name;
    std::vector<std::vector<Extended>> rows;
    FaultKind fault;
  };
  // The first entry divided by a zero pivot decides the kind: 1/0 is a division by zero, 0/0 an
  // invalid operation. In the last case the elimination passes, and 1e4000 * 1e1000 overflows when
  // Coef[0] is formed.
  const std::vector<Case> cases = {
      {"zero pivot, non-zero entry", {{0, 1, 1}, {1, 1, 1}}, FaultKind::DivisionByZero},
      {"zero pivot, zero entry", {{0, 0, 1}, {1, 1, 1}}, FaultKind::InvalidOperation},
      // Row 1 gets a zero pivot at k = 1, but row 2 overflows already at k = 0.
      {"overflow below before a later zero pivot",
       {{1, 1e1000L, 1, 1}, {1, 1e1000L, 5, 1}, {1e4000L, 1, 1, 1}},
       FaultKind::Overflow},
      // The same zero pivot with nothing else wrong.
      {"later zero pivot",
       {{1, 1e1000L, 1, 1}, {1, 1e1000L, 5, 1}, {1, 1, 1, 1}},
       FaultKind::DivisionByZero},
      {"quotient overflow", {{1e-4000L, 1e4000L, 1}, {1, 1, 1}}, FaultKind::Overflow},
      {"back substitution overflow", {{1, 1e4000L, 0}, {0, 1, 1e1000L}}, FaultKind::Overflow},
  };
  for (const auto& c : cases) {
    TEngineUnderTest e;
    e->N = static_cast<std::int32_t>(c.rows.size()) - 1;
    for (std::size_t r = 0; r < c.rows.size(); ++r)
      for (std::size_t j = 0; j < c.rows[r].size(); ++j) e->Matrix[r][j] = c.rows[r][j];
    EXPECT_EQ(Describe(FaultOf([&] { e->Gauss(e->Matrix); })), Describe(c.fault)) << c.name;
  }
}

// The engine's elimination against the reference on full systems of several sizes, odd and
// even: coefficients and the reduced matrix bit for bit.
TEST(Gauss, MatchesTheReferenceBitForBit) {
  for (std::int32_t n : {1, 2, 3, 4, 5, 8, 13, 30, 61}) {
    TEngineUnderTest e;
    e.Set(-0.75L, 1.5L, n, 3, kTrapezoidRule);
    TReferenceState ref;
    ref.A = -0.75L, ref.B = 1.5L, ref.N = n, ref.M = 3, ref.Rule = kTrapezoidRule;
    RefSolve(ref);
    e->FillMatrix(e->Matrix);
    e->Gauss(e->Matrix);
    for (int i = 0; i <= n; ++i)
      ASSERT_TRUE(SameBits(e->Coef[i], ref.Coef[i])) << "N " << n << " Coef[" << i << "]";
    EXPECT_EQ(e->Matrix[0][0], 1);
    EXPECT_EQ(e->Matrix[n][n], 1);
  }
}

// Normalised entries below the double range, which the fast elimination cannot split into two
// doubles, in the columns from 30 on (scaled by 2^-1100, exactly): those columns take their
// 80-bit path, the others their fast one, on one thread and on four.
TEST(Gauss, EntriesBelowTheDoubleRangeAsTheReference) {
  const std::int32_t n = 61;
  TEngineUnderTest filled;
  filled.Set(-0.75L, 1.5L, n, 3, kTrapezoidRule);
  filled->FillMatrix(filled->Matrix);
  // The right-hand side, column n + 1, is scaled too. Rows before 30 divide by unscaled pivots and
  // keep the factor 2^-1100, below the smallest double 2^-1074; from row 30 on the pivot carries
  // the same factor and the quotient loses it.
  for (int r = 0; r <= n; ++r)
    for (int j = 30; j <= n + 1; ++j)
      filled->Matrix[r][j] = std::ldexp(filled->Matrix[r][j], -1100);
  auto want = std::make_unique<TMatrix>(filled->Matrix);
  std::array<Extended, kMaxDegree + 1> coef{}, pivots{};
  RefGauss(*want, n, coef.data(), pivots.data());
  for (int threads : {1, 4}) {
    TEngineUnderTest e;
    e->SetThreadCount(threads);
    e->N = n;
    e->Matrix = filled->Matrix;
    e->Gauss(e->Matrix);
    for (int i = 0; i <= n; ++i) {
      ASSERT_TRUE(SameBits(e->Coef[i], coef[i])) << threads << " threads, Coef[" << i << "]";
      ASSERT_TRUE(SameBits(e->Pivots()[i], pivots[i])) << i;
    }
  }
}

TEST(EngineLimits, DegreesBeyondTheStorageAreRefused) {
  TEngineUnderTest e;
  e.Set(0, 1, 501, 1, kTrapezoidRule);
  EXPECT_THROW(e->FillMatrix(e->Matrix), std::invalid_argument);
  EXPECT_THROW(e->Gauss(e->Matrix), std::invalid_argument);
  EXPECT_THROW(e->Approx(0.5L), std::invalid_argument);
}

}  // namespace
}  // namespace msapprox::test
