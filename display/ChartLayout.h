#pragma once

#include "display/PixelRect.h"
#include "display/PlotView.h"
#include "display/TextMeasure.h"

// Where the parts of the chart go: its margins, and for a front end that draws the chart itself
// (rather than through a chart toolkit with a layout of its own) the plot and the legend.

namespace msapprox {

// The chart's margins: 3 % of its height at top and bottom, 3 % of its width at left and right,
// rounded to whole pixels (halves up).
struct TChartMargins {
  int Horizontal = 0;
  int Vertical = 0;
  bool operator==(const TChartMargins&) const = default;
};
TChartMargins ChartMargins(int chartWidth, int chartHeight);

// A self-drawn chart's drawing area and the height of its legend band (frame included), in
// pixels.
struct TChartFrame {
  int Width = 0;
  int Height = 0;
  double LegendHeight = 0;
};

inline constexpr double kLegendGap = 6;  // pixels between the bottom labels and the legend

struct TChartLayout {
  TPixelRect Plot;
  // The legend's band across the chart's width within the margins, at the bottom.
  TPixelRect Legend;
};

// Lays a self-drawn chart out inside its margins: the legend at the bottom; above it the bottom
// axis' labels (kBottomLabelGap and a line); left of the plot the widest left label and
// kLeftLabelGap; above the plot half a line, for the top label's upper half. The left labels'
// width depends on the ticks and the ticks on the plot's height, so a few rounds choose the ticks
// (view.ChooseTicks) and place the plot until it stays put; the view keeps the last ticks.
TChartLayout LayOutChart(TPlotView& view, const TChartFrame& frame, const TTextMeasure& measure);

}  // namespace msapprox
