// The chart without drawing: the points kept in order, the ranges over both curves, zooming by
// rectangle and by drag, the mapping between values and a plot's pixels, the points a front end
// strokes, and the ticks chosen for a plot.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/PlotView.h"
#include "tests/display/FakeTextMeasure.h"

namespace {

using msapprox::TPixelPoint;
using msapprox::TPixelRect;
using msapprox::TPlotPoint;
using msapprox::TPlotView;
using msapprox::TValueRange;

constexpr double kMax = std::numeric_limits<double>::max();

void Show(TPlotView& view, const std::vector<TPlotPoint>& function,
          const std::vector<TPlotPoint>& approximation = {}) {
  view.ClearCurve(0);
  view.ClearCurve(1);
  for (const TPlotPoint& p : function) view.AddCurvePoint(0, p.X, p.Y);
  for (const TPlotPoint& p : approximation) view.AddCurvePoint(1, p.X, p.Y);
  view.Flush();
}

// Points added with these x values, y numbering them in arrival order; the order of the y values
// the curve keeps.
TEST(PlotViewPoints, KeepAscendingXAndArrivalOrder) {
  struct TCase {
    const char* Name;
    std::vector<double> Xs, Order;
  };
  const TCase cases[] = {
      {"ascending: appended", {0, 1, 2}, {0, 1, 2}},
      {"equal x keep arrival order", {5, 5, 5, 5}, {0, 1, 2, 3}},
      {"smaller x goes after the last not greater", {1, 3, 2, 2}, {0, 2, 3, 1}},
      {"smallest goes to the front", {2, 3, -1}, {2, 0, 1}},
      {"equal to an inner x goes after it", {1, 2, 3, 2}, {0, 1, 3, 2}},
  };
  for (const TCase& c : cases) {
    TPlotView view;
    for (int curve = 0; curve < 2; ++curve) {
      view.ClearCurve(curve);
      for (std::size_t i = 0; i < c.Xs.size(); ++i) view.AddCurvePoint(curve, c.Xs[i], double(i));
    }
    view.Flush();
    for (int curve = 0; curve < 2; ++curve) {
      std::vector<double> ys;
      for (const TPlotPoint& p : view.Points(curve)) ys.push_back(p.Y);
      EXPECT_EQ(ys, c.Order) << c.Name << ", curve " << curve;
    }
  }
}

// What arrives is taken on by Flush(), which reports whether anything did; curves that were not
// touched keep their points, one added to without a clear goes on from them, other indices are
// ignored.
TEST(PlotViewPoints, TakenOnByFlush) {
  TPlotView view;
  EXPECT_FALSE(view.Flush());
  view.ClearCurve(0);
  view.AddCurvePoint(0, 1, 2);
  view.AddCurvePoint(1, 3, 4);
  EXPECT_TRUE(view.HasChanges());
  EXPECT_TRUE(view.Points(0).empty());
  EXPECT_TRUE(view.Flush());
  EXPECT_FALSE(view.HasChanges());
  EXPECT_EQ(view.Points(0), (std::vector<TPlotPoint>{{1, 2}}));
  EXPECT_EQ(view.Points(1), (std::vector<TPlotPoint>{{3, 4}}));

  view.AddCurvePoint(0, 0, 5);
  view.ClearCurve(2);
  view.AddCurvePoint(-1, 9, 9);
  EXPECT_TRUE(view.Flush());
  EXPECT_EQ(view.Points(0), (std::vector<TPlotPoint>{{0, 5}, {1, 2}}));
  EXPECT_EQ(view.Points(1), (std::vector<TPlotPoint>{{3, 4}}));
  view.ClearCurve(7);
  view.AddCurvePoint(2, 0, 0);
  EXPECT_FALSE(view.HasChanges());
  EXPECT_FALSE(view.Flush());
}

TEST(PlotViewRanges, OverAllPointsOfBothCurves) {
  struct TCase {
    const char* Name;
    std::vector<TPlotPoint> Function, Approximation;
    TValueRange X, Y;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const TCase cases[] = {
      // The highest value 2 % of the plot height below the top: 1 + 2/98.
      {"no points", {}, {}, {0, 1}, {0, 1.0204081632653061}},
      {"both curves",
       {{-0.5, 0.25}, {0.5, 0.75}},
       {{-1, 0.5}, {2, 1.25}},
       {-1, 2},
       {0.25, 1.2704081632653061}},
      // a = b: the middle value +/- 1, the y range over it with its headroom.
      {"equal values",
       std::vector<TPlotPoint>(101, {0.5, 0.5}),
       {},
       {-0.5, 1.5},
       {-0.5, 1.5408163265306123}},
      // Too close to resolve: +/- 10 % of the magnitude around the middle, 1e15 + 0.5.
      {"too close to resolve",
       {{1e15, 0}, {1e15 + 1, 1}},
       {},
       {9e14 + 0.5, 1.1e15 + 0.5},
       {0, 1.0204081632653061}},
      // b = 1e309 faults after x = 17e307: the range up to there, mappable as it is.
      {"up to 1.7e308", {{0, 1}, {17e307, 0}}, {}, {0, 17e307}, {0, 1.0204081632653061}},
      {"values that are not finite are skipped",
       {{0, nan}, {1, inf}, {nan, 2}, {2, 3}},
       {},
       {0, 2},
       {2, 3.020408163265306}},
  };
  for (const TCase& c : cases) {
    TPlotView view;
    Show(view, c.Function, c.Approximation);
    EXPECT_EQ(view.FullX(), c.X) << c.Name << ": " << view.FullX().Lo << " " << view.FullX().Hi;
    EXPECT_EQ(view.FullY(), c.Y) << c.Name << ": " << view.FullY().Lo << " " << view.FullY().Hi;
    EXPECT_EQ(view.ViewX(), view.FullX()) << c.Name;
    EXPECT_EQ(view.ViewY(), view.FullY()) << c.Name;
    EXPECT_FALSE(view.IsZoomed()) << c.Name;
  }
}

// Values spanning more than the double range: the ranges are cut until a 64th of their span
// beyond either end stays finite, and still hold zero.
TEST(PlotViewRanges, BeyondTheDoubleRangeStayMappable) {
  TPlotView view;
  Show(view, {{-kMax, -kMax}, {0, 0}, {kMax, kMax}});
  for (const TValueRange range : {view.FullX(), view.FullY()}) {
    const double span = range.Hi - range.Lo;
    EXPECT_TRUE(std::isfinite(span * (1 + 1.0 / 64)));
    EXPECT_TRUE(std::isfinite(range.Hi + span / 64));
    EXPECT_TRUE(std::isfinite(range.Lo - span / 64));
    EXPECT_LT(range.Lo, 0);
    EXPECT_GT(range.Hi, 0);
  }
}

TEST(PlotViewZoom, RefusesWhatTheAxesCannotShow) {
  struct TCase {
    const char* Name;
    double X0, X1, Y0, Y1;
    bool Accepted;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const TCase cases[] = {
      {"inside", 0.1, 0.4, 0.2, 0.6, true},
      {"ends in either order", 0.4, 0.1, 0.6, 0.2, true},
      {"too narrow to resolve", 0.5, 0.5 + 1e-13, 0, 1, false},
      {"too low to resolve", 0, 1, 1e15, 1e15 + 1, false},
      {"not finite", 0, inf, 0, 1, false},
      {"a 64th beyond leaves the double range", -kMax / 2, kMax / 2, 0, 1, false},
  };
  for (const TCase& c : cases) {
    TPlotView view;
    Show(view, {{-1, 0}, {1, 1}});
    EXPECT_EQ(view.ZoomTo(c.X0, c.X1, c.Y0, c.Y1), c.Accepted) << c.Name;
    EXPECT_EQ(view.IsZoomed(), c.Accepted) << c.Name;
    if (c.Accepted) {
      EXPECT_EQ(view.ViewX(), (TValueRange{0.1, 0.4})) << c.Name;
      EXPECT_EQ(view.ViewY(), (TValueRange{0.2, 0.6})) << c.Name;
    } else {
      EXPECT_EQ(view.ViewX(), view.FullX()) << c.Name;
    }
  }
}

// A new run shows all its points; nothing new keeps the zoom.
TEST(PlotViewZoom, UndoneByResetAndByNewPoints) {
  TPlotView view;
  Show(view, {{-1, 0}, {1, 1}});
  EXPECT_FALSE(view.ResetZoom());
  ASSERT_TRUE(view.ZoomTo(0, 0.5, 0, 0.5));
  EXPECT_TRUE(view.ResetZoom());
  EXPECT_FALSE(view.IsZoomed());
  EXPECT_EQ(view.ViewX(), (TValueRange{-1, 1}));

  ASSERT_TRUE(view.ZoomTo(0, 0.5, 0, 0.5));
  EXPECT_FALSE(view.Flush());
  EXPECT_TRUE(view.IsZoomed());
  Show(view, {{-2, 0}, {2, 1}});
  EXPECT_FALSE(view.IsZoomed());
  EXPECT_EQ(view.ViewX(), (TValueRange{-2, 2}));
}

TEST(PlotViewZoom, DragsTowardsTheLowerRightZoomTheUpperLeftShowAll) {
  struct TCase {
    const char* Name;
    TPixelPoint From, To;
    TPlotView::TDrag Kind;
  };
  using TDrag = TPlotView::TDrag;
  const TCase cases[] = {
      {"lower right", {10, 10}, {13, 13}, TDrag::Zoom},
      {"upper left", {13, 13}, {10, 10}, TDrag::ShowAll},
      {"a click", {10, 10}, {10, 10}, TDrag::Click},
      {"two pixels", {10, 10}, {12, 12}, TDrag::Click},
      {"far right but two pixels down", {10, 10}, {300, 12}, TDrag::Click},
      {"lower left", {100, 10}, {10, 100}, TDrag::Click},
      {"upper right", {10, 100}, {100, 10}, TDrag::Click},
  };
  for (const TCase& c : cases) EXPECT_EQ(TPlotView::DragKind(c.From, c.To), c.Kind) << c.Name;

  // On a plot of 200 x 100 pixels at (10, 20) showing [0, 2] x [0, 1]: the rectangle from
  // (60, 45) to (110, 70) is [0.5, 1] x [0.5, 0.75].
  TPlotView view;
  Show(view, {{0, 0}, {2, 1}});
  ASSERT_TRUE(view.ZoomTo(0, 2, 0, 1));
  const TPixelRect plot{10, 20, 200, 100};
  EXPECT_TRUE(view.FinishDrag({60, 45}, {110, 70}, plot));
  EXPECT_EQ(view.ViewX(), (TValueRange{0.5, 1}));
  EXPECT_EQ(view.ViewY(), (TValueRange{0.5, 0.75}));
  EXPECT_FALSE(view.FinishDrag({60, 45}, {62, 47}, plot));
  EXPECT_TRUE(view.IsZoomed());
  EXPECT_TRUE(view.FinishDrag({60, 45}, {20, 30}, plot));
  EXPECT_FALSE(view.IsZoomed());
  EXPECT_FALSE(view.FinishDrag({60, 45}, {20, 30}, plot));
}

TEST(PlotViewZoom, ClampsToThePlotsPixels) {
  const TPixelRect plot{10, 20, 200, 100};
  EXPECT_EQ(TPlotView::ClampToPlot({50, 50}, plot), (TPixelPoint{50, 50}));
  EXPECT_EQ(TPlotView::ClampToPlot({0, 0}, plot), (TPixelPoint{10, 20}));
  EXPECT_EQ(TPlotView::ClampToPlot({500, 500}, plot), (TPixelPoint{209, 119}));
}

TEST(PlotViewMapping, ValuesAndPixelsOfAPlot) {
  TPlotView view;
  Show(view, {{0, 0}, {2, 1}});
  ASSERT_TRUE(view.ZoomTo(0, 2, 0, 1));
  const TPixelRect plot{10, 20, 200, 100};
  EXPECT_EQ(view.ValueAt(110, 70, plot), (TPlotPoint{1, 0.5}));
  EXPECT_EQ(view.ValueAt(10, 120, plot), (TPlotPoint{0, 0}));
  EXPECT_EQ(view.ValueAt(210, 20, plot), (TPlotPoint{2, 1}));
  EXPECT_EQ(view.PixelAt({1, 0.5}, plot), (TPlotPoint{110, 70}));
  EXPECT_EQ(view.PixelAt({2, 0}, plot), (TPlotPoint{210, 120}));
}

// 200,001 points over 2 units on 400 pixels: at most four per column and the pen's reach, the
// ends kept; a spike far beyond the view is cut to a 64th of the span above it.
TEST(PlotViewDrawnPoints, DecimatedAndClippedForThePlot) {
  std::vector<TPlotPoint> points;
  for (int i = 0; i <= 200000; ++i)
    points.push_back({i * 1e-5 - 1, i == 100000 ? 1e300 : std::sin(i * 1e-4)});
  TPlotView view;
  Show(view, {}, points);
  ASSERT_TRUE(view.ZoomTo(-1, 1, -1, 1));
  const TPixelRect plot{50, 10, 400, 300};
  const std::vector<TPlotPoint> drawn = view.DrawnPoints(1, plot);
  EXPECT_LE(drawn.size(), 4u * (400 + 2 * 3 + 1) + 2);
  EXPECT_GT(drawn.size(), 400u);
  EXPECT_EQ(drawn.front(), points.front());
  EXPECT_EQ(drawn.back(), points.back());
  double highest = -kMax;
  for (const TPlotPoint& p : drawn) highest = std::max(highest, p.Y);
  EXPECT_EQ(highest, 1 + 2.0 / 64);
  EXPECT_TRUE(view.DrawnPoints(0, plot).empty());
}

const msapprox::TNumberSeparators kEnUs{".", ","};

TEST(PlotViewTicks, BottomLabelsCentredClearAndInsideTheChart) {
  const TFakeTextMeasure measure;
  TPlotView view;
  view.SetSeparators(kEnUs);
  Show(view, {{0, 0}, {1, 1}});
  const TPixelRect plot{50, 10, 400, 300};
  view.ChooseTicks(plot, {0, 500}, measure);
  EXPECT_EQ(view.XLabels(), (std::vector<std::string>{"0", "0.2", "0.4", "0.6", "0.8", "1"}));
  const std::vector<double> lefts = {46.5, 119.5, 199.5, 279.5, 359.5, 446.5};
  const auto labels = view.BottomLabels(plot, {0, 500}, measure);
  ASSERT_EQ(labels.size(), lefts.size());
  for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_NEAR(labels[i].Left, lefts[i], 1e-9);
  // The grid under the labels' centres, and along the left labels' ticks (0 to 1 by 0.2, on 300
  // pixels for 1 + 2/98).
  const TPlotView::TGridLines grid = view.GridLines(plot);
  ASSERT_EQ(grid.X.size(), 6u);
  for (std::size_t i = 0; i < grid.X.size(); ++i) EXPECT_NEAR(grid.X[i], 50 + 80.0 * i, 1e-9);
  ASSERT_EQ(grid.Y.size(), 6u);
  EXPECT_EQ(grid.Y.front(), 310);
  EXPECT_NEAR(grid.Y.back(), 310 - 300 * 98.0 / 100, 1e-9);

  // 13 characters a label on 200 pixels: two ticks, the end labels moved inside the chart.
  Show(view, {{1e9, 0}, {2.5e9, 1}});
  const TPixelRect narrow{50, 10, 200, 300};
  view.ChooseTicks(narrow, {0, 260}, measure);
  EXPECT_EQ(view.XLabels(), (std::vector<std::string>{"1,000,000,000", "2,000,000,000"}));
  const auto moved = view.BottomLabels(narrow, {0, 260}, measure);
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0].Left, 50 - 45.5);
  EXPECT_NEAR(moved[1].Left, 50 + 200.0 / 1.5 - 45.5, 1e-9);
  EXPECT_NEAR(msapprox::BottomLabelSlot(view.ViewX(), view.Ticks().X, narrow, 2, 260),
              200.0 / 1.5 - msapprox::kLeftLabelGap, 1e-9);
  EXPECT_EQ(msapprox::BottomLabelSlot(view.ViewX(), view.Ticks().X, narrow, 1, 260), 260);

  // Far too long for the chart's end: kept at its right edge.
  Show(view, {{0, 0}, {1e12, 1}});
  view.ChooseTicks(plot, {0, 460}, measure);
  const auto last = view.BottomLabels(plot, {0, 460}, measure).back();
  EXPECT_EQ(last.Text, "1,000,000,000,000");
  EXPECT_EQ(last.Left, 460 - 17 * TFakeTextMeasure::kCharWidth);
}

// The left axis gets room for two lines a label; labels broken at spaces divide that budget by
// the most lines a label takes ("1 000 000": three).
TEST(PlotViewTicks, LeftLabelsBrokenAtSpacesTakeMoreRoom) {
  const TFakeTextMeasure measure;
  const TPixelRect plot{80, 10, 400, 400};  // 400 / (2 * 15): 13 ticks at most
  TPlotView view;
  Show(view, {{0, 0}, {1, 1e6}});
  view.SetSeparators(kEnUs);
  view.ChooseTicks(plot, {0, 500}, measure);
  EXPECT_EQ(view.Ticks().Y.step, 1e5);
  EXPECT_EQ(view.YLabels().at(1), "100,000");

  view.SetSeparators({",", " "});
  view.ChooseTicks(plot, {0, 500}, measure);
  EXPECT_EQ(view.Ticks().Y.step, 5e5);
  const auto labels = view.LeftLabels(plot);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[1].Lines, (std::vector<std::string>{"500", "000"}));
  // Centred on its tick: 5e5 of 1,020,408.16... from the plot's bottom.
  EXPECT_NEAR(labels[1].Centre, 410 - 5e5 / (1e6 + 2e6 / 98) * 400, 1e-9);
  EXPECT_EQ(msapprox::LeftLabelsWidth(labels, measure), 3 * TFakeTextMeasure::kCharWidth);
}

}  // namespace
