#include "ui/win32/chart/CurvesPicture.h"

#include <algorithm>
#include <vector>

#include "display/ChartLayout.h"
#include "display/ChartLegend.h"
#include "display/ChartStyle.h"

TChartPicture PaintCurvesPicture(TChartCanvas& canvas, const TChartFonts& fonts,
                                 msapprox::TPlotView& view, int width, int height) {
  const msapprox::TTextMeasure& measure = fonts.Measure(TChartFont::Labels);
  canvas.SetAntialias(false);
  canvas.Fill({0, 0, double(width), double(height)}, kPictureWhite);

  const double legendHeight = msapprox::LegendBandHeight(fonts.Measure(TChartFont::Legend));
  const msapprox::TChartLayout layout =
      msapprox::LayOutChart(view, {width, height, legendHeight}, measure);
  TChartPicture picture;
  const msapprox::TPixelRect& plot = picture.Plot = layout.Plot;

  const msapprox::TPlotView::TGridLines grid = view.GridLines(plot);
  PaintAxes(canvas, plot, grid.X, grid.Y);

  // Left labels: right-aligned beside the axis, a block of lines centred on the tick; the box
  // reaches to the chart's edge, so that only a chart too narrow for them cuts them.
  const double line = measure.LineHeight();
  const double right = plot.Left - msapprox::kLeftLabelGap;
  for (const msapprox::TLeftLabel& label : view.LeftLabels(plot)) {
    double top = label.Centre - double(label.Lines.size()) * line / 2;
    for (const std::string& text : label.Lines) {
      PaintLabel(canvas, picture, 'y', {0, top, right, line}, text, TTextAlign::Right,
                 measure.TextWidth(text));
      top += line;
    }
  }
  // Bottom labels: under the ticks, kept inside the chart, cut where two ticks are too close for
  // even one pair of them. A label wider than the ticks' spacing is drawn whole where it stays
  // clear of its neighbours: the offset form's first label, the base in all its digits
  // ("1 000 000 000 000 000" over ticks "+0,2" apart on [1e15, 1e15 + 1]), lies at the chart's
  // left edge clear of the next. A label that fits gets a pixel's slack, so that rounding in the
  // text's layout does not cut it.
  const msapprox::TChartEdges edges{0, double(width)};
  const std::vector<msapprox::TBottomLabel> labels = view.BottomLabels(plot, edges, measure);
  const double slot =
      msapprox::BottomLabelSlot(view.ViewX(), view.Ticks().X, plot, labels.size(), double(width));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const msapprox::TBottomLabel& label = labels[i];
    const bool clear = (i == 0 || labels[i - 1].Left + labels[i - 1].Width <= label.Left) &&
                       (i + 1 == labels.size() || label.Left + label.Width <= labels[i + 1].Left);
    const bool fits = label.Width <= slot || clear;
    const double boxWidth = fits ? label.Width + 1 : slot;
    const double left = fits ? label.Left - 0.5 : label.Left;
    PaintLabel(canvas, picture, 'x',
               {left, plot.Bottom() + msapprox::kBottomLabelGap, boxWidth, line}, label.Text,
               TTextAlign::Centre, label.Width);
  }

  // The curves, in their order: the approximation over the function.
  canvas.Clip(plot);
  canvas.SetAntialias(true);
  for (int curve = 0; curve < 2; ++curve) {
    std::vector<msapprox::TPlotPoint> pixels = view.DrawnPoints(curve, plot);
    for (msapprox::TPlotPoint& p : pixels) p = view.PixelAt(p, plot);
    canvas.Polyline(pixels, msapprox::kCurveColours[curve], msapprox::kCurvePenWidth);
  }
  canvas.Unclip();

  PaintLegend(canvas, fonts,
              {{std::string(msapprox::kCurveTitles[0]), msapprox::kCurveColours[0]},
               {std::string(msapprox::kCurveTitles[1]), msapprox::kCurveColours[1]}},
              layout.Legend);
  return picture;
}
