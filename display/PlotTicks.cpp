#include "display/PlotTicks.h"

#include <algorithm>

namespace msapprox {

TPlotTicks ChoosePlotTicks(TValueRange x, TValueRange y, const TPixelRect& givenPlot,
                           const TChartEdges& edges, const TTextMeasure& measure,
                           const TNumberSeparators& separators) {
  TPixelRect plot = givenPlot;
  if (plot.Width < 10 || plot.Height < 10) plot = {0, 0, 600, 400};
  TPlotTicks ticks;

  const int maxY = std::max(2, int(plot.Height / (kLeftLabelSpacing * measure.LineHeight())));
  ticks.Y = ChooseAxisTicks(y.Lo, y.Hi, maxY);
  std::size_t lines = 1;
  for (const std::string& label : TickLabelTexts(y.Lo, y.Hi, ticks.Y, separators))
    lines = std::max(lines, LabelLines(label).size());
  if (lines > 1) ticks.Y = ChooseAxisTicks(y.Lo, y.Hi, maxY / int(lines));

  const double gap = 2 * measure.AverageCharWidth();
  for (int n = std::max(2, int(plot.Width / 40)); n >= 2; --n) {
    ticks.X = ChooseAxisTicks(x.Lo, x.Hi, n);
    const std::vector<TBottomLabel> labels =
        BottomLabels(x, ticks.X, plot, edges, measure, separators);
    bool clear = true;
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
  const std::vector<double> offsets = TickOffsets(x.Lo, x.Hi, ticks);
  std::vector<std::string> texts = TickLabelTexts(x.Lo, x.Hi, ticks, separators);
  std::vector<TBottomLabel> labels;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    TBottomLabel label;
    label.Text = std::move(texts[i]);
    label.Width = measure.TextWidth(label.Text);
    const double centred = plot.Left + offsets[i] / span * plot.Width - label.Width / 2;
    label.Left = std::max(edges.Left, std::min(centred, edges.Right - label.Width));
    labels.push_back(std::move(label));
  }
  return labels;
}

double BottomLabelSlot(TValueRange x, const TAxisTicks& ticks, const TPixelRect& plot,
                       std::size_t labelCount, double chartWidth) {
  return labelCount > 1 ? ticks.step / x.Span() * plot.Width - kLeftLabelGap : chartWidth;
}

std::vector<TLeftLabel> LeftLabels(TValueRange y, const TAxisTicks& ticks, const TPixelRect& plot,
                                   const TNumberSeparators& separators) {
  const double span = y.Span();
  const std::vector<double> offsets = TickOffsets(y.Lo, y.Hi, ticks);
  const std::vector<std::string> texts = TickLabelTexts(y.Lo, y.Hi, ticks, separators);
  std::vector<TLeftLabel> labels;
  for (std::size_t i = 0; i < offsets.size(); ++i)
    labels.push_back({LabelLines(texts[i]), plot.Bottom() - offsets[i] / span * plot.Height});
  return labels;
}

double LeftLabelsWidth(const std::vector<TLeftLabel>& labels, const TTextMeasure& measure) {
  double width = 0;
  for (const TLeftLabel& label : labels)
    for (const std::string& line : label.Lines) width = std::max(width, measure.TextWidth(line));
  return width;
}

std::vector<std::string> TickLabels(TValueRange range, const TAxisTicks& ticks,
                                    const TNumberSeparators& separators) {
  return TickLabelTexts(range.Lo, range.Hi, ticks, separators);
}

}  // namespace msapprox
