// The pointer readout's texts with a decimal point and a decimal comma, the box as wide as they
// need, where the box and its texts go, and the marks on the curves.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/ReadoutText.h"
#include "tests/display/FakeTextMeasure.h"

namespace {

using msapprox::TPointValues;
using Lines = std::array<std::string, 4>;

TEST(ReadoutText, LinesAsTheErrorFieldWritesItsFigure) {
  struct TCase {
    const char* Name;
    double X;
    TPointValues Values;
    const char* Separator;
    Lines Expected;
  };
  const TCase cases[] = {
      {"middle",
       0.5,
       {0.5L, 0.25L, 0.25L},
       ".",
       {"x = 0.5", "f(x) = 0.5", "P(x) = 0.25", "f(x) − P(x) = 0.25"}},
      {"decimal comma",
       0.5,
       {0.5L, 0.25L, 0.25L},
       ",",
       {"x = 0,5", "f(x) = 0,5", "P(x) = 0,25", "f(x) − P(x) = 0,25"}},
      // x as a double: 0.1 is 0.1000000000000000055..., 15 digits of it.
      {"negative difference",
       0.1,
       {0.2L, 0.2000000001L, -1e-10L},
       ".",
       {"x = 0.1", "f(x) = 0.2", "P(x) = 0.2000000001", "f(x) − P(x) = -1E-10"}},
      {"scientific forms",
       -0.401036188695415,
       {1.25e-300L, -3.5e4000L, 3.5e4000L},
       ",",
       {"x = -0,401036188695415", "f(x) = 1,25E-300", "P(x) = -3,5E4000",
        "f(x) − P(x) = 3,5E4000"}},
      {"no polynomial",
       0.75,
       {0.75L, std::nullopt, std::nullopt},
       ".",
       {"x = 0.75", "f(x) = 0.75", "P(x) = —", "f(x) − P(x) = —"}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(msapprox::ReadoutLines(msapprox::ReadoutValues(c.X, c.Values, c.Separator)),
              c.Expected)
        << c.Name;
}

// 7 pixels a character: labels 11 ("f(x) − P(x)"), " = " 3, values as long as the longest; a
// 1-pixel frame and 4 pixels of padding each side.
TEST(ReadoutText, BoxAsWideAsItsTexts) {
  const TFakeTextMeasure measure;
  const Lines shortValues = {"0.5", "0.25", "—", "—"};
  const msapprox::TReadoutLayout box = msapprox::LayOutReadout(measure, shortValues);
  EXPECT_EQ(box.LabelWidth, 77);
  EXPECT_EQ(box.EqualsWidth, 21);
  EXPECT_EQ(box.LabelLeft, 5);
  EXPECT_EQ(box.ValueLeft, 5 + 77 + 21);
  EXPECT_EQ(box.Width, 77 + 21 + 4 * 7 + 10);
  EXPECT_EQ(box.Height, 4 * 15 + 10);
  EXPECT_EQ(box.LineTop(0), 5);
  EXPECT_EQ(box.LineTop(3), 5 + 45);

  // The longest text the error field's format makes: 23 characters.
  const Lines longest = {"-0.000888888888888888", "-8.88888888888888E-4951", "1", "1"};
  EXPECT_EQ(msapprox::LayOutReadout(measure, longest).Width, 77 + 21 + 23 * 7 + 10);

  // The width shown so far stays while it is at most three digits wider than needed.
  struct TCase {
    int Kept, Width;
  };
  const int needed = box.Width;
  const TCase cases[] = {{0, needed},
                         {needed - 7, needed},
                         {needed + 14, needed + 14},
                         {needed + 21, needed + 21},
                         {needed + 22, needed}};
  for (const TCase& c : cases)
    EXPECT_EQ(msapprox::LayOutReadout(measure, shortValues, c.Kept).Width, c.Width) << c.Kept;
}

// Four pixels inside the plot's upper right corner, the upper left one while the pointer is in
// the plot's right half.
TEST(ReadoutText, BoxInTheUpperCornerAwayFromThePointer) {
  const msapprox::TPixelRect plot{100, 50, 400, 300};
  EXPECT_EQ(msapprox::ReadoutPlace(plot, 136, 120), (msapprox::TPixelPoint{360, 54}));
  EXPECT_EQ(msapprox::ReadoutPlace(plot, 136, 300), (msapprox::TPixelPoint{360, 54}));
  EXPECT_EQ(msapprox::ReadoutPlace(plot, 136, 300.5), (msapprox::TPixelPoint{104, 54}));
  EXPECT_EQ(msapprox::ReadoutPlace(plot, 136, 499), (msapprox::TPixelPoint{104, 54}));
}

// On a plot of 200 x 100 pixels at (10, 20) showing [0, 2] x [0, 1]: a mark where each curve's
// value lies at the pointer's x, none for a value that is missing, beyond the doubles or outside
// the plot's height.
TEST(ReadoutText, MarksOnTheCurvesAtThePointersX) {
  msapprox::TPlotView view;
  view.ClearCurve(0);
  view.AddCurvePoint(0, 0, 0);
  view.AddCurvePoint(0, 2, 1);
  view.Flush();
  ASSERT_TRUE(view.ZoomTo(0, 2, 0, 1));
  const msapprox::TPixelRect plot{10, 20, 200, 100};
  using Marks = std::vector<msapprox::TReadoutMark>;
  EXPECT_EQ(msapprox::ReadoutMarks(view, plot, 1, {0.5L, 1.0L, -0.5L}),
            (Marks{{0, {110, 70}}, {1, {110, 20}}}));
  EXPECT_EQ(msapprox::ReadoutMarks(view, plot, 0.5, {0.0L, std::nullopt, std::nullopt}),
            (Marks{{0, {60, 120}}}));
  EXPECT_EQ(msapprox::ReadoutMarks(view, plot, 1, {1.5L, 1e400L, -1e400L}), Marks{});
  EXPECT_EQ(msapprox::ReadoutMarks(view, plot, 1, {-0.01L, 0.25L, -0.26L}),
            (Marks{{1, {110, 95}}}));
}

}  // namespace
