// The degree chart drawn by a front end itself: where the plot goes beside the error axis' title
// and decade labels and above the degree axis' labels, its title and the legend; the labelled
// ticks of both axes; and the mapping of a point, the degree linear, the error logarithmic. Sizes
// with the fake font (7 pixels a character, lines of 15) on a chart of 600 x 400, margins 18 and
// 12, legend band 23.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "display/DegreeChartLayout.h"
#include "tests/display/FakeTextMeasure.h"

namespace {

using msapprox::TDegreePlot;

TDegreePlot Plot(int lowDecade, int highDecade, int decadeStep) {
  TDegreePlot plot;
  plot.XMin = 1;
  plot.XMax = 40;
  plot.XStep = 5;
  plot.LowDecade = lowDecade;
  plot.HighDecade = highDecade;
  plot.DecadeStep = decadeStep;
  plot.YMin = std::max(std::pow(10.0, lowDecade), std::numeric_limits<double>::denorm_min());
  plot.YMax = std::pow(10.0, highDecade);
  return plot;
}

std::vector<std::string> Labels(const std::vector<msapprox::TDegreeTick>& ticks) {
  std::vector<std::string> labels;
  for (const auto& tick : ticks) labels.push_back(tick.Label);
  return labels;
}

// Left: margin 18, the turned title's line 15, gap 6, "1E-6" 28, gap 6: the plot from 73. Right:
// the margin, since half of "40" fits in it. Top: margin and half a line. Bottom: the legend at
// 365, 6 above it the title's line, over it the labels' line and their gap of 4.
TEST(DegreeChartLayout, PlotBetweenTheAxesTitlesLabelsAndLegend) {
  const TDegreePlot plot = Plot(-6, 0, 1);
  const auto layout = msapprox::LayOutDegreeChart(plot, {600, 400, 23}, TFakeTextMeasure());
  EXPECT_EQ(layout.Legend, (msapprox::TPixelRect{18, 365, 564, 23}));
  EXPECT_EQ(layout.Plot, (msapprox::TPixelRect{73, 19.5, 509, 325 - 19.5}));
  EXPECT_EQ(layout.XTitleTop, 344);
  EXPECT_EQ(layout.XTitleCentre, 73 + 509 / 2.0);
  EXPECT_EQ(layout.YTitleCentreX, 18 + 7.5);
  EXPECT_EQ(layout.YTitleCentreY, 19.5 + (325 - 19.5) / 2);

  EXPECT_EQ(Labels(layout.XTicks),
            (std::vector<std::string>{"5", "10", "15", "20", "25", "30", "35", "40"}));
  EXPECT_DOUBLE_EQ(layout.XTicks.front().At, 73 + 4.0 / 39 * 509);
  EXPECT_DOUBLE_EQ(layout.XTicks.back().At, 582);
  EXPECT_EQ(Labels(layout.YTicks),
            (std::vector<std::string>{"1E-6", "1E-5", "1E-4", "1E-3", "1E-2", "1E-1", "1E0"}));
  EXPECT_DOUBLE_EQ(layout.YTicks.front().At, 325);
  EXPECT_DOUBLE_EQ(layout.YTicks[3].At, 19.5 + (325 - 19.5) / 2);
  EXPECT_DOUBLE_EQ(layout.YTicks.back().At, 19.5);
}

TEST(DegreeChartLayout, PointsMapLinearlyInDegreeAndByDecadeInError) {
  const TDegreePlot plot = Plot(-6, 0, 1);
  const msapprox::TPixelRect rect{80, 20, 500, 300};
  struct TCase {
    msapprox::TDegreePoint Point;
    double X, Y;
  };
  const TCase cases[] = {
      {{1, 1e-6}, 80, 320},
      {{40, 1}, 580, 20},
      {{20.5, 1e-3}, 330, 170},
      {{10, 0}, 80 + 9.0 / 39 * 500, 320},  // not positive: at the bottom
  };
  for (const TCase& c : cases) {
    const msapprox::TPlotPoint at = msapprox::DegreePixel(plot, rect, c.Point);
    EXPECT_DOUBLE_EQ(at.X, c.X) << c.Point.X;
    EXPECT_DOUBLE_EQ(at.Y, c.Y) << c.Point.Y;
  }
}

// Best errors down to 1e-330 are kept above the smallest double (about 4.9e-324): the decade
// 1E-330 has no label, 1E-300 is the lowest one and sits above the plot's bottom.
TEST(DegreeChartLayout, DecadesBelowTheDoublesRangeAreLeftOut) {
  const TDegreePlot plot = Plot(-330, 0, 30);
  const auto layout = msapprox::LayOutDegreeChart(plot, {600, 400, 23}, TFakeTextMeasure());
  ASSERT_EQ(layout.YTicks.size(), 11u);
  EXPECT_EQ(layout.YTicks.front().Label, "1E-300");
  EXPECT_LT(layout.YTicks.front().At, layout.Plot.Bottom() - 10);
  EXPECT_EQ(layout.YTicks.back().Label, "1E0");
}

}  // namespace
