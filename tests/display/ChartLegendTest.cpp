// A self-drawn chart's legend: the entries' marks and titles on one line, the mark a twentieth of
// the widest title, the frame centred in its band (at the band's left edge when it is too narrow),
// and the band's height. Widths with the fake font: 7 pixels a character, lines of 15.
#include <gtest/gtest.h>

#include "display/ChartLegend.h"
#include "tests/display/FakeTextMeasure.h"

namespace {

using msapprox::TPixelRect;

const std::vector<std::string> kTitles = {"Функция", "Среднеквадратичное приближение"};

TEST(ChartLegend, BandHoldsALineTheMarginsAndTheShadow) {
  EXPECT_EQ(msapprox::LegendBandHeight(TFakeTextMeasure()), 15 + 2 * 3 + 2);
}

// Titles of 49 and 210 pixels: marks of 10.5 rounded up to 11, the frame 6 + (11 + 4 + 49) + 12 +
// (11 + 4 + 210) + 6 = 313 wide and 21 high, centred in the window chart's band.
TEST(ChartLegend, EntriesOnOneLineCentredInTheBand) {
  const msapprox::TLegendLayout legend =
      msapprox::LayOutLegend(kTitles, {21, 473, 653, 23}, TFakeTextMeasure());
  EXPECT_EQ(legend.Frame, (TPixelRect{191, 473, 313, 21}));
  EXPECT_EQ(legend.TextTop, 476);
  ASSERT_EQ(legend.Entries.size(), 2u);
  EXPECT_EQ(legend.Entries[0].Mark, (TPixelRect{197, 478, 11, 11}));
  EXPECT_EQ(legend.Entries[0].TextLeft, 212);
  EXPECT_EQ(legend.Entries[0].TextWidth, 49);
  EXPECT_EQ(legend.Entries[1].Mark, (TPixelRect{273, 478, 11, 11}));
  EXPECT_EQ(legend.Entries[1].TextLeft, 288);
  // The last title ends the side margin short of the frame's right edge.
  EXPECT_EQ(legend.Entries[1].TextLeft + legend.Entries[1].TextWidth + 6, legend.Frame.Right());
}

TEST(ChartLegend, TooNarrowABandKeepsTheFrameAtItsLeftEdge) {
  const msapprox::TLegendLayout legend =
      msapprox::LayOutLegend(kTitles, {10.5, 100, 200, 23}, TFakeTextMeasure());
  EXPECT_EQ(legend.Frame.Left, 10);
  EXPECT_EQ(legend.Frame.Width, 313);
}

TEST(ChartLegend, ShortTitlesGetAMarkOfAtLeastAPixel) {
  const msapprox::TLegendLayout legend =
      msapprox::LayOutLegend({"a", "b"}, {0, 0, 100, 23}, TFakeTextMeasure());
  EXPECT_EQ(legend.Entries[0].Mark.Width, 1);
  EXPECT_EQ(legend.Entries[0].Mark.Height, 1);
}

}  // namespace
