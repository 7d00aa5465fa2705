/*
 * Lays out the degree chart in one pass, without the rounds of LayOutChart, since the plot data
 * already fixes the ticks. Labels are made and measured first, as their widths bound the plot
 * rectangle; only then are the tick values turned into pixels on it.
 */
#include "display/DegreeChartLayout.h"

#include <algorithm>
#include <cmath>

#include "display/AxisTicks.h"

namespace msapprox {

namespace {

// Zero, negative and NaN values have no usable logarithm and take the floor instead.
double LogOf(double value, double floor) {
  return value > 0 ? std::log10(value) : floor;
}

}  // namespace

TDegreeChartLayout LayOutDegreeChart(const TDegreePlot& plot, const TChartFrame& frame,
                                     const TTextMeasure& measure) {
  const TChartMargins margins = ChartMargins(frame.Width, frame.Height);
  const double line = measure.LineHeight();
  const double left = margins.Horizontal, right = frame.Width - margins.Horizontal;
  const double bottom = frame.Height - margins.Vertical;

  TDegreeChartLayout layout;
  layout.Legend = {left, bottom - frame.LegendHeight, std::max(0.0, right - left),
                   frame.LegendHeight};

  std::vector<std::string> xLabels;
  std::vector<double> xValues;
  // k counts multiples of the step, so labels fall on round degrees rather than on XMin: from 1
  // with a step of 5 the first is 5.
  for (double k = std::ceil(plot.XMin / plot.XStep); k * plot.XStep <= plot.XMax; ++k) {
    xValues.push_back(k * plot.XStep);
    xLabels.push_back(std::to_string(static_cast<long long>(k * plot.XStep)));
  }
  std::vector<int> decades;
  double labelWidth = 0;
  const double lo = std::log10(plot.YMin), hi = std::log10(plot.YMax);
  // A step below 1 would keep this loop from ending. The small tolerance below keeps the end
  // decades when log10 is off by a rounding error.
  for (int d = plot.LowDecade; d <= plot.HighDecade; d += std::max(1, plot.DecadeStep)) {
    // A decade below the smallest double (YMin is kept within its range) has no place.
    if (d < lo - 1e-9 || d > hi + 1e-9) continue;
    decades.push_back(d);
    labelWidth = std::max(labelWidth, measure.TextWidth(DecadeLabel(d)));
  }

  // The last degree label is centred on the plot's right edge: half of it may reach into the
  // margin, no further.
  const double lastHalf = xLabels.empty() ? 0 : measure.TextWidth(xLabels.back()) / 2;
  // In a frame 600 wide with a margin of 18, a last label of 40 pixels moves the edge from 582 to
  // 579.
  const double plotRight = std::min(right, frame.Width - lastHalf - 1);
  const double plotLeft = left + line + kLeftLabelGap + labelWidth + kLeftLabelGap;
  const double plotTop = margins.Vertical + line / 2;
  const double titleTop = layout.Legend.Top - kLegendGap - line;
  const double plotBottom = titleTop - line - kBottomLabelGap;
  layout.Plot = {plotLeft, plotTop, std::max(0.0, plotRight - plotLeft),
                 std::max(0.0, plotBottom - plotTop)};

  // Only X of the result is used; YMin merely completes the point.
  for (std::size_t i = 0; i < xValues.size(); ++i)
    layout.XTicks.push_back(
        {DegreePixel(plot, layout.Plot, {xValues[i], plot.YMin}).X, xLabels[i]});
  const double span = hi - lo;
  for (const int d : decades) {
    // Works from the exponent itself, not from a power of ten. Pixel y grows downwards: with
    // decades -20 to 0, -5 lies three quarters of the height above the bottom.
    const double at = layout.Plot.Bottom() - (d - lo) / span * layout.Plot.Height;
    layout.YTicks.push_back({at, DecadeLabel(d)});
  }
  layout.XTitleCentre = layout.Plot.Left + layout.Plot.Width / 2;
  layout.XTitleTop = titleTop;
  layout.YTitleCentreX = left + line / 2;
  layout.YTitleCentreY = layout.Plot.Top + layout.Plot.Height / 2;
  return layout;
}

// Errors outside the y range are clamped to the plot's edge, while the degree is not clamped. Both
// ranges must have a length above zero, as each is a divisor.
TPlotPoint DegreePixel(const TDegreePlot& plot, const TPixelRect& rect, const TDegreePoint& point) {
  const double lo = std::log10(plot.YMin), hi = std::log10(plot.YMax);
  const double y = std::clamp(LogOf(point.Y, lo), lo, hi);
  return {rect.Left + (point.X - plot.XMin) / (plot.XMax - plot.XMin) * rect.Width,
          rect.Bottom() - (y - lo) / (hi - lo) * rect.Height};
}

}  // namespace msapprox
