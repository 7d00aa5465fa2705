/*
 * Sizes a one-line legend and places its entries from left to right. All titles are measured
 * first, because the widest sets the mark size shared by the entries and the sum of the widths
 * sets the frame.
 */
#include "display/ChartLegend.h"

#include <algorithm>
#include <cmath>

namespace msapprox {

double LegendBandHeight(const TTextMeasure& measure) {
  // The part before the shadow must stay equal to frameHeight in LayOutLegend, or the frame would
  // not fit its band.
  return std::ceil(measure.LineHeight() + 2 * kLegendVerticalMargin) + kLegendShadow;
}

TLegendLayout LayOutLegend(const std::vector<std::string>& titles, const TPixelRect& band,
                           const TTextMeasure& measure) {
  std::vector<double> widths;
  double widest = 0;
  for (const std::string& title : titles) {
    widths.push_back(measure.TextWidth(title));
    widest = std::max(widest, widths.back());
  }
  const double line = measure.LineHeight();
  // A widest title of 200 pixels gives a mark 10 wide; very short titles still get one pixel.
  const double markWidth = std::max(1.0, std::round(widest * kLegendMarkShare));
  const double markHeight = std::min(markWidth, std::floor(line));

  double content = 0;
  for (const double width : widths) content += markWidth + kLegendMarkGap + width;
  if (!widths.empty()) content += kLegendEntryGap * double(widths.size() - 1);
  const double frameWidth = std::ceil(content + 2 * kLegendSideMargin);
  const double frameHeight = std::ceil(line + 2 * kLegendVerticalMargin);

  TLegendLayout layout;
  // A frame wider than the band starts at the band's left edge and runs over on the right.
  const double left = std::floor(band.Left + std::max(0.0, (band.Width - frameWidth) / 2));
  layout.Frame = {left, std::floor(band.Top), frameWidth, frameHeight};
  layout.TextTop = layout.Frame.Top + (frameHeight - line) / 2;
  const double markTop = std::round(layout.Frame.Top + (frameHeight - markHeight) / 2);
  double x = left + kLegendSideMargin;
  for (const double width : widths) {
    TLegendEntryPlace entry;
    entry.Mark = {x, markTop, markWidth, markHeight};
    entry.TextLeft = x + markWidth + kLegendMarkGap;
    entry.TextWidth = width;
    layout.Entries.push_back(entry);
    x = entry.TextLeft + width + kLegendEntryGap;
  }
  return layout;
}

}  // namespace msapprox
