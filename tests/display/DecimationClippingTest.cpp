// The two steps that make a curve's drawn points, on their own: per pixel column the points that
// draw the same line, and the polyline cut to a box.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "display/ColumnDecimation.h"
#include "display/PolylineClipping.h"

namespace {

using msapprox::TPlotPoint;

constexpr double kMax = std::numeric_limits<double>::max();

TEST(DecimateByColumn, KeepsTheColumnsExtremes) {
  // Column k holds x in [k - 0.5, k + 0.5) at one pixel per unit (pixelsPerUnit scales that);
  // the plot's columns are 0 to 2. The indices of the points kept.
  struct TCase {
    const char* Name;
    std::vector<double> Xs, Ys;
    double PixelsPerUnit;
    std::vector<int> Kept;
  };
  const TCase cases[] = {
      {"nothing", {}, {}, 1.0, {}},
      {"first, highest, lowest, last in their order",
       {0, 0.1, 0.2, 0.3, 0.4},
       {5, 9, 1, 7, 6},
       1.0,
       {0, 1, 2, 4}},
      {"the earliest of equal extremes", {0, 0.1, 0.2, 0.3}, {1, 3, 3, 0}, 1.0, {0, 1, 3}},
      {"equal x keep their order (a = b)", {1, 1, 1, 1, 1}, {0, 1, 2, 3, 4}, 1.0, {0, 4}},
      {"one point per column: all", {0, 1, 2}, {3, 1, 2}, 1.0, {0, 1, 2}},
      {"outside the columns: the last before and the first after",
       {-5, -4, -3, 0, 2, 3, 9},
       {0, 9, 1, 2, 3, 4, 5},
       1.0,
       {2, 3, 4, 5}},
      {"all before", {-3, -2}, {0, 1}, 1.0, {1}},
      {"all after", {5, 6}, {0, 1}, 1.0, {0}},
      {"x mapped beyond the double range",
       {-kMax, -kMax, 0.1, kMax, kMax},
       {0, 1, 2, 3, 4},
       4.0,
       {1, 2, 3}},
  };
  for (const TCase& c : cases) {
    std::vector<TPlotPoint> points, expected;
    for (std::size_t i = 0; i < c.Xs.size(); ++i) points.push_back({c.Xs[i], c.Ys[i]});
    for (int i : c.Kept) expected.push_back(points[std::size_t(i)]);
    msapprox::TPixelColumns columns;
    columns.xLo = 0;
    columns.pixelsPerUnit = c.PixelsPerUnit;
    columns.left = 0;
    columns.first = 0;
    columns.last = 2;
    EXPECT_EQ(msapprox::DecimateByColumn(points, columns), expected) << c.Name;
  }
}

TEST(ClipToBox, KeepsWhatLiesInTheBox) {
  // The box is [0, 1] x [0, 1].
  struct TCase {
    const char* Name;
    std::vector<TPlotPoint> Points, Clipped;
  };
  const std::vector<TPlotPoint> inside{{0.1, 0.1}, {0.5, 0.9}, {0.9, 0.2}, {0.9, 0.2}};
  const TCase cases[] = {
      {"inside: unchanged, repeated points too", inside, inside},
      {"a spike beyond the top: out and back where it crosses",
       {{0.2, 0.5}, {0.3, 1e300}, {0.4, 0.5}},
       {{0.2, 0.5}, {0.2, 1}, {0.4, 1}, {0.4, 0.5}}},
      // y = 0.5 + x / (2 max): the ends' difference is beyond the double range.
      {"across, between the largest doubles", {{-kMax, 0}, {kMax, 1}}, {{0, 0.5}, {1, 0.5}}},
      {"out through the top, back through the left: round the corner",
       {{0.5, 0.5}, {0.5, 3}, {-3, 0.5}, {0.5, 0.5}},
       {{0.5, 0.5}, {0.5, 1}, {0, 1}, {0, 0.5}, {0.5, 0.5}}},
      {"wholly outside", {{2, 2}, {3, -3}}, {}},
      {"one point inside", {{0.5, 0.5}}, {{0.5, 0.5}}},
      {"one point outside", {{2, 0.5}}, {}},
  };
  for (const TCase& c : cases) {
    const std::vector<TPlotPoint> result = msapprox::ClipToBox(c.Points, {0, 1, 0, 1});
    ASSERT_EQ(result.size(), c.Clipped.size()) << c.Name;
    for (std::size_t i = 0; i < result.size(); ++i) {
      EXPECT_NEAR(result[i].X, c.Clipped[i].X, 1e-12) << c.Name << ", point " << i;
      EXPECT_NEAR(result[i].Y, c.Clipped[i].Y, 1e-12) << c.Name << ", point " << i;
    }
  }
}

}  // namespace
