// The chart's margins, and a self-drawn chart's plot and legend inside them.
#include <gtest/gtest.h>

#include "display/ChartLayout.h"
#include "tests/display/FakeTextMeasure.h"

namespace {

TEST(ChartMargins, ThreePercentRoundedHalfUp) {
  struct TCase {
    int Width, Height, Horizontal, Vertical;
  };
  const TCase cases[] = {
      {695, 519, 21, 16},  // the window's chart: 20.85 and 15.57
      {50, 150, 2, 5},     // 1.5 and 4.5 go up
      {49, 16, 1, 0},      // 1.47 and 0.48
      {0, 0, 0, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(msapprox::ChartMargins(c.Width, c.Height),
              (msapprox::TChartMargins{c.Horizontal, c.Vertical}))
        << c.Width << " x " << c.Height;
}

// 695 x 519 with a legend band of 30: margins 21 and 16; the left labels of [0, 1] ("0.1" and
// the like, 21 pixels) and their gap left of the plot; the bottom labels' line and the legend
// below it.
TEST(LayOutChart, PlotBesideItsLabelsAboveTheLegend) {
  const TFakeTextMeasure measure;
  msapprox::TPlotView view;
  view.ClearCurve(0);
  view.AddCurvePoint(0, 0, 0);
  view.AddCurvePoint(0, 1, 0.98);
  view.Flush();
  const msapprox::TChartLayout layout = msapprox::LayOutChart(view, {695, 519, 30}, measure);
  EXPECT_EQ(layout.Legend, (msapprox::TPixelRect{21, 519 - 16 - 30, 695 - 42, 30}));
  EXPECT_EQ(layout.Plot.Left, 21 + 21 + msapprox::kLeftLabelGap);
  EXPECT_EQ(layout.Plot.Right(), 695 - 21);
  EXPECT_EQ(layout.Plot.Top, 16 + 7.5);
  EXPECT_EQ(layout.Plot.Bottom(),
            layout.Legend.Top - msapprox::kLegendGap - 15 - msapprox::kBottomLabelGap);
  // The ticks the view keeps are those of this plot: one per 0.1, labels that fit beside it.
  EXPECT_EQ(view.Ticks().Y.step, 0.1);
  EXPECT_EQ(msapprox::LeftLabelsWidth(view.LeftLabels(layout.Plot), measure), 21);
}

}  // namespace
