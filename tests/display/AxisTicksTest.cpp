// Axis labels in the "#,##0.###" style and in the scientific form with the separators of several
// locales, the choice of labelled ticks and of their form, the tick values and the left axis'
// lines.
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/AxisTicks.h"

namespace {

using msapprox::AxisLabelText;
using msapprox::ChooseAxisTicks;
using msapprox::ScientificLabelText;
using msapprox::TickLabelText;
using msapprox::TNumberSeparators;

// The separators Qt's locales give (decimal, group).
const TNumberSeparators kEnUs{".", ","};
const TNumberSeparators kDeDe{",", "."};
const TNumberSeparators kRuRu{",", "\u00a0"};
const TNumberSeparators kDeCh{".", "\u2019"};
const TNumberSeparators kC{".", ","};

TEST(AxisLabelText, GroupsDigitsAndRoundsToThreeDecimals) {
  struct TCase {
    const TNumberSeparators& Separators;
    double Value;
    const char* Expected;
  };
  const TCase cases[] = {
      {kEnUs, 0.25, "0.25"},
      {kEnUs, 1, "1"},
      {kEnUs, 1234.5, "1,234.5"},
      {kEnUs, 0, "0"},
      {kEnUs, 123, "123"},
      {kEnUs, 12345678, "12,345,678"},
      {kEnUs, -1234567.891, "-1,234,567.891"},
      {kEnUs, 1e21, "1,000,000,000,000,000,000,000"},
      // Three decimals, rounded half away from zero from the shortest decimal form; no sign on a
      // value that rounds to zero; a carry reaches the integer digits and their grouping.
      {kEnUs, 0.1 + 0.2, "0.3"},
      {kEnUs, 0.0625, "0.063"},
      {kEnUs, -0.0625, "-0.063"},
      {kEnUs, 0.0005, "0.001"},
      {kEnUs, 0.0004999, "0"},
      {kEnUs, -0.0004, "0"},
      {kEnUs, -0.0, "0"},
      {kEnUs, 999.9996, "1,000"},
      {kEnUs, 5e-324, "0"},
      {kDeDe, 1234.5, "1.234,5"},
      {kDeDe, 0.25, "0,25"},
      {kDeDe, -1234567.891, "-1.234.567,891"},
      {kRuRu, 1234.5, "1\u00a0234,5"},
      {kDeCh, 1234567.5, "1\u2019234\u2019567.5"},
      {kC, 1234.5, "1,234.5"},
      // A locale without a decimal separator writes a point; one without grouping groups nothing.
      {TNumberSeparators{"", ","}, 1234.5, "1,234.5"},
      {TNumberSeparators{",", ""}, 1234567.5, "1234567,5"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(AxisLabelText(c.Value, c.Separators), c.Expected) << c.Value;
}

TEST(ScientificLabelText, DigitsDownToTheStepsLast) {
  struct TCase {
    const TNumberSeparators& Separators;
    double Value, Step;
    const char* Expected;
  };
  const TCase cases[] = {
      {kEnUs, 1e300, 5e299, "1E300"},
      {kEnUs, -1.5e300, 5e299, "-1.5E300"},
      {kEnUs, 5e299, 5e299, "5E299"},
      {kEnUs, 2e-301, 2e-301, "2E-301"},
      {kEnUs, 1e-300, 2e-301, "1E-300"},
      // Digits down to the step's last one; trailing zeros dropped.
      {kEnUs, 6.2499995e-62, 5e-69, "6.2499995E-62"},
      {kEnUs, 6.25e-62, 5e-69, "6.25E-62"},
      {kEnUs, 1.05e15, 5e13, "1.05E15"},
      {kEnUs, 1.5e308, 1.5e308, "1.5E308"},
      // A value reached by adding steps rounds to the step's digits; one within a billionth of
      // the step of zero is zero.
      {kEnUs, 0.1 + 0.2, 0.1, "3E-1"},
      {kEnUs, 3e-310, 5e299, "0"},
      {kEnUs, 0, 1e-301, "0"},
      {kDeDe, -2.5e-301, 5e-302, "-2,5E-301"},
      {kRuRu, 1.5e300, 5e299, "1,5E300"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ScientificLabelText(c.Value, c.Step, c.Separators), c.Expected)
        << c.Value << " by " << c.Step;
}

TEST(ChooseAxisTicks, NiceStepsAndTheirForm) {
  struct TCase {
    const char* Name;
    double Lo, Hi;
    int MaxTicks;
    double Step;
    int Decimals;
    double First;
    bool Scientific;
  };
  const TCase cases[] = {
      {"unit, 11 ticks", 0.0, 1.0, 11, 0.1, 1, 0.0, false},
      {"unit, 6 ticks", 0.0, 1.0, 6, 0.2, 1, 0.0, false},
      {"symmetric", -1.0, 1.0, 11, 0.2, 1, -1.0, false},
      {"first multiple above lo", 0.06, 1.02, 10, 0.2, 1, 0.2, false},
      {"hundreds", 0.0, 1234.5, 6, 500.0, 0, 0.0, false},
      {"fives", 0.0, 0.04, 10, 0.005, 3, 0.0, false},
      // Grouped digits down to the labels' resolution of 0.001 while that still gives as many
      // ticks ...
      {"thousandths", 0.0, 0.002, 10, 0.001, 3, 0.0, false},
      // ... and scientific below it, where 0.001 leaves fewer: [0, 1e-6] would show only "0".
      {"below 0.001", 0.0, 1e-6, 10, 2e-7, 3, 0.0, true},
      // The first multiple is lo itself, which the step's rounding leaves a hair below it.
      {"tiny, far from zero", 6.2499994e-62, 6.25e-62, 6, 2e-69, 3, 6.2499994e-62, true},
      // Steps are the doubles nearest their decimal form (5 * 1e-67 is not), so that labels
      // carry the step's one digit.
      {"steps read from their decimal form", 6.25e-62, 6.25e-62 + 4.9e-66, 11, 5e-67, 3, 6.25e-62,
       true},
      // Grouped digits below 1e16, scientific from there.
      {"quadrillions", 9e14, 1.1e15, 5, 5e13, 0, 9e14, false},
      {"ten quadrillions", 0.0, 1e16, 5, 5e15, 0, 0.0, true},
      {"+-1e300", -1e300, 1e300, 5, 5e299, 0, -1e300, true},
      // The two smallest doubles: a step of one subnormal, whose sums are exact.
      {"subnormals", 0.0, 5e-324, 10, 5e-324, 3, 0.0, true},
      // No power of ten fits: the span itself.
      {"near the double range", 0.0, 1.5e308, 2, 1.5e308, 0, 0.0, true},
      {"at least two ticks", 0.0, 1.0, 0, 1.0, 0, 0.0, false},
  };
  for (const TCase& c : cases) {
    const auto ticks = ChooseAxisTicks(c.Lo, c.Hi, c.MaxTicks);
    EXPECT_EQ(ticks.step, c.Step) << c.Name;
    EXPECT_EQ(ticks.decimals, c.Decimals) << c.Name;
    EXPECT_EQ(ticks.first, c.First) << c.Name;
    EXPECT_EQ(ticks.scientific, c.Scientific) << c.Name;
  }
}

// Over many ranges and tick budgets, from wide ones to a few units in the last place of their
// magnitude: the step is 1, 2 or 5 times a power of ten, the ticks stay within the budget and the
// range, the first at most a step above its low end, there are at least two where the budget
// allows eight (a step of at most 2.5 / 7 of the span), and their labels all differ.
TEST(ChooseAxisTicks, StaysWithinLimits) {
  for (double lo : {-7.3e5, -1.0, -0.013, 0.0, 0.5, 3.0, 2.2e9, 1e-300, -3e299}) {
    for (double span : {1e-303, 2e-9, 0.0004, 0.004, 0.37, 1.0, 12.5, 999.0, 4.4e7, 1e299}) {
      for (int maxTicks : {2, 3, 5, 8, 13, 21}) {
        const double hi = lo + span;
        if (!(hi > lo)) continue;  // below the doubles' resolution there
        const auto ticks = ChooseAxisTicks(lo, hi, maxTicks);
        const std::string where = "[" + std::to_string(lo) + " + " + std::to_string(span) +
                                  "] in " + std::to_string(maxTicks);
        const double mantissa = ticks.step / std::pow(10.0, std::floor(std::log10(ticks.step)));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                    std::fabs(mantissa - 5) < 1e-9 || std::fabs(mantissa - 10) < 1e-9)
            << where;
        const std::vector<double> offsets = msapprox::TickOffsets(lo, hi, ticks);
        const std::vector<std::string> labels = msapprox::TickLabelTexts(lo, hi, ticks, kEnUs);
        ASSERT_EQ(labels.size(), offsets.size()) << where;
        if (!offsets.empty()) {
          EXPECT_TRUE(offsets.front() >= 0 && offsets.front() <= ticks.step) << where;
          EXPECT_LE(offsets.back(), hi - lo) << where;
        }
        EXPECT_LE(int(labels.size()), maxTicks) << where;
        EXPECT_TRUE(maxTicks < 8 || labels.size() >= 2) << where;
        EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), labels.size())
            << where;
      }
    }
  }
}

// Ranges so narrow beside their magnitude that every label would need more than 12 digits: the
// tick at the value of the range with the fewest digits in full, the others by their offset from
// it, placed by their distance from the range's low end (in units of the step here).
TEST(ChooseAxisTicks, OffsetFormForNarrowRangesFarFromZero) {
  struct TCase {
    const char* Name;
    double Lo, Hi;
    int MaxTicks;
    std::vector<std::string> Labels;
    std::vector<double> Steps;  // each tick's distance from lo, in steps
  };
  const double ulp1 = 0x1p-52;  // the doubles' spacing above 1
  const TCase cases[] = {
      {"[1e15, 1e15 + 1], nine doubles",
       1e15,
       1e15 + 1,
       6,
       {"1,000,000,000,000,000", "+0.2", "+0.4", "+0.6", "+0.8", "+1"},
       {0, 1, 2, 3, 4, 5}},
      // Zoomed in around 1e15 + 0.5: ticks on both sides of it.
      {"around 1e15 + 0.5",
       1e15 + 0.25,
       1e15 + 0.75,
       6,
       {"-0.2", "-0.1", "1,000,000,000,000,000.5", "+0.1", "+0.2"},
       {0.5, 1.5, 2.5, 3.5, 4.5}},
      // Three doubles: offsets below the doubles' spacing, placed where they are.
      {"1 and the next two doubles", 1, 1 + 2 * ulp1, 5, {"1", "+2E-16", "+4E-16"}, {0, 1, 2}},
      {"below zero",
       -1e15 - 1,
       -1e15,
       6,
       {"-1", "-0.8", "-0.6", "-0.4", "-0.2", "-1,000,000,000,000,000"},
       {0, 1, 2, 3, 4, 5}},
      // The base in the scientific form beyond 1e16, the offsets too.
      {"near 1e300", 1e300, 1e300 + 1.1e287, 6, {"1E300", "+5E286", "+1E287"}, {0, 1, 2}},
      // Grouped digits a thousandth apart would need 13 digits: 123,456,789.0002 and so on.
      {"a thousandth at 123,456,789",
       123456789,
       123456789.001,
       7,
       {"123,456,789", "+2E-4", "+4E-4", "+6E-4", "+8E-4", "+1E-3"},
       {0, 1, 2, 3, 4, 5}},
  };
  for (const TCase& c : cases) {
    const auto ticks = ChooseAxisTicks(c.Lo, c.Hi, c.MaxTicks);
    EXPECT_TRUE(ticks.offset) << c.Name;
    EXPECT_EQ(msapprox::TickLabelTexts(c.Lo, c.Hi, ticks, kEnUs), c.Labels) << c.Name;
    const std::vector<double> offsets = msapprox::TickOffsets(c.Lo, c.Hi, ticks);
    ASSERT_EQ(offsets.size(), c.Steps.size()) << c.Name;
    for (std::size_t i = 0; i < offsets.size(); ++i)
      EXPECT_NEAR(offsets[i] / ticks.step, c.Steps[i], 1e-6) << c.Name << ", tick " << i;
  }
  // The other forms keep up to 12 digits: 10,000,000,000.2 and the like.
  EXPECT_FALSE(ChooseAxisTicks(1e10, 1e10 + 1, 6).offset);
  EXPECT_EQ(msapprox::TickLabelTexts(1e10, 1e10 + 1, ChooseAxisTicks(1e10, 1e10 + 1, 6), kRuRu)[1],
            "10\u00a0000\u00a0000\u00a0000,2");
}

// The values a chart's grid steps through: from the first multiple by repeated addition, those
// within the range; nothing for a step that is not positive.
TEST(TickValues, StepFromTheFirstMultipleWithinTheRange) {
  msapprox::TAxisTicks ticks;
  ticks.step = 0.1;
  ticks.first = 0;
  // 0.1 added up: 0.30000000000000004 and 0.7999999999999999, as a grid reaches them.
  EXPECT_EQ(msapprox::TickValues(0, 0.85, ticks),
            (std::vector<double>{0, 0.1, 0.2, 0.30000000000000004, 0.4, 0.5, 0.6, 0.7,
                                 0.7999999999999999}));
  ticks.first = -0.2;
  EXPECT_EQ(msapprox::TickValues(-0.05, 0.15, ticks), (std::vector<double>{0, 0.1}));
  ticks.step = 0;
  EXPECT_TRUE(msapprox::TickValues(0, 1, ticks).empty());
}

TEST(LabelLines, BreaksAtEverySpace) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(msapprox::LabelLines("1,234.5"), Lines{"1,234.5"});
  EXPECT_EQ(msapprox::LabelLines("1 234 567,5"), (Lines{"1", "234", "567,5"}));
  // A no-break space (ru_RU's group separator) is no place to break.
  EXPECT_EQ(msapprox::LabelLines("1\u00a0234,5"), Lines{"1\u00a0234,5"});
  EXPECT_EQ(msapprox::LabelLines(""), Lines{""});
}

}  // namespace
