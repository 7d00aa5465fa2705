/*
 * Chooses tick steps for both axes by trying label texts against the room in the plot, then turns
 * ticks into label positions. ChoosePlotTicks settles the left axis from line heights and the
 * bottom axis by placing labels with BottomLabels and checking for crowding. The positioning
 * functions divide by the range's span, so a range must not be empty.
 */
#include "display/PlotTicks.h"

#include <algorithm>

namespace msapprox {

TPlotTicks ChoosePlotTicks(TValueRange x, TValueRange y, const TPixelRect& givenPlot,
                           const TChartEdges& edges, const TTextMeasure& measure,
                           const TNumberSeparators& separators) {
  TPixelRect plot = givenPlot;
  if (plot.Width < 10 || plot.Height < 10) plot = {0, 0, 600, 400};
  TPlotTicks ticks;

  // A plot 400 pixels high with lines of 15 gives int(400 / 30) = 13 as the tick budget; a very
  // low plot still gets 2.
  const int maxY = std::max(2, int(plot.Height / (kLeftLabelSpacing * measure.LineHeight())));
  ticks.Y = ChooseAxisTicks(y.Lo, y.Hi, maxY);
  std::size_t lines = 1;
  for (const double v : TickValues(y.Lo, y.Hi, ticks.Y))
    lines = std::max(lines, LabelLines(TickLabelText(v, ticks.Y, separators)).size());
  // Labels can only be measured once ticks exist, hence the second choice: a budget of 13 with
  // two-line labels becomes 6.
  if (lines > 1) ticks.Y = ChooseAxisTicks(y.Lo, y.Hi, maxY / int(lines));

  const double gap = 2 * measure.AverageCharWidth();
  // A plot 600 pixels wide starts at 15 and goes down until no labels crowd each other. If even 2
  // does not fit, the ticks of that last try are kept.
  for (int n = std::max(2, int(plot.Width / 40)); n >= 2; --n) {
    ticks.X = ChooseAxisTicks(x.Lo, x.Hi, n);
    const std::vector<TBottomLabel> labels =
        BottomLabels(x, ticks.X, plot, edges, measure, separators);
    bool clear = true;
    // Comparing neighbours is enough because the labels run from left to right; a single label is
    // clear at once.
    for (std::size_t i = 1; i < labels.size() && clear; ++i)
      clear = labels[i].Left >= labels[i - 1].Left + labels[i - 1].Width + gap;
    if (clear) break;
  }
  return ticks;
}

std::vector<TBottomLabel> BottomLabels(TValueRange x, const TAxisTicks& ticks,
                                       const TPixelRect& plot, const TChartEdges& edges,
                                       const TTextMeasure& measure,
                                       const TNumberSeparators& separators) {
  const double span = x.Span();
  std::vector<TBottomLabel> labels;
  for (const double v : TickValues(x.Lo, x.Hi, ticks)) {
    TBottomLabel label;
    label.Text = TickLabelText(v, ticks, separators);
    label.Width = measure.TextWidth(label.Text);
    const double centred = plot.Left + (v - x.Lo) / span * plot.Width - label.Width / 2;
    // The left edge is applied last, so a label wider than the chart starts at that edge and
    // overruns on the right.
    label.Left = std::max(edges.Left, std::min(centred, edges.Right - label.Width));
    labels.push_back(std::move(label));
  }
  return labels;
}

double BottomLabelSlot(TValueRange x, const TAxisTicks& ticks, const TPixelRect& plot,
                       std::size_t labelCount, double chartWidth) {
  // With a range of 0 to 10, a step of 2 and 600 pixels, ticks are 120 apart and a label may take
  // 114.
  return labelCount > 1 ? ticks.step / x.Span() * plot.Width - kLeftLabelGap : chartWidth;
}

std::vector<TLeftLabel> LeftLabels(TValueRange y, const TAxisTicks& ticks, const TPixelRect& plot,
                                   const TNumberSeparators& separators) {
  const double span = y.Span();
  std::vector<TLeftLabel> labels;
  for (const double v : TickValues(y.Lo, y.Hi, ticks)) {
    // Pixel y grows downwards, so the height is subtracted from the bottom: the range's Lo lands
    // on the bottom edge and Hi on the top.
    labels.push_back({LabelLines(TickLabelText(v, ticks, separators)),
                      plot.Bottom() - (v - y.Lo) / span * plot.Height});
  }
  return labels;
}

double LeftLabelsWidth(const std::vector<TLeftLabel>& labels, const TTextMeasure& measure) {
  // Stays 0 when there are no labels.
  double width = 0;
  for (const TLeftLabel& label : labels)
    for (const std::string& line : label.Lines) width = std::max(width, measure.TextWidth(line));
  return width;
}

std::vector<std::string> TickLabels(TValueRange range, const TAxisTicks& ticks,
                                    const TNumberSeparators& separators) {
  std::vector<std::string> labels;
  for (const double v : TickValues(range.Lo, range.Hi, ticks))
    labels.push_back(TickLabelText(v, ticks, separators));
  return labels;
}

}  // namespace msapprox
