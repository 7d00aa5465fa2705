/*
 * Works inward from the margins: the vertical bands need only the line height and are settled
 * once, then the plot's left edge is found by trial, each round handing the view a new plot
 * rectangle.
 */
#include "display/ChartLayout.h"

#include <algorithm>

namespace msapprox {

namespace {

// As Qt's qRound for the non-negative sizes a window has.
int RoundHalfUp(double value) {
  // The cast cuts off the fraction, hence the added half: a width of 660 gives 19.8, then 20.3,
  // and so 20.
  return int(value + 0.5);
}

}  // namespace

TChartMargins ChartMargins(int chartWidth, int chartHeight) {
  return {RoundHalfUp(chartWidth * 0.03), RoundHalfUp(chartHeight * 0.03)};
}

TChartLayout LayOutChart(TPlotView& view, const TChartFrame& frame, const TTextMeasure& measure) {
  const TChartMargins margins = ChartMargins(frame.Width, frame.Height);
  const double line = measure.LineHeight();
  const double left = margins.Horizontal, right = frame.Width - margins.Horizontal;
  const double bottom = frame.Height - margins.Vertical;

  TChartLayout layout;
  layout.Legend = {left, bottom - frame.LegendHeight, std::max(0.0, right - left),
                   frame.LegendHeight};
  const double top = margins.Vertical + line / 2;
  const double plotBottom = layout.Legend.Top - kLegendGap - line - kBottomLabelGap;
  const TChartEdges edges{0, double(frame.Width)};

  double labelWidth = 0;
  // The first round assumes labels of no width. After four rounds the last placement stands even
  // if the width still changes.
  for (int round = 0; round < 4; ++round) {
    const double plotLeft = left + labelWidth + kLeftLabelGap;
    layout.Plot = {plotLeft, top, std::max(0.0, right - plotLeft), std::max(0.0, plotBottom - top)};
    view.ChooseTicks(layout.Plot, edges, measure);
    const double needed = LeftLabelsWidth(view.LeftLabels(layout.Plot), measure);
    if (needed == labelWidth) break;
    labelWidth = needed;
  }
  return layout;
}

}  // namespace msapprox
