// The degree chart's pieces: both curves against the analysis's sweep made apart, gaps where a
// figure is missing, not positive or not finite, the faults' marks at the bottom, the y range in
// whole decades at the smallest step that keeps the figures to 12 labels, the bottom axis' range
// and step, the run's mark, the legend, the decades' labels in the main chart's scientific style.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "display/AxisTicks.h"
#include "display/DegreePlot.h"

namespace msapprox {
namespace {

TSweepResult Sweep(Extended a, Extended b, int m, int rule, int to) {
  TSweepInputs inputs;
  inputs.A = a;
  inputs.B = b;
  inputs.M = m;
  inputs.Rule = rule;
  inputs.From = 1;
  inputs.To = to;
  return RunSweep(inputs);
}

std::size_t PointCount(const TDegreeCurve& curve) {
  std::size_t count = 0;
  for (const auto& piece : curve.Pieces) count += piece.size();
  return count;
}

TSweepRow Row(int degree, std::optional<double> computed, std::optional<double> best) {
  TSweepRow row;
  row.Degree = degree;
  row.L2Error = computed;
  row.BestL2Error = best;
  return row;
}

TEST(DegreePlot, CurvesOfTheSweepAndTheRunsMark) {
  const TSweepResult sweep = Sweep(-1, 1, 10, kSimpsonRule, 40);
  const TDegreePlot plot = DegreePlot(sweep.Rows, 40, 6);
  ASSERT_EQ(plot.Computed.Pieces.size(), 1u);
  ASSERT_EQ(plot.Best.Pieces.size(), 1u);
  EXPECT_EQ(PointCount(plot.Computed), 40u);
  EXPECT_EQ(PointCount(plot.Best), 40u);
  EXPECT_EQ(plot.Computed.Pieces[0][5], (TDegreePoint{6, *sweep.Rows[5].L2Error}));
  EXPECT_EQ(plot.Best.Pieces[0][39], (TDegreePoint{40, *sweep.Rows[39].BestL2Error}));
  EXPECT_LE(plot.YMin, *sweep.Rows[39].BestL2Error);
  EXPECT_EQ(plot.XMax, 40);
  EXPECT_TRUE(plot.Faults.empty());
  // The run's degree: a dashed vertical line at N = 6 over the whole y range.
  ASSERT_TRUE(plot.Mark);
  EXPECT_EQ(plot.Mark->Name, "N = 6");
  EXPECT_EQ(plot.Mark->Bottom, (TDegreePoint{6, plot.YMin}));
  EXPECT_EQ(plot.Mark->Top, (TDegreePoint{6, plot.YMax}));
  EXPECT_EQ(DegreeLegend(plot),
            (std::vector<std::string>{"наилучшая ‖f − Q‖₂", "‖f − P‖₂ вычисленного P", "N = 6"}));
  // A mark beyond the top degree, or before any run, is not drawn.
  EXPECT_FALSE(DegreePlot(sweep.Rows, 40, 41).Mark);
  EXPECT_FALSE(DegreePlot(sweep.Rows, 40, 0).Mark);
}

// On [0, 1e20] a run of degree 123 or more faults in its normal equations.
TEST(DegreePlot, FaultingDegreesAreMarksAndGaps) {
  const TSweepResult sweep = Sweep(0, 1e20L, 5, kTrapezoidRule, 130);
  const TDegreePlot plot = DegreePlot(sweep.Rows, 130, 6);
  ASSERT_EQ(plot.Faults.size(), 8u);
  EXPECT_EQ(plot.Faults.front(), (TDegreePoint{123, plot.YMin}));
  EXPECT_EQ(plot.Faults.back(), (TDegreePoint{130, plot.YMin}));
  // No point of either curve at a faulting degree, and no zeros standing in for them.
  for (const TDegreeCurve* curve : {&plot.Computed, &plot.Best}) {
    for (const auto& piece : curve->Pieces) {
      for (const TDegreePoint& p : piece) {
        EXPECT_LT(p.X, 123);
        EXPECT_GT(p.Y, 0);
      }
    }
  }
  EXPECT_EQ(DegreeLegend(plot).at(2), "сбой до коэффициентов");
}

TEST(DegreePlot, GapsSplitACurveIntoPieces) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<TSweepRow> rows = {
      Row(1, std::nullopt, 2e-2), Row(2, 1e-3, 1e-3), Row(3, 2e-3, 0),   Row(4, inf, 1e-4),
      Row(5, 1e-5, -1e-5),        Row(6, 1e-6, nan),  Row(7, nan, 1e-7), Row(8, 3e-8, 3e-8),
  };
  const TDegreePlot plot = DegreePlot(rows, 8, 0);
  using TPieces = std::vector<std::vector<TDegreePoint>>;
  EXPECT_EQ(plot.Computed.Pieces,
            (TPieces{{{2, 1e-3}, {3, 2e-3}}, {{5, 1e-5}, {6, 1e-6}}, {{8, 3e-8}}}));
  EXPECT_EQ(plot.Best.Pieces,
            (TPieces{{{1, 2e-2}, {2, 1e-3}}, {{4, 1e-4}}, {{7, 1e-7}, {8, 3e-8}}}));
  EXPECT_EQ(plot.LowDecade, -8);
  EXPECT_EQ(plot.HighDecade, -1);
}

TEST(DegreePlot, ErrorAxisInWholeDecades) {
  struct TCase {
    const char* Name;
    std::vector<double> Figures;
    int Low, High, Step;
  };
  const TCase cases[] = {
      {"no figures", {}, -20, 0, 2},
      {"a power of ten alone: a decade above it", {1}, 0, 1, 1},
      {"within 12 labels", {3e-5, 2e-2}, -5, -1, 1},
      {"best errors over 33 decades: a label every 3", {1, 2e-33}, -33, 0, 3},
      {"widened to multiples of the step", {0.5, 3e-39}, -40, 0, 4},
      // -31..4 takes 12 labels at a step of 3; moved out to its multiples, 14.
      {"widened by a label at each end", {5e3, 2e-31}, -33, 6, 3},
      {"up to the double's largest", {1.7e308}, 308, 309, 1},
      {"the smallest subnormal", {5e-324}, -324, -323, 1},
  };
  for (const TCase& c : cases) {
    std::vector<TSweepRow> rows;
    for (const double figure : c.Figures) rows.push_back(Row(int(rows.size()) + 1, figure, figure));
    const TDegreePlot plot = DegreePlot(rows, 40, 0);
    EXPECT_EQ(plot.LowDecade, c.Low) << c.Name;
    EXPECT_EQ(plot.HighDecade, c.High) << c.Name;
    EXPECT_EQ(plot.DecadeStep, c.Step) << c.Name;
    EXPECT_LE((plot.HighDecade - plot.LowDecade) / plot.DecadeStep + 1, 14) << c.Name;
    // The ends are powers of ten within the double's range, never zero or infinite.
    EXPECT_GT(plot.YMin, 0) << c.Name;
    EXPECT_TRUE(std::isfinite(plot.YMax)) << c.Name;
    for (const double figure : c.Figures) {
      EXPECT_LE(plot.YMin, figure) << c.Name;
      EXPECT_GE(plot.YMax, figure) << c.Name;
    }
  }
}

// The labels read as the main chart writes the same powers of ten in its scientific form.
TEST(DegreePlot, DecadeLabelsInTheMainChartsStyle) {
  const TNumberSeparators comma{",", " "};
  for (const int decade : {-300, -20, -5, -1, 0, 1, 2, 16, 308}) {
    const double power = std::stod("1e" + std::to_string(decade));
    EXPECT_EQ(DecadeLabel(decade), ScientificLabelText(power, power, comma)) << decade;
  }
  EXPECT_EQ(DecadeLabel(-5), "1E-5");
  EXPECT_EQ(DecadeLabel(0), "1E0");
  EXPECT_EQ(DecadeLabel(-324), "1E-324");
}

TEST(DegreePlot, DegreeAxisRangeAndStep) {
  struct TCase {
    int Top;
    double Min, Max, Step;
  };
  const TCase cases[] = {
      {0, 0.5, 1.5, 1},  {1, 0.5, 1.5, 1},  {10, 1, 10, 1},    {11, 1, 11, 2},    {40, 1, 40, 5},
      {100, 1, 100, 10}, {101, 1, 101, 20}, {250, 1, 250, 25}, {251, 1, 251, 50}, {500, 1, 500, 50},
  };
  for (const TCase& c : cases) {
    const TDegreePlot plot = DegreePlot({}, c.Top, 0);
    EXPECT_EQ(plot.XMin, c.Min) << c.Top;
    EXPECT_EQ(plot.XMax, c.Max) << c.Top;
    EXPECT_EQ(plot.XStep, c.Step) << c.Top;
  }
  EXPECT_TRUE(DegreeLegend(DegreePlot({}, 40, 0)).empty());
}

}  // namespace
}  // namespace msapprox
