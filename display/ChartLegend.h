#pragma once

#include <string>
#include <vector>

#include "display/PixelRect.h"
#include "display/TextMeasure.h"

// The legend of a chart that draws itself (rather than through a chart toolkit's legend): one
// line of entries, each a colour mark and its title, inside a frame with a shadow, centred in the
// legend's band at the bottom of the chart (ChartLayout's TChartLayout::Legend).

namespace msapprox {

inline constexpr double kLegendVerticalMargin = 3;  // inside the frame, above and below the titles
inline constexpr double kLegendSideMargin = 6;      // inside the frame, left and right
inline constexpr double kLegendShadow = 2;          // the shadow's offset right and down
inline constexpr double kLegendMarkGap = 4;         // between a mark and its title
inline constexpr double kLegendEntryGap = 12;       // between one entry's title and the next mark
// The colour mark is as wide as this share of the widest title, and as high (at most a line).
inline constexpr double kLegendMarkShare = 0.05;

// The band a legend needs, its shadow included: a line and the vertical margins.
double LegendBandHeight(const TTextMeasure& measure);

struct TLegendEntryPlace {
  TPixelRect Mark;
  double TextLeft = 0;
  double TextWidth = 0;
};

struct TLegendLayout {
  // In whole pixels; the shadow lies kLegendShadow right of and below it.
  TPixelRect Frame;
  // The top of the titles' line; a title is drawn from TextLeft there.
  double TextTop = 0;
  std::vector<TLegendEntryPlace> Entries;
};

// The entries of `titles` in order on one line, the frame around them centred in `band` (at its
// left edge when the band is narrower) and at its top; measured in the legend's font.
TLegendLayout LayOutLegend(const std::vector<std::string>& titles, const TPixelRect& band,
                           const TTextMeasure& measure);

}  // namespace msapprox
