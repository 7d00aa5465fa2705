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
      // Never below 16 units in the last place, where adding the step would stand still.
      {"coarse doubles", 1e15, 1e15 + 1, 10, 2.0, 0, 1e15, false},
      // Grouped digits below 1e16, scientific from there.
      {"quadrillions", 9e14, 1.1e15, 5, 5e13, 0, 9e14, false},
      {"ten quadrillions", 0.0, 1e16, 5, 5e15, 0, 0.0, true},
      {"+-1e300", -1e300, 1e300, 5, 5e299, 0, -1e300, true},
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

// Over many ranges and tick budgets: the step is 1, 2 or 5 times a power of ten, the ticks from
// `first` stay within the budget and the range, there are at least two where the budget allows
// eight (a step of at most 2.5 / 7 of the span) and the span is 64 units in the last place, and
// their labels all differ.
TEST(ChooseAxisTicks, StaysWithinLimits) {
  for (double lo : {-7.3e5, -1.0, -0.013, 0.0, 0.5, 3.0, 2.2e9, 1e-300, -3e299}) {
    for (double span : {1e-303, 2e-9, 0.0004, 0.004, 0.37, 1.0, 12.5, 999.0, 4.4e7, 1e299}) {
      for (int maxTicks : {2, 3, 5, 8, 13, 21}) {
        const double hi = lo + span;
        const auto ticks = ChooseAxisTicks(lo, hi, maxTicks);
        const std::string where = "[" + std::to_string(lo) + " + " + std::to_string(span) +
                                  "] in " + std::to_string(maxTicks);
        const double mantissa = ticks.step / std::pow(10.0, std::floor(std::log10(ticks.step)));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                    std::fabs(mantissa - 5) < 1e-9 || std::fabs(mantissa - 10) < 1e-9)
            << where;
        EXPECT_TRUE(ticks.first >= lo && ticks.first - ticks.step < lo) << where;
        const double sum = std::fabs(lo) + std::fabs(hi);
        if (!(hi - lo > 64 * (std::nextafter(sum, INFINITY) - sum))) continue;  // too fine
        std::vector<std::string> labels;
        for (double v = ticks.first; v <= hi; v += ticks.step)
          labels.push_back(TickLabelText(v, ticks, kEnUs));
        EXPECT_LE(int(labels.size()), maxTicks) << where;
        EXPECT_TRUE(maxTicks < 8 || labels.size() >= 2) << where;
        EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), labels.size())
            << where;
      }
    }
  }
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
